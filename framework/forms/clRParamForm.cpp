#include "framework/forms/clRParamForm.h"

#include "framework/forms/frmTexts.h"
#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/params/WizardProgram.h"
#include "framework/params/modBays.h"

#include "platform/db/Database.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

#include <cctype>

namespace {

std::vector<std::string>& ProgramArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

// The hooks of a dialog that adds nothing of its own.
WizardHooks& NoHooks() {
    static WizardHooks none;
    return none;
}

constexpr const char* kCaptionStem = "KALVO QV 2D/3D - ";

}  // namespace

void SetProgramArguments(const std::vector<std::string>& arguments) { ProgramArguments() = arguments; }

std::string ProgramCommandLine() { return core::Trim(core::Join(ProgramArguments(), " ")); }

clRParamForm::clRParamForm() : hooks_(&NoHooks()) {
    params_.mBay = 1;
    paramDB_.SetDbName(kFrameWizard.PrgName);
    paramDB_.InitDB();
}

clRParamForm::~clRParamForm() { paramDB_.CloseDB(); }

void clRParamForm::SetHooks(WizardHooks* hooks) { hooks_ = hooks ? hooks : &NoHooks(); }

void clRParamForm::AddParamFromControl(ui::Control& Ctrl) {
    const std::string name = Ctrl.Name();
    std::string p = GetParNameFromControlName(name);
    if (!p.empty()) {
        if (!Ctrl.Tag().empty()) p.clear();  // a mirror control names its parameter in its Tag
    } else {
        p = GetParNameFromControlTag(Ctrl);
    }
    if (p.empty()) return;
    if (core::Val(p) > 0) {
        ui::Services::MessageBox().Show("Wrong parameter name: " + name + "->" + p, ui::MessageButtons::OK,
                                        ui::MessageIcon::None, ui::Services::ApplicationTitle());
    }
    clRParameter& par = params_.Add(p);
    par.SetControl(&Ctrl);
    par.SetControlName(name);
    par.SetParName(p);
    par.SetParDescription(name + "/" + p);
}

void clRParamForm::SetParamValue(const std::string& ParamName, const std::string& ParamValue) {
    if (clRParameter* par = params_.Item(ParamName)) par->SetValue4(ParamValue);
}

std::string clRParamForm::GetParamValue(const std::string& ParamName) {
    clRParameter* par = params_.Item(ParamName);
    return par ? par->AsString(false) : std::string();
}

void clRParamForm::BuildParamsFromStatus() {
    AddParam("StatusMainPage");
    AddParam("StatusSubPage");
    AddParam("StatusVisiblePages");
    params_.Item("StatusMainPage")->SetValue2(0);
    params_.Item("StatusSubPage")->SetValue2(0);
    params_.Item("StatusVisiblePages")->SetValue4("");
    params_.ClearHiddenTemplates();
    params_.ClearSelectedTemplates();
}

void clRParamForm::BuildExtraParams() {
    AddParam("PrgName");
    params_.Item("PrgName")->SetValue4(RunningProgram().PrgName);
    const std::string count = modBays::BayCountName();
    AddParam(count);
    params_.Item(count)->SetValue2(1);
}

void clRParamForm::BuildParamsFromControls() {
    if (!form_) return;
    const ui::ControlCollection controls = form_->Controls();
    const int n = controls.Count();
    for (int i = 0; i < n; ++i) AddParamFromControl(controls.Item(i));
}

void clRParamForm::BuildParams() {
    params_.Clear();
    BuildParamsFromStatus();
    BuildParamsFromControls();
    BuildExtraParams();
    hooks_->OnBuildParams(*this);
}

void clRParamForm::BuildPagesFromControls() {
    if (!form_) return;
    for (const char* name : {"pageConnections", "pageFooting", "pageCraneGirder", "pageSeismic"}) HiddenPages.insert(name);
    BuildPagesFromContainer(nullptr, 0);
}

void clRParamForm::BuildPagesFromContainer(ui::Page* container, int level) {
    const ui::Container& scope = container ? static_cast<const ui::Container&>(*container) : *form_;
    const std::string parentName = container ? container->Name() : std::string("MainFrame");
    const ui::ControlCollection controls = scope.Controls();
    const int n = controls.Count();
    for (int i = 0; i < n; ++i) {
        auto* multiPage = dynamic_cast<ui::MultiPage*>(&controls.Item(i));
        if (!multiPage || !multiPage->Parent() || !core::IEquals(multiPage->Parent()->Name(), parentName)) continue;
        const int m = multiPage->Pages().Count();
        for (int j = 0; j < m; ++j) {
            ui::Page& page = multiPage->Pages().Item(j);
            clRPage& pg = pages_.Add(page.Name());
            pg.Control = &page;
            pg.ControlName = page.Name();
            pg.pageName = page.Name();
            if (HiddenPages.contains(page.Name())) pg.HiddenEntirely = true;
            if (level > 0) {
                pg.Index1 = static_cast<int16_t>(container->Index());
                pg.Index2 = static_cast<int16_t>(page.Index());
            } else {
                pg.Index1 = static_cast<int16_t>(page.Index());
                pg.Index2 = -1;
                BuildPagesFromContainer(&page, level + 1);
            }
        }
    }
}

