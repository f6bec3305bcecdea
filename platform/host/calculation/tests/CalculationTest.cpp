// The calculation engine observed through the object model: results against hand calculations,
// nodes lying on bars, validity, combinations and structures that cannot be calculated.
#include "platform/host/tests/HostFixture.h"

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/model/Results.h"

#include <cmath>
#include <functional>

namespace {

constexpr double kSpan = 6.0;
constexpr const char* kSection = "IPE 300";

class CalculationTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Project().NewProject(host::ProjectType::PlaneFrame);
        const std::optional<host::Label> section = Model().Labels().Create(host::LabelKind::Section, kSection);
        Model().Labels().Store(*section);
        host::Label roller(host::LabelKind::Support, "Roller", host::SupportData{});
        roller.Support().UZ = 1;
        Model().Labels().Store(roller);
        const host::SectionData s = Model().Labels().Get(host::LabelKind::Section, kSection).Section();
        A = s.values.at(host::SectionValue::Area);
        Iy = s.values.at(host::SectionValue::SecondMomentY);
        const host::MaterialData m = Model().Labels().Get(host::LabelKind::Material, "S235").Material();
        E = m.youngModulus;
        unitWeight = m.unitWeight;
        alpha = m.thermalExpansion;
    }

    // Bar 1 from (0,0,0) to (kSpan,0,0) on a pinned support and a roller.
    void SimpleBeam() const {
        host::StructureCache cache = Model().CreateCache();
        const int32_t a = cache.AddNode(0, 0, 0);
        const int32_t b = cache.AddNode(kSpan, 0, 0);
        cache.AddBar(1, a, b, kSection, "", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1"), 0, "Pinned");
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "2"), 0, "Roller");
    }

    host::LoadRecord AddRecord(int32_t caseNumber, int32_t kind, const std::string& objects,
                               std::initializer_list<std::pair<int32_t, double>> values) const {
        std::optional<host::LoadCase> loadCase = Model().Cases().Get(caseNumber);
        if (!loadCase) loadCase = Model().Cases().CreateSimpleCase(caseNumber, "case", host::CaseNature::Dead, 1);
        const host::LoadRecord record = loadCase->Record(loadCase->AddRecord(kind));
        for (const auto& [index, value] : values) record.SetValue(index, value);
        record.Objects().ReadText(objects);
        return record;
    }

    host::CalculationEngine& Engine() const { return app->Project().CalcEngine(); }
    host::Results Results() const { return Model().Results(); }
    double MY(int32_t bar, int32_t loadCase, double position) const {
        return Results().BarForces(bar, loadCase, position).value().MY;
    }

    double A = 0.0;
    double Iy = 0.0;
    double E = 0.0;
    double unitWeight = 0.0;
    double alpha = 0.0;
};

constexpr double P = -12e3;
constexpr double w = -4e3;

