#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using core::WriteFileAtomically;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("atomic-file-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeText(const fs::path& path, const std::string& text) {
        WriteFileAtomically(path, [&](std::ostream& out) { out << text; });
    }
    // Only the target itself: no temporary file may stay behind.
    size_t fileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }
    fs::path folder_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingPermissions) {
    const fs::path target = folder_ / "store.xml";
    writeText(target, "first");
    EXPECT_EQ(read(target), "first");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeText(target, "second");
    EXPECT_EQ(read(target), "second");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(AtomicFileTest, FailingWriterLeavesTheOldFile) {
    const fs::path target = folder_ / "store.xml";
    writeText(target, "kept");
    EXPECT_THROW(WriteFileAtomically(target,
                                     [](std::ostream& out) {
                                         out << "half written";
                                         throw core::DbError("value cannot be written");
                                     }),
                 core::DbError);
    EXPECT_EQ(read(target), "kept");
    EXPECT_EQ(fileCount(), 1u);
}

TEST_F(AtomicFileTest, RefusesWhatCannotBeReplaced) {
    const fs::path readOnly = folder_ / "shipped.xml";
    writeText(readOnly, "shipped");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_THROW(writeText(readOnly, "changed"), core::IoError);
    EXPECT_EQ(read(readOnly), "shipped");

    EXPECT_THROW(writeText(folder_ / "missing" / "store.xml", "x"), core::IoError);
    EXPECT_THROW(writeText(folder_, "x"), core::IoError);  // a folder, not a file
    EXPECT_THROW(writeText("", "x"), core::IoError);
    EXPECT_EQ(fileCount(), 1u);
}

}  // namespace

TEST_F(AtomicFileTest, CopyGivesAWritableFileWithTheSameBytes) {
    const fs::path source = folder_ / "shipped.xml";
    writeText(source, std::string("a\0b\r\n", 5));
    fs::permissions(source, fs::perms::owner_read);
    const fs::path copy = folder_ / "user.xml";
    core::CopyFileAtomically(source, copy);
    EXPECT_EQ(read(copy), std::string("a\0b\r\n", 5));
    EXPECT_NE(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);

    fs::permissions(source, fs::perms::owner_all);
    writeText(source, "");
    core::CopyFileAtomically(source, copy);
    EXPECT_EQ(read(copy), "");
    EXPECT_THROW(core::CopyFileAtomically(folder_ / "none.xml", copy), core::IoError);
    EXPECT_EQ(fileCount(), 2u);
}
