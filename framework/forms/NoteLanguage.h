#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The texts a note prints that come from the wizards' dialogs (load-case names, bracing kinds, bay
// names) in the host's note language, which the user may have chosen other than the interface's:
// a note speaks one language throughout (docs/translation.md, "The note's language").
namespace ui {
class Form;
}

namespace NoteLanguage {

// The running host's note language; 0 without a host, where the interface's texts stand.
int32_t Current();
// The caption of a control of the dialog designed in `designPath`, translated into the note
// language (the design's own text where the language table lacks it, or in English); "" for a
// control the design lacks. Each design is read and translated once per language.
std::string DesignCaption(const std::string& designPath, std::string_view control);
// A bay's (span's) name in the note language: a name made of the string-table label `bayLabel`'s
// caption in the interface's language (or as designed), a blank and a number, as the wizards
// name a new bay, takes the caption of the note language; any other name is the user's and stays.
std::string BayName(const std::string& name, const char* bayLabel);
// The caption of a control of the running wizard's main dialog (MainForm) in the note language;
// "" without a main dialog or a host, or for a control its design lacks.
std::string MainDialogCaption(std::string_view control);
// An item a list of the main dialog offers, as ItemText below; the text as it is without one.
std::string MainDialogItemText(const std::string& text);
// An item a list of `dialog` offers, chosen in the interface's language (an outer frame type or a
// beam support: the captions of the dialog's hidden labels; a support the host gives every
// structure), in the note language; any other text stays.
std::string ItemText(const ui::Form& dialog, const std::string& text);
// Forgets the translated designs (a new run, or tests that change the data).
void Reset();

}  // namespace NoteLanguage
