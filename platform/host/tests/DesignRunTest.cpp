// The design server's run observed through the object model: members verified with the calculation's
// results against hand calculations, members that cannot be designed, the optimisation of a portal
// with its section replacement, and the design report.
#include "HostFixture.h"

#include "platform/host/ApplicationPreferences.h"
#include "platform/host/CalculationEngine.h"
#include "platform/host/Project.h"
#include "platform/host/Results.h"
#include "platform/report/Rtf.h"
#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"

#include <cmath>
#include <numbers>
#include <regex>

using namespace host;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double E = 210e9;  // S235 of the material database
constexpr double G = 81e9;
constexpr double fy = 235e6;

// IPE 300 of the producers' tables (m, m2, m3, m4, m6).
constexpr double kIpe300Iy = 8356e-8;
constexpr double kIpe300Iz = 603.8e-8;
constexpr double kIpe300It = 20.12e-8;
constexpr double kIpe300Iw = 125.9e-9;
constexpr double kIpe300Wply = 628.4e-6;

// The ratio of lateral-torsional buckling (6.3.2.2, curve a: h/b = 2) of an IPE 300 in S235 under
// a moment M, over a length between restraints of its compressed flange, with C1 and a uniform
// load on that flange (C2 = 0.454, zg = h/2).
double Ipe300LateralTorsionalRatio(double M, double length, double c1) {
    const double euler = kPi * kPi * E * kIpe300Iz / (length * length);
    const double c2zg = 0.454 * 0.300 / 2;
    const double warping = kIpe300Iw / kIpe300Iz + length * length * G * kIpe300It / (kPi * kPi * E * kIpe300Iz);
    const double mcr = c1 * euler * (std::sqrt(warping + c2zg * c2zg) - c2zg);
    const double lambda = std::sqrt(kIpe300Wply * fy / mcr);
    const double phi = 0.5 * (1 + 0.21 * (lambda - 0.2) + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    return M / (chi * kIpe300Wply * fy);
}

// The text of a report's paragraphs and table cells.
std::string ReportText(const std::string& path) {
    const report::Document document = report::ReadRtf(ReadAll(path));
    std::string text;
    for (const report::Block& block : document.blocks) {
        if (const auto* p = std::get_if<report::Paragraph>(&block)) text += p->Text() + "\n";
        if (const auto* t = std::get_if<report::Table>(&block)) {
            for (const auto& row : t->rows)
                for (const report::Paragraph& cell : row) text += cell.Text() + "\t";
        }
    }
    return text;
}

DesignSelection Text(const std::string& text) {
    DesignSelection selection;
    selection.SetText(text);
    return selection;
}

class DesignRunTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Project().NewProject(ProjectType::PlaneFrame);
        app->Project().Preferences().SetCurrentCode(CodeKind::Design, "EC3 - French NAD");
        host::Label roller(LabelKind::Support, "Roller", SupportData{});
        roller.Support().UZ = 1;
        Model().Labels().Store(roller);
    }

    DesignServer Server() const { return app->AddIn(kDesignServerName); }
    CalculationEngine& Engine() const { return app->Project().CalcEngine(); }

    void StoreSection(const std::string& name) const {
        if (!Model().Labels().Exists(LabelKind::Section, name)) Model().Labels().Store(*Model().Labels().Create(LabelKind::Section, name));
    }

    // A member type of a kind with its own lengths; restraints of the top flange at `purlins`.
    void StoreMemberType(const std::string& name, int16_t kind, std::vector<double> purlins = {}, double deflection = 0.0) const {
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, name);
        MemberTypeData& type = label.MemberType();
        type.kind = kind;
        type.SetOption(1, 1);
        type.bucklingLength1 = -1;
        type.bucklingLength2 = -1;
        for (size_t i = 0; i < purlins.size(); ++i) type.SetRestraint(3, static_cast<int32_t>(i + 1), purlins[i], 1.0);
        if (!purlins.empty()) type.SetRestraint(3, static_cast<int32_t>(purlins.size() + 1), -1.0, 1.0);
        type.Limit(4) = {deflection > 0.0, deflection};
        Model().Labels().Store(label);
    }

    void Uniform(int32_t caseNumber, const std::string& bars, double w) const {
        std::optional<LoadCase> loadCase = Model().Cases().Get(caseNumber);
        if (!loadCase) loadCase = Model().Cases().CreateSimpleCase(caseNumber, "case", CaseNature::Dead, 1);
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::Uniform));
        record.SetValue(2, w);
        record.Objects().ReadText(bars);
    }

    void NodalForce(int32_t caseNumber, int32_t node, double fx) const {
        std::optional<LoadCase> loadCase = Model().Cases().Get(caseNumber);
        if (!loadCase) loadCase = Model().Cases().CreateSimpleCase(caseNumber, "case", CaseNature::Dead, 1);
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
        record.SetValue(0, fx);
        record.Objects().ReadText(std::to_string(node));
    }

    // A simply supported beam of `span` on bar 1 with the member type "Beam".
    void SimpleBeam(double span, const std::string& section) const {
        StoreSection(section);
        host::StructureCache cache = Model().CreateCache();
        const int32_t a = cache.AddNode(0, 0, 0);
        const int32_t b = cache.AddNode(span, 0, 0);
        cache.AddBar(1, a, b, section, "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), 0, "Pinned");
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "2"), 0, "Roller");
        Model().Bars().SetLabel(Select(SelectionKind::Bars, "1"), LabelKind::MemberType, "Beam");
    }

    // A simply supported CM66 "Beam" of 6 m in IPE 300 under a uniform load w (N/m) in case 1.
    void Cm66Beam(double w) const {
        app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
        StoreMemberType("Beam", 3);
        SimpleBeam(6.0, "IPE 300");
        Uniform(1, "1", w);
    }

    void Calculate() const { ASSERT_EQ(Engine().Calculate(), 1) << Engine().Message(); }

    void Design(int32_t type, const std::string& groups = "all", int32_t stability = 1, int32_t serviceability = 1) const {
        DesignParameters p = Server().Engine().Parameters();
        p.SetDesignType(type, Text(groups));
        p.SetOption(DesignParameters::kStability, stability);
        p.SetOption(DesignParameters::kServiceability, serviceability);
        p.SetCaseList(Text("all"));
        DesignConfiguration c = p.Configuration();
        c.SetDetailedReport(true);
        p.SetConfiguration(c);
        Server().Engine().SetParameters(p);
        Server().Engine().Run();
    }

    std::vector<GroupResult> Groups() const { return Server().Engine().Results().Groups(); }

    void StoreGroup(int32_t number, const std::string& members, const std::string& family) const {
        DesignGroup group = Server().Groups().Create(0, number);
        group.SetMembers(Text(members));
        FamilyList families;
        families.Add("EURO", Text(family));
        group.SetFamilies(families);
        group.SetName(family + " group");
        group.SetMaterial("S235");
        Server().Groups().Store(group);
    }
};

