#include "framework/params/clRParamDB.h"

#include "framework/params/ParametersCollection.h"
#include "framework/params/StoreHost.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/modBays.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/db/Database.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Services.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kDefinitionsFile = "QV Params";
constexpr const char* kVersionField = "Version";
// The four columns of a template table, in the order they are created.
constexpr const char* kParamName = "ParamName";
constexpr const char* kParamValue = "ParamValue";
constexpr const char* kCalculatedValue = "CalculatedValue";
constexpr const char* kTextValue = "TextValue";

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The file in a host folder; "" when the host gives no folder (none attached, or a user folder that
// cannot be made), so that no file is looked for in the current folder instead.
std::string FolderFile(int32_t kind, const std::string& name) {
    std::string folder;
    try {
        folder = StorePathTo(kind);
    } catch (const core::Error&) {
    }
    return folder.empty() ? std::string() : folder + name + ".xml";
}

void Warn(const std::string& text) {
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, ui::MessageIcon::Warning,
                                    ui::Services::ApplicationTitle());
}

// The value of a named field of a row; DbError when the table has no such field.
const core::Variant& Cell(const db::Table& table, int row, const char* field) {
    const int index = table.Definition().FieldIndex(field);
    if (index < 0) throw core::DbError("table '" + table.Name() + "' has no field '" + field + "'");
    return table.Value(row, index);
}

// A field as text: Null is the empty text; numbers are written as files write them.
std::string CellText(const db::Table& table, int row, const char* field) {
    const core::Variant& value = Cell(table, row, field);
    if (value.IsString()) return value.stringValue();
    if (value.IsNull() || value.IsEmpty()) return "";
    if (value.kind() == core::Variant::Kind::Double) return core::FormatInvariant(value.doubleValue());
    return core::CStr(value);
}

bool CellFlag(const db::Table& table, int row, const char* field) {
    const core::Variant& value = Cell(table, row, field);
    return !value.IsNull() && !value.IsEmpty() && core::CBool(value);
}

bool IsBlank(const core::Variant& value) {
    return value.IsNull() || value.IsEmpty() || (value.IsString() && core::Trim(value.stringValue()).empty());
}

// The value as a template keeps it, in base units and with "." in every locale: a plain number with
// every digit, so that it reads back exactly; points and lists as the exact texts they are kept in.
std::string StoredValueText(clRParameter& par) {
    const core::Variant& value = par.Value();
    if (par.ParType() == ParDouble && par.Unit() != UnitCode::Ratio) {
        if (value.kind() == core::Variant::Kind::Double) return core::FormatInvariant(value.doubleValue());
        if (value.IsString()) return core::Trim(value.stringValue()).empty() ? std::string() : value.stringValue();
    }
    return par.AsString(false);
}

// An empty text is stored as " ": a template's text cells are never empty.
std::string BlankWhenEmpty(const std::string& text) { return text.empty() ? std::string(" ") : text; }

// "Name = 'text'" with the quotes of the text doubled.
std::string NameCriteria(const std::string& column, const std::string& text) {
    return column + " = '" + core::Replace(text, "'", "''") + "'";
}

// The note-template lists of a set: their count parameter, the prefix of their entries and the
// members that empty and extend them.
struct TemplateList {
    std::string countName;
    std::string entryName;
    void (ParametersCollection::*clear)();
    void (ParametersCollection::*add)(const std::string&);
};

std::vector<TemplateList> TemplateLists() {
    return {{ParametersCollection::HIDDEN_TEMPLATE_COUNT(), ParametersCollection::HIDDEN_TEMPLATE(),
             &ParametersCollection::ClearHiddenTemplates, &ParametersCollection::AddHiddenTemplate},
            {ParametersCollection::SELECTED_TEMPLATE_COUNT(), ParametersCollection::SELECTED_TEMPLATE(),
             &ParametersCollection::ClearSelectedTemplates, &ParametersCollection::AddSelectedTemplate}};
}

}  // namespace

// ---- Names and paths ----

