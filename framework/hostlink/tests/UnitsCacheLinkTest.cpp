// The units cache reaches the host's units through the link.

#include "HostLinkFixture.h"

#include "framework/params/ECKalvoUnitsCollection.h"

#include "platform/host/Project.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/UnitManager.h"

class UnitsCacheLinkTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        ResetUnitsCache();
    }
    void TearDown() override {
        ResetUnitsCache();
        HostLinkTest::TearDown();
    }
};

TEST_F(UnitsCacheLinkTest, TheLinkGivesTheCacheTheHostUnits) {
    gKalvo();  // the link, once made, is how the cache finds the host
    app->Project().Preferences().Units().SetUnit(1, "cm", "", 2, false, 0.01);
    ECKalvoUnit& perArea = *UnitsCache().Item("U20");
    EXPECT_DOUBLE_EQ(perArea.UnitCoef(), 1000 / (0.01 * 0.01));
    EXPECT_EQ(perArea.UnitName(), "kN/cm²");

    // A new run makes a new link, which the cache follows.
    ResetProgram();
    app->Project().Preferences().Units().SetUnit(1, "mm", "", 1, false, 0.001);
    UnitsCache().ReinitUnits();
    EXPECT_EQ(UnitsCache().Item("U1")->UnitName(), "mm");
}

TEST_F(UnitsCacheLinkTest, WithoutAHostTheCacheHasNoUnits) {
    gKalvo();
    host::RunningHost::Stop();
    ECKalvoUnit& force = *UnitsCache().Item("U7");
    EXPECT_EQ(force.UnitCoef(), 1);
    EXPECT_EQ(force.UnitName(), "");
}
