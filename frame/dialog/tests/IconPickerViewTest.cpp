// The icon picker drawn by the Qt view: a picture of it kept in frmIconPicker-shots/ of the test's
// folder, its buttons' captions whole, and the Escape key cancelling it.
#include "cmake/TestOutput.h"
#include "framework/forms/frmIconPicker.h"

#include "platform/qtui/FormView.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordingServices.h"
#include "platform/ui/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Icons(const std::string& stem, int first, int last) {
    std::vector<std::string> icons;
    for (int i = first; i <= last; ++i) {
        icons.push_back(std::string(ZORVAN_SOURCE_DATA_DIR) + "/resources/" + stem + std::to_string(i) + ".gif");
    }
    return icons;
}

bool CaptionFits(const QPushButton& button) {
    return button.fontMetrics().horizontalAdvance(button.text()) + 8 <= button.width();
}

TEST(IconPickerViewTest, TrussAndBracingPickersAreDrawnWholeAndEscapeCancels) {
    ui::RecordingServices desktop;
    const QString folder = QString::fromStdString(TestOutputFolder("frmIconPicker-shots"));
    struct Shot {
        const char* name;
        std::vector<std::string> icons;
        int columns;
        int current;
    };
    std::vector<std::string> wall = Icons("ButtonWallBracing", 1, 9);
    wall.insert(wall.begin(), std::string(ZORVAN_SOURCE_DATA_DIR) + "/resources/ButtonWallBracingBlank.gif");
    for (const Shot& shot : {Shot{"truss", Icons("TrussTypeIcon", 1, 6), 2, 3}, Shot{"wall-bracing", wall, 3, 0}}) {
        frmIconPicker picker("Select type", shot.icons, static_cast<int>(shot.icons.size()), shot.columns, shot.current);
        qtui::FormView view(picker.Form());
        picker.Form().Show();
        QApplication::processEvents();
        for (const char* button : {"CommandButtonOK", "CommandButtonCancel"}) {
            auto* widget = qobject_cast<QPushButton*>(view.WidgetOf(picker.Form().Item(button)));
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(CaptionFits(*widget)) << shot.name << " " << button;
        }
        EXPECT_TRUE(view.Window()->grab().save(folder + "/" + shot.name + ".png"));

        // Escape that reaches the window clicks Cancel: the picker unloads.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view.Window(), &escape);
        QApplication::processEvents();
        EXPECT_FALSE(picker.Form().IsLoaded()) << shot.name;
    }
}

}  // namespace
