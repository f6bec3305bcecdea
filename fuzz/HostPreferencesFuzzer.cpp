// The host's preferences file.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/host/model/HostSettingsFile.h"

// Each input overwrites the same scratch file, which the settings reader then opens by path; a
// core::Error counts as a refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        host::HostSettingsFile::Read(fuzz::AsFile(data, size, "host-preferences.xml"), {});
    } catch (const core::Error&) {
    }
    return 0;
}
