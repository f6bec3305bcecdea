#include "platform/host/tests/HostFixture.h"

#include "platform/host/model/SectionDatabases.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

using namespace host;

namespace {

using SectionDatabaseTest = HostTest;

constexpr double kPi = std::numbers::pi;

struct Section {
    std::string name;
    std::string family;
    double h, b, tw, tf, r, r2, area, iy;
};

// Every section the host offers, in mm, mm2 and mm4, read through section labels as a client
// reads them.
std::vector<Section> OfferedSections(const LabelServer& labels) {
    std::vector<Section> sections;
    for (const std::string& name : labels.Names(LabelKind::Section)) {
        const SectionData data = labels.Create(LabelKind::Section, name)->Section();
        const auto value = [&](int32_t index) { return core::CDbl(data.Value(index)); };
        sections.push_back({name, name.substr(0, name.find(' ')), value(SectionValue::Height) * 1e3,
                            value(SectionValue::Width) * 1e3, value(SectionValue::WebThickness) * 1e3,
                            value(SectionValue::FlangeThickness) * 1e3, value(SectionValue::RootRadius) * 1e3,
                            value(SectionValue::ToeRadius) * 1e3, value(SectionValue::Area) * 1e6,
                            value(SectionValue::SecondMomentY) * 1e12});
    }
    return sections;
}

// The area between two straight edges meeting at `angle` (radians) and a circle of radius r
// touching both: what a root fillet adds or a toe rounding takes away. Its centroid is taken as
// that of a right-angled gap, which is close enough for the sloped flanges.
double GapArea(double r, double angle) { return r * r * (1.0 / std::tan(angle / 2) - (kPi - angle) / 2); }
constexpr double kGapCentroid = (10 - 3 * kPi) / (12 - 3 * kPi);  // of a right-angled gap, times r

// Parallel flanges, four root fillets.
std::pair<double, double> RolledI(const Section& s) {
    const double gap = GapArea(s.r, kPi / 2);
    const double area = 2 * s.b * s.tf + (s.h - 2 * s.tf) * s.tw + 4 * gap;
    const double gapOwn = std::pow(s.r, 4) * (1 - 5 * kPi / 16) - gap * std::pow(kGapCentroid * s.r, 2);
    const double lever = s.h / 2 - s.tf - kGapCentroid * s.r;
    const double iy = (s.b * std::pow(s.h, 3) - (s.b - s.tw) * std::pow(s.h - 2 * s.tf, 3)) / 12 +
                      4 * (gapOwn + gap * lever * lever);
    return {area, iy};
}

// Inner flange faces sloped 14 %, tf measured a quarter of the width from the flange edge; root
// fillets of radius tw, toes rounded with r2.
std::pair<double, double> TaperedI(const Section& s) {
    const double slope = 0.14;
    const double outstand = (s.b - s.tw) / 2;
    const double tip = s.tf - slope * s.b / 4;
    const double root = tip + slope * outstand;
    // One outstand: thickness linear from root to tip; its second moment about the centre is a
    // cubic in the distance along it, which Simpson's rule integrates exactly.
    const auto strip = [&](double t) { return (std::pow(s.h / 2, 3) - std::pow(s.h / 2 - t, 3)) / 3; };
    const double outstandIy = outstand / 6 * (strip(root) + 4 * strip((root + tip) / 2) + strip(tip));
    const double angle = kPi / 2 + std::atan(slope);
    const double rootGap = GapArea(s.r, angle);
    const double toeGap = GapArea(s.r2, angle);
    const double rootLever = s.h / 2 - root - kGapCentroid * s.r;
    const double toeLever = s.h / 2 - tip + kGapCentroid * s.r2;
    const double area = s.h * s.tw + 4 * outstand * (root + tip) / 2 + 4 * rootGap - 4 * toeGap;
    const double iy = s.tw * std::pow(s.h, 3) / 12 + 4 * outstandIy + 4 * rootGap * rootLever * rootLever -
                      4 * toeGap * toeLever * toeLever;
    return {area, iy};
}

}  // namespace

