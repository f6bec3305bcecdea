#include "platform/host/notes/PrintEngine.h"

#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/XmlAttributes.h"
#include "platform/host/notes/NoteTables.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include "platform/report/Html.h"
#include "platform/report/Rtf.h"
#include "platform/report/Template.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace host {

namespace {

constexpr const char* kTemplateList = "templates.xml";

// The note's variables as the markup asks them; "PAGE" and "PAGE_COUNT" are fields of the pages.
class NoteVariables : public report::TemplateVariables {
public:
    explicit NoteVariables(VariableManager& manager) : manager_(manager) {}
    std::optional<std::string> Value(const std::string& name) override { return manager_.Value(name); }
    std::optional<std::string> IndexedValue(const std::string& name, int32_t current, int32_t last) override {
        return manager_.IndexedValue(name, current, last);
    }
    std::optional<report::Field> FieldOf(const std::string& name) override {
        if (name == "PAGE") return report::Field::PageNumber;
        if (name == "PAGE_COUNT") return report::Field::PageCount;
        return std::nullopt;
    }

private:
    VariableManager& manager_;
};

std::vector<NoteTemplate> ReadTemplateList(const std::string& path) {
    std::vector<NoteTemplate> templates;
    pugi::xml_document document;
    if (!std::filesystem::exists(path)) return templates;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    const detail::XmlAttributes read([&](const pugi::xml_node& node, const std::string& fault) {
        return "The note-template list " + path + " cannot be read: " + fault + " (at <" + node.name() + ">)";
    });
    if (!parsed) {
        std::clog << "The note-template list " << path << " cannot be read: " << parsed.description() << "\n";
        return templates;
    }
    try {
        for (const pugi::xml_node& node : document.document_element().children("template")) {
            NoteTemplate entry{read.Required(node, "name"), read.Required(node, "file"), {}, {}};
            std::istringstream columns(node.attribute("columns").value());
            for (int32_t code = 0; columns >> code;) entry.columns.push_back(code);
            for (const pugi::xml_node& title : node.children("title")) {
                const int32_t language = title.attribute("language").as_int(0);
                if (language > 0 && *title.child_value() != '\0') entry.titles.emplace(language, title.child_value());
            }
            templates.push_back(std::move(entry));
        }
    } catch (const core::HostError& failure) {
        std::clog << failure.what() << "\n";
        templates.clear();
    }
    return templates;
}

}  // namespace

std::string NoteTemplate::Title(int32_t language) const {
    auto found = titles.find(language);
    if (found == titles.end() && IsFrenchLanguage(language)) found = titles.find(ApplicationPreferences::kFrench);
    return found == titles.end() ? name : found->second;
}

bool NoteTemplate::IsNamed(std::string_view text) const {
    return text == name || std::any_of(titles.begin(), titles.end(), [&](const auto& title) { return title.second == text; });
}

PrintEngine::PrintEngine(const ProjectContext& project) : project_(project), pageSetup_(std::make_shared<host::PageSetup>()) {}

bool PrintEngine::IsPreviewOpen() const { return CurrentNoteOutput().IsPreviewOpen(); }

void PrintEngine::ClosePreview() { CurrentNoteOutput().ClosePreview(); }

std::vector<NoteTemplate> PrintEngine::Templates() const {
    const auto& preferences = project_.Owner().Preferences();
    return ReadTemplateList(preferences.FolderPath(ApplicationPreferences::kNoteTemplates) + kTemplateList);
}

std::string PrintEngine::TemplateTitle(const NoteTemplate& entry) const {
    return entry.Title(project_.Owner().InterfaceLanguage());
}

int32_t PrintEngine::TemplateCount() const { return static_cast<int32_t>(Templates().size()); }

std::string PrintEngine::TemplateName(int32_t position) const {
    const auto templates = Templates();
    if (position < 1 || position > static_cast<int32_t>(templates.size())) {
        throw core::HostError("The host has no note template at position " + std::to_string(position));
    }
    return templates[static_cast<size_t>(position - 1)].name;
}

void PrintEngine::StartComposition() { session_.emplace(); }

std::vector<NoteItem>& PrintEngine::SessionItems(const char* operation) {
    if (!session_) throw core::HostError(std::string("No note composition is started: cannot ") + operation);
    return *session_;
}

