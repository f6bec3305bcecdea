#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RecordingServiceSet.h"
#include "platform/ui/Services.h"

// The tests' desktop: a fresh set of recording services installed for the length of a test. A
// message box shown without a scripted answer fails the test, naming the message.
namespace ui {

// A fresh set of recording services, installed while the object lives.
class RecordingServices : public RecordingServiceSet {
public:
    RecordingServices() : previousTitle_(Services::ApplicationTitle()) {
        messageBox.onUnscripted = [](const std::string& text) {
            ADD_FAILURE() << "A message box was shown without a scripted answer: " << text;
        };
        previous_ = Services::Install(AsSet());
    }
    ~RecordingServices() {
        Services::Install(previous_);
        Services::SetApplicationTitle(previousTitle_);
    }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

private:
    ServiceSet previous_;
    std::string previousTitle_;
};

}  // namespace ui
