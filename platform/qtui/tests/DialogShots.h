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

#include <algorithm>
#include <cctype>
#include <cstdlib>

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

// The pairs of shown controls of one container (the dialog, a page, a frame) whose widgets lie over each other.
inline std::vector<std::pair<std::string, std::string>> OverlapsOn(const ui::Container& container, const qtui::FormView& view) {
    std::vector<std::pair<std::string, std::string>> overlaps;
    std::vector<std::pair<const ui::Control*, QRect>> shown;
    for (const ui::Control* child : container.Children()) {
        const QWidget* widget = view.WidgetOf(*child);
        if (widget && widget->isVisible()) shown.emplace_back(child, widget->geometry());
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[i].second.intersects(shown[j].second)) overlaps.emplace_back(shown[i].first->Name(), shown[j].first->Name());
        }
    }
    return overlaps;
}

// The dialog and every container in it (pages, frames) that is shown.
inline std::vector<const ui::Container*> ShownContainers(const ui::Form& dialog, const qtui::FormView& view) {
    std::vector<const ui::Container*> containers{&dialog};
    const auto addShown = [&](const ui::Container& container) {
        const QWidget* widget = view.WidgetOf(container);
        if (widget && widget->isVisible()) containers.push_back(&container);
    };
    for (const ui::Control* control : dialog.Controls()) {
        if (const auto* container = dynamic_cast<const ui::Container*>(control)) addShown(*container);
        if (const auto* pages = dynamic_cast<const ui::MultiPage*>(control)) {
            for (int page = 0; page < pages->Pages().Count(); ++page) addShown(pages->Pages().Item(page));
        }
    }
    return containers;
}

// The pairs of shown controls that lie over each other, in the dialog and on every page and frame shown.
inline std::vector<std::pair<std::string, std::string>> Overlaps(const ui::Form& dialog, const qtui::FormView& view) {
    std::vector<std::pair<std::string, std::string>> overlaps;
    for (const ui::Container* container : ShownContainers(dialog, view)) {
        for (auto& pair : OverlapsOn(*container, view)) overlaps.push_back(std::move(pair));
    }
    return overlaps;
}

// The captions shown a blank row or more above the box under them, with nothing on their own row to
// name: the eye no longer joins such a caption to its box. A caption is a label's text (drawn from
// the label's top); its box is the nearest shown control under it that starts where it starts.
inline std::vector<std::string> CaptionsAwayFromTheirBoxes(const ui::Form& dialog, const qtui::FormView& view) {
    constexpr int kSameColumn = 8;  // pixels between the left edges of a caption and its box
    std::vector<std::string> away;
    for (const ui::Container* container : ShownContainers(dialog, view)) {
        std::vector<std::pair<const ui::Control*, const QWidget*>> shown;
        for (const ui::Control* child : container->Children()) {
            const QWidget* widget = view.WidgetOf(*child);
            if (widget && widget->isVisible()) shown.emplace_back(child, widget);
        }
        for (const auto& [label, labelWidget] : shown) {
            const auto* text = qobject_cast<const QLabel*>(labelWidget);
            if (label->Kind() != ui::ControlKind::Label || !text || label->Caption().empty() || !label->Picture().IsEmpty()) continue;
            const QRect caption(text->x(), text->y(), text->width(), std::min(text->height(), text->heightForWidth(text->width())));
            const QWidget* below = nullptr;
            const ui::Control* box = nullptr;
            bool beside = false;
            for (const auto& [other, widget] : shown) {
                if (other == label) continue;
                const QRect at = widget->geometry();
                if (at.left() > caption.left() && at.top() < caption.bottom() && at.bottom() > caption.top()) beside = true;
                if (std::abs(at.left() - caption.left()) > kSameColumn || at.top() < caption.bottom()) continue;
                if (!below || at.top() < below->y()) {
                    below = widget;
                    box = other;
                }
            }
            if (beside || !box) continue;
            const bool isBox = box->Kind() == ui::ControlKind::TextBox || box->Kind() == ui::ControlKind::ComboBox ||
                               box->Kind() == ui::ControlKind::ListBox;
            if (isBox && below->y() - caption.bottom() > text->fontMetrics().height()) {
                away.push_back(label->Name() + " \"" + label->Caption() + "\" above " + box->Name());
            }
        }
    }
    return away;
}

// The symbol and unit labels shown beside no box: "labelSymbol<name>" and "labelUnitOf<name>" go with
// the text or combo box of the parameter <name>, or with the twin shown in its place (the mirror of
// a symmetric frame), and a person reads them as the caption of nothing once that box is hidden.
inline std::vector<std::string> CaptionsOfHiddenBoxes(const ui::Form& dialog, const qtui::FormView& view) {
    const auto shown = [&](const ui::Control& control) {
        const QWidget* widget = view.WidgetOf(control);
        return widget && widget->isVisible();
    };
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::vector<std::string> alone;
    for (const ui::Control* label : dialog.Controls()) {
        if (label->Kind() != ui::ControlKind::Label || !shown(*label)) continue;
        const std::string name = lower(label->Name());
        std::string parameter;
        for (const std::string prefix : {"labelsymbol", "labelunitof"}) {
            if (name.rfind(prefix, 0) == 0) parameter = name.substr(prefix.size());
        }
        if (parameter.empty()) continue;
        const ui::Control* box = nullptr;
        std::vector<const ui::Control*> boxes;
        for (const ui::Control* control : dialog.Controls()) {
            if (control->Kind() != ui::ControlKind::TextBox && control->Kind() != ui::ControlKind::ComboBox) continue;
            boxes.push_back(control);
            const std::string boxName = lower(control->Name());
            if (boxName == "textbox" + parameter || boxName == "combobox" + parameter) box = control;
        }
        if (!box || shown(*box)) continue;
        const QRect place = view.WidgetOf(*box) ? view.WidgetOf(*box)->geometry() : QRect();
        const bool twinShown = std::any_of(boxes.begin(), boxes.end(), [&](const ui::Control* twin) {
            return shown(*twin) && view.WidgetOf(*twin)->geometry() == place;
        });
        if (!twinShown) alone.push_back(label->Name() + " \"" + label->Caption() + "\"");
    }
    return alone;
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