// The stored area and second moment of every I and H section against those recomputed from its
// dimensions: a wrong digit in a table shows here.
TEST_F(SectionDatabaseTest, EveryIAndHSectionAgreesWithItsDimensions) {
    const std::map<std::string, double> tolerance = {{"IPE", 1e-3}, {"HEA", 1e-3}, {"HEB", 1e-3}, {"HEM", 1e-3},
                                                     {"IPN", 3e-3}};
    std::map<std::string, int> checked;
    for (const Section& s : OfferedSections(Model().Labels())) {
        const auto found = tolerance.find(s.family);
        if (found == tolerance.end()) continue;
        SCOPED_TRACE(s.name);
        const auto [area, iy] = s.family == "IPN" ? TaperedI(s) : RolledI(s);
        EXPECT_NEAR(s.area, area, found->second * area);
        EXPECT_NEAR(s.iy, iy, found->second * iy);
        ++checked[s.family];
    }
    EXPECT_EQ(checked, (std::map<std::string, int>{{"HEA", 24}, {"HEB", 24}, {"HEM", 24}, {"IPE", 18}, {"IPN", 21}}));
}

// Values of the producers' and the standards' tables.
TEST_F(SectionDatabaseTest, SpotValuesAgreeWithThePublishedTables) {
    const struct {
        const char* name;
        double area;  // cm2
        double iy;    // cm4
        double iz;
        double wply;  // cm3
        double it;    // cm4
        double mass;  // kg/m
    } published[] = {
        {"IPE 300", 53.81, 8356, 603.8, 628.4, 20.12, 42.2},  {"HEA 200", 53.83, 3692, 1336, 429.5, 20.98, 42.3},
        {"HEB 300", 149.1, 25170, 8563, 1869, 185.0, 117},    {"HEM 500", 344.3, 161900, 19150, 7094, 1539, 270},
        {"IPN 200", 33.4, 2140, 117, 250, 0, 26.2},           {"UPN 200", 32.2, 1910, 148, 228, 0, 25.3},
        {"L 100x100x10", 19.2, 177, 177, 0, 0, 15.0},         {"SHS 100x100x5", 18.7, 279, 279, 0, 0, 14.7},
        {"CHS 168.3x6.3", 32.1, 1053, 1053, 0, 2107, 25.2},   {"ROUND 20", 3.14, 0.785, 0.785, 1.333, 1.571, 2.47},
    };
    const LabelServer labels = Model().Labels();
    for (const auto& p : published) {
        SCOPED_TRACE(p.name);
        const std::optional<Label> label = labels.Create(LabelKind::Section, p.name);
        ASSERT_TRUE(label);
        const auto value = [&](int32_t index) { return core::CDbl(label->Section().Value(index)); };
        EXPECT_NEAR(value(SectionValue::Area) * 1e4, p.area, 0.01 * p.area);
        EXPECT_NEAR(value(SectionValue::SecondMomentY) * 1e8, p.iy, 0.01 * p.iy);
        EXPECT_NEAR(value(SectionValue::SecondMomentZ) * 1e8, p.iz, 0.01 * p.iz);
        if (p.wply > 0) {
            EXPECT_NEAR(value(SectionValue::PlasticModulusY) * 1e6, p.wply, 0.01 * p.wply);
        }
        if (p.it > 0) {
            EXPECT_NEAR(value(SectionValue::TorsionConstant) * 1e8, p.it, 0.01 * p.it);
        }
        EXPECT_NEAR(value(SectionValue::MassPerLength), p.mass, 0.01 * p.mass);
    }
}

