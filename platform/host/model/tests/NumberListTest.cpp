/*
 * Checks that number-list text is parsed into ranges, that malformed words raise an error, and
 * that formatting gives text which parses back to the same numbers.
 */
#include "platform/host/model/NumberList.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::NumberList::Format;
using host::NumberList::Parse;
using host::NumberList::Range;

namespace {

// Writes ranges as text, {1,13} as "[1,13]", so that a failed comparison prints readable values.
std::string Ranges(const std::vector<Range>& ranges) {
    std::string out;
    for (const Range& r : ranges) out += "[" + std::to_string(r.first) + "," + std::to_string(r.last) + "]";
    return out;
}

}  // namespace

TEST(NumberList, ReadsNumbersAndRangesWithAnyBlanks) {
    const struct {
        const char* text;
        const char* ranges;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"  7  9", "[7,7][9,9]"},
        {"1 to  13", "[1,13]"},
        {" 3\tTO 5 8 ", "[3,5][8,8]"},
        {"5 to 1", "[1,5]"},
        {"-2 0 +4", "[-2,-2][0,0][4,4]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ranges(Parse(c.text)), c.ranges) << '"' << c.text << '"';
}

TEST(NumberList, RejectsWordsThatAreNoNumbers) {
    // A fraction or a comma makes the whole word invalid, and "to" needs a number on both sides.
    for (const char* text : {"1 two 3", "to 5", "1 to", "1 to to 3", "1.5", "1,2", "3 to x"}) {
        EXPECT_THROW(Parse(text), core::HostError) << text;
    }
}

TEST(NumberList, WritesRunsOfThreeOrMoreAsRanges) {
    EXPECT_EQ(Format({}), "");
    EXPECT_EQ(Format({4}), "4");
    EXPECT_EQ(Format({1, 2, 3, 4, 6, 7, 9}), "1 to 4 6 7 9");
    // Parsing does not join neighbours: 6 and 7, written singly because a run of two is too short,
    // come back as two ranges.
    EXPECT_EQ(Ranges(Parse(Format({1, 2, 3, 4, 6, 7, 9}))), "[1,4][6,6][7,7][9,9]");
}
