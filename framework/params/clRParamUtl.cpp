#include "framework/params/clRParamUtl.h"

#include "platform/core/Strings.h"
#include "platform/ui/Control.h"

#include <array>
#include <string_view>

namespace {

// In the order they are tried.
constexpr std::array<std::string_view, 7> kControlPrefixes = {
    "TextBox", "ToggleButton", "ListBox", "CheckBox", "ComboBox", "OptionButton", "SpinButton"};
constexpr std::string_view kTagMarker = "PAR=";
// A blank and fourteen signs end a name written in a Tag.
constexpr std::string_view kNameEnd = " !@#$%^&*();:,.";

std::string_view MatchControlPrefix(std::string_view name) {
    for (std::string_view prefix : kControlPrefixes) {
        if (core::IStartsWith(name, prefix)) return prefix;
    }
    return {};
}

}  // namespace

std::string clRParamUtl::GetControlTypeFromControlName(const std::string& CtrlName) const {
    return std::string(MatchControlPrefix(CtrlName));
}

std::string clRParamUtl::GetParNameFromControlName(const std::string& CtrlName) const {
    const std::string_view prefix = MatchControlPrefix(CtrlName);
    if (prefix.empty()) return "";
    return CtrlName.substr(prefix.size());
}

std::string clRParamUtl::GetParNameFromControlTag(const ui::Control& Ctrl) const {
    const std::string& tag = Ctrl.Tag();
    const size_t marker = core::UCase(tag).find(kTagMarker);
    if (marker == std::string::npos) return "";
    const std::string name = tag.substr(marker + kTagMarker.size());
    return name.substr(0, name.find_first_of(kNameEnd));
}
