#pragma once

#include "cmake/TestOutput.h"
#include "platform/qtui/ControlView.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/tests/DialogShots.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A user going through every page of a wizard's main dialog docked in the host's window: a click on
// each main page's tab, then on each page button that the bar shows for it. Each page reached must
// be the one its button names, marked on the bar, with no picture missing and no caption cut; a
// picture of the whole window is kept for a person to look at.
namespace pagewalk {

// Keeps a picture of the whole window as <folder>/<name>.png, the name made safe for a file name.
inline void Shoot(QWidget& window, const std::string& folder, const std::string& name) {
    QApplication::processEvents();
    const QString path = QString::fromStdString(TestOutputFolder(folder));
    QString file = QString::fromStdString(name);
    file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    EXPECT_TRUE(window.grab().save(path + "/" + file + ".png")) << name;
}

using dialogshots::OverlapsOn;

class PageWalk {
public:
    PageWalk(ui::Form& dialog, qtui::FormView& view, QWidget& window) : dialog_(dialog), view_(view), window_(window) {}

    // The user's click on a main page's tab.
    void ClickTab(int index) const {
        QTabBar* tabs = WidgetOf("MultiPage1").findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(tabs, nullptr);
        const QPointF at = tabs->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(tabs, &press);
        QApplication::processEvents();
    }

    // The page buttons that the page bar shows for the main page shown.
    std::vector<QAbstractButton*> ShownPageButtons() const {
        std::vector<QAbstractButton*> buttons;
        for (int n = 0; n <= 9; ++n) {
            auto* button = qobject_cast<QAbstractButton*>(&WidgetOf(("cmdBtnPage" + std::to_string(n)).c_str()));
            if (button && button->isVisible()) buttons.push_back(button);
        }
        return buttons;
    }

    // The images and the buttons without a caption shown without a picture: blank squares to their user.
    std::vector<std::string> BlankControls() const {
        std::vector<std::string> blank;
        for (ui::Control* control : dialog_.Controls()) {
            const bool button = control->Kind() == ui::ControlKind::CommandButton && control->Caption().empty();
            if (!button && control->Kind() != ui::ControlKind::Image) continue;
            const QWidget* widget = view_.WidgetOf(*control);
            if (widget && widget->isVisible() && control->Picture().IsEmpty()) blank.push_back(control->Name());
        }
        return blank;
    }

    // Walks every visible main page and each of its page buttons, keeping the pictures in folder as
    // "<main>-<page>[-<button>-<caption>]" ("4-pageLoads-1-Snow-Wind"); answers their number.
    int EveryPage(const std::string& folder) const {
        auto& mainPages = dialog_.Get<ui::MultiPage>("MultiPage1");
        int shots = 0;
        for (int main = 0; main < mainPages.Pages().Count(); ++main) {
            const ui::Page& page = mainPages.Pages().Item(main);
            if (!page.Visible()) continue;
            ClickTab(main);
            EXPECT_EQ(mainPages.ShownIndex(), main) << page.Name();
            if (mainPages.ShownIndex() != main) continue;
            const std::string name = std::to_string(main) + "-" + page.Name();
            const ui::MultiPage* subPages = SubPagesOf(page);
            const std::vector<QAbstractButton*> buttons = ShownPageButtons();
            if (!subPages) {
                EXPECT_TRUE(buttons.empty()) << name << ": the page bar shows buttons of another page";
                Check(folder, name);
                ++shots;
                continue;
            }
            for (size_t b = 0; b < buttons.size(); ++b) {
                buttons[b]->click();
                QApplication::processEvents();
                const ui::Page& shown = subPages->Pages().Item(subPages->ShownIndex());
                const std::string shot = name + "-" + std::to_string(b) + "-" + buttons[b]->text().toStdString();
                EXPECT_EQ(buttons[b]->text(), qtui::LiteralCaption(shown.Caption())) << shot << ": the page button shows another page";
                EXPECT_EQ(MarkedButtons(buttons), std::vector<std::string>{buttons[b]->text().toStdString()})
                    << shot << ": the page bar marks another page";
                Check(folder, shot);
                ++shots;
            }
        }
        return shots;
    }

    // Fails the test on a picture missing, a caption cut, controls over each other or a caption a
    // row away from its box in what the window shows, and keeps its picture as <folder>/<name>.png.
    void Check(const std::string& folder, const std::string& name) const {
        QApplication::processEvents();
        for (const std::string& control : BlankControls()) ADD_FAILURE() << folder << " " << name << ": " << control << " shows nothing";
        for (const std::string& caption : dialogshots::CutCaptions(dialog_, view_)) ADD_FAILURE() << folder << " " << name << ": " << caption << " is cut";
        for (const auto& [a, b] : dialogshots::Overlaps(dialog_, view_)) ADD_FAILURE() << folder << " " << name << ": " << a << " lies over " << b;
        for (const std::string& caption : dialogshots::CaptionsAwayFromTheirBoxes(dialog_, view_)) {
            ADD_FAILURE() << folder << " " << name << ": " << caption << ", a row away";
        }
        for (const std::string& caption : dialogshots::CaptionsOfHiddenBoxes(dialog_, view_)) {
            ADD_FAILURE() << folder << " " << name << ": " << caption << " beside no box";
        }
        Shoot(window_, folder, name);
    }

private:
    QWidget& WidgetOf(const char* name) const {
        QWidget* widget = view_.WidgetOf(dialog_.Item(name));
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }

    static const ui::MultiPage* SubPagesOf(const ui::Page& page) {
        for (ui::Control* child : page.Children()) {
            if (auto* multiPage = dynamic_cast<ui::MultiPage*>(child)) return multiPage;
        }
        return nullptr;
    }

    // The captions of the buttons drawn on a background of their own, not the one a button has.
    static std::vector<std::string> MarkedButtons(const std::vector<QAbstractButton*>& buttons) {
        std::vector<std::string> marked;
        for (const QAbstractButton* button : buttons) {
            const QPalette::ColorRole role = button->backgroundRole();
            if (button->palette().color(role) != QApplication::palette(button).color(role)) marked.push_back(button->text().toStdString());
        }
        return marked;
    }

    ui::Form& dialog_;
    qtui::FormView& view_;
    QWidget& window_;
};

}  // namespace pagewalk