void clRParamDB::SetDbName(const std::string& name) {
    dbName_ = name;
    isMainStore_ = true;
    SetDbPaths();
    SetDefsPath();
}

void clRParamDB::SetDbPath(const std::string& path) {
    dbName_ = path;
    isMainStore_ = false;
    dbPath_ = path;
    dbPathCfg_ = path;
    SetDefsPath();
}

void clRParamDB::SetDbPaths() {
    dbPath_ = FolderFile(host::ApplicationPreferences::kUserFiles, dbName_);
    dbPathCfg_ = FolderFile(host::ApplicationPreferences::kConfiguration, dbName_);
}

void clRParamDB::SetDefsPath() {
    DefsPath = FolderFile(host::ApplicationPreferences::kConfiguration, kDefinitionsFile);
    DefsTable = RunningProgram().DefsTable;
}

// ---- Opening ----

void clRParamDB::InitDB() {
    if (dbName_.empty()) return;
    IsReadOnly = false;
    bool fresh = false;
    bool loaded = false;
    OpenStore(fresh, loaded);
    OpenDefinitions();
    if (core::Trim(DefsTable).empty()) Warn("SetParamsTableName must be called before the following code is executed");
    if (!DBDsc_ || !DBDsc_->FindTable(DefsTable)) Warn("Parameter definitions table not opened");
    // Only the program's own store is seeded and stamped; a file the user picked is the user's and
    // changes only by what the user does with it.
    if (isMainStore_ && !fresh && loaded && FileExists(dbPathCfg_)) StepVersion();
}

// A missing user store is first seeded from the shipped one. A store that does not load stays open
// as an empty database that refuses to save over the file, so that nothing can replace it.
void clRParamDB::OpenStore(bool& fresh, bool& loaded) {
    if (!FileExists(dbPath_) && FileExists(dbPathCfg_)) {
        try {
            core::CopyFileAtomically(dbPathCfg_, dbPath_);
            fresh = true;
        } catch (const core::Error&) {
            // The user folder cannot take the copy: no store this time.
        }
    }
    if (!FileExists(dbPath_)) return;
    auto database = std::make_unique<db::Database>();
    try {
        database->Load(dbPath_);
        loaded = true;
    } catch (const core::Error& error) {
        Warn("The template file cannot be read. It is kept as it is, so that it can be repaired, and no template "
             "can be saved into it until then.\n" +
             std::string(error.what()));
        TakeShippedSystemTables(*database);
    }
    DB_ = std::move(database);
}

// While the user's store cannot be read the wizard starts, and New template goes back, to the
// shipped defaults: the shipped system templates are held in memory, never saved over the file.
void clRParamDB::TakeShippedSystemTables(db::Database& damaged) {
    if (!FileExists(dbPathCfg_) || dbPathCfg_ == dbPath_) return;
    db::Database shipped;
    try {
        shipped.Load(dbPathCfg_);
        for (int i = 0; i < shipped.TableCount(); ++i) {
            const std::string name = shipped.TableName(i);
            if (IsSystemParamTable(shipped.DefinitionAt(i), name)) clRDBUtl::CopyTableInMemory(damaged, shipped.TableAt(i));
        }
    } catch (const core::Error&) {
        // No shipped defaults either: the boxes start empty, as the store gave nothing.
    }
}

void clRParamDB::OpenDefinitions() {
    DBDsc_.reset();
    if (!FileExists(DefsPath)) return;
    DBDsc_ = std::make_unique<db::Database>();
    try {
        DBDsc_->Load(DefsPath);
    } catch (const core::Error&) {
        // Reported as definitions that cannot be opened.
    }
}

