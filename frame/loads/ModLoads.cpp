#include "frame/loads/ModLoads.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/CodeCombinationSetup.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/CodeCombinations.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Structure.h"

namespace ModLoads {

void InstallFrameLoads() {
    generator::GeneratorServices& services = generator::Services();
    services.createSelfWeightCase = [](bool) { CreateSelfWeightCase(); };
    services.genBayLoads = [](clGeometry& bay, ParametersCollection& Params, TypeOfStructure structType, bool is3D) {
        return bay.GenBayLoads(Params, structType, is3D);
    };
    services.setDesignCodes = [](clGeometry& bay, ParametersCollection& Params, bool) {
        return bay.SetDesignCodes(Params);
    };
    // The purlin model is cut out of the building once the building's design has picked its line and
    // handed it its forces, the frames' sway effects among them: until then the building has the 3D
    // building's member types, and after the cut the purlin model's own.
    services.assignDesignGroups = [](clGeometry& bay, ParametersCollection& Params, bool is3D,
                                     TypeOfStructure structType) {
        return bay.AssignDesignGroups(Params, is3D, structType == str2DPurling ? str3D : structType);
    };
    services.keepPurlinModelTypes = [](clGeometry& bay, ParametersCollection& Params, bool is3D) {
        bay.KeepPurlinModelTypes(Params, is3D);
    };
    services.createClimLoads = CreateClimLoads;
    services.createDimGroups = [](ParametersCollection& Params) { CreateDimGroups(Params); };
    services.createCodeCombinations = [](ParametersCollection& Params) { CreateCodeCombinations(Params); };
    services.setTypeSect = SetTypeSect;
}

void CreateSelfWeightCase() {
    ModGeometry::State& s = ModGeometry::state();
    const auto selfWeight =
        RKalvo::CreateSimpleCase(host::CaseNature::Dead, hostlink::NoteCaption("lbLabelCaseSW"), s.gDeadCaseList);
    if (!selfWeight) return;
    const int32_t index = selfWeight->AddRecord(host::RecordKind::SelfWeight);
    if (index < 1 || index > selfWeight->RecordCount()) return;
    const host::LoadRecord record = selfWeight->Record(index);
    record.SetValue(2, -1);  // downwards, along z
    record.SetValue(3, 1);
    record.SetValue(15, 1);  // the whole structure
}

namespace {

// The numbers of a case list that still name a case, as a number list.
std::string ExistingCases(const host::CaseServer& cases, const std::string& list) {
    std::string kept;
    for (const std::string& word : core::SplitBlanks(list)) {
        const auto number = core::ParseInvariantNumber(word);
        if (number && cases.Get(static_cast<int32_t>(*number))) kept += " " + word;
    }
    return kept;
}

// Adds a case list to a group unless it is empty.
void AddCases(const host::CaseGroup& group, const std::string& list, int32_t flag) {
    if (!core::Trim(list).empty()) group.Add(list, flag);
}

}  // namespace

bool CreateCodeCombinations(ParametersCollection&) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return true;
    const host::CaseServer cases = structure->Cases();
    const host::CombinationParameters parameters = hostlink::BeginCodeCombinations(cases);

    const ModGeometry::State& s = ModGeometry::state();
    AddCases(parameters.Group(host::CaseNature::Dead), ExistingCases(cases, s.gDeadCaseList), 0);
    // Each bay's crane positions act one at a time, each together with the bay's live cases; the
    // live cases of a bay without crane cases stay in the group's first entry only.
    const host::CaseGroup imposed = parameters.Group(host::CaseNature::Live);
    for (int32_t bay = 1; bay <= s.gBayCount; ++bay) {
        const clGeometry* geom = ModGeometry::BayGeom(bay);
        if (!geom) continue;
        const std::string crane = ExistingCases(cases, geom->caseCraneLst);
        if (core::Trim(crane).empty()) continue;
        imposed.Add(crane, 1);
        AddCases(imposed, ExistingCases(cases, geom->caseLiveLst), 0);
    }
    // The wind and snow groups hold the snow and wind generator's cases when it made any; their
    // relations are stored either way.
    hostlink::FinishCodeCombinations(cases, parameters, hostlink::EmptyClimateGroups::Related);
    return true;
}

void SetTypeSect(tableType tableCode, const std::string& sectionName) {
    if (sectionName.empty() || tableCode < tableNothing || tableCode > tableEleMax) return;
    ModGeometry::state().gTypeSects[static_cast<size_t>(tableCode)] = sectionName;
}

void FillTypeSectRange(tableType fromCode, tableType toCode) {
    auto& sects = ModGeometry::state().gTypeSects;
    std::string first;
    for (int32_t code = fromCode; code <= toCode && first.empty(); ++code) first = sects[static_cast<size_t>(code)];
    if (first.empty()) return;
    for (int32_t code = fromCode; code <= toCode; ++code) {
        if (sects[static_cast<size_t>(code)].empty()) sects[static_cast<size_t>(code)] = first;
    }
}

void CompleteTypeSects() {
    static constexpr std::pair<tableType, tableType> kRelatedTables[] = {
        {tableElemsRoofL, tableElemsRoofR},          {tableElemsL, tableElemsR},
        {tableElemsAcrotL, tableElemsAcrot},         {tableElemsSlab, tableElemsSlabBeamR},
        {tableElemsEaves, tableElemsEavesR},         {tableElemsTrussUChord, tableElemsTrussDiagonals},
        {tableElemsBracingWall, tableElemsBracingRoof}, {tableElemsPurlins, tableElemsPurlinsTLB},
        {tableElemsClOutFr, tableElemsCl1OutFr},
    };
    for (const auto& [from, to] : kRelatedTables) FillTypeSectRange(from, to);
}

std::string GetFirstWord(const std::string& text) { return core::FirstWord(text); }

}  // namespace ModLoads