// The member's governing check under each choice of the run's options, against the hand
// calculation of EN 1993-1-1 with the published IPE 300 constants: a 6 m simple beam under a
// uniform load, restrained at its ends only.
TEST_F(DesignRunTest, ASimpleBeamGovernsByItsHandCalculatedCheck) {
    const double L = 6.0;
    const double M = 50e3;
    const double w = 8 * M / (L * L);
    StoreMemberType("Beam", 3, {}, 200.0);
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -w);
    Calculate();

    // Lateral-torsional buckling (6.3.2.2), C1 of the parabolic diagram by its quarter points,
    // 4 M / sqrt(M^2 + 4 (0.75 M)^2 + 7 M^2 + 4 (0.75 M)^2) = 4 / sqrt(12.5).
    const double ltb = Ipe300LateralTorsionalRatio(M, L, 4 / std::sqrt(12.5));
    const double bending = M / (kIpe300Wply * fy);
    const double deflection = 5 * w * std::pow(L, 4) / (384 * E * kIpe300Iy) / (L / 200);
    ASSERT_GT(ltb, deflection);
    ASSERT_GT(deflection, bending);

    struct Case {
        int32_t stability;
        int32_t serviceability;
        double ratio;
        const char* clause;
        double position;
    };
    for (const Case& c : {Case{1, 1, ltb, "6.3.2.2", L / 2}, Case{0, 1, deflection, "B4", L / 2}, Case{0, 0, bending, "6.2.5", L / 2}}) {
        Design(DesignType::Verification, "all", c.stability, c.serviceability);
        const std::vector<GroupResult> groups = Groups();
        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0].members.size(), 1u);
        const MemberResult& m = groups[0].members[0];
        ASSERT_TRUE(m.designed) << m.reason;
        EXPECT_NEAR(m.ratio, c.ratio, 0.01 * c.ratio) << c.clause;
        EXPECT_NE(m.clause.find(c.clause), std::string::npos) << m.clause;
        EXPECT_EQ(m.governingCase, 1);
        EXPECT_NEAR(m.position, c.position, 1e-9);
        EXPECT_TRUE(m.Passes());
    }
}

// A member that fails shows every check it fails, each once at its worst, the governing check
// first; one that passes shows its governing check alone. The IPE 300 simple beam of 6 m under M
// = 200 kNm (w = 44.44 kN/m): bending 6.2.5, 200 / (628.4 cm3 x 235 MPa) = 200 / 147.7 = 1.354, and
// the interaction 6.2.1(7) the same (N = 0); its deflection 5 w L^4 / (384 E Iy) = 42.74 mm over
// L/200 = 30 mm, 1.425; lateral-torsional buckling far beyond 1 (Ipe300LateralTorsionalRatio);
// shear 133.3 kN of 348.4 kN passes and is not shown.
TEST_F(DesignRunTest, AFailingMemberShowsEveryFailingCheckOnce) {
    const double L = 6.0;
    StoreMemberType("Beam", 3, {}, 200.0);
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -8 * 200e3 / (L * L));
    Calculate();
    Design(DesignType::Verification);
    const MemberResult failing = Groups().at(0).members.at(0);
    ASSERT_TRUE(failing.designed) << failing.reason;
    const double ltb = Ipe300LateralTorsionalRatio(200e3, L, 4 / std::sqrt(12.5));
    const struct {
        const char* clause;
        double ratio;
    } expected[] = {{"6.3.2.2", ltb}, {"6.2.5", 1.354}, {"6.2.1(7)", 1.354}, {"B4", 1.425}};
    ASSERT_EQ(failing.failures.size(), std::size(expected));
    EXPECT_EQ(failing.failures.front().clause, failing.clause);
    for (const auto& e : expected) {
        const auto found = std::find_if(failing.failures.begin(), failing.failures.end(),
                                        [&](const FailedCheck& f) { return f.clause.find(e.clause) != std::string::npos; });
        ASSERT_NE(found, failing.failures.end()) << e.clause;
        EXPECT_NEAR(found->ratio, e.ratio, 0.01 * e.ratio) << e.clause;
        EXPECT_EQ(found->caseNumber, 1);
    }
    std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    for (const FailedCheck& f : failing.failures) {
        EXPECT_NE(text.find("\t" + f.clause + "\t"), std::string::npos) << f.clause;
        EXPECT_NE(text.find("bar 1, " + f.clause + ", case 1"), std::string::npos) << "the details of " << f.clause;
    }
    EXPECT_EQ(text.find("bar 1\t"), text.rfind("bar 1\t")) << "the member is named once: " << text;
    EXPECT_EQ(text.find("6.2.6"), std::string::npos) << "a check that passes is not shown for a failing member";

    Uniform(1, "1", 8 * 150e3 / (L * L));  // 50 kNm in all: the member passes
    Calculate();
    Design(DesignType::Verification);
    const MemberResult passing = Groups().at(0).members.at(0);
    ASSERT_TRUE(passing.Passes());
    EXPECT_TRUE(passing.failures.empty());
    text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(text.find("\t" + passing.clause + "\t"), std::string::npos);
    EXPECT_EQ(text.find("6.2.5"), std::string::npos) << "only the governing check of a passing member: " << text;
}

// A purlin at a third of a 6 m beam under a uniform load: the longer segment, from L/3 to L, has the
// diagram 4 M x (1 - x) (x = 1/3 ... 1), of quarter points 0.8889 M, M, 0.8889 M, 0.5556 M and 0,
// C1 = 4 / sqrt(1 + 4 + 7 x 0.7901 + 4 x 0.3086) = 1.1662; its quarter points 2L/3 and 5L/6 lie
// between the bar's samples and are read there (interpolated, C1 would be 1.214).
TEST_F(DesignRunTest, ASegmentBetweenRestraintsTakesC1OfItsOwnDiagram) {
    const double L = 6.0;
    const double M = 50e3;
    StoreMemberType("Beam", 3, {1.0 / 3.0});
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -8 * M / (L * L));
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    const double c1 = 4 / std::sqrt(1 + 4 + 7 * std::pow(8.0 / 9.0, 2) + 4 * std::pow(5.0 / 9.0, 2));
    EXPECT_NEAR(m.ratio, Ipe300LateralTorsionalRatio(M, 2 * L / 3, c1), 0.002);
    EXPECT_NE(m.clause.find("6.3.2.2"), std::string::npos) << m.clause;
    EXPECT_NEAR(m.position, L / 2, 1e-9);
}

// CM66 13,411: a pinned column of 4 m in compression, k of its slenderness about the weak axis.
TEST_F(DesignRunTest, ACm66ColumnBucklesByTheCoefficientK) {
    app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    StoreMemberType("Column", 4);
    StoreSection("HEA 200");
    host::StructureCache cache = Model().CreateCache();
    const int32_t a = cache.AddNode(0, 0, 0);
    const int32_t b = cache.AddNode(0, 0, 4);
    cache.AddBar(1, a, b, "HEA 200", "S235", 0.0);
    Model().Apply(cache);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), 0, "Pinned");
    host::Label guide(LabelKind::Support, "Guide", SupportData{});
    guide.Support().UX = 1;
    Model().Labels().Store(guide);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "2"), 0, "Guide");
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "1"), LabelKind::MemberType, "Column");
    std::optional<LoadCase> loadCase = Model().Cases().CreateSimpleCase(1, "case", CaseNature::Dead, 1);
    const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
    const double N = 300e3;
    record.SetValue(2, -N);
    record.Objects().ReadText("2");
    Calculate();
    Design(DesignType::Verification);

    // HEA 200 of the tables: A = 53.83 cm2, iz = 4.98 cm.
    const double lambda = 4.0 / 0.0498;
    const double sk = kPi * kPi * E / (lambda * lambda);
    const double r = fy / sk;
    const double k = (0.5 + 0.65 * r) + std::sqrt((0.5 + 0.65 * r) * (0.5 + 0.65 * r) - r);
    const double expected = k * N / 53.83e-4 / fy;
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    EXPECT_NEAR(m.ratio, expected, 0.01 * expected);
    EXPECT_NE(m.clause.find("13,411"), std::string::npos) << m.clause;
}

