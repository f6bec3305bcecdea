#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number-list texts, the form in which sets of nodes, bars and cases pass to and from the host:
// whole numbers and "a to b" ranges separated by any number of blanks, for example " 1 to  13  15".
namespace host::NumberList {

// One whole number (first == last) or an inclusive range, first <= last.
struct Range {
    int64_t first = 0;
    int64_t last = 0;
};

// Reads a list text. A range may be written in either order ("5 to 1" is 1 to 5); "to" is read
// without regard to case. Numbers too large for any object read as the largest number, so that
// they simply name nothing. Any other word raises HostError naming it.
std::vector<Range> Parse(std::string_view text);

// The text of ascending distinct numbers: runs of three or more as "a to b", single blanks between,
// no blank at either end ("" for no numbers).
std::string Format(const std::vector<int32_t>& ascending);

}  // namespace host::NumberList
