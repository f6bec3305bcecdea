#pragma once

#include <cstdint>
#include <string>

namespace host {

// A label kind as a message names it ("support", "section" ...; "kind 9" for an unknown one), so
// that no message shows the user a kind number.
std::string LabelKindName(int32_t kind);

}  // namespace host
