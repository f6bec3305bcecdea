// The member types given to the bars of one bay, as labels or through design members, and the
// bay's section-family groups.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "frame/loads/ModLoads.h"
#include "framework/hostlink/ListText.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Codes.h"
#include "platform/ui/Services.h"

namespace {

// Every model but the purlin model keeps frames of the building, with their members' types (the
// bracing model keeps the first two).
bool IsFrameModel(TypeOfStructure structType) { return structType != str2DPurling; }

// The two frames of each wall bracing window of a column line whose bracing restrains the column:
// front, back and (more than three frames) middle.
std::vector<int32_t> BracedColumnFrames(const clColumn& col, int16_t frames) {
    std::vector<int32_t> first;
    if (clGeometry::BracingRestrainsColumn(col.frontBracing)) first.push_back(0);
    if (clGeometry::BracingRestrainsColumn(col.backBracing)) first.push_back(frames - 2);
    if (frames > 3 && clGeometry::BracingRestrainsColumn(col.middleBracing)) {
        first.push_back(static_cast<int32_t>(core::RoundHalfEven((frames - 2) / 2.0)));
    }
    return first;
}

struct Range {
    int32_t first;
    int32_t last;
};

// Design members of the bars barAt(pos, frame): one per frame over the positions, or (byPosition)
// one per position over the frames. Each bar maps to the member it ends up in. A bar that two
// positions share (the ridge purlin of both slopes) stays in the member it joined first, so that
// no bar belongs to two members.
template <class BarAt>
void MakeDesignMembers(clGeometry& bay, const BarAt& barAt, Range positions, Range frames, bool byPosition,
                       const std::string& typeName) {
    const host::DesignServer server = ModLoads::GetDesignServer();
    const host::DesignMembers members = server.Members();
    ModGeometry::State& s = ModGeometry::state();
    const Range outer = byPosition ? positions : frames;
    const Range inner = byPosition ? frames : positions;
    const int32_t firstOfCall = ModLoads::NextMemberNumber();
    for (int32_t o = outer.first; o <= outer.last; ++o) {
        const int32_t number = ModLoads::NextMemberNumber();
        std::string list;
        for (int32_t i = inner.first; i <= inner.last; ++i) {
            const int32_t bar = byPosition ? barAt(o, i) : barAt(i, o);
            if (bar <= 0 || s.gElemMap[bar] >= firstOfCall) continue;
            hostlink::AppendToList(list, bar);
            s.gElemMap.Set(bar, number);
        }
        bay.AddDesignGroup(list, server, members, typeName);
    }
}

// 1000 for a column foot whose support label is pinned or fixed, else 0.
int32_t FootRestraint(const std::string& support) {
    return RKalvo::IsPinnedSupportLabel(support) || RKalvo::IsFixedSupportLabel(support) ? 1000 : 0;
}

// Gives a member type to the bars of a list as their label. One selection read from the whole
// list: adding bars one by one would cost the size of the selection each time.
void LabelBars(const std::string& list, const std::string& typeName) {
    if (list.empty()) return;
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    // A member type that could not be created is given to no bar: the host refuses unknown labels.
    if (!structure->Labels().Exists(host::LabelKind::MemberType, typeName)) return;
    host::Selection bars = structure->Selections().Create(host::SelectionKind::Bars);
    bars.ReadText(list);
    structure->Bars().SetLabel(bars, host::LabelKind::MemberType, typeName);
}

}  // namespace

bool clGeometry::AssignMemberType(tableType barTable, int32_t lastPos, int32_t frameCount, const std::string& typeName,
                                  int32_t firstPos, bool asMembers, bool byPosition, int32_t firstFrame) {
    if (asMembers) {
        const auto barAt = [&](int32_t pos, int32_t frame) { return getElem(barTable, pos, frame); };
        MakeDesignMembers(*this, barAt, {firstPos, lastPos}, {firstFrame, frameCount - 1}, byPosition, typeName);
        return true;
    }
    std::string list;
    for (int32_t frame = firstFrame; frame < frameCount; ++frame) {
        for (int32_t pos = firstPos; pos <= lastPos; ++pos) {
            if (const int32_t bar = getElem(barTable, pos, frame); bar > 0) hostlink::AppendToList(list, bar);
        }
    }
    LabelBars(list, typeName);
    return true;
}

