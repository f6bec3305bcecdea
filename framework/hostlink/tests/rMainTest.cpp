#include "HostLinkFixture.h"

#include "platform/core/Error.h"
#include "platform/db/tests/TempFolder.h"
#include "platform/sys/tests/EnvScope.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using rMainTest = HostLinkTest;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class NoteVariables : public hostlink::IKalvoVariableMngrExtension {
public:
    bool GetValue(const std::string&, std::string&) override { return false; }
    bool GetIndexedValue(const std::string&, int32_t, int32_t, std::string&) override { return false; }
};

}  // namespace

TEST_F(rMainTest, FileServicesStartWithTheHostVersionAndFindUserCopiesFirst) {
    TempFolder folder("hostlink");
    EnvScope home("KALVO_HOME", folder.Path().c_str());
    WriteText(folder.Path() / "data" / "config" / "cfr0.xml", "installed");
    WriteText(folder.Path() / "data" / "config" / "cfr099.xml", "installed");
    WriteText(folder.Path() / "user" / "cfr099.xml", "not the user data folder");
    WriteText(folder.Path() / "user" / "data" / "cfr0.xml", "user copy");
    app->SetVersionText("25.0.3.7");

    rMain::InitFileServices();

    EXPECT_TRUE(gKalvo().IsKalvoOpen());  // reading the version was the first attach
    ASSERT_TRUE(rMain::state().gFileSystem);
    const db::DataFileLocator& locator = *rMain::state().gDataFileLocator;
    EXPECT_EQ(locator.ProductIdentity(), "KVZ 25.0");
    EXPECT_EQ(locator.HostVersion(), "25.0.3.7");
    const auto user = locator.Find(db::DataFileLocator::kClimateData, "cfr0.xml");
    ASSERT_TRUE(user.Found);
    EXPECT_EQ(ReadText(user.Path), "user copy");
    EXPECT_EQ(user.Path, gKalvo().PathTo(host::ApplicationPreferences::kUserData) + "cfr0.xml");
    const auto installed = locator.Find(db::DataFileLocator::kClimateData, "cfr099.xml");
    ASSERT_TRUE(installed.Found);
    EXPECT_EQ(ReadText(installed.Path), "installed");
}

TEST_F(rMainTest, TheNoteVariablesAreAddedOnceAndReleasedAtTheEnd) {
    host::VariableManager& manager = app->Project().PrintEngine()->PageSetup().Variables();
    rMain::ReleaseNoteVariables();  // never made: nothing to do
    EXPECT_FALSE(rMain::AddNoteVariables());

    rMain::state().gNoteVariables = std::make_shared<NoteVariables>();
    EXPECT_TRUE(rMain::AddNoteVariables());
    EXPECT_TRUE(rMain::AddNoteVariables());
    EXPECT_EQ(manager.ExtensionCount(), 1u);

    rMain::ReleaseNoteVariables();
    EXPECT_EQ(manager.ExtensionCount(), 0u);
    EXPECT_FALSE(rMain::state().gNoteVariables);
}

TEST_F(rMainTest, FileSystemCopiesAndProtectsFiles) {
    TempFolder folder("hostlink");
    const hostlink::FileSystem files;
    const std::string source = (folder.Path() / "source.xml").string();
    const std::string copy = (folder.Path() / "copy.xml").string();
    WriteText(source, "shipped");
    files.SetAttributes(source, hostlink::FileSystem::kReadOnly);

    files.CopyFile(source, copy, true);
    EXPECT_EQ(ReadText(copy), "shipped");
    EXPECT_EQ(files.Attributes(source), hostlink::FileSystem::kReadOnly);
    EXPECT_EQ(files.Attributes(copy), 0);
    files.SetAttributes(copy, hostlink::FileSystem::kReadOnly);

    WriteText(folder.Path() / "other.xml", "");
    EXPECT_THROW(files.CopyFile((folder.Path() / "other.xml").string(), copy, true), core::IoError);
    EXPECT_THROW(files.DeleteFile(copy, false), core::IoError);
    files.SetAttributes(copy, files.Attributes(copy) & ~hostlink::FileSystem::kReadOnly);
    files.CopyFile((folder.Path() / "other.xml").string(), copy, true);
    EXPECT_EQ(ReadText(copy), "");
    EXPECT_THROW(files.CopyFile(source, copy, false), core::IoError);

    files.DeleteFile(source, true);
    EXPECT_FALSE(files.FileExists(source));
    EXPECT_THROW(files.DeleteFile(source, true), core::IoError);
    EXPECT_THROW(files.Attributes(source), core::IoError);
}
