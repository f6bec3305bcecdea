#pragma once

#include <cstdint>
#include <string>

namespace ui {
class ListBox;
class ComboBox;
}  // namespace ui

class ParametersCollection;
class clRParameter;
class clRParamDB;

// The bays of a frame building (the spans of a beam) as a parameter set holds them: bay n is the
// per-bay copies named n followed by their base name, for n from 1 to the bay count (the prefix
// followed by "Count"). These operations change the set of bays by renaming, adding, copying and
// removing per-bay copies and keep the count up to date. They work on the parameter set alone: the
// commands of the dialog (bay lists, transfers between controls and parameters, the Insert Bay
// dialog) call them between their transfers.
namespace modBays {

struct State {
    // "Bay" in the frame wizard, "Span" in the beam wizard.
    std::string bayPrefix;
    // The dialog's bay list and bay combo; either may be missing. Not owned.
    ui::ListBox* listBox = nullptr;
    ui::ComboBox* comboBox = nullptr;
    // Set while the lists are refilled and while a bay command runs: the selection handlers then
    // do nothing.
    bool BayListsBusy = false;
    // The name and description that the Insert Bay dialog last took, given to every inserted bay.
    std::string newBayName;
    std::string newBayDesc;
};
State& state();
void ResetState();

// The main dialog's initialisation, before its parameter form builds the parameters.
void InitBays(const std::string& prefix, ui::ListBox* listBox, ui::ComboBox* comboBox);
std::string GetBayPrefix();
// The prefix followed by "Count", "Name" and "Description".
std::string BayCountName();
std::string BayNameName();
std::string BayDescriptionName();

void SetNewBayText(const std::string& name, const std::string& description);
std::string GetNewBayName();
std::string GetNewBayDesc();

// A per-bay base parameter: per-bay, and no bay number in front of its name.
bool IsBayBaseParam(const ParametersCollection& Params, const clRParameter& par);

// Renumbers by step every per-bay copy whose bay number is at least position, and sets the bay
// count to the highest bay number then present (plus step when nothing was renumbered and step is
// positive: room made after the last bay). ArgumentError, changing nothing, when position + step
// falls below 1 or two parameters would get one name.
void ShiftBays(ParametersCollection& Params, int16_t position, int16_t step);

// Makes room for n bays at position (1 to the bay count + 1) and fills each new bay with copies of
// every per-bay base parameter, holding the values of bay source when source is a bay, else of the
// base parameters. A non-blank new-bay name (SetNewBayText) is given, with its description, to
// every new bay. The first new bay becomes current. ArgumentError, changing nothing, for n below 1
// or a position outside.
void InsertBays(ParametersCollection& Params, int16_t position, int16_t source, int16_t n);

// Inserts the bays of a template set at position: the set's bays from position on move up by the
// template's bay count (its count row; one bay without it; nothing at all for a count below 1), and
// each new bay gets a copy of every per-bay base parameter with the template's value of that bay
// where it has one. With takeGlobals, the global parameters of the set take the template's values
// too. A value that the parameter cannot take (an integer beyond 16 bits) is left out.
void MergeTemplateBays(ParametersCollection& Params, int16_t position, ParametersCollection& TemplateParams,
                       bool takeGlobals);

// Inserts the bays of the saved template at position and makes the first of them current; nothing
// for a blank name, a position below 1 or a template that yields no bay. Errors are passed over.
void InsertTemplateBays(ParametersCollection& Params, int16_t position, clRParamDB& store,
                        const std::string& TemplateName);

// Removes every per-bay copy of the bay and renumbers the following bays down by one. The current
// bay keeps its number unless a bay before it (or it, when it is not bay 1) was removed: then it
// moves down by one.
void DeleteBay(ParametersCollection& Params, int16_t bay);

// Exchanges the values of every per-bay parameter of bays a and b; a copy that either bay lacks is
// first made from its base parameter.
void SwapBays(ParametersCollection& Params, int16_t a, int16_t b);

}  // namespace modBays
