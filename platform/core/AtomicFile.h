#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace core {

// Writes a whole file so that it is replaced in one step: the content goes to a new temporary file
// in the same folder, which is flushed to disk and then renamed over the target. A failure at any
// point leaves the previous file as it was and raises IoError. A target that exists and may not be
// written (read-only) is refused rather than replaced; the new file keeps the old file's
// permissions.
void WriteFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

// The same for a writer that opens the file itself by name (a print engine): `writeTo` writes the
// whole content to the temporary file it is given, which is then flushed and renamed over the
// target as above. A temporary file is never shared: each write makes its own, named after the
// target, the process and a count. A temporary file that a killed writer left is removed by the
// next write of the same target.
void ReplaceFileAtomically(const std::filesystem::path& path,
                           const std::function<void(const std::filesystem::path& temporary)>& writeTo);

// Copies a whole file in the same way: the destination is replaced in one step and never left
// half-written; a new destination is an ordinary writable file, whatever the source's permissions.
// IoError naming the file when the source is no regular file or cannot be read, and as above.
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& destination);

// An advisory lock that makes a read-change-write of a shared file one step for every program that
// takes it: two programs that read a file, change their part and save it one after the other
// each keep the other's change. The lock is on the file's folder (the file itself is replaced on
// every save, so it cannot carry the lock) and is held until destroyed; the system releases it
// when its program ends, killed or not. Taken again by the same thread while held, it does not
// wait for itself. IoError naming the folder when the folder cannot be opened.
class FileChangeLock {
public:
    explicit FileChangeLock(const std::filesystem::path& file);
    ~FileChangeLock();
    FileChangeLock(const FileChangeLock&) = delete;
    FileChangeLock& operator=(const FileChangeLock&) = delete;

private:
    std::string folder_;
};

}  // namespace core
