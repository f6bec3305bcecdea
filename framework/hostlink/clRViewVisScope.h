#pragma once

#include "framework/hostlink/HostEngines.h"

#include "platform/host/model/Codes.h"

#include <array>
#include <memory>

// Holds a host view's display settings for the pictures of a calculation note: Start saves seven
// display attributes and sets them for the note; the saved values go back when the scope ends,
// also when its owner leaves early.
class clRViewVisScope {
public:
    clRViewVisScope() = default;
    ~clRViewVisScope();
    clRViewVisScope(const clRViewVisScope&) = delete;
    clRViewVisScope& operator=(const clRViewVisScope&) = delete;

    // Nothing for no view. A second Start saves that view's values and restores only those.
    void Start(std::shared_ptr<hostlink::HostView> view);

private:
    // Saved and restored in this order; the first four are switched off, the last three on.
    static constexpr std::array<int32_t, 7> kAttributes{
        host::DisplayAttribute::Offsets,      host::DisplayAttribute::NodeNumbers, host::DisplayAttribute::Loads,
        host::DisplayAttribute::BarNumbers,   host::DisplayAttribute::SectionNames, host::DisplayAttribute::Releases,
        host::DisplayAttribute::Supports};
    static constexpr size_t kSwitchedOff = 4;

    std::shared_ptr<hostlink::HostView> view_;
    std::array<bool, kAttributes.size()> saved_{};
};
