#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDvexLauncher.h"

#include "framework/forms/frmTexts.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/model/ApplicationPreferences.h"
#include "platform/sys/RegistryFile.h"
#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The hand-over with a test launcher: the registry file names (or does not name) its folder.
class DetailingHandOverTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        frmTexts::Reset();
        launcherFolder = home.Path() / "detailing";
        std::filesystem::create_directories(launcherFolder);
        std::ofstream(launcherFolder / modDvexLauncher::kLauncherFile) << "#!/bin/sh\n";
        Params.Add("Dvex").SetValue1(true);
    }
    void TearDown() override {
        registry.reset();
        frmTexts::Reset();
        HostLinkTest::TearDown();
    }

    // A registry file whose launcher key holds the given values (XML value elements).
    void Register(const std::string& values) {
        const std::filesystem::path file = home.Path() / "registry.xml";
        std::ofstream(file) << "<registry><key root=\"HKEY_LOCAL_MACHINE\" path=\"SOFTWARE\\Venmora\\VXPT\">" << values
                            << "</key></registry>";
        const sys::RegistryFile loaded = sys::RegistryFile::Load(file.string());
        ASSERT_EQ(loaded.error(), "");
        registry.reset();
        registry.emplace(loaded);
    }
    void RegisterFolder(const std::string& folder) {
        Register("<value name=\"COMMONFILES\" type=\"REG_SZ\">" + folder + "</value>");
    }

    std::string Launcher() const { return (launcherFolder / modDvexLauncher::kLauncherFile).string(); }

    void LaunchDetailing() {
        modCalculate::LaunchDetailing(Params, [this](int32_t id) { stages.push_back(id); });
    }

    ui::RecordingServices desktop;
    std::optional<sys::ProcessRegistryScope> registry;
    std::filesystem::path launcherFolder;
    ParametersCollection Params;
    std::vector<int32_t> stages;
};

TEST_F(DetailingHandOverTest, TheLauncherGetsLanguageProductAndScriptAsSeparateArguments) {
    RegisterFolder(launcherFolder.string());
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 33);
    LaunchDetailing();
    EXPECT_EQ(stages, std::vector<int32_t>{StageId::Detailing});
    ASSERT_EQ(desktop.programs.calls.size(), 1u);
    const ui::RecordingProgramStarter::Call& call = desktop.programs.calls[0];
    EXPECT_EQ(call.program, Launcher());
    const std::string script = gKalvo().PathTo(host::ApplicationPreferences::kProgram) + "VXPSImport.scr";
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"/l", "033", "/b", "VXPS", "/s", script}));
    EXPECT_EQ(call.window, ui::ProgramWindow::MinimizedWithFocus);
    EXPECT_TRUE(desktop.messageBox.calls.empty());
}

TEST_F(DetailingHandOverTest, TheLanguageHasAtLeastThreeDigits) {
    RegisterFolder(launcherFolder.string());
    for (const auto& [language, argument] : std::vector<std::pair<int32_t, std::string>>{{1, "001"}, {44, "044"}, {1234, "1234"}}) {
        SCOPED_TRACE(language);
        desktop.programs.calls.clear();
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language);
        LaunchDetailing();
        ASSERT_EQ(desktop.programs.calls.size(), 1u);
        EXPECT_EQ(desktop.programs.calls[0].arguments.at(1), argument);
    }
    EXPECT_EQ(modDvexLauncher::LauncherLanguage("  7"), "007");
}

TEST_F(DetailingHandOverTest, BlanksAroundTheRegisteredFolderAreLeftOut) {
    RegisterFolder("  " + launcherFolder.string() + "   ");
    LaunchDetailing();
    ASSERT_EQ(desktop.programs.calls.size(), 1u);
    EXPECT_EQ(desktop.programs.calls[0].program, Launcher());
}

// No value, an empty folder, a folder without the launcher, or a value that is no text: nothing
// starts and one message says that no detailing program is installed.
TEST_F(DetailingHandOverTest, WithoutARegisteredLauncherNothingStartsAndOneMessageSaysSo) {
    const std::string missingFolder = (home.Path() / "nowhere").string();
    for (const std::string& values :
         {std::string(), std::string("<value name=\"OTHER\" type=\"REG_SZ\">x</value>"),
          std::string("<value name=\"COMMONFILES\" type=\"REG_SZ\">   </value>"),
          "<value name=\"COMMONFILES\" type=\"REG_SZ\">" + missingFolder + "</value>",
          "<value name=\"COMMONFILES\" type=\"REG_EXPAND_SZ\">" + launcherFolder.string() + "</value>"}) {
        SCOPED_TRACE(values);
        Register(values);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        LaunchDetailing();
        EXPECT_TRUE(desktop.programs.calls.empty());
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        EXPECT_EQ(desktop.messageBox.calls[0].text, frmTexts::Caption("lblNoDetailingProgram"));
    }
    // The shipped registry registers none.
    registry.reset();
    EXPECT_EQ(modDvexLauncher::LauncherPath(), "");
}

TEST_F(DetailingHandOverTest, ALauncherThatCannotBeStartedIsNamedInOneMessage) {
    RegisterFolder(launcherFolder.string());
    desktop.programs.failure = "permission denied";
    desktop.messageBox.answers = {ui::MessageResult::OK};
    LaunchDetailing();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_NE(desktop.messageBox.calls[0].text.find(Launcher()), std::string::npos);
    EXPECT_NE(desktop.messageBox.calls[0].text.find("permission denied"), std::string::npos);
}

TEST_F(DetailingHandOverTest, WithoutDvexThereIsNoHandOver) {
    RegisterFolder(launcherFolder.string());
    Params.Item("Dvex")->SetValue1(false);
    LaunchDetailing();
    EXPECT_TRUE(stages.empty());
    EXPECT_TRUE(desktop.programs.calls.empty());
}

TEST_F(DetailingHandOverTest, ReadMachineRegValueReadsTextsAndNumbers) {
    Register("<value name=\"COMMONFILES\" type=\"REG_SZ\">/opt/x</value><value name=\"N\" type=\"REG_DWORD\">12</value>");
    EXPECT_EQ(modDvexLauncher::ReadMachineRegValue(modDvexLauncher::kLauncherKey, "commonfiles"), core::Variant("/opt/x"));
    EXPECT_EQ(modDvexLauncher::ReadMachineRegValue(modDvexLauncher::kLauncherKey, "N"), core::Variant(int32_t{12}));
    EXPECT_EQ(modDvexLauncher::ReadMachineRegValue(modDvexLauncher::kLauncherKey, "missing"), core::Variant(""));
    EXPECT_EQ(modDvexLauncher::ReadMachineRegValue("SOFTWARE\\Nobody", "COMMONFILES"), core::Variant(""));
}

}  // namespace
