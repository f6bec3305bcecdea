#include "frame/loads/ModFrance.h"

#include "frame/loads/ClimateRegionNames.h"

#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>


namespace ModFrance {

namespace {

// The data files are an aid: a value that cannot be read leaves its entry as it was, and the
// reading goes on without a word.
using modCtrlMngr::SkipOnFailure;
using modCtrlMngr::SkippedStep;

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
        SkipOnFailure([&] {
            const std::string name = core::CStr(Cell(table, i, "name"));
            const int32_t id = core::CLng(Cell(table, i, "id"));
            if (id < 0 || id > kMaxDeptId) return;
            named.emplace_back(id, ExpandClimText(name));
            highest = std::max(highest, id);
        }, SkippedStep::Quiet);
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
        SkipOnFailure([&] { s.gCantonNames[static_cast<size_t>(i)] = ExpandClimText(core::CStr(Cell(table, i, "name"))); }, SkippedStep::Quiet);
        for (size_t k = 0; k < kInfo.size(); ++k) {
            SkipOnFailure([&] { s.gCantonInfo[static_cast<size_t>(i)][k] = core::CInt(Cell(table, i, kInfo[k])); }, SkippedStep::Quiet);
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
            SkipOnFailure([&] { values[static_cast<size_t>(i)][k] = core::CDbl(Cell(table, i, columns[k])); }, SkippedStep::Quiet);
        }
    }
    return true;
}

// What tells one version of a file from another without reading it: its place on the disk, its
// size and the times of its last change.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;  // nanoseconds
    int64_t changed = 0;   // nanoseconds, also moved by a rename over the file
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    constexpr int64_t kNanos = 1'000'000'000;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec * kNanos + info.st_mtim.tv_nsec,
                     info.st_ctim.tv_sec * kNanos + info.st_ctim.tv_nsec};
}

// The climate files as last read, by path, each kept while it is unchanged: the pages load the
// climate data of the code shown at every refresh, and reading the file anew each time (375 KB)
// was most of the refresh's time.
struct KeptFile {
    FileStamp stamp;
    std::shared_ptr<const db::Database> database;
};

std::map<std::string, KeptFile>& KeptFiles() {
    static std::map<std::string, KeptFile> files;
    return files;
}

// The file's tables, read again only when the file changed. A file that cannot be read whole gives
// what was read of it and is not kept, so that the file put right is read at the next load.
std::shared_ptr<const db::Database> ClimateTables(const std::string& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    auto& files = KeptFiles();
    const auto kept = files.find(path);
    if (stamp && kept != files.end() && kept->second.stamp == *stamp) return kept->second.database;
    if (kept != files.end()) files.erase(kept);
    auto database = std::make_shared<db::Database>();
    bool whole = false;
    SkipOnFailure([&] {
        database->Load(path);
        whole = true;
    }, SkippedStep::Quiet);
    if (whole && stamp) files[path] = KeptFile{*stamp, database};
    return database;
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

    std::shared_ptr<const db::Database> tables = std::make_shared<db::Database>();
    if (const db::DataFileLocator* locator = rMain::state().gDataFileLocator.get()) {
        const db::DataFileLocator::FindResult found = locator->Find(db::DataFileLocator::kClimateData, fileName);
        if (found.Found) tables = ClimateTables(found.Path);
    }
    const db::Database& database = *tables;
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
