#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"
#include "platform/host/model/ObjectServer.h"
#include "platform/host/model/PlanarObject.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <optional>

using namespace host;

namespace {

// A gable frame 20 m wide with 6 m columns and a 10 degree roof, frames 5 m apart along a 30 m
// building: bars 1 left column, 2 left rafter, 3 right rafter, 4 right column.
class SnowWindTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        PortalFrame(6);
        Model().Cases().CreateSimpleCase(1, "Self-weight", CaseNature::Dead, 1);

        generator = Model().Cases().SnowWind();
        generator.SetContour(" 1 2 3 4 5");
        generator.SetLength(30);
        generator.SetSpacing(5);
        generator.SetSwitch(1, true);
        generator.SetSwitch(2, true);
        const SnowWindParameters p = generator.Parameters();
        p.SetSite(Site::Normal);
        p.SetAltitude(300);
        p.SetWindRegion("2");
        p.SetSnowRegion("B1");
    }

    // The frame with columns of that height (nodes 1 to 5), in the model as it stands.
    void PortalFrame(double column) {
        StructureCache cache = Model().CreateCache();
        const double ridge = column + 10 * std::tan(10 * std::numbers::pi / 180);
        const int32_t a = cache.AddNode(0, 0, 0), b = cache.AddNode(0, 0, column), c = cache.AddNode(10, 0, ridge),
                      d = cache.AddNode(20, 0, column), e = cache.AddNode(20, 0, 0);
        cache.AddBar(1, a, b, "", "", 0);
        cache.AddBar(2, b, c, "", "", 0);
        cache.AddBar(3, c, d, "", "", 0);
        cache.AddBar(4, d, e, "", "", 0);
        Model().Apply(cache);
    }

    LoadCase CaseNamed(const std::string& name) const {
        const CaseServer cases = Model().Cases();
        for (int32_t i = 1; i <= cases.Count(); ++i) {
            if (cases.GetByPosition(i).Name() == name) return cases.GetByPosition(i);
        }
        ADD_FAILURE() << "no case " << name;
        return cases.GetByPosition(1);
    }

    // The load per metre of a bar, global x, y and z.
    struct Load {
        double x = 0;
        double y = 0;
        double z = 0;
    };

    static std::map<int32_t, Load> BarLoads(const LoadCase& c) {
        std::map<int32_t, Load> loads;
        for (int32_t r = 1; r <= c.RecordCount(); ++r) {
            const LoadRecord record = c.Record(r);
            EXPECT_EQ(record.Kind(), RecordKind::Uniform);
            for (int32_t bar : record.Objects().Numbers()) loads[bar] = {record.Value(0), record.Value(1), record.Value(2)};
        }
        return loads;
    }

    // Three frames 5 m apart along a 10 m building (bars 10 f + 1 to 10 f + 4 in frame f, as
    // above); purlins at the left eaves and the ridge on the left slope (bars 100 + 10 f + 1 and
    // + 2) and at the right eaves on the right slope (+ 3), between each pair of frames; a
    // gable-wall column in the middle of the front gable, up to the ridge, in two bars (201,
    // 202). The frame descriptions that list them; `feet` names the columns' feet.
    FrameDescriptions Building3D() {
        app->Project().NewProject(ProjectType::Frame3D);
        const double ridge = 6 + 10 * std::tan(10 * std::numbers::pi / 180);
        StructureCache cache = Model().CreateCache();
        std::vector<std::vector<int32_t>> nodes;
        for (int f = 0; f < 3; ++f) {
            const double y = 5.0 * f;
            nodes.push_back({cache.AddNode(0, y, 0), cache.AddNode(0, y, 6), cache.AddNode(10, y, ridge), cache.AddNode(20, y, 6),
                             cache.AddNode(20, y, 0)});
            for (int k = 0; k < 4; ++k) cache.AddBar(10 * (f + 1) + k + 1, nodes[f][k], nodes[f][k + 1], "", "", 0);
        }
        for (int f = 0; f < 2; ++f) {
            for (int k : {1, 2, 3}) cache.AddBar(100 + 10 * f + k, nodes[f][k], nodes[f + 1][k], "", "", 0);
        }
        const int32_t middleFoot = cache.AddNode(10, 0, 0);
        const int32_t middleJoint = cache.AddNode(10, 0, 3);
        cache.AddBar(201, middleFoot, middleJoint, "", "", 0);
        cache.AddBar(202, middleJoint, nodes[0][2], "", "", 0);
        Model().Apply(cache);
        feet.clear();
        for (int f = 0; f < 3; ++f) feet += " " + std::to_string(nodes[f][0]) + " " + std::to_string(nodes[f][4]);
        feet += " " + std::to_string(middleFoot);

        generator = Model().Cases().SnowWind();
        generator.SetContour(" 1 2 3 4 5");
        generator.SetLength(10);
        generator.SetSpacing(5);
        generator.Parameters().SetAltitude(300);
        generator.Parameters().SetWindRegion("2");
        generator.Parameters().SetSnowRegion("B1");
        FrameDescriptions frames;
        frames.SetCount(3);
        for (int f = 1; f <= 3; ++f) {
            for (int k = 1; k <= 4; ++k) {
                frames.Frame(f).Element(k).SetBar(10 * f + k);
                frames.Frame(f).Element(k).SetWallColumn(f != 2 && (k == 1 || k == 4));
            }
            if (f == 1) {
                for (int32_t bar : {201, 202}) {
                    FrameElement& column = frames.Frame(1).Element(frames.Frame(1).Count() + 1);
                    column.SetBar(bar);
                    column.SetWallColumn(true);
                    column.SetGable(true);
                }
            }
            if (f == 3) continue;
            FrameElement& left = frames.Frame(f).Element(frames.Frame(f).Count() + 1);
            left.SetBar(10 * f + 2);
            left.SetPurlinCount(2);
            left.SetPurlin(1, 100 + 10 * (f - 1) + 1);
            left.SetPurlin(2, 100 + 10 * (f - 1) + 2);
            FrameElement& right = frames.Frame(f).Element(frames.Frame(f).Count() + 1);
            right.SetBar(10 * f + 3);
            right.SetPurlinCount(1);
            right.SetPurlin(1, 100 + 10 * (f - 1) + 3);
        }
        return frames;
    }

    // Gives every bar a section, fixes (or pins) the feet and calculates.
    void Calculate(const char* support = "Fixed") {
        const LabelServer labels = Model().Labels();
        labels.Store(*labels.Create(LabelKind::Section, "IPE 300"));
        for (int32_t bar : Model().Selections().All(SelectionKind::Bars).Numbers()) {
            Model().Bars().Get(bar).SetLabel(LabelKind::Section, "IPE 300");
        }
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, feet), LabelKind::Support, support);
        ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
    }
    // The sum of the reactions at the feet in a case.
    std::array<double, 6> Reactions(const std::string& name) const {
        std::array<double, 6> sum{};
        for (int32_t node : Select(SelectionKind::Nodes, feet).Numbers()) {
            const std::array<double, 6> r = Model().Results().Reaction(node, CaseNamed(name).Number()).value();
            for (size_t i = 0; i < 6; ++i) sum[i] += r[i];
        }
        return sum;
    }

    SnowWindGenerator generator;
    std::string feet = " 1 5";
};

}  // namespace

