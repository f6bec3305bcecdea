// The frame wizard's starting building, started as its user starts it in each design code: every
// member that the Start designs passes, its displacements within their limits (a member's ratio
// includes those of its displacement and deflection limits). SHOW_RATIOS=1 prints each member's
// ratio and governing check and each case's elastic critical load factor (ShowRatios.h).
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/hostlink/tests/ShowRatios.h"

#include "platform/host/design/DesignServer.h"
#include "platform/ui/Containers.h"
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

using StartingStructuresTest = StartedWorkflowTest<>;

TEST_F(StartingStructuresTest, EveryMemberOfTheStartingBuildingPassesInEachDesignCode) {
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        Start();
        ASSERT_TRUE(OtherMessages().empty()) << OtherMessages().front();
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        if (std::getenv("SHOW_RATIOS")) {
            const host::DesignServer server = app->AddIn(host::kDesignServerName);
            for (const host::CaseStability& c : server.Engine().Results().Stability()) {
                std::cout << code << " case " << c.caseNumber << " alpha,cr " << c.alphaCr.value_or(-1) << " k "
                          << c.amplification << " phi " << c.phi << "\n";
            }
        }
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause
                                    << (m.reason.empty() ? "" : ", " + m.reason);
        }
        // The end of the Start says so, as information.
        ASSERT_FALSE(desktop.messageBox.calls.empty());
        EXPECT_EQ(desktop.messageBox.calls.back().icon, ui::MessageIcon::Information) << desktop.messageBox.calls.back().text;
        desktop.messageBox.calls.clear();
    }
}

// A plain building of another span, typed into the dialog: 24 m wide, 6 bays of 6 m (7 frames),
// its left column 7 m high (the right column's box takes no input in a symmetric frame), the
// starting roof angle of 10 degrees. Its 9 m gable wind posts buckle between
// their own ends long before its frames sway, and that refused the whole building under EC3
// ("too sensitive to sway"): every member is now designed in each code (whether it passes with the
// starting sections at this span is the member checks' matter).
TEST_F(StartingStructuresTest, APlainBuildingOfAnotherSpanIsDesignedInEachDesignCode) {
    const auto enter = [this](const std::string& name, const std::string& text) {
        ui::Control& box = dialog->Item(name);
        for (const ui::Control* c = &box; c; c = c->Parent()) {
            if (const auto* page = dynamic_cast<const ui::Page*>(c)) page->Owner().SetValue(int32_t{page->Index()});
        }
        ASSERT_TRUE(ui::UserInput::EditText(box, text)) << name;
    };
    enter("textboxFrameWidth", "24");
    enter("textboxLeftColumnHeight", "7");
    enter("textboxNumberOfFrames", "7");
    for (const char* code : {"CM66", "EC3 - French NAD"}) {
        SCOPED_TRACE(code);
        dialog->Item("comboboxStandard").SetText(code);
        // The end of the run may say that members fail: whether they pass at this span is the
        // member checks' matter.
        desktop.messageBox.answers = {ui::MessageResult::OK};
        Start();
        for (const auto& call : desktop.messageBox.calls) EXPECT_EQ(call.text.find("Not designed"), std::string::npos) << call.text;
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers.clear();
        // The building started is the one typed.
        ASSERT_EQ(ParamForm().Params().Item("NumberOfFrames")->AsInteger(), 7);
        ASSERT_EQ(ParamForm().Params().Item("FrameWidth")->AsDouble(), 24.0);
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        if (std::getenv("SHOW_RATIOS")) {
            const host::DesignServer server = app->AddIn(host::kDesignServerName);
            for (const host::CaseStability& c : server.Engine().Results().Stability()) {
                std::cout << code << " case " << c.caseNumber << " alpha,cr " << c.alphaCr.value_or(-1) << " k "
                          << c.amplification << " phi " << c.phi << "\n";
            }
        }
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.designed) << group << ", " << m.name << ": " << m.reason;
        }
    }
}

}  // namespace
