// The sway-frame buckling length ratio l/L from the distribution factors of a column's ends, at the
// values that the sway-mode chart gives exactly.
#include "platform/steel/BucklingLength.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace steel::BucklingLength;

TEST(BucklingLength, SwayRatioOfTheEndsDistributionFactors) {
    struct Case {
        const char* what;
        double eta1;
        double eta2;
        double ratio;
    };
    for (const Case& c : {Case{"both ends fixed", 0, 0, 1.0}, Case{"pinned foot, rigid beam", 1, 0, 2.0},
                          Case{"fixed foot, free top (a cantilever)", 0, 1, 2.0},
                          Case{"both ends half held", 0.5, 0.5, std::sqrt(0.77 / 0.35)},
                          Case{"pinned foot, eta2 = 0.5", 1, 0.5, std::sqrt(0.64 / 0.1)},
                          Case{"factors outside 0..1 are clamped", -0.2, 1.3, 2.0}}) {
        const std::optional<double> ratio = SwayRatio(c.eta1, c.eta2);
        ASSERT_TRUE(ratio) << c.what;
        EXPECT_NEAR(*ratio, c.ratio, 1e-12) << c.what;
    }
}

// Both ends free to turn: nothing holds the column against sway, and the formula's denominator is
// 0; no length is made up for it.
TEST(BucklingLength, AColumnFreeToTurnAtBothEndsIsAMechanism) {
    EXPECT_FALSE(SwayRatio(1, 1));
    EXPECT_FALSE(SwayRatio(1.0, 1.0 - 1e-12));
    ASSERT_TRUE(SwayRatio(1, 0.999));
    EXPECT_GT(*SwayRatio(1, 0.999), 40.0);
}

TEST(BucklingLength, DistributionFactorOfAJoint) {
    EXPECT_DOUBLE_EQ(DistributionFactor(3, 1, 4), 0.5);
    EXPECT_DOUBLE_EQ(DistributionFactor(3, 0, 0), 1.0);  // no beam: the joint turns freely
    EXPECT_DOUBLE_EQ(DistributionFactor(0, 0, 0), 1.0);
}

}  // namespace