// Hand calculation after docs/snow-wind.md, snow region B1 at 300 m, roof at 10 degrees:
// ground snow 550 + (300 - 200) = 650 Pa; shape coefficient 0.8; roof 520 Pa on plan.
TEST_F(SnowWindTest, SnowOnTheRoofIsTheHandCalculation) {
    generator.SetWind(false);
    EXPECT_EQ(generator.Run(), 2);  // with the accidental snow of region B1
    const LoadCase snow = CaseNamed("Snow");
    EXPECT_EQ(snow.Nature(), 3);
    const auto loads = BarLoads(snow);
    ASSERT_EQ(loads.size(), 2u);  // the rafters only
    const double perPlanMetre = 520.0 * 5;
    const double rafter = 10 / std::cos(10 * std::numbers::pi / 180);
    for (int32_t bar : {2, 3}) {
        EXPECT_DOUBLE_EQ(loads.at(bar).x, 0);
        EXPECT_NEAR(loads.at(bar).z, -perPlanMetre * std::cos(10 * std::numbers::pi / 180), 1e-9);
    }
    // The loads sum to the pressure on the plan area that the frame carries.
    EXPECT_NEAR(2 * loads.at(2).z * rafter, -520.0 * 20 * 5, 1e-6);
}

// Wind zone 2, normal site: q10 = 600 Pa; the largest dimension 20 m gives delta 0.78; the
// building is below 10 m, so the height factor is 1: q = 468 Pa. gamma0 0.85: walls +0.8 windward,
// -(1.3 x 0.85 - 0.8) = -0.305 leeward; roof at 10 degrees -0.22 windward, -0.26 leeward; closed
// building: Ci = +0.6 (1.8 - 1.3 x 0.85) = +0.417 or -0.6 (1.3 x 0.85 - 0.8) = -0.183.
// The ground snow by region and altitude (docs/snow-wind.md): regions A1 to D grow by A - 200,
// 1.5 A - 450, 3.5 A - 2450 Pa; region E by 1.5 A - 300, 3.5 A - 1300, 7 A - 4800 Pa.
TEST_F(SnowWindTest, TheGroundSnowGrowsWithAltitudeByTheRegionsLaw) {
    generator.SetWind(false);
    const struct {
        const char* region;
        double altitude;
        double ground;
    } table[] = {
        {"B1", 200, 550},          {"B1", 500, 550 + 300},  {"B1", 800, 550 + 750},    {"B1", 1500, 550 + 2800},
        {"E", 200, 1400},          {"E", 500, 1400 + 450},  {"E", 800, 1400 + 1500},   {"E", 1000, 1400 + 2200},
        {"E", 2000, 1400 + 9200},  {"A1", 1000, 450 + 1050}, {"D", 800, 900 + 750},
    };
    for (const auto& row : table) {
        generator.Parameters().SetSnowRegion(row.region);
        generator.Parameters().SetAltitude(row.altitude);
        generator.Run();
        EXPECT_NEAR(BarLoads(CaseNamed("Snow")).at(2).z, -0.8 * row.ground * 5 * std::cos(10 * std::numbers::pi / 180), 1e-6)
            << row.region << " at " << row.altitude << " m";
    }
}

