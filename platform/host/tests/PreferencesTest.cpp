#include "HostFixture.h"

#include "platform/core/Error.h"

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace host;

namespace {

// The languages of a new installation follow the locale: these tests start their hosts under a
// French one.
class PreferencesTest : public HostTest {
protected:
    PreferencesTest() : french_("LC_ALL", "fr_FR.UTF-8") {}

private:
    EnvScope french_;
};

}  // namespace

TEST_F(PreferencesTest, FoldersByKindEndWithASlashAndUserFoldersAreMadeOnFirstUse) {
    const ApplicationPreferences& preferences = app->Preferences();
    const std::string data = (home.Path() / "data").string() + "/";
    const std::string user = home.User().string() + "/";
    const struct {
        int32_t kind;
        std::string folder;
    } kinds[] = {{2, data + "resources/"}, {3, data + "config/"}, {5, data + "notes/"}, {6, data + "help/"},
                 {4, user + "data/"},      {7, user + "reports/"}, {10, user + "files/"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(preferences.FolderPath(k.kind), k.folder);
    }
    for (const char* made : {"data", "reports", "files"}) EXPECT_TRUE(std::filesystem::is_directory(home.User() / made));
    EXPECT_TRUE(std::filesystem::exists(preferences.FolderPath(ApplicationPreferences::kProgram) + "platform_host_tests"));
    for (int32_t unknown : {0, 8, 9, 11}) EXPECT_THROW(preferences.FolderPath(unknown), core::HostError);
}

TEST_F(PreferencesTest, FoldersAreAskedOfTheEnvironmentAtEachCall) {
    const std::string before = app->Preferences().FolderPath(ApplicationPreferences::kConfiguration);
    setenv("KALVO_HOME", "/elsewhere", 1);
    EXPECT_EQ(app->Preferences().FolderPath(ApplicationPreferences::kConfiguration), "/elsewhere/data/config/");
    setenv("KALVO_HOME", home.Path().c_str(), 1);
    EXPECT_EQ(app->Preferences().FolderPath(ApplicationPreferences::kConfiguration), before);
}

TEST_F(PreferencesTest, LanguagesByKind) {
    ApplicationPreferences& preferences = app->Preferences();
    EXPECT_EQ(preferences.Language(ApplicationPreferences::kInterfaceLanguage), 33);
    EXPECT_EQ(preferences.Language(ApplicationPreferences::kNoteLanguage), 33);
    preferences.SetLanguage(ApplicationPreferences::kInterfaceLanguage, 44);
    EXPECT_EQ(preferences.Language(ApplicationPreferences::kInterfaceLanguage), 44);
    EXPECT_THROW(preferences.Language(3), core::HostError);
    EXPECT_THROW(preferences.SetLanguage(3, 33), core::HostError);
    EXPECT_THROW(preferences.SetLanguage(ApplicationPreferences::kNoteLanguage, 0), core::HostError);
    EXPECT_EQ(preferences.Language(ApplicationPreferences::kNoteLanguage), 33);
}

TEST_F(PreferencesTest, ANewInstallationSpeaksTheLanguageOfTheLocale) {
    const struct {
        const char* all;
        const char* lang;
        int32_t language;
    } cases[] = {{"fr_CA.UTF-8", "en_GB.UTF-8", 33}, {"", "fr_FR", 33}, {"", "en_US.UTF-8", 44}, {"C", "fr_FR", 44}, {"", "", 44}};
    for (const auto& c : cases) {
        EnvScope all("LC_ALL", c.all);
        EnvScope messages("LC_MESSAGES", "");
        EnvScope lang("LANG", c.lang);
        const auto started = RunningHost::Start();
        EXPECT_EQ(started->Preferences().Language(ApplicationPreferences::kInterfaceLanguage), c.language) << c.all << c.lang;
        EXPECT_EQ(started->Preferences().Language(ApplicationPreferences::kNoteLanguage), c.language) << c.all << c.lang;
    }
}

TEST_F(PreferencesTest, TheDialogOkSavesTheSettingsForTheNextSessionBeforeClientsHearOfIt) {
    ApplicationPreferences& preferences = app->Preferences();
    EXPECT_TRUE(app->StartupProblems().empty());
    EXPECT_FALSE(std::filesystem::exists(preferences.SettingsPath()));
    preferences.SetLanguage(ApplicationPreferences::kNoteLanguage, 1033);
    app->Project().Preferences().Units().SetUnit(1, "cm", "", 1, false, 0.01);
    bool savedFirst = false;
    preferences.Subscribe([&] { savedFirst = std::filesystem::exists(app->Preferences().SettingsPath()); });
    preferences.RaiseDialogOK();
    EXPECT_TRUE(savedFirst);

    const auto next = RunningHost::Start();
    EXPECT_EQ(next->Preferences().Language(ApplicationPreferences::kNoteLanguage), 1033);
    EXPECT_EQ(next->Preferences().Language(ApplicationPreferences::kInterfaceLanguage), 33);
    EXPECT_EQ(next->Project().Preferences().Units(), app->Project().Preferences().Units());
}

TEST_F(PreferencesTest, TheProjectPreferencesDialogOkSavesTheUnitsToo) {
    app->Project().Preferences().Units().SetUnit(7, "daN", "", 1, false, 10.0);
    int heard = 0;
    app->Project().Preferences().Subscribe([&] { ++heard; });
    app->Project().Preferences().RaiseDialogOK();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(RunningHost::Start()->Project().Preferences().Units().Type(7)->Name(), "daN");
}

TEST_F(PreferencesTest, ACorruptSettingsFileIsReportedKeptAndNeverOverwritten) {
    const std::filesystem::path file = home.User() / "host-preferences.xml";
    const struct {
        const char* what;
        const char* text;
    } corrupt[] = {
        {"not XML", "<hostPreferences format=\"1\"><language"},
        {"another root", "<settings format=\"1\"/>"},
        {"another format", "<hostPreferences format=\"2\"/>"},
        {"unknown language kind", "<hostPreferences format=\"1\"><language kind=\"5\" number=\"33\"/></hostPreferences>"},
        {"impossible unit",
         "<hostPreferences format=\"1\"><unit type=\"1\" name=\"m\" decimals=\"2\" exponent=\"0\" coefficient=\"-1\"/>"
         "</hostPreferences>"},
        {"number with a comma",
         "<hostPreferences format=\"1\"><unit type=\"1\" name=\"m\" decimals=\"2\" exponent=\"0\" coefficient=\"0,01\"/>"
         "</hostPreferences>"},
        {"window without a width",
         "<hostPreferences format=\"1\"><mainWindow x=\"0\" y=\"0\" width=\"0\" height=\"400\" maximised=\"0\"/>"
         "</hostPreferences>"},
    };
    for (const auto& c : corrupt) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(home.User());
        std::ofstream(file) << c.text;
        const auto started = RunningHost::Start();
        ASSERT_EQ(started->StartupProblems().size(), 1u);
        EXPECT_NE(started->StartupProblems()[0].find("host-preferences.xml"), std::string::npos);
        EXPECT_EQ(started->Preferences().Language(ApplicationPreferences::kInterfaceLanguage), 33);
        EXPECT_EQ(started->Project().Preferences().Units(), UnitManager());

        bool heard = false;
        started->Preferences().Subscribe([&] { heard = true; });
        EXPECT_THROW(started->Preferences().RaiseDialogOK(), core::HostError);
        EXPECT_TRUE(heard);
        EXPECT_EQ(ReadAll(file), c.text);
    }
}

