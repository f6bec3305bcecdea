#pragma once

#include <QAction>
#include <QImage>
#include <QRectF>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/host/Application.h"
#include "platform/host/model/Codes.h"
#include "platform/host/tests/HostHome.h"
#include "platform/qtui/HostWindow.h"
#include "PictureChecks.h"

// An application of its own with a 3D frame to build, for the tests of the host's window.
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

    HostHome home;  // before the application, which reads its preferences file at the start
    std::shared_ptr<host::Application> application;
};

// Triggers a menu action of the window by its name.
inline void Trigger(qtui::HostWindow& window, const char* action) {
    QAction* found = window.findChild<QAction*>(action);
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
}
