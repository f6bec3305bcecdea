#include "cmake/TestOutput.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QRegion>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/model/Codes.h"
#include "platform/qtui/HostWindow.h"
#include "HostWindowFixture.h"
#include "PictureChecks.h"

// The model view in the host's window: its pictures, its navigation, its display attributes,
// picking, and the case shown.

namespace {

// Counts the paint events of a widget: whether it draws again by itself.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    int paints = 0;
    // Paints of the whole widget.
    int wholePaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        if (QRegion(widget_.rect()).subtracted(static_cast<QPaintEvent*>(event)->region()).isEmpty()) ++wholePaints;
        return false;
    }

private:
    QWidget& widget_;
};

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void Drag(QWidget& widget, QPointF from, QPointF to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseButtonPress, from, button, button, modifiers);
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, modifiers);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
}

void Wheel(QWidget& widget, QPointF at, int notches) {
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

QPointF Seen(qtui::ModelView& view, const qtui::ModelSketch::Node& node) {
    return view.Layout().Map(node.x, node.y, node.z);
}

bool AllInside(qtui::ModelView& view, const qtui::ModelSketch& sketch) {
    const QRectF inside = QRectF(view.rect());
    for (const qtui::ModelSketch::Node& node : sketch.nodes) {
        if (!inside.contains(Seen(view, node))) return false;
    }
    return true;
}

void ExpectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

// The frame with a section on its columns, a member type on its girders, an offset on a tie, a
// release at one girder's end and a case with a nodal force, a uniform load and a point load.
void Decorate(const host::Structure& model) {
    host::LabelServer labels = model.Labels();
    labels.Store(*labels.Create(host::LabelKind::Section, "IPE 300"));
    labels.Store(*labels.Create(host::LabelKind::MemberType, "Girder"));
    labels.Store(*labels.Create(host::LabelKind::Offset, "Eccentric"));
    host::Label hinge(host::LabelKind::Release, "Hinge", host::ReleaseData{});
    hinge.Release().end.RY = 1;
    labels.Store(hinge);
    for (int32_t column : {1, 2, 4, 5}) model.Bars().Get(column).SetLabel(host::LabelKind::Section, "IPE 300");
    for (int32_t girder : {3, 6}) model.Bars().Get(girder).SetLabel(host::LabelKind::MemberType, "Girder");
    model.Bars().Get(7).SetLabel(host::LabelKind::Offset, "Eccentric");
    model.Bars().Get(3).SetLabel(host::LabelKind::Release, "Hinge");

    const host::LoadCase loads = model.Cases().CreateSimpleCase(1, "Wind", host::CaseNature::Live, 1);
    const auto add = [&](int32_t kind, const char* objects, std::initializer_list<std::pair<int32_t, double>> values) {
        const host::LoadRecord record = loads.Record(loads.AddRecord(kind));
        for (const auto& [slot, value] : values) record.SetValue(slot, value);
        record.Objects().ReadText(objects);
    };
    add(host::RecordKind::NodalForce, "3", {{0, 12000}});
    add(host::RecordKind::Uniform, "6", {{2, -5000}});
    add(host::RecordKind::PointLoadOnBar, "3", {{2, -8000}, {6, 2.5}});
}

}  // namespace

TEST_F(HostWindowTest, TheModelViewPictureShowsTheBarsAndSupportsOfA3DFrame) {
    BuildFrame();
    application->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Supports, true);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 60000));
    EXPECT_TRUE(ShowsEveryBar(window.Model().grab().toImage(), qtui::ModelSketch::Of(Model()),
                              window.Model().Projection()));

    before = counter.paints;
    application->Project().Views().Get(1).SetParamsDisplay(12, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 60000));

    // A section given to a bar (the section names are shown) is no new revision of the
    // structure, yet the view draws it.
    Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, "IPE 300"));
    QTest::qWait(0);
    before = counter.paints;
    Model().Bars().Get(1).SetLabel(host::LabelKind::Section, "IPE 300");
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 60000));
    EXPECT_GT(window.Model().Drawn().texts, 0);

    // A window over the view goes away after the structure changed: the part it uncovers is
    // drawn first, then the whole view, so that the old and the new structure never stand side
    // by side.
    const int whole = counter.wholePaints;
    host::Selection eaves = Model().Selections().Create(host::SelectionKind::Nodes);
    eaves.ReadText("3 4");
    Model().Nodes().SetLabel(eaves, host::LabelKind::Support, "Fixed");
    window.Model().repaint(QRect(0, 0, 20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.wholePaints > whole; }, 60000));

    Model().Clear();
    const QImage cleared = window.Model().grab().toImage();
    EXPECT_EQ(cleared.pixel(cleared.width() / 2, cleared.height() / 2), qtui::kModelBackground);
}

