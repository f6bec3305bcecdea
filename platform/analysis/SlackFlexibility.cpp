#include "platform/analysis/SlackFlexibility.h"

#include "platform/analysis/LargePages.h"
#include "platform/analysis/Parallel.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <optional>

namespace analysis {

namespace {

// Eigenvalues of an element's stiffness below this share of its largest are rounding (a truss
// has one that is not).
constexpr double kRankShare = 1e-10;
// Right-hand sides solved at once when the members' flexibility is prepared: enough for the
// BLAS to work on blocks, few enough to keep the solutions small in memory.
constexpr Eigen::Index kSolveBlock = 64;
// The most memory that the blocks solved side by side take together: their right-hand sides,
// solutions and the solver's workspaces (four matrices of kSolveBlock columns a block).
constexpr double kSolveMemory = 256.0 * 1024 * 1024;
// A set whose matrix M has a pivot below this share of its largest is left to a factorisation.
constexpr double kWeakPivot = 1e-13;
// A refinement whose first step is within this share of the mechanism threshold is left to a
// factorisation: the rounding of the two methods could decide it differently.
constexpr double kUndecidedBand = 0.3;

// A member that leaves a set costs its factor's correction this many times the operations of a
// blocked factorisation (its rank-one update goes column by column).
constexpr double kRemovalWeight = 3.0;

// A member's lengthening taken along its one column, to within this share of it (rounding).
constexpr double kAlongShare = 1e-12;

// V with V·Vᵀ = the stiffness of the free directions (rows of fixed directions zero).
Eigen::Matrix<double, 12, Eigen::Dynamic> StiffnessFactor(const SlackFlexibility::Member& member) {
    Matrix12 k = 0.5 * (member.stiffness + member.stiffness.transpose());
    for (int d = 0; d < 12; ++d) {
        if (member.rows[static_cast<size_t>(d)] < 0) {
            k.row(d).setZero();
            k.col(d).setZero();
        }
    }
    const Eigen::SelfAdjointEigenSolver<Matrix12> eigen(k);
    const double largest = eigen.eigenvalues().maxCoeff();
    std::vector<int> kept;
    for (int i = 0; i < 12; ++i) {
        if (largest > 0 && eigen.eigenvalues()(i) > kRankShare * largest) kept.push_back(i);
    }
    Eigen::Matrix<double, 12, Eigen::Dynamic> v(12, static_cast<Eigen::Index>(kept.size()));
    for (size_t j = 0; j < kept.size(); ++j) {
        v.col(static_cast<Eigen::Index>(j)) = eigen.eigenvectors().col(kept[j]) * std::sqrt(eigen.eigenvalues()(kept[j]));
    }
    return v;
}

// a with the member's lengthening a·vᵀ·x under x on its free directions, v its one column;
// none when it has more or none, or lengthens otherwise (its axial direction released).
std::optional<double> LengtheningAlong(const SlackFlexibility::Member& member, const Eigen::Matrix<double, 12, Eigen::Dynamic>& v) {
    if (v.cols() != 1) return std::nullopt;
    Vector12 e = Vector12::Zero();
    Vector12 c = Vector12::Zero();
    for (int d = 0; d < 12; ++d) {
        if (member.rows[static_cast<size_t>(d)] < 0) continue;
        e(d) = member.elongation(d);
        c(d) = v(d, 0);
    }
    const double a = c.dot(e) / c.squaredNorm();
    if (!std::isfinite(a) || (e - a * c).norm() > kAlongShare * e.norm()) return std::nullopt;
    return a;
}

}  // namespace

SlackFlexibility::SlackFlexibility(std::vector<Member> members, double residualShare, Solve solve, const Eigen::MatrixXd& activeSolution)
    : members_(std::move(members)), unknowns_(activeSolution.rows()), residualShare_(residualShare), solve_(std::move(solve)) {
    for (const Member& m : members_) {
        factors_.push_back(StiffnessFactor(m));
        offset_.push_back(rank_);
        rank_ += factors_.back().cols();
    }
    solved_.assign(members_.size(), 0);
    for (size_t e = 0; e < members_.size(); ++e) {
        const std::optional<double> a = LengtheningAlong(members_[e], factors_[e]);
        if (!a) {
            along_.clear();
            break;
        }
        along_.push_back(*a);
    }
    // Row offset_[e] + j of the first projection is V_e's column j, row e of the second
    // member e's lengthening, both on the rows of the member's directions.
    std::vector<Eigen::Triplet<double>> stiffened;
    std::vector<Eigen::Triplet<double>> elongations;
    for (size_t e = 0; e < members_.size(); ++e) {
        for (size_t d = 0; d < 12; ++d) {
            const int32_t row = members_[e].rows[d];
            if (row < 0) continue;
            const auto direction = static_cast<Eigen::Index>(d);
            for (Eigen::Index j = 0; j < factors_[e].cols(); ++j) stiffened.emplace_back(offset_[e] + j, row, factors_[e](direction, j));
            elongations.emplace_back(static_cast<Eigen::Index>(e), row, members_[e].elongation(direction));
        }
    }
    stiffenedOf_.resize(rank_, unknowns_);
    stiffenedOf_.setFromTriplets(stiffened.begin(), stiffened.end());
    elongationsOf_.resize(static_cast<Eigen::Index>(members_.size()), unknowns_);
    elongationsOf_.setFromTriplets(elongations.begin(), elongations.end());
    activeStiffened_ = stiffenedOf_ * activeSolution;
    activeElongations_ = elongationsOf_ * activeSolution;
}

void SlackFlexibility::Prepare(const std::vector<const std::vector<int32_t>*>& sets) {
    std::vector<int32_t> missing;
    for (const std::vector<int32_t>* set : sets) {
        for (int32_t e : *set) {
            if (!solved_[static_cast<size_t>(e)] && factors_[static_cast<size_t>(e)].cols() > 0) missing.push_back(e);
        }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (!missing.empty() && flexibility_.size() == 0) {
        flexibility_.resize(rank_, rank_);
        elongationFlexibility_.resize(static_cast<Eigen::Index>(members_.size()), rank_);
    }
    // Blocks of members whose columns together fill about kSolveBlock right-hand sides.
    std::vector<size_t> blockStart;
    for (size_t first = 0; first < missing.size();) {
        blockStart.push_back(first);
        Eigen::Index columns = 0;
        while (first < missing.size() && (columns == 0 || columns + factors_[static_cast<size_t>(missing[first])].cols() <= kSolveBlock))
            columns += factors_[static_cast<size_t>(missing[first++])].cols();
    }
    blockStart.push_back(missing.size());
    // The blocks are solved side by side, in lanes that each keep their right-hand sides and
    // solutions from block to block (touching fresh memory costs more than zeroing it again):
    // as many lanes as there are cores, while those and the solver's workspaces stay within
    // kSolveMemory. Each block's numbers are the same whatever the lanes.
    const size_t blocks = blockStart.size() - 1;
    const double laneBytes = 4.0 * sizeof(double) * static_cast<double>(unknowns_) * static_cast<double>(kSolveBlock);
    const size_t lanes = std::min({blocks, AvailableCores(), static_cast<size_t>(std::max(1.0, kSolveMemory / laneBytes))});
    ParallelFor(lanes, [&](size_t lane) {
        Eigen::MatrixXd rhs;
        Eigen::MatrixXd z;
        for (size_t b = lane; b < blocks; b += lanes) {
            const std::vector<int32_t> block(missing.begin() + static_cast<std::ptrdiff_t>(blockStart[b]),
                                             missing.begin() + static_cast<std::ptrdiff_t>(blockStart[b + 1]));
            SolveBlock(block, rhs, z);
        }
    }, 1);
    Symmetrise(missing);
    for (int32_t e : missing) solved_[static_cast<size_t>(e)] = 1;
}

// The flexibility is symmetric but for the solves' rounding, and M takes the mean of its two
// entries: each pair of solved members' entries is set to that mean once, as the second member
// of the pair is solved, so that M reads one entry, down a column, instead of two, one across.
void SlackFlexibility::Symmetrise(const std::vector<int32_t>& added) {
    std::vector<Eigen::Index> before;
    for (size_t e = 0; e < members_.size(); ++e) {
        if (!solved_[e]) continue;
        for (Eigen::Index j = 0; j < factors_[e].cols(); ++j) before.push_back(offset_[e] + j);
    }
    std::vector<Eigen::Index> now;
    for (int32_t e : added) {
        for (Eigen::Index j = 0; j < factors_[static_cast<size_t>(e)].cols(); ++j) now.push_back(offset_[static_cast<size_t>(e)] + j);
    }
    auto mean = [&](Eigen::Index a, Eigen::Index b) {
        const double m = 0.5 * (flexibility_(a, b) + flexibility_(b, a));
        flexibility_(a, b) = m;
        flexibility_(b, a) = m;
    };
    for (size_t k = 0; k < now.size(); ++k) {
        for (Eigen::Index c : before) mean(c, now[k]);
        for (size_t l = 0; l < k; ++l) mean(now[l], now[k]);
    }
}

// K⁻¹·V_e of a block of members, its columns of the flexibility filled.
void SlackFlexibility::SolveBlock(const std::vector<int32_t>& block, Eigen::MatrixXd& rhs, Eigen::MatrixXd& z) {
    Eigen::Index columns = 0;
    for (int32_t e : block) columns += factors_[static_cast<size_t>(e)].cols();
    // The right-hand sides come zero but for the member's rows, which are zeroed again after
    // the solve (a block's zeroing of every row cost more than its entries).
    if (rhs.cols() != columns) rhs.setZero(unknowns_, columns);
    auto fill = [&](bool clear) {
        Eigen::Index column = 0;
        for (int32_t member : block) {
            const auto e = static_cast<size_t>(member);
            for (Eigen::Index j = 0; j < factors_[e].cols(); ++j, ++column) {
                for (size_t d = 0; d < 12; ++d) {
                    if (members_[e].rows[d] >= 0) rhs(members_[e].rows[d], column) = clear ? 0.0 : factors_[e](static_cast<Eigen::Index>(d), j);
                }
            }
        }
    };
    fill(false);
    solve_(rhs, z);
    fill(true);
    const Eigen::MatrixXd flexibility = stiffenedOf_ * z;
    const Eigen::MatrixXd elongationFlexibility = elongationsOf_ * z;
    Eigen::Index column = 0;
    for (int32_t member : block) {
        const auto e = static_cast<size_t>(member);
        flexibility_.middleCols(offset_[e], factors_[e].cols()) = flexibility.middleCols(column, factors_[e].cols());
        elongationFlexibility_.middleCols(offset_[e], factors_[e].cols()) = elongationFlexibility.middleCols(column, factors_[e].cols());
        column += factors_[e].cols();
    }
}

void SlackFlexibility::SetFactor::Place(Eigen::Index size, const std::shared_ptr<double[]>& block, double* place) {
    if (block) {
        memory = block;
    } else {
        memory = std::shared_ptr<double[]>(new double[static_cast<size_t>(size * size)]);
        place = memory.get();
    }
    new (&lower) Eigen::Map<Eigen::MatrixXd>(place, size, size);
}

std::shared_ptr<double[]> SlackFlexibility::RoundMemory(const std::vector<std::vector<int32_t>>& sets, std::vector<double*>& places) const {
    // Each factor from a whole cache line of 8 doubles.
    std::vector<size_t> offsets;
    size_t total = 0;
    for (const std::vector<int32_t>& set : sets) {
        size_t columns = 0;
        for (int32_t e : set) columns += static_cast<size_t>(factors_[static_cast<size_t>(e)].cols());
        offsets.push_back(total);
        total += (columns * columns + 7) / 8 * 8;
    }
    std::shared_ptr<double[]> block(new double[std::max<size_t>(total, 1)]);
    AdviseLargePages(block.get(), sizeof(double) * total);
    places.clear();
    for (size_t offset : offsets) places.push_back(block.get() + offset);
    return block;
}

// M's entry of two members of one column each (M below).
double SlackFlexibility::MEntry(int32_t a, int32_t b) const {
    const Eigen::Index ca = offset_[static_cast<size_t>(a)];
    const Eigen::Index cb = offset_[static_cast<size_t>(b)];
    if (a == b) return 1.0 / (1.0 - residualShare_) - flexibility_(ca, ca);
    return -flexibility_(ca, cb);
}

// M's factor of a set corrected from the earlier factor that costs least to correct, when that
// costs less than a new factorisation (s³/3 operations in blocks); none otherwise, or when the
// correction fails. Members of one column each (`along_`) only.
std::shared_ptr<SlackFlexibility::SetFactor> SlackFlexibility::CorrectedFactor(const std::vector<int32_t>& slack,
                                                                              const std::vector<const SetFactor*>& earlier,
                                                                              const std::shared_ptr<double[]>& memory, double* place) const {
    if (along_.empty() || earlier.empty()) return nullptr;
    const auto s = static_cast<double>(slack.size());
    std::vector<char> inSet(members_.size(), 0);
    for (int32_t e : slack) inSet[static_cast<size_t>(e)] = 1;
    // A member that leaves costs a sweep of the rest of the factor column by column
    // (kRemovalWeight times a blocked operation); those that join, a triangular solve with the
    // kept factor, the product of its answer with itself and their own factorisation.
    double cheapest = s * s * s / 3.0;
    const SetFactor* base = nullptr;
    for (const SetFactor* candidate : earlier) {
        double leaving = 0.0;
        for (int32_t e : candidate->order) leaving += inSet[static_cast<size_t>(e)] ? 0.0 : 1.0;
        const double kept = static_cast<double>(candidate->order.size()) - leaving;
        const double joining = s - kept;
        const double cost = kRemovalWeight * leaving * kept * kept + joining * kept * kept + joining * joining * kept + joining * joining * joining / 3.0;
        if (cost < cheapest) cheapest = cost, base = candidate;
    }
    if (!base) return nullptr;
    std::vector<Eigen::Index> keep;
    std::vector<Eigen::Index> removed;
    std::vector<char> inBase(members_.size(), 0);
    for (size_t k = 0; k < base->order.size(); ++k) {
        const int32_t e = base->order[k];
        inBase[static_cast<size_t>(e)] = 1;
        (inSet[static_cast<size_t>(e)] ? keep : removed).push_back(static_cast<Eigen::Index>(k));
    }
    auto factor = std::make_shared<SetFactor>();
    for (Eigen::Index k : keep) factor->order.push_back(base->order[static_cast<size_t>(k)]);
    std::vector<int32_t> added;
    for (int32_t e : slack) {
        if (!inBase[static_cast<size_t>(e)]) added.push_back(e);
    }
    const auto n = static_cast<Eigen::Index>(keep.size());
    const auto a = static_cast<Eigen::Index>(added.size());
    factor->Place(n + a, memory, place);
    Eigen::Map<Eigen::MatrixXd>& l = factor->lower;
    // The kept members' part of the earlier factor, its lower triangle (no other is read).
    for (Eigen::Index j = 0; j < n; ++j) {
        const auto from = base->lower.col(keep[static_cast<size_t>(j)]);
        for (Eigen::Index i = j; i < n; ++i) l(i, j) = from(keep[static_cast<size_t>(i)]);
    }
    // M without the removed members is L_kept·L_keptᵀ plus xᵣ·xᵣᵀ for each removed column r of L
    // (its entries on the kept rows): each a rank-one update of the factor from the first kept
    // row after r on.
    Eigen::VectorXd x(n);
    for (Eigen::Index r : removed) {
        const Eigen::Index first = std::upper_bound(keep.begin(), keep.end(), r) - keep.begin();
        for (Eigen::Index i = first; i < n; ++i) x(i) = base->lower(keep[static_cast<size_t>(i)], r);
        for (Eigen::Index k = first; k < n; ++k) {
            const double d = l(k, k);
            const double root = std::hypot(d, x(k));
            const double c = root / d;
            const double sine = x(k) / d;
            l(k, k) = root;
            const Eigen::Index rest = n - k - 1;
            if (rest == 0) break;
            l.col(k).segment(k + 1, rest) = (l.col(k).segment(k + 1, rest) + sine * x.segment(k + 1, rest)) / c;
            x.segment(k + 1, rest) = c * x.segment(k + 1, rest) - sine * l.col(k).segment(k + 1, rest);
        }
    }
    if (a > 0) {
        // The joining members bordered on: L₂₁ = B·L⁻ᵀ, L₂₂·L₂₂ᵀ = M₂₂ − L₂₁·L₂₁ᵀ.
        Eigen::MatrixXd b(n, a);
        for (Eigen::Index j = 0; j < a; ++j) {
            for (Eigen::Index i = 0; i < n; ++i) b(i, j) = MEntry(factor->order[static_cast<size_t>(i)], added[static_cast<size_t>(j)]);
        }
        l.topLeftCorner(n, n).triangularView<Eigen::Lower>().solveInPlace(b);
        Eigen::MatrixXd corner(a, a);
        for (Eigen::Index j = 0; j < a; ++j) {
            for (Eigen::Index i = j; i < a; ++i) corner(i, j) = MEntry(added[static_cast<size_t>(i)], added[static_cast<size_t>(j)]);
        }
        corner.triangularView<Eigen::Lower>() -= b.transpose() * b;
        const Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>> llt(corner);
        if (llt.info() != Eigen::Success) return nullptr;
        l.bottomLeftCorner(a, n) = b.transpose();
        l.bottomRightCorner(a, a) = corner;
        factor->order.insert(factor->order.end(), added.begin(), added.end());
    }
    if (!l.diagonal().allFinite() || (l.diagonal().array() <= 0.0).any()) return nullptr;
    return factor;
}

SlackFlexibility::Round SlackFlexibility::SolveWithSlack(const std::vector<int32_t>& slack, const std::vector<int32_t>& cases,
                                                         const RefinementRule& rule, const std::vector<const SetFactor*>& earlier,
                                                         const std::shared_ptr<double[]>& memory, double* place) const {
    Round round;
    const auto count = static_cast<Eigen::Index>(cases.size());
    const auto memberCount = static_cast<Eigen::Index>(members_.size());
    round.mechanism.assign(cases.size(), 0);
    round.elongations.resize(memberCount, count);
    for (Eigen::Index c = 0; c < count; ++c) round.elongations.col(c) = activeElongations_.col(cases[static_cast<size_t>(c)]);
    if (std::all_of(slack.begin(), slack.end(), [&](int32_t e) { return factors_[static_cast<size_t>(e)].cols() == 0; })) return round;
    // M's factor, its members in the factor's order: corrected from an earlier one, or made.
    std::shared_ptr<SetFactor> factor = CorrectedFactor(slack, earlier, memory, place);
    const bool corrected = factor != nullptr;
    if (!corrected) {
        factor = std::make_shared<SetFactor>();
        factor->order = slack;
    }
    const std::vector<int32_t>& order = factor->order;
    // The set's members' columns among every member's, and the cases' columns.
    std::vector<Eigen::Index> columns;
    for (int32_t e : order) {
        for (Eigen::Index j = 0; j < factors_[static_cast<size_t>(e)].cols(); ++j) columns.push_back(offset_[static_cast<size_t>(e)] + j);
    }
    const auto s = static_cast<Eigen::Index>(columns.size());
    const std::vector<Eigen::Index> caseColumns(cases.begin(), cases.end());
    // M = I/(1 − ρ) − H with H = V_Sᵀ·K⁻¹·V_S, E = (the members' lengthening)·K⁻¹·V_S, and the
    // cases' V_Sᵀ·x₀, M in its lower triangle (the factorisation and the solves read no other),
    // from the flexibility made symmetric (Symmetrise).
    const double share = 1.0 - residualShare_;
    if (!corrected) factor->Place(s, memory, place);
    Eigen::Map<Eigen::MatrixXd>& m = factor->lower;
    if (!corrected) {
        for (Eigen::Index j = 0; j < s; ++j) {
            const Eigen::Index cj = columns[static_cast<size_t>(j)];
            m(j, j) = 1.0 / share - flexibility_(cj, cj);
            for (Eigen::Index i = j + 1; i < s; ++i) {
                const Eigen::Index ci = columns[static_cast<size_t>(i)];
                m(i, j) = -flexibility_(ci, cj);
            }
        }
        const Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>> made(m);
        if (made.info() != Eigen::Success) return {{}, {}, false, {}};
    }
    // A round's set solves one to five cases: column by column the triangular solves read L
    // once each, where a blocked solve of so few columns packs L's panels again at every call.
    const auto lower = m.triangularView<Eigen::Lower>();
    const auto solveM = [&](const Eigen::MatrixXd& rhs) {
        Eigen::MatrixXd x = rhs;
        for (Eigen::Index c = 0; c < x.cols(); ++c) {
            auto column = x.col(c);
            lower.solveInPlace(column);
            lower.adjoint().solveInPlace(column);
        }
        return x;
    };
    const Eigen::VectorXd pivots = m.diagonal().cwiseAbs2();
    if (pivots.minCoeff() < kWeakPivot * pivots.maxCoeff()) return {{}, {}, false, {}};
    // Every member's lengthening under K⁻¹·V_S·z, added to the elongations: the set's columns of
    // the flexibility read where they lie (a copy of them, some megabytes of fresh memory a set,
    // cost more than the product), each once for the cases' few columns.
    Eigen::MatrixXd& elongations = round.elongations;
    const auto addLengthening = [&](const Eigen::MatrixXd& z) {
        for (Eigen::Index k = 0; k < s; ++k) {
            const auto column = elongationFlexibility_.col(columns[static_cast<size_t>(k)]);
            for (Eigen::Index c = 0; c < count; ++c) elongations.col(c) += z(k, c) * column;
        }
    };
    const Eigen::MatrixXd y = solveM(activeStiffened_(columns, caseColumns));
    // The refinement, as the factorisation's (LinearStaticAnalysis::SolveWithSlack), on V_Sᵀ of
    // each step: a step is ρ·K⁻¹·V_S·G·(V_Sᵀ of the step before) with G = I + M⁻¹·H, so V_Sᵀ of
    // the next is ρ·H·G times it and the slack members' lengthening ρ·E_S·G times it; the
    // lengthening of every member is added once, from the sum of the steps kept. Since
    // H = I/(1 − ρ) − M, G = M⁻¹/(1 − ρ) and H·G = (G − I)/(1 − ρ): a step costs a solve with M
    // and one product per case, and V_Sᵀ of the solution is y/(1 − ρ).
    //
    // Members that lengthen along their one column (along_, E_S = A_S·H_SS with A_S diagonal)
    // take the slack members' lengthening off V_Sᵀ: A_S·y/(1 − ρ) under the solution and A_S
    // times V_Sᵀ of the next step under a step, without the product by E_S; every member's
    // lengthening is then added once, from y and the steps kept together.
    const bool alongColumns = !along_.empty();
    std::vector<Eigen::Index> slackRows(order.begin(), order.end());
    Eigen::VectorXd along;
    Eigen::MatrixXd slackLengthening;
    if (alongColumns) {
        along.resize(s);
        for (Eigen::Index k = 0; k < s; ++k) along(k) = along_[static_cast<size_t>(order[static_cast<size_t>(k)])];
    } else {
        addLengthening(y);
        slackLengthening = elongationFlexibility_(slackRows, columns);
    }
    auto largest = [](const Eigen::MatrixXd& x, Eigen::Index c) { return x.col(c).cwiseAbs().maxCoeff(); };
    auto largestAlong = [&](const Eigen::MatrixXd& stiffened, Eigen::Index c) { return (along.array() * stiffened.col(c).array()).abs().maxCoeff(); };
    std::vector<double> whole(cases.size());
    for (Eigen::Index c = 0; c < count; ++c) {
        whole[static_cast<size_t>(c)] = alongColumns ? largestAlong(y, c) / share : largest(elongations(slackRows, Eigen::all), c);
    }
    Eigen::MatrixXd stepStiffened = y / share;
    // M⁻¹ of the steps kept (V_Sᵀ of each step before) is (1 − ρ) times the sum of their G·:
    // the steps' own solves give it.
    Eigen::MatrixXd keptG = Eigen::MatrixXd::Zero(s, count);
    std::vector<double> before(cases.size(), 0.0);
    for (int refinement = 0; refinement < rule.steps; ++refinement) {
        const Eigen::MatrixXd stepG = solveM(stepStiffened) / share;
        Eigen::MatrixXd stepped;
        if (!alongColumns) stepped = residualShare_ * (slackLengthening * stepG);
        Eigen::MatrixXd next = (residualShare_ / share) * (stepG - stepStiffened);
        bool done = true;
        for (Eigen::Index c = 0; c < count; ++c) {
            char& held = round.mechanism[static_cast<size_t>(c)];
            const double length = alongColumns ? largestAlong(next, c) : largest(stepped, c);
            const double w = whole[static_cast<size_t>(c)];
            if (refinement == 0) {
                if (w == 0.0 || std::abs(length - rule.mechanismShare * w) < kUndecidedBand * w) return {{}, {}, false, {}};
                if (length > rule.mechanismShare * w) held = 1;
            }
            if (held) {
                next.col(c).setZero();
            } else {
                keptG.col(c) += stepG.col(c);
            }
            done = done && (held || rule.Ends(refinement, length, before[static_cast<size_t>(c)], w));
            before[static_cast<size_t>(c)] = length;
        }
        stepStiffened = std::move(next);
        if (done) break;
    }
    if (alongColumns) {
        addLengthening(y + residualShare_ * keptG);
        round.factor = std::move(factor);
    } else {
        addLengthening(residualShare_ * keptG);
    }
    return round;
}
}  // namespace analysis
