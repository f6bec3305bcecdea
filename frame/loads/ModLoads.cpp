#include "frame/loads/ModLoads.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"

#include "platform/host/Codes.h"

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
    services.assignDesignGroups = [](clGeometry& bay, ParametersCollection& Params, bool is3D,
                                     TypeOfStructure structType) {
        return bay.AssignDesignGroups(Params, is3D, structType);
    };
    services.setTypeSect = SetTypeSect;
}

void CreateSelfWeightCase() {
    ModGeometry::State& s = ModGeometry::state();
    const auto selfWeight =
        RKalvo::CreateSimpleCase(host::CaseNature::Dead, hostlink::Caption("lbLabelCaseSW"), s.gDeadCaseList);
    if (!selfWeight) return;
    const int32_t index = selfWeight->AddRecord(host::RecordKind::SelfWeight);
    if (index < 1 || index > selfWeight->RecordCount()) return;
    const host::LoadRecord record = selfWeight->Record(index);
    record.SetValue(2, -1);  // downwards, along z
    record.SetValue(3, 1);
    record.SetValue(15, 1);  // the whole structure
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
    };
    for (const auto& [from, to] : kRelatedTables) FillTypeSectRange(from, to);
}

std::string GetFirstWord(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank == 0) return "";
    return text.substr(0, blank);
}

}  // namespace ModLoads
