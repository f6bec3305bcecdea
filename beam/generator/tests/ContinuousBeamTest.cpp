#include "BeamFixture.h"

#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Results.h"

#include <cmath>
#include <fstream>
#include <sstream>

// A Start run's three-span beam (5 m, 6 m, 5 m of IPE 240 on pinned and movable supports, its self
// weight and a whole-span dead load of 10 kN/m on each span) calculated and designed after CM66 by
// the host, against the engineer's hand calculation.

namespace {

// IPE 240 of the producers' tables (m2, m3) and the steel of the material database.
constexpr double kArea = 39.12e-4;
constexpr double kWely = 324.3e-6;
constexpr double kIy = 3892e-8;
constexpr double E = 210e9;
constexpr double kUnitWeight = 78.5e3;
constexpr double fy = 235e6;

// The engineer's hand calculation of the beam under 4/3 G. Three-moment equation at B (M_A = 0,
// M_C = M_B by symmetry): M_B (2 (L1 + L2) + L2) = -w (L1^3 + L2^3) / 4, so M_B = -3.0446 w; then
// R_A = w L1 / 2 + M_B / L1, R_B = w L1 / 2 - M_B / L1 + w L2 / 2, and the largest sagging moment of
// span 1 is R_A^2 / (2 w), at x = R_A / w.
struct HandCalculation {
    double L1 = 5.0;
    double L2 = 6.0;
    double w = 4.0 / 3.0 * (10e3 + kUnitWeight * kArea);
    double MB = -w * (L1 * L1 * L1 + L2 * L2 * L2) / 4.0 / (2.0 * (L1 + L2) + L2);
    double RA = w * L1 / 2.0 + MB / L1;
    double RB = w * L1 / 2.0 - MB / L1 + w * L2 / 2.0;
    double sagging = RA * RA / (2.0 * w);
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ContinuousBeamTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Combinations, "CM66");
        Spans(3);
        for (int span = 1; span <= 3; ++span) {
            const std::string n = std::to_string(span);
            Set(n + "BeamLength", span == 2 ? "6" : "5");
            Set(n + "BeamProfile", "IPE 240");
            Set(n + "UniformValue1", "10000");
            Set(n + "UniformLiveLoad", "0");
            Set(n + "DeflectionBeam", "0.001");
        }
        Start();
        host::CalculationEngine& engine = app->Project().CalcEngine();
        engine.GenerateModel();
        ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    }

    // The ultimate combination of the permanent loads alone, 4/3 G.
    int32_t Uls() const { return CaseNamed("ULS 4/3G").Number(); }
};

TEST_F(ContinuousBeamTest, SupportMomentAndReactionsFollowTheThreeMomentEquation) {
    const HandCalculation hand;
    const host::Results results = Model().Results();
    EXPECT_NEAR(results.BarForces(1, Uls(), 1.0)->MY, hand.MB, 1e-6 * std::fabs(hand.MB));
    EXPECT_NEAR(results.BarForces(2, Uls(), 0.5)->MY, hand.MB + hand.w * hand.L2 * hand.L2 / 8.0, 1e-6 * std::fabs(hand.MB));
    EXPECT_NEAR((*results.Reaction(1, Uls()))[2], hand.RA, 1e-6 * hand.RA);
    EXPECT_NEAR((*results.Reaction(2, Uls()))[2], hand.RB, 1e-6 * hand.RB);
}

// The end span's lateral-torsional checks, restraints at the supports only (IPE 240 over 5 m, G =
// 81 GPa, D = 2.0203). Its sagging moment has its extreme inside the span: the top flange's check
// takes C of the span's diagram, the quarter-point formula with Mmax = |M_B| = 41.84 kNm and the
// moments 21.75, 22.03 and 0.83 kNm at the quarter points: C = 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 +
// 7 Mb^2 + 4 Mc^2) = 1.9945, and B of the load on that flange, t = 0.405 C / D, B = 0.6771:
// sigma_d = 92.21 MPa, lambda_0 = 103.5, k0 = 1.9599, kd = 1.4237, ratio 1.4237 x 75.77 / 235 =
// 0.4591. The hogging at B compresses the bottom flange between the end moments 0 and M_B: C = 1.88
// (psi = 0), B = 1: sigma_d = 128.35 MPa, lambda_0 = 75.84, k0 = 1.3727, kd = k0 / (1 + sigma_d /
// sigma_e (k0 - 1)) = 1.1405, ratio 1.1405 x 129.02 / 235 = 0.6262, which governs. (Taking C = 1
// for the loaded span, as the design did first, made the sagging check govern at 0.7307.)
TEST_F(ContinuousBeamTest, TheHoggingAtTheInnerSupportGovernsTheEndSpansLateralTorsionalCheck) {
    const HandCalculation hand;
    const double kdHogging = 1.1405;

    const host::MemberResult bar = VerifiedBar(1);
    ASSERT_TRUE(bar.designed) << bar.reason;
    EXPECT_EQ(bar.governingCase, Uls());
    EXPECT_NE(bar.clause.find("13,6"), std::string::npos) << bar.clause;
    EXPECT_NEAR(bar.position, hand.L1, 1e-6);
    const double expected = kdHogging * std::fabs(hand.MB) / kWely / fy;
    EXPECT_NEAR(expected, 0.6262, 1e-4);
    EXPECT_NEAR(bar.ratio, expected, 1e-3 * expected);

    // The report gives the check's values in engineering units: sigma_f = 41.84 kNm / 324.3 cm3.
    host::DesignSelection all;
    all.SetText("all");
    const std::string report = ReadAll(app->AddIn(host::kDesignServerName).Engine().Results().WriteReport(all, "", ""));
    EXPECT_NE(report.find("sigma,f,y = 129.0 MPa; sigma,f,z = 0 MPa; B = 1.000; C = 1.880; sigma,d = 128.4 MPa; kd = 1.141"),
              std::string::npos)
        << report;
}

// The end span's deflection under the serviceability combination G (w = 10.31 kN/m) against
// L / 1000 (the spans' limit here): the elastic line of a simple span with the hogging moment M_B
// at its right end, y(x) = w x (L^3 - 2 L x^2 + x^3) / (24 EI) - |M_B| x (L^2 - x^2) / (6 EI L),
// is largest near x = 2.1 m (4.41 mm), between the quarter points (4.26 mm at L / 2).
TEST_F(ContinuousBeamTest, TheEndSpansLargestDeflectionIsFoundBetweenTheQuarterPoints) {
    const HandCalculation uls;
    const double w = uls.w * 3.0 / 4.0;
    const double MB = uls.MB * 3.0 / 4.0;
    const double L = uls.L1;
    double largest = 0.0;
    for (double x = 0.0; x <= L; x += 1e-4) {
        const double y = (w * x * (L * L * L - 2 * L * x * x + x * x * x) / 24 + MB * x * (L * L - x * x) / (6 * L)) / (E * kIy);
        largest = std::max(largest, y);
    }
    const host::MemberResult bar = VerifiedBar(1, false);
    ASSERT_TRUE(bar.designed) << bar.reason;
    EXPECT_EQ(bar.governingCase, CaseNamed("SLS G").Number());
    EXPECT_NE(bar.clause.find("B4"), std::string::npos) << bar.clause;
    const double expected = largest / (L / 1000);
    EXPECT_NEAR(bar.ratio, expected, 2e-3 * expected);
}

}  // namespace
