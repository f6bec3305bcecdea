// The design server's verification observed through the object model: members checked with the
// calculation's results against hand calculations (EC3 and CM66), forces of the solver's noise,
// members that cannot be designed, and the report in the note language.
#include "DesignRunFixture.h"

#include "platform/core/NumberText.h"
#include "platform/host/model/ApplicationPreferences.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>

using namespace host;

namespace {

// IPE 300 of the producers' tables (m, m2, m3, m4, m6).
constexpr double kIpe300Iy = 8356e-8;
constexpr double kIpe300Iz = 603.8e-8;
constexpr double kIpe300It = 20.12e-8;
constexpr double kIpe300Iw = 125.9e-9;
constexpr double kIpe300Wply = 628.4e-6;

// The ratio of lateral-torsional buckling (6.3.2.2, curve a: h/b = 2) of an IPE 300 in S235 under
// a moment M, over a length between restraints of its compressed flange, with C1 and a uniform
// load on that flange (C2 = 0.454, zg = h/2) or, `loadBetween` false, none between the restraints.
double Ipe300LateralTorsionalRatio(double M, double length, double c1, bool loadBetween = true) {
    const double euler = kPi * kPi * E * kIpe300Iz / (length * length);
    const double c2zg = loadBetween ? 0.454 * 0.300 / 2 : 0.0;
    const double warping = kIpe300Iw / kIpe300Iz + length * length * G * kIpe300It / (kPi * kPi * E * kIpe300Iz);
    const double mcr = c1 * euler * (std::sqrt(warping + c2zg * c2zg) - c2zg);
    const double lambda = std::sqrt(kIpe300Wply * fy / mcr);
    const double phi = 0.5 * (1 + 0.21 * (lambda - 0.2) + lambda * lambda);
    const double chi = 1 / (phi + std::sqrt(phi * phi - lambda * lambda));
    return M / (chi * kIpe300Wply * fy);
}

// The member's governing check under each choice of the run's options, against the hand
// calculation of EN 1993-1-1 with the published IPE 300 constants: a 6 m simple beam under a
// uniform load, restrained at its ends only.
TEST_F(DesignRunTest, ASimpleBeamGovernsByItsHandCalculatedCheck) {
    const double L = 6.0;
    const double M = 50e3;
    const double w = 8 * M / (L * L);
    StoreMemberType("Beam", MemberKind::Beam, {}, 200.0);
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

// A check designs as a run would with the parameters it is given, and keeps nothing: the stored
// parameters and the last run's results stay. The beam above, run without the stability checks
// (bending governs), then checked with them (lateral-torsional buckling governs).
TEST_F(DesignRunTest, ACheckAnswersWhatARunWouldAndKeepsNothing) {
    const double L = 6.0;
    StoreMemberType("Beam", MemberKind::Beam, {}, 200.0);
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -8 * 50e3 / (L * L));
    Calculate();
    Design(DesignType::Verification, "all", 0, 0);
    const host::DesignParameters stored = Server().Engine().Parameters();
    const std::vector<GroupResult> run = Groups();
    const uint64_t runs = Server().Engine().Results().RunCount();

    host::DesignParameters asked = stored;
    asked.SetOption(host::DesignParameters::kStability, 1);
    const std::vector<GroupResult> checked = Server().Engine().Check(asked);
    ASSERT_EQ(checked.size(), 1u);
    ASSERT_EQ(checked[0].members.size(), 1u);
    EXPECT_NEAR(checked[0].members[0].ratio, Ipe300LateralTorsionalRatio(50e3, L, 4 / std::sqrt(12.5)), 0.01);
    EXPECT_NE(checked[0].members[0].clause.find("6.3.2.2"), std::string::npos) << checked[0].members[0].clause;

    EXPECT_EQ(Server().Engine().Parameters(), stored);
    EXPECT_EQ(Groups(), run);
    EXPECT_EQ(Server().Engine().Results().RunCount(), runs);
    EXPECT_NE(run.at(0).members.at(0).clause.find("6.2.5"), std::string::npos) << run.at(0).members.at(0).clause;

    // As a run with those parameters finds.
    Server().Engine().SetParameters(asked);
    Server().Engine().Run();
    EXPECT_EQ(Groups(), checked);
}

// A member that fails shows every check it fails, each once at its worst, the governing check
// first; one that passes shows its governing check alone. The IPE 300 simple beam of 6 m under M
// = 200 kNm (w = 44.44 kN/m): bending 6.2.5, 200 / (628.4 cm3 x 235 MPa) = 200 / 147.7 = 1.354, and
// the interaction 6.2.1(7) the same (N = 0); its deflection 5 w L^4 / (384 E Iy) = 42.74 mm over
// L/200 = 30 mm, 1.425; lateral-torsional buckling far beyond 1 (Ipe300LateralTorsionalRatio);
// shear 133.3 kN of 348.4 kN passes and is not shown.
TEST_F(DesignRunTest, AFailingMemberShowsEveryFailingCheckOnce) {
    const double L = 6.0;
    StoreMemberType("Beam", MemberKind::Beam, {}, 200.0);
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

// How the run went, in the report's first lines and in the lines a wizard shows at the end of its
// run, in English and French: the IPE 300 beam of 6 m under 200 kNm above fails, governed by
// lateral-torsional buckling; the advice follows the worst member.
TEST_F(DesignRunTest, TheSummaryCountsTheMembersAndNamesTheWorst) {
    const double L = 6.0;
    StoreMemberType("Beam", MemberKind::Beam, {}, 200.0);
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -8 * 200e3 / (L * L));
    Calculate();
    Design(DesignType::Verification);
    const MemberResult failing = Groups().at(0).members.at(0);
    ASSERT_TRUE(failing.designed && !failing.Passes());
    const std::string ratio = core::FormatFixed(failing.ratio, 3);
    const struct {
        int32_t language;
        std::vector<std::string> lines;
    } languages[] = {
        {ApplicationPreferences::kEnglish,
         {"Members that pass: 0, that fail: 1, not designed: 0.", "Worst member: bar 1, ratio " + ratio + ", " + failing.clause + ", case 1",
          "Give the members that fail larger sections, or have the design choose them (optimisation), then design again."}},
        {ApplicationPreferences::kFrench,
         {"Barres vérifiées : 0, non vérifiées : 1, non dimensionnées : 0.", "Barre la plus sollicitée : barre 1, taux " + ratio + ", ",
          "Donner aux barres non vérifiées des sections plus fortes"}},
    };
    for (const auto& l : languages) {
        const std::vector<std::string> lines = Server().Engine().Results().SummaryLines(l.language);
        ASSERT_EQ(lines.size(), l.lines.size()) << l.language;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(l.lines[i], 0), 0u) << lines[i];
        app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, l.language);
        const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
        const size_t head = text.find(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
        EXPECT_LT(head, text.find("\t")) << "the summary heads the report, before the first table: " << text;
    }
}