// Each load record kind the wizards write, on a simple beam, against its closed form.
TEST_F(CalculationTest, EveryRecordKindAgreesWithTheHandCalculation) {
    SimpleBeam();
    AddRecord(1, host::RecordKind::PointLoadOnBar, "1", {{2, P}, {6, kSpan / 2}});
    AddRecord(2, host::RecordKind::Uniform, "1", {{2, w}});
    AddRecord(3, host::RecordKind::Trapezoidal, "1", {{5, w}, {2, w}, {7, 0.0}, {6, kSpan}});
    AddRecord(4, host::RecordKind::SelfWeight, "1", {{2, -1.0}});
    AddRecord(5, host::RecordKind::NodalForce, "2", {{0, 1e4}});
    AddRecord(6, host::RecordKind::PointLoadOnBar, "1", {{4, 9e3}, {6, 0.0}});
    // A triangle from 0 at the start to w at the end: the reaction at the end is wL/3.
    AddRecord(7, host::RecordKind::Trapezoidal, "1", {{5, 0.0}, {2, w}, {7, 0.0}, {6, kSpan}});
    Engine().GenerateModel();
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();

    const double L = kSpan;
    EXPECT_NEAR(MY(1, 1, 0.5), -P * L / 4, 1e-6);
    EXPECT_NEAR(MY(1, 2, 0.5), -w * L * L / 8, 1e-6);
    EXPECT_NEAR(MY(1, 3, 0.5), -w * L * L / 8, 1e-6);
    EXPECT_NEAR(MY(1, 4, 0.5), unitWeight * A * L * L / 8, 1e-6);
    EXPECT_NEAR(Results().BarForces(1, 5, 0.3)->FX, 1e4, 1e-6);
    // A moment M at the start of a simple beam: MY falls linearly from -M... to 0 at the end.
    EXPECT_NEAR(std::abs(MY(1, 6, 0.5)), 9e3 / 2, 1e-6);
    EXPECT_NEAR(Results().Reaction(2, 7).value()[2], -w * L / 3, 1e-6);
    EXPECT_NEAR(Results().BarDeflection(1, 2, 0.5).value()[2], 5 * w * std::pow(L, 4) / (384 * E * Iy), 1e-12);
    EXPECT_EQ(Results().Valid(), host::Results::kStillValid);
}

// A bar fixed at both ends and heated: N = -E A α ΔT.
TEST_F(CalculationTest, ThermalLoadOnARestrainedBar) {
    SimpleBeam();
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1 2"), 0, "Fixed");
    AddRecord(1, host::RecordKind::Thermal, "1", {{2, 25.0}});
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();
    EXPECT_NEAR(Results().BarForces(1, 1, 0.5)->FX, -E * A * alpha * 25.0, 1e-6);
}

// A hanger whose top node lies on the beam's span: the beam is split there for the analysis,
// the node moves with the beam, and the model keeps its two bars.
TEST_F(CalculationTest, ANodeLyingOnABarIsConnectedToIt) {
    SimpleBeam();
    host::StructureCache cache = Model().CreateCache();
    const int32_t top = cache.AddNode(kSpan / 2, 0, 0);
    const int32_t bottom = cache.AddNode(kSpan / 2, 0, -2);
    cache.AddBar(2, top, bottom, kSection, "", 0.0);
    Model().Apply(cache);
    AddRecord(1, host::RecordKind::NodalForce, std::to_string(bottom), {{2, P}});
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();

    EXPECT_NEAR(MY(1, 1, 0.5), -P * kSpan / 4, 1e-6);
    EXPECT_NEAR(Results().BarForces(2, 1, 0.5)->FX, -P, 1e-6);
    const double midspan = P * std::pow(kSpan, 3) / (48 * E * Iy);
    EXPECT_NEAR(Results().Displacement(top, 1).value()[2], midspan, 1e-12);
    EXPECT_NEAR(Results().BarDeflection(1, 1, 0.5).value()[2], midspan, 1e-12);
    EXPECT_EQ(Model().Bars().Count(), 2);
}

