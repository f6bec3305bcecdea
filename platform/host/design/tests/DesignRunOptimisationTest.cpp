// The design server's optimisation observed through the object model: the chosen sections confirmed
// by analyses with them, groups that no section passes, the sections given to the bars, and the
// design report.
#include "DesignRunFixture.h"

#include "platform/host/design/DesignSummary.h"

#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"

#include <algorithm>
#include <filesystem>
#include <regex>

using namespace host;

namespace {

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
        type.kind = MemberKind::Column;
        type.SetOption(MemberSwayOption::Index, MemberSwayOption::Sways);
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

    // Optimised again, the replaced structure keeps its sections, checked with the forces of its
    // calculation, and needs one analysis only: the next lighter section's trial with its own
    // forces, which fails.
    Design(DesignType::Optimisation);
    EXPECT_EQ(Server().Engine().Results().Analyses(), 1);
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
    EXPECT_EQ(Model().Results().Valid(), Results::kStillValid);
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
        StoreMemberType("Column", MemberKind::Column);
        StoreMemberType("Rafter", MemberKind::Beam, {0.25, 0.5, 0.75}, 250.0);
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
    EXPECT_EQ(Model().Results().Valid(), Results::kNotValid);
    Calculate();
    EXPECT_EQ(Model().Results().Valid(), Results::kStillValid);

    // The chosen sections pass with the new results; choosing them again changes nothing.
    Design(DesignType::Verification);
    for (const GroupResult& g : Groups()) {
        for (const MemberResult& m : g.members) EXPECT_TRUE(m.Passes()) << m.name;
    }
    Design(DesignType::Optimisation);
    EXPECT_EQ(Groups()[0].section, columns);
    EXPECT_EQ(Groups()[1].section, rafter);
    Server().Engine().Results().ReplaceSections();
    EXPECT_EQ(Model().Results().Valid(), Results::kStillValid);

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

// Columns whose member type says another model designs them, too light for this one's forces:
// the optimisation gives them no section of its own, checks them with theirs for information, and
// neither the summary nor the report counts them as failing; the rafter is optimised as before.
TEST_F(PortalTest, MembersOfAnotherModelKeepTheirSectionsAndAreCheckedForInformation) {
    Portal();
    host::Label column = Model().Labels().Get(LabelKind::MemberType, "Column");
    column.MemberType().designedElsewhere = true;
    Model().Labels().Store(column);
    // An IPE 80 of 5 m buckles about its weak axis under a few kN (Iz = 8.489 cm4 in the section
    // table: pi2 E Iz / L2 = 7.0 kN), far below the 60 kN each column carries (12 kN/m x 10 m / 2).
    StoreSection("IPE 80");
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "1 4"), LabelKind::Section, "IPE 80");
    Calculate();
    Design(DesignType::Optimisation);
    const std::vector<GroupResult> groups = Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FALSE(groups[0].optimised);
    EXPECT_EQ(groups[0].section, "IPE 80");
    EXPECT_TRUE(groups[0].reason.empty()) << groups[0].reason;
    for (const MemberResult& m : groups[0].members) {
        EXPECT_TRUE(m.designedElsewhere);
        EXPECT_TRUE(m.designed) << m.reason;
        EXPECT_GT(m.ratio, 1.0);  // too light here: information, not a verdict
    }
    EXPECT_TRUE(groups[1].optimised) << groups[1].reason;
    EXPECT_FALSE(groups[1].members.front().designedElsewhere);

    Server().Engine().Results().ReplaceSections();
    EXPECT_EQ(SectionOf(1), "IPE 80");
    EXPECT_EQ(SectionOf(4), "IPE 80");
    Calculate();
    Design(DesignType::Verification);
    const DesignSummary summary = Summarise(Groups());
    EXPECT_EQ(summary.elsewhere, 2);
    EXPECT_EQ(summary.passing, 1);
    EXPECT_EQ(summary.failing, 0);
    EXPECT_TRUE(summary.AllPass());
    EXPECT_EQ(summary.worst->number, 100);
    // No word on the columns' group from the optimisation before: it chose nothing for them.
    EXPECT_TRUE(Groups()[0].reason.empty()) << Groups()[0].reason;

    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(text.find("Members designed in another model, checked here for information only: 2."), std::string::npos);
    EXPECT_NE(text.find("Its members are designed in another model: their ratios are given for information."), std::string::npos);
    EXPECT_NE(text.find("designed in another model, for information"), std::string::npos);
    EXPECT_EQ(text.find("fails"), std::string::npos);
}

