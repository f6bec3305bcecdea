#include "frame/loads/modCovers.h"

#include "frame/loads/frmCovers.h"
#include "framework/forms/ItemTexts.h"
#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "platform/host/Application.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/HostTexts.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <optional>

namespace modCovers {

namespace {

// The data files are an aid: a value that cannot be read leaves its entry as it was, and the
// reading goes on without a word.
using modCtrlMngr::SkipOnFailure;
using modCtrlMngr::SkippedStep;

constexpr const char* kCoversFile = "cfr0.xml";
constexpr const char* kCoversTable = "Covers";
constexpr const char* kNameField = "libelle";
// The English name; a user's copy made from an older file may lack it.
constexpr const char* kEnglishNameField = "libelle_en";
constexpr const char* kLoadField = "pression (daN/m2)";
constexpr const char* kOfferedField = "Type";

// The path of the climate file the locator finds now; nothing when none is found.
std::optional<std::string> LocateCoversFile() {
    const db::DataFileLocator* locator = rMain::state().gDataFileLocator.get();
    if (!locator) return std::nullopt;
    const db::DataFileLocator::FindResult found = locator->Find(db::DataFileLocator::kClimateData, kCoversFile);
    if (!found.Found) return std::nullopt;
    return found.Path;
}

void OpenDatabase(CoversFile& file, const std::string& path) {
    file.db = std::make_unique<db::Database>();
    SkipOnFailure([&] { file.db->Load(path); }, SkippedStep::Quiet);
}

template <typename T>
T Read(const db::Table& table, int row, const char* field, T (*convert)(const core::Variant&), T fallback) {
    try {
        return convert(table.Value(row, table.Definition().FieldIndex(field)));
    } catch (const core::Error&) {
        return fallback;
    }
}

// The covers are named in French; an interface of another language shows their English names.
bool ShowsFrenchNames() {
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    return !app || host::IsFrenchLanguage(app->InterfaceLanguage());
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

CoversFile::CoversFile() = default;
CoversFile::CoversFile(CoversFile&&) noexcept = default;
// Closes the database when the operation ends, however it ends.
CoversFile::~CoversFile() { CloseCoversDb(*this); }

CoversFile OpenCoversDb() {
    CoversFile file;
    if (const std::optional<std::string> path = LocateCoversFile()) OpenDatabase(file, *path);
    if (file.db) file.table = file.db->FindTable(kCoversTable);
    return file;
}

void CloseCoversDb(CoversFile& file) {
    file.table = nullptr;
    file.db.reset();
}

void LoadCovers() {
    State& s = state();
    const CoversFile file = OpenCoversDb();
    s.gCoverNames.clear();
    s.gCoverOtherNames.clear();
    s.gCoverPressures.clear();
    s.gCoverVisible.clear();
    s.gCoverCount = 0;
    if (!file.table) return;
    const db::Table& table = *file.table;
    const int rows = std::min(table.RowCount(), int(INT16_MAX));
    // A value that does not convert reads as no name, no load or not offered, so that every row
    // keeps its place and the ticks are written back to the rows they were read from.
    const bool french = ShowsFrenchNames();
    for (int i = 0; i < rows; ++i) {
        std::string name = Read<std::string>(table, i, kNameField, core::CStr, "");
        std::string english = Read<std::string>(table, i, kEnglishNameField, core::CStr, "");
        if (!french && !english.empty()) std::swap(name, english);
        s.gCoverNames.push_back(std::move(name));
        s.gCoverOtherNames.push_back(std::move(english));
        s.gCoverPressures.push_back(Read<double>(table, i, kLoadField, core::CDbl, 0.0));
        s.gCoverVisible.push_back(Read<bool>(table, i, kOfferedField, core::CBool, false));
        ++s.gCoverCount;
    }
}

void FillCoverCombo(ui::ComboBox& Combo) {
    LoadCovers();
    const State& s = state();
    Combo.Clear();
    for (int i = 0; i < s.gCoverCount; ++i) {
        if (s.gCoverVisible[static_cast<size_t>(i)]) Combo.AddItem(s.gCoverNames[static_cast<size_t>(i)]);
    }
}

double GetCoverPressure(const std::string& CoverName) {
    LoadCovers();
    const State& s = state();
    const std::string name = core::Trim(CoverName);
    for (int i = 0; i < s.gCoverCount; ++i) {
        const size_t row = static_cast<size_t>(i);
        if (s.gCoverNames[row] == name || (!name.empty() && s.gCoverOtherNames[row] == name)) return s.gCoverPressures[row];
    }
    return 0;
}

void AddCoverItemTexts(ItemTexts& texts) {
    LoadCovers();
    const State& s = state();
    for (int i = 0; i < s.gCoverCount; ++i) {
        const size_t row = static_cast<size_t>(i);
        if (!s.gCoverOtherNames[row].empty()) texts.Add(s.gCoverOtherNames[row], s.gCoverNames[row]);
    }
}

void ApplyCoverLoad(clRParamForm& ParamForm, const std::string& CoverName, const std::string& ParName) {
    const double load = GetCoverPressure(CoverName);
    if (!(load > 0)) return;
    clRParameter* par = ParamForm.Params().Item(ParName);
    if (!par) return;
    // daN/m2 to the base unit of a force per area (N/m2).
    par->SetValue3(load * 10, false);
    if (ui::Control* control = par->Control()) control->SetValue(core::Variant(par->AsString(true)));
}

CoversFile PrepareUserCoversDb() {
    // Without the host's user data folder there is no user copy to write into, and the choice
    // must never go into the installed file: nothing is opened.
    CoversFile file;
    std::string folder;
    SkipOnFailure([&] { folder = gKalvo().PathTo(host::ApplicationPreferences::kUserData); }, SkippedStep::Quiet);
    if (folder.empty()) return file;
    SkipOnFailure([&] {
        const hostlink::FileSystem* files = rMain::state().gFileSystem.get();
        const std::optional<std::string> installed = LocateCoversFile();
        if (!files || !installed) return;
        const std::string user = folder + kCoversFile;
        if (files->FileExists(user)) return;  // the user's copy is never replaced
        files->CopyFile(*installed, user, true);
        const int32_t attributes = files->Attributes(user);
        if (attributes & hostlink::FileSystem::kReadOnly) files->SetAttributes(user, attributes & ~hostlink::FileSystem::kReadOnly);
    }, SkippedStep::Quiet);
    if (const std::optional<std::string> path = LocateCoversFile()) OpenDatabase(file, *path);
    return file;
}

void FillCoversList(frmCovers& Dialog) {
    const State& s = state();
    ui::ListBox& list = Dialog.ListBoxCovers();
    list.Clear();
    for (int i = 0; i < s.gCoverCount; ++i) {
        list.AddItem(s.gCoverNames[static_cast<size_t>(i)]);
        if (s.gCoverVisible[static_cast<size_t>(i)]) list.SetSelected(i, true);
    }
}

void SaveCoversSelection(frmCovers& Dialog) {
    const State& s = state();
    {
        CoversFile file = PrepareUserCoversDb();
        if (file.db) file.table = file.db->FindTable(kCoversTable);
        if (file.table) {
            db::Table& table = *file.table;
            const int field = table.Definition().FieldIndex(kOfferedField);
            const ui::ListBox& list = Dialog.ListBoxCovers();
            // Only the rows both the file and the list have: the file may have changed since the
            // covers were read.
            const int rows = std::min({int(s.gCoverCount), table.RowCount(), list.ListCount()});
            for (int i = 0; i < rows; ++i) table.SetValue(i, field, core::Variant(list.Selected(i)));
            // A file that cannot be written is reported by the dialog's OK; the dialog stays open.
            file.db->Save(file.db->Path());
        }
    }
    LoadCovers();
    Dialog.RefillLoadTypeCombos();
}

}  // namespace modCovers
