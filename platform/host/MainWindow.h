#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {

// The host's main window as the object model shows it. Until a real window exists these are
// stored values; the window that the view layer makes follows every change through the change
// handler and reports what the user did to it through SetShownState.
class MainWindow {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // The native window handle; 0 while there is no real window.
    int64_t Handle() const { return handle_; }
    void SetHandle(int64_t handle) { handle_ = handle; }

    bool IsMinimised() const { return minimised_; }
    void SetMinimised(bool minimised);
    bool IsMaximised() const { return maximised_; }
    void ShowMaximised();

    // Brings the window to the front; counted so that callers can be checked.
    void Activate();
    int32_t ActivationCount() const { return activations_; }

    // Called after each change that the program made (caption, state, activation), for the real
    // window to follow; an empty handler for none.
    void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    // The state the real window shows after its user changed it; calls no handler.
    void SetShownState(bool minimised, bool maximised);

private:
    void Changed() const;

    std::string caption_ = "Kalvo";
    int64_t handle_ = 0;
    bool minimised_ = false;
    bool maximised_ = false;
    int32_t activations_ = 0;
    std::function<void()> changed_;
};

}  // namespace host
