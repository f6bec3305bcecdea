#pragma once

// The member checks of the CM66 rules (docs/design.md): elastic stresses against the yield
// strength, amplified by the buckling coefficients of chapter 13 and the lateral-torsional
// buckling coefficient of 3.6.

#include "platform/steel/Check.h"

namespace steel::Cm66 {

// The buckling coefficient k of a member in simple compression (13,411): k sigma <= sigma_e, with
// sigma_k = pi^2 E / lambda^2.
double BucklingCoefficient(double yieldStrength, double criticalStress);
// The amplification coefficients of compression with bending (13,51), mu = sigma_k / sigma; the
// rules apply them above mu = 1.3 only (below it the member buckles: they are infinite).
inline constexpr double kLowestMu = 1.3;
double K1(double mu);
double Kf(double mu);

// The moment diagram factor C of 3,64 for a member between lateral restraints whose moment varies
// linearly between end moments of ratio psi (smaller over larger, with sign):
// C = 1.88 - 1.40 psi + 0.52 psi^2, at most 2.5; 1 for a uniform moment.
double MomentFactorC(double psi);
// C of a moment diagram with a transverse load between the restraints (its extreme inside): that
// of its quarter-point moments, 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 + 7 Mb^2 + 4 Mc^2) <= 2.5, which
// gives the rules' 1.132 of a uniform load on a simple span within 0.1% (1.131) and stays below
// their value for a central point load (1.265 against 1.365); 1 when the diagram is not known.
double MomentFactorC(const MomentDiagram& diagram);
// The load position factor B of 3,64: B = sqrt(1 + t^2) - t with t = 0.405 beta C / D for a load on
// the compressed flange, -t below the shear centre, t = 0 at the shear centre (B = 1). Written
// with the load's height zg above the shear centre and its factor c2 = 0.405 beta C:
// t = 2 c2 zg / (h D).
double LoadPositionFactorB(const Section& section, double D, double c2, double zg);
// The 0.405 of t = 0.405 beta C / D (3,64).
inline constexpr double kLoadPositionFactor = 0.405;
// 0.405 beta C of a uniform load on a simply supported span (beta = 1, C = 1.132).
inline constexpr double kC2UniformLoad = kLoadPositionFactor * 1.132;

// The lateral-torsional buckling coefficient kd (3,64) of a member of length L between lateral
// restraints of its compressed flange, with the factor C of its moment diagram (end-moment ratio
// psi) and the factor B of a transverse load at height zg with factor c2 (zg = 0: no transverse
// load or a load at the shear centre).
struct LateralTorsional {
    double D = 1.0;
    double B = 1.0;
    double C = 1.0;
    double sigmaD = 0.0;
    double kd = 1.0;
};
LateralTorsional LateralTorsionalCoefficient(const Section& section, const Material& material, double length, double psi,
                                             double c2 = 0.0, double zg = 0.0);
// The same with the factor C given (a diagram with a transverse load, MomentFactorC above) and a
// load on the compressed flange at height zg: c2 = 0.405 beta C with beta = 1.
LateralTorsional LateralTorsionalCoefficientOfC(const Section& section, const Material& material, double length, double C,
                                                double zg);

// The elastic stress of a cross-section (3,1 and 3,2): |N|/A + |My|/Wel,y + |Mz|/Wel,z <= sigma_e.
Check Stress(const Section& section, const Material& material, const Forces& forces);
// Simple compression (13,411) about the weaker of the two buckling planes.
Check Compression(const Section& section, const Material& material, const MemberData& member, const Forces& forces);
// Compression with bending and lateral-torsional buckling (13,51 and 13,6): k1 sigma + kd (kf,y
// sigma_f,y + kf,z sigma_f,z) <= sigma_e, k1 of sigma_k of the weaker plane, each kf of sigma_k
// of its plane of bending, kd of the member's lateral-torsional length, psiLT, C2 and
// loadHeight. When sigma_k / sigma of the weaker plane is at most 1.3 the member buckles under
// its compression: the ratio is infinite (Check.h).
Check BendingAndCompression(const Section& section, const Material& material, const MemberData& member,
                            const Forces& forces);
// Shear (3,3): 1.54 tau <= sigma_e, tau = V / Av.
Check Shear(const Section& section, const Material& material, const Forces& forces);

}  // namespace steel::Cm66
