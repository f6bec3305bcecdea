#pragma once

#include <string>
#include <string_view>

// The string table of the running wizard: the labels of its dialog frmTexts (data/ui/frmTexts.xml
// for the frame wizard, data/ui/frmTextsBeam.xml for the beam wizard), translated once when the
// table is first asked, hidden and kept for the rest of the run (docs/translation.md).
namespace frmTexts {

// The translated caption of the label of that name; core::UiError for a name the table lacks.
std::string Caption(std::string_view label);
// The caption of that label in the host's note language: the texts a note prints, which may be
// in another language than the interface; core::UiError as Caption.
std::string NoteCaption(std::string_view label);
// The caption of that label as designed, before the translation; core::UiError as Caption.
std::string DesignedCaption(std::string_view label);
// Makes the table answer the host link's captions (hostlink::Caption, hostlink::NoteCaption) from
// now on.
void Install();
// A new run: the table is made again, for the wizard then running, on its next use.
void Reset();
// The design of the running wizard's table.
std::string DesignPath();

}  // namespace frmTexts