TEST_F(HostWindowTest, TheWheelZoomsAtTheCursorAndDragsPanAndTurn) {
    BuildFrame();
    qtui::HostWindow window(application);
    window.show();
    qtui::ModelView& view = window.Model();
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(Model());
    const qtui::ModelSketch::Node& eave = sketch.nodes[2];
    const QPointF at = Seen(view, eave);
    const double scale = view.Layout().Camera().scale;

    for (int notches : {3, -1}) {
        Wheel(view, at, notches);
        ExpectNear(Seen(view, eave), at);  // the point under the cursor stays there
    }
    EXPECT_NEAR(view.Layout().Camera().scale, scale * 1.2 * 1.2, 1e-9);
    Wheel(view, QPointF(10, 10), 1);  // zooming elsewhere moves the node away from the corner
    EXPECT_GT(QLineF(Seen(view, eave), QPointF(10, 10)).length(), QLineF(at, QPointF(10, 10)).length());

    // Pans with the middle button and with Shift and the left one: the model follows the pointer.
    for (const auto& [button, modifiers] : {std::pair{Qt::MiddleButton, Qt::KeyboardModifiers()},
                                            std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        const QPointF before = Seen(view, eave);
        Drag(view, QPointF(100, 100), QPointF(130, 80), button, modifiers);
        ExpectNear(Seen(view, eave), before + QPointF(30, -20));
    }

    // The right button turns the model: the two portal frames, 6 apart along y, move apart across.
    window.findChild<QAction*>("ViewXZ")->trigger();
    ExpectNear(Seen(view, sketch.nodes[0]), Seen(view, sketch.nodes[4]));
    Drag(view, QPointF(100, 100), QPointF(60, 130), Qt::RightButton);
    EXPECT_GT(QLineF(Seen(view, sketch.nodes[0]), Seen(view, sketch.nodes[4])).length(), 10);
}

TEST_F(HostWindowTest, FitAllAndTheStandardViewsBringEveryNodeIn) {
    BuildFrame();
    qtui::HostWindow window(application);
    window.show();
    qtui::ModelView& view = window.Model();
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(Model());
    ASSERT_TRUE(AllInside(view, sketch));
    Wheel(view, QPointF(5, 5), 8);
    Drag(view, QPointF(100, 100), QPointF(400, 300), Qt::MiddleButton);
    ASSERT_FALSE(AllInside(view, sketch));
    Trigger(window, "FitAll");
    EXPECT_TRUE(AllInside(view, sketch));

    // Each standard view looks along one axis: the nodes that differ only along it coincide.
    const host::View hostView = application->Project().Views().Get(1);
    const struct {
        const char* action;
        size_t a, b;  // nodes (0 0 0)-(0 6 0), (0 0 0)-(0 0 5), (0 0 0)-(10 0 0)
        int32_t projection;
    } cases[] = {{"ViewXZ", 0, 4, host::ViewProjection::Plane},
                 {"ViewXY", 0, 2, host::ViewProjection::Plane},
                 {"ViewYZ", 0, 1, host::ViewProjection::Plane},
                 {"View3D", 0, 0, host::ViewProjection::Axonometric}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Wheel(view, QPointF(5, 5), 5);
        Trigger(window, c.action);
        EXPECT_TRUE(AllInside(view, sketch));
        ExpectNear(Seen(view, sketch.nodes[c.a]), Seen(view, sketch.nodes[c.b]));
        EXPECT_EQ(hostView.Projection(), c.projection);
    }
}

TEST_F(HostWindowTest, TheViewKeepsItsNavigationWhileTheModelStillFits) {
    BuildFrame();
    qtui::HostWindow window(application);
    window.show();
    qtui::ModelView& view = window.Model();
    Wheel(view, QPointF(200, 200), 2);
    const qtui::ViewCamera chosen = view.Layout().Camera();

    BuildFrame();  // the same model written again
    EXPECT_EQ(view.Layout().Camera().scale, chosen.scale);
    EXPECT_EQ(view.Layout().Camera().centre, chosen.centre);

    host::StructureCache cache = Model().CreateCache();
    cache.AddBar(100, cache.AddNode(0, 0, 0), cache.AddNode(40, 0, 0), "", "", 0);
    Model().Apply(cache);  // reaches out of the model navigated: all of it is shown again
    EXPECT_TRUE(AllInside(view, qtui::ModelSketch::Of(Model())));

    // A program that sets the projection turns the view to it.
    application->Project().Views().Get(1).SetProjection(host::ViewProjection::Plane);
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(Model());
    ExpectNear(Seen(view, sketch.nodes[0]), Seen(view, sketch.nodes[4]));
}

TEST_F(HostWindowTest, EachDisplayAttributeDrawsItsElementsAndAModelFileKeepsIt) {
    BuildFrame();
    Decorate(Model());
    qtui::HostWindow window(application);
    window.resize(900, 700);
    window.show();
    qtui::ModelView& view = window.Model();
    const auto drawn = [&] {
        view.grab();
        return view.Drawn();
    };
    const qtui::DrawnElements plain = drawn();
    EXPECT_EQ(plain.bars, 8);
    EXPECT_EQ(plain.nodes, 8);
    EXPECT_EQ(plain.supports + plain.releases + plain.loads + plain.texts, 0);

    using namespace host::DisplayAttribute;
    const struct {
        int32_t attribute;
        int qtui::DrawnElements::*counted;
        int count;
    } cases[] = {
        {Supports, &qtui::DrawnElements::supports, 4},   {Supports, &qtui::DrawnElements::texts, 4},
        {SectionNames, &qtui::DrawnElements::texts, 4},  {Releases, &qtui::DrawnElements::releases, 1},
        {MemberTypes, &qtui::DrawnElements::texts, 2},   {NodeNumbers, &qtui::DrawnElements::texts, 8},
        {BarNumbers, &qtui::DrawnElements::texts, 8},    {Loads, &qtui::DrawnElements::loads, 3},
        {Loads, &qtui::DrawnElements::texts, 3},         {Offsets, &qtui::DrawnElements::texts, 1},
    };
    QTemporaryDir folder;
    const std::string file = folder.filePath("frame.ktd").toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        application->Project().Views().Get(1).SetParamsDisplay(c.attribute, true);
        const qtui::DrawnElements on = drawn();
        EXPECT_EQ(on.*c.counted, c.count);
        EXPECT_EQ(on.omittedTexts, 0);

        application->Project().SaveAs(file);
        application->Project().NewProject(host::ProjectType::Frame3D);
        EXPECT_FALSE(application->Project().Views().Get(1).ParamsDisplay(c.attribute));
        application->Project().Open(file);
        EXPECT_TRUE(application->Project().Views().Get(1).ParamsDisplay(c.attribute));
        EXPECT_EQ(drawn().*c.counted, c.count);
        application->Project().Views().Get(1).SetParamsDisplay(c.attribute, false);
    }
}

