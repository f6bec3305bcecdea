// An engineer's check of the frame wizard's starting building, run as its user runs it: the plane
// frame generated with its loads and calculated by a Start, then its loads and the frame's forces
// compared with the hand calculation, each worked out here from the rules and formulas that an
// engineer would use (published section tables, NV65 and N84, the two-hinged gable frame).
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/hostlink/tests/RolledISection.h"

#include "platform/host/model/Bar.h"
#include "platform/host/model/BarServer.h"
#include "platform/host/model/CaseServer.h"
#include "platform/host/model/LoadRecord.h"
#include "platform/host/model/Node.h"
#include "platform/host/model/NodeServer.h"
#include "platform/host/model/Results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The starting building: one gable frame 20 m wide, columns 6 m, roof at 10 degrees, frames 6 m
// apart, IPE 550 columns and IPE 550 rafters, roof dead load 250 Pa and live load 1000 Pa; Paris
// (wind region 2, snow region A1) at 200 m, normal site, closed walls.
constexpr double kWidth = 20, kColumn = 6, kSpacing = 6, kRoofLive = 1000;
const double kAngle = 10 * std::numbers::pi / 180;

// Published section tables (A in m2, Iy in m4) and the steel's unit weight (N/m3).
// IPE 550 (550 x 210 x 11.1 x 17.2 mm, r = 24 mm): A = 134.4 cm2, Iy = 67 117 cm4 by hand.
const RolledISection kIpe550{0.550, 0.210, 0.0111, 0.0172, 0.024};
const double kColumnArea = kIpe550.Area(), kColumnInertia = kIpe550.SecondMomentY();
const double kRafterArea = kIpe550.Area(), kRafterInertia = kIpe550.SecondMomentY();
// The purlins, IPE 200 (200 x 100 x 5.6 x 8.5 mm, r = 12 mm, A = 28.48 cm²), and the eaves and ridge
// beams, HEA 140 (133 x 140 x 5.5 x 8.5 mm, r = 12 mm, A = 31.42 cm²).
const RolledISection kIpe200{0.200, 0.100, 0.0056, 0.0085, 0.012};
const RolledISection kHea140{0.133, 0.140, 0.0055, 0.0085, 0.012};
constexpr double kSteelWeight = 78.5e3;

// What an engineer accepts of a program against a hand calculation.
constexpr double kTolerance = 0.005;

double Rise() { return kWidth / 2 * std::tan(kAngle); }
double RafterLength() { return kWidth / 2 / std::cos(kAngle); }

class FrameEngineersCheckTest : public StartedWorkflowTest<> {
protected:
    // The plane frame of the starting building on two pinned feet, calculated by a Start.
    void StartTwoHingedFrame() {
        ASSERT_NEAR(ParamForm().Params().Item("1FrameWidth")->AsDouble(), kWidth, 1e-9);
        ASSERT_NEAR(ParamForm().Params().Item("1LeftColumnHeight")->AsDouble(), kColumn, 1e-9);
        ASSERT_NEAR(ParamForm().Params().Item("1RoofAngle")->AsDouble(), kAngle, 1e-9);
        ASSERT_NEAR(ParamForm().Params().Item("Espacement")->AsDouble(), kSpacing, 1e-9);
        dialog->Item("comboboxSupportRight").SetText("Pinned");
        ChoosePlaneKinds(true, false, false, false, false);
        Start();
        ASSERT_TRUE(OtherMessages().empty()) << OtherMessages().front();
        ASSERT_EQ(app->Project().Type(), 1) << "a plane-frame project";
        ASSERT_EQ(Model().Results().Valid(), host::Results::kStillValid) << "the frame is calculated";
    }

