#pragma once

#include "platform/core/NumberText.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LoadCase.h"
#include "platform/host/model/Point.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class clGeometry;

// What the three parts of the purlin and bracing models share: the pick of the decisive purlin
// (PurlinPick.cpp), what the building hands a sub-model (SubModelLoads.cpp) and the cut itself
// (SubModels.cpp). Included by those three files only.
namespace generator::submodels {

// One number of a kept list, as the bay tables' lists write them: " 7 ".
inline void AppendListed(std::string& text, int32_t number) {
    if (number > 0) text += core::SignedIntText(number) + " ";
}

// Calls visit(number, case) for each simple case, in number order.
template <typename Visit>
void ForEachSimpleCase(const host::CaseServer& cases, Visit&& visit) {
    const int32_t next = cases.NextFreeNumber();
    for (int32_t number = 1; number < next; ++number) {
        const std::optional<host::LoadCase> loadCase = cases.Get(number);
        if (loadCase && loadCase->Type() == host::CaseType::Simple) visit(number, *loadCase);
    }
}

// A purlin of frame column 0 that may be the decisive one, and its load in the case being read.
struct Candidate {
    int32_t bay;
    int32_t pos;
    int32_t bar;
    double angle;  // of its roof side, radians
    double sum = 0;
};

// Points as vectors.
inline host::Point Minus(const host::Point& a, const host::Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline host::Point Along(const host::Point& from, const host::Point& to, double t) {
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
}
inline double Dot(const host::Point& a, const host::Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline host::Point Cross(const host::Point& a, const host::Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Norm(const host::Point& a) { return std::sqrt(Dot(a, a)); }

// The band of a cladding that one purlin bar carries: the cladding spans across its purlins, so
// each purlin takes the band from halfway to its neighbour on one side to halfway to its
// neighbour on the other, the outer ones up to the cladding's edges, as the host's analysis
// distributes a cladding's pressure. Levels are measured along `across` (in the cladding's plane,
// square to the purlins) from `origin`.
struct PurlinBand {
    int32_t panel = 0;
    int32_t bar = 0;
    host::Point origin;
    host::Point across;
    double from = 0;
    double to = 0;
    double Level(const host::Point& p) const { return Dot(across, Minus(p, origin)); }
};

// A load that the rest of the building hands a node of a sub-model in one simple case: forces
// and moments in global axes.
struct NodeLoad {
    int32_t loadCase;
    int32_t node;
    std::array<double, 6> values;
};

// The bar ends of a purlin line at each of its nodes, with the directions (local axes) that each
// end releases.
struct LineEnd {
    int32_t bar;
    bool atStart;
    std::array<bool, 6> released;
};
using LineEnds = std::unordered_map<int32_t, std::vector<LineEnd>>;

// What the building does, in one combination, to the purlin line beyond the sum of its cases: its
// tension-only bracing is settled in each combination with the diagonals that combination leaves
// taut, so a combination's actions are not the sum of its cases', and its design (EC3) adds the
// frames' sway effects, the initial sway imperfection and the amplification of the sway. Found
// by the combination's components (simple case and factor), which the purlin model's
// combinations, made again after the cut, share with the building's.
struct CombinationLoads {
    std::vector<std::pair<int32_t, double>> components;  // in case order
    std::vector<NodeLoad> loads;                         // loadCase: the building's combination
    // The building's design takes the combination's initial sway imperfection either way (EC3,
    // no horizontal load): `loads` carry one sense, these the other, for a twin of the combination.
    std::optional<std::vector<NodeLoad>> otherSense;
};

// PurlinPick.cpp ----------------------------------------------------------------------------------

// The purlins of frame column 0 that may be the decisive one, in the order in which ties are settled.
std::vector<Candidate> PurlinCandidates();
// The bands of the bay's claddings that the given purlin bars carry.
std::vector<PurlinBand> PurlinBands(const clGeometry& bay, std::vector<int32_t> bars);
// The parameters of the building's design as a Start run sets them.
host::DesignParameters BuildingDesignParameters(const host::DesignEngine& design);

// SubModelLoads.cpp -------------------------------------------------------------------------------

// Replaces, in the cases' loads, the claddings of the bands by claddings over the bands; loads on
// the other claddings are dropped.
void CutCladdingLoadsToBands(const std::vector<PurlinBand>& bands);
// Some simple case holds a load: a Start run, not a Preview.
bool AnyLoad(const host::CaseServer& cases);
// The whole building, calculated before a sub-model is cut out of it; false when it cannot be.
bool CalculateWholeBuilding();
// Gives each node that the bracing model keeps, in each simple case, what the members that the cut
// removes exerted on it.
void HandOverCutForces(const std::string& keptNodes, const std::string& keptBars);
// The bar ends of a purlin line at each of its nodes.
LineEnds LineBarEnds(const std::vector<int32_t>& lineBars);
// Gives the purlin line what the rest of the building does to it, in each simple case and, where
// it is not the sum of its cases', in each combination.
bool HandOverLineActions(const LineEnds& ends, std::vector<CombinationLoads>& perCombination);
// Writes each combination's own loads once the cut's combinations are made again.
void WriteCombinationLoads(std::vector<CombinationLoads>& perCombination);
// Holds the purlin line only so far as it needs to be stable.
void HoldLine(const LineEnds& ends);

}  // namespace generator::submodels
