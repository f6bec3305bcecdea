// Dialog designs. Pictures they name are looked for in the scratch folder, where there are none:
// the loader's log line for each missing picture goes nowhere, so that the fuzzer's own output
// stays readable.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

namespace {

class QuietLog : public ui::LogService {
public:
    void Write(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    static const bool installed = [] {
        ui::ServiceSet services = ui::Services::Current();
        services.log = &quiet;
        ui::Services::Install(services);
        return true;
    }();
    (void)installed;
    try {
        ui::LoadDesignText(fuzz::AsText(data, size), "fuzzed design", fuzz::Scratch());
    } catch (const core::Error&) {
    }
    return 0;
}
