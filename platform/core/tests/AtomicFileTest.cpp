#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"
#include "platform/core/tests/WriteLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

TEST_F(AtomicFileTest, AWriteCutShortByTheDiskLeavesTheOldFile) {
    const fs::path target = folder_ / "store.xml";
    writeText(target, "kept");
    {
        const WritesFailBeyond full(16);
        EXPECT_THROW(writeText(target, std::string(4096, 'x')), core::IoError);
        // A writer that names its own file: what it could not write whole is not put in place.
        EXPECT_THROW(core::ReplaceFileAtomically(target,
                                                 [](const fs::path& temporary) {
                                                     std::ofstream(temporary) << std::string(4096, 'y');
                                                     throw core::IoError("the writer saw its file cut short");
                                                 }),
                     core::IoError);
    }
    EXPECT_EQ(read(target), "kept");
    EXPECT_EQ(fileCount(), 1u);
    core::ReplaceFileAtomically(target, [](const fs::path& temporary) { std::ofstream(temporary) << "by name"; });
    EXPECT_EQ(read(target), "by name");
    EXPECT_EQ(fileCount(), 1u);
}

// A process that has ended: its number names no running program (until reused).
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(AtomicFileTest, TemporaryFilesOfKilledWritersGoWithTheNextWrite) {
    const fs::path target = folder_ / "store.xml";
    const auto temporaryOf = [&](pid_t writer, const std::string& target) {
        const fs::path path = folder_ / (target + "." + std::to_string(writer) + ".3.tmp");
        std::ofstream(path) << "half";
        return path;
    };
    const fs::path killed = temporaryOf(EndedProcess(), "store.xml");
    const fs::path running = temporaryOf(::getppid(), "store.xml");
    const fs::path ofAnotherFile = temporaryOf(EndedProcess(), "other.xml");
    writeText(target, "new");
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(ofAnotherFile));
    EXPECT_EQ(read(target), "new");
}

// A counter in a file, raised by read, change and write: without the lock two processes doing it
// at once lose each other's steps.
void RaiseCounter(const fs::path& file, int times) {
    for (int i = 0; i < times; ++i) {
        const core::FileChangeLock lock(file);
        std::ifstream in(file);
        int value = 0;
        in >> value;
        in.close();
        WriteFileAtomically(file, [&](std::ostream& out) { out << value + 1; });
    }
}

TEST_F(AtomicFileTest, ChangesUnderTheLockOfTwoProcessesAllCount) {
    const fs::path counter = folder_ / "counter.txt";
    writeText(counter, "0");
    constexpr int kSteps = 200;
    const pid_t other = ::fork();
    if (other == 0) {
        RaiseCounter(counter, kSteps);
        ::_exit(0);
    }
    RaiseCounter(counter, kSteps);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(counter), std::to_string(2 * kSteps));

    // Taken again inside a change of the same folder, the lock does not wait for itself.
    const core::FileChangeLock outer(counter);
    const core::FileChangeLock inner(folder_ / "other.txt");
    writeText(counter, "done");
    EXPECT_EQ(read(counter), "done");
}
