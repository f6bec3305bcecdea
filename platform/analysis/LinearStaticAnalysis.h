#pragma once

#include "platform/analysis/BeamElement.h"
#include "platform/analysis/FrameModel.h"

#include "platform/core/Error.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace analysis {

class SparseCholesky;

// A model that cannot be calculated: not finite, an element without stiffness, or a mechanism.
// It names the nodes and elements at fault by their indices in the model, and the load case when
// the fault is one case's alone (a mechanism once its compressed tension-only elements are out).
class AnalysisError : public core::Error {
public:
    enum class Fault { NotFinite, BadElement, BadLoad, Unsupported, Mechanism, UnheldLoad };
    AnalysisError(Fault fault, std::vector<int32_t> nodes, std::vector<int32_t> elements, const std::string& what,
                  int32_t loadCase = -1);
    Fault fault;
    std::vector<int32_t> nodes;
    std::vector<int32_t> elements;
    int32_t loadCase;
};

// A direction of a node that no element stiffens (the rotation of a node that only truss elements
// reach, the translation across the plane of truss elements that meet in one plane). It is held,
// as if supported, with a spring as stiff as the node's other directions: no load acts along it,
// so the spring takes no force and changes no result.
struct HeldDirection {
    int32_t node = 0;
    bool rotation = false;
    Vec3 direction{};
};

// What an analysis cost: the size of its Cholesky factor, the floating-point operations of one
// numerical factorisation, the seconds (wall) that all its factorisations took and how many
// there were, and the CPU seconds of the thread that made them (the BLAS's own threads, when it
// has some for a large factor, are not counted: on one core that is all of it).
struct AnalysisStatistics {
    double factorEntries = 0.0;
    double factorFlops = 0.0;
    double factorSeconds = 0.0;
    int32_t factorisations = 0;
    double factorCpuSeconds = 0.0;
};

// The linear static analysis of a frame model: it numbers the free degrees of freedom, builds
// every element, assembles the sparse stiffness once, factorises it once (Cholesky, CHOLMOD) and
// solves every load case with that factor; then it recovers the end forces of every element and
// the reactions. Combinations of cases are sums of these results, never solved again.
//
// With tension-only elements each load case is settled on its own (docs/analysis.md): the
// elements it compresses go slack and the case is solved again, a slack element that the
// solution stretches comes back, until the slack elements no longer change. A slack element
// keeps its loads (they reach its nodes as on a fixed-ended element, or a pin-ended one for a
// truss) and reports the end forces of those loads alone: zero without loads. The results are
// then no longer superposable: a combination has to be a load case of its own.
class LinearStaticAnalysis {
public:
    // The rounds of solving again before a case counts as unsettled.
    static constexpr int kSettleRounds = 30;
    // How the rounds that settle tension-only elements solve a set of slack elements: from the
    // first factor with the set's flexibility, factorising only the sets that the cases end
    // with, or by factorising every set of every round; Cheaper takes the flexibility where its
    // dense work is well below a factorisation. The results are the same.
    enum class SettleMethod { Cheaper, Flexibility, Factorisation };

    // From this many entries of its factor (240 MB) the analysis holds neither its elements nor
    // the loads in their axes beside the factorisation and the solution: it makes them again
    // after, the same numbers (docs/analysis.md, Memory). Tests lower it to take that path.
    static inline double largeFactorEntries = 3e7;

    // The model must outlive the analysis. AnalysisError when it cannot be calculated.
    explicit LinearStaticAnalysis(const FrameModel& model, SettleMethod method = SettleMethod::Cheaper);
    // What becomes of the model's loads on elements (the point, distributed and thermal lists of
    // its cases) once the analysis holds them in the elements' axes (Loads): kept, or emptied so
    // that a large model does not hold them twice through the factorisation. The nodal loads
    // are kept either way: the analysis reads them.
    enum class ElementLoadLists { Keep, Release };
    // Whether the factor of the stiffness with every element active is kept once the cases are
    // solved, for an analysis of the solved structure to take (TakeActiveFactor) instead of
    // factorising the same matrix again: only where the factor is not large (below
    // largeFactorEntries), and with tension-only elements at the cost of a second factor beside
    // it while their final sets are solved.
    enum class ActiveFactor { Release, Keep };
    LinearStaticAnalysis(FrameModel& model, ElementLoadLists lists, SettleMethod method = SettleMethod::Cheaper,
                         ActiveFactor activeFactor = ActiveFactor::Release);
    ~LinearStaticAnalysis();
    LinearStaticAnalysis(const LinearStaticAnalysis&) = delete;
    LinearStaticAnalysis& operator=(const LinearStaticAnalysis&) = delete;

