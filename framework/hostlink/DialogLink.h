#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a generator asks of its wizard's main dialog: the Preview flag, the captions of the
// dialog's controls and the refresh of its controls. The dialog installs itself here when it is
// made (modMain::InstallDialogLink); until then the defaults stand in, so that a generator runs
// without a dialog: no Preview, no caption, nothing to refresh. A generator whose captions are
// read without a dialog gives its own default captions.
namespace hostlink {

struct DialogLink {
    // True while the Preview command generates the model.
    std::function<bool()> previewOnly = [] { return false; };
    // The caption of one of the main dialog's controls, translated; "" for a control it lacks.
    std::function<std::string(std::string_view control)> dialogCaption = [](std::string_view) { return std::string(); };
    // Shows the parameters in the main dialog's controls again.
    std::function<void()> refreshDialog = [] {};
};

}  // namespace hostlink
