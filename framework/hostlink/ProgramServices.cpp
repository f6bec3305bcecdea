#include "framework/hostlink/ProgramServices.h"

namespace hostlink {

namespace {

// The link's and the frame loads' labels with their captions before translation.
constexpr CaptionRow kDesignCaptions[] = {
    {"lbLabelSupportPinned", "SupPinned"},
    {"lbLabelReleaseFixed", "RelFixed"},
    {"lbLabBracket", "Bracket_"},
    {"lbLabOffset", "Offset_"},
    {"lbLabelCaseSW", "Self-weight"},
    {"lbBay", "Bay"},
    // Load cases and cladding labels of the frame loads.
    {"lbLabelCaseDead", "dead load"},
    {"lbLabelCaseLive", "live load"},
    {"lbLabelCaseCrane", "crane"},
    {"lbLabelCaseSwayOther", "(sway imperfection -X)"},
    {"lbLabelCladdingDirX", "DirectionX"},
    {"lbLabelCladdingDirY", "DirectionY"},
    {"LblWindConst", "Constant"},
    // Member types and design groups.
    {"lbDimCodeCM66", "CM66"},
    {"lbDimCodeEC3", "EC3"},
    {"lbLabelDimColumn", "Column"},
    {"lbLabelDimColumnL", "ColumnL"},
    {"lbLabelDimColumnR", "ColumnR"},
    {"lbLabelDimColumnFL", "ColumnFL"},
    {"lbLabelDimColumnFR", "ColumnFR"},
    {"lbLabelDimColumnF", "ColumnF"},
    {"lbLabelDimBeamF", "BeamF"},
    {"lbLabelDimBar", "Bar"},
    {"lbLabelDimMember", "Strut"},
    {"lbLabelDimSlab", "Slab"},
    {"lbLabelDimSlabCol", "SlabCol"},
    {"lbLabelDimEaves", "Eaves"},
    {"lbLabelDimAcrot", "Acrot"},
    {"lbLabelDimCanti", "Canti"},
    {"lbLabelDimPurlins", "Purlins"},
    {"lbLabelDimBracings", "Bracings"},
    {"lbLabelDimTUChord", "TrussT"},
    {"lbLabelDimTLChord", "TrussB"},
    {"lbLabelDimTPosts", "TrussC"},
    {"lbLabelDimTDiagonals", "TrussD"},
};

ProgramServices Defaults() {
    ProgramServices services;
    services.caption = [](std::string_view label) { return TableCaption(kDesignCaptions, label); };
    services.onHostPreferencesChanged = [] {};
    services.advanceStage = [](int32_t) {};
    return services;
}

}  // namespace

std::string TableCaption(std::span<const CaptionRow> table, std::string_view label) {
    for (const auto& [name, caption] : table) {
        if (name == label) return std::string(caption);
    }
    return {};
}

ProgramServices& Services() {
    static ProgramServices services = Defaults();
    return services;
}

void ResetProgramServices() { Services() = Defaults(); }

std::string Caption(std::string_view label) { return Services().caption ? Services().caption(label) : std::string(); }

std::string NoteCaption(std::string_view label) {
    return Services().noteCaption ? Services().noteCaption(label) : Caption(label);
}

void OnHostPreferencesChanged() {
    if (Services().onHostPreferencesChanged) Services().onHostPreferencesChanged();
}

void AdvanceStage(int32_t id) {
    if (Services().advanceStage) Services().advanceStage(id);
}

}  // namespace hostlink
