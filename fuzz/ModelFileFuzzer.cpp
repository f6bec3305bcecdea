// Model files, opened by the embedded host.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"

// Opens each input as a model file in one host that is kept for the whole process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<host::Application> app = [] {
        // Must come before Start(): the first call sets KALVO_HOME for the host.
        fuzz::Scratch();
        return host::RunningHost::Start();
    }();
    const std::string path = fuzz::AsFile(data, size, "model.ktd");
    try {
        app->Project().Open(path);
    } catch (const core::Error&) {
    }
    return 0;
}
