#include "platform/steel/Cm66.h"
#include "platform/steel/Serviceability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/steel/tests/Sections.h"

using namespace steel;
using steel::fixtures::Ipe300;
using steel::fixtures::ValueOf;

// Hand calculations from the formulas of the CM66 rules (13,411, 13,51, 3,64), written out in
// docs/design.md ("CM66: worked hand calculation"); the rules' text has no worked example that
// could be read here.
TEST(Cm66, CoefficientsAgreeWithHandCalculations) {
    // E24 (sigma_e 24 kg/mm2) at slenderness 100: sigma_k = pi^2 21000 / 100^2 = 20.73 kg/mm2, k = 1.894.
    EXPECT_NEAR(Cm66::BucklingCoefficient(24.0, 20.73), 1.894, 0.002);
    // A stocky member: k tends to 1.
    EXPECT_NEAR(Cm66::BucklingCoefficient(24.0, 1e6), 1.0, 1e-4);
    // mu = 5: k1 = 4 / 3.7, kf = 5.25 / 3.7.
    EXPECT_NEAR(Cm66::K1(5.0), 1.0811, 1e-4);
    EXPECT_NEAR(Cm66::Kf(5.0), 1.4189, 1e-4);
    // C of end moments: uniform 1, triangular 1.88, double curvature capped at 2.5.
    EXPECT_NEAR(Cm66::MomentFactorC(1.0), 1.0, 1e-12);
    EXPECT_NEAR(Cm66::MomentFactorC(0.0), 1.88, 1e-12);
    EXPECT_NEAR(Cm66::MomentFactorC(-1.0), 2.5, 1e-12);
}

// kd of an IPE 300 in S235 between restraints 6 m apart (D = 1.7543): sigma_d, lambda_0 of the
// compressed flange (strong over weak second moment), k0 and kd, for the diagrams the design run
// gives a segment.
TEST(Cm66, LateralTorsionalCoefficientOfEachMomentDiagram) {
    const Material s235;
    const struct {
        const char* what;
        double psi;
        double zg;
        double B;
        double C;
        double sigmaD;
        double kd;
    } cases[] = {
        {"uniform moment", 1.0, 0.0, 1.0, 1.0, 54.31e6, 1.9875},
        {"end moments, psi = 0", 0.0, 0.0, 1.0, 1.88, 102.11e6, 1.2195},
        {"load on the compressed flange", 1.0, 0.150, 0.7723, 1.0, 41.94e6, 2.5198},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Cm66::LateralTorsional lt =
            Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 6.0, c.psi, Cm66::kC2UniformLoad, c.zg);
        EXPECT_NEAR(lt.D, 1.7543, 1e-4);
        EXPECT_NEAR(lt.B, c.B, 1e-4);
        EXPECT_NEAR(lt.C, c.C, 1e-4);
        EXPECT_NEAR(lt.sigmaD, c.sigmaD, 0.005 * c.sigmaD);
        EXPECT_NEAR(lt.kd, c.kd, 0.005 * c.kd);
    }
    // Short (lambda_0 of 17 over 1 m) or restrained all along: little or no lateral-torsional buckling.
    EXPECT_LT(Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 1.0, 1.0).kd, 1.02);
    EXPECT_EQ(Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 0.0, 1.0).kd, 1.0);
}

// A uniform load on the top flange of the same IPE 300, simple span of 6 m: C of the diagram's
// quarter points (0.75 M, M, 0.75 M) = 4 / sqrt(1 + 4 x 0.5625 + 7 + 4 x 0.5625) = 1.1314 (the
// rules' 1.132 for this load), t = 0.405 C / D = 0.26118, B = sqrt(1 + t^2) - t = 0.77236;
// sigma_d = (pi^2 E / 5.2)(Iz/Iy)(h/L)^2 (D - 1) B C = 47.46 MPa; lambda_0 = (L/h) sqrt(4 Iy (1 -
// sigma_d/sigma_e) / (B C Iz)) = 142.20, k0 = 3.2821 (13,411), kd = k0 / (1 + sigma_d/sigma_e (k0 -
// 1)) = 2.2466. Under M = 40 kNm at mid-span (sigma_f = 71.80 MPa, no compression: kf = 1) the
// ratio of 13,6 is 2.2466 x 71.80 / 235 = 0.6864. Taking C = 1 for the loaded span, as the design
// did before, gave kd = 2.5198 and 0.770.
TEST(Cm66, ALoadedSpanTakesCOfItsDiagram) {
    const Material s235;
    const double M = 40e3;
    MomentDiagram uniform{{0.0, 0.75 * M, M, 0.75 * M, 0.0}, M};
    EXPECT_NEAR(Cm66::MomentFactorC(uniform), 1.1314, 1e-4);
    EXPECT_EQ(Cm66::MomentFactorC(MomentDiagram{}), 1.0);

    const Cm66::LateralTorsional lt = Cm66::LateralTorsionalCoefficientOfC(Ipe300(), s235, 6.0, 1.1314, 0.150);
    EXPECT_NEAR(lt.B, 0.77236, 1e-4);
    EXPECT_NEAR(lt.sigmaD, 47.46e6, 0.005 * 47.46e6);
    EXPECT_NEAR(lt.kd, 2.2466, 0.005 * 2.2466);

    MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 1};
    member.C2 = Cm66::kC2UniformLoad;
    member.loadHeight = 0.150;
    member.diagramLT = uniform;
    const Check check = Cm66::BendingAndCompression(Ipe300(), s235, member, {0, 0, 0, M, 0});
    EXPECT_NEAR(check.ratio, 0.6864, 0.005 * 0.6864);
    EXPECT_NEAR(ValueOf(check, "C"), 1.1314, 1e-4);
}

