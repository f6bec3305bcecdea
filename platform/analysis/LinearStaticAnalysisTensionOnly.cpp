// The settling of the tension-only elements, case by case (docs/analysis.md).

#include "platform/analysis/LinearStaticAnalysis.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/LinearStaticAnalysisInternal.h"
#include "platform/analysis/Parallel.h"
#include "platform/analysis/SlackFlexibility.h"
#include "platform/analysis/SparseCholesky.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace analysis {

namespace {

using detail::IndexList;
using detail::kSlackStiffness;

// An element goes slack when its axial force is below minus this share of the case's largest
// axial force, and comes back when it is above it: rounding does not make it come and go.
constexpr double kSlackTolerance = 1e-9;
// Iterative refinement of a solution with slack elements (SolveWithSlack, RefinementRule): a case
// is a mechanism once its slack elements are out when the first step lengthens them by more than
// half their lengthening in the solution; the steps stop below 10⁻¹² of it, or when a step below
// 10⁻⁹ of it shrank by less than half on the step before (rounding in a sway that only the
// slack elements' residual stiffness holds), or after 60 steps.
constexpr RefinementRule kRefinement{0.5, 1e-12, 0.5, 1e-9, 60};
// The rounds solved with the first factor's flexibility leave to factorisations a case whose
// approximate axial force in a tension-only element lies within this share of the tolerance
// from it (the rounding of the two methods differs by far less).
constexpr double kUndecidedShare = 0.05;
// The most columns of tension-only elements that the flexibility holds: two dense matrices of
// 32 MiB each.
constexpr double kFlexibilityColumns = 2048;
// The most memory that the factors of a round's sets, kept for the next round's, take together.
constexpr double kKeptFactorsMemory = 64.0 * 1024 * 1024;

AnalysisError SlackMechanism(int32_t loadCase, const std::vector<int32_t>& slack) {
    return AnalysisError(AnalysisError::Fault::Mechanism, {}, slack,
                         "Load case " + std::to_string(loadCase) + " is a mechanism once its compressed tension-only elements " +
                             IndexList(slack) + " are left out",
                         loadCase);
}

}  // namespace

// Each case is settled on its own: the tension-only elements that its solution compresses go
// slack, those slack that it stretches come back, and the cases whose slack elements changed are
// solved again, those with the same slack elements together, until nothing changes.
void LinearStaticAnalysis::SettleTensionOnly(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution) {
    std::vector<int32_t> tensionOnly;
    for (size_t e = 0; e < model_.elements.size(); ++e) {
        if (model_.elements[e].tensionOnly) tensionOnly.push_back(static_cast<int32_t>(e));
    }
    if (tensionOnly.empty() || !factor_) return;
    // Their stiffness, which the rounds and every refinement of a set read, made once.
    tensionPlace_.assign(elements_.size(), -1);
    tensionStiffness_.resize(tensionOnly.size());
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        tensionPlace_[static_cast<size_t>(tensionOnly[t])] = static_cast<int32_t>(t);
        tensionStiffness_[t] = elements_[static_cast<size_t>(tensionOnly[t])].GlobalStiffness();
    }
    const size_t caseCount = model_.cases.size();
    // The tolerance of each case: a share of its largest axial force in the first solution.
    std::vector<double> tolerance(caseCount, 0.0);
    ParallelFor(caseCount, [&](size_t c) {
        double largest = 0.0;
        for (size_t e = 0; e < elements_.size(); ++e) {
            const double n = elements_[e].MeanAxialForce(NodeDisplacements(static_cast<int32_t>(c), static_cast<int32_t>(e)), loads_[c].Of(e));
            largest = std::max(largest, std::abs(n));
        }
        tolerance[c] = kSlackTolerance * largest;
    }, 1);
    std::vector<char> mechanism(caseCount, 0);
    // A set costs the flexibility a dense Cholesky factorisation of up to the columns of every
    // tension-only element (a truss has one, a beam up to six), c³/3 flops, and a factorisation
    // costs a set otherwise its numerical factorisation, the assembly of its matrix and its
    // refinement's sparse solves: per flop the dense work runs about ten times faster
    // (docs/analysis.md), so the flexibility is taken while c³/3 stays below 8 numerical
    // factorisations, and while its two dense matrices of c² entries stay small.
    double columns = 0.0;
    for (int32_t e : tensionOnly) columns += model_.elements[static_cast<size_t>(e)].truss ? 1.0 : 6.0;
    const bool flexibilityPays = columns <= kFlexibilityColumns && columns * columns * columns / 3.0 < 8.0 * factor_->FactorFlops();
    const bool flexibility = settleMethod_ == SettleMethod::Flexibility || (settleMethod_ == SettleMethod::Cheaper && flexibilityPays);
    std::vector<std::vector<int32_t>> lastGroup;
    const bool settled = flexibility && SettleByFlexibility(activeSolution, tensionOnly, tolerance, lastGroup);
    if (!settled) SettleByFactorisation(loads, tensionOnly, tolerance, mechanism, lastGroup);
    SolveFinalSets(loads, activeSolution, lastGroup, mechanism);
    std::vector<Matrix12>().swap(tensionStiffness_);
    std::vector<int32_t>().swap(tensionPlace_);
    for (size_t c = 0; c < caseCount; ++c) {
        if (mechanism[c]) throw SlackMechanism(static_cast<int32_t>(c), slack_[c]);
    }
}

