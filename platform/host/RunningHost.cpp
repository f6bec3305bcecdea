#include "platform/host/RunningHost.h"

#include "platform/host/model/HostTexts.h"

namespace host::RunningHost {

namespace {
std::shared_ptr<Application>& Running() {
    static std::shared_ptr<Application> running;
    return running;
}
}  // namespace

std::shared_ptr<Application> Connect() { return Running(); }

std::shared_ptr<Application> Start() {
    Running() = std::make_shared<Application>();
    // The host's texts follow its languages; English once it stops.
    SetRunningHostPreferences(std::shared_ptr<const ApplicationPreferences>(Running(), &Running()->Preferences()));
    return Running();
}

void Stop() {
    SetRunningHostPreferences({});
    Running().reset();
}

}  // namespace host::RunningHost
