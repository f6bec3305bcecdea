#pragma once

#include "platform/core/Strings.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

class Table;

// The type of a field, by the code that callers pass and that table files store.
enum class FieldType : int {
    Boolean = 1,
    Long = 2,  // whole number, 32-bit
    Double = 3,
    Text = 6,
};

// The type of a code; DbError for a code that names no type.
FieldType FieldTypeFromCode(int code);
const char* FieldTypeName(FieldType type);

struct FieldDefinition {
    std::string Name;
    FieldType Type;
};

// The fields of one table, in their order. Names are compared without regard to case.
class TableDefinition {
public:
    TableDefinition(const TableDefinition&) = delete;
    TableDefinition& operator=(const TableDefinition&) = delete;

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // DbError when the index is outside 0 to FieldCount() - 1.
    const FieldDefinition& FieldAt(int index) const;
    // Nothing when the table has no field of that name.
    const FieldDefinition* FindField(std::string_view name) const;
    // The field's position, -1 when there is none.
    int FieldIndex(std::string_view name) const;
    // Appends a field; every existing row gets Null in it. DbError for a blank or a taken name.
    void AddField(const std::string& name, FieldType type);

private:
    friend class Table;
    explicit TableDefinition(Table& table) : table_(table) {}

    Table& table_;
    std::vector<FieldDefinition> fields_;
    std::unordered_map<std::string, int, core::IHash, core::IEqual> indexByName_;
};

}  // namespace db
