#pragma once

#include "framework/params/clRDBUtl.h"

#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
class Table;
class TableDefinition;
}  // namespace db

namespace ui {
class ListControl;
}

class ParametersCollection;
class clRParameter;

// The template store of a wizard: complete parameter sets saved under a name, one table per
// template in a table file (docs/parameter-store.md), and the reader of the parameter definitions,
// which it gives to the parameters whenever a template is read.
//
// A store is named (SetDbName: the user's file in the host's user folder, seeded from the shipped
// file of the same name in the configuration folder; or SetDbPath: one explicit file) and opened
// with InitDB. Every change goes to the file at once and only rewrites what it changes, so that two
// wizards working on the same file keep each other's templates; a file that does not load is
// reported once, kept as it is and never written over.
class clRParamDB {
public:
    static std::string LAST_TEMPLATE_NAME() { return "__last"; }
    static std::string DEFAULT_TEMPLATE_NAME() { return "__default"; }
    static std::string VERSION_TABLE_NAME() { return "___version"; }

    clRParamDB() = default;
    clRParamDB(const clRParamDB&) = delete;
    clRParamDB& operator=(const clRParamDB&) = delete;
    clRParamDB(clRParamDB&&) = default;
    clRParamDB& operator=(clRParamDB&&) = default;

    // The database of the store's file; nullptr while the store is closed.
    db::Database* DB() const { return DB_.get(); }
    // The database of the parameter definitions; nullptr when that file is missing.
    db::Database* DBDsc() const { return DBDsc_.get(); }
    // The template manager changes nothing in a store while this is set; InitDB clears it.
    bool IsReadOnly = false;

    // A store of the host's folders: DbPath becomes the user folder's file, DbPathCfg the
    // configuration folder's file, both the name followed by ".xml".
    void SetDbName(const std::string& name);
    // A store of one file: the name and both paths become the path. The file is opened as it is:
    // InitDB runs no version step on it.
    void SetDbPath(const std::string& path);
    const std::string& DbName() const { return dbName_; }
    const std::string& DbPath() const { return dbPath_; }
    const std::string& DbPathCfg() const { return dbPathCfg_; }

    // Opens the store and the definitions and brings the store's system templates up to date with
    // the shipped store (see docs/parameter-store.md). Nothing while the store has no name. Shows a
    // warning for a store file that does not load and for missing definitions; raises nothing.
    void InitDB();
    // Whether the store holds a table of that name (any case); opens a closed store first.
    bool RecordSetExists(const std::string& RecordSetName);
    // Releases both databases without saving.
    void CloseDB();

    // Writes the set as the template of that name: the table is replaced in the file by the set's
    // rows, the other tables of the file stay as they are on disk. DbError when no store is open, when
    // a table of that name is no template, and when the file cannot be written.
    void WriteTemplate(const std::string& TemplateName, ParametersCollection& Params);
    // Appends the parameter's row to a template table: its name, `value` (its value as the store
    // keeps it), its TextValue and CalculatedValue; an empty value or TextValue is written " ".
    void WriteParameter(const clRParameter& par, const std::string& value, db::Table& data);

    // Reads a template into the fresh parameter set that the form has just built: the definitions
    // are given to the set's parameters, then the template's global values, bays and note-template
    // lists are taken, and "PrgName" is set back to the running program.
    void ReadTemplate(const std::string& TemplateName, ParametersCollection& Params);
    // Adds every row of the template to Params as a new parameter holding the row's texts; a row
    // with a blank name or a name already in Params is skipped. Nothing for a missing template.
    void ReadPlainTemplateParameters(const std::string& TemplateName, ParametersCollection& Params);
    void ReadPlainParameter(ParametersCollection& Params, const db::Table& data, int pos);

    // A template table whose name does not begin with "__".
    bool IsUserParamTable(const db::TableDefinition& TableDef, const std::string& TableName);
    // A template table written by the running program (see GetTablePrgName).
    bool IsCurrentPrgParamTable(const db::TableDefinition& TableDef, const std::string& TableName);
    // Clears the list and fills it with the names of the user templates, in the store's order; with
    // Filter4CurrentPrg only those of the running program. The store is not opened here.
    void FillTableCombo(ui::ListControl* ComboOrList, bool Filter4CurrentPrg = false);
    // The names FillTableCombo lists.
    std::vector<std::string> UserTemplateNames(bool Filter4CurrentPrg = false);
    // The program that wrote the template: its "PrgName" row, "Zorvan" without one, "" when the
    // store has no such table.
    std::string GetTablePrgName(const std::string& TableName);

private:
    void SetDbPaths();
    void SetDefsPath();
    void OpenStore(bool& fresh, bool& loaded);
    void OpenDefinitions();
    void StepVersion();
    // Gives each parameter of the set the definitions row of its control, when there is one.
    void ApplyDefinitions(ParametersCollection& Params);
    // The row of the definitions whose "Name" is the parameter's control name; -1 when none.
    int FindParamDef(const clRParameter& par, const db::Table& defs);
    void ReadParamDef(clRParameter& par, const db::Table& defs, int index);
    bool IsParamTable(const db::TableDefinition& TableDef, const std::string& TableName);
    bool IsVersionTable(const std::string& TableName);
    void TakeShippedSystemTables(db::Database& damaged);
    bool IsSystemParamTable(const db::TableDefinition& TableDef, const std::string& TableName);
    std::string GetParamTablePrgName(const db::TableDefinition& TableDef, const std::string& TableName);
    const db::Table* OpenParamTable(const std::string& TableName);
    void CopySystemTables(db::Database& DBTo, db::Database& DBFrom);

    std::unique_ptr<db::Database> DB_;
    std::unique_ptr<db::Database> DBDsc_;
    std::string dbName_;
    std::string dbPath_;
    std::string dbPathCfg_;
    // Named by SetDbName: the program's own store in the user folder, which the version step keeps.
    bool isMainStore_ = false;
    std::string DefsPath;
    std::string DefsTable;
    clRDBUtl DBUtl;
};
