#pragma once

#include <cstdint>
#include <string>

namespace host {

// The host's main window as the object model shows it. Until a real window exists these are
// stored values; the window that the view layer makes will keep them true.
class MainWindow {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // The native window handle; 0 while there is no real window.
    int64_t Handle() const { return handle_; }
    void SetHandle(int64_t handle) { handle_ = handle; }

    bool IsMinimised() const { return minimised_; }
    void SetMinimised(bool minimised);
    bool IsMaximised() const { return maximised_; }
    void ShowMaximised();

    // Brings the window to the front; counted so that callers can be checked.
    void Activate() { ++activations_; }
    int32_t ActivationCount() const { return activations_; }

private:
    std::string caption_ = "Kalvo";
    int64_t handle_ = 0;
    bool minimised_ = false;
    bool maximised_ = false;
    int32_t activations_ = 0;
};

}  // namespace host
