#pragma once

#include <cstdint>
#include <functional>
#include <string>

// How the template store reaches the host without linking the host link (which links this library):
// the host's folders by kind (3 configuration, 10 user files; each text ends with a separator) and
// the version of the running host as "a.b". The host link installs both when it is made. Without
// them, or while no host answers, the folders and the version are "": the store then finds no file
// and leaves the version of its file alone.
struct StoreHost {
    std::function<std::string(int32_t kind)> PathTo;
    std::function<std::string()> HostVersion;
};

void SetStoreHost(StoreHost host);
std::string StorePathTo(int32_t kind);
std::string StoreHostVersion();
