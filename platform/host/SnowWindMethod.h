#pragma once

#include <cstdint>

namespace host::detail {
class StructureModel;
}

// The snow and wind loads of a building after the method of docs/snow-wind.md.
namespace host::SnowWindMethod {

// Checks the generator's geometry and settings, then replaces the cases of its previous run with
// new snow and wind cases; answers how many it made. HostError naming the wrong input, with the
// model unchanged, when the input does not allow a run.
int32_t Run(detail::StructureModel& model);

}  // namespace host::SnowWindMethod
