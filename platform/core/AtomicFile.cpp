#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

std::string describe(const std::filesystem::path& path, const std::string& what, int error) {
    return "cannot write '" + path.string() + "': " + what + (error != 0 ? ": " + std::string(std::strerror(error)) : "");
}

// "<target name>.<pid>.<count>.tmp": the pid of the writer, when the name is one of the target's
// temporary files.
std::optional<pid_t> TemporaryWriter(const std::string& name, const std::string& target) {
    const std::string prefix = target + ".";
    const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size()) return std::nullopt;
    if (middle.find_first_not_of("0123456789.") != std::string::npos || middle.find('.', dot + 1) != std::string::npos) {
        return std::nullopt;
    }
    try {
        return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Removes the target's temporary files whose writer no longer runs (killed mid-write). A file of a
// running writer, or of a process that cannot be told apart from one, is left alone.
void removeStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string target = path.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string(), target);
        if (!writer || *writer == ::getpid() || *writer <= 0) continue;
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// Creates a temporary file next to the target, never reusing an existing name, so that two writers
// of the same file cannot write into each other's temporary file.
std::filesystem::path createTemporary(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    removeStaleTemporaries(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temp = path;
        temp += "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return temp;
        }
        if (errno != EEXIST) throw IoError(describe(path, "cannot create a temporary file", errno));
    }
    throw IoError(describe(path, "cannot create a temporary file", EEXIST));
}

void syncFile(const std::filesystem::path& temp, const std::filesystem::path& target) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw IoError(describe(target, "cannot reopen the temporary file", errno));
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) throw IoError(describe(target, "cannot flush to disk", error));
}

// Makes the rename itself durable. Best effort: the file has been replaced already, and some file
// systems do not flush folders.
void syncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void writeTemporary(const std::filesystem::path& temp, const std::filesystem::path& target,
                    const std::function<void(std::ostream&)>& write) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw IoError(describe(target, "cannot open the temporary file", errno));
    write(out);
    out.flush();
    if (!out) throw IoError(describe(target, "writing failed", errno));
    out.close();
    if (!out) throw IoError(describe(target, "closing failed", errno));
}

}  // namespace

void ReplaceFileAtomically(const std::filesystem::path& path,
                           const std::function<void(const std::filesystem::path& temporary)>& writeTo) {
    if (path.empty()) throw IoError("cannot write a file without a path");
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) throw IoError(describe(path, "not a regular file", 0));
    // No write bit at all is the read-only mark; checked besides access() since access() grants
    // everything to the superuser.
    const bool readOnly = exists && ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                                     ::access(path.c_str(), W_OK) != 0);
    if (readOnly) throw IoError(describe(path, "the file is read-only", 0));

    const std::filesystem::path temp = createTemporary(path);
    try {
        writeTo(temp);
        syncFile(temp, path);
        if (exists && ::chmod(temp.c_str(), existing.st_mode & 07777) != 0) {
            throw IoError(describe(path, "cannot keep the file's permissions", errno));
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) throw IoError(describe(path, "cannot replace the file", errno));
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    syncFolder(path);
}

void WriteFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
    ReplaceFileAtomically(path, [&](const std::filesystem::path& temp) { writeTemporary(temp, path, write); });
}

void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& destination) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error)) throw IoError("'" + source.string() + "': no such file");
    std::ifstream in(source, std::ios::binary);
    if (!in) throw IoError("'" + source.string() + "': cannot be read");
    WriteFileAtomically(destination, [&](std::ostream& out) {
        // Inserting an empty buffer would mark the stream failed: an empty file copies as nothing.
        if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
        if (in.bad()) throw IoError("'" + source.string() + "': reading failed");
    });
}

namespace {

// The folders this thread holds a change lock on: the descriptor that carries the lock and how many
// locks share it, so that a change inside a change of the same folder does not wait for itself.
struct HeldFolder {
    int fd = -1;
    int count = 0;
};
thread_local std::map<std::string, HeldFolder> tHeldFolders;

std::string LockedFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(folder, error);
    return error ? folder.string() : absolute.string();
}

int LockFolder(const std::string& folder, const std::filesystem::path& file) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int result = fd < 0 ? -1 : ::flock(fd, LOCK_EX);
    while (result != 0 && fd >= 0 && errno == EINTR) result = ::flock(fd, LOCK_EX);
    if (result != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw IoError("cannot lock the folder '" + folder + "' for a change of '" + file.string() + "': " + std::strerror(error));
    }
    return fd;
}

}  // namespace

FileChangeLock::FileChangeLock(const std::filesystem::path& file) : folder_(LockedFolder(file)) {
    const auto held = tHeldFolders.find(folder_);
    if (held != tHeldFolders.end()) {
        ++held->second.count;
        return;
    }
    tHeldFolders[folder_] = HeldFolder{LockFolder(folder_, file), 1};
}

FileChangeLock::~FileChangeLock() {
    const auto held = tHeldFolders.find(folder_);
    if (held == tHeldFolders.end() || --held->second.count > 0) return;
    ::close(held->second.fd);  // closing the only descriptor releases the lock
    tHeldFolders.erase(held);
}

}  // namespace core
