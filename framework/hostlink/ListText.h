#pragma once

#include <cstdint>
#include <string>

namespace hostlink {

// Appends a number to a number-list text as the model operations write them: a blank, then the
// number with its sign position (a blank when not negative), so "  7  9" for 7 and 9.
void AppendToList(std::string& list, int32_t number);

}  // namespace hostlink
