#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace core {

// Writes a whole file so that it is replaced in one step: the content goes to a new temporary file
// in the same folder, which is flushed to disk and then renamed over the target. A failure at any
// point leaves the previous file as it was and raises IoError. A target that exists and may not be
// written (read-only) is refused rather than replaced; the new file keeps the old file's
// permissions.
void WriteFileAtomically(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

// Copies a whole file in the same way: the destination is replaced in one step and never left
// half-written; a new destination is an ordinary writable file, whatever the source's permissions.
// IoError naming the file when the source is no regular file or cannot be read, and as above.
void CopyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& destination);

}  // namespace core
