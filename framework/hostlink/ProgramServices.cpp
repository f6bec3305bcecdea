#include "framework/hostlink/ProgramServices.h"

#include <array>
#include <utility>

namespace hostlink {

namespace {

std::string DesignCaption(std::string_view label) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCaptions{{
        {"lbLabelSupportPinned", "SupPinned"},
        {"lbLabelReleaseFixed", "RelFixed"},
        {"lbLabBracket", "Bracket_"},
        {"lbLabOffset", "Offset_"},
        {"lbLabelCaseSW", "Self-weight"},
        {"lbBay", "Bay"},
    }};
    for (const auto& [name, caption] : kCaptions) {
        if (name == label) return std::string(caption);
    }
    return {};
}

ProgramServices Defaults() {
    ProgramServices services;
    services.caption = DesignCaption;
    services.onHostPreferencesChanged = [] {};
    services.advanceStage = [](int32_t) {};
    return services;
}

}  // namespace

ProgramServices& Services() {
    static ProgramServices services = Defaults();
    return services;
}

void ResetProgramServices() { Services() = Defaults(); }

std::string Caption(std::string_view label) { return Services().caption ? Services().caption(label) : std::string(); }

void OnHostPreferencesChanged() {
    if (Services().onHostPreferencesChanged) Services().onHostPreferencesChanged();
}

void AdvanceStage(int32_t id) {
    if (Services().advanceStage) Services().advanceStage(id);
}

}  // namespace hostlink
