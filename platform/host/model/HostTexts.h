#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The host's own texts (its window's menus, toolbars and legends, its print preview, the design
// report) in its interface language. Each text is written in English in the code and looked up in
// the table of the language; a language without a table, or a text it lacks, shows the English.
namespace host {

class ApplicationPreferences;

// The preferences of the running host, whose languages the texts below follow while it lives:
// RunningHost hands them over when it starts a host.
void SetRunningHostPreferences(std::weak_ptr<const ApplicationPreferences> preferences);

// The text in the interface language of the running host (English without one).
std::string HostText(std::string_view english);
// The text in the note language of the running host (English without one): notes and reports.
std::string HostNoteText(std::string_view english);
// The interface language of the running host (44 English without one).
int32_t HostInterfaceLanguage();
// The text in the language of that number (33 French, 44 English).
std::string HostText(std::string_view english, int32_t language);
// A text made of a table entry's words around values, as the design run writes its reasons and
// clauses ("the section \"{}\" does not exist"), in the language of that number: the entry's "{}"
// stand for any text, which is itself put into the language where the table holds it. A text that
// no entry matches stays as it is.
std::string HostPatternText(std::string_view english, int32_t language);
// Whether the language number names French (33, or 1036).
bool IsFrenchLanguage(int32_t language);

}  // namespace host
