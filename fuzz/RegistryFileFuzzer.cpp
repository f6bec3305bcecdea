// The registry file.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/sys/RegistryFile.h"

// Writes the input to a scratch file and loads it by path; a core::Error is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        sys::RegistryFile::Load(fuzz::AsFile(data, size, "registry.xml"));
    } catch (const core::Error&) {
    }
    return 0;
}
