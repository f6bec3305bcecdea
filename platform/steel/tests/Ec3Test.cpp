#include "platform/steel/Ec3.h"

#include <gtest/gtest.h>

#include "platform/steel/tests/Sections.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

using namespace steel;
using steel::fixtures::Ipe300;
using steel::fixtures::ValueOf;

namespace {

// Section constants of the producers' tables (SI units).
Section Hea200() {
    Section s;
    s.h = 0.190, s.b = 0.200, s.tw = 0.0065, s.tf = 0.010, s.r = 0.018;
    s.A = 53.83e-4, s.Iy = 3692e-8, s.Iz = 1336e-8, s.It = 20.98e-8, s.Iw = 108000e-12;
    s.Wely = 388.6e-6, s.Welz = 133.6e-6, s.Wply = 429.5e-6, s.Wplz = 203.8e-6, s.Avy = 40e-4, s.Avz = 18.08e-4;
    return s;
}

Section Hea300() {
    Section s;
    s.h = 0.290, s.b = 0.300, s.tw = 0.0085, s.tf = 0.014, s.r = 0.027;
    s.A = 112.5e-4, s.Iy = 18260e-8, s.Iz = 6310e-8, s.It = 85.17e-8, s.Iw = 1200000e-12;
    s.Wely = 1260e-6, s.Welz = 420.6e-6, s.Wply = 1383e-6, s.Wplz = 641.2e-6, s.Avy = 84e-4, s.Avz = 37.28e-4;
    return s;
}

Material Steel(double fy) {
    Material m;
    m.fy = fy;
    return m;
}

}  // namespace

// Boissonnade, Greiner, Jaspart, Lindner, "Rules for member stability in EN 1993-1-1, background
// documentation and design guidelines" (ECCS 119, 2006), worked example 5: IPE 500 in S235 over
// 3.75 m, Mcr,0 = 899.4 kNm (C1 = 1) and relative slenderness 0.757.
TEST(Ec3, CriticalMomentOfThePublishedWorkedExample) {
    Section s;
    s.Iz = 21417007e-12;
    s.It = 892870e-12;
    s.Iw = 1.2494e-6;
    Material m = Steel(235e6);
    m.G = 80.769e9;
    const double mcr = Ec3::CriticalMoment(s, m, 3.75, 1.0);
    EXPECT_NEAR(mcr, 899.4e3, 0.01 * 899.4e3);
    EXPECT_NEAR(std::sqrt(2194261e-9 * 235e6 / mcr), 0.757, 0.01 * 0.757);
}

// Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 4: Detailed Design (ArcelorMittal,
// Peiner Trager, Corus; CTICM and SCI), Appendix A, worked example A.1 "Simply supported,
// laterally unrestrained beam", sheets 3 to 5, pages 4-59 to 4-61: IPE 330 in S235 over 5.70 m, a
// uniform load on the top flange (C1 = 1.127, C2 = 0.454, zg = 165 mm), My,Ed = 90.48 kNm:
// Mcr = 113.9 kNm, lambda,LT = 1.288. Here C1 comes from the beam's parabolic moment diagram.
// The example goes on by 6.3.2.3 (chi,LT = 0.480, ratio 0.997); the check takes the general case
// 6.3.2.2, worked by hand from the example's slenderness: curve b (h/b = 2.06 > 2, alpha,LT =
// 0.34), Phi,LT = 0.5 (1 + 0.34 (1.288 - 0.2) + 1.288^2) = 1.5144, chi,LT = 1 / (1.5144 +
// sqrt(1.5144^2 - 1.288^2)) = 0.4327, Mb,Rd = 0.4327 x 804.3 cm3 x 235 MPa = 81.79 kNm, ratio
// 90.48 / 81.79 = 1.106: the beam that passes by 6.3.2.3 fails by the general case.
TEST(Ec3, LateralTorsionalBucklingOfThePublishedIpe330Beam) {
    Section s;
    s.h = 0.330, s.b = 0.160, s.tw = 0.0075, s.tf = 0.0115, s.r = 0.018;
    s.A = 62.61e-4, s.Iy = 11770e-8, s.Iz = 788.1e-8, s.It = 28.15e-8, s.Iw = 199100e-12;
    s.Wely = 713.1e-6, s.Wply = 804.3e-6;
    Material m = Steel(235e6);
    m.G = 80.77e9;
    const double mEd = 90.48e3;
    MemberData member;
    member.length = member.Lcry = member.Lcrz = member.Llt = 5.70;
    member.C2 = Ec3::kC2UniformLoad;
    member.loadHeight = 0.165;
    member.diagramLT = {{0.0, 0.75 * mEd, mEd, 0.75 * mEd, 0.0}, mEd};

    const Check check = Ec3::LateralTorsionalBuckling(s, m, member, {0, 0, 0, mEd, 0}, 1);
    EXPECT_NEAR(ValueOf(check, "C1"), 1.127, 0.01 * 1.127);
    EXPECT_NEAR(ValueOf(check, "Mcr"), 113.9e3, 0.01 * 113.9e3);
    EXPECT_NEAR(ValueOf(check, "lambda,LT"), 1.288, 0.01 * 1.288);
    EXPECT_NEAR(ValueOf(check, "chi,LT"), 0.4327, 0.01 * 0.4327);
    EXPECT_NEAR(ValueOf(check, "Mb,Rd"), 81.79e3, 0.01 * 81.79e3);
    EXPECT_NEAR(check.ratio, 1.106, 0.01 * 1.106);
    EXPECT_EQ(check.clause, "EN 1993-1-1 6.3.2.2 (curve b)");
}

// C1 of end moments between fork supports: the values of NCCI SN003 (psi = 1, 0.75, ..., -0.75:
// 1.00, 1.14, 1.31, 1.52, 1.77, 2.05, 2.33, 2.57), linear between them. By hand: psi = 0.6 lies
// 0.6 of the way from 0.75 to 0.5, 1.14 + 0.6 x 0.17 = 1.242; psi = -0.1, 0.4 of the way from 0 to
// -0.25, 1.77 + 0.4 x 0.28 = 1.882. Below -0.75 the table has no value: 2.57 holds, under the
// 2.60 to which the fitted formula 1.77 - 1.04 psi + 0.27 psi^2 is capped. The formula 1.88 -
// 1.40 psi + 0.52 psi^2 (1.88 at psi = 0) overstated Mcr by up to 16%.
TEST(Ec3, C1OfEndMoments) {
    const struct {
        double psi;
        double c1;
    } cases[] = {{1.0, 1.00}, {0.75, 1.14}, {0.6, 1.242}, {0.5, 1.31}, {0.25, 1.52}, {0.0, 1.77}, {-0.1, 1.882},
                 {-0.25, 2.05}, {-0.5, 2.33}, {-0.75, 2.57}, {-1.0, 2.57}, {-3.0, 2.57}, {3.0, 1.00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.psi);
        EXPECT_NEAR(Ec3::C1(c.psi), c.c1, 1e-9);
    }
}

