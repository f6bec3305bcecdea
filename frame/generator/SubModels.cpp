#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "frame/generator/SubModelParts.h"

#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/model/Codes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// The purlin and bracing models are not generated directly: the whole 3D building is generated,
// and the host then keeps only what the sub-model needs. The purlin model keeps the decisive
// purlin line: the one whose purlins the building's design finds the most stressed, or, where
// the building is not designed (a Preview), the one whose span carries the largest load of any
// simple case. The bracing model keeps the first two frames with their bracing and the
// longitudinal members between them.
//
// The pick of the decisive purlin is in PurlinPick.cpp, and what the building hands a sub-model
// before the cut (the actions on the purlin line, the forces of the members cut off, the claddings'
// loads cut to bands) in SubModelLoads.cpp; SubModelParts.h holds what the three share.

using namespace generator::submodels;

namespace {

// What a bracing model keeps of each of its frames, in list order.
constexpr tableType kBracingNodeTables[] = {
    tableNodesBracingWall, tableNodesBracingRoof, tableNodesL,          tableNodesR,
    tableNodesRoofL,       tableNodesRoofR,       tableNodesClOutFr,    tableNodesCl1OutFr,
    tableNodesBmOutFr,     tableNodesOutFr,       tableNodesTrussUChord, tableNodesTrussLChord,
    tableNodesTrussPosts,  tableNodesTrussDiagonalsC, tableNodesTrussDiagonals,
};
constexpr tableType kBracingElemTables[] = {
    tableElemsBracingWall, tableElemsBracingRoof, tableElemsL,          tableElemsR,
    tableElemsRoofL,       tableElemsRoofR,       tableElemsClOutFr,    tableElemsCl1OutFr,
    tableElemsBmOutFr,     tableElemsOutFr,       tableElemsTrussUChord, tableElemsTrussLChord,
    tableElemsTrussPosts,  tableElemsTrussDiagonalsC, tableElemsTrussDiagonals,
};

// Code combinations made before a cut (the purlin model's pick designs the building) are made
// again of the cases that the cut leaves, numbered after them as they would have been.
void RegenerateCombinations() {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) return;
    const host::CaseServer cases = structure->Cases();
    bool any = false;
    for (int32_t number = 1; number < cases.NextFreeNumber() && !any; ++number) {
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        any = loadCase && loadCase->Type() == host::CaseType::CodeCombination;
    }
    if (!any) return;
    try {
        cases.CodeCombinations().Generate();
    } catch (const core::Error&) {
        // The same code made them before the cut.
    }
}

// The purlin model's support: pinned with the rotation about x held (the pinned support "_1"),
// and the rotation about y held too ("_1_2"). The purlins run along y, so the rotation about x
// alone leaves the purlin line free to turn about its own axis, and the model could not be
// calculated.
std::string PurlinSupportLabel() {
    const std::string pinned = RKalvo::CreateSupportLabel(true);
    const auto labels = gKalvo().GetKalvoLabelServer();
    std::optional<host::Label> label = RKalvo::GetOrCreateLabel(labels, host::LabelKind::Support, pinned + "_2");
    if (!label) return pinned;
    label->Support() = labels->Get(host::LabelKind::Support, pinned).Support();
    label->Support().RY = -1;  // True as the host receives it
    labels->Store(*label);
    return label->Name();
}

// The highest purlin position holding a bar between frames 0 and 1; -1 when none.
int32_t LastPurlinWithBar(const clGeometry& bay) {
    for (int32_t pos = bay.getMaxElem(tableElemsPurlins); pos >= 0; --pos) {
        if (bay.getElem(tableElemsPurlins, pos, 0) > 0) return pos;
    }
    return -1;
}

