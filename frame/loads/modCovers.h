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
// Reads the covers into the state.
void LoadCovers();
// A template written in the other language names its covers in that language: the combos show
// them in this one (ItemTexts).
void AddCoverItemTexts(ItemTexts& texts);
// The dialog's list: every cover, ticked when it is offered.
void FillCoversList(frmCovers& Dialog);
// Writes the dialog's ticks into the user's copy of the file (made from the installed one the
// first time), reads the covers again and has the load-type combos refilled.
void SaveCoversSelection(frmCovers& Dialog);
// The climate file, open for one operation: its database (none when no file is found) and the
// table "Covers" (null until looked up, or when the file has none). Closed when it goes.
struct CoversFile {
    CoversFile();
    CoversFile(CoversFile&&) noexcept;
    CoversFile& operator=(CoversFile&&) = delete;
    ~CoversFile();
    std::unique_ptr<db::Database> db;
    db::Table* table = nullptr;
};
// Makes the user's copy of the file when there is none and opens the file the locator finds;
// opens nothing without the host's user data folder.
CoversFile PrepareUserCoversDb();
// Opens the file the locator finds, its table looked up.
CoversFile OpenCoversDb();
void CloseCoversDb(CoversFile& file);

}  // namespace modCovers
