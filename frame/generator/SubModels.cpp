#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"

#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/Codes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

// The purlin and bracing models are not generated directly: the whole 3D building is generated,
// and the host then keeps only what the sub-model needs. The purlin model keeps the decisive
// purlin, the one whose span carries the largest load of any simple case; the bracing model keeps
// the first two frames with their bracing and the longitudinal members between them.

namespace {

// Degrees to radians with the value of pi that the purlin angles were made with.
constexpr double kPi = 3.14159265358979;

// One number of a kept list, as the bay tables' lists write them: " 7 ".
void AppendListed(std::string& text, int32_t number) {
    if (number > 0) text += core::SignedIntText(number) + " ";
}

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

// A nodal force acts on nodes, whose numbers say nothing about bars.
bool AppliesToBars(const host::Selection& objects) { return objects.Kind() != host::SelectionKind::Nodes; }

// A purlin of frame column 0 that may be the decisive one, and its load in the case being read.
struct Candidate {
    int32_t bay;
    int32_t pos;
    int32_t bar;
    double angle;  // of its roof side, radians
    double sum = 0;
};

// Bays ascending, positions ascending: the order in which ties are settled. A position without a
// bar is no candidate, so that a roof with beams but no purlins offers none.
std::vector<Candidate> PurlinCandidates() {
    std::vector<Candidate> candidates;
    for (int32_t b = 1; b <= ModGeometry::state().gBayCount; ++b) {
        const clGeometry* geom = ModGeometry::BayGeom(b);
        if (!geom) continue;
        for (int32_t p = 0; p <= geom->getMaxElem(tableElemsPurlins); ++p) {
            const int32_t bar = geom->getElem(tableElemsPurlins, p, 0);
            if (bar <= 0) continue;
            const double degrees = p > geom->PurlinNumLeft ? geom->gammaRight : geom->gammaLeft;
            candidates.push_back({b, p, bar, degrees * kPi / 180});
        }
    }
    return candidates;
}

// A record with value 11 set gives its value 2 as it stands; otherwise its values 2 and 0 are
// projected with the angle of the purlin's roof side.
double Contribution(const host::LoadRecord& record, double angle) {
    if (record.Value(11) != 0) return record.Value(2);
    return std::cos(angle) * record.Value(2) + std::sin(angle) * record.Value(0);
}

// The candidates' sums in one simple case. Each record's objects are looked up among the
// candidates' bars, so that reading a case costs what its records hold.
void SumCaseLoads(const host::LoadCase& loadCase, std::vector<Candidate>& candidates,
                  const std::unordered_multimap<int32_t, size_t>& byBar) {
    for (Candidate& c : candidates) c.sum = 0;
    for (int32_t index = loadCase.RecordCount(); index >= 1; --index) {
        const host::LoadRecord record = loadCase.Record(index);
        const host::Selection objects = record.Objects();
        if (!AppliesToBars(objects)) continue;
        for (const int32_t number : objects.Numbers()) {
            const auto [first, last] = byBar.equal_range(number);
            for (auto it = first; it != last; ++it) {
                Candidate& c = candidates[it->second];
                c.sum += Contribution(record, c.angle);
            }
        }
    }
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
        }
    }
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

namespace ModGeometry {

bool LoadAppliesToElem(const host::SelectionServer& selections, const host::Selection& sel, int32_t elem) {
    if (elem <= 0 || !AppliesToBars(sel)) return false;
    const host::Selection loaded = selections.Create(host::SelectionKind::Bars);
    loaded.Add(sel);
    const host::Selection bar = selections.Create(host::SelectionKind::Bars);
    bar.Add(elem);
    loaded.Intersect(bar);
    return !core::Trim(loaded.Text()).empty();
}

bool FindDecisivePurlin(int32_t& bay, int32_t& pos) {
    std::vector<Candidate> candidates = PurlinCandidates();
    if (candidates.empty()) return false;
    std::unordered_multimap<int32_t, size_t> byBar;
    for (size_t i = 0; i < candidates.size(); ++i) byBar.emplace(candidates[i].bar, i);

    size_t result = 0;
    double best = -1;
    // A load that cannot be read ends the search with what was found so far.
    try {
        if (const auto structure = gKalvo().GetKalvoStructure()) {
            const host::CaseServer cases = structure->Cases();
            const int32_t next = cases.NextFreeNumber();
            for (int32_t number = 1; number < next; ++number) {
                const std::optional<host::LoadCase> loadCase = cases.Get(number);
                if (!loadCase || loadCase->Type() != host::CaseType::Simple) continue;
                SumCaseLoads(*loadCase, candidates, byBar);
                for (size_t i = 0; i < candidates.size(); ++i) {
                    if (std::fabs(candidates[i].sum) > best) {
                        best = std::fabs(candidates[i].sum);
                        result = i;
                    }
                }
            }
        }
    } catch (const core::Error&) {
    }
    bay = candidates[result].bay;
    pos = candidates[result].pos;
    return true;
}

void BuildPurlinModel(int32_t bay, int32_t pos) {
    const clGeometry* geom = BayGeom(bay);
    if (!geom) return;
    std::string nodes;
    std::string bars;
    geom->FillPurlinDat(nodes, bars, pos);
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
    // The purlin spans from frame to frame on supports that also keep it from twisting.
    RKalvo::SetNodesSupport(nodes, RKalvo::CreateSupportLabel(true));
}

void BuildBracingModel() {
    std::string nodes;
    std::string bars;
    for (int32_t b = 1; b <= state().gBayCount; ++b) {
        if (const clGeometry* geom = BayGeom(b)) geom->FillBracingDat(nodes, bars);
    }
    RKalvo::DeleteBars(bars);
    RKalvo::DeleteNodes(nodes);
}

bool FinishStructure(TypeOfStructure structType) {
    State& s = state();
    const bool subModel = structType == str2DPurling || structType == str2DBracing;
    if (structType == str2DPurling) {
        int32_t bay = 0;
        int32_t pos = 0;
        if (FindDecisivePurlin(bay, pos)) BuildPurlinModel(bay, pos);
    } else if (structType == str2DBracing) {
        BuildBracingModel();
    }
    if (subModel) {
        for (s.gCurBay = 1; s.gCurBay <= s.gBayCount; ++s.gCurBay) {
            if (clGeometry* geom = BayGeom(s.gCurBay)) geom->updateData(structType);
        }
    }
    RKalvo::RemoveEmptyCases();
    return true;
}

}  // namespace ModGeometry
