#include "HostLinkFixture.h"

#include "framework/params/clRParamDB.h"

#include "platform/db/Database.h"
#include "platform/ui/RecordingServices.h"

#include <filesystem>

namespace fs = std::filesystem;

using ParamStoreLinkTest = HostLinkTest;

// The template store reaches the host's folders and version through the link: the shipped stores
// and definitions are found in the configuration folder, seeded into the user files, and a newer
// host stamps its version into the user's store.
TEST_F(ParamStoreLinkTest, TheShippedStoresOpenThroughTheHostsFolders) {
    ui::RecordingServices desktop;
    app->SetVersionText("26.1.0.3");
    rMain::InitFileServices();

    clRParamDB store;
    store.SetDbName("Zorvan");
    EXPECT_EQ(fs::path(store.DbPathCfg()), home.Path() / "data" / "config" / "Zorvan.xml");
    EXPECT_EQ(fs::path(store.DbPath()), home.User() / "files" / "Zorvan.xml");
    store.InitDB();
    ASSERT_NE(store.DB(), nullptr);
    EXPECT_TRUE(store.RecordSetExists("___version"));
    EXPECT_TRUE(desktop.messageBox.calls.empty());  // the definitions are there

    store.CloseDB();
    store.InitDB();  // no longer fresh: the version step stamps the running host's version
    db::Database file;
    file.Load(store.DbPath());
    EXPECT_EQ(file.FindTable("___version")->Value(0, 0), core::Variant("26.1"));

    clRParamDB external;
    external.SetDbName("ZorvanTmp");
    external.InitDB();
    ASSERT_NE(external.DB(), nullptr);
    EXPECT_TRUE(external.UserTemplateNames().empty());
    EXPECT_TRUE(fs::exists(home.User() / "files" / "ZorvanTmp.xml"));
}
