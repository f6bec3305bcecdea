#include "framework/hostlink/clRViewVisScope.h"

#include "platform/core/Error.h"

void clRViewVisScope::Start(std::shared_ptr<hostlink::HostView> view) {
    view_ = std::move(view);
    if (!view_) return;
    for (size_t i = 0; i < kAttributes.size(); ++i) saved_[i] = view_->DisplayParam(kAttributes[i]);
    for (size_t i = 0; i < kAttributes.size(); ++i) view_->SetDisplayParam(kAttributes[i], i >= kSwitchedOff);
}

clRViewVisScope::~clRViewVisScope() {
    if (!view_) return;
    try {
        for (size_t i = 0; i < kAttributes.size(); ++i) view_->SetDisplayParam(kAttributes[i], saved_[i]);
    } catch (const core::HostError&) {
        // The host closed the view meanwhile: there is nothing left to restore.
    }
}
