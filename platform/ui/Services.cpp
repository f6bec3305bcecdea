#include "platform/ui/Services.h"

#include <iostream>

#include "platform/core/Error.h"
#include "platform/ui/RecordingServiceSet.h"

namespace ui {

namespace {

class StderrLog : public LogService {
public:
    void Write(std::string_view line) override { std::cerr << line << '\n'; }
};

// The headless defaults behind every empty slot: recorders, and the log on stderr.
struct Defaults {
    RecordingServiceSet recorders;
    StderrLog log;
};

ServiceSet withDefaults(const ServiceSet& set) {
    static Defaults defaults;
    ServiceSet fallback = defaults.recorders.AsSet();
    fallback.log = &defaults.log;
    return {set.messageBox ? set.messageBox : fallback.messageBox,
            set.fileDialogs ? set.fileDialogs : fallback.fileDialogs,
            set.help ? set.help : fallback.help,
            set.programs ? set.programs : fallback.programs,
            set.timer ? set.timer : fallback.timer,
            set.splash ? set.splash : fallback.splash,
            set.modal ? set.modal : fallback.modal,
            set.log ? set.log : fallback.log,
            set.windows ? set.windows : fallback.windows};
}

struct Registry {
    ServiceSet current = withDefaults({});
    std::string title;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

MessageBoxService& Services::MessageBox() { return *registry().current.messageBox; }
FileDialogService& Services::FileDialogs() { return *registry().current.fileDialogs; }
HelpService& Services::Help() { return *registry().current.help; }
ProgramStarter& Services::Programs() { return *registry().current.programs; }
TickTimer& Services::Timer() { return *registry().current.timer; }
SplashService& Services::Splash() { return *registry().current.splash; }
ModalRunner& Services::Modal() { return *registry().current.modal; }
LogService& Services::Log() { return *registry().current.log; }
WindowService& Services::Windows() { return *registry().current.windows; }

ServiceSet Services::Install(const ServiceSet& services) {
    const ServiceSet previous = registry().current;
    registry().current = withDefaults(services);
    return previous;
}

ServiceSet Services::Current() { return registry().current; }

const std::string& Services::ApplicationTitle() { return registry().title; }

void Services::SetApplicationTitle(std::string title) { registry().title = std::move(title); }

namespace {

// Reporting must not throw out of the outermost level itself.
void report(const std::string& message) noexcept {
    try {
        Services::Log().Write("Unexpected error: " + message);
        Services::MessageBox().Show(message, MessageButtons::OK, MessageIcon::Critical,
                                    Services::ApplicationTitle());
    } catch (...) {
    }
}

}  // namespace

bool RunGuarded(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report("Unknown error");
    }
    return false;
}

}  // namespace ui
