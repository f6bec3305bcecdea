// The frame wizard's starting building, started as its user starts it in each design code: every
// member that the Start designs passes, its displacements within their limits (a member's ratio
// includes those of its displacement and deflection limits). SHOW_RATIOS=1 prints each member's
// ratio and governing check and each case's elastic critical load factor (ShowRatios.h).
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "framework/hostlink/tests/ShowRatios.h"

#include "platform/host/design/DesignServer.h"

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

}  // namespace