TEST_F(HostWindowTest, TextsThatWouldOverlapAreLeftOut) {
    BuildFrame();
    qtui::HostWindow window(application);
    window.resize(900, 700);
    window.show();
    const host::View hostView = application->Project().Views().Get(1);
    hostView.SetParamsDisplay(host::DisplayAttribute::NodeNumbers, true);
    hostView.SetParamsDisplay(host::DisplayAttribute::BarNumbers, true);
    window.Model().grab();
    EXPECT_EQ(window.Model().Drawn().omittedTexts, 0);
    window.Model().Layout();
    // Zoomed far out, the frame shrinks to a few pixels and most numbers would cover each other.
    QWheelEvent out(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, -120 * 20), Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window.Model(), &out);
    window.Model().grab();
    const qtui::DrawnElements crowded = window.Model().Drawn();
    EXPECT_GT(crowded.omittedTexts, 0);
    EXPECT_GE(crowded.texts, 1);
    EXPECT_EQ(crowded.texts + crowded.omittedTexts, 16);
}

// Pictures kept as test output (model-view/ in the test program's build folder) to be looked at: the
// frame in each standard view, with numbers, with sections and supports, with the loads of a case.
TEST_F(HostWindowTest, PicturesOfTheModelViewAreKept) {
    BuildFrame();
    Decorate(Model());
    qtui::HostWindow window(application);
    window.resize(800, 600);
    window.show();
    const host::View hostView = application->Project().Views().Get(1);
    using namespace host::DisplayAttribute;
    const struct {
        const char* name;
        const char* action;
        std::vector<int32_t> attributes;
    } pictures[] = {{"xz-numbers", "ViewXZ", {NodeNumbers, BarNumbers}},
                    {"xy-sections-supports", "ViewXY", {SectionNames, Supports, Releases}},
                    {"yz-numbers", "ViewYZ", {NodeNumbers, BarNumbers}},
                    {"3d-sections-supports", "View3D", {SectionNames, Supports, MemberTypes, Offsets, Releases}},
                    {"3d-loads", "View3D", {Loads, Supports}}};
    for (const auto& picture : pictures) {
        for (int32_t attribute : {Supports, SectionNames, Releases, MemberTypes, NodeNumbers, BarNumbers, Loads, Offsets}) {
            hostView.SetParamsDisplay(attribute, false);
        }
        for (int32_t attribute : picture.attributes) hostView.SetParamsDisplay(attribute, true);
        Trigger(window, picture.action);
        const QImage image = window.grab().toImage();
        ASSERT_TRUE(image.save(ModelViewFile("%1.png").arg(picture.name)));
    }
    const QPointF girder = window.Model().Layout().Map(5, 0, 5);
    SendMouse(window.Model(), QEvent::MouseButtonPress, girder, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(window.grab().toImage().save(ModelViewFile("3d-picked.png")));
}

TEST_F(HostWindowTest, AClickPicksABarOrANodeAndTheStatusBarDescribesIt) {
    BuildFrame();
    Decorate(Model());
    qtui::HostWindow window(application);
    window.resize(800, 600);
    window.show();
    qtui::ModelView& view = window.Model();
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(Model());
    // Bar 3 is the girder from node 3 (0 0 5) to node 4 (10 0 5).
    const QPointF girder = view.Layout().Map(5, 0, 5) + QPointF(0, 2);
    SendMouse(view, QEvent::MouseButtonPress, girder, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, girder, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
              "Bar 3: nodes 3 to 4, length 10; section none, material none, release Hinge, member type Girder");
    ASSERT_TRUE(view.PickedNow());
    EXPECT_TRUE(view.PickedNow()->bar);

    const QPointF foot = Seen(view, sketch.nodes[0]);
    SendMouse(view, QEvent::MouseButtonPress, foot, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Node 1: x 0, y 0, z 0; support Fixed");

    SendMouse(view, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
    EXPECT_FALSE(view.PickedNow());
}

TEST_F(HostWindowTest, TheViewMenuSwitchesTheDisplayAttributesOfTheHostsView) {
    BuildFrame();
    qtui::HostWindow window(application);
    window.show();
    const host::View view = application->Project().Views().Get(1);
    QAction* numbers = window.findChild<QAction*>("Display34");
    ASSERT_NE(numbers, nullptr);
    numbers->trigger();
    EXPECT_TRUE(view.ParamsDisplay(host::DisplayAttribute::NodeNumbers));
    view.SetParamsDisplay(host::DisplayAttribute::NodeNumbers, false);  // the program switches it off
    EXPECT_FALSE(numbers->isChecked());
    view.SetParamsDisplay(host::DisplayAttribute::Loads, true);
    EXPECT_TRUE(window.findChild<QAction*>("Display36")->isChecked());

    // The title names the model file once the project has one.
    QTemporaryDir folder;
    application->Project().SaveAs(folder.filePath("frame.ktd").toStdString());
    application->MainWindow().SetCaption("Kalvo");
    EXPECT_EQ(window.windowTitle(), "Kalvo - frame.ktd");
}

TEST_F(HostWindowTest, TheCaseShownIsChosenFromTheListOfCases) {
    BuildFrame();
    Decorate(Model());
    const host::LoadCase second = Model().Cases().CreateSimpleCase(2, "Snow", host::CaseNature::Live, 1);
    second.Record(second.AddRecord(host::RecordKind::NodalForce)).SetValue(2, -1000);
    second.Record(1).Objects().ReadText("3 4 7 8");
    qtui::HostWindow window(application);
    window.resize(800, 600);
    window.show();
    application->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Loads, true);
    window.Model().grab();
    EXPECT_EQ(window.Model().Drawn().loads, 3);  // the first case's

    auto* list = window.findChild<QComboBox*>("ShownCase");
    ASSERT_NE(list, nullptr);
    list->showPopup();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "2 Snow");
    list->hidePopup();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window.Model().ShownCase(), 2);
    window.Model().grab();
    EXPECT_EQ(window.Model().Drawn().loads, 4);
}