void clGeometry::LabelGableFrames() {
    const struct {
        tableType table;
        const std::string& type;
    } parts[] = {{tableElemsClOutFr, mtGableColumn},
                 {tableElemsCl1OutFr, mtGableColumn},
                 {tableElemsBmOutFr, mtGableBeam},
                 {tableElemsOutFr, mtStrut}};
    for (const auto& part : parts) {
        std::string list;
        for (int32_t pos = 0; pos <= getMaxElem(part.table); ++pos) {
            for (const int32_t bar : {getElem(part.table, pos, 0), getRearGableElem(part.table, pos)}) {
                if (bar > 0) hostlink::AppendToList(list, bar);
            }
        }
        LabelBars(list, part.type);
    }
}

bool clGeometry::AddDesignGroup(const std::string& barList, const host::DesignServer& designServer,
                                const host::DesignMembers& members, const std::string& typeName) {
    if (core::Trim(barList).empty()) return true;
    host::DesignSelection bars = designServer.Factory().NewSelection();
    host::DesignMember member = members.Create(0, ModLoads::NextMemberNumber());
    ++ModGeometry::state().gMemberGroupNo;
    bars.SetText(barList);
    member.SetBars(bars);
    member.SetName(typeName);
    member.SetMemberType(typeName);
    members.Store(member);
    return true;
}

bool clGeometry::AssignDesignGroups(ParametersCollection& Params, bool is3D, TypeOfStructure structType) {
    CreateMemberTypes(Params, is3D, structType);
    const int16_t frames = ModGeometry::state().gFrameCount;
    auto label = [&](tableType table, const std::string& type, int32_t firstPos = 0, int32_t lastPos = -1) {
        AssignMemberType(table, lastPos < 0 ? getMaxElem(table) : lastPos, frames, type, firstPos);
    };
    // One design member per frame over positions first .. last.
    auto membersByFrame = [&](tableType table, const std::string& type, int32_t firstPos, int32_t lastPos) {
        AssignMemberType(table, lastPos, frames, type, firstPos, true, false);
    };

    if (IsFrameModel(structType)) {
        label(tableElemsL, mtColumnL, 0, 2);
        label(tableElemsR, mtColumnR, 0, 2);
        const struct {
            const clColumn& col;
            bool slab;
            tableType table;
            const std::string& braced;
            const std::string& slabType;
        } columns[] = {{colL, slabOnLeft, tableElemsL, mtColumnLB, mtColumnFL},
                       {colR, slabOnRight, tableElemsR, mtColumnRB, mtColumnFR}};
        for (const auto& column : columns) {
            if (column.slab) {
                membersByFrame(column.table, column.slabType, 0, 2);
                continue;
            }
            if (!wallBracingRestrains || frames <= 1) continue;
            for (int32_t first : BracedColumnFrames(column.col, frames)) {
                AssignMemberType(column.table, 2, first + 2, column.braced, 0, false, false, first);
            }
        }
        if (getElem(tableElemsRoofR, 0, 0) > 0) {
            // Both rafters of a frame form one design member.
            const auto rafter = [this](int32_t row, int32_t frame) {
                return getElem(row == 0 ? tableElemsRoofL : tableElemsRoofR, 0, frame);
            };
            MakeDesignMembers(*this, rafter, {0, 1}, {0, frames - 1}, false, mtBar);
        } else {
            label(tableElemsRoofL, mtBar, 0, 1);
        }
    }
    const bool purlins = getMaxElem(tableElemsPurlins) > 0;
    if (purlins) label(tableElemsPurlins, mtStrut);
    if (IsFrameModel(structType)) {
        if (getMaxElem(tableElemsPurlinsLB) > 0) label(tableElemsPurlinsLB, mtStrut);
        if (getMaxElem(tableElemsPurlinsTLB) > 0) label(tableElemsPurlinsTLB, mtStrut);
        label(tableElemsSlab, mtSlabCol, 0, 1);
        if (getMaxElem(tableElemsSlab) >= 2) label(tableElemsSlab, mtSlab, 2);
        label(tableElemsEaves, mtEaves, 0, 1);
        label(tableElemsAcrot, mtAcrot);
        label(tableElemsCanti, mtCanti);
    }
    // In the purlin model too: the building is calculated before the cut, and its bracing works
    // in tension only there as in the 3D building.
    label(tableElemsBracingWall, mtBracings);
    label(tableElemsBracingRoof, mtBracings);
    if (purlins) {
        if (generator::ReadBool(Params, "ContinousPurlins")) {
            // One member per purlin line along the building; the bars keep their strut label.
            AssignMemberType(tableElemsPurlins, getMaxElem(tableElemsPurlins), frames, mtPurlins, 0, true, true);
        } else {
            label(tableElemsPurlins, mtPurlins);
        }
    }
    if (IsFrameModel(structType) && isTruss) {
        // A chord split at the top makes two members per frame, one per half.
        for (const auto& [table, split] : {std::pair{tableElemsTrussLChord, truss.lastLeftLChordBar},
                                           std::pair{tableElemsTrussUChord, truss.lastLeftUChordBar}}) {
            const int32_t last = getMaxElem(table);
            if (split != last) {
                membersByFrame(table, mtTrussC, 0, split);
                membersByFrame(table, mtTrussC, split + 1, last);
            } else {
                membersByFrame(table, mtTrussC, 0, last);
            }
        }
        label(tableElemsTrussDiagonals, mtTrussD);
        label(tableElemsTrussDiagonalsC, mtTrussD);
        label(tableElemsTrussPosts, mtTrussD);
    }
    // The gable frames stand in the 3D building and in the bracing model, whose first frame is one.
    if (structType == str3D || structType == str2DBracing) LabelGableFrames();
    SetColumnSupportParams(Params, is3D, structType);
    return true;
}

