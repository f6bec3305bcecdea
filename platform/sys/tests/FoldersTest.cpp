#include "platform/sys/Folders.h"

#include "platform/sys/tests/EnvScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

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
