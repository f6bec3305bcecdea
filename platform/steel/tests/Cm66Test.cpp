#include "platform/steel/Cm66.h"
#include "platform/steel/Serviceability.h"

#include <gtest/gtest.h>

#include "platform/steel/tests/Sections.h"

using namespace steel;
using steel::fixtures::Ipe300;

// Hand calculations from the formulas of the CM66 rules (13,411, 13,51, 3,64).
TEST(Cm66, CoefficientsAgreeWithHandCalculations) {
    // E24 (sigma_e 24 kg/mm2) at slenderness 100: sigma_k = pi^2 21000 / 100^2 = 20.73 kg/mm2, k = 1.894.
    EXPECT_NEAR(Cm66::BucklingCoefficient(24.0, 20.73), 1.894, 0.002);
    // A stocky member: k tends to 1.
    EXPECT_NEAR(Cm66::BucklingCoefficient(24.0, 1e6), 1.0, 1e-4);
    // mu = 5: k1 = 4 / 3.7, kf = 5.25 / 3.7.
    EXPECT_NEAR(Cm66::K1(5.0), 1.0811, 1e-4);
    EXPECT_NEAR(Cm66::Kf(5.0), 1.4189, 1e-4);

    // IPE 300 over 6 m, B = C = 1: D = 1.754, sigma_d = 54.3 MPa below 235 MPa, lambda_0 = 9.43, kd = 1.0023.
    const Material s235;
    const Cm66::LateralTorsional lt = Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 6.0, 1.0, 1.0);
    EXPECT_NEAR(lt.sigmaD, 54.31e6, 0.01 * 54.31e6);
    EXPECT_NEAR(lt.kd, 1.0023, 1e-3);
    // Over 1 m kd is 1 to 1e-4; restrained all along (length 0) exactly 1.
    EXPECT_NEAR(Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 1.0, 1.0, 1.0).kd, 1.0, 1e-4);
    EXPECT_EQ(Cm66::LateralTorsionalCoefficient(Ipe300(), s235, 0.0, 1.0, 1.0).kd, 1.0);
}

TEST(Cm66, MemberChecks) {
    const Material s235;
    const MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 1};
    // 200 kN on an IPE 300 over 6 m: i_z = 3.35 cm, lambda 179, sigma_k 64.7 MPa; sigma 37.2 MPa.
    const Check compression = Cm66::Compression(Ipe300(), s235, member, {-200e3, 0, 0, 0, 0});
    EXPECT_GT(compression.ratio, 37.2e6 / 235e6 * 3.0);
    EXPECT_NE(compression.clause.find("13,411"), std::string::npos);
    // Bending alone: sigma_f / sigma_e times kd.
    const Check bending = Cm66::BendingAndCompression(Ipe300(), s235, member, {0, 0, 0, 100e3, 0});
    EXPECT_NEAR(bending.ratio, 100e3 / 557.1e-6 / 235e6 * 1.0023, 0.005);
    // 1.54 tau <= sigma_e: tau = 100 kN / 25.68 cm2.
    EXPECT_NEAR(Cm66::Shear(Ipe300(), s235, {0, 0, 100e3, 0, 0}).ratio, 1.54 * 100e3 / 25.68e-4 / 235e6, 1e-9);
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
