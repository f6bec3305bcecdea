#include "frame/dialog/frmPostprocMngr.h"

#include "frame/dialog/modMain.h"
#include "framework/forms/WizardDialog.h"
#include "framework/forms/clRLang.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/workflow/DesignReport.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/modCalculate.h"
#include "framework/workflow/modDocumentation.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/core/Variant.h"
#include "platform/host/Project.h"
#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <system_error>

namespace {

// The plane kinds in the order they run and print; the position is the kind index.
using PlaneKind = modMain::StructureKind;
constexpr std::span<const PlaneKind> kPlaneKinds = std::span(modMain::kStructureKinds).subspan<1>();
constexpr int16_t kPurlinIndex = 1;
constexpr int16_t kBracingIndex = 2;
static_assert(kPlaneKinds[kPurlinIndex].kind == str2DPurling && kPlaneKinds[kBracingIndex].kind == str2DBracing);

constexpr const char* kReportPageCount = "REPORT_PAGE_COUNT";

// A path as the comparison sees it: absolute, "." and ".." resolved in the text. File names on
// Linux are case-sensitive, so the comparison is exact.
std::filesystem::path Absolute(const std::string& path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return (failed ? std::filesystem::path(path) : absolute).lexically_normal();
}

// Whether the host's current project is the model at path, by either name the project gives
// its file (its full path, its name).
bool IsCurrentProject(const std::string& path) {
    const host::Project* project = gKalvo().GetKalvoProject();
    if (project == nullptr) return false;
    const std::filesystem::path wanted = Absolute(path);
    for (const std::string& named : {project->FilePath(), project->FileName()}) {
        if (!named.empty() && Absolute(named) == wanted) return true;
    }
    return false;
}

// Opening a model goes on past a host call that fails: the current project then stays.
template <class Step>
void SkippingHostFailure(Step step) {
    try {
        step();
    } catch (const core::HostError&) {
    }
}

ParametersCollection& MainDialogParams() {
    WizardDialog* dialog = modMain::state().MainForm;
    if (dialog == nullptr) throw core::UiError("The main dialog is not running");
    return dialog->ParamForm().Params();
}

// Prints the note of the model open in the host as one report of a sequence; see
// PrintKTDReportAsSequenceItem. False when the user keeps the file the print would replace.
bool PrintOpenModelReport(bool first, int16_t& StartPageNumber) {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    const auto pageSetup = gKalvo().GetKalvoPageSetup();
    if (!engine || !pageSetup) return true;
    if (!modDocumentation::MayReplace(engine->PrintFile())) return false;
    rMain::AddNoteVariables();
    if (first) {
        // The sequence starts where the first model's page setup says, with the note its model
        // file keeps.
        StartPageNumber = core::ToInt16(pageSetup->FirstPageNumber());
        engine->StartComposition();
        engine->UpdateComposition();
    } else {
        // A later note follows the first on the same pages: composed again, so that the note
        // items see the sequence, and without the page header's title line.
        Workflow().ComposeNote(MainDialogParams());
        pageSetup->SetHeaderOption(host::PageSetup::kTitleLine, 0);
        pageSetup->SetFirstPageNumber(StartPageNumber);
    }
    engine->Print();
    hostlink::HostVariableManager& variables = pageSetup->Variables();
    if (variables.IsKnown(kReportPageCount)) {
        const double pages = std::nearbyint(core::Val(variables.Value(kReportPageCount).value_or("")));
        StartPageNumber = core::ToInt16(StartPageNumber + pages);
    }
    return true;
}

}  // namespace

std::string frmPostprocMngr::DesignPath() { return sys::InstalledDataDir() + "ui/frmPostprocMngr.xml"; }

frmPostprocMngr::frmPostprocMngr() : form_(ui::LoadDesign(DesignPath())) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    form.On("cmdBackToQV_Click", [this](ui::EventArgs&) { cmdBackToQV_Click(); });
    form.On("cmdOpen_Click", [this](ui::EventArgs&) { cmdOpen_Click(); });
    form.On("cmdPrintPreview_Click", [this](ui::EventArgs&) { cmdPrintPreview_Click(); });
    form.On("cmdPrintAll_Click", [this](ui::EventArgs&) { cmdPrintAll_Click(); });
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { UserForm_Initialize(); });
    form.On("UserForm_Terminate", [this](ui::EventArgs&) { UserForm_Terminate(); });
    if (const auto& makeView = modMain::state().makeOwnedView) view_ = makeView(form);
    form.Initialize();
}

frmPostprocMngr::~frmPostprocMngr() = default;

bool frmPostprocMngr::Visible() const { return form_->Visible(); }

void frmPostprocMngr::Show() { form_->Show(ui::ShowMode::Modeless); }

void frmPostprocMngr::Hide() { form_->Hide(); }

void frmPostprocMngr::Unload() { form_->Unload(); }

void frmPostprocMngr::UserForm_Initialize() {
    modPostproc::State& post = modPostproc::state();
    post.gIsMultiKTD = true;
    for (const PlaneKind& plane : kPlaneKinds) form_->Item(plane.option).SetEnabled(modMain::IsSelected(MainDialogParams(), plane));
    // The last kind of the run is the model left open in the host.
    ui::Control& bracings = form_->Item(kPlaneKinds[kBracingIndex].option);
    if (bracings.Enabled()) {
        bracings.SetValue(true);
        post.g2DType = kBracingIndex;
    } else {
        form_->Item(kPlaneKinds[kPurlinIndex].option).SetValue(true);
        post.g2DType = kPurlinIndex;
    }
}

