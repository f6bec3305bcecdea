// The design results in a model file: a designed model opens with the ratios, checks and report it
// was saved with; a file without them (written before they were kept) opens undesigned; a damaged
// block of results is left out with its fault named, and the rest of the model opens as saved.
#include "DesignRunFixture.h"

#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"

#include "platform/steel/Check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace host;

namespace {

class DesignResultsFileTest : public DesignRunTest {
protected:
    std::string PathOf(const char* name) const { return (home.Path() / name).string(); }

    // The EC3 IPE 300 beam of 6 m under 200 kNm that fails (DesignRunChecksTest).
    void FailingBeam() const {
        StoreMemberType("Beam", MemberKind::Beam, {}, 200.0);
        SimpleBeam(6.0, "IPE 300");
        Uniform(1, "1", -8 * 200e3 / 36.0);
    }

    std::string SaveFailingBeam() const {
        FailingBeam();
        Calculate();
        Design(DesignType::Verification);
        const std::string path = PathOf("beam.ktd");
        app->Project().SaveAs(path);
        return path;
    }

    std::string Report() const { return ReportText(Server().Engine().Results().WriteReport(Text("all"), "", "")); }

    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
};

// What a design found reads back whole: every group and member with its ratio, case, clause and
// values, each failing check, the summary and the report; for a member that fails by its checks
// (EC3) and one that buckles under its own compression (CM66 13,51, an infinite ratio).
TEST_F(DesignResultsFileTest, ADesignedModelOpensWithItsResults) {
    const struct {
        const char* name;
        std::function<void()> build;
    } designs[] = {
        {"EC3 beam that fails", [&] { FailingBeam(); }},
        {"CM66 member that buckles",
         [&] {
             Cm66Beam(-2e3);
             NodalForce(1, 2, -300e3);
         }},
        // Held at its fixed end alone: its lateral-torsional length reads back with it.
        {"EC3 cantilever that fails", [&] { Cantilever(3.0, -50e3); }},
    };
    for (const auto& d : designs) {
        SCOPED_TRACE(d.name);
        // A fresh structure, as the fixture sets it up.
        TearDown();
        SetUp();
        d.build();
        Calculate();
        Design(DesignType::Verification);
        const std::vector<GroupResult> groups = Groups();
        ASSERT_FALSE(groups.empty());
        ASSERT_FALSE(groups[0].members.empty());
        EXPECT_FALSE(groups[0].members[0].failures.empty());
        const std::vector<std::string> summary = Server().Engine().Results().SummaryLines(ApplicationPreferences::kFrench);
        const std::string report = Report();
        const std::string path = PathOf("designed.ktd");
        app->Project().SaveAs(path);

        const auto other = RunningHost::Start();
        other->Project().Open(path);
        const DesignServer server = other->AddIn(kDesignServerName);
        const DesignResults reopened = server.Engine().Results();
        EXPECT_EQ(reopened.RunCount(), 1u);
        EXPECT_EQ(reopened.KeptResultsProblem(), "");
        EXPECT_TRUE(reopened.Groups() == groups);
        EXPECT_EQ(reopened.SummaryLines(ApplicationPreferences::kFrench), summary);
        EXPECT_EQ(ReportText(reopened.WriteReport(Text("all"), "", "")), report);
        // Saved again, the file is the same.
        const std::string again = PathOf("again.ktd");
        other->Project().SaveAs(again);
        EXPECT_EQ(ReadAll(again), ReadAll(path));
    }
}

// A file written before the design results were kept opens as it did: no results, no fault.
TEST_F(DesignResultsFileTest, AFileWithoutDesignResultsOpensUndesigned) {
    const std::string path = SaveFailingBeam();
    std::string text = ReadAll(path);
    const size_t from = text.find("  <designResults");
    const size_t to = text.find("</designResults>\n");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << text;
    text.erase(from, to + std::string("</designResults>\n").size() - from);
    Write(path, text);

    app->Project().Open(path);
    EXPECT_EQ(Server().Engine().Results().RunCount(), 0u);
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(Server().Engine().Results().KeptResultsProblem(), "");
    EXPECT_EQ(Model().Bars().Count(), 1);
}

// A damaged block of results costs only the results: the model opens with its bars, cases, design
// members and groups, and the fault is named with its line; designing again mends it.
TEST_F(DesignResultsFileTest, ADamagedBlockOfResultsIsLeftOutAndNamed) {
    const std::string path = SaveFailingBeam();
    const std::string saved = ReadAll(path);
    const struct {
        const char* change;
        std::regex from;
        std::string to;
        const char* fault;
    } damages[] = {
        {"a ratio that is no number", std::regex(R"re((<designResults[\s\S]*?<member [^>]*ratio=)"[^"]*")re"), "$1\"x\"", "is no number"},
        {"a bar the file does not hold", std::regex(R"re((<designResults[\s\S]*?<member [^>]*bars=)"[^"]*")re"), "$1\"9\"", "bar 9 is no bar of the file"},
        {"a case the file does not hold", std::regex(R"re((<designResults[\s\S]*?<member [^>]*case=)"[^"]*")re"), "$1\"77\"", "case 77 is no case of the file"},
        {"an unknown quantity", std::regex(R"(quantity="[^"]*")"), "quantity=\"speed\"", "quantity \"speed\" is unknown"},
        {"an unknown element", std::regex(R"(<group )"), "<grope />\n<group ", "<grope> is not expected in <designResults>"},
        {"text in the block", std::regex(R"(<group )"), "words<group ", "text is not expected in <designResults>"},
        {"a restraint that is no distance", std::regex(R"re((<restraints [^>]*top=)"[^"]*")re"), "$1\"0 -2\"", "top holds \"0 -2\", not distances"},
    };
    const int32_t cases = Model().Cases().Count();
    for (const auto& d : damages) {
        SCOPED_TRACE(d.change);
        const std::string damaged = std::regex_replace(saved, d.from, d.to, std::regex_constants::format_first_only);
        ASSERT_NE(damaged, saved);
        Write(path, damaged);
        app->Project().NewProject(ProjectType::PlaneFrame);
        ASSERT_NO_THROW(app->Project().Open(path));
        const DesignResults results = Server().Engine().Results();
        EXPECT_EQ(results.RunCount(), 0u);
        EXPECT_TRUE(Groups().empty());
        const std::string problem = results.KeptResultsProblem();
        EXPECT_NE(problem.find("The design results kept in the model file " + path + " could not be read: "), std::string::npos) << problem;
        EXPECT_NE(problem.find(d.fault), std::string::npos) << problem;
        EXPECT_TRUE(std::regex_search(problem, std::regex(R"(\(line \d+, column \d+\)$)"))) << problem;
        EXPECT_EQ(Model().Bars().Count(), 1);
        EXPECT_EQ(Model().Cases().Count(), cases);
        EXPECT_EQ(app->Project().Structure().Results().Valid(), Results::kStillValid) << "the calculation is made again on opening";

        Design(DesignType::Verification);
        EXPECT_EQ(Server().Engine().Results().KeptResultsProblem(), "");
        EXPECT_FALSE(Groups().empty());
    }
}

}  // namespace