void clRParamForm::StatusToForm() {
    auto* mainPages = form_ ? dynamic_cast<ui::MultiPage*>(form_->FindControl("MultiPage1")) : nullptr;
    const int16_t mainPage = params_.Item("StatusMainPage")->AsInteger();
    // Only a damaged template names a page that is not there: the page shown then stays.
    if (mainPages && mainPage >= 0 && mainPage < mainPages->Pages().Count()) {
        mainPages->SetValue(core::Variant(static_cast<int32_t>(mainPage)));
    }
    hooks_->OnMainPageChanged(*this);
    hooks_->SelectSubPage(params_.Item("StatusSubPage")->AsInteger(), *this);
}

void clRParamForm::InitParamsUnits() { UnitsCache().ReinitUnits(); }

bool clRParamForm::IsParamChangingModificationStatus(const clRParameter& par) const {
    return !ParamsNotChangingModificationStatus.contains(par.ParName());
}

void clRParamForm::setFormName(const std::string& title) {
    if (title.empty() || core::IEquals(title, "__LAST")) return;
    std::string rest = title.starts_with("__") ? title.substr(2) : title;
    if (!rest.empty()) rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (form_) form_->SetCaption(kCaptionStem + rest);
}

// Templates

void clRParamForm::ReadTemplate(const std::string& TemplateName) {
    BuildParams();
    paramDB_.ReadTemplate(TemplateName, params_);
    IsModified = false;
    InitParamsUnits();
    setFormName(TemplateName);
}

void clRParamForm::WriteTemplate(const std::string& TemplateName) {
    paramDB_.WriteTemplate(TemplateName, params_);
    IsModified = false;
    setFormName(TemplateName);
}

void clRParamForm::ReadDefault() {
    if (paramDB_.RecordSetExists(clRParamDB::DEFAULT_TEMPLATE_NAME())) ReadTemplate(clRParamDB::DEFAULT_TEMPLATE_NAME());
}

bool clRParamForm::HoldsOwnLast() {
    const std::string last = clRParamDB::LAST_TEMPLATE_NAME();
    return paramDB_.RecordSetExists(last) && core::IEquals(paramDB_.GetTablePrgName(last), RunningProgram().PrgName);
}

// Both wizards share the store: the other wizard's "__last" would show its state (and hide pages
// after its page list), so this wizard then starts from "__default".
void clRParamForm::ReadLast() {
    if (HoldsOwnLast()) {
        ReadTemplate(clRParamDB::LAST_TEMPLATE_NAME());
    } else {
        ReadDefault();
    }
}

void clRParamForm::ReadStartupTemplate() {
    const std::string name = ProgramCommandLine();
    if (!name.empty() && paramDB_.RecordSetExists(name)) {
        ReadTemplate(name);
    } else {
        ReadLast();
    }
}

// Preview and Start work from the dialog's values: a store that cannot keep them (damaged,
// read-only, gone) must not stop the run. The user hears of it once in the program's life.
void clRParamForm::WriteLast() {
    const bool modified = IsModified;
    try {
        if (!paramDB_.RecordSetExists(clRParamDB::DEFAULT_TEMPLATE_NAME())) WriteTemplate(clRParamDB::DEFAULT_TEMPLATE_NAME());
        WriteTemplate(clRParamDB::LAST_TEMPLATE_NAME());
    } catch (const core::Error& error) {
        if (!lastNotKeptTold_) {
            lastNotKeptTold_ = true;
            ShowStoreTrouble("lblLastNotKept", error);
        }
    }
    IsModified = modified;
}

void clRParamForm::ShowStoreTrouble(const char* what, const core::Error& error) const {
    ui::Services::MessageBox().Show(frmTexts::Caption(what) + "\n" + paramDB_.DbPath() + "\n" + error.what() + "\n\n" +
                                        frmTexts::Caption("lblStoreRemedy"),
                                    ui::MessageButtons::OK, ui::MessageIcon::Warning, ui::Services::ApplicationTitle());
}

void clRParamForm::OnReadDefault() {
    ReadDefault();
    ParamsToControlsWithDelayedPageChanges();
}

void clRParamForm::OnReadTemplate(const std::string& TemplateName) {
    const std::string name = core::Trim(TemplateName);
    if (name.empty()) return;
    ReadTemplate(name);
    ParamsToControlsWithDelayedPageChanges();
    StatusToForm();
}

bool clRParamForm::OnWriteTemplate(const std::string& TemplateName) {
    const std::string name = core::Trim(TemplateName);
    if (name.empty()) return false;
    ControlsToParams();
    try {
        WriteTemplate(name);
    } catch (const core::Error& error) {
        ShowStoreTrouble("lblTemplateNotSaved", error);
        return false;
    }
    WriteLast();
    return true;
}