TEST_F(SnowWindTest, WindPressuresOnEachZoneAreTheHandCalculation) {
    generator.SetSnow(false);
    EXPECT_EQ(generator.Run(), 6);
    const double q = 468, width = 5, s = std::sin(10 * std::numbers::pi / 180), c = std::cos(10 * std::numbers::pi / 180);
    // Net coefficient (Ce - Ci) per bar, and the bar's outward normal (x, z).
    const std::map<int32_t, std::pair<double, double>> normal = {{1, {-1, 0}}, {2, {-s, c}}, {3, {s, c}}, {4, {1, 0}}};
    struct Expected {
        const char* name;
        std::map<int32_t, double> net;
    };
    const Expected table[] = {
        {"Wind side left +int", {{1, 0.8 - 0.417}, {2, -0.22 - 0.417}, {3, -0.26 - 0.417}, {4, -0.305 - 0.417}}},
        {"Wind side left -int", {{1, 0.8 + 0.183}, {2, -0.22 + 0.183}, {3, -0.26 + 0.183}, {4, -0.305 + 0.183}}},
        {"Wind side right +int", {{1, -0.305 - 0.417}, {2, -0.26 - 0.417}, {3, -0.22 - 0.417}, {4, 0.8 - 0.417}}},
        {"Wind gable +int", {{1, -0.305 - 0.417}, {2, -0.28 - 0.417}, {3, -0.28 - 0.417}, {4, -0.305 - 0.417}}},
        {"Wind gable -int", {{1, -0.305 + 0.183}, {2, -0.28 + 0.183}, {3, -0.28 + 0.183}, {4, -0.305 + 0.183}}},
    };
    for (const Expected& e : table) {
        const LoadCase wind = CaseNamed(e.name);
        EXPECT_EQ(wind.Nature(), 2);
        const auto loads = BarLoads(wind);
        for (const auto& [bar, net] : e.net) {
            // A positive net coefficient presses on the face, against its outward normal.
            EXPECT_NEAR(loads.at(bar).x, -net * q * width * normal.at(bar).first, 1e-6) << e.name << " bar " << bar;
            EXPECT_NEAR(loads.at(bar).z, -net * q * width * normal.at(bar).second, 1e-6) << e.name << " bar " << bar;
        }
    }
}

// Zone 2, the right wall out of the wind with the overpressure inside: net -0.722, q = 600 ks x
// delta x 1. A protected site takes no reduction (no source here gives its factor: the safe
// side); an exposed one raises q10 by 1.30 and keeps delta 0.78 (ks x delta only limits
// reductions); a coastal area is exposed whatever the site chosen.
TEST_F(SnowWindTest, TheSiteFactorNeverReducesThePressure) {
    generator.SetSnow(false);
    const struct {
        int32_t site;
        bool coastal;
        double q;
    } table[] = {
        {Site::Protected, false, 600 * 0.78},
        {Site::Normal, false, 600 * 0.78},
        {Site::Exposed, false, 600 * 1.30 * 0.78},
        {Site::Protected, true, 600 * 1.30 * 0.78},
    };
    for (const auto& row : table) {
        generator.Parameters().SetSite(row.site);
        generator.Parameters().SetCoastalArea(row.coastal);
        generator.Run();
        EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(4).x, 0.722 * row.q * 5, 1e-6)
            << "site " << row.site << (row.coastal ? " coastal" : "");
    }
}

TEST_F(SnowWindTest, OpeningsMinimumNetAndManualValuesFollowTheirRules) {
    const SnowWindParameters p = generator.Parameters();
    generator.SetSnow(false);
    p.SetDoor(Wall::Left, true);
    p.SetDoorPermeability(Wall::Left, 35);  // the windward wall open: Ci = +0.8
    p.SetCeCiMinimum(true);
    p.SetAutomaticWindPressure(false);
    p.SetWindPressure(1000);  // replaces region and site: q = 1000 x 0.78
    generator.Run();
    const auto loads = BarLoads(CaseNamed("Wind side left +int"));
    // Left wall: 0.8 - 0.8 = 0, held to -0.3 (suction, pulling outwards against -x).
    EXPECT_NEAR(loads.at(1).x, -0.3 * 780 * 5, 1e-6);
    // Right wall: -0.305 - 0.8 stays as it is.
    EXPECT_NEAR(loads.at(4).x, 1.105 * 780 * 5, 1e-6);
    // Half open (20 %): Ci interpolated halfway between closed +0.417 and open +0.8.
    p.SetDoorPermeability(Wall::Left, 20);
    generator.Run();
    EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(4).x, (0.305 + (0.417 + 0.8) / 2) * 780 * 5, 1e-6);
}

TEST_F(SnowWindTest, RedistributionAndAccidentalSnowMakeTheirCases) {
    generator.SetWind(false);
    generator.Parameters().SetSnowRedistribution(true);
    generator.Parameters().SetSnowRegion("B1");  // accidental snow 1000 Pa
    EXPECT_EQ(generator.Run(), 4);
    const auto half = BarLoads(CaseNamed("Snow half on left slope"));
    EXPECT_NEAR(half.at(2).z, 0.5 * half.at(3).z, 1e-9);
    const LoadCase accidental = CaseNamed("Snow accidental");
    EXPECT_EQ(accidental.Nature(), 5);
    EXPECT_NEAR(BarLoads(accidental).at(2).z, -0.8 * 1000 * 5 * std::cos(10 * std::numbers::pi / 180), 1e-9);
}

