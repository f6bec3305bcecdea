// The factor of a matrix whose pattern was factorised before: the kept symbolic analysis serves
// a matrix of the same pattern with other values, and never one of another pattern.
#include "platform/analysis/SparseCholesky.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace analysis