    host::LoadCase Case(const std::string& name) const {
        const host::CaseServer cases = Model().Cases();
        for (int32_t p = 1; p <= cases.Count(); ++p) {
            if (cases.GetByPosition(p).Name() == name) return cases.GetByPosition(p);
        }
        ADD_FAILURE() << "no load case " << name;
        return {};
    }
    // The sum of the support reactions of a case (global X, Z).
    std::array<double, 2> Reactions(const host::LoadCase& loadCase) const {
        std::array<double, 2> sum{};
        for (int32_t node : Numbers(host::SelectionKind::Nodes)) {
            if (const auto r = Model().Results().Reaction(node, loadCase.Number())) {
                sum[0] += (*r)[0];
                sum[1] += (*r)[2];
            }
        }
        return sum;
    }
    // The node at a point of the frame (x, z); 0 when none.
    int32_t NodeAt(double x, double z) const {
        for (int32_t number : Numbers(host::SelectionKind::Nodes)) {
            const host::Node node = Model().Nodes().Get(number);
            if (std::fabs(node.X() - x) < 1e-6 && std::fabs(node.Z() - z) < 1e-6) return number;
        }
        ADD_FAILURE() << "no node at (" << x << ", " << z << ")";
        return 0;
    }
    // The bar between two points of the frame (x, z), whichever way it runs; 0 when none.
    int32_t BarBetween(double x1, double z1, double x2, double z2) const {
        const auto at = [](const host::Node& node, double x, double z) {
            return std::fabs(node.X() - x) < 1e-6 && std::fabs(node.Z() - z) < 1e-6;
        };
        for (int32_t number : Numbers(host::SelectionKind::Bars)) {
            const host::Bar bar = Model().Bars().Get(number);
            if ((at(bar.StartNode(), x1, z1) && at(bar.EndNode(), x2, z2)) ||
                (at(bar.StartNode(), x2, z2) && at(bar.EndNode(), x1, z1))) {
                return number;
            }
        }
        ADD_FAILURE() << "no bar from (" << x1 << ", " << z1 << ") to (" << x2 << ", " << z2 << ")";
        return 0;
    }
    // The uniform load per metre of a bar in a case, in global X and Z (all records summed).
    std::array<double, 2> LineLoad(const host::LoadCase& loadCase, int32_t bar) const {
        std::array<double, 2> load{};
        for (int32_t r = 1; r <= loadCase.RecordCount(); ++r) {
            const host::LoadRecord record = loadCase.Record(r);
            if (record.Kind() != 5) continue;
            const std::vector<int32_t> bars = record.Objects().Numbers();
            if (std::find(bars.begin(), bars.end(), bar) == bars.end()) continue;
            load[0] += record.Value(0);
            load[1] += record.Value(2);
        }
        return load;
    }
    double BendingMoment(int32_t bar, const host::LoadCase& loadCase, double position) const {
        const auto forces = Model().Results().BarForces(bar, loadCase.Number(), position);
        EXPECT_TRUE(forces.has_value());
        return forces ? forces->MY : 0.0;
    }
};

// Within the tolerance of the hand value, or of scale for a value that may be nought.
void ExpectClose(double program, double hand, const std::string& what, double scale = 0) {
    EXPECT_NEAR(program, hand, kTolerance * std::max(std::fabs(hand), scale))
        << what << ": program " << program << ", hand " << hand;
}

// Self weight, snow and wind of the plane frame against NV65 and N84 worked by hand.
TEST_F(FrameEngineersCheckTest, TheLoadsOfTheStartingBuildingAreTheHandCalculation) {
    StartTwoHingedFrame();
    const double h = kColumn, s = RafterLength();

    // Self weight: the two columns and the two rafters, A x L x unit weight, and what the frame holds
    // up in the building over its 6 m spacing: the HEA 140 eaves and ridge beams and the IPE 200
    // purlins, 1.5 m apart along each slope from 0.1 m below the ridge beam to 0.1 m above the eaves
    // beam (10.154 - 0.2 = 9.954 m: seven spacings and a last purlin 0.954 m below the seventh,
    // eight a slope). And half the bracing of a braced span (the first and the last, all L 70x70x7,
    // 9.397 cm²), which each frame beside it carries: in each wall two crossing diagonals over the
    // 6 m column and the 6 m spacing, √(6² + 6²) = 8.485 m; on each slope crossing diagonals in
    // each of the seven panels between the purlins, √(1.5² + 6²) = 6.185 m in six panels and
    // √(0.954² + 6²) = 6.075 m in the last: 4 × 8.485 + 2 × 2 × (6 × 6.185 + 6.075) = 206.67 m a
    // span, 103.34 m a frame.
    const double beam = kHea140.Area(), purlin = kIpe200.Area();
    const double diagonals = std::sqrt(2 * kSpacing * kSpacing), lastPanel = s - 0.2 - 6 * 1.5;
    const double bracing = (4 * diagonals + 4 * (6 * std::hypot(1.5, kSpacing) + std::hypot(lastPanel, kSpacing))) / 2 * 9.397e-4;
    EXPECT_NEAR(bracing / 9.397e-4, 103.34, 0.01);
    const double selfWeight =
        kSteelWeight * (2 * h * kColumnArea + 2 * s * kRafterArea + kSpacing * (3 * beam + 16 * purlin) + bracing);
    ExpectClose(Reactions(Case("Self-weight"))[1], selfWeight, "self weight");

    // Snow (N84): region A1, 450 Pa on the ground at 200 m; roof below 30 degrees, mu = 0.8, on plan,
    // over the frame's width times its spacing. Along a rafter: mu s b cos(alpha) per metre.
    const double snow = 0.8 * 450;
    const host::LoadCase snowCase = Case("Snow");
    ExpectClose(Reactions(snowCase)[1], snow * kWidth * kSpacing, "snow total");
    const int32_t leftRafter = BarBetween(0, h, kWidth / 2, h + Rise());
    const int32_t rightRafter = BarBetween(kWidth / 2, h + Rise(), kWidth, h);
    for (int32_t rafter : {leftRafter, rightRafter}) {
        ExpectClose(-LineLoad(snowCase, rafter)[1], snow * kSpacing * std::cos(kAngle), "snow on a rafter");
    }

    // Wind (NV65): region 2, q10 = 600 Pa, normal site ks = 1; size reduction delta = 0.78 for the
    // largest dimension of the frame's face, 20 m; the building is lower than 10 m, so the height
    // factor is 1: q = 468 Pa. gamma0 = 0.85: windward wall +0.8, leeward -(1.3 gamma0 - 0.8); the
    // roof at 10 degrees, read from the code's diagram: -0.22 windward, -0.26 leeward. A closed
    // building: inner overpressure +0.6 (1.8 - 1.3 gamma0).
    const double q = 600 * 1.0 * 0.78, gamma0 = 0.85;
    EXPECT_NEAR(q, 468, 1e-9);
    const double ci = 0.6 * (1.8 - 1.3 * gamma0);
    const double leeward = -(1.3 * gamma0 - 0.8);
    const host::LoadCase wind = Case("Wind side left +int");
    const int32_t leftColumn = BarBetween(0, 0, 0, h), rightColumn = BarBetween(kWidth, 0, kWidth, h);
    // A positive net coefficient presses on the face: each line load is -(Ce - Ci) q b along the
    // face's outward normal, per metre of bar.
    struct Face {
        const char* name;
        int32_t bar;
        double ce;
        std::array<double, 2> normal;
    };
    const Face faces[] = {
        {"left wall", leftColumn, 0.8, {-1, 0}},
        {"windward slope", leftRafter, -0.22, {-std::sin(kAngle), std::cos(kAngle)}},
        {"leeward slope", rightRafter, -0.26, {std::sin(kAngle), std::cos(kAngle)}},
        {"right wall", rightColumn, leeward, {1, 0}},
    };
    double horizontal = 0;
    for (const Face& face : faces) {
        const double perMetre = (face.ce - ci) * q * kSpacing;
        const std::array<double, 2> load = LineLoad(wind, face.bar);
        ExpectClose(load[0], -perMetre * face.normal[0], std::string(face.name) + " X", std::fabs(perMetre));
        ExpectClose(load[1], -perMetre * face.normal[1], std::string(face.name) + " Z", std::fabs(perMetre));
        horizontal += -perMetre * face.normal[0] * (face.bar == leftColumn || face.bar == rightColumn ? h : s);
    }
    ExpectClose(Reactions(wind)[0], -horizontal, "wind: the horizontal reaction");
}

