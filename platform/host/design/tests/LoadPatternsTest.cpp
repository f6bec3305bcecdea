#include "platform/host/design/LoadPatterns.h"

#include <gtest/gtest.h>

using host::detail::SectionForces;
using host::detail::UnfavourablePatterns;

namespace {

SectionForces My(double value) { return {0, 0, 0, 0, value, 0}; }

}  // namespace

// Two spans' live loads read at span 1's middle (each raises or lowers the sagging there) and at
// the middle support (both hog): the sagging wants span 1 alone, the hogging both spans, and the
// pattern that lowers the sagging most (span 2 alone) is kept for the other sense of My.
TEST(LoadPatternsTest, EachSectionAndForceTakesTheActionsThatActUnfavourablyThere) {
    const std::vector<std::vector<SectionForces>> effects = {
        {My(30.0), My(-22.5)},   // span 1's live load: sagging at mid-span, hogging at B
        {My(-11.25), My(-22.5)}, // span 2's: hogging at both
    };
    EXPECT_EQ(UnfavourablePatterns(effects), (std::vector<std::vector<bool>>{{true, false}, {false, true}, {true, true}}));
}

// An effect at the analysis's rounding decides nothing; actions without effect on the member
// give the pattern with all of them, and no action gives none.
TEST(LoadPatternsTest, NoiseAndAbsentEffectsMakeNoPatternOfTheirOwn) {
    EXPECT_EQ(UnfavourablePatterns({{My(10.0)}, {My(-1e-12)}}), (std::vector<std::vector<bool>>{{true, false}}));
    EXPECT_EQ(UnfavourablePatterns({{My(0.0)}, {My(0.0)}}), (std::vector<std::vector<bool>>{{true, true}}));
    EXPECT_TRUE(UnfavourablePatterns({}).empty());
}
