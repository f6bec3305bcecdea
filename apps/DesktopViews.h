#pragma once

// The desktop's views of a wizard program's windows, made as the program makes the windows: the
// main dialog and the run's progress and back-to-host windows, kept until the program ends, and
// the windows that end before it (the post-processing dialog of a run of several models), each
// owned by its window.
#include <memory>
#include <vector>

#include "framework/forms/modMain.h"
#include "platform/qtui/FormView.h"
#include "platform/ui/Form.h"

namespace apps {

// views keeps the views of the windows that live as long as the program; it must outlive them.
inline void InstallDesktopViews(std::vector<std::unique_ptr<qtui::FormView>>& views) {
    modMain::state().makeView = [&views](ui::Form& form) { views.push_back(std::make_unique<qtui::FormView>(form)); };
    modMain::state().makeOwnedView = [](ui::Form& form) -> std::unique_ptr<ui::FormObserver> {
        return std::make_unique<qtui::FormView>(form);
    };
}

}  // namespace apps
