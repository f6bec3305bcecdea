#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemTexts;
class clRParamForm;
class frmCovers;

namespace db {
class Database;
class Table;
}  // namespace db

namespace ui {
class ComboBox;
}

// The covers: named kinds of covering with a surface dead load, read from the table "Covers" of
// the climate file "cfr0.xml" (docs/climate-data.md). A cover chosen in a load-type combo sets the
// matching dead load; the "Covers" dialog chooses which covers the combos offer, and that choice
// is written into the user's own copy of the file. The file is read anew by every operation.
namespace modCovers {

struct State {
    // Open only inside one operation.
    std::unique_ptr<db::Database> gCoversDb;
    db::Table* gCoversTable = nullptr;
    int16_t gCoverCount = 0;
    // The names shown: French where the interface is French (or there is no host), else English
    // where the file has it; and each cover's name in the other language, "" when it has none.
    std::vector<std::string> gCoverNames;
    std::vector<std::string> gCoverOtherNames;
    std::vector<double> gCoverPressures;  // daN/m2
    std::vector<bool> gCoverVisible;
};
State& state();
void ResetState();

// The covers offered, in file order.
void FillCoverCombo(ui::ComboBox& Combo);
// The dead load in daN/m2 of the cover of that name in either language (blanks around it ignored,
// case heeded); 0 when there is none.
double GetCoverPressure(const std::string& CoverName);
// The parameter ParName takes the cover's load (daN/m2 times 10, in base units) and its control
// shows it in the page's unit; nothing for an unknown cover, a load not above 0 or an unknown
// parameter.
void ApplyCoverLoad(clRParamForm& ParamForm, const std::string& CoverName, const std::string& ParName);
// Reads the covers into the state; nothing while the database is open in another operation.
void LoadCovers();
// A template written in the other language names its covers in that language: the combos show
// them in this one (ItemTexts).
void AddCoverItemTexts(ItemTexts& texts);
// The dialog's list: every cover, ticked when it is offered.
void FillCoversList(frmCovers& Dialog);
// Writes the dialog's ticks into the user's copy of the file (made from the installed one the
// first time), reads the covers again and has the load-type combos refilled.
void SaveCoversSelection(frmCovers& Dialog);
// Makes the user's copy of the file when there is none and opens the file the locator finds.
void PrepareUserCoversDb();
void OpenCoversDb();
void CloseCoversDb();

}  // namespace modCovers
