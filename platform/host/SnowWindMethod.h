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

// The rules of the method, each as docs/snow-wind.md states it (SI units: Pa, m, degrees).
// The snow shape coefficient of a roof slope.
double RoofShape(double angle);
// The wind's height factor at a height above the ground (10 m at least).
double HeightFactor(double height);
// The internal coefficient for a wall permeability in percent: overpressure (the windward wall's
// openings) or underpressure (the leeward wall's).
double InternalCoefficient(double gamma0, double permeability, bool overpressure);
// Ce - Ci, held to at least 0.3 in size when `minimum` is set.
double NetCoefficient(double ce, double ci, bool minimum);

}  // namespace host::SnowWindMethod
