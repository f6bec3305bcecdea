#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/Codes.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/HostWindow.h"
#include "platform/qtui/QtServices.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/WindowDocking.h"

namespace {

// Counts the paint events of a widget: whether it draws again by itself.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class HostWindowTest : public ::testing::Test {
protected:
    HostWindowTest() : application(std::make_shared<host::Application>()) {}

    host::Structure Model() const { return application->Project().Structure(); }

    // A 3D frame of two portal frames 6 apart along y, 10 wide and 5 high, joined at their eaves,
    // with fixed feet.
    void BuildFrame() {
        application->Project().NewProject(host::ProjectType::Frame3D);
        host::StructureCache cache = Model().CreateCache();
        int32_t bar = 1;
        std::vector<int32_t> eaves;
        for (double y : {0.0, 6.0}) {
            const int32_t leftFoot = cache.AddNode(0, y, 0);
            const int32_t rightFoot = cache.AddNode(10, y, 0);
            const int32_t leftEave = cache.AddNode(0, y, 5);
            const int32_t rightEave = cache.AddNode(10, y, 5);
            cache.AddBar(bar++, leftFoot, leftEave, "", "", 0);
            cache.AddBar(bar++, rightFoot, rightEave, "", "", 0);
            cache.AddBar(bar++, leftEave, rightEave, "", "", 0);
            eaves.insert(eaves.end(), {leftEave, rightEave});
        }
        cache.AddBar(bar++, eaves[0], eaves[2], "", "", 0);
        cache.AddBar(bar++, eaves[1], eaves[3], "", "", 0);
        Model().Apply(cache);
        host::Selection feet = Model().Selections().Create(host::SelectionKind::Nodes);
        feet.ReadText("1 2 5 6");
        Model().Nodes().SetLabel(feet, host::LabelKind::Support, "Fixed");
    }

    // Whether a colour shows within two pixels of a point.
    static bool ShowsNear(const QImage& image, QPointF at, QRgb colour) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const QPoint p(qRound(at.x()) + dx, qRound(at.y()) + dy);
                if (image.valid(p) && image.pixel(p) == colour) return true;
            }
        }
        return false;
    }

    // Whether every bar's middle and quarter points show the bar colour in the picture.
    static bool ShowsEveryBar(const QImage& image, const qtui::ModelSketch& sketch, int32_t projection) {
        const qtui::ModelLayout layout(sketch, projection, QRectF(image.rect()));
        for (const auto& [start, end] : sketch.bars) {
            const qtui::ModelSketch::Node& a = sketch.nodes[start];
            const qtui::ModelSketch::Node& b = sketch.nodes[end];
            for (double t : {0.25, 0.5, 0.75}) {
                const QPointF at = layout.Map(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
                if (!ShowsNear(image, at, qtui::kBarColor)) return false;
            }
        }
        return true;
    }

    std::shared_ptr<host::Application> application;
};

TEST_F(HostWindowTest, TheWindowFollowsTheMainWindowAndReportsItsUsersChanges) {
    qtui::HostWindow window(application);
    host::MainWindow& main = application->MainWindow();
    EXPECT_NE(main.Handle(), 0);
    EXPECT_EQ(window.windowTitle(), "Kalvo");
    window.show();
    main.SetCaption("Kalvo - [Frame]");
    EXPECT_EQ(window.windowTitle(), "Kalvo - [Frame]");
    main.SetMinimised(true);
    EXPECT_TRUE(window.isMinimized());
    main.ShowMaximised();
    EXPECT_TRUE(window.isMaximized());
    main.Activate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    window.showMinimized();  // the user's button
    EXPECT_TRUE(main.IsMinimised());
    window.showNormal();
    EXPECT_FALSE(main.IsMinimised());
    EXPECT_FALSE(main.IsMaximised());
}

TEST_F(HostWindowTest, AHostThatIsNotInteractiveIgnoresItsUser) {
    qtui::HostWindow window(application);
    window.show();
    application->SetInteractive(false);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QObject& filter = window;  // the filter that the window set on its own widgets
    EXPECT_TRUE(filter.eventFilter(&window.Model(), &press));
    application->SetInteractive(true);
    EXPECT_FALSE(filter.eventFilter(&window.Model(), &press));
    EXPECT_TRUE(window.close());
}

