#pragma once

#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/tests/HostHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A program run of its own for each test: a host home whose data folder is a copy of the shipped
// one, the climate module's and the covers' state reset, and, when asked, the embedded host
// running and the file services started.
class ClimateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override {
        ResetProgram();
        if (app) host::RunningHost::Stop();
    }

    static void ResetProgram() {
        rMain::ResetState();
        ModFrance::ResetState();
        modCovers::ResetState();
        frmTexts::Reset();
    }

    void StartHost() { app = host::RunningHost::Start(); }
    // The small climate files of tests/data/climate become the installed ones.
    void UseSmallClimateFiles() {
        const std::filesystem::path config = home.OwnData() / "config";
        for (const char* name : {"cfr0.xml", "cfr099.xml"}) {
            std::filesystem::copy_file(std::filesystem::path(ZORVAN_TEST_DATA_DIR) / "climate" / name, config / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    static void StartFileServices() { rMain::InitFileServices(); }
    std::filesystem::path Installed(const char* name) const { return home.Path() / "data" / "config" / name; }

    static ModFrance::State& Clim() { return ModFrance::state(); }

    HostHome home;
    std::shared_ptr<host::Application> app;
};
