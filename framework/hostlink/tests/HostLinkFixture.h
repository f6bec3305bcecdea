#pragma once

#include "framework/hostlink/HostEngines.h"
#include "framework/hostlink/HostWindows.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ECKalvoUnitsCollection.h"

#include "platform/core/NumberText.h"
#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/tests/HostHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A fresh host and a fresh program run for each test: the link has not tried to attach yet.
class HostLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        app = host::RunningHost::Start();
    }
    void TearDown() override {
        ResetProgram();
        host::RunningHost::Stop();
    }

    static void ResetProgram() {
        rMain::ResetState();
        // A new run starts with an empty units cache: entries that an earlier run read again after a
        // change of units would drop the typed texts of the next template read.
        ResetUnitsCache();
        RKalvo::ResetState();
        hostlink::ResetEngines();
        hostlink::ResetProgramServices();
    }

    host::Structure Model() const { return app->Project().Structure(); }

    // A new run of the host whose preferences name that interface language (33 French, 44
    // English), and a new program run: the link attached to it.
    void RestartHostIn(int32_t language) {
        std::filesystem::create_directories(home.User());
        std::ofstream(home.User() / "host-preferences.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hostPreferences format=\"1\">\n  <language kind=\"1\" number=\""
            << language << "\"/>\n</hostPreferences>\n";
        ResetProgram();
        host::RunningHost::Stop();
        app = host::RunningHost::Start();
        gKalvo();
    }

    // Nodes at x = 0, 1, ... n - 1 and bars 1 .. n - 1 between them, written as the generators do.
    void AddBeam(int n) const {
        RKalvo::BeginStructureCache();
        std::vector<int32_t> nodes;
        for (int i = 0; i < n; ++i) nodes.push_back(RKalvo::AddNode({double(i), 0, 0}));
        for (int i = 1; i < n; ++i) RKalvo::AddBar(nodes[i - 1], nodes[i], 0.0);
        RKalvo::ApplyStructureCache();
    }

    std::vector<int32_t> Numbers(int32_t kind) const { return Model().Selections().All(kind).Numbers(); }

    // The host folders that the runs write into, as the link gives them (ending with "/").
    static std::string ReportsFolder() { return gKalvo().PathTo(host::ApplicationPreferences::kReports); }
    static std::string UserFilesFolder() { return gKalvo().PathTo(host::ApplicationPreferences::kUserFiles); }

    // The host reads and writes its settings and user folders under a home of the test's own.
    HostHome home;
    std::shared_ptr<host::Application> app;
};