// A beam whose out-of-plane length is left to the roof bracing (length 2 = 1): a 4 m HEA 200 in
// compressed buckles about z over the longest gap between the bracing's points, and over its own
// length when the model knows no such point (a plane frame), never over 1 m.
TEST_F(DesignRunTest, ABeamLeftToTheRoofBracingBucklesBetweenItsPointsOrOverItsLength) {
    app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    const double N = 300e3;
    // HEA 200 of the tables: A = 53.83 cm2, iy = 8.28 cm, iz = 4.98 cm; CM66 13,411 with the greater
    // slenderness (in plane over the 4 m, out of plane over the length the bracing leaves).
    const auto ratio = [&](double lengthZ) {
        const double lambda = std::max(4.0 / 0.0828, lengthZ / 0.0498);
        const double r = fy / (kPi * kPi * E / (lambda * lambda));
        const double k = (0.5 + 0.65 * r) + std::sqrt((0.5 + 0.65 * r) * (0.5 + 0.65 * r) - r);
        return k * N / 53.83e-4 / fy;
    };
    StoreSection("HEA 200");
    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(1, cache.AddNode(0, 0, 0), cache.AddNode(4, 0, 0), "HEA 200", "S235", 0.0);
    Model().Apply(cache);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), 0, "Pinned");
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "2"), 0, "Roller");
    NodalForce(1, 2, N);
    struct Case {
        const char* what;
        std::vector<double> bracingPoints;
        double bucklingLength;
    };
    for (const Case& c : {Case{"no bracing point", {}, 4.0}, Case{"points at a quarter and three quarters", {0.25, 0.75}, 2.0}}) {
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, "Rafter");
        MemberTypeData& type = label.MemberType();
        type.kind = 3;
        type.bucklingLength1 = -1;
        type.bucklingLength2 = 1;
        for (size_t i = 0; i < c.bracingPoints.size(); ++i) type.SetRestraint(2, static_cast<int32_t>(i + 1), c.bracingPoints[i], 1.0);
        if (!c.bracingPoints.empty()) type.SetRestraint(2, static_cast<int32_t>(c.bracingPoints.size() + 1), -1.0, 1.0);
        Model().Labels().Store(label);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, "1"), LabelKind::MemberType, "Rafter");
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const MemberResult m = Groups().at(0).members.at(0);
        ASSERT_TRUE(m.designed) << c.what << ": " << m.reason;
        EXPECT_NEAR(m.ratio, ratio(c.bucklingLength), 0.01 * ratio(c.bucklingLength)) << c.what;
        EXPECT_NE(m.clause.find("13,411"), std::string::npos) << c.what << ": " << m.clause;
    }
}

// CM66 13,6 through the run: a 6 m simple IPE 300 beam under a uniform load (M = 50 kNm), restrained
// at its ends only. Its moment's extreme lies inside: C of its diagram's quarter points (0.75 M, M,
// 0.75 M), 4 / sqrt(12.5) = 1.1314, and B of a load on the compressed flange, B = sqrt(1 + t^2) - t,
// t = 0.405 C / D, D = 1.7560 (G = 81 GPa): t = 0.26093, B = 0.77255, sigma_d = 47.58 MPa, lambda_0 =
// 142.14, k0 = 3.2796, kd = 2.2439, so kd sigma_f / sigma_e = 2.2439 x 89.75 / 235 = 0.8570.
TEST_F(DesignRunTest, ACm66BeamTakesTheFactorsBAndCOfItsMomentDiagram) {
    Cm66Beam(-8 * 50e3 / 36.0);
    Calculate();
    Design(DesignType::Verification);
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    EXPECT_NEAR(m.ratio, 0.8570, 0.01 * 0.8570);
    EXPECT_NE(m.clause.find("13,6"), std::string::npos) << m.clause;
    EXPECT_NEAR(m.position, 3.0, 1e-9);
}

// CM66 13,51: a member whose compression reaches sigma_k / 1.3 buckles under it. An IPE 300 over
// 6 m (sigma_k 64.6 MPa about z) under 300 kN (55.8 MPa) and a small uniform load: the member
// fails by instability, and the report says so where a ratio would be.
TEST_F(DesignRunTest, ACm66MemberBeyondItsCriticalStressFailsByInstability) {
    Cm66Beam(-2e3);
    NodalForce(1, 2, -300e3);
    Calculate();
    Design(DesignType::Verification);
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    EXPECT_FALSE(m.Passes());
    EXPECT_TRUE(steel::FailsByInstability(m.ratio));
    EXPECT_NE(m.clause.find("13,51"), std::string::npos) << m.clause;

    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(text.find("fails by instability"), std::string::npos) << text;
    EXPECT_NE(text.find("unstable"), std::string::npos) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("\\b(inf|nan)\\b", std::regex::icase))) << text;
}

// The report is written in the host's note language: French words around the same figures.
TEST_F(DesignRunTest, TheReportSpeaksTheNoteLanguage) {
    Cm66Beam(-8e3);
    Calculate();
    Design(DesignType::Verification);
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    for (const char* french : {"Dimensionnement acier", "Règlement : CM66.", "Vérification des barres.", "Section : IPE 300 ; matériau :",
                               "Récapitulatif", "Taux maximal", "vérifiée"}) {
        EXPECT_NE(text.find(french), std::string::npos) << french << " in " << text;
    }
    for (const char* english : {"Steel design", "Summary", "passes", "Section:"}) {
        EXPECT_EQ(text.find(english), std::string::npos) << english << " in " << text;
    }
}

// The solver leaves forces of some 1e-9 kN in a bar that carries none: they are no action. A CM66
// beam under a uniform load, with and without such an axial force (-1e-6 N at its roller), is
// checked the same, and its report amplifies no zero compression (mu of sigma,k over 1e-4 Pa).
TEST_F(DesignRunTest, ForcesOfTheSolversNoiseAreNoAction) {
    Cm66Beam(-8e3);
    Calculate();
    Design(DesignType::Verification);
    const MemberResult clean = Groups().at(0).members.at(0);

    NodalForce(1, 2, -1e-6);
    Calculate();
    ASSERT_LT(Model().Results().BarForces(1, 1, 0.5)->FX, 0.0) << "the beam is compressed by the force";
    Design(DesignType::Verification);
    const MemberResult noisy = Groups().at(0).members.at(0);
    ASSERT_TRUE(noisy.designed) << noisy.reason;
    EXPECT_EQ(noisy.clause, clean.clause);
    EXPECT_NEAR(noisy.ratio, clean.ratio, 1e-9 * clean.ratio);
    ASSERT_EQ(noisy.values.size(), clean.values.size());
    for (size_t i = 0; i < clean.values.size(); ++i) {
        EXPECT_EQ(noisy.values[i].name, clean.values[i].name);
        EXPECT_NEAR(noisy.values[i].value, clean.values[i].value, 1e-6 * std::abs(clean.values[i].value)) << clean.values[i].name;
    }
    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_EQ(text.find("mu ="), std::string::npos) << text;
    EXPECT_FALSE(std::regex_search(text, std::regex("\\de[-+]\\d"))) << "no value of a noise's size: " << text;
}

