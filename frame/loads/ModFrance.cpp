#include "frame/loads/ModFrance.h"

#include "frame/loads/ClimateRegionNames.h"
#include "frame/loads/SkipOnError.h"

#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <utility>


namespace ModFrance {

namespace {

constexpr const char* kClimFile = "cfr0.xml";
constexpr const char* kClim99File = "cfr099.xml";

// Department ids are 16-bit numbers.
constexpr int32_t kMaxDeptId = INT16_MAX - 1;

constexpr std::array<const char*, 5> kSnowColumns = {"Normal", "Accident", "Normal_65", "Extreme_65", "Accident_65"};
constexpr std::array<const char*, 5> kWindColumns = {"Normal", "Extreme", "Ks_protected", "Ks_normal", "Ks_exposed"};

// The result table of "SELECT * FROM name; ", or nothing when it cannot be read.
const db::Table* SelectAll(const db::Database& database, const std::string& name) {
    try {
        return database.FindTable(database.Execute("SELECT * FROM " + name + "; "));
    } catch (const core::Error&) {
        return nullptr;
    }
}

core::Variant Cell(const db::Table& table, int row, const char* column) {
    return table.Value(row, table.Definition().FieldIndex(column));
}

// The number of the department of that name; -1 when none.
int16_t FindDeptByName(const std::string& name) {
    const State& s = state();
    if (s.gDeptCount <= 0) return -1;
    for (size_t k = 0; k < s.gDeptNames.size(); ++k) {
        if (s.gDeptNames[k] == name) return static_cast<int16_t>(k);
    }
    return -1;
}

// The names are kept by id, whatever the number of rows: a file that lacks a department keeps
// every other one, "Any department" (the highest id) included.
void ReadDepartments(const db::Table& table) {
    State& s = state();
    const int n = table.RowCount();
    if (n <= 0 || n > kMaxDeptId) return;
    std::vector<std::pair<int32_t, std::string>> named;
    int32_t highest = n;
    for (int i = 0; i < n; ++i) {
        frameloads::SkipOnError([&] {
            const std::string name = core::CStr(Cell(table, i, "name"));
            const int32_t id = core::CLng(Cell(table, i, "id"));
            if (id < 0 || id > kMaxDeptId) return;
            named.emplace_back(id, ExpandClimText(name));
            highest = std::max(highest, id);
        });
    }
    s.gDeptNames.assign(static_cast<size_t>(highest) + 2, std::string());
    s.gDeptCount = static_cast<int16_t>(n);
    for (auto& [id, name] : named) s.gDeptNames[static_cast<size_t>(id)] = std::move(name);
}

void ReadCantons(const db::Table& table) {
    State& s = state();
    const int m = table.RowCount();
    if (m <= 0 || m > INT16_MAX - 1) return;
    s.gCantonNames.assign(static_cast<size_t>(m) + 2, std::string());
    s.gCantonInfo.assign(static_cast<size_t>(m) + 2, {0, 0, 0});
    s.gCantonCount = static_cast<int16_t>(m);
    constexpr std::array<const char*, 3> kInfo = {"Department", "wind", "snow"};
    for (int i = 0; i < m; ++i) {
        frameloads::SkipOnError([&] { s.gCantonNames[static_cast<size_t>(i)] = ExpandClimText(core::CStr(Cell(table, i, "name"))); });
        for (size_t k = 0; k < kInfo.size(); ++k) {
            frameloads::SkipOnError([&] { s.gCantonInfo[static_cast<size_t>(i)][k] = core::CInt(Cell(table, i, kInfo[k])); });
        }
    }
}

// The five columns of every row; false when the table has no row.
bool ReadValues(const db::Table& table, const std::array<const char*, 5>& columns, std::vector<std::array<double, 5>>& values) {
    const int rows = table.RowCount();
    if (rows <= 0 || rows > INT16_MAX - 1) return false;
    values.assign(static_cast<size_t>(rows) + 2, {0, 0, 0, 0, 0});
    for (int i = 0; i < rows; ++i) {
        for (size_t k = 0; k < columns.size(); ++k) {
            frameloads::SkipOnError([&] { values[static_cast<size_t>(i)][k] = core::CDbl(Cell(table, i, columns[k])); });
        }
    }
    return true;
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void LoadClimDb(const std::string& snowWindCode) {
    State& s = state();
    const bool map99 = snowWindCode.find("99") != std::string::npos;
    const std::string fileName = map99 ? kClim99File : kClimFile;
    const auto& windNames = map99 ? kWind99Names : kWind65Names;
    for (size_t k = 0; k < windNames.size(); ++k) s.gWindRegionNames[k] = windNames[k];
    for (size_t k = 0; k < kSnowRegionNames.size(); ++k) s.gSnowRegionNames[k] = kSnowRegionNames[k];

    // The map starts afresh: nothing highlighted, and the runs of the department highlighted
    // before belong to the old file's numbers, so they are forgotten and wiped off the picture.
    s.gHoverDept = 0;
    s.gHoverColor = kMapBorder;
    s.gSelectedDept = 0;
    ClearDeptSegments();
    s.gBlinkCount = kBlinks;
    if (s.gMapDrawDC) s.gMapDrawDC->ClearDrawing();

    db::Database database;
    if (const db::DataFileLocator* locator = rMain::state().gDataFileLocator.get()) {
        const db::DataFileLocator::FindResult found = locator->Find(db::DataFileLocator::kClimateData, fileName);
        if (found.Found) frameloads::SkipOnError([&] { database.Load(found.Path); });
    }
    if (const db::Table* table = SelectAll(database, "Departments")) ReadDepartments(*table);
    if (const db::Table* table = SelectAll(database, "Cantons")) ReadCantons(*table);
    if (const db::Table* table = SelectAll(database, "Snows")) ReadValues(*table, kSnowColumns, s.gSnowValues);
    if (const db::Table* table = SelectAll(database, "Winds")) {
        if (ReadValues(*table, kWindColumns, s.gWindValues)) s.gWindCount = static_cast<int16_t>(table->RowCount());
    }
}

bool FillDeptList(ui::ComboBox* combo) {
    const State& s = state();
    combo->Clear();
    for (size_t k = 1; k < s.gDeptNames.size(); ++k) {
        if (!s.gDeptNames[k].empty()) combo->AddItem(s.gDeptNames[k]);
    }
    return true;
}

std::string ExpandClimText(const std::string& text) {
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            result += text[i++];
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string::npos) {
            ++i;  // a lone "<" is dropped; the rest follows as it is
            continue;
        }
        result += frmTexts::Caption("lbClim" + text.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    return result;
}

void OnPlaceChange(ui::ComboBox& place, ui::ComboBox& canton, ui::Control& windBox, ui::Control& snowBox,
                   const std::string& snowWindCode) {
    State& s = state();
    const std::string text = place.Text();
    if (text != s.gLastPlace || snowWindCode != s.gLastSnowWindCode) {
        // A place that names no department lists no canton: the previous department's cantons
        // would give its regions to a place they do not belong to.
        s.gSelectedDept = std::max<int32_t>(FindDeptByName(text), 0);
        s.gLastPlace = text;
        s.gLastSnowWindCode = snowWindCode;
        canton.Clear();
        bool first = true;
        for (int i = 0; i < s.gCantonCount; ++i) {
            if (s.gCantonInfo[static_cast<size_t>(i)][0] != s.gSelectedDept) continue;
            const std::string name = s.gCantonNames[static_cast<size_t>(i)];
            canton.AddItem(name);
            if (first) canton.SetValue(core::Variant(name));
            first = false;
        }
    }
    ShowCantonRegions(canton, windBox, snowBox, place);
}

void ShowCantonRegions(ui::Control& canton, ui::Control& windBox, ui::Control& snowBox, ui::Control& place) {
    const int16_t c = FindCanton(canton, place);
    if (c < 0) return;
    const auto& info = state().gCantonInfo[static_cast<size_t>(c)];
    windBox.SetValue(core::Variant(WindRegionName(info[1])));
    snowBox.SetValue(core::Variant(SnowRegionName(info[2])));
    windBox.SetEnabled(false);
    snowBox.SetEnabled(false);
}

int16_t FindCanton(const ui::Control& canton, const ui::Control& place) {
    const State& s = state();
    const std::string text = core::CStr(canton.Value());
    const int16_t dept = FindDept(place);
    if (s.gCantonCount <= 0 || dept < 0) return -1;
    for (int i = 0; i < s.gCantonCount; ++i) {
        const size_t row = static_cast<size_t>(i);
        if (s.gCantonNames[row] == text && s.gCantonInfo[row][0] == dept) return static_cast<int16_t>(i);
    }
    return -1;
}

int16_t FindDept(const ui::Control& place) { return FindDeptByName(core::CStr(place.Value())); }

std::string WindRegionName(int16_t region) {
    if (region < 1 || region > 5) return "";
    return state().gWindRegionNames[static_cast<size_t>(region - 1)];
}

std::string SnowRegionName(int16_t region) {
    if (region < 1 || region > static_cast<int16_t>(kSnowRegionNames.size())) return "";
    return state().gSnowRegionNames[static_cast<size_t>(region - 1)];
}

namespace {

bool IsSet(clRParamForm& form, const char* name) {
    const clRParameter* par = form.Params().Item(name);
    return par && par->AsBoolean();
}

}  // namespace

void UpdateWindPressure(clRParamForm& ParamForm) {
    if (ParamForm.ParamsToControlsInProgress || IsSet(ParamForm, "ManualWindSnow")) return;
    ParamForm.ControlsToParams();
    const State& s = state();
    const clRParameter* canton = ParamForm.Params().Item("Canton");
    const clRParameter* place = ParamForm.Params().Item("Place");
    clRParameter* pressure = ParamForm.Params().Item("ManualWindPressure");
    if (!canton || !place || !pressure || !canton->Control() || !place->Control()) return;
    const int16_t c = FindCanton(*canton->Control(), *place->Control());
    const int16_t r = c >= 0 ? s.gCantonInfo[static_cast<size_t>(c)][1] : int16_t(-1);
    // No region of the site, or none with its values: the page shows no pressure rather than the
    // one of the place chosen before.
    double computed = 0;
    if (r >= 0 && r < s.gWindCount) {
        const auto& row = s.gWindValues[static_cast<size_t>(r)];
        const double p = IsSet(ParamForm, "NormalWind") ? row[kWindNormal] : row[kWindExtreme];
        const double k = IsSet(ParamForm, "SiteCovered")   ? row[kKsProtected]
                         : IsSet(ParamForm, "SiteExposed") ? row[kKsExposed]
                                                           : row[kKsNormal];
        computed = p * k * 10;
    }
    pressure->SetValue3(computed, false);
    // The box shows a text typed before as it was typed: the computed value replaces it, or the box
    // would keep the pressure of the place shown before and hand it back to the parameter.
    pressure->SetTextValue("");
    ParamForm.ToControl(*pressure);
}

void OnSnowOptionChange(clRParamForm&) {
    // The snow loads are the host generator's: no snow value is computed from the climate data.
}

}  // namespace ModFrance