void frmPostprocMngr::UserForm_Terminate() { modPostproc::state().gIsMultiKTD = false; }

void frmPostprocMngr::cmdBackToQV_Click() {
    if (const auto& progress = modMain::state().gStageProgress) progress->HideBackToQV();
}

bool frmPostprocMngr::OpenKTD(const std::string& path, bool forceOpen) {
    if (core::Trim(path).empty()) return false;
    if (!forceOpen && IsCurrentProject(path)) return true;
    // The print engine, page setup and structure are fetched anew for the opened file.
    gKalvo().clearKalvoServers();
    SkippingHostFailure([] { RKalvo::SetInteractive(false); });
    if (host::Project* project = gKalvo().GetKalvoProject()) SkippingHostFailure([&] { project->Open(path); });
    SkippingHostFailure([] { rMain::AddNoteVariables(); });
    SkippingHostFailure([] { RKalvo::SetInteractive(true); });
    return IsCurrentProject(path);
}

std::string frmPostprocMngr::SelectKind() {
    for (size_t index = 0; index < kPlaneKinds.size(); ++index) {
        if (!core::CBool(form_->Item(kPlaneKinds[index].option).Value())) continue;
        modPostproc::state().g2DType = static_cast<int16_t>(index);
        return modCalculate::KindModelPath(kPlaneKinds[index].kind);
    }
    return "";
}

bool frmPostprocMngr::OpenSelectedKind(std::string& path) {
    modPostproc::State& post = modPostproc::state();
    const int16_t openKind = post.g2DType;
    path = SelectKind();
    if (OpenKTD(path, false)) return true;
    // The host still holds the model it had: the note items keep following that one.
    post.g2DType = openKind;
    return false;
}

void frmPostprocMngr::cmdOpen_Click() {
    std::string path;
    OpenSelectedKind(path);
}

void frmPostprocMngr::cmdPrintPreview_Click() {
    try {
        std::string path;
        if (!OpenSelectedKind(path)) {
            // The print engine holds another model's note: nothing of this kind to preview.
            ReportNoModel("lblPreviewNoModel", path);
            return;
        }
        const auto engine = gKalvo().GetKalvoPrintEngine();
        if (!engine) return;
        engine->UpdateComposition();
        engine->PrintPreview();
    } catch (const core::HostError& failure) {
        ReportPrintFailure(failure.what());
    }
}

bool frmPostprocMngr::PrintKTDReportAsSequenceItem(const std::string& path, bool& first, int16_t& StartPageNumber) {
    // A kind whose model is not open in the host prints nothing: the print engine holds another
    // model's note.
    const bool printed = !OpenKTD(path, false) || PrintOpenModelReport(first, StartPageNumber);
    first = false;
    return printed;
}

void frmPostprocMngr::cmdPrintAll_Click() {
    std::vector<std::string> printed;
    try {
        PrintAll(printed);
    } catch (const core::HostError& failure) {
        ReportPrintFailure(failure.what());
    }
    modDocumentation::TellPrinted(printed);
}

void frmPostprocMngr::PrintAll(std::vector<std::string>& printed) {
    modPostproc::State& post = modPostproc::state();
    // The sequence is over however it ends.
    struct SequenceEnd {
        modPostproc::State& post;
        ~SequenceEnd() {
            post.gPrintIndex = 0;
            post.gIsMultiPrint = false;
        }
    };
    post.gIsMultiPrint = true;
    post.gIsFirstPrint = true;
    post.gPrintIndex = 0;
    int16_t StartPageNumber = 1;
    std::string lastPath;
    {
        const SequenceEnd end{post};
        for (size_t index = 0; index < kPlaneKinds.size(); ++index) {
            ui::Control& option = form_->Item(kPlaneKinds[index].option);
            if (!option.Enabled()) continue;
            const std::string path = modCalculate::KindModelPath(kPlaneKinds[index].kind);
            if (!OpenKTD(path, false)) {
                // The print engine holds another model's note: this kind is left out of the
                // sequence, and the note items keep following the model that is open.
                ReportNoModel("lblPrintNoModel", path);
                continue;
            }
            option.SetValue(true);
            lastPath = path;
            post.g2DType = static_cast<int16_t>(index);
            ++post.gPrintIndex;
            // The note of this kind finds its own design report.
            modNoteItems::RestoreDesignReport(static_cast<int16_t>(index));
            // A note whose file the user keeps ends the sequence: the notes after it number their
            // pages on from it.
            if (!PrintKTDReportAsSequenceItem(path, post.gIsFirstPrint, StartPageNumber)) break;
            const auto engine = gKalvo().GetKalvoPrintEngine();
            const std::string file = engine ? engine->PrintedFile() : std::string();
            if (!file.empty() && std::find(printed.begin(), printed.end(), file) == printed.end()) printed.push_back(file);
        }
    }
    // The last printed model is opened again, even though it is the current project.
    if (!lastPath.empty()) OpenKTD(lastPath, true);
}

void frmPostprocMngr::ReportNoModel(const char* caption, const std::string& path) {
    std::string text = frmTexts::Caption(caption);
    if (!core::Trim(path).empty()) text += "\n" + path;
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, ui::MessageIcon::Warning,
                                    ui::Services::ApplicationTitle());
}

void frmPostprocMngr::ReportPrintFailure(const std::string& reason) {
    ui::Services::MessageBox().Show(frmTexts::Caption("lblPrintFailed") + "\n" + reason, ui::MessageButtons::OK,
                                    ui::MessageIcon::Warning, ui::Services::ApplicationTitle());
}
