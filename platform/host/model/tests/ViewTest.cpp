/*
 * Checks the views of a project, the revision number of its structure and the change handler of
 * the main window. The view fixture subscribes to the view manager and collects the number of each
 * notified view, so tests can compare the whole sequence of notices. The last test uses a
 * MainWindow on its own, without the fixture.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/host/model/View.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <vector>

using namespace host;

class ViewTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        subscription = app->Project().Views().Subscribe([this](int32_t view) { notified.push_back(view); });
    }
    // The subscription ends before the base class tears down, since the callback writes into a
    // member of this fixture.
    void TearDown() override {
        app->Project().Views().Unsubscribe(subscription);
        HostTest::TearDown();
    }

    int32_t subscription = 0;
    std::vector<int32_t> notified;
};

TEST_F(ViewTest, ViewOneAlwaysExistsWithTheProjectionOfItsProject) {
    // The reference stays usable after NewProject: the manager is kept and only its views are
    // replaced.
    ViewManager& views = app->Project().Views();
    EXPECT_EQ(views.Get(1).Number(), 1);
    EXPECT_EQ(views.Get(1).Projection(), ViewProjection::Plane);
    EXPECT_THROW(views.Get(2), core::HostError);
    app->Project().NewProject(ProjectType::Frame3D);
    EXPECT_EQ(views.Get(1).Projection(), ViewProjection::Axonometric);
}

TEST_F(ViewTest, SettingsNotifyOnlyWhenTheyChangeAndRedrawsAreCounted) {
    const View view = app->Project().Views().Get(1);
    view.SetProjection(ViewProjection::Axonometric);
    view.SetProjection(ViewProjection::Axonometric);
    EXPECT_FALSE(view.ParamsDisplay(12));
    view.SetParamsDisplay(12, true);
    view.SetParamsDisplay(12, true);
    EXPECT_TRUE(view.ParamsDisplay(12));
    EXPECT_FALSE(view.ParamsDisplay(14));
    view.Redraw(1);
    view.Redraw(1);
    EXPECT_EQ(view.RedrawCount(), 2);
    // One notice for the projection, one for attribute 12 and one for each redraw; the repeated
    // settings add none.
    EXPECT_EQ(notified, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_THROW(view.SetProjection(2), core::HostError);
    // A refused projection leaves the earlier one in place.
    EXPECT_EQ(view.Projection(), ViewProjection::Axonometric);
}

TEST_F(ViewTest, AClosedOrReplacedViewFailsItsProbeAndViewOneComesBackFresh) {
    ViewManager& views = app->Project().Views();
    const View closed = views.Get(1);
    closed.SetParamsDisplay(4, true);
    views.Close(1);
    EXPECT_THROW(closed.Number(), core::HostError);
    // Asking for view 1 after the close makes it anew, so attribute 4 is off again.
    EXPECT_FALSE(views.Get(1).ParamsDisplay(4));

    const View replaced = views.Get(1);
    app->Project().NewProject(ProjectType::Frame3D);
    EXPECT_THROW(replaced.Projection(), core::HostError);
    EXPECT_EQ(notified, (std::vector<int32_t>{1, 1, 1}));  // the attribute, the close, the new project
}

TEST_F(ViewTest, StructureRevisionFollowsWhatAViewDraws) {
    Structure model = Model();
    std::vector<uint64_t> seen{model.Revision()};
    auto changed = [&] {
        // The revision is read through Model() each time, because the handle held in model ends
        // with NewProject.
        const uint64_t now = Model().Revision();
        const bool differs = now != seen.back();
        seen.push_back(now);
        return differs;
    };
    AddBeam(3);
    EXPECT_TRUE(changed());
    model.Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), LabelKind::Support, "Fixed");
    EXPECT_TRUE(changed());
    model.Nodes().Get(1);
    model.Bars().Count();
    // Reading a node or counting bars must not move the revision, or a view would be drawn again
    // for nothing.
    EXPECT_FALSE(changed());
    model.Bars().Delete(Select(SelectionKind::Bars, "2"));
    EXPECT_TRUE(changed());
    model.Labels().Delete(LabelKind::Support, "Fixed");
    EXPECT_TRUE(changed());
    model.Clear();
    EXPECT_TRUE(changed());
    app->Project().NewProject(ProjectType::PlaneFrame);  // a fresh structure never repeats a value
    EXPECT_TRUE(changed());
    // changed() compares with the previous reading only. This looks through all of them, so a new
    // structure that started again at an earlier value would be caught.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.back()), 1);
}

TEST(MainWindowTest, ProgramChangesReachTheWindowAndTheWindowsOwnStateCallsNothing) {
    MainWindow window;
    int calls = 0;
    window.SetChangeHandler([&] { ++calls; });
    window.SetCaption("Kalvo - frame");
    window.SetMinimised(true);
    window.ShowMaximised();
    window.Activate();
    EXPECT_EQ(calls, 4);
    // This call takes over what the window itself shows. It must not call the handler, or the
    // window's own change would come back to it as a program change. With both flags true the
    // answer is minimised and not maximised.
    window.SetShownState(true, true);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(window.IsMinimised());
    EXPECT_FALSE(window.IsMaximised());
}
