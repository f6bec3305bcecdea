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

}  // namespace core