TEST(Cm66, MemberChecks) {
    const Material s235;
    const MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 1};
    // 200 kN on an IPE 300 over 6 m: i_z = 3.35 cm, lambda 179, sigma_k 64.7 MPa; sigma 37.2 MPa.
    const Check compression = Cm66::Compression(Ipe300(), s235, member, {-200e3, 0, 0, 0, 0});
    EXPECT_GT(compression.ratio, 37.2e6 / 235e6 * 3.0);
    EXPECT_NE(compression.clause.find("13,411"), std::string::npos);
    // Bending alone, uniform moment: sigma_f / sigma_e times kd = 1.9875.
    const Check bending = Cm66::BendingAndCompression(Ipe300(), s235, member, {0, 0, 0, 50e3, 0});
    EXPECT_NEAR(bending.ratio, 50e3 / 557.1e-6 / 235e6 * 1.9875, 0.005);
    // 1.54 tau <= sigma_e: tau = 100 kN / 25.68 cm2.
    EXPECT_NEAR(Cm66::Shear(Ipe300(), s235, {0, 0, 100e3, 0, 0}).ratio, 1.54 * 100e3 / 25.68e-4 / 235e6, 1e-9);
}

// The worked hand calculation of docs/design.md: IPE 300, S235, 6 m in both planes and between
// lateral restraints, 100 kN of compression (sigma 18.58 MPa). k1 takes sigma_k of the weaker
// plane: lambda,z 179.1, sigma,k,z 64.60 MPa, mu 3.476, k1 1.1379. Each moment takes kf of its own
// plane of bending: about y lambda,y 48.15, sigma,k,y 894.0 MPa, mu,y 48.11, kf,y = 48.36 / 46.81
// = 1.0331; about z kf,z = 3.726 / 2.176 = 1.7122. kd 1.2195 (C 1.88, psi = 0).
//  - My 40 kNm at one end and 0 at the other: sigma,f,y 71.80 MPa; 1.1379 x 18.58 + 1.2195 x 1.0331
//    x 71.80 = 111.61 MPa, ratio 0.4749 (0.7280 with kf of the weak plane, which overstated it).
//  - Mz 5 kNm: sigma,f,z = 5 kNm / 80.5 cm3 = 62.11 MPa; 21.15 + 1.2195 x 1.7122 x 62.11 = 150.84
//    MPa, ratio 0.6419.
TEST(Cm66, CompressionAndBendingOfTheWorkedHandCalculation) {
    const MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 0};
    const struct {
        const char* what;
        Forces forces;
        double ratio;
    } cases[] = {{"about y", {-100e3, 0, 0, 40e3, 0}, 0.4749}, {"about z", {-100e3, 0, 0, 0, 5e3}, 0.6419}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Check check = Cm66::BendingAndCompression(Ipe300(), Material{}, member, c.forces);
        EXPECT_NEAR(check.ratio, c.ratio, 0.002 * c.ratio);
        EXPECT_NE(check.clause.find("13,51"), std::string::npos);
        EXPECT_NEAR(ValueOf(check, "k1"), 1.1379, 0.0005);
        EXPECT_NEAR(ValueOf(check, "kf,y"), 1.0331, 0.0005);
        EXPECT_NEAR(ValueOf(check, "kf,z"), 1.7122, 0.0005);
    }
}

// At sigma_k / sigma <= 1.3 the rules' k1 and kf are infinite: the member buckles under its own
// compression. The check says so with finite values, and its ratio fails.
TEST(Cm66, ACompressionReachingTheCriticalStressOver13FailsByInstability) {
    const MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 1};
    // sigma_k = 64.60 MPa: the limit is 64.60 / 1.3 x 53.81 cm2 = 267.4 kN.
    const Check below = Cm66::BendingAndCompression(Ipe300(), Material{}, member, {-260e3, 0, 0, 10e3, 0});
    EXPECT_FALSE(FailsByInstability(below.ratio));
    const Check unstable = Cm66::BendingAndCompression(Ipe300(), Material{}, member, {-275e3, 0, 0, 10e3, 0});
    EXPECT_TRUE(FailsByInstability(unstable.ratio));
    EXPECT_GT(unstable.ratio, 1.0);
    EXPECT_NE(unstable.clause.find("buckles"), std::string::npos) << unstable.clause;
    for (const Value& v : unstable.values) EXPECT_TRUE(std::isfinite(v.value)) << v.name;
    const std::vector<Check> checks{below, unstable};
    EXPECT_TRUE(FailsByInstability(Governing(checks).ratio));
}

TEST(Serviceability, LimitsAsAFractionOfTheLength) {
    const struct {
        double displacement;
        double length;
        double n;
        double ratio;
    } cases[] = {
        {0.030, 6.0, 200, 1.0},   // L/200 reached
        {-0.015, 6.0, 200, 0.5},  // the sign does not matter
        {0.100, 6.0, 0, 0.0},     // 0 means no limit
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Serviceability::Limit(c.displacement, c.length, c.n, "deflection").ratio, c.ratio, 1e-12);
    }
}
