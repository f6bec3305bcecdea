// The member types given to the bars of one bay.
#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/ListText.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/host/Codes.h"

namespace {

bool IsFrameModel(TypeOfStructure structType) { return structType == str3D || structType == str2DFrame; }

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

}  // namespace

bool clGeometry::AssignMemberType(tableType barTable, int32_t lastPos, int32_t frameCount, const std::string& typeName,
                                  int32_t firstPos, int32_t firstFrame) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return true;
    // A member type that could not be created is given to no bar: the host refuses unknown labels.
    if (!structure->Labels().Exists(host::LabelKind::MemberType, typeName)) return true;
    std::string list;
    for (int32_t frame = firstFrame; frame < frameCount; ++frame) {
        for (int32_t pos = firstPos; pos <= lastPos; ++pos) {
            if (const int32_t bar = getElem(barTable, pos, frame); bar > 0) hostlink::AppendToList(list, bar);
        }
    }
    if (list.empty()) return true;
    // One selection read from the whole list: adding bars one by one would cost the size of the
    // selection each time.
    host::Selection bars = structure->Selections().Create(host::SelectionKind::Bars);
    bars.ReadText(list);
    structure->Bars().SetLabel(bars, host::LabelKind::MemberType, typeName);
    return true;
}

bool clGeometry::AssignDesignGroups(ParametersCollection& Params, bool is3D, TypeOfStructure structType) {
    CreateMemberTypes(Params, is3D, structType);
    const int16_t frames = ModGeometry::state().gFrameCount;
    auto label = [&](tableType table, const std::string& type, int32_t firstPos = 0, int32_t lastPos = -1) {
        AssignMemberType(table, lastPos < 0 ? getMaxElem(table) : lastPos, frames, type, firstPos);
    };

    if (IsFrameModel(structType)) {
        label(tableElemsL, mtColumnL, 0, 2);
        label(tableElemsR, mtColumnR, 0, 2);
        const struct {
            const clColumn& col;
            bool slab;
            tableType table;
            const std::string& braced;
        } columns[] = {{colL, slabOnLeft, tableElemsL, mtColumnLB}, {colR, slabOnRight, tableElemsR, mtColumnRB}};
        for (const auto& column : columns) {
            if (column.slab || !wallBracingRestrains || frames <= 1) continue;
            for (int32_t first : BracedColumnFrames(column.col, frames)) {
                AssignMemberType(column.table, 2, first + 2, column.braced, 0, first);
            }
        }
        // A single-pitch roof's rafters form no design member: they bear the type by label.
        if (getElem(tableElemsRoofR, 0, 0) <= 0) label(tableElemsRoofL, mtBar, 0, 1);
    }
    const bool purlins = structType != str2DBracing && getMaxElem(tableElemsPurlins) > 0;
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
    if (structType != str2DPurling) {
        label(tableElemsBracingWall, mtBracings);
        label(tableElemsBracingRoof, mtBracings);
    }
    if (purlins && !generator::ReadBool(Params, "ContinousPurlins")) label(tableElemsPurlins, mtPurlins);
    if (IsFrameModel(structType) && isTruss) {
        label(tableElemsTrussDiagonals, mtTrussD);
        label(tableElemsTrussDiagonalsC, mtTrussD);
        label(tableElemsTrussPosts, mtTrussD);
    }
    return true;
}
