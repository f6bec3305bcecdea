#pragma once

#include "platform/host/loads/SnowWindTables.h"
#include "platform/host/model/SnowWindGenerator.h"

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

// The site's climate as Run takes it (SnowWindGenerator::Site).
SnowWindSite Site(const detail::StructureModel& model);

// The rules of the method, each as docs/snow-wind.md states it (SI units: Pa, m, degrees).
// The snow shape coefficient of a roof slope.
double RoofShape(double angle);
// The wind's height factor at a height above the ground (10 m at least).
double HeightFactor(double height);
// The external coefficient of a wall out of the wind, -(1.3 gamma0 - 0.8), at its most
// unfavourable over the building's range of gamma0.
double LeewardWall(const SnowWindTables::Gamma0Range& gamma0);
// The internal coefficient for a wall permeability in percent: overpressure (the windward wall's
// openings) or underpressure (the leeward wall's); each value that gamma0 enters at its most
// unfavourable over the building's range.
double InternalCoefficient(const SnowWindTables::Gamma0Range& gamma0, double permeability, bool overpressure);
// Ce - Ci, held to at least 0.3 in size when `minimum` is set.
double NetCoefficient(double ce, double ci, bool minimum);

}  // namespace host::SnowWindMethod
