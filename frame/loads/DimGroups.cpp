// The design groups over all bays and what they share with a bay's section-family groups: the
// design server, the numbering of design members, the default material and the section family.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/loads/ModLoads.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/host/Application.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ObjectServer.h"
#include "platform/host/model/ProjectPreferences.h"

#include <algorithm>
#include <span>

namespace ModLoads {

namespace {

// One row of the group order: the group name is the caption of `label` followed by `suffix`;
// `kind` names the parameters of the group's material.
struct KindGroup {
    const char* label;
    const char* suffix;
    const char* kind;
    tableType table;
    tableType table2 = tableNothing;
    // The groups per bay list the second table too (the rafters' second table names the design
    // members of the first and is left out).
    bool table2InEachBay = false;
};

// "OtherGroups" on: one group per kind over all bays, the columns of both sides together and
// the acroteria of each side apart.
constexpr KindGroup kGroupsOverAllBays[] = {
    {"lbLabelDimColumn", "", "Column", tableElemsL, tableElemsR},
    {"lbLabelDimEaves", "", "Eave", tableElemsEaves},
    {"lbLabelDimSlab", "C", "SlabColumn", tableElemsSlabCol},
    {"lbLabelDimSlab", "B", "SlabBeam", tableElemsSlabBeam},
    {"lbLabelDimAcrot", "", "Attic", tableElemsAcrotL},
    {"lbLabelDimAcrot", "", "Attic", tableElemsAcrotR},
};

// "OtherGroups" off: groups per bay, each side apart.
constexpr KindGroup kGroupsPerBay[] = {
    {"lbLabelDimColumn", "L1", "Column", tableElemsL},
    {"lbLabelDimColumn", "L2", "Column", tableElemsR},
    {"lbLabelDimEaves", "L", "Eave", tableElemsEavesL},
    {"lbLabelDimEaves", "R", "Eave", tableElemsEavesR},
    {"lbLabelDimSlab", "CL", "SlabColumn", tableElemsSlabColL},
    {"lbLabelDimSlab", "CR", "SlabColumn", tableElemsSlabColR},
    {"lbLabelDimSlab", "BL", "SlabBeam", tableElemsSlabBeamL},
    {"lbLabelDimSlab", "BC", "SlabBeam", tableElemsSlabBeamC},
    {"lbLabelDimSlab", "BR", "SlabBeam", tableElemsSlabBeamR},
    {"lbLabelDimAcrot", "", "Attic", tableElemsAcrot},
};

// Both ways, after the rows above.
constexpr KindGroup kGroupsOfEveryKind[] = {
    {"lbLabelDimBracings", "W", "Bracing", tableElemsBracingWall},
    {"lbLabelDimBar", "", "Beam", tableElemsRoofL, tableElemsRoofR},
    {"lbLabelDimBracings", "R", "Bracing", tableElemsBracingRoof},
    {"lbLabelDimTUChord", "", "TrussChord", tableElemsTrussUChord},
    {"lbLabelDimTLChord", "", "TrussChord", tableElemsTrussLChord},
    {"lbLabelDimTPosts", "", "TrussPost", tableElemsTrussPosts},
    {"lbLabelDimTDiagonals", "", "TrussDiag", tableElemsTrussDiagonals},
    {"lbLabelDimTDiagonals", "C", "TrussDiag", tableElemsTrussDiagonalsC},
    {"lbLabelDimPurlins", "", "Purlin", tableElemsPurlins},
    {"lbLabelDimPurlins", "S", "Strut", tableElemsPurlinsLB},
    {"lbLabelDimPurlins", "ST", "Strut", tableElemsPurlinsTLB},
    // The gable frames' posts (of every gable type), beams and crosses, with materials of their own.
    {"lbLabelDimColumnF", "", "OFColumn", tableElemsClOutFr, tableElemsCl1OutFr, true},
    {"lbLabelDimBeamF", "", "OFBeam", tableElemsBmOutFr},
    {"lbLabelDimBracings", "F", "OFBracing", tableElemsOutFr},
};

// The material of a kind's groups: the kind's own when the user chose one, else the default.
std::string GroupMaterial(ParametersCollection& Params, const std::string& kind) {
    if (!kind.empty() && generator::ReadBool(Params, "Group" + kind + "IsMat")) {
        return generator::ReadText(Params, "Group" + kind + "Mat");
    }
    return DefaultMaterial();
}

}  // namespace

host::DesignServer GetDesignServer() {
    const auto app = gKalvo().GetKalvoApplication();
    if (!app) throw core::HostError("The host application is not attached");
    return app->AddIn(host::kDesignServerName);
}

int32_t NextMemberNumber() {
    ModGeometry::State& s = ModGeometry::state();
    if (const auto objects = gKalvo().GetKalvoObjObjectServer()) {
        s.gMemberGroupNo = std::max(s.gMemberGroupNo, objects->NextFreeNumber());
    }
    return s.gMemberGroupNo;
}

const std::string& DefaultMaterial() {
    std::string& material = ModGeometry::state().gDefaultMaterial;
    if (material.empty()) {
        if (const host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences()) {
            material = preferences->DefaultMaterialName(host::MaterialCatalog::kSteel);
        }
    }
    return material;
}

std::optional<host::SectionData> FamilySection(const std::string& sectionName) {
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels || !labels->Exists(host::LabelKind::Section, sectionName)) return std::nullopt;
    host::SectionData section = labels->Get(host::LabelKind::Section, sectionName).Section();
    if (section.familyKey.empty()) return std::nullopt;
    return section;
}

