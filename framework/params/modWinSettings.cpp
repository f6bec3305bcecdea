#include "framework/params/modWinSettings.h"

#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"

namespace modWinSettings {

bool IsDecimalSeparator(const std::string& text) {
    return core::ParseNumber("1" + text + "1", /*acceptDot=*/false).has_value();
}

bool IsValidDouble(std::string text) {
    if (!IsDecimalSeparator(".")) text = core::Replace(text, ".", ",");
    return core::ParseNumber(text).has_value();
}

bool IsValidInteger(const std::string& text) {
    if (text.find_first_of(",.") != std::string::npos) return false;
    return core::ParseNumber(text).has_value();
}

}  // namespace modWinSettings