TEST_F(CalculationTest, CombinationsAreSumsOfTheirCases) {
    SimpleBeam();
    AddRecord(1, host::RecordKind::Uniform, "1", {{2, w}});
    Model().Cases().CreateSimpleCase(2, "live", host::CaseNature::Live, 1);
    AddRecord(2, host::RecordKind::PointLoadOnBar, "1", {{2, P}, {6, kSpan / 2}});
    ASSERT_GT(Model().Cases().CodeCombinations().Generate(), 0);
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();

    const double g = MY(1, 1, 0.5);
    const double q = MY(1, 2, 0.5);
    int32_t checked = 0;
    for (int32_t p = 1; p <= Model().Cases().Count(); ++p) {
        const host::LoadCase c = Model().Cases().GetByPosition(p);
        if (c.Name() != "ULS 4/3G+3/2Q") continue;
        ASSERT_EQ(c.ComponentCount(), 2);
        EXPECT_NEAR(MY(1, c.Number(), 0.5), 4.0 / 3 * g + 1.5 * q, 1e-6);
        EXPECT_NEAR(Results().BarForcesEx(1, c.Number(), 2, 0.5)->MY, 1.5 * q, 1e-6);
        EXPECT_NEAR(Results().Reaction(1, c.Number()).value()[2],
                    4.0 / 3 * Results().Reaction(1, 1).value()[2] + 1.5 * Results().Reaction(1, 2).value()[2], 1e-6);
        EXPECT_FALSE(Results().BarForcesEx(1, c.Number(), 3, 0.5).has_value());
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

// A load of a combination's own acts in that combination alone, on top of its components, and no
// component's share holds it: the simple beam with g (case 1) and, in "ULS 4/3G+3/2Q", a force
// F = -5 kN of its own at midspan, M = 4/3 g L²/8 + 3/2 P L/4 + F L/4, F L/4 = -7.5 kNm; the
// live case alone keeps P L/4.
TEST_F(CalculationTest, ACombinationsOwnLoadActsInItAloneOnTopOfItsCases) {
    SimpleBeam();
    Model().Cases().CreateSimpleCase(2, "live", host::CaseNature::Live, 1);
    AddRecord(1, host::RecordKind::Uniform, "1", {{2, w}});
    AddRecord(2, host::RecordKind::PointLoadOnBar, "1", {{2, P}, {6, kSpan / 2}});
    ASSERT_GT(Model().Cases().CodeCombinations().Generate(), 0);
    int32_t combination = 0;
    for (int32_t p = 1; p <= Model().Cases().Count(); ++p) {
        if (Model().Cases().GetByPosition(p).Name() == "ULS 4/3G+3/2Q") combination = Model().Cases().GetByPosition(p).Number();
    }
    ASSERT_GT(combination, 0);
    constexpr double F = -5e3;
    AddRecord(combination, host::RecordKind::PointLoadOnBar, "1", {{2, F}, {6, kSpan / 2}});
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();

    // MY counts sagging negative (docs/analysis.md), as the uniform load's own result shows.
    const double g = MY(1, 1, 0.5);
    const double q = MY(1, 2, 0.5);
    ASSERT_NEAR(std::fabs(g), std::fabs(w) * kSpan * kSpan / 8, 1e-6);
    const double own = g / std::fabs(g) * std::fabs(F) * kSpan / 4;
    EXPECT_NEAR(MY(1, combination, 0.5), 4.0 / 3 * g + 1.5 * q + own, 1e-6);
    EXPECT_NEAR(q, g / std::fabs(g) * std::fabs(P) * kSpan / 4, 1e-6);
    EXPECT_NEAR(Results().BarForcesEx(1, combination, 2, 0.5)->MY, 1.5 * q, 1e-6);
    EXPECT_NEAR(Results().Reaction(1, combination).value()[2],
                4.0 / 3 * Results().Reaction(1, 1).value()[2] + 1.5 * Results().Reaction(1, 2).value()[2] - F / 2, 1e-6);
}

// A frame of two bays whose beams each take a live load of their own: an IPE 300 beam continuous
// over three columns 4 m high, bays of 6 m. The end columns are pin-ended, the middle one fixed at
// its foot and hinged to the beam (it holds the frame sideways), so the beam is a two-span beam on
// three supports that give way by the columns' shortening, k = E A / h. Under a load w on span 1
// alone, with R_B as the redundant of the simple beam A-C: the beam's deflection at B from w,
// 5 w L^4 / (48 E I) (half the 2L span's full-load deflection), less R_B (2L)^3 / (48 E I), plus
// the mean of the ends' shortening (w L - R_B) / (2k), equals B's own, R_B / k:
// R_B = (w L / (2k) + 5 w L^4 / (48 E I)) / (3 / (2k) + L^3 / (6 E I)); R_A = 3 w L / 4 - R_B / 2
// and R_C = w L / 4 - R_B / 2. On rigid supports these are 5 w L / 8, 7 w L / 16 and -w L / 16:
// the far bay's live load lifts the end. With g = 5 kN/m on both bays and q = 30 kN/m on each
// bay's live case, the end support A under 4/3 G + 3/2 Q takes its largest reaction with bay 1's
// live load alone, 4/3 x 3/8 x 5 x 6 + 3/2 x 7/16 x 30 x 6 = 15 + 118.125 = 133.125 kN, and its
// least with bay 2's alone, 15 - 3/2 x 30 x 6 / 16 = -1.875 kN, an uplift; with both bays loaded
// it is 15 + 101.25 = 116.25 kN (rigid supports; the columns' shortening moves these by 0.2 %).
TEST_F(CalculationTest, AnEndSupportOfATwoBayFrameRangesOverEachBaysLiveLoad) {
    constexpr double L = kSpan;
    constexpr double h = 4.0;
    constexpr double g = -5e3;
    constexpr double q = -30e3;
    host::StructureCache cache = Model().CreateCache();
    int32_t foot[3];
    int32_t top[3];
    for (int32_t i = 0; i < 3; ++i) {
        foot[i] = cache.AddNode(L * i, 0, 0);
        top[i] = cache.AddNode(L * i, 0, h);
    }
    for (int32_t i = 0; i < 3; ++i) cache.AddBar(i + 1, foot[i], top[i], kSection, "", 0.0);
    cache.AddBar(4, top[0], top[1], kSection, "", 0.0);
    cache.AddBar(5, top[1], top[2], kSection, "", 0.0);
    Model().Apply(cache);
    Model().Bars().SetTruss("1 3", true);
    host::Label hinge(host::LabelKind::Release, "HingeAtEnd", host::ReleaseData{});
    hinge.Release().end.RY = 1;
    Model().Labels().Store(hinge);
    Model().Bars().SetLabel(Select(host::SelectionKind::Bars, "2"), host::LabelKind::Release, "HingeAtEnd");
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, std::to_string(foot[0]) + " " + std::to_string(foot[2])), 0, "Pinned");
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, std::to_string(foot[1])), 0, "Fixed");
    AddRecord(1, host::RecordKind::Uniform, "4 5", {{2, g}});
    Model().Cases().CreateSimpleCase(2, "live bay 1", host::CaseNature::Live, 1);
    AddRecord(2, host::RecordKind::Uniform, "4", {{2, q}});
    Model().Cases().CreateSimpleCase(3, "live bay 2", host::CaseNature::Live, 1);
    AddRecord(3, host::RecordKind::Uniform, "5", {{2, q}});
    ASSERT_GT(Model().Cases().CodeCombinations().Generate(), 0);
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();

    // The supports' reactions (upward) under a load w on span 1 alone, by the hand calculation.
    const double k = E * A / h;
    const double EI = E * Iy;
    struct Supports {
        double A, B, C;
    };
    const auto spanOne = [&](double load) {
        const double w = -load;
        const double RB = (w * L / (2 * k) + 5 * w * std::pow(L, 4) / (48 * EI)) / (3 / (2 * k) + std::pow(L, 3) / (6 * EI));
        return Supports{3 * w * L / 4 - RB / 2, RB, w * L / 4 - RB / 2};
    };
    const Supports live1 = spanOne(q);
    const Supports dead{spanOne(g).A + spanOne(g).C, 2 * spanOne(g).B, spanOne(g).A + spanOne(g).C};
    const double deadPart = 4.0 / 3 * dead.A;
    const double largest = deadPart + 1.5 * live1.A;
    const double least = deadPart + 1.5 * live1.C;  // bay 2's load at A, by symmetry
    EXPECT_NEAR(largest, 133.125e3, 0.005 * 133.125e3);
    EXPECT_NEAR(least, -1.875e3, 0.3e3);
    ASSERT_LT(least, 0.0);
    EXPECT_NEAR(Results().Reaction(foot[0], 2).value()[2], live1.A, 1e-6 * live1.A);

    int32_t checked = 0;
    for (int32_t p = 1; p <= Model().Cases().Count(); ++p) {
        const host::LoadCase c = Model().Cases().GetByPosition(p);
        if (c.Name().rfind("ULS 4/3G+3/2Q", 0) != 0 || c.ComponentCount() != 3) continue;
        for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(c.Component(i).whereUnfavourable, c.Component(i).caseNumber != 1) << i;
        EXPECT_NEAR(Results().Reaction(foot[0], c.Number()).value()[2], deadPart + 1.5 * (live1.A + live1.C), 1e-6 * largest);
        // Both end supports alike (the frame is symmetric), the middle one largest with both bays.
        for (const int32_t end : {foot[0], foot[2]}) {
            const auto range = Results().ReactionOverPatterns(end, c.Number());
            ASSERT_TRUE(range);
            EXPECT_NEAR(range->largest[2], largest, 1e-6 * largest) << "node " << end;
            EXPECT_NEAR(range->least[2], least, 1e-6 * largest) << "node " << end;
        }
        const auto middle = Results().ReactionOverPatterns(foot[1], c.Number());
        ASSERT_TRUE(middle);
        EXPECT_NEAR(middle->largest[2], 4.0 / 3 * dead.B + 3 * live1.B, 1e-6 * largest);
        EXPECT_NEAR(middle->least[2], 4.0 / 3 * dead.B, 1e-6 * largest);
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(CalculationTest, ResultsAreValidUntilTheModelChanges) {
    SimpleBeam();
    const host::LoadRecord record = AddRecord(1, host::RecordKind::Uniform, "1", {{2, w}});
    EXPECT_EQ(Results().Valid(), host::Results::kNotValid);
    ASSERT_EQ(Engine().Calculate(), 1);
    EXPECT_EQ(Results().Valid(), host::Results::kStillValid);

    // The design giving a bar the section it has changes nothing.
    Model().Bars().SetLabel(Select(host::SelectionKind::Bars, "1"), host::LabelKind::Section, kSection);
    EXPECT_EQ(Results().Valid(), host::Results::kStillValid);

    const std::vector<std::function<void()>> changes{
        [&] { record.SetValue(2, 2 * w); },
        [&] {
            Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, "IPE 330"));
            Model().Bars().SetLabel(Select(host::SelectionKind::Bars, "1"), host::LabelKind::Section, "IPE 330");
        },
        [&] { record.Objects().ReadText(""); },
        [&] { Model().Cases().CreateSimpleCase(9, "more", host::CaseNature::Live, 1); },
        [&] { Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "2"), 0, "Fixed"); },
    };
    for (size_t k = 0; k < changes.size(); ++k) {
        ASSERT_EQ(Engine().Calculate(), 1);
        changes[k]();
        EXPECT_EQ(Results().Valid(), host::Results::kNotValid) << "change " << k;
        EXPECT_FALSE(Results().BarForces(1, 1, 0.5).has_value()) << "change " << k;
    }
}

