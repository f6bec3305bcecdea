#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/qtui/FormView.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/RecordingServices.h"

// A form loaded from a design, with its Qt view; handlers' errors land in recording services.
class FormFixture : public ::testing::Test {
protected:
    using Log = std::vector<std::string>;

    void Load(std::string_view xml) {
        // A view ends before its form: it lets go of the form as it ends.
        view.reset();
        form = ui::LoadDesignText(xml, "test.xml", folder.path().toStdString());
        view = std::make_unique<qtui::FormView>(*form);
    }

    // Shows the form and waits until its window has the desktop's focus, as a person's would.
    void ShowActive() {
        form->Show();
        QWidget* window = view->Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <class W>
    W* WidgetOf(std::string_view name) const {
        return dynamic_cast<W*>(view->WidgetOf(form->Item(name)));
    }

    // Records the events of the named controls as "<name>_<event>".
    void Record(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            for (ui::Event event : {ui::Event::Change, ui::Event::Click, ui::Event::DblClick, ui::Event::Enter,
                                    ui::Event::Exit, ui::Event::AfterUpdate, ui::Event::KeyPress}) {
                const std::string handler = std::string(name) + "_" + std::string(ui::EventName(event));
                form->On(handler, [this, handler](ui::EventArgs&) { log.push_back(handler); });
            }
        }
    }

    // A point's pixels of the scale the view uses.
    int Px(double points) const { return view->Scale().ToPixels(points); }

    QTemporaryDir folder;
    ui::RecordingServices services;
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<qtui::FormView> view;
    Log log;
};
