/*
 * Turns files and table settings into self-contained note items. A rich text's bytes are read at
 * loading, so later changes to the file do not reach its item, and a failed read travels in the
 * item as a problem text instead of an exception. A result table checks its kind and columns as
 * they are given. Both hand out copies of their state, so an item already given keeps what it
 * held.
 */
#include "platform/host/model/NoteItem.h"

#include "platform/host/model/Codes.h"

#include "platform/core/Error.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

std::optional<std::string> ReadNoteFile(const std::string& path, std::string& problem) {
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // The error_code form keeps the file test from throwing. An empty file sets the fail state of
    // `bytes`, not of `in`, so it gives an empty string and no problem.
    if (in && std::filesystem::is_regular_file(path, error)) bytes << in.rdbuf();
    if (!in || in.bad() || !std::filesystem::is_regular_file(path, error)) {
        problem = "The file " + path + " cannot be read";
        return std::nullopt;
    }
    return bytes.str();
}

bool RichText::Load(const std::string& path) {
    // A fresh item drops the content and problem of an earlier load.
    item_ = NoteItem{};
    item_.kind = NoteItemKind::RichText;
    item_.name = path;
    loaded_ = true;
    const auto bytes = ReadNoteFile(path, item_.problem);
    item_.content = bytes.value_or("");
    return bytes.has_value();
}

PrintableItem RichText::Item() const {
    if (!loaded_) {
        NoteItem empty;
        empty.problem = "A rich text without a file";
        return PrintableItem(empty);
    }
    return PrintableItem(item_);
}

ResultTable::ResultTable(int32_t kind, int32_t argument) : kind_(kind) {
    if (kind != ResultTableKind::SupportReactions) throw core::HostError("The host makes no table of kind " + std::to_string(kind));
    (void)argument;  // the table's form: the host has one form of its results tables
}

void ResultTable::AddColumn(int32_t code) {
    // Support reactions, node displacements, bar end forces.
    const bool known = (code >= ResultColumn::ReactionFX && code <= ResultColumn::ReactionMZ) ||
                       (code >= ResultColumn::DisplacementUX && code <= ResultColumn::DisplacementRZ) ||
                       (code >= ResultColumn::BarForceFX && code <= ResultColumn::BarForceMZ);
    if (!known) throw core::HostError("The results table has no column " + std::to_string(code));
    // Columns keep the order of the calls, repeated codes included.
    columns_.push_back(code);
}

void ResultTable::SetOption(int32_t index, int32_t value) { options_[index] = value; }

int32_t ResultTable::Option(int32_t index) const {
    const auto found = options_.find(index);
    return found == options_.end() ? 0 : found->second;
}

PrintableItem ResultTable::Item() const {
    NoteItem item;
    item.kind = NoteItemKind::ResultTable;
    item.tableKind = kind_;
    item.columns = columns_;
    item.options = options_;
    return PrintableItem(item);
}

}  // namespace host
