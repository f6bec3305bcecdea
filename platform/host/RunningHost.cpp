#include "platform/host/RunningHost.h"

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
    return Running();
}

void Stop() { Running().reset(); }

}  // namespace host::RunningHost
