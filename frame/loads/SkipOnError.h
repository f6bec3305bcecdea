#pragma once

#include "platform/core/Error.h"

#include <functional>

namespace frameloads {

// Runs one step of a procedure whose failing steps are skipped: the data files are an aid, and a
// value that cannot be read leaves its entry as it was.
inline void SkipOnError(const std::function<void()>& step) {
    try {
        step();
    } catch (const core::Error&) {
    }
}

}  // namespace frameloads
