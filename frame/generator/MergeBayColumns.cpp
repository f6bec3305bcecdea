#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Variant.h"
#include "platform/host/model/Codes.h"

// The column line between two bays is described twice, once by each bay; the merge makes both
// descriptions one: every level of both sides, the acroterium of both, each side's slab, roof and
// truss values, the larger section and the bracing types of either side. The bay on the left then
// creates the line.

namespace ModGeometry {

namespace {

// Height times width of the section's extreme fibres.
double SectionMeasure(const host::LabelServer& labels, const std::string& name) {
    const host::SectionData data = labels.Get(host::LabelKind::Section, name).Section();
    using namespace host::SectionValue;
    return (core::CDbl(data.Value(FibreZMinus)) + core::CDbl(data.Value(FibreZPlus))) *
           (core::CDbl(data.Value(FibreYMinus)) + core::CDbl(data.Value(FibreYPlus)));
}

void MergeIntoLeftBaysLine(clColumn& R, clColumn& L) {
    for (int16_t i = 0; i < L.currZ; ++i) R.addNode(L.getNode(i));
    R.updateNodeAcrot(L);
    R.slabZR = L.slabZR;
    R.heightRoofR = L.heightRoofR;
    R.heightTrussR = L.heightTrussR;
    if (IsLargerSect(R.sect, L.sect)) R.sect = L.sect;
    if (IsLargerSect(R.sectA, L.sectA)) R.sectA = L.sectA;
    if (R.frontBracing == 0) R.frontBracing = L.frontBracing;
    if (R.middleBracing == 0) R.middleBracing = L.middleBracing;
    if (R.backBracing == 0) R.backBracing = L.backBracing;
    if (R.extraHeightBracingPnt == 0) R.extraHeightBracingPnt = L.extraHeightBracingPnt;
    R.CalcHeight(true);
    L.CopyFrom(R);
    R.addAttrib = true;
    L.addAttrib = false;
}

}  // namespace

bool MergeBayColumns(ParametersCollection&) {
    State& s = state();
    for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
        clGeometry& bay = *s.gBayGeoms[static_cast<size_t>(curBay)];
        if (curBay > 1) MergeIntoLeftBaysLine(s.gBayGeoms[static_cast<size_t>(curBay - 1)]->colR, bay.colL);
        bay.colL.CalcHeight(true);
        bay.colR.CalcHeight(true);
    }
    return true;
}

bool IsLargerSect(const std::string& a, const std::string& b) {
    if (a == b || a.empty() || b.empty()) return false;
    if (!RKalvo::EnsureSectionLabel(a) || !RKalvo::EnsureSectionLabel(b)) return false;
    const auto labels = gKalvo().GetKalvoLabelServer();
    return labels && SectionMeasure(*labels, b) > SectionMeasure(*labels, a);
}

}  // namespace ModGeometry