// A program writes the model and its cases into a window already open (a wizard's Start): the
// list of cases follows at the view's next drawing, the first case shown, without being opened.
TEST_F(HostWindowTest, TheListOfCasesFollowsAModelWrittenWhileTheWindowIsOpen) {
    qtui::HostWindow window(application);
    window.resize(800, 600);
    window.show();
    window.Model().grab();
    auto* list = window.findChild<QComboBox*>("ShownCase");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 0);

    BuildFrame();
    Decorate(Model());
    Model().Cases().CreateSimpleCase(2, "Snow", host::CaseNature::Live, 1);
    window.Model().grab();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "1 Wind");
}

// A support's name stands right of its symbol, below the bar, and ends inside the view, also at
// the right end of a beam that fills the view's width.
TEST_F(HostWindowTest, ASupportsNameEndsInsideTheViewBesideItsSymbol) {
    for (const char* name : {"Movable", "Appui simple glissant"}) {
        SCOPED_TRACE(name);
        application->Project().NewProject(host::ProjectType::PlaneFrame);
        host::StructureCache cache = Model().CreateCache();
        for (double x : {0.0, 6.0, 12.0}) cache.AddNode(x, 0, 0);
        cache.AddBar(1, 1, 2, "", "", 0);
        cache.AddBar(2, 2, 3, "", "", 0);
        Model().Apply(cache);
        Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Support, name));
        host::Selection ends = Model().Selections().Create(host::SelectionKind::Nodes);
        ends.ReadText("2 3");
        Model().Nodes().SetLabel(ends, host::LabelKind::Support, name);
        application->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Supports, true);
        qtui::HostWindow window(application);
        window.resize(1366, 740);
        window.show();
        qtui::ModelView& view = window.Model();
        view.grab();
        EXPECT_EQ(view.Drawn().omittedTexts, 0);
        constexpr double kSymbolWidth = 9;  // the name begins this far right of its node
        const double nameEnd = view.Layout().Map(12, 0, 0).x() + kSymbolWidth +
                               QFontMetricsF(view.font()).horizontalAdvance(QString::fromUtf8(name));
        EXPECT_LE(nameEnd, view.width() - 2);
    }
}