TEST_F(CalculationTest, AStructureThatCannotBeCalculatedAnswersZeroAndSaysWhy) {
    SimpleBeam();
    AddRecord(1, host::RecordKind::Uniform, "1", {{2, w}});
    ASSERT_EQ(Engine().Calculate(), 1);
    const double before = MY(1, 1, 0.5);

    // The roller taken away: the beam can turn about its pinned end.
    host::Label free(host::LabelKind::Support, "Free", host::SupportData{});
    Model().Labels().Store(free);
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "2"), 0, "Free");
    EXPECT_EQ(Engine().Calculate(), 0);
    EXPECT_NE(Engine().Message().find("mechanism"), std::string::npos) << Engine().Message();
    EXPECT_NE(Engine().Message().find("node"), std::string::npos) << Engine().Message();
    EXPECT_EQ(Results().Valid(), host::Results::kNotValid);

    // Without any support: the nodes of the floating part are named.
    Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1"), 0, "Free");
    EXPECT_EQ(Engine().Calculate(), 0);
    EXPECT_NE(Engine().Message().find("nodes 1 2"), std::string::npos) << Engine().Message();

    // A bar without a section is named too.
    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(2, 1, cache.AddNode(0, 0, 3), "", "", 0.0);
    Model().Apply(cache);
    EXPECT_EQ(Engine().Calculate(), 0);
    EXPECT_EQ(Engine().Message(), "Bars without a section: 2");
    EXPECT_EQ(Model().Bars().Count(), 2);
    (void)before;
}

}  // namespace

