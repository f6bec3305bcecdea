// Number-list texts: every range read runs upwards.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/host/model/NumberList.h"

// Parses the input as a number list and traps when a range's first exceeds its last: 5 to 3 traps,
// 3 to 3 passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const host::NumberList::Range& range : host::NumberList::Parse(fuzz::AsText(data, size))) {
            if (range.first > range.last) fuzz::Finding();
        }
    } catch (const core::Error&) {
    }
    return 0;
}