// Members that cannot be designed are reported with their reason, the others designed; nothing
// that was not checked passes.
TEST_F(DesignRunTest, MembersThatCannotBeDesignedAreReportedWithTheirReason) {
    StoreMemberType("Beam", 3);
    SimpleBeam(6.0, "IPE 300");
    Uniform(1, "1", -5e3);
    Design(DesignType::Verification);  // before any calculation
    const MemberResult before = Groups().at(0).members.at(0);
    EXPECT_FALSE(before.designed);
    EXPECT_FALSE(before.Passes());
    EXPECT_NE(before.reason.find("not valid"), std::string::npos) << before.reason;

    // A second beam, of a member type written for the other code, in a group of its own; a group
    // of a family without sections.
    host::Label other = *Model().Labels().Create(LabelKind::MemberType, "Other");
    other.MemberType() = MemberTypeData(Cm66CodeParameters{});
    other.MemberType().kind = 3;
    Model().Labels().Store(other);
    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(2, cache.AddNode(0, 0, 0), cache.AddNode(6, 0, 0), "IPE 300", "S235", 0.0);
    Model().Apply(cache);
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "2"), LabelKind::MemberType, "Other");
    StoreGroup(1, "1", "IPE");
    StoreGroup(2, "2", "IPE");
    StoreGroup(3, "1", "XYZ");
    Calculate();
    Design(DesignType::Optimisation);
    const std::vector<GroupResult> groups = Groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].optimised);
    EXPECT_TRUE(groups[0].members.at(0).Passes());
    EXPECT_FALSE(groups[1].members.at(0).designed);
    EXPECT_NE(groups[1].members.at(0).reason.find("other design code"), std::string::npos);
    EXPECT_FALSE(groups[2].optimised);
    EXPECT_NE(groups[2].reason.find("hold no section"), std::string::npos) << groups[2].reason;
    EXPECT_FALSE(groups[2].members.at(0).Passes());
}

// The members of no group keep their own sections: the report names no one section for them all.
TEST_F(DesignRunTest, MembersOfNoGroupOfMixedSectionsAreNotHeadedByOneSection) {
    StoreMemberType("Beam", 3);
    SimpleBeam(6.0, "IPE 300");
    StoreSection("HEA 200");
    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(2, cache.AddNode(0, 0, 0), cache.AddNode(6, 0, 0), "HEA 200", "S235", 0.0);
    Model().Apply(cache);
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "2"), LabelKind::MemberType, "Beam");
    Uniform(1, "1 2", -5e3);
    Calculate();
    Design(DesignType::Verification);
    const std::vector<GroupResult> groups = Groups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].section, "");
    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_EQ(text.find("Section: IPE 300"), std::string::npos) << text;
    EXPECT_NE(text.find("Section: each member's own"), std::string::npos) << text;
    EXPECT_NE(text.find("HEA 200"), std::string::npos) << "the member table names each member's section";
}

// A sway portal under EC3: HEA 300 columns of 6 m (Iy = 18 260 cm4) and a flat IPE 400 beam of
// 20 m (Iy = 23 130 cm4) joined rigidly to their heads, loaded by 400 kN on each head. The column
// type holds the columns out of the plane at 1 m, so that buckling in the frame's plane governs
// and the report's Lcr is the sway buckling length.
class SwayBucklingTest : public DesignRunTest {
protected:
    // I/L of the columns, k I/L of the beam between two joints in sway (1.5) or pinned at its far
    // end (0.75), with the section database's constants (the producers' tables round them).
    double KColumn() const { return Iy("HEA 300") / 6.0; }
    double KBeam(double k) const { return k * Iy("IPE 400") / 20.0; }

    double Iy(const std::string& section) const {
        return Model().Labels().Get(LabelKind::Section, section).Section().values.at(SectionValue::SecondMomentY);
    }

    void ColumnType(int16_t foot, int16_t sway) const {
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, "Column");
        MemberTypeData& type = label.MemberType();
        type.kind = 4;
        type.SetOption(1, sway);
        type.bucklingLength1 = 6.0;  // the storey height, as the frame wizard gives it
        type.bucklingLength2 = 1.0;
        Ec3CodeParameters codes;
        codes.E1 = foot;
        codes.E7 = 1.0;
        codes.E8 = 1.0;
        type.codeParameters = codes;
        Model().Labels().Store(label);
    }

    // Feet of the given support; the left column in two bars at a free bracket when `bracket`; the
    // beam hinged at the left head when `hinged`. Along Y instead of X when `alongY`, the columns
    // turned to sway in that plane (a 3D project's).
    void Portal(const std::string& foot, bool bracket = false, bool hinged = false, double load = 400e3, bool alongY = false) const {
        StoreSection("HEA 300");
        StoreSection("IPE 400");
        host::StructureCache cache = Model().CreateCache();
        const auto node = [&](double along, double z) { return alongY ? cache.AddNode(0, along, z) : cache.AddNode(along, 0, z); };
        const double gamma = alongY ? 90.0 : 0.0;
        const int32_t n1 = node(0, 0);
        const int32_t n2 = node(0, 6);
        const int32_t n3 = node(20, 6);
        const int32_t n4 = node(20, 0);
        if (bracket) {
            const int32_t n5 = node(0, 4.5);
            cache.AddBar(1, n1, n5, "HEA 300", "S235", gamma);
            cache.AddBar(5, n5, n2, "HEA 300", "S235", gamma);
            cache.AddBar(6, n5, node(0.5, 4.5), "HEA 300", "S235", 0.0);
        } else {
            cache.AddBar(1, n1, n2, "HEA 300", "S235", gamma);
        }
        cache.AddBar(2, n2, n3, "IPE 400", "S235", 0.0);
        cache.AddBar(3, n4, n3, "HEA 300", "S235", gamma);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 4"), 0, foot);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, bracket ? "1 3 5" : "1 3"), LabelKind::MemberType, "Column");
        if (hinged) {
            host::Label release(LabelKind::Release, "HingeAtStart", ReleaseData{});
            release.Release().start.RY = 1;
            Model().Labels().Store(release);
            Model().Bars().SetLabel(Select(SelectionKind::Bars, "2"), LabelKind::Release, "HingeAtStart");
        }
        std::optional<LoadCase> loadCase = Model().Cases().CreateSimpleCase(1, "case", CaseNature::Dead, 1);
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
        record.SetValue(2, -load);
        record.Objects().ReadText("2 3");
    }

    std::optional<MemberResult> MemberOf(int32_t bar) const {
        for (const GroupResult& g : Groups()) {
            for (const MemberResult& m : g.members) {
                if (m.bars == std::vector<int32_t>{bar}) return m;
            }
        }
        return std::nullopt;
    }

    // A value of the governing check of a bar's member.
    static std::optional<double> ValueOf(const MemberResult& m, const std::string& name) {
        for (const steel::Value& v : m.values) {
            if (v.name == name) return v.value;
        }
        return std::nullopt;
    }

    // The in-plane buckling length of an HEA 300 bar's member, from its governing check: 6.3.1
    // about y names it; the interaction of 6.3.3 (which governs once the sway imperfection bends the
    // column) gives chi,y, whose slenderness curve b (h/b <= 1.2, Table 6.2: alpha 0.34) gives
    // back: Lcr = lambda pi sqrt(E Iy / N,Rk), N,Rk = A fy of the same check.
    std::optional<double> Lcr(int32_t bar) const {
        const std::optional<MemberResult> m = MemberOf(bar);
        if (!m) return std::nullopt;
        EXPECT_TRUE(m->designed) << m->reason;
        if (m->clause.find("6.3.1") != std::string::npos) return ValueOf(*m, "Lcr");
        EXPECT_NE(m->clause.find("6.3.3"), std::string::npos) << m->clause;
        const std::optional<double> chi = ValueOf(*m, "chi,y");
        if (!chi || !ValueOf(*m, "N,Rk")) return std::nullopt;
        const auto chiOf = [](double lambda) {
            const double phi = 0.5 * (1 + 0.34 * (lambda - 0.2) + lambda * lambda);
            return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
        };
        double low = 0.2, high = 10.0;
        for (int i = 0; i < 200; ++i) (chiOf((low + high) / 2) > *chi ? low : high) = (low + high) / 2;
        return (low + high) / 2 * kPi * std::sqrt(E * Iy("HEA 300") / ValueOf(*m, "N,Rk").value_or(0));
    }
};

