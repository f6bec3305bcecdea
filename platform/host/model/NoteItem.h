#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What a composition item is.
enum class NoteItemKind {
    RichText,      // a rich-text file, its content taken when it was loaded
    ViewPicture,   // the picture of the model view in its settings of that moment
    ResultTable,   // a table of the calculation's results
    HostTemplate,  // one of the host's own note templates, by name
};

// One item of a note composition, as the model file keeps it.
struct NoteItem {
    NoteItemKind kind = NoteItemKind::RichText;
    // The file of a rich text, the name of a host template; "" otherwise.
    std::string name;
    bool newPage = false;
    // A rich text's bytes, or why they could not be read.
    std::string content;
    std::string problem;
    // A view picture's projection and display attributes.
    int32_t projection = 1;
    std::map<int32_t, bool> display;
    // A result table's kind, columns and options.
    int32_t tableKind = 0;
    std::vector<int32_t> columns;
    std::map<int32_t, int32_t> options;

    bool operator==(const NoteItem&) const = default;
};

// The bytes of a note file; none, with the problem named, when it cannot be read.
std::optional<std::string> ReadNoteFile(const std::string& path, std::string& problem);

// An item ready to be appended to a composition. Copies name the same item, so a client can set
// the new-page flag on what an object gave; the composition takes its own copy when appended.
class PrintableItem {
public:
    explicit PrintableItem(NoteItem item) : item_(std::make_shared<NoteItem>(std::move(item))) {}

    bool NewPage() const { return item_->newPage; }
    void SetNewPage(bool newPage) const { item_->newPage = newPage; }
    const NoteItem& Item() const { return *item_; }

private:
    std::shared_ptr<NoteItem> item_;
};

// A rich-text object (object kind 40 of the application's factory): a file loaded into it, and
// its printable item.
class RichText {
public:
    // Reads the whole file now. A file that cannot be read is not an error here: the note shows a
    // line naming the problem in its place. Answers whether the file was read.
    bool Load(const std::string& path);
    PrintableItem Item() const;

private:
    NoteItem item_;
    bool loaded_ = false;
};

// A result table of the project's table factory: its columns by code, its configuration options,
// and its printable item.
class ResultTable {
public:
    ResultTable(int32_t kind, int32_t argument);

    int32_t Kind() const { return kind_; }
    void AddColumn(int32_t code);
    const std::vector<int32_t>& Columns() const { return columns_; }
    // Configuration options by index (True is -1); 0 for an option never set.
    void SetOption(int32_t index, int32_t value);
    int32_t Option(int32_t index) const;
    PrintableItem Item() const;

private:
    int32_t kind_;
    std::vector<int32_t> columns_;
    std::map<int32_t, int32_t> options_;
};

}  // namespace host
