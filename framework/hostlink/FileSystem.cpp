#include "framework/hostlink/FileSystem.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace hostlink {

namespace {

constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw core::IoError("'" + path + "': " + what);
}

fs::file_status RegularFileStatus(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::is_regular_file(status)) Fail(path, "no such file");
    return status;
}

bool IsReadOnly(const fs::file_status& status) { return (status.permissions() & kWriteBits) == fs::perms::none; }

}  // namespace

bool FileSystem::FileExists(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void FileSystem::CopyFile(const std::string& source, const std::string& destination, bool overwrite) const {
    RegularFileStatus(source);
    if (!overwrite && FileExists(destination)) Fail(destination, "the file exists already");
    core::CopyFileAtomically(source, destination);
}

void FileSystem::DeleteFile(const std::string& path, bool force) const {
    if (IsReadOnly(RegularFileStatus(path)) && !force) Fail(path, "the file is read-only");
    std::error_code error;
    if (!fs::remove(path, error) || error) Fail(path, "cannot be deleted: " + error.message());
}

int32_t FileSystem::Attributes(const std::string& path) const {
    return IsReadOnly(RegularFileStatus(path)) ? kReadOnly : 0;
}

void FileSystem::SetAttributes(const std::string& path, int32_t attributes) const {
    RegularFileStatus(path);
    std::error_code error;
    if ((attributes & kReadOnly) != 0) {
        fs::permissions(path, kWriteBits, fs::perm_options::remove, error);
    } else {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    }
    if (error) Fail(path, "cannot change its attributes: " + error.message());
}

}  // namespace hostlink
