#pragma once

// The π of the wizards' geometry and its conversions between degrees and radians.
//
// The value is π cut at 15 significant figures, not the double nearest π: every generated model's
// purlin angles and every angle clRGeom answers were made with it, and the generators compare
// coordinates exactly, so changing it would move the last bits of the models. The host's own
// engines (snow and wind, the view) use std::numbers::pi.
namespace angles {

inline constexpr double kPi = 3.14159265358979;

// The conversions keep their order of operations (x * 180 / π, not x * (180 / π)): the two differ in
// the last bit.
inline double Degrees(double radians) { return radians * 180 / kPi; }
inline double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace angles
