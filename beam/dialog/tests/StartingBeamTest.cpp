// The beam wizard's starting beam, started as its user starts it in each design code: every member
// that the Start designs passes, its deflections within their limits (a member's ratio includes
// that of its deflection limit), and the end of the Start says so. A beam whose members fail says
// that at the end of its Start, in the host's language. SHOW_RATIOS=1 prints the ratios
// (ShowRatios.h).
#include "beam/dialog/tests/StartedBeamFixture.h"
#include "framework/hostlink/tests/ShowRatios.h"

#include "platform/host/design/DesignServer.h"
#include "platform/host/design/DesignSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using StartingBeamTest = StartedBeamTest;

TEST_F(StartingBeamTest, EveryMemberOfTheStartingBeamPassesInEachDesignCode) {
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        ShowPage(0);
        Item("comboboxStandard").SetText(code);
        ShowPage(4, 0);
        desktop.messageBox.calls.clear();
        Start();
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause
                                    << (m.reason.empty() ? "" : ", " + m.reason);
        }
        // The end of the Start: how it went, as information.
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        const std::string& text = desktop.messageBox.calls[0].text;
        EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Information) << text;
        const std::string counts = "Members that pass: " + std::to_string(members.size()) + ", that fail: 0, not designed: 0.";
        EXPECT_EQ(text.find(frmTexts::Caption("lblDesignSummary") + "\n" + counts + "\nWorst member: "), 0u) << text;
    }
}

// A beam of three spans of 6 m in IPE 100, Start without optimisation, its note previewed. Under the
// starting template's live load of 5 kN/m on every span alone, the three-moment equation gives the
// moment over each inner support of three equal spans: w L2 / 10 = 18 kNm, against Mpl = Wpl fy
// = 39.41 cm3 x 235 MPa = 9.26 kNm of an IPE 100 (a steel of 355 MPa would give 14 kNm): each span
// fails, at any load factor of 1 or more. The end of the Start says so, in the host's language, and
// the previewed note's design part starts with the same summary.
class FailingBeamTest : public StartedBeamTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        language = GetParam();
        StartedBeamTest::SetUp();
    }
};

TEST_P(FailingBeamTest, TheEndOfTheStartSaysThatItsMembersFail) {
    CopyTheSecondSpan();
    ShowPage(2, 0);
    for (int span = 0; span < 3; ++span) {
        dialog->Get<ui::ComboBox>("ComboBoxSpanID").SetListIndex(span);
        Item("textboxBeamLength").SetText("6");
        Item("ComboBoxBeamProfile").SetText("IPE 100");
    }
    Item("checkboxOptimization").SetValue(false);
    Item("checkboxNote").SetValue(true);
    Item("optionbuttonSimplifiedNote").SetValue(true);
    Item("optionbuttonPreviewNote").SetValue(true);
    ShowPage(4, 0);
    Start();

    const bool french = GetParam() == host::ApplicationPreferences::kFrench;
    const std::vector<std::string> said =
        french ? std::vector<std::string>{"Dimensionnement des barres :", "Barres vérifiées : 0, non vérifiées : 3, non dimensionnées : 0.",
                                          "Barre la plus sollicitée : ", "Donner aux barres non vérifiées des sections plus fortes"}
               : std::vector<std::string>{"Design of the members:", "Members that pass: 0, that fail: 3, not designed: 0.",
                                          "Worst member: ", "Give the members that fail larger sections"};
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    const std::string& text = desktop.messageBox.calls[0].text;
    EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    size_t at = 0;
    for (const std::string& part : said) {
        at = text.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in " << text;
    }
    // The note is previewed all the same, its design part headed by the same summary.
    ASSERT_EQ(output->previews.size(), 1u);
    const report::Document& note = output->previews[0].document;
    const host::DesignResults results = app->AddIn(host::kDesignServerName).Engine().Results();
    const std::vector<std::string> lines = results.SummaryLines(GetParam());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(text.find(lines[0] + "\n" + lines[1]), std::string::npos) << text;
    // The note speaks the host's note language.
    const std::string counts = results.SummaryLines(app->Preferences().Language(host::ApplicationPreferences::kNoteLanguage))[0];
    const bool headed = std::any_of(note.blocks.begin(), note.blocks.end(), [&](const report::Block& block) {
        const auto* paragraph = std::get_if<report::Paragraph>(&block);
        return paragraph && paragraph->Text() == counts;
    });
    EXPECT_TRUE(headed) << counts;
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, FailingBeamTest,
                         ::testing::Values(host::ApplicationPreferences::kEnglish, host::ApplicationPreferences::kFrench));

}  // namespace