TEST_F(PreferencesTest, ASettingsFileMayNameOnlySomeSettings) {
    std::filesystem::create_directories(home.User());
    std::ofstream(home.User() / "host-preferences.xml")
        << "<hostPreferences format=\"1\"><language kind=\"1\" number=\"44\"/>"
           "<unit type=\"8\" name=\"mm\" name2=\"4\" decimals=\"0\" exponent=\"1\" coefficient=\"1e-12\"/></hostPreferences>";
    const auto started = RunningHost::Start();
    EXPECT_TRUE(started->StartupProblems().empty());
    EXPECT_EQ(started->Preferences().Language(ApplicationPreferences::kInterfaceLanguage), 44);
    EXPECT_EQ(started->Preferences().Language(ApplicationPreferences::kNoteLanguage), 33);
    const UnitManager& units = started->Project().Preferences().Units();
    EXPECT_EQ(*units.Type(8), UnitType("mm", "4", 0, true, 1e-12));
    EXPECT_EQ(*units.Type(1), *UnitManager().Type(1));
    EXPECT_FALSE(started->Preferences().MainWindowPlacement().has_value());
}

TEST_F(PreferencesTest, TheMainWindowsPlaceIsSavedWithTheOtherSettings) {
    const HostSettingsFile::WindowPlacement placement{-8, 30, 1280, 800, true};
    app->Preferences().SetMainWindowPlacement(placement);
    app->Preferences().Save();
    EXPECT_NE(ReadAll(home.User() / "host-preferences.xml")
                  .find("<mainWindow x=\"-8\" y=\"30\" width=\"1280\" height=\"800\" maximised=\"1\" />"),
              std::string::npos);
    RunningHost::Stop();
    EXPECT_EQ(RunningHost::Start()->Preferences().MainWindowPlacement(), placement);
}

