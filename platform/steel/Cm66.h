#pragma once

// The member checks of the CM66 rules (docs/design.md): elastic stresses against the yield
// strength, amplified by the buckling coefficients of chapter 13 and the lateral-torsional
// buckling coefficient of 3.6.

#include "platform/steel/Check.h"

namespace steel::Cm66 {

// The buckling coefficient k of a member in simple compression (13,411): k sigma <= sigma_e, with
// sigma_k = pi^2 E / lambda^2.
double BucklingCoefficient(double yieldStrength, double criticalStress);
// The amplification coefficients of compression with bending (13,51), mu = sigma_k / sigma.
double K1(double mu);
double Kf(double mu);
// The lateral-torsional buckling coefficient kd (3,64) of a member of length L between lateral
// restraints of its compressed flange; B the load position factor (1 at the shear centre), C the
// moment diagram factor (1 for a uniform moment).
struct LateralTorsional {
    double sigmaD = 0.0;
    double kd = 1.0;
};
LateralTorsional LateralTorsionalCoefficient(const Section& section, const Material& material, double length, double B, double C);

// The elastic stress of a cross-section (3,1 and 3,2): |N|/A + |My|/Wel,y + |Mz|/Wel,z <= sigma_e.
Check Stress(const Section& section, const Material& material, const Forces& forces);
// Simple compression (13,411) about the weaker of the two buckling planes.
Check Compression(const Section& section, const Material& material, const MemberData& member, const Forces& forces);
// Compression with bending and lateral-torsional buckling (13,51 and 13,6): k1 sigma + kd kf sigma_f <= sigma_e.
Check BendingAndCompression(const Section& section, const Material& material, const MemberData& member,
                            const Forces& forces);
// Shear (3,3): 1.54 tau <= sigma_e, tau = V / Av.
Check Shear(const Section& section, const Material& material, const Forces& forces);

}  // namespace steel::Cm66
