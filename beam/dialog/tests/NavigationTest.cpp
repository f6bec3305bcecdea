// The running beam dialog as its user goes through it: the page-button bar of each main page, the
// span commands, the note-template list, and the questions of Close and of the end of the window.
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "beam/dialog/BeamPageMngr.h"
#include "framework/forms/clRPage.h"
#include "framework/hostlink/ECKalvo.h"
#include "framework/workflow/tests/NoteSequence.h"

#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

namespace {

class NavigationTest : public StartedBeamTest {
protected:
    // The captions of the page buttons shown, in bar order.
    std::vector<std::string> Bar() const {
        std::vector<std::string> captions;
        for (int i = 0; i < 10; ++i) {
            const ui::Control& button = Item("cmdBtnPage" + std::to_string(i));
            if (button.Visible()) captions.push_back(button.Caption());
        }
        return captions;
    }
    int16_t SpanCount() const { return static_cast<int16_t>(std::stoi(Param("SpanCount"))); }
    ui::ListBox& Spans() const { return dialog->Get<ui::ListBox>("ListBoxSpans"); }
};

TEST_F(NavigationTest, EachMainPageShowsTheButtonsOfItsSubPages) {
    struct Case {
        int mainPage;
        std::vector<std::string> bar;
    };
    const Case cases[] = {
        {3, {"Forces", "Uniform loads", "Trapezoidal loads", "Moments", "Thermal loads"}},
        {0, {}},
        {4, {"Calculation", "Documentation"}},
        {1, {}},
        {2, {"Span"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainPage);
        ShowPage(c.mainPage);
        EXPECT_EQ(Bar(), c.bar);
    }
}

// Back on Loads, the sub page MultiPage3 still holds is shown and refreshed; after Spans, whose
// bar is empty, the next selection validates every page.
TEST_F(NavigationTest, ReturningToLoadsShowsItsSubPageAgainAndRefreshesIt) {
    ShowPage(3, 2);
    EXPECT_EQ(core::CInt(dialog->Item("MultiPage3").Value()), 2);
    ShowPage(1);
    EXPECT_EQ(ParamForm().LastPage, nullptr);
    ParamForm().Pages().Find("pageForces")->Valid = false;
    Item("ImageTrapezoidalLoad").SetTag("");
    ShowPage(3);
    EXPECT_EQ(ParamForm().LastPage, ParamForm().Pages().Find("pageTrapezoidalLoad"));
    EXPECT_NE(Item("ImageTrapezoidalLoad").Tag(), "") << "the page's picture was not loaded";
    EXPECT_TRUE(ParamForm().Pages().Find("pageForces")->Valid) << "the pages were not validated";
}

TEST_F(NavigationTest, InsertCopyAndDeleteSpans) {
    ShowPage(1);
    ASSERT_EQ(SpanCount(), 2);
    Spans().SetListIndex(0);
    Press("CommandButtonInsertSpan");
    EXPECT_EQ(SpanCount(), 3);

    struct Case {
        const char* typed;
        int16_t added;
        size_t messages;
    };
    // Only a whole number of copies the beam can still take copies; anything else is said.
    for (const Case& c : {Case{"", 0, 1}, Case{"none", 0, 1}, Case{"3", 3, 0}, Case{"2.5", 0, 1}, Case{"-2", 0, 1},
                          Case{"1/3OO", 0, 1}, Case{"nan", 0, 1}, Case{"40000", 0, 1}, Case{"1e400", 0, 1}, Case{"98", 0, 1}}) {
        SCOPED_TRACE(c.typed);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        const int16_t before = SpanCount();
        Item("TextBoxNumberOfNewSpans").SetText(c.typed);
        Press("CommandCopySpan");
        EXPECT_EQ(SpanCount(), before + c.added);
        ASSERT_EQ(desktop.messageBox.calls.size(), c.messages);
        if (c.messages > 0) {
            EXPECT_EQ(desktop.messageBox.calls[0].text,
                      "\"Number of copies\" must lie between 1 and " + std::to_string(99 - before) + ".");
        }
    }
    const int16_t before = SpanCount();
    Spans().SetListIndex(1);
    Press("CommandButtonDeleteBay");
    EXPECT_EQ(SpanCount(), before - 1);
}

// The end of span 1 and the start of span 2 are one joint with one support: a support chosen at
// either end is the other's too, and the beam's outer ends take nobody's. The starting beam has a
// movable joint.
TEST_F(NavigationTest, AJointsSupportIsTheSameSeenFromEitherSpan) {
    ShowPage(1);
    const auto chooseSpan = [&](int span) { ui::UserInput::ChooseRow(dialog->Get<ui::ComboBox>("ComboBoxSpanID"), span - 1); };
    const std::string pinned = Item("LabelSupportPinned").Caption();
    const std::string fixed = Item("LabelSupportFixed").Caption();
    const std::string movable = Item("LabelSupportPinnedMov").Caption();
    chooseSpan(2);
    ASSERT_EQ(Item("comboboxSupportLeft").Text(), movable);
    chooseSpan(1);
    Item("comboboxSupportRight").SetText(pinned);
    Item("comboboxSupportLeft").SetText(fixed);
    chooseSpan(2);
    EXPECT_EQ(Item("comboboxSupportLeft").Text(), pinned);
    Item("comboboxSupportLeft").SetText(fixed);
    Item("comboboxSupportRight").SetText(pinned);
    chooseSpan(1);
    EXPECT_EQ(Item("comboboxSupportRight").Text(), fixed);
    EXPECT_EQ(Item("comboboxSupportLeft").Text(), fixed);
    ParamForm().ControlsToParams();
    EXPECT_EQ(Param("1SupportRight"), fixed);
    EXPECT_EQ(Param("2SupportLeft"), fixed);
    EXPECT_EQ(Param("2SupportRight"), pinned);
}

// Values read (a template, the last start's), a span copied beside another, or values about to be
// stored or run may give a joint two supports, of which the model takes the later span's (unless it
// names none) while the note would print both: both ends take the model's support.
TEST_F(NavigationTest, AJointGivenTwoSupportsByItsValuesTakesTheOneTheModelTakes) {
    ShowPage(1);
    const std::string pinned = Item("LabelSupportPinned").Caption();
    const std::string movable = Item("LabelSupportPinnedMov").Caption();
    const std::string none = Item("LabelAnySupport").Caption();
    ParametersCollection& params = ParamForm().Params();
    const auto give = [&](const char* name, const std::string& text) {
        params.Item(name)->SetStringValue(text, true);
        params.Item(name)->SetTextValue(text);
    };
    struct Case {
        std::string endOfSpan1, startOfSpan2, kept;
        bool stored;  // brought in step when the controls are read back, not when they are filled
    };
    for (const Case& c : {Case{movable, pinned, pinned, false}, Case{pinned, none, pinned, false}, Case{pinned, movable, movable, true}}) {
        SCOPED_TRACE(c.endOfSpan1 + " / " + c.startOfSpan2);
        ASSERT_EQ(ParamForm().GetBay(), 1);
        if (c.stored) {
            Item("comboboxSupportRight").SetText(c.endOfSpan1);
            give("2SupportLeft", c.startOfSpan2);
            ParamForm().ControlsToParams();
        } else {
            give("1SupportRight", c.endOfSpan1);
            give("2SupportLeft", c.startOfSpan2);
            ParamForm().ParamsToControls();
        }
        EXPECT_EQ(Param("1SupportRight"), c.kept);
        EXPECT_EQ(Param("2SupportLeft"), c.kept);
        EXPECT_EQ(Item("comboboxSupportRight").Text(), c.kept);
    }
}

// Each span command on the shipped beam, whose spans are named by nothing but their numbers: the
// spans in order (length, and name when given), the span list and the headings of the note. A new
// span copies the current one, name included, so a name may repeat; the numbers never do.
TEST_F(NavigationTest, SpanCommandsKeepTheSpansNumberedInTheListAndTheNote) {
    ParametersCollection& params = ParamForm().Params();
    for (const auto& [name, value] : {std::pair{"1BeamLength", "4"}, {"2BeamLength", "5"}, {"2SpanName", "Hall"}}) {
        params.Item(name)->SetStringValue(value);
        params.Item(name)->SetTextValue(value);
    }
    ParamForm().ParamsToControls();
    ShowPage(1);
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 44);

    const auto spans = [&] {
        std::string text;
        for (int16_t span = 1; span <= SpanCount(); ++span) {
            const std::string n = std::to_string(span);
            text += (span > 1 ? " " : "") + core::Trim(Param(n + "BeamLength"));
            if (const std::string name = core::Trim(Param(n + "SpanName")); !name.empty()) text += "/" + name;
        }
        return text;
    };
    const auto list = [&] {
        std::vector<std::string> rows;
        for (int row = 0; row < Spans().ListCount(); ++row) rows.push_back(Spans().List(row));
        return rows;
    };
    const auto headings = [&] {
        workflow.ComposeNote(params);
        std::vector<std::string> found;
        std::istringstream lines(NoteText(app->Project().PrintEngine()->Layout()));
        for (std::string line; std::getline(lines, line);) {
            if (line.size() > 2 && line[1] == ')' && line.find(") Span ") == 1) {
                found.push_back(core::Trim(line));
            }
        }
        return found;
    };
    const auto chooseSpan = [&](int span) { ui::UserInput::ChooseRow(dialog->Get<ui::ComboBox>("ComboBoxSpanID"), span - 1); };

    struct Case {
        const char* what;
        std::function<void()> command;
        const char* spans;
        std::vector<std::string> list;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {"insert after span 1", [&] { Spans().SetListIndex(0); Press("CommandButtonInsertSpan"); }, "4 4 5/Hall",
         {"Span 1", "Span 2<==", "Span 3 : Hall"}, {"f) Span 1", "g) Span 2", "h) Span 3 : Hall"}},
        {"two copies of span 2",
         [&] {
             Item("TextBoxNumberOfNewSpans").SetText("2");
             Press("CommandCopySpan");
         },
         "4 4 4 4 5/Hall", {"Span 1", "Span 2", "Span 3<==", "Span 4", "Span 5 : Hall"},
         {"f) Span 1", "g) Span 2", "h) Span 3", "i) Span 4", "j) Span 5 : Hall"}},
        {"insert after the named span",
         [&] {
             chooseSpan(5);
             Press("CommandButtonInsertSpan");
         },
         "4 4 4 4 5/Hall 5/Hall", {"Span 1", "Span 2", "Span 3", "Span 4", "Span 5 : Hall", "Span 6 : Hall<=="},
         {"f) Span 1", "g) Span 2", "h) Span 3", "i) Span 4", "j) Span 5 : Hall", "k) Span 6 : Hall"}},
        {"delete span 1",
         [&] {
             Spans().SetListIndex(0);
             Press("CommandButtonDeleteBay");
         },
         "4 4 4 5/Hall 5/Hall", {"Span 1", "Span 2", "Span 3", "Span 4 : Hall", "Span 5 : Hall<=="},
         {"f) Span 1", "g) Span 2", "h) Span 3", "i) Span 4 : Hall", "j) Span 5 : Hall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        EXPECT_EQ(spans(), c.spans);
        EXPECT_EQ(list(), c.list);
        EXPECT_EQ(headings(), c.headings);
    }
}

TEST_F(NavigationTest, CloseAfterAChangeOfSpanAsksAndNoLeavesEverything) {
    dialog->Get<ui::ComboBox>("ComboBoxSpanID").SetListIndex(1);
    desktop.messageBox.answers = {ui::MessageResult::No};
    Press("CommandButtonClose");
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, frmTexts::Caption("lblNotSaved"));
    EXPECT_FALSE(modMain::HasEnded());
    EXPECT_EQ(ParamForm().GetBay(), 2);

    desktop.messageBox.answers = {ui::MessageResult::Yes};
    Press("CommandButtonClose");
    EXPECT_TRUE(modMain::HasEnded());
    EXPECT_EQ(desktop.messageBox.calls.size(), 2u);
}

TEST_F(NavigationTest, TheEndOfTheWindowNeverAsks) {
    Item("textboxTitle").SetText("changed");
    ui::UserInput::CloseWindow(*dialog);
    EXPECT_TRUE(desktop.messageBox.calls.empty());
    EXPECT_TRUE(modMain::HasEnded());
}

// The host's templates from the last to the first, without those the preferences hide; the
// selected ones are marked.
TEST_F(NavigationTest, TheNoteTemplateListRunsLastFirstWithoutHiddenTemplates) {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    ASSERT_NE(engine, nullptr);
    std::vector<std::string> names;
    for (const auto& t : engine->Templates()) names.push_back(t.name);
    ASSERT_GE(names.size(), 2u) << "the host ships too few note templates for this test";
    ParametersCollection& params = ParamForm().Params();
    params.ClearHiddenTemplates();
    params.AddHiddenTemplate(names.back());
    params.ClearSelectedTemplates();
    params.AddSelectedTemplate(names.front());
    beam::modCtrlMngr::FillBeamNoteTemplatesList(ParamForm());

    const ui::ListBox& list = dialog->Get<ui::ListBox>("ListBoxNoteTemplates");
    std::vector<std::string> expected(names.rbegin() + 1, names.rend());
    std::vector<std::string> shown;
    for (int i = 0; i < list.ListCount(); ++i) shown.push_back(list.List(i));
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(list.Selected(list.ListCount() - 1));
}

// A template that leaves the design code empty shows the first code; the combination code stays
// empty.
TEST_F(NavigationTest, AnEmptyDesignCodeShowsTheFirstCode) {
    for (const char* name : {"Standard", "Combinations"}) {
        clRParameter& code = *ParamForm().Params().Item(name);
        code.SetStringValue("");
        code.SetTextValue("");
    }
    ParamForm().ParamsToControls();
    const ui::ComboBox& standard = dialog->Get<ui::ComboBox>("comboboxStandard");
    ASSERT_GT(standard.ListCount(), 0);
    EXPECT_EQ(standard.Text(), standard.List(0));
    EXPECT_EQ(Item("ComboBoxCombinations").Text(), "");
}

// In kivra, a template of the frame wizard chosen in the open dialog makes the next tick start
// zorvan from the same folder with the template's name, and kivra ends without a question.
TEST_F(NavigationTest, AFrameTemplateSwitchesToTheFrameWizard) {
    ParametersCollection frame;
    frame.Add("PrgName").SetValue4("Zorvan");
    frame.Add("FrameWidth").SetValue3(20);
    ParamForm().ParamDB().WriteTemplate("Hall 4", frame);
    desktop.modal.Queue("frmOpenTemplate", [](ui::Form& open) {
        ASSERT_TRUE(ui::UserInput::EditText(open.Item("TextBox1"), "Hall 4"));
        ASSERT_TRUE(ui::UserInput::Click(open.Item("cmdOpen")));
    });
    Press("commandbuttonLoadTemplate");
    EXPECT_EQ(Param("SpanCount"), " 2") << "the frame template was read into the beam";
    modMain::CheckHostState();
    ASSERT_EQ(desktop.programs.calls.size(), 1u);
    EXPECT_EQ(desktop.programs.calls[0].program, gKalvo().PathTo(host::ApplicationPreferences::kProgram) + "zorvan");
    EXPECT_EQ(desktop.programs.calls[0].arguments, (std::vector<std::string>{"Hall 4"}));
    EXPECT_TRUE(modMain::HasEnded());
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

}  // namespace
