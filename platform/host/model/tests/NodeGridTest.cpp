#include "platform/host/model/Codes.h"
#include "platform/host/model/NodeGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using host::NodeGrid;
using host::Point;

namespace {

constexpr double kTolerance = host::kNodeMergeTolerance;

// The merge rule itself, read off every point: the lowest number within the tolerance.
struct BruteForce {
    struct Numbered {
        int32_t number;
        Point point;
    };
    std::vector<Numbered> points;

    int32_t FindNear(const Point& p) const {
        int32_t found = 0;
        for (const Numbered& n : points) {
            const double ex = n.point.x - p.x;
            const double ey = n.point.y - p.y;
            const double ez = n.point.z - p.z;
            if (ex * ex + ey * ey + ez * ez <= kTolerance * kTolerance && (found == 0 || n.number < found)) {
                found = n.number;
            }
        }
        return found;
    }
};

// Points crowded around a few spots (so that many lie near one another and near the faces of the
// grid's cells and blocks, 8192 and 8192 * 1024 tolerances wide), packed a centimetre apart in a
// few blocks (so that the blocks' tables grow), and scattered over a building's extent.
class PointSource {
public:
    Point Next() {
        const double kind = pick_(random_);
        if (kind < 0.25) return Point{Packed(), Packed(), Packed()};
        if (kind < 0.6) {
            const double face = pick_(random_) < 0.5 ? 8192 * kTolerance : 8192 * 1024 * kTolerance;
            const double spot = static_cast<double>(spot_(random_)) * face;
            return Point{spot + Jitter(), spot + Jitter(), -spot + Jitter()};
        }
        return Point{Coordinate(), Coordinate(), Coordinate()};
    }
    // A point near `p`: inside, on or just outside the tolerance in a random direction.
    Point Near(const Point& p) {
        const double distance = kTolerance * std::array{0.3, 0.999999, 1.0, 1.000001, 1.9, 2.5}[scale_(random_)];
        const double ax = pick_(random_) - 0.5;
        const double ay = pick_(random_) - 0.5;
        const double az = pick_(random_) - 0.5;
        const double norm = std::sqrt(ax * ax + ay * ay + az * az) + 1e-300;
        return Point{p.x + ax / norm * distance, p.y + ay / norm * distance, p.z + az / norm * distance};
    }

private:
    double Jitter() { return (pick_(random_) - 0.5) * 6e-6; }
    double Packed() { return std::round((pick_(random_) - 0.5) * 400.0) / 100.0; }
    double Coordinate() { return std::round((pick_(random_) - 0.5) * 200.0 * 8.0) / 8.0; }

    std::mt19937_64 random_{20261212};
    std::uniform_real_distribution<double> pick_{0.0, 1.0};
    std::uniform_int_distribution<int> spot_{-3, 3};
    std::uniform_int_distribution<size_t> scale_{0, 5};
};

}  // namespace

// Insertions, lookups and removals (enough of them to make the grid drop its removed points)
// answer what the rule read off every point answers.
TEST(NodeGridTest, AnswersTheLowestNumberWithinTheToleranceAsTheRuleDoes) {
    NodeGrid grid(kTolerance);
    BruteForce rule;
    PointSource source;
    std::mt19937_64 random(7);
    int32_t next = 1;
    for (int round = 0; round < 6000; ++round) {
        const bool fresh = rule.points.empty() || round % 3 == 0;
        const Point p = fresh ? source.Next() : source.Near(rule.points[random() % rule.points.size()].point);
        ASSERT_EQ(grid.FindNear(p), rule.FindNear(p)) << "round " << round;
        if (round % 4 != 3) {
            grid.Insert(next, p);
            rule.points.push_back({next++, p});
        } else if (round > 3000) {
            for (int k = 0; k < 4 && !rule.points.empty(); ++k) {
                const size_t victim = random() % rule.points.size();
                grid.Remove(rule.points[victim].number, rule.points[victim].point);
                rule.points.erase(rule.points.begin() + static_cast<std::ptrdiff_t>(victim));
            }
        }
    }
    for (const auto& [number, point] : rule.points) ASSERT_EQ(grid.FindNear(point), rule.FindNear(point));
}

TEST(NodeGridTest, FarCoordinatesShareTheOuterCellsAndStillMergeExactly) {
    NodeGrid grid(kTolerance);
    grid.Insert(1, Point{1e30, 0, 0});
    grid.Insert(2, Point{2e30, 0, 0});
    grid.Insert(3, Point{-1e300, 5, 5});
    EXPECT_EQ(grid.FindNear(Point{2e30, 0, 0}), 2);
    EXPECT_EQ(grid.FindNear(Point{1e30, 0, 0}), 1);
    EXPECT_EQ(grid.FindNear(Point{1.5e30, 0, 0}), 0);
    EXPECT_EQ(grid.FindNear(Point{-1e300, 5, 5 + 5e-7}), 3);
    grid.Remove(2, Point{2e30, 0, 0});
    EXPECT_EQ(grid.FindNear(Point{2e30, 0, 0}), 0);
    grid.Clear();
    EXPECT_EQ(grid.FindNear(Point{1e30, 0, 0}), 0);
}
