// The flexibility's answer for a set of slack bars whose factor of M was corrected from an
// earlier set's (members leaving and joining), against the same set factorised afresh.
#include "platform/analysis/SlackFlexibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

namespace analysis {
namespace {

// Builds one repeatable system of sixty bars on a stiff frame and solves it for a starting set of
// slack bars. A changed set is then solved twice, once with nothing carried over and once with the
// first round's factor handed in. The two answers must agree in elongations and mechanism. Each
// case builds its own system, and the three rounds of a case share one flexibility, prepared
// beforehand for all the bars.
constexpr int32_t kNodes = 30;
constexpr int32_t kBars = 60;
constexpr double kResidual = 1e-6;
constexpr RefinementRule kRule{0.5, 1e-12, 0.5, 1e-9, 60};

// Bars between nodes of three translations each, over a stiff frame of their own: K is the
// frame's (diagonally dominant) plus every bar's k·g·gᵀ, g its unit direction at both ends.
struct Bars {
    Eigen::MatrixXd k;
    Eigen::MatrixXd active;  // K⁻¹ of two cases' loads
    std::vector<SlackFlexibility::Member> members;

    // The seed is fixed, so each run draws the same system. The draws come from one sequence:
    // adding or moving one changes every value after it.
    Bars() {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        const int32_t n = 3 * kNodes;
        k = Eigen::MatrixXd::Zero(n, n);
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = 0; j < i; ++j) k(i, j) = k(j, i) = 0.1 * unit(random);
            // With n = 90 the diagonal is 45, while the other entries of a row sum to at most 89 ·
            // 0.1 = 8.9, so the frame alone is positive definite.
            k(i, i) = 0.5 * n;
        }
        for (int32_t b = 0; b < kBars; ++b) {
            const int32_t from = b % kNodes;
            // The two ends must differ, or -c and c would fall on the same rows and cancel. Bars b
            // and b + 30 join the same pair of nodes, as 0 and 30 both join nodes 0 and 3, but in
            // directions of their own.
            const int32_t to = (b * 7 + 3) % kNodes == from ? (from + 1) % kNodes : (b * 7 + 3) % kNodes;
            Eigen::Vector3d c(unit(random), unit(random), unit(random));
            c.normalize();
            Vector12 g = Vector12::Zero();
            g.segment<3>(0) = -c;
            g.segment<3>(6) = c;
            SlackFlexibility::Member m;
            // Rows left at -1 have no place in k; here these are entries 3 to 5 and 9 to 11, which
            // the assembly below skips.
            m.rows.fill(-1);
            for (int32_t d = 0; d < 3; ++d) {
                m.rows[static_cast<size_t>(d)] = 3 * from + d;
                m.rows[static_cast<size_t>(6 + d)] = 3 * to + d;
            }
            // Between 20 and 100, so never negative: adding a bar keeps k positive definite for
            // the Cholesky solves.
            const double stiffness = 40.0 * (1.5 + unit(random));
            m.stiffness = stiffness * g * g.transpose();
            m.elongation = g;
            for (int32_t r = 0; r < 12; ++r) {
                for (int32_t s = 0; s < 12; ++s) {
                    if (m.rows[static_cast<size_t>(r)] >= 0 && m.rows[static_cast<size_t>(s)] >= 0)
                        k(m.rows[static_cast<size_t>(r)], m.rows[static_cast<size_t>(s)]) += m.stiffness(r, s);
                }
            }
            members.push_back(m);
        }
        Eigen::MatrixXd loads(n, 2);
        for (int32_t i = 0; i < n; ++i) loads(i, 0) = unit(random), loads(i, 1) = unit(random);
        // Solved only once every bar is in k; column 0 is the first case's answer and column 1 the
        // second's.
        active = k.llt().solve(loads);
    }

    // The solver holds its own copy of the stiffness, so it does not refer back to this object.
    SlackFlexibility Flexibility() const {
        const Eigen::MatrixXd stiffness = k;
        return SlackFlexibility(members, kResidual, [stiffness](const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x) { x = stiffness.llt().solve(rhs); },
                                active);
    }
};

std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> v;
    for (int32_t e = first; e < last; ++e) v.push_back(e);
    return v;
}

struct Change {
    const char* name;
    std::vector<int32_t> leaving;
    std::vector<int32_t> joining;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

class CorrectedFactor : public ::testing::TestWithParam<Change> {};

TEST_P(CorrectedFactor, AnswersAsTheSetFactorisedAfresh) {
    const Change& change = GetParam();
    const Bars bars;
    SlackFlexibility flexibility = bars.Flexibility();
    const std::vector<int32_t> all = Range(0, kBars);
    flexibility.Prepare({&all});
    const std::vector<int32_t> cases = {0, 1};
    // Bars 0 to 44 start slack, so a leaving bar must be below 45 and a joining one from 45 to 59,
    // or it would be listed twice.
    const std::vector<int32_t> before = Range(0, 45);
    std::vector<int32_t> after;
    for (int32_t e : before) {
        if (std::find(change.leaving.begin(), change.leaving.end(), e) == change.leaving.end()) after.push_back(e);
    }
    after.insert(after.end(), change.joining.begin(), change.joining.end());
    std::sort(after.begin(), after.end());

    const SlackFlexibility::Round first = flexibility.SolveWithSlack(before, cases, kRule);
    ASSERT_TRUE(first.settled);
    ASSERT_TRUE(first.factor);
    const SlackFlexibility::Round fresh = flexibility.SolveWithSlack(after, cases, kRule);
    // The earlier factor is passed as a plain pointer that `first` keeps alive.
    const SlackFlexibility::Round corrected = flexibility.SolveWithSlack(after, cases, kRule, {first.factor.get()});
    ASSERT_TRUE(fresh.settled);
    ASSERT_TRUE(corrected.settled);
    // Corrected, not made again: the kept members come first in the earlier order, the joining last.
    ASSERT_TRUE(corrected.factor);
    std::vector<int32_t> order = after;
    if (!change.joining.empty()) {
        std::erase_if(order, [&](int32_t e) { return std::find(change.joining.begin(), change.joining.end(), e) != change.joining.end(); });
        order.insert(order.end(), change.joining.begin(), change.joining.end());
    }
    EXPECT_EQ(corrected.factor->order, order);
    // The slack set changes the answer far beyond the rounding the two factors may differ by.
    EXPECT_GT((fresh.elongations - first.elongations).cwiseAbs().maxCoeff(), 1e-6 * fresh.elongations.cwiseAbs().maxCoeff());
    // Merely repeating the first round's answer would miss by over 1e-6 of the largest elongation,
    // a hundred thousand times this limit.
    EXPECT_LE((corrected.elongations - fresh.elongations).cwiseAbs().maxCoeff(), 1e-11 * fresh.elongations.cwiseAbs().maxCoeff());
    EXPECT_EQ(corrected.mechanism, fresh.mechanism);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(SlackFlexibilityTest, CorrectedFactor,
                         ::testing::Values(Change{"OneLeaves", {2}, {}}, Change{"OneJoins", {}, {51}},
                                           Change{"SomeLeaveAndSomeJoin", {0, 17, 44}, {45, 58}}),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

}  // namespace
}  // namespace analysis