void SetGroupFamily(host::DesignGroup& group, host::FamilyList& families, host::DesignSelection& selection,
                    const host::SectionData& section) {
    families.Clear();
    selection.Clear();
    selection.SetText(GetFirstWord(section.sectionName));
    families.Add(section.familyKey, selection);
    group.SetFamilies(families);
}

bool CreateDimGroups(ParametersCollection& Params) {
    if (!gKalvo().GetKalvoApplication()) return true;  // a closed link writes nothing
    const host::DesignServer server = GetDesignServer();
    const host::DesignGroups groups = server.Groups();
    host::FamilyList families = server.Factory().NewFamilyList();
    CompleteTypeSects();
    auto addKinds = [&](std::span<const KindGroup> rows) {
        for (const KindGroup& row : rows) {
            AddKindDimGroups(Params, server, groups, families, row.table, hostlink::Caption(row.label) + row.suffix,
                             row.table2, row.kind, row.table2InEachBay);
        }
    };
    if (ModGeometry::state().gOtherGroups) {
        addKinds(kGroupsOverAllBays);
    } else {
        addKinds(kGroupsPerBay);
    }
    addKinds(kGroupsOfEveryKind);
    return true;
}

void AddKindDimGroups(ParametersCollection& Params, const host::DesignServer& designServer,
                      const host::DesignGroups& groups, host::FamilyList& families, tableType tableCode,
                      const std::string& groupName, tableType tableCode2, const std::string& kind,
                      bool table2InEachBay) {
    const ModGeometry::State& s = ModGeometry::state();
    if (s.gOtherGroups) {
        std::string list;
        AppendElemList(list, tableCode, -1);
        if (tableCode2 != tableNothing) AppendElemList(list, tableCode2, -1);
        AddDimGroup(Params, designServer, groups, families, list, s.gTypeSects[static_cast<size_t>(tableCode)],
                    groupName, kind);
        return;
    }
    for (int32_t bay = 1; bay <= s.gBayCount; ++bay) {
        const clGeometry* geom = ModGeometry::BayGeom(bay);
        if (!geom) continue;
        std::string list;
        AppendElemList(list, tableCode, bay);
        if (table2InEachBay && tableCode2 != tableNothing) AppendElemList(list, tableCode2, bay);
        std::string section = geom->getFamilySect(tableCode);
        if (section.empty() && table2InEachBay) section = geom->getFamilySect(tableCode2);
        AddDimGroup(Params, designServer, groups, families, list, section, groupName + std::to_string(bay), kind);
    }
}

void AddDimGroup(ParametersCollection& Params, const host::DesignServer& designServer, const host::DesignGroups& groups,
                 host::FamilyList& families, const std::string& memberList, const std::string& sectionName,
                 const std::string& groupName, const std::string& kind) {
    if (sectionName.empty() || core::Trim(memberList).empty()) return;
    const std::optional<host::SectionData> section = FamilySection(sectionName);
    if (!section) return;
    host::DesignSelection members = designServer.Factory().NewSelection();
    host::DesignSelection family = designServer.Factory().NewSelection();
    int32_t& number = ModGeometry::state().gGroupNo;
    groups.Create(0, number);
    host::DesignGroup group = groups.Get(number);
    ++number;
    members.Clear();
    members.SetText(memberList);
    group.SetMembers(members);
    SetGroupFamily(group, families, family, *section);
    if (!groupName.empty()) group.SetName(groupName);
    group.SetMaterial(GroupMaterial(Params, kind));
    groups.Store(group);
}

void AppendElemList(std::string& list, tableType tableCode, int32_t bay) {
    const ModGeometry::State& s = ModGeometry::state();
    const auto bars = gKalvo().GetKalvoBarServer();
    const int32_t first = bay < 0 ? 1 : bay;
    const int32_t last = bay < 0 ? s.gBayCount : bay;
    auto append = [&](int32_t bar) {
        // A sub-model's cut leaves bar numbers in the tables that name no bar any more.
        if (bar <= 0 || (bars && !bars->Exists(bar))) return;
        const int32_t member = s.gElemMap[bar];
        list += ' ';
        list += std::to_string(member > 0 ? member : bar);
        list += ' ';
    };
    for (int32_t b = first; b <= last; ++b) {
        const clGeometry* geom = ModGeometry::BayGeom(b);
        if (!geom) continue;
        const int32_t maxPos = geom->getMaxElem(tableCode);
        for (int32_t frame = 0; frame < s.gFrameCount; ++frame) {
            for (int32_t pos = 0; pos <= maxPos; ++pos) append(geom->getElem(tableCode, pos, frame));
        }
        // The rear gable frame's bars are kept apart from the front one's, in the last frame.
        for (int32_t pos = 0; pos <= maxPos; ++pos) append(geom->getRearGableElem(tableCode, pos));
    }
}

}  // namespace ModLoads
