/*
 * Stores a note in the XML of a model and brings it back. Write takes the page setup, its numbered
 * variables and the items from a PrintEngine. Read turns the same elements into a Content without
 * touching an engine, so a document can be refused before Apply empties the engine and fills it
 * from that Content. WriteItem and ReadItem mirror each other: an attribute changed in one must be
 * changed in the other.
 */
#include "platform/host/notes/NoteFile.h"

#include "platform/host/notes/PrintEngine.h"

#include "platform/report/Base64.h"

#include <cstring>
#include <limits>

namespace host::NoteFile {

namespace {

// Serves both directions, so the names are part of the stored format and changing one makes
// existing notes unreadable. A kind without a row here is written with an empty name, which
// ReadItem then refuses as unknown.
constexpr struct {
    NoteItemKind kind;
    const char* name;
} kKinds[] = {{NoteItemKind::RichText, "richText"},
              {NoteItemKind::ViewPicture, "view"},
              {NoteItemKind::ResultTable, "table"},
              {NoteItemKind::HostTemplate, "template"}};

const char* KindName(NoteItemKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) return k.name;
    }
    return "";
}

// Writes the number as decimal text. pugixml copies the text, so the temporary string may end with
// the statement.
void WholeAttribute(pugi::xml_node node, const char* name, int64_t value) {
    node.append_attribute(name) = std::to_string(value).c_str();
}

void WriteItem(pugi::xml_node note, const NoteItem& item) {
    pugi::xml_node node = note.append_child("item");
    node.append_attribute("kind") = KindName(item.kind);
    // An empty name is left out; on reading, pugixml answers an empty string for the missing
    // attribute, so the item comes back the same.
    if (!item.name.empty()) node.append_attribute("name") = item.name.c_str();
    node.append_attribute("newPage") = item.newPage ? "1" : "0";
    switch (item.kind) {
        case NoteItemKind::RichText:
            // An item holds either a problem or content in the file, never both. Content goes as
            // base64 because XML readers normalise line breaks in attributes, which would alter
            // the text.
            if (!item.problem.empty()) node.append_attribute("problem") = item.problem.c_str();
            else node.append_attribute("content") = report::EncodeBase64(item.content).c_str();
            break;
        case NoteItemKind::ViewPicture:
            WholeAttribute(node, "projection", item.projection);
            // The settings are a list of any length, so each becomes a child element and not an
            // attribute of the item.
            for (const auto& [attribute, on] : item.display) {
                pugi::xml_node display = node.append_child("display");
                WholeAttribute(display, "attribute", attribute);
                display.append_attribute("on") = on ? "1" : "0";
            }
            break;
        case NoteItemKind::ResultTable:
            WholeAttribute(node, "tableKind", item.tableKind);
            for (int32_t column : item.columns) WholeAttribute(node.append_child("column"), "code", column);
            for (const auto& [index, value] : item.options) {
                pugi::xml_node option = node.append_child("option");
                WholeAttribute(option, "index", index);
                WholeAttribute(option, "value", value);
            }
            break;
        case NoteItemKind::HostTemplate: break;
    }
}

NoteItem ReadItem(const pugi::xml_node& node, const detail::XmlAttributes& read) {
    NoteItem item;
    const std::string kind = read.Required(node, "kind");
    bool known = false;
    for (const auto& k : kKinds) {
        if (kind == k.name) {
            item.kind = k.kind;
            known = true;
        }
    }
    // Without this check an unknown kind would pass as whatever kind a new NoteItem starts with.
    if (!known) read.Fail(node, "note item kind \"" + kind + "\" is unknown");
    item.name = node.attribute("name").value();
    item.newPage = read.Flag(node, "newPage");
    switch (item.kind) {
        case NoteItemKind::RichText:
            item.problem = node.attribute("problem").value();
            // Content is required only when there is no problem, matching what WriteItem puts out.
            if (item.problem.empty()) {
                // A decoding error is turned into a failure at this node, so it is reported like
                // every other fault in the document.
                try {
                    item.content = report::DecodeBase64(read.Required(node, "content"));
                } catch (const report::ReportError& failure) {
                    read.Fail(node, std::string("the content of a note item is not base64: ") + failure.what());
                }
            }
            break;
        case NoteItemKind::ViewPicture:
            item.projection = read.Int32(node, "projection");
            for (const pugi::xml_node& display : node.children("display")) {
                // An attribute listed twice keeps the value of its last element; the table options
                // below behave alike.
                item.display[read.Int32(display, "attribute")] = read.Flag(display, "on");
            }
            break;
        case NoteItemKind::ResultTable:
            item.tableKind = read.Int32(node, "tableKind");
            for (const pugi::xml_node& column : node.children("column")) item.columns.push_back(read.Int32(column, "code"));
            for (const pugi::xml_node& option : node.children("option")) {
                item.options[read.Int32(option, "index")] = read.Int32(option, "value");
            }
            break;
        case NoteItemKind::HostTemplate: break;
    }
    return item;
}

}  // namespace

void Write(pugi::xml_node model, const PrintEngine& engine) {
    pugi::xml_node note = model.append_child("note");
    const PageSetup& setup = engine.PageSetup();
    WholeAttribute(note, "firstPage", setup.FirstPageNumber());
    // Of the header options only the title line is stored.
    WholeAttribute(note, "titleLine", setup.HeaderOption(PageSetup::kTitleLine));
    for (const auto& [number, text] : setup.Variables().NumberedVariables()) {
        pugi::xml_node variable = note.append_child("variable");
        WholeAttribute(variable, "n", number);
        variable.append_attribute("text") = text.c_str();
    }
    for (const NoteItem& item : engine.Items()) WriteItem(note, item);
}

Content Read(const pugi::xml_node& note, const detail::XmlAttributes& read) {
    Content content;
    // The upper limit is the largest int32_t, so the cast loses nothing. Page 0 is allowed, while
    // variable numbers start at 1.
    content.firstPageNumber = static_cast<int32_t>(read.Whole(note, "firstPage", 0, std::numeric_limits<int32_t>::max()));
    content.titleLine = read.Int32(note, "titleLine");
    for (const pugi::xml_node& child : note.children()) {
        // Comments and stray text between the elements are passed over; only elements are judged.
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "variable") == 0) {
            content.variables[static_cast<int32_t>(read.Whole(child, "n", 1, std::numeric_limits<int32_t>::max()))] =
                read.Required(child, "text");
        } else if (std::strcmp(child.name(), "item") == 0) {
            content.items.push_back(ReadItem(child, read));
        } else {
            // An unexpected element is refused and not skipped, since it would otherwise be lost
            // without notice when the note is next written.
            read.Fail(child, std::string("<") + child.name() + "> is not expected in a note");
        }
    }
    return content;
}

// Takes the content by value so that the items can be moved into the engine. Reset comes first:
// variables and items already in the engine would otherwise mix with those of the note.
void Apply(Content content, PrintEngine& engine) {
    engine.Reset();
    PageSetup& setup = engine.PageSetup();
    setup.SetFirstPageNumber(content.firstPageNumber);
    setup.SetHeaderOption(PageSetup::kTitleLine, content.titleLine);
    for (const auto& [number, text] : content.variables) setup.Variables().SetVariable(number, text);
    engine.RestoreItems(std::move(content.items));
}

}  // namespace host::NoteFile
