#include "platform/sys/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace sys {

namespace {

// The variable's value, "" when it is unset or empty (XDG treats both alike).
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string asFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path != "/") path += '/';
    return path;
}

std::string homeDir() {
    std::string home = environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    return home.empty() ? std::string("/tmp") : home;
}

}  // namespace

std::string InstalledDataDir() {
    const std::string kalvoHome = environment("KALVO_HOME");
    if (!kalvoHome.empty()) return asFolder(kalvoHome) + "data/";
    return asFolder(ZORVAN_SOURCE_DATA_DIR);
}

std::string UserDataDir() {
    const std::string kalvoHome = environment("KALVO_HOME");
    if (!kalvoHome.empty()) return asFolder(kalvoHome) + "user/";
    const std::string xdgDataHome = environment("XDG_DATA_HOME");
    // XDG asks to ignore a relative path.
    if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return asFolder(xdgDataHome) + "zorvan/";
    return asFolder(homeDir()) + ".local/share/zorvan/";
}

std::string ProgramDir() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) return asFolder(std::filesystem::current_path(error).string());
    return asFolder(executable.parent_path().string());
}

std::string RegistryFilePath() { return InstalledDataDir() + "registry.xml"; }

}  // namespace sys
