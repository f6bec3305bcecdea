// Number texts: the strict readers and Val, and every number the program writes reads back.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <cmath>
#include <string>

namespace {

// Reads the input with three readers under each of two decimal separators, and passes every number
// obtained to WritesReadBack, which formats it and parses the result again.
void WritesReadBack(double value) {
    // An empty result also compares unequal to the value, so a failed parse traps too.
    if (core::ParseInvariantNumber(core::FormatInvariant(value)) != value) fuzz::Finding();
    // The general form need only read back as a finite number, not as the same one.
    const std::optional<double> general = core::ParseNumber(core::FormatGeneral(value));
    if (!general || !std::isfinite(*general)) fuzz::Finding();
    for (const int decimals : {0, 2, 17}) {
        const std::string fixed = core::FormatFixed(value, decimals);
        const size_t point = fixed.find(core::DecimalSeparator());
        // Counts the characters after the separator: "1.50" gives 4 - 1 - 1 = 2. Without a
        // separator the count is 0, as zero decimals require.
        const size_t written = point == std::string::npos ? 0 : fixed.size() - point - core::DecimalSeparator().size();
        if (written != static_cast<size_t>(decimals) || !core::ParseNumber(fixed)) fuzz::Finding();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    for (const char* separator : {".", ","}) {
        core::DecimalSeparatorScope scope(separator);
        if (const std::optional<double> number = core::ParseNumber(text)) {
            if (!std::isfinite(*number)) fuzz::Finding();
            WritesReadBack(*number);
        }
        if (const std::optional<double> number = core::ParseInvariantNumber(text)) WritesReadBack(*number);
        // Val may refuse a number by overflow; no other exception is caught here.
        try {
            const double value = core::Val(text);
            if (!std::isfinite(value)) fuzz::Finding();
            WritesReadBack(value);
        } catch (const core::OverflowError&) {
        }
    }
    return 0;
}