// Warping constants and shear areas of the producers' tables (ArcelorMittal, sections and merchant
// bars: Iw, Avz) and of EN 1993-1-1 6.2.6(3) for the hollow sections.
TEST_F(SectionDatabaseTest, WarpingConstantsAndShearAreasAgreeWithThePublishedTables) {
    const struct {
        const char* name;
        double iw;   // cm6
        double avy;  // cm2
        double avz;
    } published[] = {
        {"IPE 200", 12990, 2 * 10 * 0.85, 14.00},    {"IPE 300", 125900, 2 * 15 * 1.07, 25.68},
        {"IPE 600", 2846000, 2 * 22 * 1.9, 83.78},   {"HEA 300", 1200000, 2 * 30 * 1.4, 37.28},
        {"HEB 300", 1688000, 2 * 30 * 1.9, 47.43},   {"HEM 300", 4386000, 2 * 31 * 3.9, 0},
        {"SHS 100x100x5", 0, 18.7 / 2, 18.7 / 2},   {"CHS 168.3x6.3", 0, 2 * 32.1 / kPi, 2 * 32.1 / kPi},
    };
    const LabelServer labels = Model().Labels();
    for (const auto& p : published) {
        SCOPED_TRACE(p.name);
        const std::optional<Label> label = labels.Create(LabelKind::Section, p.name);
        ASSERT_TRUE(label);
        const auto value = [&](int32_t index) { return core::CDbl(label->Section().Value(index)); };
        EXPECT_NEAR(value(SectionValue::WarpingConstant) * 1e12, p.iw, 0.01 * p.iw);
        EXPECT_NEAR(value(SectionValue::ShearAreaY) * 1e4, p.avy, 0.01 * p.avy);
        if (p.avz > 0) {
            EXPECT_NEAR(value(SectionValue::ShearAreaZ) * 1e4, p.avz, 0.01 * p.avz);
        }
    }
}

