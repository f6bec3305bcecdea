#pragma once

#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/sys/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

// The host's folders in a home of the benchmark's own, the shipped data linked into it, so that
// the template store a parameter form opens is a copy that nothing else uses; and a host started
// there, in the language of a new installation or in French, attached to the host link. All undone
// at the end.
class HostHome {
public:
    explicit HostHome(const std::string& name, bool french = false)
        : home_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(home_);
        std::filesystem::create_directory_symlink(std::filesystem::path(sys::InstalledDataDir()), home_ / "data");
        ::setenv("KALVO_HOME", home_.c_str(), 1);
        rMain::ResetState();
        RKalvo::ResetState();
        app_ = host::RunningHost::Start();
        if (french) app_->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, 33);
        gKalvo();
    }
    ~HostHome() {
        app_.reset();
        host::RunningHost::Stop();
        rMain::ResetState();
        ::unsetenv("KALVO_HOME");
        std::filesystem::remove_all(home_);
    }
    HostHome(const HostHome&) = delete;
    HostHome& operator=(const HostHome&) = delete;

private:
    std::filesystem::path home_;
    std::shared_ptr<host::Application> app_;
};

// A home of the benchmark's own whose host speaks French.
class FrenchHostHome : public HostHome {
public:
    explicit FrenchHostHome(const std::string& name) : HostHome(name, true) {}
};

}  // namespace bench