// The rounds: forces(c) answers the tension-only elements' axial forces in case c's present
// solution and whether they are approximate; solveRound(groups) solves the cases of a round
// whose slack elements changed, grouped by their new slack elements. False when solveRound
// says so, or when an approximate force is too close to the tolerance to decide as a
// factorisation's would.
template <class Forces, class SolveRound>
bool LinearStaticAnalysis::SettleRounds(const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance, const Forces& forces,
                                        const SolveRound& solveRound) {
    const size_t caseCount = model_.cases.size();
    slack_.assign(caseCount, {});
    unsettled_.clear();
    std::vector<int32_t> pending(caseCount);
    std::iota(pending.begin(), pending.end(), 0);
    for (int round = 0;; ++round) {
        std::vector<std::vector<int32_t>> next(pending.size());
        std::vector<char> undecided(pending.size(), 0);
        ParallelFor(pending.size(), [&](size_t k) {
            const auto c = static_cast<size_t>(pending[k]);
            const auto [axial, approximate] = forces(pending[k]);
            next[k] = SlackAfter(slack_[c], tensionOnly, axial, tolerance[c], approximate, undecided[k]);
        }, 1);
        if (std::any_of(undecided.begin(), undecided.end(), [](char u) { return u != 0; })) return false;
        SlackGroups groups;
        for (size_t k = 0; k < pending.size(); ++k) {
            if (next[k] != slack_[static_cast<size_t>(pending[k])]) groups[std::move(next[k])].push_back(pending[k]);
        }
        pending.clear();
        for (const auto& group : groups) pending.insert(pending.end(), group.second.begin(), group.second.end());
        if (pending.empty()) break;
        if (round == kSettleRounds) {
            std::sort(pending.begin(), pending.end());
            unsettled_ = pending;
            break;
        }
        for (const auto& [slack, cases] : groups) {
            for (int32_t c : cases) slack_[static_cast<size_t>(c)] = slack;
        }
        if (!solveRound(groups)) return false;
    }
    return true;
}

// Every set of every round factorised and solved.
void LinearStaticAnalysis::SettleByFactorisation(const Eigen::MatrixXd& loads, const std::vector<int32_t>& tensionOnly,
                                                 const std::vector<double>& tolerance, std::vector<char>& mechanism,
                                                 std::vector<std::vector<int32_t>>& lastGroup) {
    std::fill(mechanism.begin(), mechanism.end(), 0);
    lastGroup.assign(model_.cases.size(), {});
    auto forces = [&](int32_t c) { return std::pair{AxialForces(c, tensionOnly), false}; };
    SettleRounds(tensionOnly, tolerance, forces, [&](const SlackGroups& groups) {
        for (const auto& [slack, cases] : groups) {
            FactoriseWithSlack(slack, cases.front());
            SolveWithSlack(slack, cases, loads, mechanism);
            for (int32_t c : cases) lastGroup[static_cast<size_t>(c)] = cases;
        }
        return true;
    });
}

