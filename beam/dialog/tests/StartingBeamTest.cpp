// The beam wizard's starting beam, started as its user starts it in each design code: every member
// that the Start designs passes, its deflections within their limits (a member's ratio includes
// that of its deflection limit). SHOW_RATIOS=1 prints the ratios (ShowRatios.h).
#include "beam/dialog/tests/StartedBeamFixture.h"
#include "framework/hostlink/tests/ShowRatios.h"

#include "platform/host/design/DesignServer.h"

#include <gtest/gtest.h>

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
        Press("commandbuttonCalculate");
        ASSERT_TRUE(desktop.messageBox.calls.empty()) << desktop.messageBox.calls[0].text;
        const auto members = DesignedMembers(*app);
        ASSERT_FALSE(members.empty());
        for (const auto& [group, m] : members) {
            ShowRatio(code, group, m);
            EXPECT_TRUE(m.Passes()) << group << ", " << m.name << " (" << m.section << "): " << m.ratio << " by " << m.clause
                                    << (m.reason.empty() ? "" : ", " + m.reason);
        }
    }
}

}  // namespace
