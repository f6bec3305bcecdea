#include "framework/params/clRDBUtl.h"

#include "framework/params/clRParamDB.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/db/Database.h"

#include <filesystem>
#include <system_error>

namespace {

bool SameFile(const db::Database& a, const db::Database& b) {
    if (&a == &b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a.Path(), b.Path(), error) && !error;
}

// Replaces (or adds) the table in `to` by a copy of `source`: same fields, same rows, last in order.
void ReplaceTable(db::Database& to, const db::Table& source) {
    if (to.FindTable(source.Name()) != nullptr) to.DeleteTable(source.Name());
    db::Table& copy = to.CreateTable(source.Name());
    const db::TableDefinition& fields = source.Definition();
    for (int j = 0; j < fields.FieldCount(); ++j) copy.Definition().AddField(fields.FieldAt(j).Name, fields.FieldAt(j).Type);
    for (int i = 0; i < source.RowCount(); ++i) {
        const int row = copy.AddRow().Index();
        for (int j = 0; j < fields.FieldCount(); ++j) copy.SetValue(row, j, source.Value(i, j));
    }
}

}  // namespace

bool clRDBUtl::CopyTable(db::Database* DBTo, db::Database* DBFrom, const std::string& TableName) {
    if (DBTo == nullptr || DBFrom == nullptr) return false;
    const db::Table* source = DBFrom->FindTable(TableName);
    if (source == nullptr) return false;
    if (DBTo == DBFrom) return true;  // the table is there already
    ChangeFile(*DBTo, [&](db::Database& to) { ReplaceTable(to, *source); });
    return true;
}

void clRDBUtl::CopyTableInMemory(db::Database& DBTo, const db::Table& source) { ReplaceTable(DBTo, source); }

int clRDBUtl::CopyTables(db::Database* DBTo, db::Database* DBFrom, const std::vector<std::string>& TableNames) {
    if (DBTo == nullptr || DBFrom == nullptr) return 0;
    std::vector<const db::Table*> sources;
    for (const std::string& name : TableNames) {
        if (const db::Table* source = DBFrom->FindTable(name)) sources.push_back(source);
    }
    if (sources.empty()) return 0;
    if (DBTo == DBFrom) return static_cast<int>(sources.size());  // the tables are there already
    ChangeFile(*DBTo, [&](db::Database& to) {
        for (const db::Table* source : sources) ReplaceTable(to, *source);
    });
    return static_cast<int>(sources.size());
}

void clRDBUtl::MoveTable(db::Database* DBTo, db::Database* DBFrom, const std::string& TableName) {
    if (!CopyTable(DBTo, DBFrom, TableName)) return;
    if (SameFile(*DBTo, *DBFrom)) return;
    DeleteTable(DBFrom, TableName);
}

void clRDBUtl::DeleteTable(db::Database* DB, const std::string& TableName) {
    if (DB == nullptr) return;
    try {
        ChangeFile(*DB, [&](db::Database& current) { current.DeleteTable(TableName); });
    } catch (const core::Error&) {
        // No such table, or a file that cannot be written: nothing is deleted.
    }
}

bool clRDBUtl::RenameTable(db::Database* DB, const std::string& TableName, const std::string& NewName) {
    if (GetTableDefIndex(DB, TableName) < 0) return false;
    if (core::Trim(NewName).starts_with("__")) return false;
    try {
        ChangeFile(*DB, [&](db::Database& current) { current.RenameTable(TableName, NewName); });
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

int clRDBUtl::GetTableDefIndex(const db::Database* DB, const std::string& TableName) {
    if (DB == nullptr) return -1;
    for (int i = 0; i < DB->TableCount(); ++i) {
        if (core::IEquals(DB->TableName(i), TableName)) return i;
    }
    return -1;
}

void clRDBUtl::ChangeFile(db::Database& DB, const std::function<void(db::Database&)>& change) {
    const std::string path = DB.Path();
    if (path.empty()) throw core::DbError("the template store has no file to save to");
    // From the read to the save no other program changes the file: both changes are kept.
    const core::FileChangeLock lock(path);
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) DB.Save(path);
    db::Database current;
    current.Load(path);
    change(current);
    current.Save(path);
    DB = std::move(current);
}
