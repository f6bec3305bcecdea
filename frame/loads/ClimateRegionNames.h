#pragma once

// Written by scripts/make_climate_data.py: the names of the regions by their numbers in the
// Cantons tables of the climate files (docs/climate-data.md).

#include <array>

namespace ModFrance {

// Snow regions 1 to 8 of the map in force, in both files.
inline constexpr std::array<const char*, 8> kSnowRegionNames = {"A1", "A2", "B1", "B2", "C1", "C2", "D", "E"};
// Wind regions 1 to 5 of cfr099.xml (zones of the map in force) and of cfr0.xml (the older
// codes' names; the fifth repeats the fourth).
inline constexpr std::array<const char*, 5> kWind99Names = {"1", "2", "3", "4", "5"};
inline constexpr std::array<const char*, 5> kWind65Names = {"I", "II", "III", "IV", "IV"};

}  // namespace ModFrance