namespace {

// A roof panel 6 wide (X) and 5 long (Y) over three beams fixed at their ends, carried by the
// beams that run in its label's direction: along Y at x = 0, 3 and 6 (the outer beams take strips
// 1.5 wide, the middle one 3 wide), or along X at y = 0, 2.5 and 5 (strips 1.25 and 2.5). The
// frame wizard labels a roof on purlins Y and one on rafters alone X, so either loses nothing.
TEST_F(CalculationTest, AnAreaLoadGoesToTheBarsOfItsDirectionByStrips) {
    const struct {
        int32_t direction;
        double spacing, length;  // of the beams
    } table[] = {{1, 3.0, 5.0}, {0, 2.5, 6.0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.direction);
        app->Project().NewProject(host::ProjectType::Frame3D);
        Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, kSection));
        host::StructureCache cache = Model().CreateCache();
        for (int32_t k = 0; k < 3; ++k) {
            const double at = row.spacing * k;
            const host::Point a = row.direction == 1 ? host::Point{at, 0, 0} : host::Point{0, at, 0};
            const host::Point b = row.direction == 1 ? host::Point{at, 5, 0} : host::Point{6, at, 0};
            cache.AddBar(k + 1, cache.AddNode(a.x, a.y, a.z), cache.AddNode(b.x, b.y, b.z), kSection, "", 0.0);
        }
        Model().Apply(cache);
        Model().Nodes().SetLabel(Model().Selections().All(host::SelectionKind::Nodes), 0, "Fixed");
        Model().Labels().Store(host::Label(host::LabelKind::Cladding, "roof", host::CladdingData{row.direction, true}));
        const host::PlanarObject panel = Model().Objects().CreateContour(10, {{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}});
        panel.SetMainPartLabel(host::LabelKind::Cladding, "roof");
        constexpr double p = -1000.0;
        AddRecord(1, host::RecordKind::ContourLoad, "10", {{2, p}, {10, 1}});
        ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();
        EXPECT_TRUE(Engine().Warnings().empty());

