// The members over the host's preferences, folders, units, material lists and model files.

#include "HostLinkFixture.h"

#include "framework/hostlink/clRLabel.h"

#include "platform/db/tests/TempFolder.h"
#include "platform/host/Project.h"

#include <algorithm>
#include <filesystem>

using HostPreferencesLinkTest = HostLinkTest;

TEST_F(HostPreferencesLinkTest, FoldersAreAskedOfTheHostAtEachCall) {
    ECKalvo& link = gKalvo();
    using Folders = host::ApplicationPreferences;
    for (int32_t kind : {Folders::kProgram, Folders::kResources, Folders::kConfiguration, Folders::kUserData,
                         Folders::kNoteTemplates, Folders::kHelp, Folders::kReports, Folders::kUserFiles}) {
        const std::string folder = link.PathTo(kind);
        EXPECT_EQ(folder, app->Preferences().FolderPath(kind)) << kind;
        EXPECT_EQ(folder.back(), '/') << kind;
    }
    EXPECT_EQ(link.PathToRes(), app->Preferences().FolderPath(Folders::kResources));
}

TEST_F(HostPreferencesLinkTest, WithoutAHostFoldersAreEmpty) {
    host::RunningHost::Stop();
    EXPECT_EQ(UserFilesFolder() + "Zorvan.xml", "Zorvan.xml");
    EXPECT_EQ(gKalvo().PathToRes(), "");
    EXPECT_EQ(gKalvo().GetKalvoPreferences(), nullptr);
    EXPECT_EQ(gKalvo().GetKalvoUnitMngr(), nullptr);
    std::vector<std::string> names{"kept"};
    EXPECT_FALSE(clRLabel().fillMaterNames(names));
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    EXPECT_FALSE(RKalvo::SaveProjectAs("/tmp/never.ktd"));
}

TEST_F(HostPreferencesLinkTest, PreferenceDialogsAreHeardWhileTheirObjectsAreCached) {
    int heard = 0;
    hostlink::Services().onHostPreferencesChanged = [&] { ++heard; };
    ECKalvo& link = gKalvo();
    host::ProjectPreferences& projectPreferences = app->Project().Preferences();
    ASSERT_EQ(link.GetKalvoPreferences(), &app->Preferences());
    ASSERT_EQ(link.GetKalvoUnitMngr(), &projectPreferences.Units());

    app->Preferences().RaiseDialogOK();
    projectPreferences.RaiseDialogOK();
    EXPECT_EQ(heard, 2);

    link.clearKalvoServers();
    app->Preferences().RaiseDialogOK();
    projectPreferences.RaiseDialogOK();  // not heard until the unit manager is fetched again
    EXPECT_EQ(heard, 3);
    link.GetKalvoUnitMngr();
    projectPreferences.RaiseDialogOK();
    EXPECT_EQ(heard, 4);

    ResetProgram();  // the link is gone: nothing is heard, nothing dangles
    app->Preferences().RaiseDialogOK();
    projectPreferences.RaiseDialogOK();
    EXPECT_EQ(heard, 4);
}

TEST_F(HostPreferencesLinkTest, MaterialNamesComeSorted) {
    std::vector<std::string> names;
    ASSERT_TRUE(clRLabel().fillMaterNames(names));
    std::vector<std::string> expected = app->Project().Preferences().MaterialNames(1);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

TEST_F(HostPreferencesLinkTest, SaveAsAnswersWhetherTheHostSaved) {
    TempFolder folder("hostlink");
    const std::string path = (folder.Path() / "Frame.ktd").string();
    EXPECT_TRUE(RKalvo::SaveProjectAs(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(RKalvo::SaveProjectAs((folder.Path() / "missing" / "Frame.ktd").string()));
}