// Before a design there is nothing to summarise; a passing member is the worst of one.
TEST_F(DesignRunTest, TheSummaryOfAPassingDesignGivesNoAdvice) {
    EXPECT_TRUE(Server().Engine().Results().SummaryLines(ApplicationPreferences::kEnglish).empty());
    StoreMemberType("Beam", MemberKind::Beam);
    SimpleBeam(6.0, "IPE 300");
    Uniform(1, "1", -5e3);
    Calculate();
    Design(DesignType::Verification);
    const std::vector<std::string> lines = Server().Engine().Results().SummaryLines(ApplicationPreferences::kEnglish);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Members that pass: 1, that fail: 0, not designed: 0.");
    EXPECT_EQ(lines[1].rfind("Worst member: bar 1, ratio 0.", 0), 0u) << lines[1];
}

// A purlin at a third of a 6 m beam under a uniform load: the longer segment, from L/3 to L, has the
// diagram 4 M x (1 - x) (x = 1/3 ... 1), of quarter points 0.8889 M, M, 0.8889 M, 0.5556 M and 0,
// C1 = 4 / sqrt(1 + 4 + 7 x 0.7901 + 4 x 0.3086) = 1.1662; its quarter points 2L/3 and 5L/6 lie
// between the bar's samples and are read there (interpolated, C1 would be 1.214).
TEST_F(DesignRunTest, ASegmentBetweenRestraintsTakesC1OfItsOwnDiagram) {
    const double L = 6.0;
    const double M = 50e3;
    StoreMemberType("Beam", MemberKind::Beam, {1.0 / 3.0});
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

// C1 of a diagram by its quarter points (Wong and Driver), 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 + 7 Mb^2 + 4 Mc^2).
double QuarterPointC1(const std::function<double(double)>& moment, double from, double to) {
    double largest = 0;
    for (int k = 0; k <= 4; ++k) largest = std::max(largest, std::abs(moment(from + (to - from) * k / 4)));
    const auto at = [&](int k) { return moment(from + (to - from) * k / 4); };
    return std::min(2.5, 4 * largest / std::sqrt(largest * largest + 4 * at(1) * at(1) + 7 * at(2) * at(2) + 4 * at(3) * at(3)));
}

// A 12 m IPE 300 fixed at both ends under w = 8 kN/m: M(x) = w/2 (12 x - x^2) - 12 w, hogging
// 96 kNm at the ends, the points of contraflexure at 2.536 m from them, points held every metre.
// The roof bracing (list 2) and the purlins (list 3) hold the top flange alone: the compressed
// bottom flange is free over the hogging zone, up to the first held point past the point of
// contraflexure, where the moment has turned (3 m: M = +1.5 w); C1 of that diagram's quarter points
// (-12 w, -7.781 w, -4.125 w, -1.031 w; 2.126): ratio 0.710. Braced purlins (list 4) hold the bottom
// flange too, at 1 m: C1 of (-12 w, -10.53 w, -9.125 w, -7.781 w; 1.324 by the formula).
TEST_F(DesignRunTest, AHoggingZoneIsCheckedWithItsBottomFlangeFreeUpToThePointOfContraflexure) {
    const double L = 12.0;
    const double w = 8e3;
    const auto moment = [&](double x) { return w / 2 * (L * x - x * x) - w * L * L / 12; };
    struct Case {
        int32_t list;
        double bottomCompressed;
    };
    StoreMemberType("Beam", MemberKind::Beam);
    SimpleBeam(L, "IPE 300");
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 2"), 0, "Fixed");
    Uniform(1, "1", -w);
    for (const Case c : {Case{2, 3.0}, Case{3, 3.0}, Case{4, 1.0}}) {
        SCOPED_TRACE(c.list);
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, "Beam");
        MemberTypeData& type = label.MemberType();
        type.kind = MemberKind::Beam;
        type.bucklingLength1 = -1;
        type.bucklingLength2 = -1;
        for (int32_t k = 1; k < 12; ++k) type.SetRestraint(c.list, k, k / L, 1.0);
        type.SetRestraint(c.list, 12, -1.0, 1.0);
        Model().Labels().Store(label);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const MemberResult m = Groups().at(0).members.at(0);
        ASSERT_TRUE(m.designed) << m.reason;
        const double expected = Ipe300LateralTorsionalRatio(-moment(0), c.bottomCompressed, QuarterPointC1(moment, 0, c.bottomCompressed), false);
        EXPECT_NEAR(m.ratio, expected, 0.002 * expected);
        EXPECT_NE(m.clause.find("6.3.2.2 (curve a, bottom flange)"), std::string::npos) << m.clause;
        EXPECT_NEAR(std::min(m.position, L - m.position), 0.0, 1e-9);
        const auto value = [&](std::string_view name) {
            for (const steel::Value& v : m.values) {
                if (v.name == name) return v.value;
            }
            return -1.0;
        };
        EXPECT_NEAR(value("to") - value("from"), c.bottomCompressed, 1e-9);
        // The report names what the member was checked with: its lengths, where each flange is
        // held, and where its bottom flange was checked in compression: the hogging zones at both
        // ends, to the first purlin past the point of contraflexure (3 m) however it is held.
        const MemberRestraints& r = m.restraints;
        ASSERT_TRUE(r.checked);
        EXPECT_DOUBLE_EQ(r.Lcry, L);
        EXPECT_DOUBLE_EQ(r.Lcrz, L);
        EXPECT_EQ(r.top.size(), 13u);
        EXPECT_EQ(r.bottom.size(), c.list == 4 ? 13u : 2u);
        ASSERT_EQ(r.bottomCompressed.size(), 2u);
        EXPECT_NEAR(r.bottomCompressed.front().first, 0.0, 1e-9);
        EXPECT_NEAR(r.bottomCompressed.front().second, 3.0, 1e-9);
        EXPECT_NEAR(r.bottomCompressed.back().first, L - 3.0, 1e-9);
        EXPECT_NEAR(r.bottomCompressed.back().second, L, 1e-9);
        if (c.list != 3) continue;
        const std::string english = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
        EXPECT_NE(english.find("0.00 to 12.00 every 1.00"), std::string::npos) << english;
        EXPECT_NE(english.find("0.00 to 3.00, 9.00 to 12.00"), std::string::npos) << english;
        app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
        const std::string french = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
        app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kEnglish);
        for (const char* text : {"Semelle inférieure vérifiée comprimée sur (m)", "0.00 à 12.00 tous les 1.00", "0.00 à 3.00 ; 9.00 à 12.00"}) {
            EXPECT_NE(french.find(text), std::string::npos) << text << " in " << french;
        }
    }
}

