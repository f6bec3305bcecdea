#include "platform/core/Allocator.h"

#include <malloc.h>

namespace core {

void KeepFreedMemoryForReuse() {
    // Free memory at the top of the heap stays with the process up to this much...
    constexpr int kKeptAtTop = 256 << 20;
    // ...and the heap grows by this much more than asked, so that a run of large buffers does
    // not move its top up and down for each one.
    constexpr int kGrowthPad = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
    mallopt(M_TOP_PAD, kGrowthPad);
}

}  // namespace core
