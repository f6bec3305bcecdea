#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// What the host link calls of the rest of the program: the string table's captions, the main
// dialog's handler of changed host preferences, and the stage progress. Their owners (the form
// framework, the main dialog, the workflow) come later and install themselves here; until then the
// defaults below stand in.
namespace hostlink {

struct ProgramServices {
    // The caption of a label of the string table (frmTexts), translated. Default: the captions
    // before translation of the labels that the link and the frame loads use ("SupPinned",
    // "RelFixed", "Bracket_", "Offset_", "Self-weight", "Bay", "dead load", "ColumnL" ...); "" for any
    // other label.
    std::function<std::string(std::string_view label)> caption;
    // The same caption in the host's note language: the names given to what the note prints (load
    // cases). Default: the caption above.
    std::function<std::string(std::string_view label)> noteCaption;
    // The main dialog's OnHostPreferencesChanged. Default: nothing.
    std::function<void()> onHostPreferencesChanged;
    // Moves the stage progress one item on. Default: nothing (there is no progress controller).
    std::function<void(int32_t id)> advanceStage;
};

// The services in use; `ResetProgramServices` puts back the defaults.
ProgramServices& Services();
void ResetProgramServices();

// A row of a table of captions before translation, which stands in for the string table or a
// dialog where none runs: a label and its caption.
using CaptionRow = std::pair<std::string_view, std::string_view>;
// The caption of a label in such a table; "" for a label the table lacks.
std::string TableCaption(std::span<const CaptionRow> table, std::string_view label);

std::string Caption(std::string_view label);
std::string NoteCaption(std::string_view label);
void OnHostPreferencesChanged();
void AdvanceStage(int32_t id);

}  // namespace hostlink
