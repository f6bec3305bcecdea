// Dialog designs. Pictures they name are looked for in the scratch folder, where there are none.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ui::LoadDesignText(fuzz::AsText(data, size), "fuzzed design", fuzz::Scratch());
    } catch (const core::Error&) {
    }
    return 0;
}
