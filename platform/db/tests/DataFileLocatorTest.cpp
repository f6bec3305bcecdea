#include "platform/db/DataFileLocator.h"

#include "platform/db/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using db::DataFileLocator;

namespace {

class DataFileLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        user_ = root_ / "user";
        installed_ = root_ / "installed";
        fs::create_directories(user_);
        fs::create_directories(installed_);
        std::ofstream(installed_ / "cfr0.xml") << "installed";
        std::ofstream(installed_ / "cfr099.xml") << "installed";
        std::ofstream(root_ / "outside.xml") << "outside";
    }

    DataFileLocator started() {
        DataFileLocator locator({{DataFileLocator::kClimateData, {user_, installed_}}});
        locator.Initialise(0);
        locator.SetProductIdentity(locator.BuildProductIdentity("25.0", "KVZ", ""));
        locator.SetHostVersion("25.0", "25.0", "0", 9);
        locator.Start();
        return locator;
    }

    TempFolder temp_{"locator-test"};
    const fs::path& root_ = temp_.Path();
    fs::path user_;
    fs::path installed_;
};

TEST_F(DataFileLocatorTest, TheUserCopyComesFirst) {
    const DataFileLocator locator = started();
    DataFileLocator::FindResult found = locator.Find(DataFileLocator::kClimateData, "cfr0.xml");
    EXPECT_TRUE(found.Found);
    EXPECT_EQ(found.State, DataFileLocator::kOk);
    EXPECT_EQ(found.Path, (installed_ / "cfr0.xml").string());

    std::ofstream(user_ / "cfr0.xml") << "user";
    found = locator.Find(DataFileLocator::kClimateData, "cfr0.xml");
    EXPECT_EQ(found.Path, (user_ / "cfr0.xml").string());
    EXPECT_EQ(locator.Find(DataFileLocator::kClimateData, "cfr099.xml").Path, (installed_ / "cfr099.xml").string());
}

TEST_F(DataFileLocatorTest, WhatIsNotFound) {
    const DataFileLocator locator = started();
    fs::create_directories(user_ / "folder.xml");  // a folder is not a data file
    struct Case {
        int category;
        std::string name;
        DataFileLocator::Status state;
    };
    const Case cases[] = {
        {DataFileLocator::kClimateData, "cfr1.xml", DataFileLocator::kNotFound},
        {DataFileLocator::kClimateData, "folder.xml", DataFileLocator::kNotFound},
        {261, "cfr0.xml", DataFileLocator::kUnknownCategory},
        {DataFileLocator::kClimateData, "", DataFileLocator::kBadArgument},
        {DataFileLocator::kClimateData, "../outside.xml", DataFileLocator::kBadArgument},
        {DataFileLocator::kClimateData, (root_ / "outside.xml").string(), DataFileLocator::kBadArgument},
        {DataFileLocator::kClimateData, "..", DataFileLocator::kBadArgument},
    };
    for (const Case& c : cases) {
        const DataFileLocator::FindResult result = locator.Find(c.category, c.name);
        EXPECT_FALSE(result.Found) << c.name;
        EXPECT_EQ(result.State, c.state) << c.name;
    }
}

TEST_F(DataFileLocatorTest, PreparationStepsInTheirOrder) {
    DataFileLocator locator({{DataFileLocator::kClimateData, {installed_}}});
    EXPECT_EQ(locator.Find(DataFileLocator::kClimateData, "cfr0.xml").State, DataFileLocator::kNotStarted);
    EXPECT_EQ(locator.Start(), DataFileLocator::kOutOfOrder);
    EXPECT_EQ(locator.SetHostVersion("25.0", "25.0", "0", 9), DataFileLocator::kOutOfOrder);
    EXPECT_EQ(locator.Initialise(1), DataFileLocator::kBadArgument);
    EXPECT_EQ(locator.Initialise(0), DataFileLocator::kOk);
    const std::string identity = locator.BuildProductIdentity("25.0", "KVZ", "");
    EXPECT_EQ(identity, "KVZ 25.0");
    EXPECT_EQ(locator.SetProductIdentity(identity), DataFileLocator::kOk);
    EXPECT_EQ(locator.SetHostVersion("25.0", "25.0", "0", 9), DataFileLocator::kOk);
    EXPECT_EQ(locator.HostVersion(), "25.0.0.9");
    EXPECT_EQ(locator.Find(DataFileLocator::kClimateData, "cfr0.xml").State, DataFileLocator::kNotStarted);
    EXPECT_EQ(locator.Start(), DataFileLocator::kOk);
    EXPECT_EQ(locator.Start(), DataFileLocator::kOutOfOrder);
    EXPECT_TRUE(locator.Find(DataFileLocator::kClimateData, "cfr0.xml").Found);
}

}  // namespace