// A cantilever is held at its fixed end alone: its lateral-torsional length is twice its own, the
// restraint at 2 L standing for its free end, and the report says so instead of listing a place
// past the member's end. A 3 m IPE 300 under 10 kN/m hogs over its whole length (M = -w (L - x)^2
// / 2), so its bottom flange is compressed from 0 to 3 m, not to 6 m.
TEST_F(DesignRunTest, ACantileverIsReportedHeldAtItsFixedEndAlone) {
    Cantilever(3.0, -10e3);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    const MemberRestraints& r = m.restraints;
    ASSERT_TRUE(r.checked);
    EXPECT_DOUBLE_EQ(r.Lcry, 6.0);
    EXPECT_DOUBLE_EQ(r.Lcrz, 6.0);
    EXPECT_TRUE(r.top.empty());
    EXPECT_TRUE(r.bottom.empty());
    EXPECT_DOUBLE_EQ(r.cantileverLength, 6.0);
    ASSERT_EQ(r.bottomCompressed.size(), 1u);
    EXPECT_NEAR(r.bottomCompressed[0].first, 0.0, 1e-9);
    EXPECT_NEAR(r.bottomCompressed[0].second, 3.0, 1e-9);
    const std::string english = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(english.find("fixed end only, lateral-torsional length 6.00\tfixed end only, lateral-torsional length 6.00\t0.00 to 3.00"),
              std::string::npos)
        << english;
    EXPECT_EQ(english.find("0.00, 6.00"), std::string::npos) << english;
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    const std::string french = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kEnglish);
    EXPECT_NE(french.find("encastrement seul, longueur de déversement 6.00"), std::string::npos) << french;
}

