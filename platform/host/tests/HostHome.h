#pragma once

#include "platform/sys/tests/EnvScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

// A host home of its own for the running test. Every test that starts the embedded host holds one
// (also the tests of other libraries: include "platform/host/tests/HostHome.h"): the host reads
// its preferences file at the start, saves it on a dialog's OK and creates the user folders it is
// asked for. KALVO_HOME then points at a fresh folder whose data/ is the shipped data folder (a
// link) and whose user/ starts empty, so that no test reads or writes the developer's own files.
// Named after the process and the test, since ctest runs tests in parallel processes.
class HostHome {
public:
    HostHome() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests carry "/" in their names: one folder per test all the same.
        std::string name = "zorvan-host-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::create_directory_symlink(ZORVAN_SOURCE_DATA_DIR, path_ / "data");
        kalvoHome_.emplace("KALVO_HOME", path_.c_str());
    }
    ~HostHome() {
        kalvoHome_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HostHome(const HostHome&) = delete;
    HostHome& operator=(const HostHome&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path User() const { return path_ / "user"; }

    // Replaces the link to the shipped data by a copy, for tests that change the data.
    std::filesystem::path OwnData() const {
        const std::filesystem::path data = path_ / "data";
        std::filesystem::remove(data);
        std::filesystem::copy(ZORVAN_SOURCE_DATA_DIR, data, std::filesystem::copy_options::recursive);
        return data;
    }

private:
    std::filesystem::path path_;
    std::optional<EnvScope> kalvoHome_;
};
