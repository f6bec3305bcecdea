#pragma once

#include "framework/hostlink/HostWindows.h"

// A dialog window that records what the link does with it. It lies in a host client area whose
// top left corner is at (100, 50) on the screen.
class RecordingDialog : public hostlink::DialogWindow {
public:
    hostlink::WindowRect WindowRectangle() const override { return rect; }
    void SetParentWindow(int64_t handle) override {
        parent = handle;
        ++parentCalls;
    }
    void Move(int32_t left, int32_t top, int32_t width, int32_t height) override {
        rect = {100 + left, 50 + top, 100 + left + width, 50 + top + height};
        ++moves;
    }

    hostlink::WindowRect rect{30, 40, 430, 340};
    int64_t parent = -1;
    int parentCalls = 0;
    int moves = 0;
};