        double total = 0.0;
        for (int32_t node = 1; node <= 6; ++node) total += Results().Reaction(node, 1).value()[2];
        EXPECT_NEAR(total, -p * 30.0, 1e-6);
        const double fixedEnds = row.length * row.length / 24.0;  // mid-span moment per unit load
        EXPECT_NEAR(std::fabs(MY(2, 1, 0.5)), -p * row.spacing * fixedEnds, 1e-6);
        EXPECT_NEAR(std::fabs(MY(1, 1, 0.5)), -p * row.spacing / 2 * fixedEnds, 1e-6);
    }
}

// The warnings of the cases come in the order of the cases, and a structure with faults in
// several cases names the first case's.
TEST_F(CalculationTest, WarningsAndFaultsComeInTheOrderOfTheCases) {
    app->Project().NewProject(host::ProjectType::Frame3D);
    Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, kSection));
    host::StructureCache cache = Model().CreateCache();
    for (int32_t k = 0; k < 3; ++k) cache.AddBar(k + 1, cache.AddNode(3.0 * k, 0, 0), cache.AddNode(3.0 * k, 5, 0), kSection, "", 0.0);
    const int32_t alone = cache.AddNode(9, 9, 9);
    Model().Apply(cache);
    Model().Nodes().SetLabel(Model().Selections().All(host::SelectionKind::Nodes), 0, "Fixed");
    Model().Labels().Store(host::Label(host::LabelKind::Cladding, "roof", host::CladdingData{1, true}));
    // Both panels run 2 beyond the beams' ends: that strip reaches no bar.
    for (const int32_t object : {10, 11}) {
        const host::PlanarObject panel = Model().Objects().CreateContour(object, {{0, 0, 0}, {6, 0, 0}, {6, 7, 0}, {0, 7, 0}});
        panel.SetMainPartLabel(host::LabelKind::Cladding, "roof");
    }
    for (int32_t c = 1; c <= 6; ++c) AddRecord(c, host::RecordKind::ContourLoad, c == 2 ? "10" : c == 5 ? "11" : "", {{2, -1000.0}, {10, 1}});
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();
    ASSERT_EQ(Engine().Warnings().size(), 2u);
    EXPECT_EQ(Engine().Warnings()[0].rfind("Planar object 10:", 0), 0u) << Engine().Warnings()[0];
    EXPECT_EQ(Engine().Warnings()[1].rfind("Planar object 11:", 0), 0u) << Engine().Warnings()[1];

    for (const int32_t c : {6, 4, 3}) AddRecord(c, host::RecordKind::NodalForce, std::to_string(alone), {{2, -1000.0}});
    EXPECT_EQ(Engine().Calculate(), 0);
    EXPECT_EQ(Engine().Message(), "Case 3, record 2: node " + std::to_string(alone) + " carries a load but no bar reaches it");
}

}  // namespace