// l/L = sqrt((1 - 0.2 (eta1 + eta2) - 0.12 eta1 eta2) / (1 - 0.8 (eta1 + eta2) + 0.6 eta1 eta2)).
double SwayRatio(double eta1, double eta2) {
    return std::sqrt((1 - 0.2 * (eta1 + eta2) - 0.12 * eta1 * eta2) / (1 - 0.8 * (eta1 + eta2) + 0.6 * eta1 * eta2));
}

// By hand: eta2 = Kc / (Kc + 1.5 Ib/Lb) = 3043 / (3043 + 1735) = 0.637 at the heads. A pinned foot
// (eta1 = 1): l/L = 2.865, Lcr = 17.19 m; a fixed foot (eta1 = 0): l/L = 1.334, Lcr = 8.00 m.
TEST_F(SwayBucklingTest, AColumnOfASwayFrameBucklesOverItsSwayLengthInThePlane) {
    struct Case {
        const char* foot;
        int16_t code;
        double eta1;
        double Lcr;  // the hand value, rounded
    };
    for (const Case& c : {Case{"Pinned", 4, 1.0, 17.19}, Case{"Fixed", 5, 0.0, 8.00}}) {
        SCOPED_TRACE(c.foot);
        app->Project().NewProject(ProjectType::PlaneFrame);
        ColumnType(c.code, 1);
        Portal(c.foot);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const double eta2 = KColumn() / (KColumn() + KBeam(1.5));
        EXPECT_NEAR(eta2, 0.637, 5e-4);
        const double expected = SwayRatio(c.eta1, eta2) * 6.0;
        EXPECT_NEAR(expected, c.Lcr, 0.005);
        for (const int32_t bar : {1, 3}) EXPECT_NEAR(Lcr(bar).value_or(0), expected, 1e-6) << "bar " << bar;
    }
}

// A column in two bars at a free bracket is still one column of 6 m: both its bars buckle as the
// column in one bar does (their governing check, the interaction of 6.3.3, takes the same chi,y).
TEST_F(SwayBucklingTest, AColumnInTwoBarsAtABracketBucklesAsOneColumn) {
    ColumnType(4, 1);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::optional<MemberResult> whole = MemberOf(1);
    ASSERT_TRUE(whole && whole->designed);
    const double chi = ValueOf(*whole, whole->clause.find("6.3.1") != std::string::npos ? "chi" : "chi,y").value_or(0);
    ASSERT_GT(chi, 0);

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", true);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    for (const int32_t bar : {1, 5}) {
        const std::optional<MemberResult> piece = MemberOf(bar);
        ASSERT_TRUE(piece && piece->designed) << "bar " << bar;
        const std::optional<double> chiY = ValueOf(*piece, piece->clause.find("6.3.1") != std::string::npos ? "chi" : "chi,y");
        EXPECT_NEAR(chiY.value_or(0), chi, 1e-9) << "bar " << bar << ": " << piece->clause;
    }
}

// The frame's elastic critical load factor, by hand for the pinned-foot portal in sway: a column
// pinned at its foot, held at its head by the beam in double curvature (6 E Ib / Lb), no shear in
// either column: kh tan(kh) = 6 (Ib / Ic)(h / Lb) = 6 x 23 130 / 18 260 x 6 / 20 = 2.280, kh =
// 1.1157, Pcr = (kh)² E Ic / h² = 1325.9 kN on each column. The initial sway imperfection (EN
// 1993-1-1 5.3.2(3)): h = 6 m, alpha_h = 2/sqrt(6) = 0.8165, two columns, alpha_m = sqrt(0.75) =
// 0.8660, phi = 0.8165 x 0.8660 / 200 = 1/282.8. The equivalent forces phi P at both heads sway the
// portal, whose pinned columns each take half: My = k phi P h at the heads, k = 1/(1 - 1/alpha_cr).
// Under 400 kN a column: alpha_cr = 3.315, k = 1.432, My = 12.15 kNm. Under 500 kN alpha_cr =
// 2.65: below 3 the frame is not designed.
TEST_F(SwayBucklingTest, TheFramesCriticalLoadAmplifiesItsSwayAndRefusesItBelowThree) {
    ColumnType(4, 1);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const double kh = 1.1157;
    EXPECT_NEAR(kh * std::tan(kh), 6 * Iy("IPE 400") / Iy("HEA 300") * 6.0 / 20.0, 2e-3);
    const double pcr = kh * kh * E * Iy("HEA 300") / 36.0;
    EXPECT_NEAR(pcr, 1325.9e3, 2e3);
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u);
    ASSERT_TRUE(stability[0].alphaCr);
    const double alpha = *stability[0].alphaCr;
    EXPECT_NEAR(alpha, pcr / 400e3, 0.02 * pcr / 400e3);
    const double phi = 2 / std::sqrt(6.0) * std::sqrt(0.75) / 200;
    EXPECT_NEAR(stability[0].phi, phi, 1e-9);
    const double k = 1 / (1 - 1 / alpha);
    EXPECT_NEAR(stability[0].amplification, k, 1e-12);
    for (const int32_t bar : {1, 3}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column && column->designed);
        EXPECT_NE(column->clause.find("6.3.3"), std::string::npos) << column->clause;
        EXPECT_NEAR(std::abs(ValueOf(*column, "My,Ed").value_or(0)), k * phi * 400e3 * 6.0, 0.005 * k * phi * 400e3 * 6.0);
    }

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", false, false, 500e3);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    for (const GroupResult& group : Groups()) {
        for (const MemberResult& m : group.members) {
            EXPECT_FALSE(m.designed);
            EXPECT_NE(m.reason.find("too sensitive to sway"), std::string::npos) << m.reason;
        }
    }
}

