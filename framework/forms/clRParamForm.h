#pragma once

#include "framework/forms/ItemTexts.h"
#include "framework/forms/PagesCollection.h"
#include "framework/forms/WizardHooks.h"
#include "framework/forms/clRPageMngr.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParamDB.h"
#include "framework/params/clRParamUtl.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ui {
class CommandButton;
class Control;
class Form;
class Image;
class Page;
}  // namespace ui

// The program's command line: its arguments joined by single blanks, trimmed. The start-up sets
// the arguments; the start-up template is read from it.
void SetProgramArguments(const std::vector<std::string>& arguments);
std::string ProgramCommandLine();

// A wizard dialog tied to the wizard's one parameter set: every control bound to a parameter by
// its name or its Tag becomes a parameter, values move between the controls, the parameters and
// the templates of the store "Zorvan", and the dialog's multi-pages become the page model that the
// page-button bar (PageMngr) shows. The wizard's own dialog joins in through its WizardHooks.
//
// The form neither owns the dialog nor its controls: the dialog must outlive it.
class clRParamForm {
public:
    clRParamForm();
    ~clRParamForm();
    clRParamForm(const clRParamForm&) = delete;
    clRParamForm& operator=(const clRParamForm&) = delete;

    // Set for the whole of ParamsToControls: every transfer then returns at once, and the dialog
    // procedures that would read controls into parameters do nothing.
    bool ParamsToControlsInProgress = false;
    // Set by the first ParamsToControls.
    bool WasParamsToControls = false;
    // Set while the parameters are shown with page refreshes held back.
    bool LockPageChanges = false;
    // The parameters were changed through the controls since a template was last read or written.
    bool IsModified = false;

    clRParamDB& ParamDB() { return paramDB_; }
    // The ten page buttons and their status pictures in bar order (button i at index i), filled by
    // the dialog's page set-up; not owned.
    std::vector<ui::CommandButton*> PageButtons;
    std::vector<ui::Image*> PageImages;
    clRPageMngr& PageMngr() { return pageMngr_; }
    // The sub page shown last; nullptr before the first page change.
    clRPage* LastPage = nullptr;
    // The main page shown last; -1 before the first.
    int16_t LastMainPage = -1;
    const clRParamUtl& ParamUtl() const { return paramUtl_; }
    // Names of text parameters whose change does not set IsModified (any case).
    std::unordered_set<std::string, core::IHash, core::IEqual> ParamsNotChangingModificationStatus;
    PagesCollection& Pages() { return pages_; }
    const PagesCollection& Pages() const { return pages_; }
    // Names of the pages never shown in this wizard (case heeded).
    std::unordered_set<std::string> HiddenPages;
    ParametersCollection& Params() { return params_; }
    ui::Form* Form() const { return form_; }
    void SetForm(ui::Form* form) { form_ = form; }
    // The dialog's item texts that its translation changed (ItemTexts::OfTranslatedDialog): first
    // in every transfer, a combo box's parameter, of any bay, that holds an item's designed text
    // takes the item's translated text, so that a template written on a host of another language
    // (the shipped "__default" among them) names items that the lists, the page rules and the
    // generators know.
    void SetItemTexts(ItemTexts texts) { itemTexts_ = std::move(texts); }
    // The item texts, for a wizard to add the items of its own data (the covers).
    ItemTexts& EditItemTexts() { return itemTexts_; }

    // The wizard dialog's hooks; nullptr puts back the ones that do nothing. Not owned.
    void SetHooks(WizardHooks* hooks);
    WizardHooks& Hooks() const { return *hooks_; }

    void AddParam(const std::string& ParName) { params_.AddParam(ParName); }
    // Binds one control to its parameter (by its name's prefix, else by "PAR=" in its Tag).
    void AddParamFromControl(ui::Control& Ctrl);
    // Stores the text as the parameter's value; nothing for a name that is no parameter.
    void SetParamValue(const std::string& ParamName, const std::string& ParamValue);
    // The parameter's value as text in base units; "" for a name that is no parameter.
    std::string GetParamValue(const std::string& ParamName);

    void BuildParamsFromStatus();
    void BuildExtraParams();
    void BuildParamsFromControls();
    void BuildPagesFromControls();
    // The parameter set anew: status parameters, one per bound control, the program's name and the
    // bay count, then the hook OnBuildParams.
    void BuildParams();
    // The page model from the multi-pages of the dialog's MainFrame, two levels; once per dialog.
    void BuildPages() { BuildPagesFromControls(); }

    // Templates (the store "Zorvan", shared by both wizards).
    void OnReadDefault();
    void OnReadTemplate(const std::string& TemplateName);
    // Answers whether a template was written: false for a blank name and for a store that cannot
    // take it, which the user is told in words that name the file.
    bool OnWriteTemplate(const std::string& TemplateName);
    void ReadDefault();
    void ReadLast();
    void ReadStartupTemplate();
    // Keeps the dialog's values as "__last" (and "__default" when the store lacks it); a store that
    // cannot take them is told once and the caller goes on.
    void WriteLast();
    void ReadTemplate(const std::string& TemplateName);
    void WriteTemplate(const std::string& TemplateName);

    // Transfers between a parameter and its control, and between all of them. ToControl and
    // FromControl skip each step that fails.
    void ToControl(clRParameter& par);
    void FromControl(clRParameter& par);
    void ParamsToControls();
    void ParamsToControlsWithDelayedPageChanges();
    void ControlsToParams();

    // Shows the main and sub page that the status parameters name.
    void StatusToForm();
    void SetBay(int16_t bay) { params_.mBay = bay; }
    int16_t GetBay() const { return params_.mBay; }
    std::string GetControlTypeFromControlName(const std::string& CtrlName) const {
        return paramUtl_.GetControlTypeFromControlName(CtrlName);
    }
    std::string GetParNameFromControlName(const std::string& CtrlName) const {
        return paramUtl_.GetParNameFromControlName(CtrlName);
    }
    std::string GetParNameFromControlTag(const ui::Control& Ctrl) const { return paramUtl_.GetParNameFromControlTag(Ctrl); }
    // Has the units cache read the host's unit coefficients again.
    void InitParamsUnits();
    bool IsParamChangingModificationStatus(const clRParameter& par) const;
    // The dialog's caption from a template name.
    void setFormName(const std::string& title);

private:
    void BuildPagesFromContainer(ui::Page* container, int level);
    // Whether the store holds "__last" written by the running wizard.
    bool HoldsOwnLast();
    // Item texts as designed in the combo boxes' parameters become the translated ones (SetItemTexts).
    void TranslateItemParams();
    // A warning that names the store's file, what failed and what the user can do.
    void ShowStoreTrouble(const char* what, const core::Error& error) const;

    ParametersCollection params_;
    PagesCollection pages_;
    clRParamDB paramDB_;
    clRPageMngr pageMngr_;
    clRParamUtl paramUtl_;
    WizardHooks* hooks_;
    ui::Form* form_ = nullptr;
    ItemTexts itemTexts_;
    bool lastNotKeptTold_ = false;
};