namespace {

// A model saved with valid results opens with them; one saved without opens without.
TEST_F(CalculationTest, AModelFileKeepsItsResults) {
    SimpleBeam();
    const host::LoadRecord record = AddRecord(1, host::RecordKind::Uniform, "1", {{2, w}});
    const std::string calculated = (home.Path() / "calculated.ktd").string();
    const std::string changed = (home.Path() / "changed.ktd").string();
    ASSERT_EQ(Engine().Calculate(), 1);
    const double midspan = MY(1, 1, 0.5);
    app->Project().SaveAs(calculated);
    record.SetValue(2, 2 * w);
    app->Project().SaveAs(changed);

    app->Project().Open(calculated);
    EXPECT_EQ(Results().Valid(), host::Results::kStillValid);
    EXPECT_DOUBLE_EQ(MY(1, 1, 0.5), midspan);
    app->Project().SaveAs(changed + ".again");
    EXPECT_EQ(ReadAll(changed + ".again"), ReadAll(calculated));

    app->Project().Open(changed);
    EXPECT_EQ(Results().Valid(), host::Results::kNotValid);
}

}  // namespace

namespace {

// A braced panel 4 wide and 3 high of pin-ended bars on pinned feet (nodes 1 and 2, tops 3 and 4):
// columns 1 and 2, beam 3, and diagonals of a bracing member type, 5 long: bar 4 from the left
// foot, stretched when the top moves to +X, and with `both` bar 5 from the right foot.
class BracedPanelTest : public CalculationTest {
protected:
    void BracedPanel(bool both) const {
        host::StructureCache cache = Model().CreateCache();
        const int32_t footLeft = cache.AddNode(0, 0, 0);
        const int32_t footRight = cache.AddNode(4, 0, 0);
        const int32_t topLeft = cache.AddNode(0, 0, 3);
        const int32_t topRight = cache.AddNode(4, 0, 3);
        cache.AddBar(1, footLeft, topLeft, kSection, "", 0.0);
        cache.AddBar(2, footRight, topRight, kSection, "", 0.0);
        cache.AddBar(3, topLeft, topRight, kSection, "", 0.0);
        cache.AddBar(4, footLeft, topRight, kSection, "", 0.0);
        if (both) cache.AddBar(5, footRight, topLeft, kSection, "", 0.0);
        Model().Apply(cache);
        const std::string diagonals = both ? "4 5" : "4";
        Model().Bars().SetTruss("1 2 3 " + diagonals, true);
        Model().Nodes().SetLabel(Select(host::SelectionKind::Nodes, "1 2"), 0, "Pinned");
        host::Label bracing = *Model().Labels().Create(host::LabelKind::MemberType, "Bracings");
        host::MemberTypeData& type = bracing.MemberType();
        type.kind = host::MemberKind::Axial;
        if (auto* c = std::get_if<host::Cm66CodeParameters>(&type.codeParameters)) c->C1 = host::MemberSupport::Bracing;
        if (auto* e = std::get_if<host::Ec3CodeParameters>(&type.codeParameters)) e->E1 = host::MemberSupport::Bracing;
        Model().Labels().Store(bracing);
        Model().Bars().SetLabel(Select(host::SelectionKind::Bars, diagonals), host::LabelKind::MemberType, "Bracings");
    }

