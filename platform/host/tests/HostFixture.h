#pragma once

#include "HostHome.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Structure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The bytes of a file ("" when there is none).
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
