#pragma once

#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/sys/Folders.h"
#include "platform/sys/tests/EnvScope.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace bench {

// A host home of its own (KALVO_HOME, named after the name and the process): the shipped data
// linked into it and its user folder empty, so that no benchmark reads the user's preferences (a
// language chosen in the program) or writes into the user's folders. The previous home is back
// and the folder removed at the end. The benchmarks' main holds one for the whole run.
class OwnHome {
public:
    explicit OwnHome(const std::string& name)
        : home_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        std::filesystem::create_directory_symlink(std::filesystem::path(sys::InstalledDataDir()), home_ / "data");
        kalvoHome_.emplace("KALVO_HOME", home_.c_str());
    }
    ~OwnHome() {
        kalvoHome_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

    const std::filesystem::path& Path() const { return home_; }

private:
    std::filesystem::path home_;
    std::optional<EnvScope> kalvoHome_;
};

// A home of the benchmark's own, so that the template store a parameter form opens is a copy that
// nothing else uses, and a host started there, in the language of a new installation or in French,
// attached to the host link (its notes in French too, or its notes alone). All undone at the end.
class HostHome {
public:
    explicit HostHome(const std::string& name, bool french = false, bool frenchNotes = false) : home_(name) {
        rMain::ResetState();
        RKalvo::ResetState();
        app_ = host::RunningHost::Start();
        if (french) app_->Preferences().SetLanguage(host::ApplicationPreferences::kInterfaceLanguage, 33);
        if (french || frenchNotes) app_->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 33);
        gKalvo();
    }
    ~HostHome() {
        app_.reset();
        host::RunningHost::Stop();
        rMain::ResetState();
    }
    HostHome(const HostHome&) = delete;
    HostHome& operator=(const HostHome&) = delete;

    const std::filesystem::path& Path() const { return home_.Path(); }

private:
    OwnHome home_;
    std::shared_ptr<host::Application> app_;
};

// A home of the benchmark's own whose host speaks French.
class FrenchHostHome : public HostHome {
public:
    explicit FrenchHostHome(const std::string& name) : HostHome(name, true) {}
};

}  // namespace bench