// C1 of the moment diagram between restraints: the end-moment values for a linear diagram, the
// quarter-point formula otherwise. Published values for fork supports (ECCS 119, Table 3.1; NCCI
// SN003): 1.127 for a uniform load, 1.348 for a central point load.
TEST(Ec3, C1OfTheMomentDiagram) {
    const struct {
        const char* what;
        MomentDiagram diagram;
        double c1;
        double tolerance;
    } cases[] = {
        {"uniform moment", {{1, 1, 1, 1, 1}, 1}, 1.0, 1e-9},
        {"linear, psi 0", {{1, 0.75, 0.5, 0.25, 0}, 1}, 1.77, 1e-9},
        {"linear, psi -1", {{-2, -1, 0, 1, 2}, 2}, 2.57, 1e-9},
        {"linear, larger moment at the end", {{0.5, 0.625, 0.75, 0.875, 1}, 1}, Ec3::C1(0.5), 1e-9},
        {"uniform load", {{0, 0.75, 1, 0.75, 0}, 1}, 1.127, 0.01 * 1.127},
        {"uniform load, hogging", {{0, -1.5, -2, -1.5, 0}, 2}, 1.127, 0.01 * 1.127},
        // 4 / sqrt(10): conservative against the published 1.348.
        {"central point load", {{0, 0.5, 1, 0.5, 0}, 1}, 1.2649, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Ec3::C1(c.diagram), c.c1, c.tolerance);
    }
}

// Steel Buildings in Europe, Multi-Storey Steel Buildings, Part 8: Design software - section
// capacity, Appendix A, Worked Example 2 "Combined axial force and bending moment (N-M
// interaction)", sheets 1 to 5, pages 8-18 to 8-22: IPE 450 in S355, 1.70 m in both planes and
// between restraints, N,Ed = 127 kN, a uniform My,Ed = 356 kNm, G = 81 GPa. Published: Nb,y,Rd =
// 3507 kN (chi,y = 1), lambda,z = 0.540, chi,z = 0.865, Nb,z,Rd = 3034 kN, Mcr = 2733 kNm, lambda,LT
// = 0.470, kyy = kzy = 0.997 (Annex B). The example takes chi,LT = 0.961 of 6.3.2.3 (ratios 0.647
// and 0.653); by the general case 6.3.2.2, by hand: curve b (h/b = 2.37), Phi,LT = 0.5 (1 + 0.34
// (0.470 - 0.2) + 0.470^2) = 0.6564, chi,LT = 0.8973; My,Rk = 1702 cm3 x 355 MPa = 604.2 kNm;
// (6.61) 127 / 3507 + 0.997 x 356 / (0.8973 x 604.2) = 0.6909, (6.62) 127 / 3034 + the same =
// 0.6965.
TEST(Ec3, CompressionAndBendingOfThePublishedIpe450Member) {
    Section s;
    s.h = 0.450, s.b = 0.190, s.tw = 0.0094, s.tf = 0.0146, s.r = 0.021;
    s.A = 9880e-6, s.Iy = 33740e-8, s.Iz = 1676e-8, s.It = 66.9e-8, s.Iw = 791000e-12;
    s.Wely = 1500e-6, s.Welz = 176.4e-6, s.Wply = 1702e-6, s.Wplz = 276.4e-6, s.Avz = 50.85e-4, s.Avy = 55.48e-4;
    Material m = Steel(355e6);
    m.G = 81e9;
    const MemberData member{1.7, 1.7, 1.7, 1.7, 1, 1, 1};
    const Forces forces{-127e3, 0, 0, 356e3, 0};

    const Check aboutY = Ec3::FlexuralBuckling(s, m, member, forces, true, 1);
    EXPECT_NEAR(ValueOf(aboutY, "chi"), 1.0, 1e-9);
    EXPECT_NEAR(ValueOf(aboutY, "Nb,Rd"), 3507e3, 0.01 * 3507e3);
    const Check aboutZ = Ec3::FlexuralBuckling(s, m, member, forces, false, 1);
    EXPECT_NEAR(ValueOf(aboutZ, "lambda"), 0.540, 0.01 * 0.540);
    EXPECT_NEAR(ValueOf(aboutZ, "chi"), 0.865, 0.01 * 0.865);
    EXPECT_NEAR(ValueOf(aboutZ, "Nb,Rd"), 3034e3, 0.01 * 3034e3);

    const double mcr = Ec3::CriticalMoment(s, m, 1.7, 1.0);
    EXPECT_NEAR(mcr, 2733e3, 0.01 * 2733e3);
    EXPECT_NEAR(std::sqrt(s.Wply * m.fy / mcr), 0.470, 0.01 * 0.470);

    const Check interaction = Ec3::BendingAndCompression(s, m, member, forces, 1, Ec3::Annex::B);
    EXPECT_NEAR(ValueOf(interaction, "kyy"), 0.997, 0.01 * 0.997);
    EXPECT_NEAR(ValueOf(interaction, "kzy"), 0.997, 0.01 * 0.997);
    EXPECT_NEAR(ValueOf(interaction, "chi,LT"), 0.8973, 0.01 * 0.8973);
    EXPECT_NEAR(ValueOf(interaction, "(6.61)"), 0.6909, 0.01 * 0.6909);
    EXPECT_NEAR(interaction.ratio, 0.6965, 0.01 * 0.6965);
    EXPECT_NE(interaction.clause.find("(6.62, Annex B)"), std::string::npos) << interaction.clause;
}

