// The factor of a matrix whose pattern was factorised before: the kept symbolic analysis serves
// a matrix of the same pattern with other values, and never one of another pattern.
#include "platform/analysis/SparseCholesky.h"

#include "platform/analysis/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace analysis {
namespace {

// The lower triangle of a tridiagonal matrix of size n, diagonal d and off-diagonal o; with
// `skip`, the off-diagonal entry of that column is left out (the same count of entries is kept
// by adding one more below the diagonal elsewhere, so only the places differ).
Eigen::SparseMatrix<double> Tridiagonal(int n, double d, double o, int skip = -1) {
    std::vector<Eigen::Triplet<double>> entries;
    for (int i = 0; i < n; ++i) {
        entries.emplace_back(i, i, d);
        if (i + 1 < n && i != skip) entries.emplace_back(i + 1, i, o);
    }
    if (skip >= 0) entries.emplace_back(n - 1, 0, o);
    Eigen::SparseMatrix<double> lower(n, n);
    lower.setFromTriplets(entries.begin(), entries.end());
    return lower;
}

Eigen::VectorXd Solved(const Eigen::SparseMatrix<double>& lower, const Eigen::VectorXd& b) {
    SparseCholesky factor(lower);
    EXPECT_TRUE(factor.Succeeded());
    return factor.Solve(b);
}

TEST(SparseCholeskyTest, ASecondMatrixOfAKnownPatternIsSolvedWithItsOwnValues) {
    constexpr int n = 40;
    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(n, 1.0, 2.0);
    for (const auto& lower : {Tridiagonal(n, 4.0, -1.0), Tridiagonal(n, 8.0, -2.0), Tridiagonal(n, 4.0, -1.0, 7)}) {
        const Eigen::MatrixXd full = lower.selfadjointView<Eigen::Lower>() * Eigen::MatrixXd::Identity(n, n);
        const Eigen::VectorXd x = Solved(lower, b);
        EXPECT_LT((full * x - b).norm(), 1e-12 * b.norm());
    }
}

// The lower triangle of a grid's matrix (4 on the diagonal, -1 between neighbours, the diagonal
// varied so that no two columns are alike), its points numbered in a scrambled order.
Eigen::SparseMatrix<double> ScrambledGrid(int across, int along) {
    const int n = across * along;
    std::vector<int> number(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) number[static_cast<size_t>(k)] = (k * 17 + 5) % n;  // 17 is prime to n below
    std::vector<Eigen::Triplet<double>> entries;
    auto link = [&](int a, int b, double value) {
        const int i = number[static_cast<size_t>(a)];
        const int j = number[static_cast<size_t>(b)];
        entries.emplace_back(std::max(i, j), std::min(i, j), value);
    };
    for (int x = 0; x < across; ++x) {
        for (int y = 0; y < along; ++y) {
            const int k = x * along + y;
            link(k, k, 4.0 + 0.01 * k);
            if (x + 1 < across) link(k, k + along, -1.0);
            if (y + 1 < along) link(k, k + 1, -1.0);
        }
    }
    Eigen::SparseMatrix<double> lower(n, n);
    lower.setFromTriplets(entries.begin(), entries.end());
    return lower;
}

// Row and column k of the result are row and column order[k] of `lower`.
Eigen::SparseMatrix<double> Renumbered(const Eigen::SparseMatrix<double>& lower, const std::vector<int32_t>& order) {
    std::vector<int> position(order.size());
    for (size_t k = 0; k < order.size(); ++k) position[static_cast<size_t>(order[k])] = static_cast<int>(k);
    std::vector<Eigen::Triplet<double>> entries;
    for (int c = 0; c < lower.outerSize(); ++c) {
        for (Eigen::SparseMatrix<double>::InnerIterator it(lower, c); it; ++it) {
            const int i = position[static_cast<size_t>(it.row())];
            const int j = position[static_cast<size_t>(it.col())];
            entries.emplace_back(std::max(i, j), std::min(i, j), it.value());
        }
    }
    Eigen::SparseMatrix<double> renumbered(lower.rows(), lower.cols());
    renumbered.setFromTriplets(entries.begin(), entries.end());
    return renumbered;
}

// Numbered in its factor order, a matrix is its own post-order (the factorisation then takes it
// as it stands), and its solution is the one of the matrix as first numbered to the last bit.
TEST(SparseCholeskyTest, AMatrixInItsFactorOrderIsSolvedToTheSameBits) {
    const Eigen::SparseMatrix<double> scrambled = ScrambledGrid(6, 7);
    const auto n = static_cast<int32_t>(scrambled.rows());
    const std::vector<int32_t> order = FactorOrder(scrambled);
    std::vector<int32_t> identity(static_cast<size_t>(n));
    std::iota(identity.begin(), identity.end(), 0);
    ASSERT_NE(order, identity) << "the scrambled grid should need a post-order";
    const Eigen::SparseMatrix<double> renumbered = Renumbered(scrambled, order);
    EXPECT_EQ(FactorOrder(renumbered), identity);

    const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(n, 1.0, 3.0);
    Eigen::VectorXd renumberedB(n);
    for (int32_t k = 0; k < n; ++k) renumberedB(k) = b(order[static_cast<size_t>(k)]);
    const Eigen::VectorXd x = Solved(scrambled, b);
    const Eigen::VectorXd renumberedX = Solved(renumbered, renumberedB);
    for (int32_t k = 0; k < n; ++k) EXPECT_EQ(renumberedX(k), x(order[static_cast<size_t>(k)])) << k;
}

// Solves with one factor on several threads at once, each with a workspace of its own (kept from
// one solve to the next, of other sizes too), give the factor's own solutions to the last bit.
TEST(SparseCholeskyTest, SolvesSideBySideWithTheirOwnWorkspacesGiveTheSameBits) {
    SparseCholesky factor(ScrambledGrid(30, 40));
    ASSERT_TRUE(factor.Succeeded());
    const Eigen::Index n = 30 * 40;
    std::vector<Eigen::MatrixXd> rhs;
    std::vector<Eigen::MatrixXd> expected;
    for (Eigen::Index k = 0; k < 24; ++k) {
        rhs.push_back(Eigen::MatrixXd::Random(n, 1 + k % 5));
        expected.push_back(factor.Solve(rhs.back()));
    }
    std::vector<Eigen::MatrixXd> solved(rhs.size());
    Borrowed<SparseCholesky::Workspace> workspaces([] { return std::make_unique<SparseCholesky::Workspace>(); });
    ParallelFor(rhs.size(), [&](size_t k) { workspaces.With([&](SparseCholesky::Workspace& w) { factor.Solve(rhs[k], solved[k], w); }); }, 1);
    for (size_t k = 0; k < rhs.size(); ++k) {
        ASSERT_EQ(solved[k].rows(), n);
        EXPECT_TRUE(solved[k] == expected[k]) << "right-hand sides " << k;
    }
}

// Solved over its right-hand sides, with the factor's own workspace or after solves of other
// sizes, a matrix holds the solutions Solve gives, to the last bit: every column of a solution
// mixes every row of its right-hand side, so a solution written over a right-hand side still
// being read would differ.
TEST(SparseCholeskyTest, SolvesOverTheirRightHandSidesGiveTheSameBits) {
    for (const auto& [across, along] : {std::pair{3, 4}, std::pair{30, 40}}) {
        const Eigen::SparseMatrix<double> scrambled = ScrambledGrid(across, along);
        // In its factor order the matrix's right-hand sides are solved where they lie, with no
        // copy in CHOLMOD's workspace; in any other order through that copy.
        for (const bool inFactorOrder : {false, true}) {
            SparseCholesky factor(inFactorOrder ? Renumbered(scrambled, FactorOrder(scrambled)) : scrambled);
            ASSERT_TRUE(factor.Succeeded());
            for (const Eigen::Index columns : {1, 5, 2}) {
                Eigen::MatrixXd b = Eigen::MatrixXd::Random(across * along, columns);
                const Eigen::MatrixXd expected = factor.Solve(b);
                // Columns held elsewhere than in a matrix of its own are solved the same.
                std::vector<double> held(b.data(), b.data() + b.size());
                factor.SolveInPlace(b);
                factor.SolveInPlace(Eigen::Map<Eigen::MatrixXd>(held.data(), b.rows(), b.cols()));
                EXPECT_TRUE(b == expected) << across << " x " << along << (inFactorOrder ? " in factor order, " : ", ") << columns << " columns";
                EXPECT_TRUE(Eigen::Map<const Eigen::MatrixXd>(held.data(), b.rows(), b.cols()) == expected)
                    << across << " x " << along << (inFactorOrder ? " in factor order, " : ", ") << columns << " columns, mapped";
            }
        }
    }
}

// The symbolic analysis of a pattern is kept, lent to the factor of that pattern while it lives
// and taken back from it when it goes: every factor of the pattern gives the solution of a fresh
// analysis to the last bit, whether it is made first, beside another factor of the pattern, after
// it, after one that failed or beside one turned simplicial to find its weakest column.
TEST(SparseCholeskyTest, EveryFactorOfAKeptPatternGivesTheBitsOfAFreshAnalysis) {
    // A pattern of its own (no other test factorises it), so the first factor analyses it.
    const Eigen::SparseMatrix<double> grid = ScrambledGrid(23, 29);
    const auto n = grid.rows();
    auto scaled = [&grid](double diagonal) {
        Eigen::SparseMatrix<double> m = grid;
        for (Eigen::Index c = 0; c < m.outerSize(); ++c) m.coeffRef(c, c) *= diagonal;
        return m;
    };
    const Eigen::SparseMatrix<double> stiff = scaled(2.0);
    const Eigen::SparseMatrix<double> negative = scaled(-1.0);
    // Nearly singular: one column far weaker than the others, still positive definite.
    Eigen::SparseMatrix<double> weak = grid;
    for (Eigen::SparseMatrix<double>::InnerIterator it(weak, 100); it; ++it) it.valueRef() *= 1e-14;
    for (Eigen::Index c = 0; c < 100; ++c) {
        for (Eigen::SparseMatrix<double>::InnerIterator it(weak, c); it; ++it) {
            if (it.row() == 100) it.valueRef() *= 1e-14;
        }
    }
    const Eigen::MatrixXd b = Eigen::MatrixXd::Random(n, 3);

    auto first = std::make_unique<SparseCholesky>(grid);
    ASSERT_TRUE(first->Succeeded());
    const Eigen::MatrixXd x = first->Solve(b);
    const double entries = first->FactorEntries();
    const double flops = first->FactorFlops();
    auto expectSameAsFresh = [&](const char* when) {
        SparseCholesky again(grid);
        ASSERT_TRUE(again.Succeeded()) << when;
        EXPECT_TRUE(again.Solve(b) == x) << when;
        EXPECT_EQ(again.FactorEntries(), entries) << when;
        EXPECT_EQ(again.FactorFlops(), flops) << when;
    };
    expectSameAsFresh("beside the first factor");
    Eigen::MatrixXd stiffX;
    {
        SparseCholesky beside(stiff);
        stiffX = beside.Solve(b);
    }
    first->Refactor(stiff);
    EXPECT_TRUE(first->Solve(b) == stiffX) << "the first factor made again with other values";
    first->Refactor(grid);
    {
        SparseCholesky failed(negative);
        EXPECT_FALSE(failed.Succeeded());
        EXPECT_GE(failed.FailedColumn(), 0);
    }
    expectSameAsFresh("after a factor that failed, the first still there");
    first.reset();
    expectSameAsFresh("after the first factor went");
    expectSameAsFresh("after a factor taken from the kept analysis went");
    {
        SparseCholesky weakFactor(weak);
        ASSERT_TRUE(weakFactor.Succeeded());
        EXPECT_LT(weakFactor.ReciprocalCondition(), 1e-12);
        EXPECT_EQ(weakFactor.WeakestColumn(), 100);
        expectSameAsFresh("beside a factor turned simplicial");
    }
    expectSameAsFresh("after a factor turned simplicial went");
}

}  // namespace
}  // namespace analysis
