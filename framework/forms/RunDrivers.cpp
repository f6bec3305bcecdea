#include "framework/forms/RunDrivers.h"

#include "framework/forms/InputChecks.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/frmSectionBrowser.h"
#include "framework/forms/modMain.h"
#include "framework/hostlink/DialogLink.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

#include <exception>

namespace modMain {

clRParamForm& MainParamForm() {
    WizardDialog* dialog = state().MainForm;
    if (!dialog) throw core::UiError("The main dialog is not running");
    return dialog->ParamForm();
}

StageProgress& Progress() {
    static StageProgress none;
    return state().gStageProgress ? *state().gStageProgress : none;
}

void ClosePrintPreview() {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    if (engine && engine->IsPreviewOpen()) engine->ClosePreview();
}

void SetProjectCode(int32_t kind, clRParamForm& ParamForm, const std::string& parameter) {
    host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences();
    clRParameter* par = ParamForm.Params().Item(parameter);
    if (preferences && par) preferences->SetCurrentCode(kind, par->AsString());
}

void HandHostBack() {
    RKalvo::SetInteractive(true);
    gKalvo().ActivateKalvoApp();
}

clRParamForm* CheckedRunForm() {
    ClosePrintPreview();
    clRParamForm& form = MainParamForm();
    return InputChecks::PagesAllowRun(form) ? &form : nullptr;
}

void ReadDialogIntoLast(clRParamForm& ParamForm) {
    ParamForm.ControlsToParams();
    ParamForm.WriteLast();
}

void InstallDialogLink(hostlink::DialogLink& link) {
    link.previewOnly = [] { return state().gPreviewOnly; };
    link.dialogCaption = [](std::string_view control) {
        WizardDialog* dialog = state().MainForm;
        const ui::Control* found = dialog ? dialog->Form().FindControl(control) : nullptr;
        return found ? found->Caption() : std::string();
    };
    link.refreshDialog = [] {
        if (WizardDialog* dialog = state().MainForm) dialog->ParamForm().ParamsToControls();
    };
}

void RunDriver(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const std::exception& error) {
        state().gPreviewOnly = false;
        try {
            Progress().Hide();
            HandHostBack();
        } catch (const std::exception&) {
            // The failure is already being reported; the host is as the failed step left it.
        }
        std::string message = error.what();
        try {
            // The box whose value the host refused, so that the user knows what to change.
            if (state().MainForm) {
                const std::string box = InputChecks::BoxOfFailure(state().MainForm->ParamForm(), message);
                if (!box.empty()) message += "\n" + box;
            }
        } catch (const std::exception&) {
            // The failure itself is still reported.
        }
        ui::Services::MessageBox().Show(message, ui::MessageButtons::OK, ui::MessageIcon::Critical,
                                        ui::Services::ApplicationTitle());
    }
}

namespace {

// The main dialog steps back for the length of a command and is top-most again at its end.
class SteppedBack {
public:
    SteppedBack(uintptr_t window, BrowserStepBack stepBack) : window_(window) {
        if (stepBack == BrowserStepBack::InFront) {
            ui::Services::Windows().BringToTop(window_);
        } else {
            ui::Services::Windows().SetNotTopMost(window_);
        }
    }
    ~SteppedBack() { ui::Services::Windows().SetTopMost(window_); }
    SteppedBack(const SteppedBack&) = delete;
    SteppedBack& operator=(const SteppedBack&) = delete;

private:
    uintptr_t window_;
};

}  // namespace

void EditProfilesDatabase(BrowserStepBack stepBack, const std::function<void(clRParamForm&)>& refill) {
    clRParamForm& form = MainParamForm();
    const SteppedBack steppedBack(state().MainForm->Form().hWnd(), stepBack);
    {
        frmSectionBrowser browser;
        browser.ShowModal();
    }
    form.ControlsToParams();
    refill(form);
    form.ParamsToControls();
}

}  // namespace modMain
