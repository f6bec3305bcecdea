#pragma once

#include <cstdint>
#include <string>

namespace hostlink {

// The program's file-system object: testing, copying and deleting files and their read-only mark.
// Failures raise core::IoError naming the file.
class FileSystem {
public:
    // The read-only attribute bit; a file is read-only when nobody may write it.
    static constexpr int32_t kReadOnly = 1;

    bool FileExists(const std::string& path) const;
    // Copies a whole file; the destination is replaced in one step (never left half-written).
    // Without overwrite an existing destination is refused, and a read-only one always is.
    void CopyFile(const std::string& source, const std::string& destination, bool overwrite) const;
    // Deletes a file; a read-only file only with force.
    void DeleteFile(const std::string& path, bool force) const;
    // The attribute bits of a file (kReadOnly or 0); setting them switches the read-only mark.
    int32_t Attributes(const std::string& path) const;
    void SetAttributes(const std::string& path, int32_t attributes) const;
};

}  // namespace hostlink