// The initial sway imperfection acts in the sense unfavourable to each member: a case of gravity
// alone has no sense of its own, so both are taken and the two columns of a symmetric portal come
// out alike. By hand, the two-hinged portal above under w = 20 kN/m on its beam alone (Kleinlogel's
// portal, force method with the horizontal reaction redundant): k = (Ib/Ic)(h/L), the knee moment
// M = w L^2 / (4 (2k + 3)); each column carries N = w L / 2 = 200 kN; the forces phi N at both heads,
// shared by the two pinned columns, add k_amp phi N h at one head and take it from the other in
// one sense, the other way round in the other: each head has M + k_amp phi N h in its worse sense.
TEST_F(SwayBucklingTest, TheSwayImperfectionOfAGravityCaseActsInBothSenses) {
    ColumnType(4, 1);
    Portal("Pinned", false, false, 0.0);
    const double w = 20e3;
    Uniform(1, "2", -w);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u) << "one line a case, whatever the senses taken";
    const double kAmp = stability[0].amplification;
    const double phi = 2 / std::sqrt(6.0) * std::sqrt(0.75) / 200;
    const double k = Iy("IPE 400") / Iy("HEA 300") * 6.0 / 20.0;
    const double knee = w * 20.0 * 20.0 / (4 * (2 * k + 3));
    const double sway = kAmp * phi * (w * 20.0 / 2) * 6.0;
    std::vector<double> heads;
    for (const int32_t bar : {1, 3}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column && column->designed);
        heads.push_back(std::abs(ValueOf(*column, "My,Ed").value_or(0)));
        EXPECT_NEAR(heads.back(), knee + sway, 0.005 * (knee + sway)) << "column " << bar;
    }
    EXPECT_NEAR(heads[0], heads[1], 1e-6 * heads[0]);
}

// The frame's critical load and sway imperfection are worked out for frames in XZ planes; the same
// portal standing in a YZ plane (its columns turned so that they sway along Y) is not designed as
// if it were braced: its columns are refused, saying why.
TEST_F(SwayBucklingTest, AFrameSwayingInAnotherPlaneIsRefusedNotTakenAsBraced) {
    app->Project().NewProject(ProjectType::Frame3D);
    ColumnType(5, 1);
    Portal("Fixed", false, false, 200e3, true);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    for (const int32_t bar : {1, 3}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column);
        EXPECT_FALSE(column->designed);
        EXPECT_NE(column->reason.find("sways in a plane other than XZ"), std::string::npos) << column->reason;
    }
}

// The stability table in the report's French: the portal above amplified under 400 kN, then
// refused under 500 kN, with the reason its members are not designed.
TEST_F(SwayBucklingTest, TheStabilityTableIsWrittenInTheNoteLanguage) {
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    struct Case {
        double load;
        const char* analysis;
    };
    for (const Case& c : {Case{400e3, "premier ordre, effets du déplacement latéral amplifiés"},
                          Case{500e3, "refusée : alpha cr inférieur à 3"}}) {
        app->Project().NewProject(ProjectType::PlaneFrame);
        ColumnType(4, 1);
        Portal("Pinned", false, false, c.load);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
        for (const char* french : {"Stabilité de l'ossature", "Coefficient critique élastique de l'ossature", "Analyse", c.analysis}) {
            EXPECT_NE(text.find(french), std::string::npos) << french << " in " << text;
        }
        // The reason a refused frame's members are not designed, with its values, in French too.
        if (c.load == 500e3) {
            const std::string reason = "l'ossature est trop sensible au déplacement latéral : son coefficient critique élastique sous le cas 1 vaut ";
            EXPECT_NE(text.find(reason), std::string::npos) << text;
        }
        for (const char* english : {"Frame stability", "Elastic critical", "Analysis", "first order", "refused", "too sensitive", "not designed"}) {
            EXPECT_EQ(text.find(english), std::string::npos) << english << " in " << text;
        }
    }
}

// A frame braced in its plane (option 1 = 0) does not sway: its columns keep the storey height
// given. A column pinned at its foot whose beam is hinged at its head has nothing to hold it in
// sway: it is reported not designed, with the reason; the other column, fixed at its foot, takes
// the hinged beam at 0.75 I/L.
TEST_F(SwayBucklingTest, ABracedFrameKeepsTheStoreyHeightAndAMechanismIsNotDesigned) {
    ColumnType(4, 0);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    EXPECT_NEAR(Lcr(1).value_or(0), 6.0, 1e-6);
    EXPECT_NEAR(Lcr(3).value_or(0), 6.0, 1e-6);

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", false, true);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "4"), 0, "Fixed");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::optional<MemberResult> left = MemberOf(1);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->designed);
    EXPECT_NE(left->reason.find("mechanism"), std::string::npos) << left->reason;
    EXPECT_NEAR(Lcr(3).value_or(0), SwayRatio(0.0, KColumn() / (KColumn() + KBeam(0.75))) * 6.0, 1e-6);
}

// A portal on pinned feet with rigid knees under a horizontal force at its top: its sway depends on
// the columns and on the beam, h²H/12E (L/Ib + 2h/Ic), so the first pick of the columns' section
// (from the sway of their first section scaled by its second moment) falls short, and the
// optimisation steps up until an analysis with the chosen section meets the sway limit.
class SwayPortalTest : public DesignRunTest {
protected:
    static constexpr double kHeight = 5.0;
    static constexpr double kSpan = 10.0;
    static constexpr double kForce = 20e3;

    void Portal(double limit) const {
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, "Column");
        MemberTypeData& type = label.MemberType();
        type.kind = 4;
        type.SetOption(1, 1);
        type.bucklingLength1 = -1;
        type.bucklingLength2 = -1;
        type.Limit(1) = {true, limit};
        Model().Labels().Store(label);
        StoreSection("HEA 140");
        StoreSection("IPE 300");
        host::StructureCache cache = Model().CreateCache();
        const int32_t n1 = cache.AddNode(0, 0, 0);
        const int32_t n2 = cache.AddNode(0, 0, kHeight);
        const int32_t n3 = cache.AddNode(kSpan, 0, kHeight);
        const int32_t n4 = cache.AddNode(kSpan, 0, 0);
        cache.AddBar(1, n1, n2, "HEA 140", "S235", 0.0);
        cache.AddBar(2, n2, n3, "IPE 300", "S235", 0.0);
        cache.AddBar(3, n4, n3, "HEA 140", "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 4"), 0, "Pinned");
        Model().Bars().SetLabel(Select(SelectionKind::Bars, "1 3"), LabelKind::MemberType, "Column");
        // Only the columns are designed: the beam keeps its section.
        StoreGroup(1, "1 3", "HEA");
        NodalForce(1, 2, kForce);
    }

    double Iy(const std::string& section) const { return app->Sections().Find(section)->values.at(SectionValue::SecondMomentY); }

    // The sway of the portal with columns of a section, by the frame formula.
    double Sway(const std::string& columns) const {
        return kHeight * kHeight * kForce / (12 * E) * (kSpan / Iy("IPE 300") + 2 * kHeight / Iy(columns));
    }

    // The lightest section of the family whose sway, by a rule, is at most the limit.
    template <class SwayOf>
    std::string Lightest(double limit, SwayOf sway) const {
        for (const std::string& name : app->Sections().Family("EURO", "HEA")) {
            if (sway(name) <= kHeight / limit) return name;
        }
        return {};
    }
};