// Brings the system templates of an older store up to those of the shipped store, and stamps the
// store with the running host's version.
void clRParamDB::StepVersion() {
    db::Database shipped;
    try {
        shipped.Load(dbPathCfg_);
    } catch (const core::Error&) {
        return;
    }
    const db::Table* shippedVersion = shipped.FindTable(VERSION_TABLE_NAME());
    if (!shippedVersion) return;
    std::string shippedText;
    bool copy = true;
    try {
        if (shippedVersion->RowCount() > 0) shippedText = CellText(*shippedVersion, 0, kVersionField);
        const db::Table* userVersion = DB_->FindTable(VERSION_TABLE_NAME());
        if (userVersion && userVersion->RowCount() > 0) {
            const std::string userText = CellText(*userVersion, 0, kVersionField);
            if (core::Val(userText) >= core::Val(shippedText)) copy = false;
            // Without a host its version is unknown: the stamp stays as it is.
            const std::string hostVersion = StoreHostVersion();
            if (!hostVersion.empty() && core::Val(hostVersion) != core::Val(userText)) {
                clRDBUtl::ChangeFile(*DB_, [&](db::Database& current) {
                    db::Table* table = current.FindTable(VERSION_TABLE_NAME());
                    if (table && table->RowCount() > 0) table->RowAt(0).FieldNamed(kVersionField).SetValue(hostVersion);
                });
            }
        }
    } catch (const core::Error&) {
        // A version that cannot be read or stamped: the system tables are still brought up.
    }
    if (copy) CopySystemTables(*DB_, shipped);
}

void clRParamDB::CopySystemTables(db::Database& DBTo, db::Database& DBFrom) {
    for (int i = 0; i < DBFrom.TableCount(); ++i) {
        const std::string name = DBFrom.TableName(i);
        if (!IsSystemParamTable(DBFrom.DefinitionAt(i), name) && !IsVersionTable(name)) continue;
        try {
            DBUtl.CopyTable(&DBTo, &DBFrom, name);
        } catch (const core::Error&) {
        }
    }
}

bool clRParamDB::RecordSetExists(const std::string& RecordSetName) {
    if (!DB_) InitDB();
    return DB_ && DB_->FindTable(RecordSetName) != nullptr;
}

void clRParamDB::CloseDB() {
    DB_.reset();
    DBDsc_.reset();
}

// ---- Writing ----

void clRParamDB::WriteTemplate(const std::string& TemplateName, ParametersCollection& Params) {
    if (!DB_) throw core::DbError("No template file is open: the template '" + TemplateName + "' cannot be saved");
    clRDBUtl::ChangeFile(*DB_, [&](db::Database& current) {
        db::Table* data = current.FindTable(TemplateName);
        if (data) {
            if (!IsParamTable(data->Definition(), data->Name())) {
                throw core::DbError("'" + data->Name() + "' is not a template: it cannot be saved over");
            }
            while (data->RowCount() > 0) data->DeleteRow(data->RowCount() - 1);
        } else {
            data = &current.CreateTable(TemplateName);
            data->Definition().AddField(kParamName, db::FieldType::Text);
            data->Definition().AddField(kParamValue, db::FieldType::Text);
            data->Definition().AddField(kCalculatedValue, db::FieldType::Boolean);
            data->Definition().AddField(kTextValue, db::FieldType::Text);
        }
        const int32_t count = Params.Count();
        for (int32_t i = 1; i <= count; ++i) {
            clRParameter* par = Params.Item(i);
            if (!par || modBays::IsBayBaseParam(Params, *par)) continue;
            // A saved parameter holds its TextValue as the file does: an empty one becomes " " in the
            // set too.
            if (par->TextValue().empty()) par->SetTextValue(" ");
            WriteParameter(*par, StoredValueText(*par), *data);
        }
    });
}

void clRParamDB::WriteParameter(const clRParameter& par, const std::string& value, db::Table& data) {
    const db::Row row = data.AddRow();
    row.FieldNamed(kParamName).SetValue(par.ParName());
    row.FieldNamed(kParamValue).SetValue(BlankWhenEmpty(value));
    row.FieldNamed(kTextValue).SetValue(BlankWhenEmpty(par.TextValue()));
    row.FieldNamed(kCalculatedValue).SetValue(par.CalculatedValue());
}

// ---- Reading ----