TEST_F(PortalTest, TheReportIsRichTextInTheReportFolderNamingEveryMember) {
    Portal();
    Calculate();
    Design(DesignType::Optimisation);
    const std::string path = Server().Engine().Results().WriteReport(Text("all"), "", "");
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::path(app->Preferences().FolderPath(ApplicationPreferences::kReports)) / "rd_res.rtf");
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

// A portal on pinned feet under a roof load whose columns, a group, start as HEA 800: stiff columns
// draw the knee moment towards w L^2 / 12 of a fixed-ended beam, as the two-hinged portal's knee
// moment M = w L^2 / (4 (2k + 3)), k = (Ib / Ic)(h / L) (force method, the thrust redundant), shows:
// with the IPE 600 beam of 20 m, 6 m columns and w = 22 kN/m, 691 kNm with HEA 800 columns (k =
// (92 080 / 303 400)(6 / 20) = 0.0910), 521 kNm with HEA 400 (k = 0.6129). The section picked with
// the forces of the starting columns is heavier than needed once the columns are lighter, and a
// lighter section than the one analysed draws a smaller knee moment of its own: at 20 kN/m HEA 400
// (473 kNm, ratio 0.948) passes though it fails with the forces of HEA 450 (517 kNm), and at 12 kN/m
// the run once ended two sections heavy (HEA 260 where HEA 220 passes). The columns' governing check
// is the interaction of EN 1993-1-1 6.3.3 (6.61), N = w L / 2 and My = M at the column's head.
class SteppingDownPortals : public DesignRunTest {
protected:
    static constexpr double kSpan = 20.0;
    static constexpr double kHeight = 6.0;

    // Portal `at` (from 0) of columns of a section under a roof load w (N/m): its columns are bars
    // 3 at + 1 and 3 at + 3 and group at + 1, its beam bar 3 at + 2, beside the portals before it.
    void Portal(const std::string& columns, double w, int32_t at = 0) const {
        StoreMemberType("Column", MemberKind::Column);
        StoreSection(columns);
        StoreSection("IPE 600");
        host::StructureCache cache = Model().CreateCache();
        const double x = at * 2 * kSpan;
        const int32_t n1 = cache.AddNode(x, 0, 0);
        const int32_t n2 = cache.AddNode(x, 0, kHeight);
        const int32_t n3 = cache.AddNode(x + kSpan, 0, kHeight);
        const int32_t n4 = cache.AddNode(x + kSpan, 0, 0);
        cache.AddBar(3 * at + 1, n1, n2, columns, "S235", 0.0);
        cache.AddBar(3 * at + 2, n2, n3, "IPE 600", "S235", 0.0);
        cache.AddBar(3 * at + 3, n4, n3, columns, "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, std::to_string(n1) + " " + std::to_string(n4)), 0, "Pinned");
        Model().Bars().SetLabel(Select(SelectionKind::Bars, ColumnBars(at)), LabelKind::MemberType, "Column");
        StoreGroup(at + 1, ColumnBars(at), "HEA");
        Uniform(1, std::to_string(3 * at + 2), -w);
    }

    static std::string ColumnBars(int32_t at) { return std::to_string(3 * at + 1) + " " + std::to_string(3 * at + 3); }

    double Iy(const std::string& section) const { return app->Sections().Find(section)->values.at(SectionValue::SecondMomentY); }

    // The two-hinged portal's knee moment with columns of a section.
    double KneeMoment(const std::string& columns, double w) const {
        const double k = Iy("IPE 600") / Iy(columns) * kHeight / kSpan;
        return w * kSpan * kSpan / (4 * (2 * k + 3));
    }

    // The next lighter section of the family.
    std::string Lighter(const std::string& section) const {
        const std::vector<std::string> family = app->Sections().Family("EURO", "HEA");
        const auto at = std::find(family.begin(), family.end(), section);
        EXPECT_NE(at, family.end());
        EXPECT_NE(at, family.begin());
        return at == family.end() || at == family.begin() ? section : *(at - 1);
    }

    // The columns of portal `at` verified with a section in place, after a calculation with it.
    std::vector<MemberResult> Verified(const std::string& section, int32_t at = 0) const {
        StoreSection(section);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, ColumnBars(at)), LabelKind::Section, section);
        Calculate();
        Design(DesignType::Verification);
        return Groups().at(at).members;
    }

    static double ValueOf(const MemberResult& m, std::string_view name) {
        const auto at = std::find_if(m.values.begin(), m.values.end(), [&](const steel::Value& v) { return v.name == name; });
        EXPECT_NE(at, m.values.end()) << name;
        return at == m.values.end() ? 0.0 : at->value;
    }
};

