#pragma once

#include "platform/analysis/BeamElement.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace analysis {

// When the iterative refinement of a solution with slack elements stops (docs/analysis.md). Each
// step is ρ·K⁻¹·K_slack times the one before; a step's size is the largest lengthening of the
// slack elements that it adds, `whole` that of the solution. A first step above mechanismShare
// of the whole marks a sway that only the slack elements held. The steps end below refinedShare
// of the whole; or when a step below noiseShare of it shrank by less than stalledRatio on the
// step before: a step shrinks by ρ·s/(κ + ρ·s), near 1 in a sway that only the slack elements'
// residual stiffness holds, so such a step is the solve's rounding in that sway, which every
// further step would add again; or after `steps` steps.
struct RefinementRule {
    double mechanismShare;
    double refinedShare;
    double stalledRatio;
    double noiseShare;
    int steps;

    bool Ends(int refinement, double stepped, double before, double whole) const {
        if (stepped <= refinedShare * whole) return true;
        return refinement > 0 && stepped > stalledRatio * before && stepped <= noiseShare * whole;
    }
};

// What the rounds of settling tension-only elements need of a solution with some of them slack
// (docs/analysis.md), from the factor of the structure with every element active, without
// factorising again: the lengthening of every tension-only element.
//
// Slack elements keep ρ of their stiffness, so the matrix of a set S of slack elements is
// K − (1 − ρ)·V_S·V_Sᵀ, V_e·V_eᵀ being element e's stiffness, and by the Woodbury identity its
// solution for the loads of a case is x₀ + K⁻¹·V_S·M⁻¹·V_Sᵀ·x₀ with M = I/(1 − ρ) − V_Sᵀ·K⁻¹·V_S,
// x₀ being the solution with every element active. Only K⁻¹·V_e of the elements that go slack in
// some round is solved (once, with the first factor), and only its values at the tension-only
// elements are kept: a set costs a dense factorisation of the size of its elements' ranks.
// The iterative refinement that takes off the residual stiffness's forces is done likewise.
class SlackFlexibility {
public:
    // One tension-only element: the rows of its twelve directions in the matrix (-1 where
    // fixed), its stiffness in global axes and its lengthening per unit displacement of each
    // direction.
    struct Member {
        std::array<int32_t, 12> rows{};
        Matrix12 stiffness;
        Vector12 elongation;
    };
    // The solutions x of the matrix with every element active, one column per right-hand side
    // (x resized as needed). Called from several threads at once.
    using Solve = std::function<void(const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x)>;

    // activeSolution: the solutions with every element active, one column per case.
    SlackFlexibility(std::vector<Member> members, double residualShare, Solve solve, const Eigen::MatrixXd& activeSolution);

    // What a round's solution of some cases with these members slack (indices into the members,
    // ascending) leaves: the lengthening of every member in each case (one column per case), and
    // whether the refinement found each case a mechanism. `settled` is false when the numbers
    // do not decide the answer as a factorisation would (a mechanism test too close to call, a
    // set whose matrix is not safely positive definite): the caller solves so instead. Once
    // its members are prepared, several sets may be solved at once on different threads.
    //
    // The Cholesky factor of a set's M is kept with the round (members of one column each): a
    // case's next set differs from its last by fewer members round after round, and M's factor
    // of the next is then corrected from an earlier one (`earlier`, any of them) when that costs
    // less than factorising it afresh: a member that leaves is a rank-one update of the part of
    // the factor after it, the members that join are bordered on. Either factor answers the
    // same up to rounding, which the callers' margins leave no say in their decisions.
    struct SetFactor {
        std::vector<int32_t> order;  // the set's members in the order of the factor's columns
        // L of M = L·Lᵀ in its lower triangle, in `memory`: the factor's own, or a part of its
        // round's (RoundMemory).
        Eigen::Map<Eigen::MatrixXd> lower{nullptr, 0, 0};
        std::shared_ptr<double[]> memory;
        // Room for a factor of `size` columns at `place` in `block`, or of its own without one.
        void Place(Eigen::Index size, const std::shared_ptr<double[]>& block, double* place);
    };
    struct Round {
        Eigen::MatrixXd elongations;
        std::vector<char> mechanism;
        bool settled = true;
        std::shared_ptr<const SetFactor> factor;
    };
    // memory, place: where the set's factor goes (RoundMemory), else in memory of its own.
    Round SolveWithSlack(const std::vector<int32_t>& slack, const std::vector<int32_t>& cases, const RefinementRule& rule,
                         const std::vector<const SetFactor*>& earlier = {}, const std::shared_ptr<double[]>& memory = {},
                         double* place = nullptr) const;
    // One block of memory for the factors of M of a round's sets, made and let go together, and
    // each set's place in it: advised for large pages, where fresh memory touched page by page
    // costs tens of microseconds a page on a virtual machine, and factors of many sets of a few
    // hundred columns each took their pages one by one.
    std::shared_ptr<double[]> RoundMemory(const std::vector<std::vector<int32_t>>& sets, std::vector<double*>& places) const;
    // Solves K⁻¹·V_e of the members that are slack in any of these sets and not yet solved, in
    // blocks of right-hand sides solved side by side (each block's numbers whatever the threads).
    void Prepare(const std::vector<const std::vector<int32_t>*>& sets);

private:
    double MEntry(int32_t a, int32_t b) const;
    std::shared_ptr<SetFactor> CorrectedFactor(const std::vector<int32_t>& slack, const std::vector<const SetFactor*>& earlier,
                                               const std::shared_ptr<double[]>& memory, double* place) const;
    void SolveBlock(const std::vector<int32_t>& block, Eigen::MatrixXd& rhs, Eigen::MatrixXd& z);
    void Symmetrise(const std::vector<int32_t>& added);

    std::vector<Member> members_;
    // When every member has one column V_e and lengthens by along_[e]·V_eᵀ·x under x (a bar: its
    // lengthening is its stiffness's one direction), the refinement reads the slack members'
    // lengthening off V_Sᵀ of its steps; empty otherwise.
    std::vector<double> along_;
    Eigen::Index unknowns_;
    std::vector<Eigen::Matrix<double, 12, Eigen::Dynamic>> factors_;  // V_e
    std::vector<Eigen::Index> offset_;  // of V_e's columns among all members' columns
    Eigen::Index rank_ = 0;
    double residualShare_;
    Solve solve_;
    // Of a solution x: V_eᵀ·x of every member one after the other (rank_ rows), and every
    // member's lengthening (a row per member).
    Eigen::SparseMatrix<double, Eigen::RowMajor> stiffenedOf_;
    Eigen::SparseMatrix<double, Eigen::RowMajor> elongationsOf_;
    // Of each case: V_eᵀ·x₀ of every member, one after the other, and each member's lengthening.
    Eigen::MatrixXd activeStiffened_;
    Eigen::MatrixXd activeElongations_;
    // Vᵀ·K⁻¹·V of every member's columns (rank_ square) and the members' lengthening under
    // K⁻¹·V (a row per member), in one matrix each so that a set takes its part in one pass; the
    // columns of a member are filled once it is solved (`solved_`), and the first one's entries
    // of two solved members are the mean of the two that the solves gave (Symmetrise).
    Eigen::MatrixXd flexibility_;
    Eigen::MatrixXd elongationFlexibility_;
    std::vector<char> solved_;
};

}  // namespace analysis