// The generator names its cases in the host's note language (the note prints them), the sign of
// the internal pressure kept; the interface's language does not matter.
TEST_F(SnowWindTest, TheCasesAreNamedInTheNotesLanguage) {
    app->Preferences().SetLanguage(ApplicationPreferences::kInterfaceLanguage, ApplicationPreferences::kEnglish);
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    generator.Parameters().SetSnowRedistribution(true);
    generator.Parameters().SetSnowRegion("B1");
    generator.Run();
    std::vector<std::string> names;
    for (int32_t p = 1; p <= Model().Cases().Count(); ++p) names.push_back(Model().Cases().GetByPosition(p).Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Self-weight", "Neige", "Neige, moitié sur le versant gauche", "Neige, moitié sur le versant droit",
                                               "Neige accidentelle", "Vent latéral gauche +int", "Vent latéral gauche -int",
                                               "Vent latéral droit +int", "Vent latéral droit -int", "Vent sur pignon +int",
                                               "Vent sur pignon -int"}));
}

// An eaves canopy 2 m long at the head of the left column, falling 0.2 m to its tip, walked out
// and back by the contour: its upper face takes the snow of its angle (5.71 degrees: 0.8 x 650 Pa
// on plan) in every snow case, the redistribution included; the wind on it is not made.
TEST_F(SnowWindTest, AnEavesCanopyTakesTheSnowOfItsPlan) {
    StructureCache cache = Model().CreateCache();
    cache.AddBar(5, 2, cache.AddNode(-2, 0, 5.8), "", "", 0);
    Model().Apply(cache);
    generator.SetContour(" 1 2 6 2 3 4 5");
    generator.Parameters().SetSnowRedistribution(true);
    generator.Run();
    const double angle = std::atan(0.1);
    for (const char* name : {"Snow", "Snow half on left slope", "Snow half on right slope"}) {
        EXPECT_NEAR(BarLoads(CaseNamed(name)).at(5).z, -520.0 * 5 * std::cos(angle), 1e-9) << name;
    }
    EXPECT_NEAR(BarLoads(CaseNamed("Snow half on left slope")).at(2).z, -0.5 * 520 * 5 * std::cos(10 * std::numbers::pi / 180), 1e-9);
    for (const char* name : {"Wind side left +int", "Wind gable -int"}) EXPECT_FALSE(BarLoads(CaseNamed(name)).contains(5)) << name;
    // The wall under the canopy keeps its load; the canopy widens the frame's face to 22 m, which
    // gives delta 0.78 - 0.03 x 2 / 10 = 0.774.
    EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(1).x, (0.8 - 0.417) * 600 * 0.774 * 5, 1e-6);
}

// A canopy whose root stands partway up the column (a crane hall's canopy at 4.5 m): the contour
// walks the wall up to the root, out and back, and on up to the head. The column, one bar from
// foot to head past the root, still lies on one wall and takes the whole wall's wind.
TEST_F(SnowWindTest, ACanopyBelowTheColumnHeadLeavesTheWallItsWind) {
    StructureCache cache = Model().CreateCache();
    const int32_t root = cache.AddNode(0, 0, 4.5);
    cache.AddBar(5, root, cache.AddNode(-2, 0, 4.5), "", "", 0);
    Model().Apply(cache);
    generator.SetContour(" 1 6 7 6 2 3 4 5");
    generator.Run();
    const double q = 600 * 0.774;  // the canopy widens the face to 22 m, as above
    const auto wind = BarLoads(CaseNamed("Wind side left +int"));
    ASSERT_TRUE(wind.contains(1));
    EXPECT_NEAR(wind.at(1).x, (0.8 - 0.417) * q * 5, 1e-6);
    EXPECT_NEAR(wind.at(4).x, -(-0.305 - 0.417) * q * 5, 1e-6);
    EXPECT_NEAR(BarLoads(CaseNamed("Snow")).at(5).z, -520.0 * 5, 1e-9);
}

// Columns on footings of different depths (the right one 1 m deeper, the frame wizard's asymmetric
// frame): the walk's ends stand at two levels, each below the rest of the contour. It closes, the
// lower foot being the ground, and the deeper column takes the wind of its wall.
TEST_F(SnowWindTest, FootingsOfDifferentDepthsCloseTheContour) {
    StructureCache cache = Model().CreateCache();
    cache.AddBar(5, 4, cache.AddNode(20, 0, -1), "", "", 0);
    Model().Apply(cache);
    generator.SetContour(" 1 2 3 4 6");
    EXPECT_EQ(generator.Run(), 8);
    EXPECT_TRUE(BarLoads(CaseNamed("Wind side left +int")).contains(5));
    EXPECT_TRUE(BarLoads(CaseNamed("Snow")).contains(2));
}

TEST_F(SnowWindTest, RunningAgainReplacesTheGeneratorsCasesOnly) {
    const int32_t made = generator.Run();
    EXPECT_EQ(made, 8);
    const std::vector<int32_t> first = generator.Cases();
    EXPECT_EQ(generator.Run(), made);
    EXPECT_EQ(generator.Cases(), first);
    EXPECT_EQ(Model().Cases().Count(), 1 + made);
    EXPECT_EQ(Model().Cases().Get(1)->Name(), "Self-weight");
}

