#pragma once

#include <functional>
#include <string>
#include <vector>

namespace db {
class Database;
class Table;
}

// Whole tables of template stores: copied or moved between two stores, deleted, renamed. Every
// change is made to the store's file as it is on disk at that moment (see ChangeFile), so that it
// keeps what another program wrote into the same file meanwhile, and a file that does not load is
// never written over. A missing database (nullptr) stands for a store that is not open.
class clRDBUtl {
public:
    // Replaces the table of that name in DBTo (if any) by a copy of DBFrom's table, fields and rows
    // alike, last in DBTo's order, and saves DBTo's file. False, with nothing done, when DBFrom has
    // no such table or either store is not open. Errors of the target's file are raised.
    bool CopyTable(db::Database* DBTo, db::Database* DBFrom, const std::string& TableName);
    // CopyTable for each name in turn, in one change of DBTo's file: the file is loaded once and
    // saved once, whatever the number of tables. Names DBFrom lacks are passed over. The number of
    // tables copied; 0, with the file untouched, when there is none to copy or either store is not
    // open. Errors of the target's file are raised with nothing copied.
    int CopyTables(db::Database* DBTo, db::Database* DBFrom, const std::vector<std::string>& TableNames);
    // A copy of DBFrom's table in DBTo held in memory only: DBTo's file is not written. Used to give
    // a store that cannot be read the shipped system templates while its file is kept for repair.
    static void CopyTableInMemory(db::Database& DBTo, const db::Table& source);
    // CopyTable, then the table is deleted from DBFrom and DBFrom's file saved. Nothing is deleted
    // when nothing was copied or when both stores are one file (the move would lose the table).
    void MoveTable(db::Database* DBTo, db::Database* DBFrom, const std::string& TableName);
    // Deletes the table and saves the file; errors (no such table, a file that cannot be written)
    // are passed over.
    void DeleteTable(db::Database* DB, const std::string& TableName);
    // Gives the table (found without regard to case) the new name, keeping its place, and saves the
    // file. True when the table now bears the new name. False, with nothing changed, when there is
    // no such table, for a blank new name, for the name of another table, for a name that begins
    // with "__" (the system tables' names: such a template would leave every list), and when the
    // file cannot be written.
    bool RenameTable(db::Database* DB, const std::string& TableName, const std::string& NewName);
    // The position from 0 of the table, compared without case; -1 when there is none or no store.
    int GetTableDefIndex(const db::Database* DB, const std::string& TableName);

    // Applies a change to the database's file as it is on disk now, then makes the database hold
    // what the file holds: under the file's change lock (core::FileChangeLock, which every program
    // saving into the store takes), the file is read again into a separate database, changed,
    // saved in one step, and that database takes the place of the old content. A file that went away is first
    // written again from the database. Errors (a file that does not load, a change that fails, a
    // save that fails) are raised with the database and its file left as they were.
    static void ChangeFile(db::Database& DB, const std::function<void(db::Database&)>& change);
};