// Each case's results solved with the set of slack elements it ended with, together with every
// case that ended with the same set, in the order of the cases (the cases that ended with every
// element active take the first solution): CHOLMOD's solve of several right-hand sides and the
// refinement's end depend on which cases are solved together, so this makes the results depend
// on the final sets alone, not on the rounds that led to them. lastGroup: the cases of the
// factorised group that last solved each case (empty when none did); a set whose cases were
// last solved together, in this order, keeps that solution.
void LinearStaticAnalysis::SolveFinalSets(const Eigen::MatrixXd& loads, const Eigen::MatrixXd& activeSolution,
                                          const std::vector<std::vector<int32_t>>& lastGroup, std::vector<char>& mechanism) {
    std::map<std::vector<int32_t>, std::vector<int32_t>> bySet;
    std::vector<const std::vector<int32_t>*> order;
    for (size_t c = 0; c < slack_.size(); ++c) {
        const auto [it, added] = bySet.try_emplace(slack_[c]);
        if (added) order.push_back(&it->first);
        it->second.push_back(static_cast<int32_t>(c));
    }
    for (const std::vector<int32_t>* slack : order) {
        const std::vector<int32_t>& cases = bySet[*slack];
        if (slack->empty()) {
            Eigen::MatrixXd solution(activeSolution.rows(), static_cast<Eigen::Index>(cases.size()));
            for (size_t k = 0; k < cases.size(); ++k) {
                solution.col(static_cast<Eigen::Index>(k)) = activeSolution.col(cases[k]);
                mechanism[static_cast<size_t>(cases[k])] = 0;
            }
            StoreDisplacements(solution, cases);
            continue;
        }
        const bool solved = std::all_of(cases.begin(), cases.end(), [&](int32_t c) { return lastGroup[static_cast<size_t>(c)] == cases; });
        if (solved) continue;
        FactoriseWithSlack(*slack, cases.front());
        SolveWithSlack(*slack, cases, loads, mechanism);
    }
}

// The rounds solved with the flexibility of the first factor (SlackFlexibility), which decides
// the same slack elements as factorisations would; the results are then solved by
// SolveFinalSets, each final set factorised once. False, having stored nothing, when a round
// could not be decided so.
bool LinearStaticAnalysis::SettleByFlexibility(const Eigen::MatrixXd& activeSolution,
                                               const std::vector<int32_t>& tensionOnly, const std::vector<double>& tolerance,
                                               std::vector<std::vector<int32_t>>& lastGroup) {
    AdviseHeapTopLargePages();
    std::vector<int32_t> memberOf(elements_.size(), -1);
    std::vector<SlackFlexibility::Member> members(tensionOnly.size());
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const auto e = static_cast<size_t>(tensionOnly[t]);
        memberOf[e] = static_cast<int32_t>(t);
        members[t].rows = ElementDofs(e);
        members[t].stiffness = tensionStiffness_[t];
        for (int d = 0; d < 12; ++d) members[t].elongation(d) = elements_[e].Elongation(Vector12::Unit(d));
    }
    // The flexibility's blocks are solved side by side, each thread with a workspace of its own.
    Borrowed<SparseCholesky::Workspace> workspaces([] { return std::make_unique<SparseCholesky::Workspace>(); });
    auto solve = [&](const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x) {
        workspaces.With([&](SparseCholesky::Workspace& w) { factor_->Solve(rhs, x, w); });
    };
    SlackFlexibility flexibility(std::move(members), kSlackStiffness, solve, activeSolution);
    const size_t caseCount = model_.cases.size();
    // Each case's members' lengthening in its last round (none before its first), and the factor
    // of M of the set it was last solved with.
    std::vector<Eigen::VectorXd> elongations(caseCount);
    std::vector<std::shared_ptr<const SlackFlexibility::SetFactor>> setFactors(caseCount);
    auto forces = [&](int32_t c) {
        const Eigen::VectorXd& x = elongations[static_cast<size_t>(c)];
        if (x.size() == 0) return std::pair{AxialForces(c, tensionOnly), false};
        std::vector<double> axial(tensionOnly.size());
        for (size_t t = 0; t < tensionOnly.size(); ++t) {
            const auto e = static_cast<size_t>(tensionOnly[t]);
            axial[t] = elements_[e].AxialForce(x(static_cast<Eigen::Index>(t)), loads_[static_cast<size_t>(c)].Of(e));
        }
        return std::pair{std::move(axial), true};
    };
    const bool settled = SettleRounds(tensionOnly, tolerance, forces, [&](const SlackGroups& groups) {
        std::vector<std::vector<int32_t>> members;
        for (const auto& group : groups) {
            members.emplace_back();
            for (int32_t e : group.first) members.back().push_back(memberOf[static_cast<size_t>(e)]);
        }
        std::vector<const std::vector<int32_t>*> sets;
        for (const std::vector<int32_t>& m : members) sets.push_back(&m);
        flexibility.Prepare(sets);
        // The sets are solved side by side: each reads the prepared matrices alone and writes
        // its own round, so the numbers do not depend on the threads.
        std::vector<const std::vector<int32_t>*> groupCases;
        for (const auto& group : groups) groupCases.push_back(&group.second);
        std::vector<SlackFlexibility::Round> rounds(groupCases.size());
        std::vector<double*> places;
        const std::shared_ptr<double[]> memory = flexibility.RoundMemory(members, places);
        ParallelFor(rounds.size(), [&](size_t g) {
            // The factors of M that the group's cases were last solved with, to correct.
            std::vector<const SlackFlexibility::SetFactor*> earlier;
            for (int32_t c : *groupCases[g]) {
                const SlackFlexibility::SetFactor* f = setFactors[static_cast<size_t>(c)].get();
                if (f && std::find(earlier.begin(), earlier.end(), f) == earlier.end()) earlier.push_back(f);
            }
            rounds[g] = flexibility.SolveWithSlack(members[g], *groupCases[g], kRefinement, earlier, memory, places[g]);
        }, 1);
        // Only the cases solved again may need their factor in the next round; the others have settled.
        double factorBytes = 0.0;
        for (const SlackFlexibility::Round& r : rounds) factorBytes += r.factor ? sizeof(double) * static_cast<double>(r.factor->lower.size()) : 0.0;
        for (auto& f : setFactors) f.reset();
        for (size_t g = 0; g < rounds.size(); ++g) {
            if (!rounds[g].settled) return false;
            const std::vector<int32_t>& cases = *groupCases[g];
            for (size_t k = 0; k < cases.size(); ++k) {
                elongations[static_cast<size_t>(cases[k])] = rounds[g].elongations.col(static_cast<Eigen::Index>(k));
                if (factorBytes <= kKeptFactorsMemory) setFactors[static_cast<size_t>(cases[k])] = rounds[g].factor;
            }
        }
        return true;
    });
    if (!settled) return false;
    // Nothing was solved by a factorisation yet.
    lastGroup.assign(caseCount, {});
    return true;
}