TEST_F(SnowWindTest, BadInputMakesNoCaseAndNamesTheInput) {
    const std::pair<const char*, std::function<void()>> faults[] = {
        {"does not close", [&] { generator.SetContour("1 2 3 4"); }},
        {"does not close", [&] { generator.SetContour("2 3 4 5"); }},
        {"node 9", [&] { generator.SetContour("1 2 3 9 5"); }},
        {"wind region \"VII\"", [&] { generator.Parameters().SetWindRegion("VII"); }},
        {"snow region \"5C\"", [&] { generator.Parameters().SetSnowRegion("5C"); }},
        {"altitude -1", [&] { generator.Parameters().SetAltitude(-1); }},
        {"spacing -5", [&] { generator.SetSpacing(-5); }},
        {"length -30", [&] { generator.SetLength(-30); }},
    };
    for (const auto& [message, spoil] : faults) {
        TearDown();
        SetUp();
        generator.Run();
        const int32_t before = Model().Cases().Count();
        spoil();
        try {
            generator.Run();
            ADD_FAILURE() << message << ": no error";
        } catch (const core::HostError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        EXPECT_EQ(Model().Cases().Count(), before) << message;
    }
}

// Three frames 5 m apart; purlins at the left eaves and the ridge on the left slope and at the
// right eaves on the right slope, between each pair of frames.
TEST_F(SnowWindTest, In3DPurlinsCarryTheRoofAndEndFramesHalfAWidth) {
    const FrameDescriptions frames = Building3D();
    const double ridge = 6 + 10 * std::tan(10 * std::numbers::pi / 180);
    generator.Run();
    EXPECT_EQ(generator.Cases().size(), 2u + 6u);
    generator.SetFrames(frames);  // handed over after the run: the cases are made again with them

    const auto snow = BarLoads(CaseNamed("Snow"));
    double total = 0;
    for (const auto& [bar, load] : snow) {
        EXPECT_GT(bar, 100) << "only purlins carry snow";
        total += load.z * 5;  // each purlin is 5 m long
    }
    EXPECT_NEAR(total, -520.0 * 20 * 10, 1e-6);
    const double slope = 10 / std::cos(10 * std::numbers::pi / 180);
    EXPECT_NEAR(snow.at(101).z, -520.0 * slope / 2 * std::cos(10 * std::numbers::pi / 180), 1e-9);

    const auto wind = BarLoads(CaseNamed("Wind side left +int"));
    EXPECT_NEAR(wind.at(11).x, wind.at(21).x / 2, 1e-9);  // front frame's column: half a width
    EXPECT_NEAR(wind.at(31).x, wind.at(21).x / 2, 1e-9);
    EXPECT_FALSE(wind.contains(12));
    // Each element takes the size factor of the surface it carries: the inner frame's column its
    // frame's face, 20 m (delta 0.78, q = 468 Pa), over its 5 m width; a purlin of the left slope
    // its span of 5 m by its band of 5 / cos 10 = 5.0771 m (delta 0.87 - 0.04 x 0.0771 / 5 =
    // 0.869383, q = 521.63 Pa), 11 % more than the frame's.
    EXPECT_NEAR(wind.at(21).x, (0.8 - 0.417) * 468 * 5, 1e-6);
    const double band = 5 / std::cos(10 * std::numbers::pi / 180);
    EXPECT_NEAR(wind.at(101).z, (0.22 + 0.417) * 600 * (0.87 - 0.04 * (band - 5) / 5) * band * std::cos(10 * std::numbers::pi / 180), 1e-6);

    // The gable walls, each column the strip of gable halfway to its neighbours from the ground
    // up to the roof, the triangle included, spread over the column's length. Rear gable: the
    // corner columns carry half of it each, 10 m wide. Front gable: the corners 5 m (up to the
    // roof at 6 + 5 tan 10 = 6.88 m), the middle column 10 m up to the ridge, shared by its two
    // bars. The front gable faces the wind along the ridge (+0.8), the rear one is leeward: the
    // building is 10 m long, h/b = 0.78 is beyond 0.5, so -(1.3 x 1 - 0.8) = -0.5; closed:
    // Ci = +0.417. Each column takes the size factor of its own strip, by the larger of its width
    // and the column's height (table delta, linear between its points): a front corner 6 m,
    // delta = 0.87 - 0.04 x 1/5 = 0.862, q = 600 x 0.862 = 517.2 Pa; the middle column 10 m and
    // the rear corners 10 m, delta = 0.83, q = 498 Pa.
    const double halfGable = 10 * (6 + ridge) / 2;
    const double atFive = 6 + 5 * std::tan(10 * std::numbers::pi / 180);
    const double corner = 5 * (6 + atFive) / 2, middle = 10 * (atFive + ridge) / 2;
    const auto gable = BarLoads(CaseNamed("Wind gable +int"));
    EXPECT_NEAR(gable.at(11).y, (0.8 - 0.417) * 517.2 * corner / 6, 1e-6);
    EXPECT_NEAR(gable.at(201).y, (0.8 - 0.417) * 498 * middle / ridge, 1e-6);
    EXPECT_NEAR(gable.at(202).y, gable.at(201).y, 1e-9);
    EXPECT_NEAR(gable.at(34).y, (0.5 + 0.417) * 498 * halfGable / 6, 1e-6);
    EXPECT_EQ(gable.at(21).y, 0);  // an inner frame's column stands in no gable wall
    EXPECT_NEAR(wind.at(31).y, (0.5 + 0.417) * 498 * halfGable / 6, 1e-6);  // side wind: suction on both gables

    // Through the calculation: the purlins bring the snow of the whole roof plan to the feet, and
    // the four corner columns the gable walls' pressure on the gables' whole area.
    Calculate();
    EXPECT_NEAR(Reactions("Snow")[2], 520.0 * 20 * 10, 1e-6);
    const double front = (0.8 - 0.417) * (2 * corner * 517.2 + middle * 498);
    EXPECT_NEAR(Reactions("Wind gable +int")[1], -(front + (0.5 + 0.417) * 2 * halfGable * 498), 1e-6);
}

// The generated loads balance the support reactions that the calculation finds: their sums are
// the pressures of the hand calculation times the areas the frame carries.
TEST_F(SnowWindTest, TheReactionsBalancePressureTimesArea) {
    generator.Run();
    Calculate();
    EXPECT_NEAR(Reactions("Snow")[2], 520.0 * 20 * 5, 1e-6);
    EXPECT_NEAR(Reactions("Snow")[0], 0, 1e-6);

    // Wind from the left, overpressure inside: both walls and the rise of each slope push along
    // +x, the slopes lift the roof's plan area.
    const double q = 468, rise = 10 * std::tan(10 * std::numbers::pi / 180);
    const double along = q * 5 * ((0.8 - 0.417) * 6 + (0.305 + 0.417) * 6 - (0.22 + 0.417) * rise + (0.26 + 0.417) * rise);
    const double uplift = q * 5 * 10 * ((0.22 + 0.417) + (0.26 + 0.417));
    EXPECT_NEAR(Reactions("Wind side left +int")[0], -along, 1e-6);
    EXPECT_NEAR(Reactions("Wind side left +int")[2], -uplift, 1e-6);
}

// In 3D the claddings of the roof slopes take the roof's snow and wind as pressures, which the
// analysis carries to the purlins beneath; the walls and gables stay on their columns. The sums
// are the hand calculation's pressures times the slopes' areas.
TEST_F(SnowWindTest, In3DTheRoofCladdingsCarryTheRoofsPressures) {
    const FrameDescriptions frames = Building3D();
    const double ridge = 6 + 10 * std::tan(10 * std::numbers::pi / 180);
    const LabelServer labels = Model().Labels();
    std::optional<Label> onPurlins = labels.Create(LabelKind::Cladding, "On purlins");
    onPurlins->Cladding().direction = 1;
    labels.Store(*onPurlins);
    const ObjectServer objects = Model().Objects();
    for (const auto& [number, x] : {std::pair{301, 0.0}, {302, 20.0}}) {
        const PlanarObject slope = objects.CreateContour(number, {{x, 0, 6}, {x, 10, 6}, {10, 10, ridge}, {10, 0, ridge}});
        slope.SetMainPartLabel(LabelKind::Cladding, "On purlins");
    }
    generator.SetFrames(frames);
    generator.Run();

    const double cosine = std::cos(10 * std::numbers::pi / 180), slope = 10 / cosine;
    const LoadCase snow = CaseNamed("Snow");
    ASSERT_EQ(snow.RecordCount(), 1);  // nothing on the bars
    EXPECT_EQ(snow.Record(1).Kind(), RecordKind::ContourLoad);
    EXPECT_EQ(snow.Record(1).Objects().Text(), "301 302");
    EXPECT_NEAR(snow.Record(1).Value(2), -520.0 * cosine, 1e-9);  // 520 Pa on plan, per m2 of slope

    // Wind from the left, overpressure inside: the slopes' net pressures (-0.22 - 0.417) and
    // (-0.26 - 0.417) lift them along their outward normals; the columns of the long walls still
    // carry the walls at the frame's q = 600 x 0.78 = 468 Pa. A slope's pressure reaches its
    // purlins, which take the size factor of their own surface, 5 m between frames by the band
    // of slope each carries (slope 10 / cos 10 = 10.1543 m): on the left two purlins, each a band
    // of 5.0771 m, delta = 0.87 - 0.04 x 0.0771 / 5 = 0.869383; on the right one purlin with the
    // whole slope, delta = 0.83 - 0.03 x 0.1543 / 5 = 0.829074.
    const LoadCase wind = CaseNamed("Wind side left +int");
    const double halfSlope = 5 / std::cos(10 * std::numbers::pi / 180), wholeSlope = 2 * halfSlope;
    const double deltaLeft = 0.87 - 0.04 * (halfSlope - 5) / 5, deltaRight = 0.83 - 0.03 * (wholeSlope - 10) / 5;
    const double windward = (-0.22 - 0.417) * 600 * deltaLeft, leeward = (-0.26 - 0.417) * 600 * deltaRight;
    const double sine = std::sin(10 * std::numbers::pi / 180);
    std::map<int32_t, std::array<double, 3>> pressures;
    for (int32_t r = 1; r <= wind.RecordCount(); ++r) {
        const LoadRecord record = wind.Record(r);
        if (record.Kind() != RecordKind::ContourLoad) continue;
        for (int32_t n : record.Objects().Numbers()) pressures[n] = {record.Value(0), record.Value(1), record.Value(2)};
    }
    ASSERT_EQ(pressures.size(), 2u);
    EXPECT_NEAR(pressures[301][0], windward * sine, 1e-9);  // the outward normal (-sin, 0, cos)
    EXPECT_NEAR(pressures[301][2], -windward * cosine, 1e-9);
    EXPECT_NEAR(pressures[302][0], -leeward * sine, 1e-9);
    EXPECT_NEAR(pressures[302][2], -leeward * cosine, 1e-9);

    Calculate();
    EXPECT_NEAR(Reactions("Snow")[2], 520.0 * 20 * 10, 1e-6);
    // The leeward wall of this 10 m long building: -0.5 (h/b = 0.78).
    const double along = 468 * 10 * ((0.8 - 0.417) * 6 + (0.5 + 0.417) * 6) + (windward - leeward) * slope * 10 * sine;
    EXPECT_NEAR(Reactions("Wind side left +int")[0], -along, 1e-6);
    EXPECT_NEAR(Reactions("Wind side left +int")[2], (windward + leeward) * slope * 10 * cosine, 1e-6);
}

// The worked example of docs/snow-wind.md: the frame above in a commune of wind zone 3 and snow
// region C2 (Béziers, Hérault, in the climate files), taken at 400 m, normal site, closed; the
// feet pinned, so that the vertical reactions follow from the moments alone.
// Snow: s0 = 650 + (400 - 200) = 850 Pa; roof 0.8 x 850 = 680 Pa on plan; accidental
// 0.8 x 1350 = 1080 Pa. Wind: q = 750 x 0.78 x 1 = 585 Pa; coefficients as for zone 2 above.
// The reactions at the two fixed feet balance the loads: the vertical ones by the moments about
// the left foot, the horizontal ones in their sum.
TEST_F(SnowWindTest, TheWorkedExampleInZone3AndRegionC2At400m) {
    generator.Parameters().SetWindRegion("3");
    generator.Parameters().SetSnowRegion("C2");
    generator.Parameters().SetAltitude(400);
    EXPECT_EQ(generator.Run(), 8);  // snow, accidental snow and six wind cases
    Calculate("Pinned");
    const double b = 5, rise = 10 * std::tan(10 * std::numbers::pi / 180), cosine = std::cos(10 * std::numbers::pi / 180);
    const auto footZ = [&](const char* name, int32_t foot) {
        return Model().Results().Reaction(foot, CaseNamed(name).Number()).value()[2];
    };

    EXPECT_NEAR(BarLoads(CaseNamed("Snow")).at(2).z, -680 * b * cosine, 1e-6);  // 3348.346360 N/m
    EXPECT_NEAR(footZ("Snow", 1), 680 * 20 * b / 2, 1e-6);                     // 34 000 N each
    EXPECT_NEAR(footZ("Snow", 5), 680 * 20 * b / 2, 1e-6);
    EXPECT_NEAR(Reactions("Snow accidental")[2], 1080 * 20 * b, 1e-6);  // 108 000 N

    // Wind from the left, overpressure inside: net coefficients of the left wall, the left and
    // the right slope and the right wall, each piece's force (x, z) at its middle.
    const double q = 585;
    const double c[4] = {0.8 - 0.417, -0.22 - 0.417, -0.26 - 0.417, -0.305 - 0.417};
    const auto loads = BarLoads(CaseNamed("Wind side left +int"));
    EXPECT_NEAR(loads.at(1).x, c[0] * q * b, 1e-6);   // 1120.275 N/m
    EXPECT_NEAR(loads.at(4).x, -c[3] * q * b, 1e-6);  // 2111.85 N/m
    const struct {
        double fx, fz, x, z;
    } forces[] = {
        {c[0] * q * b * 6, 0, 0, 3},
        {c[1] * q * b * rise, -c[1] * q * b * 10, 5, 6 + rise / 2},
        {-c[2] * q * b * rise, -c[2] * q * b * 10, 15, 6 + rise / 2},
        {-c[3] * q * b * 6, 0, 20, 3},
    };
    double fx = 0, fz = 0, moment = 0;
    for (const auto& f : forces) {
        fx += f.fx;
        fz += f.fz;
        moment += f.x * f.fz - f.z * f.fx;
    }
    const double right = -moment / 20;  // -16 529.852553 N
    EXPECT_NEAR(Reactions("Wind side left +int")[0], -fx, 1e-6);  // -19 599.052567 N
    EXPECT_NEAR(footZ("Wind side left +int", 5), right, 1e-6);
    EXPECT_NEAR(footZ("Wind side left +int", 1), -fz - right, 1e-6);  // -21 904.647447 N
}

// gamma0 by the building's proportions: a building whose height is more than half its width or
// its length takes, for each coefficient that gamma0 enters, its most unfavourable value over
// 0.85 to 1: walls out of the wind -(1.3 x 1 - 0.8) = -0.5, the closed building's internal
// overpressure +0.417 (its value at 0.85) and underpressure -0.6 (1.3 x 1 - 0.8) = -0.3.
TEST_F(SnowWindTest, Gamma0FollowsTheBuildingsProportions) {
    generator.SetSnow(false);
    const double q = 468, b = 5;
    const struct {
        double length;
        const char* building;
        double leeward, over, under;
    } table[] = {
        {30, "low: h/a 0.39, h/b 0.26", -0.305, 0.417, -0.183},
        {14, "h/b 0.55", -0.5, 0.417, -0.3},
    };
    for (const auto& row : table) {
        generator.SetLength(row.length);
        generator.Run();
        EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(4).x, -(row.leeward - row.over) * q * b, 1e-6) << row.building;
        EXPECT_NEAR(BarLoads(CaseNamed("Wind side left -int")).at(1).x, (0.8 - row.under) * q * b, 1e-6) << row.building;
    }

    // A tall frame, its columns 12 m high (h/a = 13.76 / 20): constant pressure over the height,
    // q = 600 x 0.78 x kh(13.76 m).
    app->Project().NewProject(ProjectType::PlaneFrame);
    PortalFrame(12);
    const double ridge = 12 + 10 * std::tan(10 * std::numbers::pi / 180);
    generator = Model().Cases().SnowWind();
    generator.SetContour(" 1 2 3 4 5");
    generator.SetLength(30);
    generator.SetSpacing(5);
    generator.SetSnow(false);
    generator.Parameters().SetWindRegion("2");
    generator.Parameters().SetVariableWindPressure(false);
    generator.Run();
    const double tallQ = 600 * 0.78 * 2.5 * (ridge + 18) / (ridge + 60);
    EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(4).x, (0.5 + 0.417) * tallQ * b, 1e-6);
}

