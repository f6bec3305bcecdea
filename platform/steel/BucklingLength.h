#pragma once

// Effective (buckling) lengths of columns in frames, from the stiffness of the members that meet
// their ends. docs/design.md ("Sway buckling length of a portal column") gives the method and its
// limits.

#include <optional>

namespace steel::BucklingLength {

// The distribution factor of a column end: eta = (Kc + Kother) / (Kc + Kother + sum of the beams'
// effective stiffnesses), each K an I/L (the beams' already weighted, 1.5 I/L in sway). 0 is a
// fully fixed end, 1 an end free to turn.
double DistributionFactor(double column, double otherColumns, double beams);

// l/L of a column in a sway frame from the distribution factors of its ends (each clamped to 0..1):
// sqrt((1 - 0.2 (eta1 + eta2) - 0.12 eta1 eta2) / (1 - 0.8 (eta1 + eta2) + 0.6 eta1 eta2)). None
// when the column is a mechanism in sway (both ends free to turn: the denominator reaches 0).
std::optional<double> SwayRatio(double eta1, double eta2);

}  // namespace steel::BucklingLength