// The axial forces of the tension-only elements in a case's present solution.
std::vector<double> LinearStaticAnalysis::AxialForces(int32_t loadCase, const std::vector<int32_t>& tensionOnly) const {
    std::vector<double> forces(tensionOnly.size());
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const auto e = static_cast<size_t>(tensionOnly[t]);
        forces[t] = elements_[e].MeanAxialForce(NodeDisplacements(loadCase, tensionOnly[t]), loads_[static_cast<size_t>(loadCase)].Of(e));
    }
    return forces;
}

// The slack tension-only elements of a case after a solution (forces: of each tension-only
// element); undecided when an approximate force lies so close to the tolerance that the
// rounding of another method could decide otherwise.
std::vector<int32_t> LinearStaticAnalysis::SlackAfter(const std::vector<int32_t>& now, const std::vector<int32_t>& tensionOnly,
                                                      const std::vector<double>& forces, double tolerance, bool approximate,
                                                      char& undecided) const {
    std::vector<int32_t> slack;
    for (size_t t = 0; t < tensionOnly.size(); ++t) {
        const int32_t e = tensionOnly[t];
        const double n = forces[t];
        if (approximate && std::abs(std::abs(n) - tolerance) <= kUndecidedShare * tolerance) undecided = 1;
        const bool wasSlack = std::binary_search(now.begin(), now.end(), e);
        if (wasSlack ? n <= tolerance : n < -tolerance) slack.push_back(e);
    }
    return slack;
}

void LinearStaticAnalysis::FactoriseWithSlack(const std::vector<int32_t>& slack, int32_t firstCase) {
    std::vector<char> isSlack(elements_.size(), 0);
    for (int32_t e : slack) isSlack[static_cast<size_t>(e)] = 1;
    // The first factor, when kept, stays as it is: the set's is made beside it.
    if (keepActiveFactor_ && !activeFactor_) {
        activeFactor_ = std::move(factor_);
        factor_ = std::make_unique<SparseCholesky>(Stiffness(isSlack));
    } else {
        factor_->Refactor(Stiffness(isSlack));
    }
    if (!factor_->Succeeded()) throw SlackMechanism(firstCase, slack);
}