// The catalogue table that the database's UPN and IPN sections are built from (its README gives
// the origin): the shipped database holds its torsion constants (both families) and warping
// constants (channels) to the four digits the database keeps, and areas and second moments within
// 1 % of it. The thin-walled formula gave UPN 200 Iw = 10 499 cm6 against the catalogue's 9 070.
TEST_F(SectionDatabaseTest, ChannelsAndIpnAgreeWithTheCatalogueTable) {
    std::ifstream table(std::string(ZORVAN_SOURCE_DATA_DIR) + "/config/sections/catalogue/channels-and-ipn.csv");
    ASSERT_TRUE(table) << "the catalogue table is shipped";
    std::string line;
    std::vector<std::string> fields;
    size_t sections = 0;
    const LabelServer labels = Model().Labels();
    while (std::getline(table, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // the table's lines end in CR LF
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        if (fields.empty()) {
            fields = cells;
            continue;
        }
        SCOPED_TRACE(cells[0]);
        const std::optional<Label> label = labels.Create(LabelKind::Section, cells[0]);
        ASSERT_TRUE(label);
        ++sections;
        const auto catalogue = [&](const std::string& field) {
            const auto at = static_cast<size_t>(std::find(fields.begin(), fields.end(), field) - fields.begin());
            if (at >= cells.size() || cells[at].empty()) throw std::runtime_error("no " + field + " of " + cells[0]);
            return core::ParseInvariantNumber(cells[at]).value();
        };
        const auto shipped = [&](int32_t index) { return core::CDbl(label->Section().Value(index)); };
        EXPECT_NEAR(shipped(SectionValue::TorsionConstant) * 1e8, catalogue("It"), 5e-4 * catalogue("It"));
        if (cells[0].rfind("UPN", 0) == 0) {
            EXPECT_NEAR(shipped(SectionValue::WarpingConstant) * 1e12, catalogue("Iw"), 5e-4 * catalogue("Iw"));
        }
        EXPECT_NEAR(shipped(SectionValue::Area) * 1e4, catalogue("A"), 0.01 * catalogue("A"));
        EXPECT_NEAR(shipped(SectionValue::SecondMomentY) * 1e8, catalogue("Iy"), 0.01 * catalogue("Iy"));
        EXPECT_NEAR(shipped(SectionValue::SecondMomentZ) * 1e8, catalogue("Iz"), 0.01 * catalogue("Iz"));
    }
    EXPECT_EQ(sections, 21u + 16u) << "every IPN (80 to 600) and UPN (80 to 400) size";
}

// What the section comparison of the column lines reads: height times width from values 6 to 9.
TEST_F(SectionDatabaseTest, ASectionLabelCarriesItsFamilyKeyAndExtremeFibres) {
    const LabelServer labels = Model().Labels();
    const auto measure = [&](const char* name) {
        const SectionData s = labels.Create(LabelKind::Section, name)->Section();
        return (CDbl(s.Value(9)) + CDbl(s.Value(8))) * (CDbl(s.Value(7)) + CDbl(s.Value(6)));
    };
    EXPECT_NEAR(measure("IPE 300"), 0.300 * 0.150, 1e-12);
    EXPECT_NEAR(measure("HEA 300"), 0.290 * 0.300, 1e-12);
    EXPECT_NEAR(measure("UPN 200"), 0.200 * 0.075, 1e-12);
    EXPECT_NEAR(measure("L 50x50x5"), 0.050 * 0.050, 1e-12);
    EXPECT_GT(measure("HEA 300"), measure("IPE 300"));

    const SectionData upn = labels.Create(LabelKind::Section, "UPN 200")->Section();
    EXPECT_EQ(upn.Value(0), core::Variant("EURO"));
    EXPECT_EQ(upn.sectionName, "UPN 200");
    EXPECT_NEAR(CDbl(upn.Value(SectionValue::FibreYMinus)), 0.02015, 1e-6);  // the web's back, 2.01 cm in the tables

    EXPECT_FALSE(labels.Create(LabelKind::Section, "IPE 310"));
    EXPECT_FALSE(labels.Create(LabelKind::Section, "ipe 300"));
    // Every family is offered, in the database's order.
    std::vector<std::string> families;
    for (const std::string& name : labels.Names(LabelKind::Section)) {
        const std::string family = name.substr(0, name.find(' '));
        if (families.empty() || families.back() != family) families.push_back(family);
    }
    EXPECT_EQ(families, (std::vector<std::string>{"IPE", "HEA", "HEB", "HEM", "IPN", "UPN", "L", "SHS", "RHS", "CHS",
                                                  "ROUND"}));
}

TEST_F(SectionDatabaseTest, ADatabaseThatCannotBeReadIsLeftOutWholeAndReported) {
    const std::filesystem::path sections = home.OwnData() / "config" / "sections";
    // Sorted after EURO: its first table loads, its second lacks the torsion constant.
    std::ofstream(sections / "USER.xml")
        << "<database format=\"1\">"
           "<table name=\"Good\"><field name=\"Name\" type=\"6\"/></table>"
           "<table name=\"Bad\"><field name=\"Name\" type=\"6\"/><row><c v=\"B 1\"/></row></table></database>";
    std::ofstream(sections / "AAA.xml") << "<database format=\"1\"><table";
    const size_t shipped = app->Sections().Names().size();
    const auto started = RunningHost::Start();
    ASSERT_EQ(started->StartupProblems().size(), 2u);
    EXPECT_NE(started->StartupProblems()[0].find("AAA.xml"), std::string::npos);
    EXPECT_NE(started->StartupProblems()[1].find("USER.xml"), std::string::npos);
    EXPECT_EQ(started->Sections().Names().size(), shipped);
    EXPECT_FALSE(started->Sections().Find("B 1"));
}

TEST(SectionDatabases, AMissingFolderGivesNoSectionsAndAProblem) {
    const SectionDatabases databases("/nonexistent/sections/");
    EXPECT_TRUE(databases.Names().empty());
    EXPECT_EQ(databases.Problems().size(), 1u);
}