// The eaves beams between frames 0 and 1; without them, the eaves purlins of both slopes. A truss
// roof numbers its purlins from the left eaves over the top to the right eaves (under a single
// pitch, the high end); a rafter roof each slope from its top down.
std::string EavesLineBars(const clGeometry& bay) {
    std::string bars;
    bay.AppendTableElems(bars, tableElemsPurlinsLB, 0);
    if (!bars.empty()) return bars;
    if (bay.isTruss) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, 0, 0));
        if (const int32_t last = LastPurlinWithBar(bay); last > 0) {
            AppendListed(bars, bay.getElem(tableElemsPurlins, last, 0));
        }
        return bars;
    }
    if (bay.PurlinNumLeft > 0) AppendListed(bars, bay.getElem(tableElemsPurlins, bay.PurlinNumLeft, 0));
    // The bar table reaches one position past the right slope's eaves purlin on a rafter roof.
    if (const int32_t c = bay.getMaxElem(tableElemsPurlins); c > 0) {
        const int32_t last = bay.getElem(tableElemsPurlins, c, 0);
        AppendListed(bars, last > 0 ? last : bay.getElem(tableElemsPurlins, c - 1, 0));
    }
    return bars;
}

// The ridge beam between frames 0 and 1; without it, the ridge purlin: on a truss roof the last
// purlin of the left half, which lies on the top node (under a single pitch the high eaves purlin,
// listed with the eaves line); on a rafter roof the top purlin of the left slope.
std::string RidgeLineBars(const clGeometry& bay) {
    std::string bars;
    bay.AppendTableElems(bars, tableElemsPurlinsTLB, 0);
    if (!bars.empty() || bay.getMaxElem(tableElemsPurlins) < 0) return bars;
    if (!bay.isTruss) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, 0, 0));
    } else if (!bay.singlePitch) {
        AppendListed(bars, bay.getElem(tableElemsPurlins, bay.PurlinNumLeft, 0));
    }
    return bars;
}

}  // namespace

// The bay object's part ----------------------------------------------------------------------------

void clGeometry::FillPurlinDat(std::string& sNodes, std::string& sElems, int32_t purl) const {
    const ModGeometry::State& s = ModGeometry::state();
    for (int32_t f = 0; f < s.gFrameCount; ++f) {
        AppendListed(sNodes, getNode(tableNodesPurlins, 2 * purl, f));
        AppendListed(sNodes, getNode(tableNodesPurlins, 2 * purl + 1, f));
        if (const int32_t bar = getElem(tableElemsPurlins, purl, f); bar > 0) {
            AppendListed(sElems, bar);
            AppendListed(sElems, s.gElemMap[bar]);  // its design member
        }
    }
}

void clGeometry::FillBracingDat(std::string& sNodes, std::string& sElems) const {
    const int32_t frames = std::min<int32_t>(2, ModGeometry::state().gFrameCount);
    for (int32_t f = 0; f < frames; ++f) {
        for (const tableType tbl : kBracingNodeTables) AppendTableNodes(sNodes, tbl, f);
        for (const tableType tbl : kBracingElemTables) AppendTableElems(sElems, tbl, f);
        if (f == 0) {
            sElems += " " + EavesLineBars(*this);
            sElems += " " + RidgeLineBars(*this);
            // The purlins of the first span stay: the roof cladding rests on them as in the
            // building (without them it would hand half a slope to each eaves and ridge strut),
            // and braced purlins are the roof bracing's posts.
            AppendTableElems(sElems, tableElemsPurlins, 0);
            for (int32_t pos = 0; pos <= 2 * getMaxElem(tableElemsPurlins) + 1; ++pos) {
                AppendListed(sNodes, getNode(tableNodesPurlins, pos, 0));
            }
        }
    }
}

std::optional<std::pair<double, double>> clGeometry::FirstSpanY() const {
    const int32_t first = getNode(tableNodesL, 0, 0);
    const int32_t second = getNode(tableNodesL, 0, 1);
    const auto nodes = gKalvo().GetKalvoNodeServer();
    if (first <= 0 || second <= 0 || !nodes || !nodes->Exists(first) || !nodes->Exists(second)) return std::nullopt;
    return std::pair{nodes->Get(first).Y(), nodes->Get(second).Y()};
}

// The tables keep their contents: only their counts tell the later readers what is left.
void clGeometry::updateData(TypeOfStructure structType) {
    if (structType == str2DPurling) {
        const int32_t purlinNodes = Count(tableNodesPurlins);
        const int32_t purlinBars = Count(tableElemsPurlins);
        counts.fill(-1);
        counts[tableNodesPurlins] = purlinNodes;
        counts[tableElemsPurlins] = purlinBars;
    } else if (structType == str2DBracing) {
        counts[tableNodesPurlins] = -1;
        counts[tableElemsPurlins] = -1;
    }
}