void clRParamDB::ReadTemplate(const std::string& TemplateName, ParametersCollection& Params) {
    ApplyDefinitions(Params);
    try {
        ParametersCollection templateParams;
        ReadPlainTemplateParameters(core::Trim(TemplateName), templateParams);
        int16_t n = 1;
        if (const clRParameter* count = templateParams.BaseItem(modBays::BayCountName())) n = count->AsInteger();
        if (n > 0) {
            const std::vector<TemplateList> lists = TemplateLists();
            for (const TemplateList& list : lists) {
                if (templateParams.BaseItem(list.countName)) (Params.*list.clear)();
            }
            modBays::MergeTemplateBays(Params, 1, templateParams, true);
            // The lists come back whole: every entry the template holds, and a count that agrees.
            for (const TemplateList& list : lists) {
                const clRParameter* count = templateParams.BaseItem(list.countName);
                if (!count) continue;
                if (clRParameter* own = Params.BaseItem(list.countName)) own->SetValue2(0);
                for (int32_t i = 1; i <= count->AsInteger(); ++i) {
                    clRParameter* entry = templateParams.BaseItem(list.entryName + std::to_string(i));
                    if (entry && !entry->AsString().empty()) (Params.*list.add)(entry->AsString());
                }
            }
        }
    } catch (const core::Error&) {
        // What was taken before the failure stays.
    }
    // Both wizards read the same "__last" and "__default": a template read never hands the set to the
    // other program.
    if (clRParameter* owner = Params.BaseItem("PrgName")) owner->SetValue4(RunningProgram().PrgName);
}

void clRParamDB::ApplyDefinitions(ParametersCollection& Params) {
    const db::Table* defs = DBDsc_ ? DBDsc_->FindTable(DefsTable) : nullptr;
    if (!defs) return;
    const int32_t count = Params.Count();
    for (int32_t i = 1; i <= count; ++i) {
        clRParameter* par = Params.Item(i);
        if (!par) continue;
        try {
            const int row = FindParamDef(*par, *defs);
            if (row >= 0) ReadParamDef(*par, *defs, row);
        } catch (const core::Error&) {
            // A definition that cannot be read leaves the parameter as it was.
        }
    }
}

int clRParamDB::FindParamDef(const clRParameter& par, const db::Table& defs) {
    const std::string control = core::Trim(par.ControlName());
    if (control.empty()) return -1;  // a parameter of no control has no definitions row
    return defs.FindRow(0, NameCriteria("Name", control));
}

// Reads the whole row before changing the parameter, so that a bad cell changes nothing.
void clRParamDB::ReadParamDef(clRParameter& par, const db::Table& defs, int index) {
    const bool forEachBay = CellFlag(defs, index, "ForEachBay");
    const core::Variant& unit = Cell(defs, index, "Unit");
    const int16_t unitCode = IsBlank(unit) ? UnitCode::None : core::CInt(unit);
    const core::Variant& rangeMin = Cell(defs, index, "RangeMin");
    const core::Variant& rangeMax = Cell(defs, index, "RangeMax");
    const double minimum = IsBlank(rangeMin) ? 0 : core::CDbl(rangeMin);
    const double maximum = IsBlank(rangeMax) ? 0 : core::CDbl(rangeMax);
    const bool optional = CellFlag(defs, index, "Optional");
    const bool readOnly = CellFlag(defs, index, "ReadOnly");

    par.SetIsForEachBay(forEachBay);
    par.SetUnit(unitCode);
    par.SetRangeLimited(true);
    if (IsBlank(rangeMin)) {
        par.SetRangeLimited(false);
    } else {
        par.SetRangeMin(minimum);
    }
    if (IsBlank(rangeMax)) {
        par.SetRangeLimited(false);
    } else {
        par.SetRangeMax(maximum);
    }
    par.SetIsOptional(optional);
    par.SetIsReadOnly(readOnly);
}

void clRParamDB::ReadPlainTemplateParameters(const std::string& TemplateName, ParametersCollection& Params) {
    const db::Table* data = OpenParamTable(TemplateName);
    if (!data) return;
    for (int pos = 0; pos < data->RowCount(); ++pos) {
        try {
            ReadPlainParameter(Params, *data, pos);
        } catch (const core::Error&) {
        }
    }
}