void PrintEngine::Append(const PrintableItem& item) { SessionItems("append an item").push_back(item.Item()); }

void PrintEngine::AppendTemplate(const std::string& name) {
    NoteItem item;
    item.kind = NoteItemKind::HostTemplate;
    item.name = name;
    SessionItems("append a note template").push_back(std::move(item));
}

void PrintEngine::CloseComposition() {
    if (!session_) return;
    items_ = std::move(*session_);
    session_.reset();
}

void PrintEngine::UpdateComposition() {
    session_.reset();
    // The note is laid out, and its variables asked, only for an output: the variables that count
    // (the block letters, the bays) would otherwise move on once more before the note is printed.
    NoteOutput& output = CurrentNoteOutput();
    if (output.IsPreviewOpen()) output.ShowPreview(Layout(), Format());
}

int32_t PrintEngine::ItemCount() const { return static_cast<int32_t>((session_ ? *session_ : items_).size()); }

const NoteItem& PrintEngine::Item(int32_t position) const {
    const auto& items = session_ ? *session_ : items_;
    if (position < 1 || position > static_cast<int32_t>(items.size())) {
        throw core::HostError("The note has no item at position " + std::to_string(position));
    }
    return items[static_cast<size_t>(position - 1)];
}

PageFormat PrintEngine::Format() const {
    PageFormat format;
    format.firstPageNumber = pageSetup_->FirstPageNumber();
    if (pageSetup_->HeaderOption(host::PageSetup::kTitleLine) != 0) {
        const VariableManager& variables = pageSetup_->Variables();
        format.titleLine = variables.Variable(VariableManager::kTitle);
        const std::string address = variables.Variable(VariableManager::kAddress);
        if (!address.empty() && address != " ") {
            format.titleLine += (format.titleLine.empty() ? "" : " - ") + address;
        }
    }
    return format;
}