// Older model files and templates keep the region names of the maps they were made with: the
// snow names read as the current region given in snow-wind.xml, the older codes' wind regions
// I to IV keep the older map's pressures (zone 4's where that map has none).
TEST_F(SnowWindTest, OlderRegionNamesStayReadable) {
    const struct {
        const char* wind;
        double q10;
        const char* snow;
        double ground, accidental;
    } table[] = {
        {"I", 500, "1A", 450, 1000},  {"II", 700, "1B", 450, 1000}, {"III", 900, "2A", 550, 1350},
        {"IV", 900, "2B", 550, 1350}, {"V", 1200, "3", 650, 1350},  {"4", 900, "4", 900, 1800},
    };
    for (const auto& row : table) {
        generator.Parameters().SetWindRegion(row.wind);
        generator.Parameters().SetSnowRegion(row.snow);
        generator.Parameters().SetAltitude(200);
        generator.Run();
        EXPECT_NEAR(BarLoads(CaseNamed("Snow")).at(2).z, -0.8 * row.ground * 5 * std::cos(10 * std::numbers::pi / 180), 1e-6) << row.snow;
        EXPECT_NEAR(BarLoads(CaseNamed("Snow accidental")).at(2).z, -0.8 * row.accidental * 5 * std::cos(10 * std::numbers::pi / 180), 1e-6)
            << row.snow;
        EXPECT_NEAR(BarLoads(CaseNamed("Wind side left +int")).at(1).x, (0.8 - 0.417) * row.q10 * 0.78 * 5, 1e-6) << row.wind;
    }
}