// A segment takes the largest moment along its whole length, its ends' too. A simple 12 m IPE 300
// (one bar, read at its quarter points) under w = 5 kN/m, both flanges held at 4.5, 5.6, 6.4 and
// 7.8 m: the segment from 0 to 4.5 m has no sample at 4.5 m, where its moment is largest, M = w/2 x
// (L - x) = 84.38 kNm (its sample at 3 m: 67.5 kNm); C1 of its diagram (0, 26.37, 49.92, 70.14,
// 84.38 kNm) 1.465: ratio 0.756, which governs; the segments 4.5 to 5.6 and 6.4 to 7.8 m hold no
// sample and are checked all the same.
TEST_F(DesignRunTest, ASegmentTakesTheLargestMomentAlongItsWholeLength) {
    const double L = 12.0;
    const double w = 5e3;
    const auto moment = [&](double x) { return w / 2 * x * (L - x); };
    host::Label label = *Model().Labels().Create(LabelKind::MemberType, "Beam");
    MemberTypeData& type = label.MemberType();
    type.kind = MemberKind::Beam;
    type.bucklingLength1 = -1;
    type.bucklingLength2 = -1;
    const std::vector<double> held = {4.5, 5.6, 6.4, 7.8};
    for (size_t k = 0; k < held.size(); ++k) type.SetRestraint(4, static_cast<int32_t>(k + 1), held[k] / L, 1.0);
    type.SetRestraint(4, static_cast<int32_t>(held.size() + 1), -1.0, 1.0);
    Model().Labels().Store(label);
    SimpleBeam(L, "IPE 300");
    Uniform(1, "1", -w);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const MemberResult m = Groups().at(0).members.at(0);
    ASSERT_TRUE(m.designed) << m.reason;
    const double expected = Ipe300LateralTorsionalRatio(moment(4.5), 4.5, QuarterPointC1(moment, 0, 4.5), false);
    EXPECT_NEAR(m.ratio, expected, 0.002 * expected);
    EXPECT_NE(m.clause.find("6.3.2.2 (curve a, top flange)"), std::string::npos) << m.clause;
    EXPECT_NEAR(m.position, 4.5, 1e-9);
}

// CM66 13,411: a pinned column of 4 m in compression, k of its slenderness about the weak axis.
TEST_F(DesignRunTest, ACm66ColumnBucklesByTheCoefficientK) {
    app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    StoreMemberType("Column", MemberKind::Column);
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
        type.kind = MemberKind::Beam;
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
    StoreMemberType("Beam", MemberKind::Beam);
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
    other.MemberType().kind = MemberKind::Beam;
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
    StoreMemberType("Beam", MemberKind::Beam);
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

}  // namespace
