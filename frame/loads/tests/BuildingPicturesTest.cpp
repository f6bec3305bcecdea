// Pictures of a generated building as the host's window draws it, kept as test output
// (model-view/ in the test program's build folder) to be looked at: each standard view, with node and bar
// numbers, with sections and supports, with the loads of a case, and its calculated moments.
#include "cmake/TestOutput.h"
#include "LoadsFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/qtui/ModelDrawing.h"

namespace {

// The Qt application that drawing texts needs, made once for the test program.
void EnsureGuiApplication() {
    if (QGuiApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "frame_loads_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

class BuildingPicturesTest : public LoadsTest {
protected:
    // Two bays over four frames with purlins, eaves beams, wall and roof bracing and roof loads.
    void Generated() {
        SetInt("BayCount", 2, false);
        Building(4);
        PurlinsByNumber(3, 3);
        SetBool("LongitudinalBeam", true);
        SetBool("TopLongitudinalBeam", true);
        for (const auto& [name, value] : {std::pair{"PurlinsProfile", "IPE 120"}, {"LongBeamProfile", "IPE 140"},
                                          {"TopLongBeamProfile", "IPE 140"}, {"BracingProfile1", "IPE 100"},
                                          {"BracingProfile2", "IPE 100"}}) {
            SetText(name, value);
        }
        SetDouble("WallBracingHeight1", 3.0);
        SetDouble("WallBracingHeight2", 3.0);
        for (const auto& [name, value] : {std::pair{"WallBracingType1", 7}, {"WallBracingType2", 2}, {"WallBracingType3", 4},
                                          {"WallBracingType4", 1}, {"RoofBracing1", 1}, {"RoofBracing2", 2}}) {
            SetInt(name, static_cast<int16_t>(value));
        }
        SetBool("DeadLoadRoof", true);
        SetBool("LiveLoadRoof", true);
        SetDouble("RoofDeadLoad", 500);  // N/m2: the test sets no units, so values are in base units
        SetDouble("RoofLiveLoad", 1000);
        Generate(str3D);
    }

    // Draws the building from a direction with display attributes on, and keeps the picture.
    qtui::DrawnElements Picture(const char* name, qtui::StandardView view, const qtui::Display& display,
                                const qtui::ModelSketch& sketch, const qtui::ResultSketch* results = nullptr) {
        QImage image(1200, 800, QImage::Format_ARGB32);
        image.fill(qtui::kModelBackground);
        QPainter painter(&image);
        const QRectF area(image.rect());
        const qtui::ModelLayout layout(qtui::ViewCamera::Fitted(sketch, qtui::Orientation::Of(view), area), area);
        const qtui::DrawnElements drawn = qtui::DrawModel(painter, sketch, layout, display, std::nullopt, results);
        painter.end();
        EXPECT_TRUE(image.save(ModelViewFile("building-%1.png").arg(name)));
        return drawn;
    }
};

TEST_F(BuildingPicturesTest, PicturesOfAGeneratedBuildingAreKept) {
    EnsureGuiApplication();
    Generated();
    const qtui::ModelSketch plain = qtui::ModelSketch::Of(Model());
    const int bars = static_cast<int>(plain.bars.size());
    ASSERT_GT(bars, 100);
    size_t supported = 0;
    for (const qtui::ModelSketch::Node& node : plain.nodes) supported += node.supported;

    qtui::Display numbers;
    numbers.nodeNumbers = numbers.barNumbers = true;
    qtui::Display sections;
    sections.sectionNames = sections.supports = sections.releases = true;
    const struct {
        const char* name;
        qtui::StandardView view;
        const qtui::Display& display;
    } views[] = {{"xz-numbers", qtui::StandardView::PlaneXZ, numbers},
                 {"xy-numbers", qtui::StandardView::PlaneXY, numbers},
                 {"yz-sections-supports", qtui::StandardView::PlaneYZ, sections},
                 {"3d-sections-supports", qtui::StandardView::Axonometric, sections}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        const qtui::DrawnElements drawn = Picture(v.name, v.view, v.display, plain);
        EXPECT_EQ(drawn.bars, bars);  // fitted: every bar in sight
        EXPECT_GT(drawn.texts, 0);
        if (v.display.supports) {
            EXPECT_EQ(drawn.supports, static_cast<int>(supported));
        }
    }

    // The loads of the first case that holds more than the self weight.
    int32_t shown = 0;
    for (int32_t p = 1; p <= Cases().Count() && shown == 0; ++p) {
        const host::LoadCase loadCase = Cases().GetByPosition(p);
        for (int32_t r = 1; r <= loadCase.RecordCount(); ++r) {
            if (loadCase.Record(r).Kind() != host::RecordKind::SelfWeight) shown = loadCase.Number();
        }
    }
    ASSERT_NE(shown, 0);
    qtui::Display loads;
    loads.loads = true;
    const qtui::ModelSketch loaded = qtui::ModelSketch::Of(Model(), shown);
    EXPECT_FALSE(loaded.loads.empty());
    EXPECT_EQ(Picture("3d-loads", qtui::StandardView::Axonometric, loads, loaded).loads, static_cast<int>(loaded.loads.size()));

    // The calculated moments of the first case.
    ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();
    const qtui::ResultSketch moments = qtui::ResultSketch::Of(Model(), plain, qtui::ResultKind::My, Cases().GetByPosition(1).Number());
    ASSERT_TRUE(moments.valid);
    EXPECT_GT(Picture("3d-my", qtui::StandardView::Axonometric, {}, plain, &moments).diagrams, 0);
}

}  // namespace
