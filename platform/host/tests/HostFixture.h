#pragma once

#include "platform/host/Application.h"
#include "platform/host/Codes.h"
#include "platform/host/RunningHost.h"
#include "platform/host/Structure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The bytes of a file ("" when there is none).
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A host home of its own for the running test: KALVO_HOME points at a fresh folder whose data/
// is the shipped data folder (a link) and whose user/ starts empty, so that no test reads or
// writes the developer's own files. Named after the process and the test, since ctest runs tests
// in parallel processes.
class HostHome {
public:
    HostHome() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("zorvan-host-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::create_directory_symlink(ZORVAN_SOURCE_DATA_DIR, path_ / "data");
        if (const char* old = std::getenv("KALVO_HOME")) previous_ = old;
        setenv("KALVO_HOME", path_.c_str(), 1);
    }
    ~HostHome() {
        if (previous_) {
            setenv("KALVO_HOME", previous_->c_str(), 1);
        } else {
            unsetenv("KALVO_HOME");
        }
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
    std::optional<std::string> previous_;
};

// A fresh host application for each test, and small helpers that build a model through the
// structure cache as the wizards do.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { app = host::RunningHost::Start(); }
    void TearDown() override { host::RunningHost::Stop(); }

    host::Structure Model() const { return app->Project().Structure(); }

    // Bars 1 .. n-1 along x between nodes at x = 0, 1, ..., n-1; answers the node numbers.
    std::vector<int32_t> AddBeam(int n) const {
        host::StructureCache cache = Model().CreateCache();
        std::vector<int32_t> nodes;
        for (int i = 0; i < n; ++i) nodes.push_back(cache.AddNode(i, 0, 0));
        for (int i = 1; i < n; ++i) cache.AddBar(i, nodes[i - 1], nodes[i], "", "", 0.0);
        Model().Apply(cache);
        return nodes;
    }

    host::Selection Select(int32_t kind, const std::string& text) const {
        host::Selection selection = Model().Selections().Create(kind);
        selection.ReadText(text);
        return selection;
    }

    HostHome home;
    std::shared_ptr<host::Application> app;
};
