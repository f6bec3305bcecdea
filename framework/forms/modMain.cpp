#include "framework/forms/modMain.h"

#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmTexts.h"
#include "framework/forms/modCommonDialog.h"
#include "framework/forms/modCtrlMngr.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Strings.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/ui/UserInput.h"

#include <exception>
#include <filesystem>
#include <vector>

namespace modMain {

namespace {

using host::ApplicationPreferences;

void ShowError(const std::string& text) {
    ui::Services::MessageBox().Show(text, ui::MessageButtons::OK, ui::MessageIcon::Critical,
                                    ui::Services::ApplicationTitle());
}

bool IsPrintPreviewOpen() {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    return engine && engine->IsPreviewOpen();
}

// The pending switch to the other wizard, tried once: the switch is dropped first, so that a start
// that fails is reported once and this program goes on.
void SwitchProgram() {
    State& s = state();
    const std::string program = s.gLaunchProgram;
    const std::string templateName = s.gLaunchTemplate;
    s.gLaunchProgram.clear();
    s.gLaunchTemplate.clear();
    const std::string executable = WizardExecutable(program);
    if (executable.empty()) {
        ShowError(frmTexts::Caption("lblUnknownProgram") + " " + program);
        return;
    }
    const std::string path = gKalvo().PathTo(ApplicationPreferences::kProgram) + executable;
    std::vector<std::string> arguments;
    if (!templateName.empty()) arguments.push_back(templateName);
    try {
        ui::Services::Programs().Start(path, arguments, ui::ProgramWindow::MinimizedWithFocus);
    } catch (const std::exception& error) {
        ShowError(frmTexts::Caption("lblProgramNotStarted") + " " + path + "\n" + error.what());
        return;
    }
    s.gClosing = true;
    if (s.MainForm) {
        ui::Form& dialog = s.MainForm->Form();
        dialog.Hide();
        dialog.Unload();
    }
    EndApplication();
}

void Tick() {
    State& s = state();
    if (!s.gLaunchProgram.empty()) {
        SwitchProgram();
        return;
    }
    if (s.gClosing || !s.MainForm || !s.gStageProgress) return;
    ui::Form& dialog = s.MainForm->Form();
    StageProgress& progress = *s.gStageProgress;
    const auto minimised = [&dialog] { return dialog.WindowState() == ui::WindowState::Minimized; };

    // A minimised wizard is never left alone: the back-to-host window stands in for it.
    if (minimised() && !progress.IsBackToQVOn() && !progress.IsProgressOn()) progress.ShowBackToQV();
    bool forceAlign = false;
    if (IsPrintPreviewOpen()) {
        // The host's print preview has the user: the wizard steps aside and takes no input.
        if (progress.IsQVOn()) progress.HideQV();
        dialog.SetEnabled(false);
    } else {
        if (!dialog.Enabled()) {
            dialog.SetEnabled(true);
            if (minimised()) dialog.Hide();
        }
        if (minimised() && dialog.Enabled() && dialog.Visible()) dialog.Hide();
        if (!progress.IsQVOn()) progress.ShowQV();
        if (minimised()) forceAlign = progress.IsBackToQVOn() && !progress.IsBackToQVVisible();
    }
    if (progress.IsBackToQVOn() || progress.IsProgressOn()) {
        progress.BackToQVEnsureVisible(forceAlign);
    } else {
        s.MainForm->BlinkDept();
    }
}

}  // namespace

State& state() {
    static State s;
    return s;
}

void ResetState() {
    state() = State{};
    modCtrlMngr::gUnitsSignature().clear();
}

bool Main(const std::function<std::unique_ptr<WizardDialog>()>& makeDialog) {
    State& s = state();
    s.gSplash = std::make_unique<clRSplash>();
    s.gPreviewOnly = false;
    s.gClosing = false;
    s.gLaunchProgram.clear();
    s.gLaunchTemplate.clear();
    rMain::InitFileServices();
    s.gStageProgress = Workflow().NewStageProgress();
    frmTexts::Reset();
    frmTexts::Install();
    s.gTexts = true;
    hostlink::Services().onHostPreferencesChanged = [] { ui::RunGuarded(OnHostPreferencesChanged); };
    hostlink::Services().advanceStage = [](int32_t id) { Workflow().AdvanceStage(id); };
    s.gTimer = std::make_unique<clRTimer>([] { CheckHostState(); });
    try {
        s.dialog = makeDialog();
    } catch (const std::exception& error) {
        // No half-built dialog is left: the set-up's failure is named once and the program ends.
        s.MainForm = nullptr;
        s.dialog.reset();
        s.gSplash.reset();
        ShowError(error.what());
        EndApplication();
        return false;
    }
    s.MainForm = s.dialog.get();
    modCommonDialog::SetMainForm(&s.dialog->Form());
    s.dialog->Form().Show(ui::ShowMode::Modeless);
    return true;
}

void EndApplication() {
    State& s = state();
    // Without a host there is nobody to hand back to.
    if (const auto app = gKalvo().GetKalvoApplication()) app->SetUserControl(true);
    if (!s.gTexts) return;
    frmTexts::Reset();
    s.gTexts = false;
    s.MainForm = nullptr;
    if (s.gTimer) {
        s.gTimer->StopTimer();
        s.endedTimer = std::move(s.gTimer);
    }
    modCommonDialog::SetMainForm(nullptr);
    rMain::ReleaseNoteVariables();
    if (s.gStageProgress) {
        s.gStageProgress->Terminate();
        s.endedProgress = std::move(s.gStageProgress);
    }
    hostlink::Services().onHostPreferencesChanged = [] {};
}

bool HasEnded() {
    const State& s = state();
    return !s.dialog || !s.dialog->Form().IsLoaded();
}

bool CloseFromHostWindow() {
    WizardDialog* dialog = state().MainForm;
    if (!dialog) return true;
    if (ui::Control* close = dialog->Form().FindControl("CommandButtonClose")) ui::UserInput::Click(*close);
    return HasEnded();
}

void CheckHostState() {
    try {
        Tick();
    } catch (const std::exception& error) {
        ui::Services::Log().Write(std::string("Tick: ") + error.what());
    }
}

void OnHostPreferencesChanged() {
    State& s = state();
    if (!s.MainForm) return;
    const std::string old = modCtrlMngr::gUnitsSignature();
    modCtrlMngr::SaveUnitsSignature();
    if (modCtrlMngr::gUnitsSignature() == old) return;
    clRParamForm& form = s.MainForm->ParamForm();
    modCtrlMngr::UpdateUnitsLabel(form);
    // Read while the units cache still holds the old coefficients, shown with the new ones.
    form.ControlsToParams();
    form.InitParamsUnits();
    form.ParamsToControls();
}

int32_t DefaultDialogFlags() { return 0; }

std::string HelpFileName(int32_t language) {
    std::string digits = std::to_string(language);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return gKalvo().PathTo(ApplicationPreferences::kHelp) + state().helpBase + digits + ".chm";
}

std::string HostHelpFile() {
    ApplicationPreferences* preferences = gKalvo().GetKalvoPreferences();
    if (!preferences) return "";
    return HelpFileName(preferences->Language(ApplicationPreferences::kInterfaceLanguage));
}

void ShowHelp() {
    std::string file = state().helpFile.empty() ? HostHelpFile() : state().helpFile;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(file).replace_extension(".html"), error)) {
        file = HelpFileName(ApplicationPreferences::kEnglish);
    }
    ui::Services::Help().Show(file, "");
}

std::string WizardExecutable(const std::string& programName) {
    if (core::IEquals(programName, "Zorvan")) return "zorvan";
    if (core::IEquals(programName, "Kivra")) return "kivra";
    return "";
}

}  // namespace modMain