TEST_F(SwayPortalTest, TheChosenSectionIsConfirmedByAnAnalysisWithIt) {
    const double limit = 150.0;  // 33.3 mm
    Portal(limit);
    Calculate();
    Design(DesignType::Optimisation);
    ASSERT_EQ(Groups().size(), 1u);
    const GroupResult group = Groups()[0];
    ASSERT_TRUE(group.optimised) << group.reason;

    const std::string expected = Lightest(limit, [&](const std::string& s) { return Sway(s); });
    const std::string scaledPick = Lightest(limit, [&](const std::string& s) { return Sway("HEA 140") * Iy("HEA 140") / Iy(s); });
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(scaledPick, expected) << "the sway scaled by the columns' second moment alone picks too light a section";
    EXPECT_GT(Sway(scaledPick), kHeight / limit);
    EXPECT_EQ(group.section, expected);
    for (const MemberResult& m : group.members) {
        EXPECT_TRUE(m.Passes()) << m.name;
        EXPECT_EQ(m.clause, "displacement along x (limit A1)");
        EXPECT_NEAR(m.ratio, Sway(expected) / (kHeight / limit), 0.01 * m.ratio);
    }

    // The verification of the replaced sections finds what the optimisation reported.
    Server().Engine().Results().ReplaceSections();
    Calculate();
    Design(DesignType::Verification);
    const std::vector<MemberResult> verified = Groups()[0].members;
    ASSERT_EQ(verified.size(), group.members.size());
    for (size_t i = 0; i < verified.size(); ++i) {
        EXPECT_EQ(verified[i].section, expected);
        EXPECT_NEAR(verified[i].ratio, group.members[i].ratio, 1e-9);
    }

    // Optimised again, the replaced structure needs no analysis: the sections it keeps are those
    // of its calculation, whose forces the members were checked with.
    Design(DesignType::Optimisation);
    EXPECT_EQ(Server().Engine().Results().Analyses(), 0);
    EXPECT_EQ(Groups()[0].section, expected);
    for (size_t i = 0; i < verified.size(); ++i) EXPECT_EQ(Groups()[0].members[i].ratio, verified[i].ratio);
}

// The beam, a group of its own under a roof load, is optimised beside the columns, which step up
// to meet the sway limit; their stiffer heads change the beam's moments, so a group whose section
// stays is checked again with each analysis that changes its forces: every ratio the optimisation
// reports, of both groups, is the one that a verification of the replaced sections finds.
TEST_F(SwayPortalTest, AGroupWhoseForcesChangeIsCheckedAgainWithTheLastAnalysis) {
    Portal(150.0);
    StoreGroup(2, "2", "IPE");
    Uniform(1, "2", -5e3);
    Calculate();
    Design(DesignType::Optimisation);
    EXPECT_GE(Server().Engine().Results().Analyses(), 2);
    const std::vector<GroupResult> optimised = Groups();
    ASSERT_EQ(optimised.size(), 2u);
    for (const GroupResult& group : optimised) ASSERT_TRUE(group.optimised) << group.name << ": " << group.reason;

    Server().Engine().Results().ReplaceSections();
    Calculate();
    Design(DesignType::Verification);
    const std::vector<GroupResult> verified = Groups();
    ASSERT_EQ(verified.size(), optimised.size());
    for (size_t g = 0; g < verified.size(); ++g) {
        ASSERT_EQ(verified[g].members.size(), optimised[g].members.size());
        for (size_t i = 0; i < verified[g].members.size(); ++i) {
            const MemberResult& m = optimised[g].members[i];
            EXPECT_EQ(verified[g].members[i].section, m.section) << m.name;
            EXPECT_EQ(verified[g].members[i].clause, m.clause) << m.name;
            EXPECT_NEAR(verified[g].members[i].ratio, m.ratio, 1e-9) << m.name;
        }
    }
}

// A limit below the beam's own part of the sway: no column section meets it, and the run says so
// (the verification that follows as well) and leaves the columns as they were.
TEST_F(SwayPortalTest, NoSectionOfTheFamilyMeetsTheLimit) {
    const double limit = 250.0;  // 20 mm; the beam alone sways the portal 23.7 mm
    Portal(limit);
    ASSERT_GT(kHeight * kHeight * kForce / (12 * E) * kSpan / Iy("IPE 300"), kHeight / limit);
    Calculate();
    Design(DesignType::Optimisation);
    const GroupResult group = Groups()[0];
    EXPECT_FALSE(group.optimised);
    EXPECT_EQ(group.reason, "no section of the group's families passes; the heaviest is reported");
    for (const MemberResult& m : group.members) EXPECT_FALSE(m.Passes());

    Server().Engine().Results().ReplaceSections();
    EXPECT_EQ(Model().Bars().Get(1).LabelName(LabelKind::Section), "HEA 140");
    EXPECT_EQ(Model().Results().Valid(), -1);
    Design(DesignType::Verification);
    EXPECT_EQ(Groups()[0].reason, "the optimisation found no section of the group's families that passes");
}

// The columns again fail with every section, while the beam, a group of its own, is optimised to
// a lighter section that sways the portal more: the columns' reported (heaviest) section is checked
// with an analysis of the structure as the optimisation leaves it (the beam's chosen section) with
// the heaviest columns in place, not with the forces of the first calculation: its drift is the
// frame formula's with both. The report names the group that no section passes.
TEST_F(SwayPortalTest, AGroupThatNoSectionPassesIsCheckedWithTheLastAnalysisAndNamed) {
    const double limit = 250.0;
    Portal(limit);
    StoreGroup(2, "2", "IPE");
    Calculate();
    Design(DesignType::Optimisation);
    ASSERT_EQ(Groups().size(), 2u);
    const GroupResult columns = Groups()[0];
    const GroupResult beam = Groups()[1];
    ASSERT_TRUE(beam.optimised) << beam.reason;
    ASSERT_NE(beam.section, "IPE 300");
    EXPECT_FALSE(columns.optimised);
    const std::string heaviest = app->Sections().Family("EURO", "HEA").back();
    EXPECT_EQ(columns.section, heaviest);
    const double sway = kHeight * kHeight * kForce / (12 * E) * (kSpan / Iy(beam.section) + 2 * kHeight / Iy(heaviest));
    for (const MemberResult& m : columns.members) {
        EXPECT_EQ(m.clause, "displacement along x (limit A1)");
        EXPECT_NEAR(m.ratio, sway / (kHeight / limit), 0.01 * m.ratio);
    }
    const std::string report = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(report.find("No section of the families of group 1 \"HEA group\" passes."), std::string::npos) << report;
}

