#pragma once

#include <filesystem>

namespace db {

class Database;

// The XML layout of table files (described in docs/database-file.md).
// Reads a table file into an empty database. DbError naming the file and the position (line and
// column) of the first fault: a file that cannot be read, XML that does not parse, or XML that
// is not a table file.
void ReadDatabaseFile(const std::filesystem::path& path, Database& into);

// Writes the database atomically; DbError when the file cannot be written.
void WriteDatabaseFile(const Database& database, const std::filesystem::path& path);

}  // namespace db