    const FrameModel& Model() const { return model_; }
    const std::vector<HeldDirection>& HeldDirections() const { return held_; }
    int32_t FreeDofCount() const { return freeDofs_; }
    // The numbers of a node's free directions in the stiffness matrix (-1 where fixed).
    const std::array<int32_t, 6>& DofNumbers(int32_t node) const { return dofIndex_[static_cast<size_t>(node)]; }
    // The stiffness of the free directions (lower triangle) as the cases were solved with it: every
    // element active, the supports' springs and the held directions' springs. For analyses that
    // work on the solved structure (its elastic critical load).
    Eigen::SparseMatrix<double> FreeStiffness() const;

    // Global axes: displacements and rotations of a node; the reaction of its supports (the
    // force that the supports exert on the structure; zero where it is free).
    Dof6 Displacement(int32_t loadCase, int32_t node) const;
    Dof6 Reaction(int32_t loadCase, int32_t node) const;
    // Local axes, at the flexible ends: the forces that the nodes exert on the element.
    const Vector12& EndForces(int32_t loadCase, int32_t element) const;
    // Local axes, at distance x along the flexible part (signs in BeamElement::InternalForces).
    Dof6 InternalForces(int32_t loadCase, int32_t element, double x) const;
    Vec3 DisplacementAt(int32_t loadCase, int32_t element, double x) const;
    const BeamElement& ElementAt(int32_t element) const { return elements_[static_cast<size_t>(element)]; }
    // A view of the analysis's own lists, valid while the analysis lives.
    ElementLoads Loads(int32_t loadCase, int32_t element) const;

    // The factor of FreeStiffness() (the same numbers) when the analysis kept it, once: the caller
    // takes it over. Null when it was not kept or was taken.
    std::unique_ptr<SparseCholesky> TakeActiveFactor() const;

    // Whether a tension-only element is slack (left out) in a load case.
    bool Slack(int32_t loadCase, int32_t element) const;
    // The load cases whose slack elements still changed after the last round allowed; their
    // results are those of that round (ascending).
    const std::vector<int32_t>& UnsettledCases() const { return unsettled_; }
    const AnalysisStatistics& Statistics() const { return statistics_; }

private:
    LinearStaticAnalysis(const FrameModel& model, FrameModel* releaseLoadsOf, SettleMethod method, ActiveFactor activeFactor);
    void Check() const;
    void BuildElements();
    void CheckLoads() const;
    void CheckCaseLoads(size_t loadCase, std::vector<int32_t>& badNodes, std::vector<int32_t>& badElements) const;
    bool ValidElementLoad(int32_t element, double value) const;
    void GatherLoads();
    struct CaseLoads;
    void GatherCaseLoads(size_t loadCase, CaseLoads& loads) const;
    void FixDofs();
    void CheckSupported() const;
    void ListNodeElements();
    void FindHeldDirections();
    void NumberDofs();
    void AssembleAndSolve();
    Eigen::SparseMatrix<double> Stiffness(const std::vector<char>& slack);
    class StiffnessColumns;
    void HeldSprings(const std::vector<double>& elementEntries);
    // Inline in LinearStaticAnalysisInternal.h, as NodeDisplacements and CaseLoads::Of: the
    // assembly, the settling and the recovery call them for every element and case.
    inline std::array<int32_t, 12> ElementDofs(size_t element) const;
    // With endLoads, each element's loads at its ends under each case ([case][element], local
    // axes: BeamElement::EndLoads) are written there as well.
    Eigen::MatrixXd LoadVectors(std::vector<Vector12>* endLoads = nullptr) const;
    void StoreDisplacements(const Eigen::MatrixXd& solution, const std::vector<int32_t>& cases);
    using SlackGroups = std::map<std::vector<int32_t>, std::vector<int32_t>>;  // slack elements → cases
    void SettleTensionOnly(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution);
    template <class Forces, class SolveRound>
    bool SettleRounds(const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance, const Forces& forces,
                      const SolveRound& solveRound);
    bool SettleByFlexibility(const Eigen::MatrixXd& activeSolution, const std::vector<int32_t>& tensionOnly,
                             const std::vector<double>& tolerance, std::vector<std::vector<int32_t>>& lastGroup);
    void SettleByFactorisation(const Eigen::MatrixXd& loads, const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance,
                               std::vector<char>& mechanism, std::vector<std::vector<int32_t>>& lastGroup);
    void SolveFinalSets(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution,
                        const std::vector<std::vector<int32_t>>& lastGroup, std::vector<char>& mechanism);
    std::vector<double> AxialForces(int32_t loadCase, const std::vector<int32_t>& tensionOnly) const;
    std::vector<int32_t> SlackAfter(const std::vector<int32_t>& now, const std::vector<int32_t>& tensionOnly, const std::vector<double>& forces,
                                    double tolerance, bool approximate, char& undecided) const;
    void FactoriseWithSlack(const std::vector<int32_t>& slack, int32_t firstCase);
    void SolveWithSlack(const std::vector<int32_t>& slack, const std::vector<int32_t>& cases, const Eigen::MatrixXd& loads,
                        std::vector<char>& mechanism);
    // stiffness: the global stiffness of each slack element.
    Eigen::MatrixXd SlackStep(const std::vector<int32_t>& slack, const std::vector<Matrix12>& stiffness, const Eigen::MatrixXd& x);
    double SlackLengthening(const std::vector<int32_t>& slack, const Eigen::MatrixXd& x, Eigen::Index column) const;
    Vector12 Gather(const Eigen::MatrixXd& solution, Eigen::Index column, int32_t element) const;
    void ComputeElementEntries();
    void Recover();
    inline Vector12 NodeDisplacements(int32_t loadCase, int32_t element) const;

