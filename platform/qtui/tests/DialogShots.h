#pragma once

#include "cmake/TestOutput.h"
#include "platform/qtui/FormView.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Pictures of a wizard's main dialog drawn by the Qt view, page by page, for a person to look at,
// and the captions that their widgets cut.
namespace dialogshots {

// Whether the widget shows its whole caption.
inline bool Fits(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->wordWrap() ? label->heightForWidth(label->width()) <= label->height() + 1
                                 : label->sizeHint().width() <= label->width();
    }
    if (auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        return box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width();
    }
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        return widget.sizeHint().width() <= widget.width();
    }
    if (auto* button = qobject_cast<const QPushButton*>(&widget)) {
        return button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width();
    }
    return true;
}

// The captions of the controls shown that their widgets cannot show whole.
inline std::vector<std::string> CutCaptions(const ui::Form& dialog, const qtui::FormView& view) {
    std::vector<std::string> cut;
    for (ui::Control* control : dialog.Controls()) {
        QWidget* widget = view.WidgetOf(*control);
        if (!widget || !widget->isVisible() || !control->HasCaption() || control->Caption().empty()) continue;
        if (!Fits(*widget)) cut.push_back(control->Name() + " \"" + control->Caption() + "\"");
    }
    return cut;
}

// The pairs of controls of the dialog's top level whose widgets lie over each other.
inline std::vector<std::pair<std::string, std::string>> Overlaps(const ui::Form& dialog, const qtui::FormView& view) {
    std::vector<std::pair<std::string, std::string>> overlaps;
    const std::vector<ui::Control*> controls(dialog.Controls().begin(), dialog.Controls().end());
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = view.WidgetOf(*controls[i]);
            const QWidget* b = view.WidgetOf(*controls[j]);
            if (a && b && a->geometry().intersects(b->geometry())) overlaps.emplace_back(controls[i]->Name(), controls[j]->Name());
        }
    }
    return overlaps;
}

// Shows each visible page and sub page of `MultiPage1`, fails the test on a caption it cuts and
// keeps its picture as <folder>/<page>[-<sub page>].png; answers the number of pictures.
inline int ShootEveryPage(ui::Form& dialog, qtui::FormView& view, const std::string& folder, const std::string& language) {
    const QString path = QString::fromStdString(TestOutputFolder(folder + "/" + language));
    auto& mainPages = dialog.Get<ui::MultiPage>("MultiPage1");
    int shots = 0;
    for (int main = 0; main < mainPages.Pages().Count(); ++main) {
        const ui::Page& page = mainPages.Pages().Item(main);
        if (!page.Visible()) continue;
        mainPages.SetValue(main);
        ui::MultiPage* subPages = nullptr;
        for (ui::Control* child : page.Children()) {
            if (auto* multiPage = dynamic_cast<ui::MultiPage*>(child)) subPages = multiPage;
        }
        const int count = subPages ? subPages->Pages().Count() : 1;
        for (int sub = 0; sub < count; ++sub) {
            std::string name = page.Name();
            if (subPages) {
                if (!subPages->Pages().Item(sub).Visible()) continue;
                subPages->SetValue(sub);
                name += "-" + subPages->Pages().Item(sub).Name();
            }
            QApplication::processEvents();
            for (const std::string& caption : CutCaptions(dialog, view)) ADD_FAILURE() << language << " " << name << ": " << caption << " is cut";
            EXPECT_TRUE(view.Window()->grab().save(path + "/" + QString::fromStdString(name) + ".png"));
            ++shots;
        }
    }
    return shots;
}

}  // namespace dialogshots