// A statically determinate portal (pinned foot, roller foot, rigid knees) under a roof load and a
// horizontal force: its forces do not depend on its sections, so the choice can be checked after
// the recalculation.
class PortalTest : public DesignRunTest {
protected:
    void Portal() const {
        StoreMemberType("Column", 4);
        StoreMemberType("Rafter", 3, {0.25, 0.5, 0.75}, 250.0);
        StoreSection("HEA 300");
        StoreSection("IPE 500");
        host::StructureCache cache = Model().CreateCache();
        const int32_t n1 = cache.AddNode(0, 0, 0);
        const int32_t n2 = cache.AddNode(0, 0, 5);
        const int32_t n3 = cache.AddNode(5, 0, 5);
        const int32_t n4 = cache.AddNode(10, 0, 5);
        const int32_t n5 = cache.AddNode(10, 0, 0);
        cache.AddBar(1, n1, n2, "HEA 300", "S235", 0.0);
        cache.AddBar(2, n2, n3, "IPE 500", "S235", 0.0);
        cache.AddBar(3, n3, n4, "IPE 500", "S235", 0.0);
        cache.AddBar(4, n5, n4, "HEA 300", "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), 0, "Pinned");
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "5"), 0, "Roller");
        Model().Bars().SetLabel(Select(SelectionKind::Bars, "1 4"), LabelKind::MemberType, "Column");
        // The rafter is one design member of two bars; the columns are bars of their own.
        DesignMember rafter = Server().Members().Create(0, 100);
        rafter.SetBars(Text("2 3"));
        rafter.SetName("Rafter");
        rafter.SetMemberType("Rafter");
        Server().Members().Store(rafter);
        StoreGroup(1, "1 4", "HEA");
        StoreGroup(2, "100", "IPE");
        Uniform(1, "2 3", -12e3);
        NodalForce(2, 2, 15e3);
    }

    std::string SectionOf(int32_t bar) const { return Model().Bars().Get(bar).LabelName(LabelKind::Section); }

    // The next lighter section of the family.
    std::string Lighter(const std::string& family, const std::string& section) const {
        const std::vector<std::string> names = app->Sections().Family("EURO", family);
        const auto at = std::find(names.begin(), names.end(), section);
        EXPECT_NE(at, names.end());
        EXPECT_NE(at, names.begin());
        return *(at - 1);
    }
};

TEST_F(PortalTest, OptimisationChoosesTheLightestPassingSectionsAndReplacesThem) {
    Portal();
    Calculate();
    Design(DesignType::Optimisation);
    std::vector<GroupResult> groups = Groups();
    ASSERT_EQ(groups.size(), 2u);
    for (const GroupResult& g : groups) {
        ASSERT_TRUE(g.optimised) << g.reason;
        for (const MemberResult& m : g.members) EXPECT_TRUE(m.Passes()) << m.name << " " << m.reason;
    }
    const std::string columns = groups[0].section;
    const std::string rafter = groups[1].section;
    EXPECT_EQ(columns.rfind("HEA", 0), 0u);
    EXPECT_EQ(rafter.rfind("IPE", 0), 0u);

    Server().Engine().Results().ReplaceSections();
    EXPECT_EQ(SectionOf(1), columns);
    EXPECT_EQ(SectionOf(4), columns);
    EXPECT_EQ(SectionOf(2), rafter);
    EXPECT_EQ(SectionOf(3), rafter);
    EXPECT_EQ(Model().Results().Valid(), 0);
    Calculate();
    EXPECT_EQ(Model().Results().Valid(), -1);

    // The chosen sections pass with the new results; choosing them again changes nothing.
    Design(DesignType::Verification);
    for (const GroupResult& g : Groups()) {
        for (const MemberResult& m : g.members) EXPECT_TRUE(m.Passes()) << m.name;
    }
    Design(DesignType::Optimisation);
    EXPECT_EQ(Groups()[0].section, columns);
    EXPECT_EQ(Groups()[1].section, rafter);
    Server().Engine().Results().ReplaceSections();
    EXPECT_EQ(Model().Results().Valid(), -1);

    // The next lighter section of each family fails.
    for (const auto& [bars, family, chosen] : {std::tuple{"1 4", "HEA", columns}, std::tuple{"2 3", "IPE", rafter}}) {
        const std::string lighter = Lighter(family, chosen);
        StoreSection(lighter);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, bars), LabelKind::Section, lighter);
    }
    Calculate();
    Design(DesignType::Verification);
    for (const GroupResult& g : Groups()) {
        const bool anyFails = std::any_of(g.members.begin(), g.members.end(), [](const MemberResult& m) { return !m.Passes(); });
        EXPECT_TRUE(anyFails) << g.section;
    }
}

TEST_F(PortalTest, TheReportIsRichTextInTheReportFolderNamingEveryMember) {
    Portal();
    Calculate();
    Design(DesignType::Optimisation);
    const std::string path = Server().Engine().Results().WriteReport(Text("all"), "", "");
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(app->Preferences().FolderPath(7)) / "rd_res.rtf");
    const std::string text = ReportText(path);
    for (const GroupResult& g : Groups()) {
        EXPECT_NE(text.find(g.section), std::string::npos) << g.section;
        for (const MemberResult& m : g.members) {
            EXPECT_NE(text.find((m.isBar ? "bar " : "member ") + std::to_string(m.number)), std::string::npos) << m.number;
        }
    }
    EXPECT_NE(text.find("Summary"), std::string::npos);
    // Each member's row names the member once (a bar of its own has no name to repeat beside its
    // number) and its governing case by number and name, as the results tables name it.
    for (const GroupResult& g : Groups()) {
        for (const MemberResult& m : g.members) {
            const std::string label = (m.isBar ? "bar " : "member ") + std::to_string(m.number);
            const std::string name = m.isBar ? "-" : "Rafter";
            const std::string caseText = std::to_string(m.governingCase) + " " + Model().Cases().Get(m.governingCase)->Name();
            EXPECT_NE(text.find(label + "\t" + name + "\t"), std::string::npos) << label;
            EXPECT_NE(text.find("\t" + caseText + "\t"), std::string::npos) << caseText;
        }
    }
    // The detailed values read to four significant digits, trailing zeros kept, never in exponent
    // form: "C = 1.000" beside "kd = 2.266", not "C = 1".
    const std::regex value("= (-?[0-9.e+-]+)");
    size_t values = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), value); it != std::sregex_iterator(); ++it, ++values) {
        std::string digits = (*it)[1];
        EXPECT_EQ(digits.find('e'), std::string::npos) << digits;
        const bool large = digits.find('.') == std::string::npos || digits.find('.') > 4;
        std::erase(digits, '-');
        std::erase(digits, '.');
        digits.erase(0, digits.find_first_not_of('0'));
        if (!digits.empty() && !large) {
            EXPECT_EQ(digits.size(), 4u) << (*it)[1];
        }
    }
    EXPECT_GT(values, 3u);
    EXPECT_NE(text.find("chi,LT"), std::string::npos) << "the detailed report prints the governing values";

    // Only the listed groups.
    Server().Engine().Results().WriteReport(Text("2"), "Frame 2D", "");
    const std::string second = ReadAll(path);
    EXPECT_EQ(second.find("Group 1"), std::string::npos);
    EXPECT_NE(second.find("Group 2"), std::string::npos);

    // A write that the disk cuts short half-way leaves the report that was there whole.
    {
        const WritesFailBeyond full(second.size() / 2);
        EXPECT_THROW(Server().Engine().Results().WriteReport(Text("all"), "", ""), core::Error);
    }
    EXPECT_EQ(ReadAll(path), second);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