    double N(int32_t bar, int32_t loadCase) const { return Results().BarForces(bar, loadCase, 0.5).value().FX; }
};

constexpr double H = 10e3;

// The analysis leaves a compressed diagonal out; the stretched one carries the shear over
// cos θ = 4/5. A combination of two horizontal loads that oppose is a load case of its own: its
// net load stretches one diagonal alone, where the sum of its cases' results would load both.
TEST_F(BracedPanelTest, BracingActsInTensionOnlyAndCombinationsAreSolvedAsTheirOwnCases) {
    BracedPanel(true);
    AddRecord(1, host::RecordKind::NodalForce, "3", {{0, H}});
    Model().Cases().CreateSimpleCase(2, "live", host::CaseNature::Live, 1);
    AddRecord(2, host::RecordKind::NodalForce, "4", {{0, -H}});
    ASSERT_GT(Model().Cases().CodeCombinations().Generate(), 0);
    ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message();
    for (const std::string& warning : Engine().Warnings()) EXPECT_EQ(warning.find("tension-only"), std::string::npos) << warning;

    EXPECT_NEAR(N(4, 1), H * 5 / 4, 1e-6);
    EXPECT_EQ(N(5, 1), 0.0);
    EXPECT_NEAR(N(5, 2), H * 5 / 4, 1e-6);
    EXPECT_EQ(N(4, 2), 0.0);
    int32_t checked = 0;
    for (int32_t p = 1; p <= Model().Cases().Count(); ++p) {
        const host::LoadCase c = Model().Cases().GetByPosition(p);
        if (c.Name() != "ULS 4/3G+3/2Q") continue;
        // 4/3 H to the right and 3/2 H to the left: H/6 to the left.
        EXPECT_NEAR(N(5, c.Number()), H / 6 * 5 / 4, 1e-6);
        EXPECT_EQ(N(4, c.Number()), 0.0);
        EXPECT_NEAR(Results().Reaction(1, c.Number()).value()[0] + Results().Reaction(2, c.Number()).value()[0], H / 6, 1e-6);
        // A component's share stays its simple case times its factor.
        EXPECT_NEAR(Results().BarForcesEx(5, c.Number(), 2, 0.5)->FX, 1.5 * H * 5 / 4, 1e-6);
        ++checked;
    }
    EXPECT_EQ(checked, 1);
}

// A single diagonal that a load compresses leaves the panel nothing to hold it: the calculation
// fails and names the case and the bar.
TEST_F(BracedPanelTest, ASwayThatOnlyCompressedBracingHeldCannotBeCalculated) {
    BracedPanel(false);
    AddRecord(1, host::RecordKind::NodalForce, "3", {{0, H}});
    AddRecord(3, host::RecordKind::NodalForce, "3", {{0, -H}});
    EXPECT_EQ(Engine().Calculate(), 0);
    EXPECT_EQ(Engine().Message(),
              "The structure cannot be calculated: under case 3 the structure is a mechanism once its compressed tension-only bars are "
              "left out (bars 4)");
}

}  // namespace