class SteppingDownTest : public SteppingDownPortals, public testing::WithParamInterface<double> {};

TEST_P(SteppingDownTest, TheResultPassesAndTheNextLighterSectionFailsWithItsOwnForces) {
    const double w = GetParam();
    Portal("HEA 800", w);
    Calculate();
    Design(DesignType::Optimisation);
    const GroupResult group = Groups().at(0);
    ASSERT_TRUE(group.optimised) << group.reason;
    const int32_t analyses = Server().Engine().Results().Analyses();
    EXPECT_GE(analyses, 2) << "a step down rests on an analysis with the lighter section";
    const std::string report = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(report.find("The optimisation took " + std::to_string(analyses) + " analyses of the structure"), std::string::npos)
        << report;

    for (const auto& [section, passes] : {std::pair{group.section, true}, std::pair{Lighter(group.section), false}}) {
        const std::vector<MemberResult> members = Verified(section);
        ASSERT_EQ(members.size(), 2u);
        for (const MemberResult& m : members) {
            EXPECT_EQ(m.Passes(), passes) << section << " ratio " << m.ratio;
            EXPECT_EQ(m.clause.rfind("EN 1993-1-1 6.3.3 (6.61", 0), 0u) << m.clause;
            // Its own forces: the knee moment of the portal with this section, to the axial and
            // shear deformations that the formula leaves out.
            EXPECT_NEAR(ValueOf(m, "N,Ed"), w * kSpan / 2, 1e-6 * w * kSpan);
            EXPECT_NEAR(ValueOf(m, "My,Ed"), KneeMoment(section, w), 0.005 * KneeMoment(section, w)) << section;
        }
        if (passes) {
            // The optimisation's ratios are those of the chosen section with its own forces.
            for (size_t i = 0; i < members.size(); ++i) EXPECT_NEAR(members[i].ratio, group.members[i].ratio, 1e-9);
            // The verification that follows the optimisation says how many analyses it took: its
            // report is the note's.
            EXPECT_NE(ReportText(Server().Engine().Results().WriteReport(Text("all"), "", "")).find("took " + std::to_string(analyses) + " analyses"),
                      std::string::npos);
        }
    }
}

// Roof loads (N/m) at which the section picked with the forces of heavier columns was one or two
// sections too heavy (12, 17 and 20 kN/m), and one at which it was not.
INSTANTIATE_TEST_SUITE_P(RoofLoads, SteppingDownTest, testing::Values(12e3, 17e3, 20e3, 22e3),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(static_cast<int>(info.param / 1e3)) + "kN_per_m"; });

// Two portals side by side, each a group: the first (20 kN/m) passes one section lighter with its
// own forces, the second (22 kN/m) does not. Tried together, the second's lighter section fails;
// the first tries again without it and steps down, then fails a section lower. Each ends on the
// section that passes with the forces of the final sections, the next lighter failing with its own.
TEST_F(SteppingDownPortals, GroupsTriedTogetherEachEndOnTheirLightestPassingSection) {
    const std::vector<double> loads = {20e3, 22e3};
    for (int32_t at = 0; at < 2; ++at) Portal("HEA 800", loads[at], at);
    Calculate();
    Design(DesignType::Optimisation);
    const std::vector<GroupResult> groups = Groups();
    ASSERT_EQ(groups.size(), 2u);
    for (int32_t at = 0; at < 2; ++at) {
        ASSERT_TRUE(groups[at].optimised) << groups[at].reason;
        for (const auto& [section, passes] : {std::pair{groups[at].section, true}, std::pair{Lighter(groups[at].section), false}}) {
            for (const MemberResult& m : Verified(section, at)) {
                EXPECT_EQ(m.Passes(), passes) << section << " ratio " << m.ratio;
                EXPECT_NEAR(ValueOf(m, "My,Ed"), KneeMoment(section, loads[at]), 0.005 * KneeMoment(section, loads[at])) << section;
            }
        }
        // The other portal back to its chosen section.
        Verified(groups[at].section, at);
    }
    EXPECT_EQ(groups[0].section, "HEA 400");
    EXPECT_EQ(groups[1].section, "HEA 450");
}

}  // namespace