// A uniform load on the top flange of an IPE 300 over 6 m (C1 = 1.127, C2 = 0.454, zg = 150 mm, G =
// 81 GPa), worked by hand: sqrt(0.020851 + 0.046882 + 0.0681^2) - 0.0681 = 0.200918, times
// 1.127 pi^2 E Iz / L^2 = 1.127 x 347.62 kN: Mcr = 78.7 kNm; at the shear centre 102.0 kNm.
TEST(Ec3, CriticalMomentOfALoadAboveTheShearCentre) {
    Material m = Steel(235e6);
    m.G = 81e9;
    EXPECT_NEAR(Ec3::CriticalMoment(Ipe300(), m, 6.0, 1.127, 0.454, 0.150), 78.71e3, 0.005 * 78.71e3);
    EXPECT_NEAR(Ec3::CriticalMoment(Ipe300(), m, 6.0, 1.127), 101.96e3, 0.005 * 101.96e3);
    // A load below the shear centre stabilises.
    EXPECT_GT(Ec3::CriticalMoment(Ipe300(), m, 6.0, 1.127, 0.454, -0.150), 101.96e3);
}

// Hand calculations by the clauses named, with the sections of the producers' tables; each
// expected value was worked out independently of this code from the formulas of EN 1993-1-1.
TEST(Ec3, MemberChecksAgreeWithHandCalculations) {
    const struct {
        const char* what;
        Section section;
        double fy;
        MemberData member;
        Forces forces;
        Check (*check)(const Section&, const Material&, const MemberData&, const Forces&, int);
        double ratio;
        const char* clause;
    } cases[] = {
        // HEA 200, S235, 400 kN over 4 m about z: lambda 0.855, curve c, chi 0.628.
        {"flexural buckling", Hea200(), 235e6, {4.0, 4.0, 4.0, 0.0, 1, 1, 1}, {-400e3, 0, 0, 0, 0},
         [](const Section& s, const Material& m, const MemberData& d, const Forces& f, int c) {
             return Ec3::FlexuralBuckling(s, m, d, f, false, c);
         },
         0.5037, "6.3.1"},
        // IPE 300, S275, unrestrained over 7 m, uniform moment 50 kNm (G = 81 GPa as the example's
        // source): Mcr 74.3 kNm, lambda,LT 1.525, 6.3.2.2 curve a (h/b = 2): Phi,LT = 0.5 (1 + 0.21
        // x 1.325 + 1.525^2) = 1.8019, chi,LT = 0.3621, Mb,Rd = 0.3621 x 628.4 cm3 x 275 MPa =
        // 62.57 kNm.
        {"lateral-torsional buckling", Ipe300(), 275e6, {7.0, 7.0, 7.0, 7.0, 1, 1, 1}, {0, 0, 0, 50e3, 0},
         [](const Section& s, const Material& m, const MemberData& d, const Forces& f, int c) {
             Material g = m;
             g.G = 81e9;
             return Ec3::LateralTorsionalBuckling(s, g, d, f, c);
         },
         0.7991, "6.3.2.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Check check = c.check(c.section, Steel(c.fy), c.member, c.forces, 1);
        EXPECT_NEAR(check.ratio, c.ratio, 0.01 * c.ratio);
        EXPECT_NE(check.clause.find(c.clause), std::string::npos) << check.clause;
    }
}

// An HEA column in compression and bending, worked by hand (docs/design.md, "Worked hand
// calculation of an HEA column"): HEA 300 in S235, class 1, 5 m in both planes and between
// restraints, N,Ed = 600 kN, My,Ed = 100 kNm at one end and 0 at the other (psi = 0), E = 210
// GPa, G = 80.77 GPa.
//  1. 6.3.1: lambda,y = sqrt(A fy / (pi^2 E Iy / L^2)) = 0.4179, curve b (h/b = 0.97): chi,y =
//     0.9189, Nb,y,Rd = 2429.4 kN; lambda,z = 0.7109, curve c: chi,z = 0.7179, Nb,z,Rd = 1898.0 kN.
//  2. 6.3.2.2: C1 = 1.77 (psi = 0), Mcr = 1.77 x 5231.3 kN x sqrt(Iw/Iz + L^2 G It / (pi^2 E Iz))
//     = 1.77 x 5231.3 x 0.17935 m = 1660.7 kNm, lambda,LT = sqrt(Wpl,y fy / Mcr) = 0.4424, curve a
//     (h/b <= 2): Phi,LT = 0.5 (1 + 0.21 x 0.2424 + 0.4424^2) = 0.6233, chi,LT = 0.9413.
//  3. Annex B, Table B.2: Cmy = CmLT = 0.6; ny = 600 / 2429.4 = 0.2470, nz = 600 / 1898.0 =
//     0.3161; kyy = 0.6 min(1 + 0.2179 ny, 1 + 0.8 ny) = 0.6323; kzy = max(1 - 0.1 x 0.7109 nz /
//     0.35, 1 - 0.1 nz / 0.35) = 0.9358.
//  4. My,Rk = 1383 cm3 x 235 MPa = 325.0 kNm: (6.61) 0.2470 + 0.6323 x 100 / (0.9413 x 325.0) =
//     0.4537; (6.62) 0.3161 + 0.9358 x 100 / (0.9413 x 325.0) = 0.6220, which governs.
TEST(Ec3, CompressionAndBendingOfAnHeaColumnByHand) {
    const Material m = Steel(235e6);
    const MemberData member{5.0, 5.0, 5.0, 5.0, 0, 1, 0};
    const Forces forces{-600e3, 0, 0, 100e3, 0};
    const Check aboutY = Ec3::FlexuralBuckling(Hea300(), m, member, forces, true, 1);
    EXPECT_NEAR(ValueOf(aboutY, "Nb,Rd"), 2429.4e3, 0.001 * 2429.4e3);
    const Check aboutZ = Ec3::FlexuralBuckling(Hea300(), m, member, forces, false, 1);
    EXPECT_NEAR(ValueOf(aboutZ, "Nb,Rd"), 1898.0e3, 0.001 * 1898.0e3);
    const Check lateral = Ec3::LateralTorsionalBuckling(Hea300(), m, member, forces, 1);
    EXPECT_NEAR(ValueOf(lateral, "Mcr"), 1660.7e3, 0.001 * 1660.7e3);
    EXPECT_NEAR(ValueOf(lateral, "chi,LT"), 0.9413, 0.001);

    const Check interaction = Ec3::BendingAndCompression(Hea300(), m, member, forces, 1, Ec3::Annex::B);
    EXPECT_NEAR(ValueOf(interaction, "kyy"), 0.6323, 0.001);
    EXPECT_NEAR(ValueOf(interaction, "kzy"), 0.9358, 0.001);
    EXPECT_NEAR(ValueOf(interaction, "(6.61)"), 0.4537, 0.001);
    EXPECT_NEAR(interaction.ratio, 0.6220, 0.001);
    EXPECT_NE(interaction.clause.find("(6.62, Annex B)"), std::string::npos) << interaction.clause;
}

// The same column in a sway frame: its in-plane buckling length is that of the sway mode, 10 m,
// and Table B.3 takes Cmy = 0.9 whatever the end moments (0.6 + 0.4 psi = 0.6 would understate the
// sway moments' effect). By hand: lambda,y = 0.8358 (10 m), curve b: Phi = 0.5 (1 + 0.34 x 0.6358 +
// 0.8358^2) = 0.9574, chi,y = 0.7021, Nb,y,Rd = 1856.2 kN, ny = 0.3232; kyy = 0.9 min(1 + 0.6358
// ny, 1 + 0.8 ny) = 1.0850 (0.7233 with Cmy = 0.6); (6.61) 0.3232 + 1.0850 x 100 / (0.9413 x
// 325.0) = 0.6779 (0.5597 with 0.6), which now governs over (6.62) 0.6220, unchanged: CmLT stays
// that of the end moments.
TEST(Ec3, SwayModeTakesCmOfPointNine) {
    MemberData member{5.0, 10.0, 5.0, 5.0, 0, 1, 0};
    const Forces forces{-600e3, 0, 0, 100e3, 0};
    const Check braced = Ec3::BendingAndCompression(Hea300(), Steel(235e6), member, forces, 1, Ec3::Annex::B);
    EXPECT_NEAR(ValueOf(braced, "kyy"), 0.7233, 0.001);
    EXPECT_NEAR(ValueOf(braced, "(6.61)"), 0.5597, 0.001);
    member.swayY = true;
    const Check sway = Ec3::BendingAndCompression(Hea300(), Steel(235e6), member, forces, 1, Ec3::Annex::B);
    EXPECT_NEAR(ValueOf(sway, "Cmy"), 0.9, 1e-12);
    EXPECT_NEAR(ValueOf(sway, "CmLT"), 0.6, 1e-12);
    EXPECT_NEAR(ValueOf(sway, "kyy"), 1.0850, 0.001);
    EXPECT_NEAR(sway.ratio, 0.6779, 0.001);
    EXPECT_NE(sway.clause.find("(6.61, Annex B)"), std::string::npos) << sway.clause;
    EXPECT_NEAR(ValueOf(sway, "(6.62)"), 0.6220, 0.001);
    // Cm of Table B.3 by itself: the sway value in either plane, the linear diagram's otherwise.
    EXPECT_NEAR(Ec3::Cm(-1.0, true), 0.9, 1e-12);
    EXPECT_NEAR(Ec3::Cm(1.0, true), 0.9, 1e-12);
    EXPECT_NEAR(Ec3::Cm(0.5, false), 0.8, 1e-12);
    EXPECT_NEAR(Ec3::Cm(-1.0, false), 0.4, 1e-12);
}

// The HEA 300 column above under end moments of opposite sign, 150 kNm and -150 kNm (psi = -1),
// and N,Ed = 300 kN, by both annexes, worked by hand (chi,y = 0.9189, chi,z = 0.7179 and lambda,z =
// 0.7109 of step 1 above; N,Rk = 2643.75 kN, My,Rk = 325.0 kNm).
//  LT: C1 = 2.57 (psi = -1), Mcr = 2.57 x 938.2 = 2411.2 kNm (Mcr,0 = 938.2 kNm of C1 = 1),
//  lambda,LT = 0.3671, curve a: Phi,LT = 0.5849, chi,LT = 0.9612; chi,LT My,Rk = 312.40 kNm.
//  Annex B: Cmy = CmLT = max(0.6 - 0.4, 0.4) = 0.4; nz = 300 / 1898.0 = 0.15806; kzy = max(1 - 0.1 x
//  0.7109 nz / 0.15, 1 - 0.1 nz / 0.15) = 0.92509; (6.62) 0.15806 + 0.92509 x 150 / 312.40 = 0.6022.
//  Annex A (Tables A.1, A.2 and the readings of docs/design.md):
//  1. Ncr,y = pi^2 E Iy / L^2 = 15138.4 kN, Ncr,z = 5231.3 kN; N/Ncr,y = 0.01982, N/Ncr,z =
//     0.05735; mu,y = (1 - 0.01982) / (1 - 0.9189 x 0.01982) = 0.99836, mu,z = 0.98313.
//  2. Cmy,0 = 0.79 + 0.21 (-1) + 0.36 (-1 - 0.33) 0.01982 = 0.57051, raised to 1 - N/Ncr,y =
//     0.98018 (the national bound); Cmz,0 (psi = 1) = 1 + 0.36 x 0.67 x 0.05735 = 1.01383.
//  3. lambda,0 = sqrt(325.0 / 938.2) = 0.5886; Ncr,T = (G It + pi^2 E Iw / L^2) / ((Iy + Iz) / A) =
//     7705.0 kN; bound 0.2 sqrt(2.57) ((1 - 0.05735)(1 - 300 / 5231.3))^(1/4) = 0.3113 (0.3128 with
//     Ncr,T): lambda,0 is above it, the lateral-torsional terms come in.
//  4. aLT = 1 - It/Iy = 0.99534; eps,y = (150 / 300 m)(112.5 cm2 / 1260 cm3) = 4.4643; sqrt(eps,y)
//     aLT = 2.10303; Cmy = 0.98018 + 0.01982 x 2.10303 / 3.10303 = 0.99361.
//  5. CmLT = Cmy^2 aLT / sqrt((1 - N/Ncr,z)(1 - N/Ncr,T)) with the lower torsional force (Ncr,z <
//     Ncr,T) = 0.98726 x 0.99534 / 0.94265 = 1.04244 (1.03241 with Ncr,T).
//  6. wy = 1383 / 1260 = 1.09762, wz = 1.5, npl = 300 / 2643.75 = 0.11348, lambda,max = 0.7109, bLT =
//     dLT = 0 (Mz = 0); Cyy = 1 + 0.09762 ((2 - 1.02312 - 0.72737) 0.11348) = 1.00277; Czy = 1 +
//     0.09762 ((2 - 14 Cmy^2 0.7109^2 / w^5) 0.11348) = 0.97358 with w^5 = wy^5 = 1.5932 (1.01196
//     with wz^5 = 7.5938), above 0.6 (wy/wz) Wel,y/Wpl,y = 0.4.
//  7. kyy = Cmy CmLT / ((1 - N/Ncr,y) Cyy) = 0.99361 x 1.04244 / (0.98018 x 1.00277) = 1.05381
//     without mu,y (1.05209 with it); kzy = Cmy CmLT mu,z / ((1 - N/Ncr,y) Czy) 0.6 sqrt(wy/wz) =
//     0.54769 (0.52691 by wz^5).
//  8. (6.61) 300 / (0.9189 x 2643.75) + 1.05381 x 150 / 312.40 = 0.12349 + 0.50599 = 0.6295;
//     (6.62) 0.15806 + 0.54769 x 150 / 312.40 = 0.4210. Annex A governs: 0.6295 against 0.6022.
TEST(Ec3, AnnexAOfTheHeaColumnByHand) {
    const Material m = Steel(235e6);
    const MemberData member{5.0, 5.0, 5.0, 5.0, -1, 1, -1};
    const Forces forces{-300e3, 0, 0, 150e3, 0};
    const Check a = Ec3::BendingAndCompression(Hea300(), m, member, forces, 1, Ec3::Annex::A);
    EXPECT_NEAR(ValueOf(a, "chi,LT"), 0.9612, 0.0002);
    EXPECT_NEAR(ValueOf(a, "Cmy"), 0.99361, 0.0002);
    EXPECT_NEAR(ValueOf(a, "Cmz"), 1.01383, 0.0002);
    // Where the readings differ, the larger factor: CmLT with the lower torsional force, kyy without
    // mu,y, Czy by wy^5.
    EXPECT_NEAR(ValueOf(a, "CmLT"), 1.04244, 0.0002);
    EXPECT_NEAR(ValueOf(a, "kyy"), 1.05381, 0.0003);
    EXPECT_NEAR(ValueOf(a, "kzy"), 0.54769, 0.0003);
    EXPECT_NEAR(ValueOf(a, "(6.62)"), 0.4210, 0.0003);
    EXPECT_NEAR(a.ratio, 0.6295, 0.0003);
    EXPECT_NE(a.clause.find("(6.61, Annex A)"), std::string::npos) << a.clause;

    const Check larger = Ec3::BendingAndCompression(Hea300(), m, member, forces, 1);
    EXPECT_NEAR(larger.ratio, 0.6295, 0.0003);
    EXPECT_EQ(larger.clause, a.clause);
    EXPECT_NEAR(ValueOf(larger, "Annex A"), 0.6295, 0.0003);
    EXPECT_NEAR(ValueOf(larger, "Annex B"), 0.6022, 0.0003);
}

// A short HEA 300 column under a uniform moment, where Annex B governs: 3 m in both planes and
// between restraints, N,Ed = 1200 kN, My,Ed = 60 kNm at both ends (psi = 1), S235. By hand:
// lambda,y = 0.2507, chi,y = 0.9819 (b); lambda,z = 0.4265, chi,z = 0.8832 (c); Mcr = Mcr,0 =
// 2239.5 kNm (C1 = 1), lambda,LT = 0.3810, chi,LT = 0.9577 (a).
//  Annex B: Cmy = CmLT = 1; nz = 1200 / (0.8832 x 2643.75) = 0.5139; kzy = 1 - 0.1 x 0.4265 nz /
//  0.75 = 0.9708 (lambda,z >= 0.4); (6.62) 0.5139 + 0.9708 x 60 / (0.9577 x 325.0) = 0.7011.
//  Annex A: N/Ncr,y = 0.02854, N/Ncr,z = 0.08258, Cmy,0 = 1 + 0.36 x 0.67 x 0.02854 = 1.00688;
//  lambda,0 = 0.3810 above the bound 0.1916: Cmy = 1.00413, CmLT = Cmy^2 aLT / (1 - 0.08258) =
//  1.0939 (Ncr,z < Ncr,T = 15803 kN); Cyy = 1.04899, kyy = 1.00413 x 1.0939 / (0.97146 x 1.04899)
//  = 1.0779; (6.61) 1200 / (0.9819 x 2643.75) + 1.0779 x 60 / 311.3 = 0.4623 + 0.2078 = 0.6700 <
//  0.7011.
TEST(Ec3, AnnexBGovernsAShortColumnUnderAUniformMoment) {
    const MemberData member{3.0, 3.0, 3.0, 3.0, 1, 1, 1};
    const Check check = Ec3::BendingAndCompression(Hea300(), Steel(235e6), member, {-1200e3, 0, 0, 60e3, 0}, 1);
    EXPECT_NEAR(check.ratio, 0.7011, 0.0005);
    EXPECT_NE(check.clause.find("(6.62, Annex B)"), std::string::npos) << check.clause;
    EXPECT_NEAR(ValueOf(check, "kzy"), 0.9708, 0.0005);
    EXPECT_NEAR(ValueOf(check, "Annex A"), 0.6700, 0.0005);
}

// Where Annex A has no finite answer or is not written for the section.
TEST(Ec3, AnnexAAtItsLimits) {
    const Material m = Steel(235e6);
    // HEA 300 over 10 m about z: Ncr,z = 1307.8 kN; under 1400 kN the member buckles, Annex A has no
    // amplification left and answers +infinity, never a number that could pass.
    const Check buckles = Ec3::BendingAndCompression(Hea300(), m, {10.0, 10.0, 10.0, 10.0, 0, 1, 0}, {-1400e3, 0, 0, 10e3, 0}, 1);
    EXPECT_TRUE(FailsByInstability(buckles.ratio)) << buckles.ratio;
    EXPECT_NE(buckles.clause.find("Annex A"), std::string::npos) << buckles.clause;
    // A channel is not doubly symmetric: Annex B alone.
    Section channel = Hea200();
    channel.shape = Shape::Channel;
    const Check byB = Ec3::BendingAndCompression(channel, m, {3.0, 3.0, 3.0, 3.0, 0, 1, 0}, {-100e3, 0, 0, 10e3, 0}, 1);
    EXPECT_NE(byB.clause.find("Annex B"), std::string::npos) << byB.clause;
    for (const Value& v : byB.values) EXPECT_NE(v.name, "Annex A");
}

TEST(Ec3, ResistanceOfTheCrossSection) {
    const Material s235 = Steel(235e6);
    const Section ipe = Ipe300();
    // Vpl,z,Rd = 25.68 cm2 x 235 / sqrt 3 = 348.4 kN; My,Rd = 628.4 cm3 x 235 = 147.7 kNm.
    EXPECT_NEAR(Ec3::ShearZ(ipe, s235, {0, 0, 174.2e3, 0, 0}).ratio, 0.5, 0.005);
    EXPECT_NEAR(Ec3::BendingY(ipe, s235, {0, 0, 0, 147.7e3, 0}, 1).ratio, 1.0, 0.01);
    // Elastic for class 3: 557.1 cm3 x 235 = 130.9 kNm.
    EXPECT_NEAR(Ec3::BendingY(ipe, s235, {0, 0, 0, 130.9e3, 0}, 3).ratio, 1.0, 0.01);
    // High shear (V = 0.75 Vpl) reduces the bending resistance by rho = 0.25.
    const Check reduced = Ec3::BendingY(ipe, s235, {0, 0, 0.75 * 348.4e3, 100e3, 0}, 1);
    EXPECT_NEAR(ValueOf(reduced, "(1 - rho)"), 0.75, 0.005);
    EXPECT_NE(reduced.clause.find("6.2.8"), std::string::npos);
    EXPECT_NEAR(Ec3::Tension(ipe, s235, {1264.5e3, 0, 0, 0, 0}).ratio, 1.0, 0.01);
    EXPECT_EQ(Ec3::Compression(ipe, s235, {1264.5e3, 0, 0, 0, 0}).ratio, 0.0);
}

// A verification keeps a cross-section check by its ratio alone (SectionChecks): the ratio must be
// the whole check's to the last bit, and the whole check the named function's, or the design would
// keep another check than the one that governs. Every check under tension, compression, shear
// high enough to reduce the bending resistance about either axis, and both classes of resistance.
TEST(Ec3, ACrossSectionCheckRatioAloneIsTheWholeChecksToTheLastBit) {
    const Material s355 = Steel(355e6);
    const Forces forces[] = {
        {0, 0, 0, 0, 0},
        {250e3, 10e3, -60e3, 80e3, -5e3},
        {-900e3, -300e3, 300e3, -120e3, 40e3},      // above half of Vpl about both axes
        {-1e-3, 0, 0.9 * 348.4e3, 1e5, 0},
    };
    for (const Section& section : {Ipe300(), Hea200()}) {
        for (const Forces& f : forces) {
            EXPECT_EQ(Ec3::SectionClass(section, s355, f), Ec3::CrossSectionClass(section, s355, f).sectionClass);
            for (int sectionClass : {1, 3}) {
                const Ec3::SectionInput in{section, s355, f, sectionClass};
                const Check named[] = {Ec3::Tension(section, s355, f),        Ec3::Compression(section, s355, f),
                                       Ec3::ShearZ(section, s355, f),         Ec3::ShearY(section, s355, f),
                                       Ec3::BendingY(section, s355, f, sectionClass), Ec3::BendingZ(section, s355, f, sectionClass),
                                       Ec3::CrossSectionInteraction(section, s355, f, sectionClass)};
                ASSERT_EQ(Ec3::SectionChecks().size(), std::size(named));
                for (size_t i = 0; i < std::size(named); ++i) {
                    const Ec3::SectionCheck& check = Ec3::SectionChecks()[i];
                    const Check whole = check.check(in);
                    EXPECT_EQ(std::bit_cast<uint64_t>(check.ratio(in)), std::bit_cast<uint64_t>(whole.ratio)) << whole.clause;
                    EXPECT_EQ(whole.clause, named[i].clause);
                    EXPECT_EQ(whole.ratio, named[i].ratio) << whole.clause;
                    EXPECT_EQ(whole.values, named[i].values) << whole.clause;
                }
            }
        }
    }
}

// A verification checks a member's lateral-torsional segments by their ratios first and its flexural
// buckling from resistances worked out once for all its cases: the ratio must be the whole check's
// to the last bit, and the two steps the named check's (ratio, clause, values). Segments of
// classes 1, 2 and 3, restrained all along or over lengths where the reduction matters, of end
// moments alone (psi -0.5 and 1) and of a curved diagram with a load on the compressed flange; a
// compression about either axis, none and a tension.
TEST(Ec3, ALateralTorsionalRatioAloneAndTheFlexuralResistanceGiveTheWholeChecks) {
    const Material s355 = Steel(355e6);
    MomentDiagram curved;
    curved.at = {-40e3, 10e3, 45e3, 20e3, -30e3};
    curved.largest = 50e3;
    for (const Section& section : {Ipe300(), Hea200()}) {
        for (const double length : {0.0, 1.5, 4.0, 9.0}) {
            for (const double psi : {-0.5, 1.0}) {
                for (const bool loaded : {false, true}) {
                    MemberData member;
                    member.length = member.Lcry = member.Lcrz = member.Llt = length;
                    member.psiLT = psi;
                    if (loaded) {
                        member.diagramLT = curved;
                        member.C2 = Ec3::kC2UniformLoad;
                        member.loadHeight = section.h / 2.0;
                    }
                    for (const int sectionClass : {1, 2, 3}) {
                        const Forces moment{0, 0, 0, -50e3, 0};
                        const Check whole = Ec3::LateralTorsionalBuckling(section, s355, member, moment, sectionClass);
                        EXPECT_EQ(std::bit_cast<uint64_t>(Ec3::LateralTorsionalBucklingRatio(section, s355, member, moment, sectionClass)),
                                  std::bit_cast<uint64_t>(whole.ratio))
                            << whole.clause << " over " << length << " m";
                    }
                    for (const bool aboutY : {true, false}) {
                        const Ec3::FlexuralResistance resistance = Ec3::FlexuralBucklingResistance(section, s355, member, aboutY);
                        for (const double n : {-700e3, 0.0, 200e3}) {
                            const Forces f{n, 0, 0, 0, 0};
                            const Check named = Ec3::FlexuralBuckling(section, s355, member, f, aboutY, 1);
                            const Check stepped = Ec3::FlexuralBuckling(resistance, f);
                            EXPECT_EQ(std::bit_cast<uint64_t>(stepped.ratio), std::bit_cast<uint64_t>(named.ratio)) << named.clause;
                            EXPECT_EQ(stepped.clause, named.clause);
                            EXPECT_EQ(stepped.values, named.values) << named.clause;
                        }
                    }
                }
            }
        }
    }
}

// A member's samples are classified by SectionClassifier: its class must be SectionClass's under
// any forces. HEA 200's web, c/t = 134 / 6.5 = 20.6, is class 1 in uniform compression up to
// S460 (33 epsilon = 23.6), so its flanges decide: c/t = 78.75 / 10 = 7.9, class 1 in S235
// (9 epsilon = 9), 2 in S355 (7.3 < 7.9 <= 8.1) and 3 in S460 (7.2 < 7.9 <= 10.0); as a channel
// its flange outstand is 175.5 / 10 = 17.6, class 4 when compressed. IPE 300's web, c/t = 35.0
// above 33 epsilon even in S235, is classified in full.
TEST(Ec3, TheClassifierOfASectionGivesSectionClassUnderAnyForces) {
    Section channel = Hea200();
    channel.shape = Shape::Channel;
    const Forces forces[] = {
        {0, 0, 0, 0, 0},           {250e3, 0, 0, 0, 0},        {250e3, 0, 0, 80e3, 0},   {-1e-3, 0, 0, 0, 0},
        {-300e3, 0, 0, 0, 0},      {-900e3, 0, 0, -120e3, 0},  {-2500e3, 0, 0, 0, 0},    {-5000e3, 10e3, 20e3, 5e3, 0},
        {0, 0, 0, 0, -40e3},       {-600e3, 0, 0, 150e3, 10e3}, {0, 0, 0, 300e3, 0},
    };
    for (const Section& section : {Ipe300(), Hea200(), channel}) {
        for (double fy : {235e6, 355e6, 460e6}) {
            const Material m = Steel(fy);
            const Ec3::SectionClassifier classifier(section, m);
            for (const Forces& f : forces) {
                EXPECT_EQ(classifier.Of(f), Ec3::SectionClass(section, m, f)) << section.h << " fy " << fy << " N " << f.N << " My " << f.My;
            }
        }
    }
}

TEST(Ec3, CrossSectionClassesAndClassFourIsNeverAPass) {
    // IPE 300 in bending: flange c/t 4.6, web c/t 35.0: class 1.
    EXPECT_EQ(Ec3::CrossSectionClass(Ipe300(), Steel(235e6), {0, 0, 0, 100e3, 0}).sectionClass, 1);
    // Its web in pure compression in S355: c/t 35.0 above 42 epsilon = 34.2, class 4.
    EXPECT_EQ(Ec3::CrossSectionClass(Ipe300(), Steel(355e6), {-1000e3, 0, 0, 0, 0}).sectionClass, 4);

    // Angles (Table 5.2, sheet 3, at best class 3): the limits h/t <= 15 epsilon and (b + h)/2t <=
    // 11.5 epsilon are those of an angle in compression. In tension alone a leg does not buckle
    // locally: class 3. Bending compresses a leg's tip, an outstand: class 3 up to c/t = 14 epsilon
    // (sheet 2), the leg's whole width taken.
    const auto angle = [](double leg, double t) {
        Section s;
        s.shape = Shape::Angle;
        s.h = s.b = leg;
        s.tw = s.tf = t;
        return s;
    };
    const struct {
        double leg, t;
        Forces forces;
        int sectionClass;
    } angles[] = {
        {0.050, 0.004, {-10e3, 0, 0, 0, 0}, 4},   // (b + h)/2t = 12.5 > 11.5
        {0.050, 0.004, {10e3, 0, 0, 0, 0}, 3},    // the same angle in tension
        {0.050, 0.004, {0, 0, 0, 0, 0}, 3},       // carrying nothing
        {0.050, 0.004, {10e3, 0, 0, 50, 0}, 3},   // tension and bending: 12.5 <= 14
        {0.100, 0.006, {10e3, 0, 0, 50, 0}, 4},   // 16.7 > 14
        {0.040, 0.005, {-10e3, 0, 0, 0, 0}, 3},   // 8 <= 11.5
    };
    for (const auto& a : angles) {
        EXPECT_EQ(Ec3::CrossSectionClass(angle(a.leg, a.t), Steel(235e6), a.forces).sectionClass, a.sectionClass)
            << a.leg << " x " << a.t << ", N " << a.forces.N;
    }

    // A thin circular hollow section: d/t 100 > 90 epsilon squared.
    Section tube;
    tube.shape = Shape::CircularHollow;
    tube.h = tube.b = 0.300;
    tube.tw = 0.003;
    tube.A = 27.99e-4;
    tube.Iy = tube.Iz = 3.116e-5;
    const Ec3::MemberVerdict verdict = Ec3::CheckMember(tube, Steel(235e6), {3, 3, 3, 0, 1, 1, 1}, {-10e3, 0, 0, 0, 0}, true);
    EXPECT_FALSE(verdict.designed);
    EXPECT_EQ(verdict.sectionClass, 4);
    EXPECT_TRUE(verdict.checks.empty());
    EXPECT_FALSE(verdict.reason.empty());
}

// The HEA 300 column of the hand calculation above (5 m, N,Ed = 600 kN, My,Ed = 100 kNm at one end,
// psi = 0) with a shear force Vz,Ed = 40 kN, through every check its forces call. By hand:
//  Class (5.5, Table 5.2): flange c/tf = (300 - 8.5 - 2 x 27) / 2 / 14 = 8.48 <= 9 epsilon = 9; web
//  c/tw = (290 - 2 x 14 - 2 x 27) / 8.5 = 24.5 <= 33 epsilon, the class 1 limit of a web wholly in
//  compression (alpha = 1, the lowest limit): class 1.
//  6.2.6: Vpl,z,Rd = eta Avz (fy / sqrt 3) / gammaM0 = 1.0 x 37.28 cm2 x 235 MPa / sqrt 3 = 505.8 kN;
//  40 / 505.8 = 0.0791. 6.2.8: V,Ed = 40 kN is below Vpl,z,Rd / 2 = 252.9 kN, so the shear reduces
//  no resistance: 6.2.4 600 / 2643.75 = 0.2270, 6.2.5 100 / 325.0 = 0.3077, and 6.2.1(7) their sum
//  0.5346, the governing check of the cross-section.
//  6.3.1 and 6.3.2.2 as step 1 and 2 above: 600 / 2429.4 = 0.2470 about y, 600 / 1898.0 = 0.3161
//  about z, 100 / (0.9413 x 325.0) = 0.3269 lateral-torsional.
//  6.3.3, the larger of the two annexes. Annex B as step 3 and 4 above: (6.61) 0.4537, (6.62) 0.6220.
//  Annex A (the formulas and readings of docs/design.md): N/Ncr,y = 600 / 15138.4 = 0.03963, N/Ncr,z
//  = 600 / 5231.3 = 0.11469; mu,z = (1 - 0.11469) / (1 - 0.7179 x 0.11469) = 0.96475; Cmy,0 = 0.79 +
//  0.36 (0 - 0.33) 0.03963 = 0.78529, raised to 1 - N/Ncr,y = 0.96037; lambda,0 = sqrt(325.0 /
//  938.2) = 0.5886 above the bound 0.2 sqrt(1.77) ((1 - 0.11469)(1 - 600 / 5231.3))^(1/4) = 0.2504
//  (Ncr,z below Ncr,T = 7705.0 kN): aLT = 1 - 85.17 / 18260 = 0.99534, eps,y = (100 / 600 m)(112.5
//  cm2 / 1260 cm3) = 1.4881, Cmy = 0.96037 + 0.03963 x 1.21418 / 2.21418 = 0.98210, CmLT = 0.98210^2
//  x 0.99534 / (1 - 0.11469) = 1.08440. wy = 1383 / 1260 = 1.09762, wz = 1.5, npl = 0.22695,
//  lambda,max = 0.7109, Mz = 0 (bLT = dLT = 0): Cyy = 1 + 0.09762 (2 - 1.6 / 1.09762 x 0.98210^2 x
//  (0.7109 + 0.7109^2)) 0.22695 = 1.00642, kyy = 0.98210 x 1.08440 / (0.96037 x 1.00642) = 1.10186
//  (without mu,y <= 1); Czy = 1 + 0.09762 (2 - 14 x 0.98210^2 x 0.7109^2 / 1.09762^5) 0.22695 =
//  0.94941 (w^5 = wy^5, the smaller), kzy = 0.98210 x 1.08440 x 0.96475 / (0.96037 x 0.94941) x 0.6
//  sqrt(1.09762 / 1.5) = 0.57836; (6.61) 0.2470 + 1.10186 x 100 / (0.9413 x 325.0) = 0.6072,
//  (6.62) 0.3161 + 0.57836 x 100 / (0.9413 x 325.0) = 0.5052.
//  So Annex B's (6.62), 0.6220, governs the member: Annex A gives 0.6072 and the shear changes nothing.
TEST(Ec3, AMemberTakesEveryCheckThatItsForcesCall) {
    const Ec3::MemberVerdict verdict =
        Ec3::CheckMember(Hea300(), Steel(235e6), {5, 5, 5, 5, 0, 1, 0}, {-600e3, 0, 40e3, 100e3, 0}, true);
    ASSERT_TRUE(verdict.designed);
    EXPECT_EQ(verdict.sectionClass, 1);
    const Check& governing = Governing(verdict.checks);
    EXPECT_NEAR(governing.ratio, 0.6220, 0.01 * 0.6220);
    EXPECT_NE(governing.clause.find("6.3.3"), std::string::npos);
    EXPECT_NE(governing.clause.find("(6.62, Annex B)"), std::string::npos) << governing.clause;
    EXPECT_NEAR(ValueOf(governing, "Annex A"), 0.6072, 0.0005);
    // Without the stability checks only the cross-section remains.
    const Ec3::MemberVerdict section =
        Ec3::CheckMember(Hea300(), Steel(235e6), {5, 5, 5, 5, 0, 1, 0}, {-600e3, 0, 40e3, 100e3, 0}, false);
    EXPECT_LT(Governing(section.checks).ratio, governing.ratio);
    EXPECT_NE(Governing(section.checks).clause.find("6.2"), std::string::npos);
    EXPECT_NEAR(Governing(section.checks).ratio, 0.5346, 0.0005);
    const auto shearZ = std::find_if(section.checks.begin(), section.checks.end(), [](const Check& check) {
        return std::any_of(check.values.begin(), check.values.end(), [](const Value& v) { return v.name == "Vpl,z,Rd"; });
    });
    ASSERT_NE(shearZ, section.checks.end());
    EXPECT_NEAR(ValueOf(*shearZ, "Vpl,z,Rd"), 505.8e3, 0.001 * 505.8e3);
    EXPECT_NEAR(shearZ->ratio, 0.0791, 0.0005);
    for (const Check& check : section.checks) EXPECT_EQ(check.clause.find("6.2.8"), std::string::npos) << check.clause;
}

TEST(Ec3, BucklingCurvesAndReductionFactor) {
    EXPECT_EQ(Ec3::FlexuralCurve(Ipe300(), true), "a");
    EXPECT_EQ(Ec3::FlexuralCurve(Ipe300(), false), "b");
    EXPECT_EQ(Ec3::FlexuralCurve(Hea200(), true), "b");
    EXPECT_EQ(Ec3::FlexuralCurve(Hea200(), false), "c");
    // Table values of EN 1993-1-1 Figure 6.4: curve b at 1.0 gives 0.597, curve c at 0.5 gives 0.843.
    EXPECT_NEAR(Ec3::ReductionFactor(1.0, Ec3::ImperfectionFactor("b")), 0.597, 0.001);
    EXPECT_NEAR(Ec3::ReductionFactor(0.5, Ec3::ImperfectionFactor("c")), 0.843, 0.001);
    EXPECT_EQ(Ec3::ReductionFactor(0.2, 0.76), 1.0);
    // Lateral-torsional curves of Table 6.4 (general case): rolled I a up to h/b = 2, b above;
    // channels d.
    EXPECT_EQ(Ec3::LateralTorsionalCurve(Hea200()), "a");
    EXPECT_EQ(Ec3::LateralTorsionalCurve(Ipe300()), "a");
    Section deep = Ipe300();
    deep.b = 0.140;
    EXPECT_EQ(Ec3::LateralTorsionalCurve(deep), "b");
    Section channel = Ipe300();
    channel.shape = Shape::Channel;
    EXPECT_EQ(Ec3::LateralTorsionalCurve(channel), "d");
}
