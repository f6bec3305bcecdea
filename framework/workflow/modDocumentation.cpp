#include "framework/workflow/modDocumentation.h"

#include "framework/workflow/DesignReport.h"
#include "framework/workflow/clRNoteVariables.h"
#include "framework/workflow/modCalculate.h"

#include "framework/forms/frmTexts.h"
#include "framework/hostlink/FileSystem.h"
#include "framework/hostlink/clRViewVisScope.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParamReads.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParameter.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/Codes.h"
#include "platform/host/notes/NoteOutput.h"
#include "platform/ui/Services.h"

#include <filesystem>

namespace modDocumentation {

namespace {

// The form of the table of support reactions.
constexpr int32_t kResultsTableForm = 2;
// Support reactions FX, FY, FZ, MX, MY, MZ; a plane model (x across, z up) has FX, FZ and MY.
namespace column = host::ResultColumn;
constexpr int32_t kReactions3D[] = {column::ReactionFX, column::ReactionFY, column::ReactionFZ,
                                    column::ReactionMX, column::ReactionMY, column::ReactionMZ};
constexpr int32_t kReactionsPlane[] = {column::ReactionFX, column::ReactionFZ, column::ReactionMY};
// Table options: the rows of extreme values, the case names, the units in the header.
constexpr int32_t kTableOptions[] = {host::ResultTableOption::Extremes, host::ResultTableOption::CaseNames,
                                     host::ResultTableOption::Units};
constexpr int32_t kTrue = -1;

// The note language that needs no suffix on its fragments.
constexpr const char* kFrench = "033";
// The format of a saved note: rich text.
constexpr int32_t kRichTextFormat = 2;

bool IsSet(ParametersCollection& Params, const char* name) { return params::ReadBool(Params, name); }

std::string TextOf(ParametersCollection& Params, const std::string& name) { return params::ReadText(Params, name); }

void SetNoteVariables(ParametersCollection& Params) {
    const auto pageSetup = gKalvo().GetKalvoPageSetup();
    if (!pageSetup) return;
    hostlink::HostVariableManager& variables = pageSetup->Variables();
    variables.SetVariable(hostlink::HostVariableManager::kTitle, TextOf(Params, "Title"));
    variables.SetVariable(hostlink::HostVariableManager::kAddress,
                          TextOf(Params, "Address") + " " + TextOf(Params, "City"));
}

// The extension lives for the rest of the run, so its counters carry over from note to note.
void RegisterNoteVariables() {
    auto& extension = rMain::state().gNoteVariables;
    if (!extension) extension = std::make_shared<clRNoteVariables>();
    rMain::AddNoteVariables();
}

// The host note templates the user chose; a blank or missing choice is skipped.
void AppendSelectedTemplates(ParametersCollection& Params, hostlink::HostPrintEngine& engine) {
    const int16_t count = params::ReadInt(Params, ParametersCollection::SELECTED_TEMPLATE_COUNT());
    for (int16_t i = 1; i <= count; ++i) {
        clRParameter* chosen = Params.Item(ParametersCollection::SELECTED_TEMPLATE() + std::to_string(i));
        if (chosen == nullptr) continue;
        const std::string name = chosen->AsString();
        if (core::Trim(name).empty()) continue;
        try {
            engine.AppendTemplate(name);
        } catch (const core::HostError&) {
            // Not looked at: the rest of the note is made all the same.
        }
    }
}

void Append(const host::PrintableItem& item) {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    if (!engine) return;
    try {
        engine->Append(item);
    } catch (const core::HostError&) {
        // Not looked at: the rest of the note is made all the same.
    }
}

bool EndsWithRtf(const std::string& name) {
    constexpr std::string_view kExtension = ".rtf";
    return name.size() >= kExtension.size() && core::IEquals(std::string_view(name).substr(name.size() - kExtension.size()), kExtension);
}

// An exported note that no program opened would leave the user waiting for a window: say where
// the file is instead.
void TellExportNotOpened(const std::string& path) {
    ui::Services::MessageBox().Show(frmTexts::Caption("lblExportNotOpened") + "\n" + path, ui::MessageButtons::OK,
                                    ui::MessageIcon::Information, ui::Services::ApplicationTitle());
}

}  // namespace

bool MayReplace(const std::string& path) {
    std::error_code error;
    // Only a file is replaced: anything else in the way makes the output fail and say so.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return true;
    const std::string question = core::Replace(frmTexts::Caption("lblReplaceNoteFile"), "%1", path);
    return ui::Services::MessageBox().Show(question, ui::MessageButtons::YesNo, ui::MessageIcon::Question,
                                           ui::Services::ApplicationTitle()) == ui::MessageResult::Yes;
}

namespace {

// A note that could not be written is said with its path and the reason (the user relies on
// finding it there), and the other outputs are made all the same.
void SayNoteNotWritten(const std::string& path, const std::string& reason) {
    modCalculate::SayNotWritten("lblNoteNotSaved", path, reason);
}

void SaveNote(ParametersCollection& Params, hostlink::HostPrintEngine& engine) {
    const std::string title = core::Trim(TextOf(Params, "NoteTitle"));
    if (title.empty()) return;
    const std::string path = SavedNotePath(title);
    if (!MayReplace(path) || engine.SaveToFile(path, kRichTextFormat)) return;
    SayNoteNotWritten(path, engine.SaveFailure());
}

void PrintNote(hostlink::HostPrintEngine& engine) {
    const std::string path = engine.PrintFile();
    try {
        engine.Print();
    } catch (const core::Error& error) {
        SayNoteNotWritten(path, error.what());
        return;
    }
    TellPrinted({engine.PrintedFile()});
}

void ExportNote(hostlink::HostPrintEngine& engine, int32_t kind) {
    const std::string path = engine.ExportFile(kind);
    if (!MayReplace(path)) return;
    try {
        if (!engine.Export(kind)) TellExportNotOpened(path);
    } catch (const core::Error& error) {
        SayNoteNotWritten(path, error.what());
    }
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

void ComposeNote(ParametersCollection& Params, const NoteHooks& hooks) {
    if (!IsSet(Params, "Note")) return;
    clRViewVisScope scope;
    scope.Start(gKalvo().GetKalvoView());
    const auto engine = gKalvo().GetKalvoPrintEngine();
    if (!engine) return;
    engine->StartComposition();
    SetNoteVariables(Params);
    RegisterNoteVariables();
    if (IsSet(Params, "SimplifiedNote") && hooks.simplifiedNote) hooks.simplifiedNote(Params);
    if (IsSet(Params, "NoteCustom")) AppendSelectedTemplates(Params, *engine);
    engine->CloseComposition();
    engine->UpdateComposition();
}

void OutputNote(ParametersCollection& Params) {
    if (!IsSet(Params, "Note")) return;
    clRViewVisScope scope;
    scope.Start(gKalvo().GetKalvoView());
    const auto engine = gKalvo().GetKalvoPrintEngine();
    if (!engine || engine->ItemCount() == 0) return;
    if (IsSet(Params, "PrintNote") && MayReplace(engine->PrintFile())) PrintNote(*engine);
    if (IsSet(Params, "PreviewNote")) engine->PrintPreview();
    static const struct {
        const char* option;
        int32_t kind;
    } kExports[] = {{"HTMLNote", 1}, {"DOCNote", 2}, {"OONote", 3}};
    for (const auto& output : kExports) {
        if (IsSet(Params, output.option)) ExportNote(*engine, output.kind);
    }
    if (IsSet(Params, "SaveNote")) SaveNote(Params, *engine);
}

void TellPrinted(const std::vector<std::string>& files) {
    if (files.empty()) return;
    std::string text = frmTexts::Caption(files.size() == 1 ? "lblNotePrinted" : "lblNotesPrinted");
    for (const std::string& file : files) text += "\n" + file;
    text += "\n\n" + frmTexts::Caption("lblOpenNoteFolder");
    const ui::MessageResult answer = ui::Services::MessageBox().Show(text, ui::MessageButtons::YesNo, ui::MessageIcon::Information,
                                                                     ui::Services::ApplicationTitle());
    if (answer != ui::MessageResult::Yes) return;
    const std::string folder = std::filesystem::path(files.front()).parent_path().string();
    // Without a program for folders nothing would show: the user is told where to look instead.
    if (host::CurrentNoteOutput().OpenFile(folder)) return;
    ui::Services::MessageBox().Show(frmTexts::Caption("lblNoFolderProgram") + "\n" + folder, ui::MessageButtons::OK,
                                    ui::MessageIcon::Information, ui::Services::ApplicationTitle());
}

void AddNoteTemplate(const std::string& name, ParametersCollection& Params, bool newPage) {
    AppendRtfFile(GetNoteTemplatePath(name), Params, newPage);
}

void AppendRtfFile(const std::string& path, ParametersCollection& /*Params*/, bool newPage) {
    const auto app = gKalvo().GetKalvoApplication();
    if (!app) return;
    host::RichText text = app->CreateObject(host::ObjectKind::RichText);
    // A file that cannot be read still goes in: the note shows its problem in its place.
    text.Load(path);
    const host::PrintableItem item = text.Item();
    if (newPage) item.SetNewPage(true);
    Append(item);
}

void AddNoteView(const std::shared_ptr<hostlink::HostView>& view, ParametersCollection& Params) {
    AppendViewToPrintout(view, Params);
}

void AppendViewToPrintout(const std::shared_ptr<hostlink::HostView>& view, ParametersCollection& /*Params*/) {
    if (!view) return;
    Append(view->Item());
}

void AddResultsTable(bool is3D, ParametersCollection& Params) {
    host::Project* project = gKalvo().GetKalvoProject();
    if (project == nullptr) return;
    host::ResultTable table = project->CreateTable(host::ResultTableKind::SupportReactions, kResultsTableForm);
    if (is3D) {
        for (int32_t code : kReactions3D) table.AddColumn(code);
    } else {
        for (int32_t code : kReactionsPlane) table.AddColumn(code);
    }
    for (int32_t option : kTableOptions) SetResultsTableOption(table, option, kTrue);
    AppendTableToPrintout(table, Params);
}

void SetResultsTableOption(host::ResultTable& table, int32_t index, int32_t value) { table.SetOption(index, value); }

void AppendTableToPrintout(const host::ResultTable& table, ParametersCollection& /*Params*/) { Append(table.Item()); }

std::string GetNoteTemplatePath(const std::string& name) {
    if (state().noteLanguageCode.empty()) InitNoteLanguageCode();
    const std::string& code = state().noteLanguageCode;
    const std::string suffix = code.empty() || code == kFrench ? std::string() : "_" + code;
    return gKalvo().PathTo(host::ApplicationPreferences::kNoteTemplates) + name + suffix + ".rtf";
}

void InitNoteLanguageCode() {
    const host::ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
    if (preferences == nullptr) return;
    std::string code = core::Trim(std::to_string(preferences->Language(host::ApplicationPreferences::kNoteLanguage)));
    if (code.size() < 3) code.insert(0, 3 - code.size(), '0');
    state().noteLanguageCode = code;
}

std::string SavedNotePath(const std::string& noteTitle) {
    std::string path = std::filesystem::path(noteTitle).is_absolute()
                           ? noteTitle
                           : gKalvo().PathTo(host::ApplicationPreferences::kUserFiles) + noteTitle;
    if (!EndsWithRtf(path)) path += ".rtf";
    return path;
}

}  // namespace modDocumentation