    const FrameModel& model_;
    SettleMethod settleMethod_;
    // The model whose lists of element loads are emptied once gathered (ElementLoadLists::Release).
    FrameModel* releaseLoadsOf_ = nullptr;
    std::vector<BeamElement> elements_;
    // The loads of one case on every element, local axes, each kind in one block in the order
    // of the elements: element e's are those from start[e] to start[e + 1]. A kind that the case
    // does not have leaves its lists empty (deltaT too), so a case of a few loads stays small.
    struct CaseLoads {
        std::vector<uint32_t> pointStart;
        std::vector<ElementLoads::Point> points;
        std::vector<uint32_t> distributedStart;
        std::vector<ElementLoads::Distributed> distributed;
        std::vector<double> deltaT;

        inline ElementLoads Of(size_t element) const;
    };
    std::vector<CaseLoads> loads_;  // [case]
    std::vector<Flags6> fixed_;
    std::vector<Dof6> springs_;
    std::vector<HeldDirection> held_;
    std::vector<double> heldSprings_;  // the spring of each held direction
    std::vector<std::array<int32_t, 6>> dofIndex_;  // -1 when fixed
    int32_t freeDofs_ = 0;
    std::vector<double> displacements_;  // [case][node][6]
    std::vector<double> reactions_;      // [case][node][6]
    std::vector<Vector12> endForces_;    // [case][element]
    // Whether endForces_ holds the elements' end loads, made with the load vectors, which the
    // recovery takes off instead of making them again.
    bool endForcesHoldLoads_ = false;
    // The factor of the last solution, kept while tension-only elements are settled.
    std::unique_ptr<SparseCholesky> factor_;
    // The factor with every element active, kept for TakeActiveFactor (ActiveFactor::Keep).
    bool keepActiveFactor_ = false;
    mutable std::unique_ptr<SparseCholesky> activeFactor_;
    std::vector<std::vector<int32_t>> slack_;  // [case] the slack elements, ascending; empty without tension-only elements
    std::vector<int32_t> unsettled_;
    // While tension-only elements are settled: the global stiffness of each (in element order),
    // and each element's place among them (-1 for the others).
    std::vector<Matrix12> tensionStiffness_;
    std::vector<int32_t> tensionPlace_;
    AnalysisStatistics statistics_;
    // While the stiffness is assembled again (tension-only elements): every element's entries
    // (kElementPairs, the lower side's), the stiffness with every element active, and the places
    // among its values of every entry of the nodes that tension-only elements reach.
    std::vector<double> elementEntries_;
    struct SlackAssembly {
        Eigen::SparseMatrix<double> active;
        std::vector<int32_t> nodes;      // ascending
        std::vector<size_t> firstPlace;  // [nodes.size() + 1] the first of each node's places
        std::vector<int32_t> places;
    };
    SlackAssembly slackAssembly_;
    // The elements at each node, in element order: node n's are elements[first[n]] up to
    // elements[first[n + 1]].
    struct NodeElements {
        std::vector<int32_t> first;
        std::vector<int32_t> elements;
    };
    NodeElements nodeElements_;
    // The number of each unknown when they were numbered node by node (FactorOrder's order).
    std::vector<int32_t> factorOrder_;
    // The places of the stiffness's entries in the final numbering, every value zero: found
    // once by NumberDofs and taken by the first assembly.
    Eigen::SparseMatrix<double> pattern_;
};

}  // namespace analysis