// The site's climate, which a note states, is what a run takes: the table's q10 and ks of the
// wind region (zone 3, exposed: 750 Pa and 1.25), the s0 of the snow region with its increase
// (C2 at 400 m, law 1: 650 + (400 - 200) = 850 Pa); or the pressures typed in their place.
TEST_F(SnowWindTest, TheSitesClimateIsWhatTheRunTakes) {
    const SnowWindParameters p = generator.Parameters();
    p.SetWindRegion("3");
    p.SetSnowRegion("C2");
    p.SetAltitude(400);
    p.SetSite(Site::Exposed);
    SnowWindSite site = generator.Site();
    EXPECT_EQ(site.windRegion, "3");
    EXPECT_EQ(site.snowRegion, "C2");
    EXPECT_FALSE(site.windTyped);
    EXPECT_DOUBLE_EQ(site.q10, 750);
    EXPECT_DOUBLE_EQ(site.ks, 1.25);
    EXPECT_FALSE(site.snowTyped);
    EXPECT_DOUBLE_EQ(site.s0, 650);
    EXPECT_DOUBLE_EQ(site.GroundSnow(), 850);
    // The run's snow on the 10 degree slope is 0.8 of that ground snow.
    generator.Run();
    EXPECT_NEAR(BarLoads(CaseNamed("Snow")).at(2).z, -0.8 * site.GroundSnow() * 5 * std::cos(10 * std::numbers::pi / 180), 1e-6);

    p.SetAutomaticWindPressure(false);
    p.SetWindPressure(1000);
    p.SetAutomaticNormalSnow(false);
    p.SetNormalSnowPressure(700);
    site = generator.Site();
    EXPECT_TRUE(site.windTyped);
    EXPECT_DOUBLE_EQ(site.q10, 1000);
    EXPECT_DOUBLE_EQ(site.ks, 1);
    EXPECT_TRUE(site.snowTyped);
    EXPECT_DOUBLE_EQ(site.GroundSnow(), 700);

    // A region the table does not know is refused as a run refuses it.
    p.SetAutomaticWindPressure(true);
    p.SetWindRegion("9");
    EXPECT_THROW(generator.Site(), core::HostError);
}