// Every load kind has its symbol: self weight on every bar, a temperature change, a pressure on a
// planar object by its outline, and a bar load given in the bar's local axes turned into global
// ones; each value in the host's units.
TEST_F(HostWindowTest, EveryLoadKindIsDrawnWithItsValueInTheHostsUnits) {
    BuildFrame();
    Model().Objects().CreateContour(100, {{0, 0, 5}, {10, 0, 5}, {10, 6, 5}, {0, 6, 5}});
    const host::LoadCase loads = Model().Cases().CreateSimpleCase(1, "Mixed", host::CaseNature::Dead, 1);
    const auto add = [&](int32_t kind, const char* objects, std::initializer_list<std::pair<int32_t, double>> values) {
        const host::LoadRecord record = loads.Record(loads.AddRecord(kind));
        for (const auto& [slot, value] : values) record.SetValue(slot, value);
        if (*objects) record.Objects().ReadText(objects);
    };
    add(host::RecordKind::SelfWeight, "", {{2, -1}, {15, 1}});
    add(host::RecordKind::Thermal, "3", {{2, 30}});
    add(host::RecordKind::ContourLoad, "100", {{2, -750}});
    // Column 1 stands along Z: its local z is −X (docs/analysis.md), so local pz pushes along −X.
    add(host::RecordKind::Uniform, "1", {{2, 2000}, {11, 1}});
    add(host::RecordKind::NodalForce, "3", {{4, 1500}});  // a moment alone

    using Shape = qtui::ModelSketch::Load::Shape;
    const qtui::ModelSketch sketch =
        qtui::ModelSketch::Of(Model(), 1, qtui::ValueUnits(application->Project().Preferences().Units()));
    ASSERT_EQ(sketch.loads.size(), 8u + 4u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sketch.loads[i].shape, Shape::Strip);
        EXPECT_EQ(sketch.loads[i].value, "self weight");
    }
    EXPECT_EQ(sketch.loads[8].shape, Shape::Temperature);
    EXPECT_EQ(sketch.loads[8].value, "dT 30.0 °C");
    EXPECT_EQ(sketch.loads[9].shape, Shape::Panel);
    EXPECT_EQ(sketch.loads[9].outline.size(), 4u);
    EXPECT_EQ(sketch.loads[9].value, "0.75 kN/m²");
    const qtui::ModelSketch::Load& local = sketch.loads[10];
    EXPECT_NEAR(local.fx, -2000, 1e-9);
    EXPECT_NEAR(local.fz, 0, 1e-9);
    EXPECT_EQ(local.value, "2.00 kN/m");
    EXPECT_EQ(sketch.loads[11].value, "1.50 kNm");

    qtui::HostWindow window(application);
    window.resize(900, 700);
    window.show();
    application->Project().Views().Get(1).SetParamsDisplay(host::DisplayAttribute::Loads, true);
    window.Model().grab();
    EXPECT_EQ(window.Model().Drawn().loads, 12);
    ASSERT_TRUE(window.grab().toImage().save(ModelViewFile("3d-load-kinds.png")));
}