// Solves the cases with these elements slack, with the factor of that set (FactoriseWithSlack).
// The residual stiffness ρ·K_slack that keeps the equations regular carries forces that a slack
// element does not have: iterative refinement
// with the same factor, each step ρ·K⁻¹·K_slack times the step before, takes them off. A step
// shrinks by ρ·s/(κ + ρ·s), κ being the stiffness the other elements oppose to the displacements
// that lengthen the slack ones and ρ·s the residual stiffness: by ρ for a braced structure, not
// at all for a sway that only the slack elements held (a single diagonal that the load
// compresses). A first step more than half as long as the solution marks that mechanism.
void LinearStaticAnalysis::SolveWithSlack(const std::vector<int32_t>& slack, const std::vector<int32_t>& cases,
                                          const Eigen::MatrixXd& loads, std::vector<char>& mechanism) {
    const auto count = static_cast<Eigen::Index>(cases.size());
    Eigen::MatrixXd rhs(freeDofs_, count);
    for (Eigen::Index k = 0; k < count; ++k) rhs.col(k) = loads.col(cases[static_cast<size_t>(k)]);
    Eigen::MatrixXd solution = factor_->Solve(rhs);
    std::vector<char> held(cases.size(), 0);
    if (!slack.empty()) {
        std::vector<double> lengthening(cases.size());
        for (Eigen::Index c = 0; c < count; ++c) lengthening[static_cast<size_t>(c)] = SlackLengthening(slack, solution, c);
        std::vector<double> before(cases.size(), 0.0);
        Eigen::MatrixXd step = solution;
        std::vector<Matrix12> slackStiffness(slack.size());
        for (size_t k = 0; k < slack.size(); ++k) slackStiffness[k] = tensionStiffness_[static_cast<size_t>(tensionPlace_[static_cast<size_t>(slack[k])])];
        for (int refinement = 0; refinement < kRefinement.steps; ++refinement) {
            step = SlackStep(slack, slackStiffness, step);
            bool done = true;
            for (Eigen::Index c = 0; c < count; ++c) {
                char& mechanismHere = held[static_cast<size_t>(c)];
                const double stepped = SlackLengthening(slack, step, c);
                const double whole = lengthening[static_cast<size_t>(c)];
                if (refinement == 0 && stepped > kRefinement.mechanismShare * whole) mechanismHere = 1;
                // A mechanism's steps do not shrink: its solution stays as solved.
                if (mechanismHere) step.col(c).setZero();
                done = done && (mechanismHere || kRefinement.Ends(refinement, stepped, before[static_cast<size_t>(c)], whole));
                before[static_cast<size_t>(c)] = stepped;
            }
            solution += step;
            if (done) break;
        }
    }
    for (size_t k = 0; k < cases.size(); ++k) mechanism[static_cast<size_t>(cases[k])] = held[k];
    StoreDisplacements(solution, cases);
}

// ρ·K⁻¹·K_slack·x for every column of x: the displacements that the slack elements' residual
// stiffness would add, stretched by x.
Eigen::MatrixXd LinearStaticAnalysis::SlackStep(const std::vector<int32_t>& slack, const std::vector<Matrix12>& stiffness,
                                                const Eigen::MatrixXd& x) {
    Eigen::MatrixXd forces = Eigen::MatrixXd::Zero(freeDofs_, x.cols());
    for (size_t s = 0; s < slack.size(); ++s) {
        const int32_t e = slack[s];
        const Matrix12& k = stiffness[s];
        const Element& el = model_.elements[static_cast<size_t>(e)];
        for (Eigen::Index c = 0; c < x.cols(); ++c) {
            const Vector12 f = k * Gather(x, c, e);
            for (int r = 0; r < 12; ++r) {
                const int32_t row = dofIndex_[static_cast<size_t>(r < 6 ? el.nodeI : el.nodeJ)][static_cast<size_t>(r % 6)];
                if (row >= 0) forces(row, c) += f(r);
            }
        }
    }
    return kSlackStiffness * factor_->Solve(forces);
}

// The largest lengthening or shortening of the slack elements in one column of a solution.
double LinearStaticAnalysis::SlackLengthening(const std::vector<int32_t>& slack, const Eigen::MatrixXd& x, Eigen::Index column) const {
    double largest = 0.0;
    for (int32_t e : slack) largest = std::max(largest, std::abs(elements_[static_cast<size_t>(e)].Elongation(Gather(x, column, e))));
    return largest;
}

// An element's node displacements from one column of a solution.
Vector12 LinearStaticAnalysis::Gather(const Eigen::MatrixXd& solution, Eigen::Index column, int32_t element) const {
    const Element& el = model_.elements[static_cast<size_t>(element)];
    Vector12 u;
    for (int d = 0; d < 12; ++d) {
        const int32_t row = dofIndex_[static_cast<size_t>(d < 6 ? el.nodeI : el.nodeJ)][static_cast<size_t>(d % 6)];
        u(d) = row >= 0 ? solution(row, column) : 0.0;
    }
    return u;
}

}  // namespace analysis
