#include "framework/params/StoreHost.h"

namespace {

StoreHost& installed() {
    static StoreHost host;
    return host;
}

}  // namespace

void SetStoreHost(StoreHost host) { installed() = std::move(host); }

std::string StorePathTo(int32_t kind) {
    const StoreHost& host = installed();
    return host.PathTo ? host.PathTo(kind) : std::string();
}

std::string StoreHostVersion() {
    const StoreHost& host = installed();
    return host.HostVersion ? host.HostVersion() : std::string();
}