namespace {

// A title as a file's name: the characters no file name may hold become "_", blanks around go.
std::string FileNameOf(const std::string& title) {
    std::string name = core::Trim(title);
    for (char& c : name) {
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    return name == "." || name == ".." ? std::string() : name;
}

}  // namespace

std::string PrintEngine::FilePathFor(int32_t folderKind, const std::string& extension) const {
    const std::string folder = project_.Owner().Preferences().FolderPath(folderKind);
    std::string stem = std::filesystem::path(project_.FilePath()).stem().string();
    if (stem.empty()) stem = FileNameOf(pageSetup_->Variables().Variable(VariableManager::kTitle));
    if (stem.empty()) stem = "note";
    return folder + stem + extension;
}

namespace {
constexpr const char* kExportExtensions[] = {".html", ".rtf", ".odt"};
}  // namespace

std::string PrintEngine::PrintFile() const {
    return CurrentNoteOutput().PrintsToFile() ? FilePathFor(ApplicationPreferences::kReports, ".pdf") : std::string();
}

std::string PrintEngine::ExportFile(int32_t kind) const {
    if (kind < 1 || kind > 3) throw core::HostError("The print engine has no export kind " + std::to_string(kind));
    return FilePathFor(ApplicationPreferences::kReports, kExportExtensions[kind - 1]);
}

void PrintEngine::Print() {
    const report::Document note = Layout();
    const std::string file = FilePathFor(ApplicationPreferences::kReports, ".pdf");
    std::optional<int32_t> pages;
    try {
        pages = CurrentNoteOutput().Print(note, Format(), file);
    } catch (const core::IoError& failure) {
        throw core::HostError("The note cannot be printed: " + std::string(failure.what()));
    }
    printedFile_ = file;
    if (pages) pageSetup_->Variables().SetReportPageCount(*pages);
}

void PrintEngine::PrintPreview() {
    const report::Document note = Layout();
    CurrentNoteOutput().ShowPreview(note, Format());
}

bool PrintEngine::Export(int32_t kind) {
    const std::string path = ExportFile(kind);
    const report::Document note = Layout();
    NoteOutput& output = CurrentNoteOutput();
    try {
        if (kind == 3) {
            output.WriteOdf(note, path);
        } else {
            const std::string text = kind == 1 ? report::WriteHtml(note, Format().titleLine) : report::WriteRtf(note);
            core::WriteFileAtomically(path, [&](std::ostream& out) { out << text; });
        }
    } catch (const core::IoError& failure) {
        throw core::HostError("The note cannot be exported: " + std::string(failure.what()));
    }
    return output.OpenFile(path);
}

bool PrintEngine::SaveToFile(const std::string& path, int32_t format) {
    saveFailure_.clear();
    if (format != 2) {
        saveFailure_ = "The note cannot be saved in format " + std::to_string(format) + ": only rich text (2) is written";
        std::clog << saveFailure_ << "\n";
        return false;
    }
    const std::string text = report::WriteRtf(Layout());
    try {
        core::WriteFileAtomically(path, [&](std::ostream& out) { out << text; });
    } catch (const core::IoError& failure) {
        saveFailure_ = failure.what();
        std::clog << "The note cannot be saved: " << saveFailure_ << "\n";
        return false;
    }
    return true;
}

report::Document PrintEngine::Layout() {
    problems_.clear();
    report::Document note;
    for (const NoteItem& item : items_) {
        if (item.newPage && !note.blocks.empty()) note.blocks.emplace_back(report::PageBreak{.section = true});
        AddItem(note, item);
    }
    return note;
}

void PrintEngine::AddProblem(report::Document& note, const std::string& message) {
    problems_.push_back(message);
    std::clog << "Note: " << message << "\n";
    note.blocks.emplace_back(std::in_place_type<report::Paragraph>, report::Placeholder(message));
}

void PrintEngine::AddFragment(report::Document& note, const std::string& name, const std::string& bytes) {
    try {
        NoteVariables variables(pageSetup_->Variables());
        note.Append(report::EvaluateTemplate(report::ReadRtf(bytes), variables, name));
    } catch (const report::ReportError& failure) {
        AddProblem(note, "The rich text " + name + " cannot be shown: " + failure.what());
    }
}

std::string PrintEngine::FragmentPath(const std::string& file) const {
    const auto& preferences = project_.Owner().Preferences();
    const int32_t language = preferences.Language(ApplicationPreferences::kNoteLanguage);
    std::string code = std::to_string(language);
    if (code.size() < 3) code.insert(0, 3 - code.size(), '0');
    return preferences.FolderPath(ApplicationPreferences::kNoteTemplates) + file + (code == "033" ? "" : "_" + code) + ".rtf";
}

void PrintEngine::AddItem(report::Document& note, const NoteItem& item) {
    switch (item.kind) {
        case NoteItemKind::RichText:
            if (!item.problem.empty()) AddProblem(note, item.problem);
            else AddFragment(note, item.name, item.content);
            return;
        case NoteItemKind::ViewPicture: {
            if (auto picture = CurrentNoteOutput().DrawView(project_, item.projection, item.display)) {
                note.blocks.emplace_back(std::in_place_type<report::Picture>, std::move(*picture));
            } else {
                AddProblem(note, "The view cannot be drawn: this output draws no pictures");
            }
            return;
        }
        case NoteItemKind::ResultTable: {
            std::string problem;
            if (auto table = ResultsTable(project_.Structure(), item, problem)) {
                note.blocks.emplace_back(std::in_place_type<report::Table>, std::move(*table));
            } else {
                AddProblem(note, problem);
            }
            return;
        }
        case NoteItemKind::HostTemplate: {
            for (const NoteTemplate& entry : Templates()) {
                if (!entry.IsNamed(item.name)) continue;
                std::string problem;
                const std::string path = FragmentPath(entry.file);
                if (const auto bytes = ReadNoteFile(path, problem)) AddFragment(note, path, *bytes);
                else AddProblem(note, problem);
                if (!entry.columns.empty()) {
                    NoteItem table;
                    table.kind = NoteItemKind::ResultTable;
                    table.tableKind = ResultTableKind::SupportReactions;
                    table.columns = entry.columns;
                    AddItem(note, table);
                }
                return;
            }
            AddProblem(note, "The host has no note template named " + item.name);
            return;
        }
    }
}

void PrintEngine::RestoreItems(std::vector<NoteItem> items) {
    items_ = std::move(items);
    session_.reset();
}

void PrintEngine::Reset() {
    items_.clear();
    session_.reset();
    pageSetup_->Reset();
    printedFile_.clear();
}

}  // namespace host