// The module's part ----------------------------------------------------------------------------------

namespace {

// BuildPurlinModel, answering the combinations' own loads, which are written once the cut's
// combinations are made again.
std::vector<CombinationLoads> CutPurlinModel(int32_t bay, int32_t pos) {
    using namespace ModGeometry;
    std::vector<CombinationLoads> perCombination;
    const clGeometry* geom = BayGeom(bay);
    if (!geom) return perCombination;
    // The bands of the claddings that the kept purlin carries, found while its neighbours stand.
    std::vector<PurlinBand> bands;
    if (const int32_t kept = geom->getElem(tableElemsPurlins, pos, 0); kept > 0) {
        std::vector<int32_t> purlins;
        for (const Candidate& c : PurlinCandidates()) {
            if (c.bay == bay) purlins.push_back(c.bar);
        }
        bands = PurlinBands(*geom, purlins);
        std::erase_if(bands, [kept](const PurlinBand& band) { return band.bar != kept; });
    }
    std::string nodes;
    std::string bars;
    geom->FillPurlinDat(nodes, bars, pos);
    std::vector<int32_t> line;
    for (int32_t f = 0; f < state().gFrameCount; ++f) {
        if (const int32_t bar = geom->getElem(tableElemsPurlins, pos, f); bar > 0) line.push_back(bar);
    }
    const LineEnds ends = LineBarEnds(line);
    const bool handed = HandOverLineActions(ends, perCombination);
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
    if (handed) {
        HoldLine(ends);
    } else {
        // Without the building's forces the purlin spans from frame to frame on supports that
        // also keep it from twisting.
        RKalvo::SetNodesSupport(nodes, PurlinSupportLabel());
    }
    CutCladdingLoadsToBands(bands);
    return perCombination;
}

}  // namespace

namespace ModGeometry {

void BuildPurlinModel(int32_t bay, int32_t pos) {
    std::vector<CombinationLoads> perCombination = CutPurlinModel(bay, pos);
    WriteCombinationLoads(perCombination);
}

void BuildBracingModel() {
    std::string nodes;
    std::string bars;
    // The claddings span the whole building, and the model keeps the first span: of each only the
    // strip over that span keeps its loads, so that the frames and struts left do not carry the
    // roof of the spans cut away.
    std::vector<PurlinBand> spans;
    const auto objects = gKalvo().GetKalvoObjObjectServer();
    for (int32_t b = 1; b <= state().gBayCount; ++b) {
        const clGeometry* geom = BayGeom(b);
        if (!geom) continue;
        geom->FillBracingDat(nodes, bars);
        const auto span = geom->FirstSpanY();
        if (!span || !objects) continue;
        for (const int32_t panel : geom->claddingPanels) {
            if (panel > 0 && objects->Exists(panel)) spans.push_back({panel, 0, {}, {0, 1, 0}, span->first, span->second});
        }
    }
    HandOverCutForces(nodes, bars);
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
    if (!spans.empty()) CutCladdingLoadsToBands(spans);
}

bool FinishStructure(TypeOfStructure structType) {
    State& s = state();
    const bool subModel = structType == str2DPurling || structType == str2DBracing;
    std::vector<CombinationLoads> perCombination;
    if (structType == str2DPurling) {
        int32_t bay = 0;
        int32_t pos = 0;
        if (FindDecisivePurlin(bay, pos)) perCombination = CutPurlinModel(bay, pos);
    } else if (structType == str2DBracing) {
        BuildBracingModel();
    }
    if (subModel) {
        for (int16_t curBay = 1; curBay <= s.gBayCount; ++curBay) {
            if (clGeometry* geom = BayGeom(curBay)) geom->updateData(structType);
        }
    }
    RKalvo::RemoveEmptyCases();
    if (subModel) RegenerateCombinations();
    WriteCombinationLoads(perCombination);
    return true;
}

}  // namespace ModGeometry
