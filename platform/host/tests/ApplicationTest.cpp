#include "HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

using ApplicationTest = HostTest;

TEST_F(ApplicationTest, ARunningHostIsFoundUntilItStops) {
    EXPECT_EQ(RunningHost::Connect(), app);
    const auto fresh = RunningHost::Start();
    EXPECT_NE(fresh, app);
    EXPECT_EQ(RunningHost::Connect(), fresh);
    RunningHost::Stop();
    EXPECT_EQ(RunningHost::Connect(), nullptr);
    EXPECT_EQ(app->Project().Type(), ProjectType::PlaneFrame);  // a client's old application still answers
}

TEST_F(ApplicationTest, StateFlagsAndVersion) {
    EXPECT_TRUE(app->Visible());
    EXPECT_TRUE(app->Interactive());
    EXPECT_FALSE(app->UserControl());
    EXPECT_EQ(app->VersionText(), "25.0.0.1");
    app->SetVisible(false);
    app->SetInteractive(false);
    app->SetUserControl(true);
    EXPECT_FALSE(app->Visible());
    EXPECT_FALSE(app->Interactive());
    EXPECT_TRUE(app->UserControl());
}

TEST_F(ApplicationTest, MainWindowKeepsItsStateUntilARealWindowExists) {
    MainWindow& window = app->MainWindow();
    EXPECT_EQ(window.Caption(), "Kalvo");
    EXPECT_EQ(window.Handle(), 0);
    window.SetMinimised(true);
    EXPECT_TRUE(window.IsMinimised());
    window.ShowMaximised();
    EXPECT_FALSE(window.IsMinimised());
    EXPECT_TRUE(window.IsMaximised());
    window.Activate();
    window.Activate();
    EXPECT_EQ(window.ActivationCount(), 2);
}

TEST_F(ApplicationTest, ANewProjectIsEmptyAndKeepsTheProjectAndItsPreferences) {
    Project& project = app->Project();
    project.Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    project.Preferences().SetCurrentCode(CodeKind::Combinations, "CM66 Avril 2000");
    AddBeam(3);
    Model().Cases().CreateSimpleCase(1, "dead", 0, 1);
    const Structure old = Model();
    const NodeServer oldNodes = old.Nodes();

    project.NewProject(ProjectType::Frame3D);

    EXPECT_EQ(&app->Project(), &project);
    EXPECT_EQ(project.Type(), ProjectType::Frame3D);
    EXPECT_EQ(project.Preferences().CurrentCode(CodeKind::Design), "CM66");
    EXPECT_EQ(project.Preferences().CurrentCode(CodeKind::Combinations), "CM66 Avril 2000");
    EXPECT_EQ(project.Preferences().CurrentCode(CodeKind::Seismic), "");
    EXPECT_EQ(Model().Nodes().Count() + Model().Bars().Count() + Model().Cases().Count(), 0);
    EXPECT_THROW(old.Nodes(), core::HostError);
    EXPECT_THROW(oldNodes.Count(), core::HostError);
    EXPECT_THROW(project.NewProject(2), core::HostError);
    EXPECT_EQ(project.Type(), ProjectType::Frame3D);
}

TEST_F(ApplicationTest, AClearedStructureStaysTheSameStructure) {
    const Structure structure = Model();
    const BarServer bars = structure.Bars();
    AddBeam(3);
    Model().Objects().CreateContour(3, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    Model().Cases().CreateSimpleCase(1, "dead", 0, 1);
    structure.Clear();
    EXPECT_EQ(bars.Count(), 0);
    EXPECT_EQ(structure.Objects().Count(), 0);
    EXPECT_EQ(structure.Cases().Count(), 0);
    EXPECT_EQ(app->Project().Type(), ProjectType::PlaneFrame);
}
