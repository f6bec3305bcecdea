#pragma once

// A user who tries everything in a wizard's main dialog: a long seeded walk of random input over
// every control a user can reach, the modal dialogs it opens played too, Preview and Start running
// the workflow the test installed. No error may reach the outermost level of an event, no critical
// message may appear, a run refused for the input must name a page the page check shows incomplete,
// and after each event every page shows what its own rules give. Both wizards walk the same way;
// only their started fixtures and the controls left out differ.
//
// ZORVAN_WALK_SEED replays a walk, ZORVAN_WALK_EVENTS sets its length (short under ctest; the long
// walks of seeds 7 and 12345 take 100000) and ZORVAN_WALK_SECONDS bounds it in time.
#include "framework/forms/clRPage.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/modMain.h"

#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/tests/UserWalk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dialogwalk {

// Runs are slow next to the other input: they come once in this many events.
inline constexpr int kRunEvery = 2500;

inline bool IsRun(const ui::Control& control) {
    return control.Name() == "CommandButtonApply" || control.Name() == "commandbuttonCalculate" ||
           control.Name() == "CommandButtonCalc2";
}

// The enabled and shown state of every input control of the page shown, as its rules set it (a
// page not shown is brought up to date when it is shown).
using ControlStates = std::map<std::string, std::pair<bool, bool>>;

inline ControlStates StatesOf(const clRParamForm& form) {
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

inline std::string Differences(const ControlStates& before, const ControlStates& after) {
    std::string text;
    for (const auto& [name, state] : after) {
        const auto found = before.find(name);
        if (found == before.end() || found->second == state) continue;
        text += name + (found->second.first != state.first ? (state.first ? " enabled" : " disabled") : "") +
                (found->second.second != state.second ? (state.second ? " shown" : " hidden") : "") + "; ";
    }
    return text;
}

// Whether some page that applies to the input is incomplete by the page check.
inline bool SomePageIncomplete(clRParamForm& form) {
    form.Hooks().ValidatePages(form, nullptr);
    for (int32_t i = 1; i <= form.Pages().Count(); ++i) {
        const clRPage& page = form.Pages().Item(i);
        if (!page.Valid && !page.Inactive && !page.HiddenEntirely) return true;
    }
    return false;
}

// The walk over the running wizard's main dialog, every control but those left out (the buttons
// that end the program: the walk stays in the dialog). Call with ASSERT_NO_FATAL_FAILURE.
inline void WalkTheMainDialog(ui::Form& dialog, ui::RecordingServices& desktop, const std::set<std::string>& leftOut) {
    const uint64_t seed = uiwalk::SeedOfTheWalk();
    SCOPED_TRACE("ZORVAN_WALK_SEED=" + std::to_string(seed));
    uiwalk::Walker walker(seed);
    const uiwalk::WalkingDesktop walking(desktop, walker);
    desktop.messageBox.onUnscripted = nullptr;
    auto paramForm = []() -> clRParamForm& { return modMain::state().MainForm->ParamForm(); };

    std::vector<ui::Control*> controls;
    std::vector<ui::Control*> runs;
    for (ui::Control* control : dialog.Controls()) {
        if (leftOut.count(control->Name()) || control->Kind() == ui::ControlKind::Label) continue;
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
        if (!dialog.IsLoaded() || modMain::state().gClosing) break;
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
            (*dialog.FindHandler(control, ui::Event::Click))(args);
            ++runsDone;
        }
        // The dialog comes back after a run: the walk goes on in it.
        if (!dialog.Visible()) dialog.Show(ui::ShowMode::Modeless);
        for (const std::string& line : desktop.log.lines) {
            ASSERT_EQ(line.rfind("Unexpected error", 0), std::string::npos) << where << ": " << line;
        }
        desktop.log.lines.clear();
        for (const auto& call : desktop.messageBox.calls) {
            ASSERT_NE(call.icon, ui::MessageIcon::Critical) << where << ": " << call.text;
            // A run refused for the input names a page that the page check shows incomplete.
            if (call.text.find("is not complete") != std::string::npos) {
                ASSERT_TRUE(SomePageIncomplete(paramForm())) << where << ": " << call.text;
            }
        }
        // Every page shows what its rules give for the input as it now stands.
        const ControlStates before = StatesOf(paramForm());
        paramForm().Hooks().UpdateAllPages(paramForm());
        ASSERT_EQ(Differences(before, StatesOf(paramForm())), "") << where;
    }
    // What the walk did, for a long walk run by hand.
    std::printf("walked %d events (%d reached their control), %d runs\n", event - 1, reached, runsDone);
    // Most input reaches its control: the walk did walk.
    EXPECT_GT(reached, (event - 1) / 2);
    if (event > kRunEvery) {
        EXPECT_GT(runsDone, 0);
    }
}

}  // namespace dialogwalk
