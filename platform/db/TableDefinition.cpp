#include "platform/db/TableDefinition.h"

#include "platform/core/Error.h"
#include "platform/db/Table.h"

namespace db {

FieldType FieldTypeFromCode(int code) {
    switch (code) {
        case static_cast<int>(FieldType::Boolean):
        case static_cast<int>(FieldType::Long):
        case static_cast<int>(FieldType::Double):
        case static_cast<int>(FieldType::Text): return static_cast<FieldType>(code);
        default: throw core::DbError("unknown field type code " + std::to_string(code));
    }
}

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Boolean: return "Boolean";
        case FieldType::Long: return "whole number";
        case FieldType::Double: return "Double";
        case FieldType::Text: return "text";
    }
    return "unknown";
}

const FieldDefinition& TableDefinition::FieldAt(int index) const {
    table_.checkField(index);
    return fields_[static_cast<size_t>(index)];
}

const FieldDefinition* TableDefinition::FindField(std::string_view name) const {
    const int index = FieldIndex(name);
    return index < 0 ? nullptr : &fields_[static_cast<size_t>(index)];
}

int TableDefinition::FieldIndex(std::string_view name) const {
    const auto found = indexByName_.find(std::string(name));
    return found == indexByName_.end() ? -1 : found->second;
}

void TableDefinition::AddField(const std::string& name, FieldType type) {
    FieldTypeFromCode(static_cast<int>(type));
    if (core::Trim(name).empty()) throw core::DbError("table '" + table_.Name() + "': a field needs a name");
    if (!indexByName_.emplace(name, FieldCount()).second) {
        throw core::DbError("table '" + table_.Name() + "' already has a field '" + name + "'");
    }
    fields_.push_back({name, type});
    table_.fieldAdded();
}

}  // namespace db