// The roof's live load on the two-hinged frame against the closed form of the gable frame on two
// hinges (force method, one redundant thrust H; columns of inertia I1 and height h, rafters I2 of
// length s, rise f, span L, a load w per metre on plan over the whole span):
//   k = (I2 / I1) (h / s), m = 1 + f / h, N = 2 (k + 1) + m + m (1 + 2 m),
//   H = w L^2 (3 + 5 m) / (16 h N), M at the eaves = -H h, M at the ridge = w L^2 / 8 - H h m.
TEST_F(FrameEngineersCheckTest, TheLiveLoadOnTheTwoHingedFrameIsTheClosedForm) {
    StartTwoHingedFrame();
    const double h = kColumn, f = Rise(), s = RafterLength(), L = kWidth;
    // The roof's live load per m2 of roof, over the spacing, per metre of rafter: on plan w / cos.
    const double w = kRoofLive * kSpacing / std::cos(kAngle);
    const double k = kRafterInertia / kColumnInertia * h / s;
    const double m = 1 + f / h;
    const double N = 2 * (k + 1) + m + m * (1 + 2 * m);
    const double thrust = w * L * L * (3 + 5 * m) / (16 * h * N);
    const double eaves = thrust * h;
    const double ridge = w * L * L / 8 - thrust * h * m;

    const host::LoadCase live = Case("live load");
    EXPECT_EQ(live.Nature(), 1);
    ExpectClose(Reactions(live)[1], w * L, "live load: the vertical reaction");

    const auto foot = Model().Results().Reaction(NodeAt(0, 0), live.Number());
    ASSERT_TRUE(foot.has_value());
    ExpectClose(std::fabs((*foot)[0]), thrust, "live load: the thrust");

    // The moments at the ends of the left rafter: hogging at the eaves, sagging at the ridge.
    const int32_t leftRafter = BarBetween(0, h, L / 2, h + f);
    const bool fromEaves = Model().Bars().Get(leftRafter).StartNode().X() < 1e-6;
    const double atEaves = BendingMoment(leftRafter, live, fromEaves ? 0.0 : 1.0);
    const double atRidge = BendingMoment(leftRafter, live, fromEaves ? 1.0 : 0.0);
    ExpectClose(std::fabs(atEaves), eaves, "live load: the eaves moment");
    ExpectClose(std::fabs(atRidge), ridge, "live load: the ridge moment");
    EXPECT_LT(atEaves * atRidge, 0) << "the eaves and the ridge bend the rafter opposite ways";
}

}  // namespace