bool clGeometry::SetColumnSupportParams(ParametersCollection&, bool, TypeOfStructure) {
    try {
        const int32_t left = FootRestraint(colL.support);
        const int32_t right = FootRestraint(colR.support);
        if (left == 0 && right == 0) return true;
        const auto labels = gKalvo().GetKalvoLabelServer();
        const host::DesignServer server = ModLoads::GetDesignServer();
        if (!labels) return true;
        server.SetMode(host::DesignServer::kWizardMode);
        host::DesignParameter parameter = server.Factory().NewParameter();
        for (const auto& [value, type] : {std::pair{left, &mtColumnL}, std::pair{right, &mtColumnR}}) {
            if (value == 0) continue;
            auto memberType = RKalvo::GetOrCreateLabel(labels, host::LabelKind::MemberType, *type);
            if (!memberType) continue;
            parameter.values[1] = value;
            memberType->MemberType().SetAttachedParameter(1, parameter);
            labels->Store(*memberType);
        }
        return true;
    } catch (const core::Error&) {
        ui::Services::MessageBox().Show("Internal error 0002", ui::MessageButtons::OK, ui::MessageIcon::None,
                                        "Kalvo QV Error");
        return false;
    }
}

bool clGeometry::AddFamilyGroup(tableType barTable1, int32_t pos1, int32_t frameCount, const std::string& sectionName,
                                tableType barTable2, int32_t pos2) {
    if (pos2 < -1) return true;
    ModGeometry::State& s = ModGeometry::state();
    if (!s.gOtherGroups && pos2 >= 0) {
        AddFamilyGroup(barTable1, pos1, frameCount, sectionName, tableNothing, -1);
        AddFamilyGroup(barTable2, pos2, frameCount, sectionName, tableNothing, -1);
        return true;
    }
    std::string list;
    for (int32_t frame = 0; frame < frameCount && pos1 >= 0; ++frame) {
        if (const int32_t bar = getElem(barTable1, pos1, frame); bar > 0) list += core::SignedIntText(bar) + " ";
        if (pos2 < 0) continue;
        if (const int32_t bar = getElem(barTable2, pos2, frame); bar > 0) list += core::SignedIntText(bar) + " ";
    }
    if (list.empty()) return true;

    const host::DesignServer server = ModLoads::GetDesignServer();
    const host::DesignGroups groups = server.Groups();
    host::DesignSelection members = server.Factory().NewSelection();
    host::DesignSelection family = server.Factory().NewSelection();
    host::FamilyList families = server.Factory().NewFamilyList();
    const int32_t number = s.gGroupNo++;
    groups.Create(0, number);
    host::DesignGroup group = groups.Get(number);
    members.Clear();
    members.SetText(list);
    group.SetMembers(members);
    families.Clear();
    family.Clear();
    const std::optional<host::SectionData> section = ModLoads::FamilySection(sectionName);
    if (!section) {
        // The group keeps its number but is not kept: nothing half-made stays on the server.
        groups.Delete(number);
        return true;
    }
    ModLoads::SetGroupFamily(group, families, family, *section);
    group.SetMaterial(ModLoads::DefaultMaterial());
    groups.Store(group);
    return true;
}
