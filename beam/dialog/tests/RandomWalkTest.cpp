// A user who tries everything in the beam wizard: a long seeded walk of random input over every
// control of the beam dialog that a user can reach, the modal dialogs it opens (templates,
// Preferences, sections) played too, Preview and Start running the real workflow (calculation,
// note, model file). No error may reach the outermost level of an event, no
// critical message may appear, a run refused for the input must name a page the page check shows
// incomplete, and after each event every page shows what its own rules give.
//
// ZORVAN_WALK_SEED replays a walk, ZORVAN_WALK_EVENTS sets its length (short under ctest; the long
// walks of seeds 7 and 12345 take 100000) and ZORVAN_WALK_SECONDS bounds it in time.
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "framework/forms/clRPage.h"
#include "framework/forms/clRParamForm.h"

#include "platform/ui/tests/UserWalk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Buttons that end the walk's program: the walk stays in the dialog.
const std::set<std::string> kLeftOut = {"CommandButtonClose"};
// Runs are slow next to the other input: they come once in this many events.
constexpr int kRunEvery = 2500;

bool IsRun(const ui::Control& control) {
    return control.Name() == "CommandButtonApply" || control.Name() == "commandbuttonCalculate" ||
           control.Name() == "CommandButtonCalc2";
}

// The enabled and shown state of every input control of the page shown, as its rules set it (a
// page not shown is brought up to date when it is shown).
using ControlStates = std::map<std::string, std::pair<bool, bool>>;

ControlStates StatesOf(const clRParamForm& form) {
    ControlStates states;
    if (!form.LastPage || !form.LastPage->Control) return states;
    for (const ui::Control* control : form.LastPage->Control->Controls()) {
        switch (control->Kind()) {
            case ui::ControlKind::TextBox:
            case ui::ControlKind::ComboBox:
            case ui::ControlKind::ListBox:
            case ui::ControlKind::CheckBox:
            case ui::ControlKind::OptionButton:
            case ui::ControlKind::CommandButton:
                states[control->Name()] = {control->Enabled(), control->Visible()};
                break;
            default: break;
        }
    }
    return states;
}

std::string Differences(const ControlStates& before, const ControlStates& after) {
    std::string text;
    for (const auto& [name, state] : after) {
        const auto found = before.find(name);
        if (found == before.end() || found->second == state) continue;
        text += name + (found->second.first != state.first ? (state.first ? " enabled" : " disabled") : "") +
                (found->second.second != state.second ? (state.second ? " shown" : " hidden") : "") + "; ";
    }
    return text;
}

class BeamRandomWalkTest : public StartedBeamTest {
protected:
    // Whether some page that applies to the input is incomplete by the page check.
    bool SomePageIncomplete() {
        clRParamForm& form = ParamForm();
        form.Hooks().ValidatePages(form, nullptr);
        for (int32_t i = 1; i <= form.Pages().Count(); ++i) {
            const clRPage& page = form.Pages().Item(i);
            if (!page.Valid && !page.Inactive && !page.HiddenEntirely) return true;
        }
        return false;
    }
};

TEST_F(BeamRandomWalkTest, NoUserInputBringsAnErrorOrBreaksAPageRule) {
    const uint64_t seed = uiwalk::SeedOfTheWalk();
    SCOPED_TRACE("ZORVAN_WALK_SEED=" + std::to_string(seed));
    uiwalk::Walker walker(seed);
    const uiwalk::WalkingDesktop walking(desktop, walker);
    desktop.messageBox.onUnscripted = nullptr;

    std::vector<ui::Control*> controls;
    std::vector<ui::Control*> runs;
    for (ui::Control* control : dialog->Controls()) {
        if (kLeftOut.count(control->Name()) || control->Kind() == ui::ControlKind::Label) continue;
        (IsRun(*control) ? runs : controls).push_back(control);
    }
    ASSERT_FALSE(runs.empty());
    const int events = uiwalk::EventsOfTheWalk(3000);
    const auto bound = std::chrono::steady_clock::now() + uiwalk::TimeBoundOfTheWalk(600);
    int reached = 0;
    int runsDone = 0;
    int event = 1;
    for (; event <= events && std::chrono::steady_clock::now() < bound; ++event) {
        // A template of the other wizard opened in the walk ends this program: the walk ends too.
        if (!dialog->IsLoaded() || modMain::state().gClosing) break;
        desktop.messageBox.answers = {walker.AnyAnswer(), walker.AnyAnswer(), walker.AnyAnswer()};
        desktop.messageBox.calls.clear();
        // Mostly what the user can reach now; now and then anything, which must refuse quietly.
        std::vector<ui::Control*> reachable;
        for (ui::Control* control : controls) {
            if (control->IsReachable()) reachable.push_back(control);
        }
        const bool anything = reachable.empty() || walker.Between(0, 9) == 0;
        ui::Control& control = *(event % kRunEvery == 0 ? walker.Pick(runs) : walker.Pick(anything ? controls : reachable));
        const std::string where = "event " + std::to_string(event) + " on " + control.Name();
        if (walker.Act(control)) {
            ++reached;
            if (IsRun(control)) ++runsDone;
        } else if (IsRun(control)) {
            // A Start button lies on a page that may not be shown: the user goes there and presses it.
            ui::EventArgs args;
            (*dialog->FindHandler(control, ui::Event::Click))(args);
            ++runsDone;
        }
        // The dialog comes back after a run: the walk goes on in it.
        if (!dialog->Visible()) dialog->Show(ui::ShowMode::Modeless);
        for (const std::string& line : desktop.log.lines) {
            ASSERT_EQ(line.rfind("Unexpected error", 0), std::string::npos) << where << ": " << line;
        }
        desktop.log.lines.clear();
        for (const auto& call : desktop.messageBox.calls) {
            ASSERT_NE(call.icon, ui::MessageIcon::Critical) << where << ": " << call.text;
            // A run refused for the input names a page that the page check shows incomplete.
            if (call.text.find("is not complete") != std::string::npos) {
                ASSERT_TRUE(SomePageIncomplete()) << where << ": " << call.text;
            }
        }
        // Every page shows what its rules give for the input as it now stands.
        const ControlStates before = StatesOf(ParamForm());
        ParamForm().Hooks().UpdateAllPages(ParamForm());
        ASSERT_EQ(Differences(before, StatesOf(ParamForm())), "") << where;
    }
    // Most input reaches its control: the walk did walk.
    EXPECT_GT(reached, (event - 1) / 2);
    if (event > kRunEvery) {
        EXPECT_GT(runsDone, 0);
    }
}

}  // namespace