void clRParamDB::ReadPlainParameter(ParametersCollection& Params, const db::Table& data, int pos) {
    const std::string name = CellText(data, pos, kParamName);
    if (core::Trim(name).empty() || Params.BaseItem(name)) return;
    const std::string value = CellText(data, pos, kParamValue);
    const std::string text = CellText(data, pos, kTextValue);
    const bool calculated = CellFlag(data, pos, kCalculatedValue);
    clRParameter& par = Params.Add(name);
    par.SetStringValue(value, false);
    par.SetTextValue(text);
    par.SetCalculatedValue(calculated);
}

// Reading a missing template finds nothing; it adds no table to the store.
const db::Table* clRParamDB::OpenParamTable(const std::string& TableName) {
    return RecordSetExists(TableName) ? DB_->FindTable(TableName) : nullptr;
}

// ---- Kinds of table and lists ----

bool clRParamDB::IsVersionTable(const std::string& TableName) { return core::IEquals(TableName, VERSION_TABLE_NAME()); }

bool clRParamDB::IsParamTable(const db::TableDefinition& TableDef, const std::string& TableName) {
    return !IsVersionTable(TableName) && TableDef.FieldCount() == 4 && TableDef.FindField(kParamName) &&
           TableDef.FindField(kParamValue) && TableDef.FindField(kCalculatedValue) && TableDef.FindField(kTextValue);
}

bool clRParamDB::IsUserParamTable(const db::TableDefinition& TableDef, const std::string& TableName) {
    return !IsVersionTable(TableName) && !TableName.starts_with("__") && IsParamTable(TableDef, TableName);
}

bool clRParamDB::IsSystemParamTable(const db::TableDefinition& TableDef, const std::string& TableName) {
    return TableName.starts_with("__") && (IsParamTable(TableDef, TableName) || IsVersionTable(TableName));
}

std::string clRParamDB::GetParamTablePrgName(const db::TableDefinition& TableDef, const std::string& TableName) {
    return IsParamTable(TableDef, TableName) ? GetTablePrgName(TableName) : std::string();
}

bool clRParamDB::IsCurrentPrgParamTable(const db::TableDefinition& TableDef, const std::string& TableName) {
    return core::IEquals(GetParamTablePrgName(TableDef, TableName), RunningProgram().PrgName);
}

std::string clRParamDB::GetTablePrgName(const std::string& TableName) {
    const db::Table* data = DB_ ? DB_->FindTable(TableName) : nullptr;
    if (!data) return "";
    // One pass down the name column, as a list of every store's owners needs it once per table:
    // a search would first index the whole column.
    const int nameField = data->Definition().FieldIndex(kParamName);
    if (nameField < 0 || data->Definition().FieldAt(nameField).Type != db::FieldType::Text) return "";
    try {
        for (int row = 0; row < data->RowCount(); ++row) {
            const core::Variant& name = data->Value(row, nameField);
            if (name.IsString() && core::IEquals(name.stringValue(), "PrgName")) return CellText(*data, row, kParamValue);
        }
        return kFrameWizard.PrgName;
    } catch (const core::Error&) {
        return "";
    }
}

std::vector<std::string> clRParamDB::UserTemplateNames(bool Filter4CurrentPrg) {
    std::vector<std::string> names;
    if (!DB_) return names;
    for (int i = 0; i < DB_->TableCount(); ++i) {
        const std::string& name = DB_->TableName(i);
        const db::TableDefinition& definition = DB_->DefinitionAt(i);
        if (!IsUserParamTable(definition, name)) continue;
        if (Filter4CurrentPrg && !IsCurrentPrgParamTable(definition, name)) continue;
        names.push_back(name);
    }
    return names;
}

void clRParamDB::FillTableCombo(ui::ListControl* ComboOrList, bool Filter4CurrentPrg) {
    if (!ComboOrList) return;
    ComboOrList->Clear();
    for (std::string& name : UserTemplateNames(Filter4CurrentPrg)) ComboOrList->AddItem(std::move(name));
}
