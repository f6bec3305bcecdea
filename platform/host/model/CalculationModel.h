#pragma once

// The calculation model of a structure: what the frame solver is given (one element per piece of
// a bar between the nodes that lie on it), and how its results map back to the structure's bars,
// nodes and cases: the data that a calculation's results keep (CalculationEngineMethods.h builds
// and solves it). Only the host library includes this header.

#include "platform/host/model/EngineMethods.h"

#include "platform/analysis/FrameModel.h"
#include "platform/analysis/LinearStaticAnalysis.h"
#include "platform/analysis/SparseCholesky.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {
struct SectionData;
}

namespace host::detail {

class StructureModel;

// A piece of a bar: one solver element from distance `start` to `end` along the bar's axis.
struct BarPiece {
    int32_t element = 0;
    double start = 0.0;
    double end = 0.0;
};

struct BarMap {
    double length = 0.0;
    std::vector<BarPiece> pieces;
    // The solver nodes at the bar's ends.
    int32_t startNode = 0;
    int32_t endNode = 0;
};

struct CalculationModel {
    analysis::FrameModel frame;
    // Solver node → host node number (0 for a point inside a bar, such as a bracket's end).
    std::vector<int32_t> nodeNumbers;
    std::unordered_map<int32_t, int32_t> nodeIndex;
    // Solver element → host bar number.
    std::vector<int32_t> elementBars;
    std::unordered_map<int32_t, BarMap> bars;
    // Solver case → case number: the simple cases, then, with tension-only bars, the
    // combinations solved as load cases of their own; without them, the loads of their own of the
    // combinations that hold some, each alone.
    std::vector<int32_t> caseNumbers;
    // Simple case number → solver case; combination number → its own solver case.
    std::unordered_map<int32_t, int32_t> caseIndex;
    std::unordered_map<int32_t, int32_t> combinationIndex;
    // Combination number → the solver case of its own loads alone (a model without tension-only
    // bars: the combination is the sum of its components and of that case).
    std::unordered_map<int32_t, int32_t> ownLoadsIndex;
    std::vector<std::string> warnings;
    // The order of the nodes, found while the loads are read (until the analysis takes it).
    std::unique_ptr<analysis::FillReducingOrderAhead> nodeOrder;
    // Whether the analysis keeps the factor of its stiffness for the design that works on the
    // solved structure's sway (DesignSolvesSway): it then solves its responses without
    // factorising the same matrix again.
    bool keepActiveFactor = false;
};

// A calculated model: kept with the structure while its results are asked for. The frame model's
// loads on elements are given to the analysis (ask it for an element's loads); its nodal loads stay.
struct CalculationResults {
    std::unique_ptr<CalculationModel> model;
    std::unique_ptr<analysis::LinearStaticAnalysis> analysis;
};

// A case's solver cases as (solver case, factor): a simple case itself, or a combination's
// components (component 0 all of them and its own loads, k > 0 the k-th); a combination solved as
// a case of its own (with tension-only bars) is that case for component 0. None when it or a component has no
// results.
using CaseTerms = std::vector<std::pair<int32_t, double>>;
std::optional<CaseTerms> TermsOf(const StructureModel& model, const CalculationModel& calc, int32_t number, int32_t component);

// The piece of a bar at a relative position (0 to 1) and the distance along that piece.
std::optional<std::pair<const BarPiece*, double>> PieceAt(const CalculationModel& calc, int32_t bar, double position);

}  // namespace host::detail