// Both wizards started on the same file; each then saves what it changed, from its own process.
// A save writes only its own changes over the file as it is then: neither undoes the other's.
TEST_F(PreferencesTest, TwoProgramsSavingKeepBothChanges) {
    app->Preferences().Save();
    UnitManager frameUnits;
    UnitManager beamUnits;
    ApplicationPreferences frame(frameUnits);
    ApplicationPreferences beam(beamUnits);
    frame.SetLanguage(ApplicationPreferences::kInterfaceLanguage, ApplicationPreferences::kEnglish);
    const pid_t frameProcess = ::fork();
    if (frameProcess == 0) {
        try {
            frame.Save();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(frameProcess, &status, 0), frameProcess);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    beamUnits.SetUnit(11, "daNm", "", 0, false, 10.0);
    beam.SetMainWindowPlacement({10, 20, 800, 600, false});
    beam.Save();
    beam.Save();  // saved again with nothing new: still nothing of the other's undone

    UnitManager units;
    const ApplicationPreferences after(units);
    EXPECT_TRUE(after.LoadProblem().empty());
    EXPECT_EQ(after.Language(ApplicationPreferences::kInterfaceLanguage), ApplicationPreferences::kEnglish);
    EXPECT_EQ(after.Language(ApplicationPreferences::kNoteLanguage), ApplicationPreferences::kFrench);
    EXPECT_EQ(units.Type(11)->Name(), "daNm");
    EXPECT_EQ(after.MainWindowPlacement(), (HostSettingsFile::WindowPlacement{10, 20, 800, 600, false}));
    EXPECT_EQ(beam.Language(ApplicationPreferences::kInterfaceLanguage), ApplicationPreferences::kFrench);  // its own
}

TEST_F(PreferencesTest, HandlersComeAndGoBetweenEvents) {
    ApplicationPreferences& preferences = app->Preferences();
    std::vector<std::string> heard;
    int second = 0;
    const int first = preferences.Subscribe([&] {
        heard.push_back("first");
        preferences.Unsubscribe(second);  // not called any more, also not this time
        preferences.Subscribe([&] { heard.push_back("late"); });  // waits for the next event
    });
    second = preferences.Subscribe([&] { heard.push_back("second"); });
    preferences.RaiseDialogOK();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    preferences.Unsubscribe(first);
    preferences.Unsubscribe(12345);
    preferences.RaiseDialogOK();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

TEST_F(PreferencesTest, ProjectPreferencesOfANewSessionAndAcrossNewProjects) {
    ProjectPreferences& preferences = app->Project().Preferences();
    EXPECT_EQ(preferences.CurrentCode(CodeKind::Design), "CM66");
    EXPECT_EQ(preferences.CurrentCode(CodeKind::Combinations), "CM66");
    EXPECT_EQ(preferences.CurrentCode(CodeKind::SnowAndWind), "NV65 / N84 Mod. 96");
    EXPECT_EQ(preferences.CurrentCode(CodeKind::Connection), "CM66");
    EXPECT_EQ(preferences.CurrentCode(CodeKind::Seismic), "");
    EXPECT_EQ(preferences.MaterialNames(1), (std::vector<std::string>{"S235", "S275", "S355"}));
    EXPECT_EQ(preferences.DefaultMaterialName(1), "S235");
    EXPECT_THROW(preferences.MaterialNames(2), core::HostError);
    EXPECT_THROW(preferences.DefaultMaterialName(0), core::HostError);

    preferences.SetCurrentCode(CodeKind::Design, "EC3 - French NAD");
    preferences.SetDefaultMaterialName(1, "S355");
    preferences.Units().SetUnit(11, "daNm", "", 0, false, 10.0);
    app->Project().NewProject(ProjectType::Frame3D);
    EXPECT_EQ(&app->Project().Preferences(), &preferences);
    EXPECT_EQ(preferences.CurrentCode(CodeKind::Design), "EC3 - French NAD");
    EXPECT_EQ(preferences.DefaultMaterialName(1), "S355");
    EXPECT_EQ(preferences.Units().Type(11)->Name(), "daNm");
}
