#include "platform/core/AtomicFile.h"

#include "platform/core/Error.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

std::string describe(const std::filesystem::path& path, const std::string& what, int error) {
    return "cannot write '" + path.string() + "': " + what + (error != 0 ? ": " + std::string(std::strerror(error)) : "");
}

// Creates a temporary file next to the target, never reusing an existing name, so that two writers
// of the same file cannot write into each other's temporary file.
std::filesystem::path createTemporary(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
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
    syncFile(temp, target);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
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
        writeTemporary(temp, path, write);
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

}  // namespace core
