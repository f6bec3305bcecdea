#include "platform/sys/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullptr, unsets) an environment variable for the lifetime of the guard.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvScope() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(Folders, FollowTheEnvironment) {
    struct {
        const char* kalvoHome;
        const char* xdgDataHome;
        const char* home;
        std::string installed;
        std::string user;
    } cases[] = {
        {"/opt/kalvo", "/xdg", "/home/u", "/opt/kalvo/data/", "/opt/kalvo/user/"},
        {"/opt/kalvo/", nullptr, "/home/u", "/opt/kalvo/data/", "/opt/kalvo/user/"},
        {nullptr, "/xdg", "/home/u", std::string(ZORVAN_SOURCE_DATA_DIR) + "/", "/xdg/zorvan/"},
        {"", "", "/home/u", std::string(ZORVAN_SOURCE_DATA_DIR) + "/", "/home/u/.local/share/zorvan/"},
        {nullptr, "relative", "/home/u/", std::string(ZORVAN_SOURCE_DATA_DIR) + "/",
         "/home/u/.local/share/zorvan/"},
    };
    for (const auto& c : cases) {
        EnvScope kalvo("KALVO_HOME", c.kalvoHome);
        EnvScope xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvScope home("HOME", c.home);
        EXPECT_EQ(sys::InstalledDataDir(), c.installed);
        EXPECT_EQ(sys::UserDataDir(), c.user);
        EXPECT_EQ(sys::RegistryFilePath(), c.installed + "registry.xml");
    }
}

TEST(Folders, TheProgramFolderHoldsTheRunningExecutable) {
    const std::string folder = sys::ProgramDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + "platform_sys_tests"));
}

}  // namespace