TEST_F(HostWindowTest, TheModelViewPictureShowsTheBarsAndSupportsOfA3DFrame) {
    BuildFrame();
    qtui::HostWindow window(application);
    QTemporaryDir folder;
    const QString file = folder.filePath("model.png");
    const QSize size(400, 300);
    window.Model().SaveImage(file, size);
    const QImage picture(file);
    ASSERT_EQ(picture.size(), size);

    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(Model());
    ASSERT_EQ(sketch.bars.size(), 8u);
    EXPECT_EQ(window.Model().Projection(), host::ViewProjection::Axonometric);
    EXPECT_TRUE(ShowsEveryBar(picture, sketch, host::ViewProjection::Axonometric));
    EXPECT_EQ(picture.pixel(2, 2), qtui::kModelBackground);
    EXPECT_EQ(picture.pixel(size.width() / 2, size.height() - 3), qtui::kModelBackground);
    // A support symbol under each foot.
    const qtui::ModelLayout layout(sketch, host::ViewProjection::Axonometric, QRectF(picture.rect()));
    for (const qtui::ModelSketch::Node& node : sketch.nodes) {
        if (!node.supported) continue;
        EXPECT_TRUE(ShowsNear(picture, layout.Map(node.x, node.y, node.z) + QPointF(0, 8), qtui::kSupportColor));
    }

    // The plane view of the same frame: x across, z up.
    application->Project().Views().Get(1).SetProjection(host::ViewProjection::Plane);
    const QImage plane = window.Model().Render(size);
    EXPECT_TRUE(ShowsEveryBar(plane, sketch, host::ViewProjection::Plane));
    const qtui::ModelLayout planeLayout(sketch, host::ViewProjection::Plane, QRectF(plane.rect()));
    EXPECT_EQ(planeLayout.Map(0, 0, 0).x(), planeLayout.Map(0, 6, 5).x());
    EXPECT_GT(planeLayout.Map(0, 0, 0).y(), planeLayout.Map(0, 0, 5).y());

    EXPECT_THROW(window.Model().SaveImage(folder.filePath("missing/model.png"), size), core::IoError);
}

TEST_F(HostWindowTest, TheModelViewDrawsAgainWhenTheModelOrItsViewChanges) {
    qtui::HostWindow window(application);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter(window.Model());
    QTest::qWait(50);

    int before = counter.paints;
    BuildFrame();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 2000));
    EXPECT_TRUE(ShowsEveryBar(window.Model().grab().toImage(), qtui::ModelSketch::Of(Model()),
                              window.Model().Projection()));

    before = counter.paints;
    application->Project().Views().Get(1).SetParamsDisplay(12, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 2000));

    Model().Clear();
    const QImage cleared = window.Model().grab().toImage();
    EXPECT_EQ(cleared.pixel(cleared.width() / 2, cleared.height() / 2), qtui::kModelBackground);
}

TEST_F(HostWindowTest, ADialogDocksAtTheTopRightOfTheHostsClientAreaAsItsChild) {
    ui::RecordingServices recording;
    qtui::QtServices services;
    qtui::HostWindow window(application);
    window.resize(1600, 900);
    window.show();
    ui::Form form("frmMain");
    form.SetSize(300, 200);
    qtui::FormView view(form);
    form.Show();
    const QSize dialog = view.Window()->size();

    const auto place = ui::DockTopRight(form.hWnd(), static_cast<uintptr_t>(application->MainWindow().Handle()));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(view.Window()->parentWidget(), &window);
    EXPECT_TRUE(view.Window()->isVisible());
    EXPECT_EQ(view.Window()->pos(), QPoint(1600 - dialog.width(), 0));
    EXPECT_EQ(place->inHost, (ui::WindowPoint{1600 - dialog.width(), 0}));
    const QPoint onScreen = window.mapToGlobal(QPoint(1600 - dialog.width(), 0));
    EXPECT_EQ(place->onScreen, (ui::WindowRect{onScreen.x(), onScreen.y(), dialog.width(), dialog.height()}));
    EXPECT_EQ(view.Window()->size(), dialog);
}

}  // namespace
