#pragma once

#include <cstdint>

class clRParamForm;
class clRPage;

// The procedures by which a wizard's own dialog joins the parameter form: after the parameters are
// built, around every transfer between controls and parameters, to refresh and validate the pages
// and to show a main or sub page. Each wizard's dialog fills the ones it needs; by default they do
// nothing.
class WizardHooks {
public:
    virtual ~WizardHooks() = default;
    // Last in BuildParams: adds the wizard's parameters that belong to no control.
    virtual void OnBuildParams(clRParamForm&) {}
    // First in ParamsToControls (while the transfer flag is set) and in ControlsToParams.
    virtual void OnBeforeParamsTransfer(clRParamForm&) {}
    // Last in ParamsToControls: shows what the bound controls cannot show.
    virtual void OnAfterParamsToControls(clRParamForm&) {}
    // Last in ControlsToParams: stores what the bound controls cannot carry.
    virtual void OnAfterControlsToParams(clRParamForm&) {}
    // After the parameters were shown with page changes locked: refreshes every page.
    virtual void UpdateAllPages(clRParamForm&) {}
    // Sets Valid and Inactive of one page, or of every page when page is nullptr.
    virtual void ValidatePages(clRParamForm&, clRPage* /*page*/) {}
    // Rebuilds the page-button bar for the main page shown.
    virtual void OnMainPageChanged(clRParamForm&) {}
    // Shows the sub page of a page button.
    virtual void SelectSubPage(int16_t /*BtnIndex*/, clRParamForm&) {}
};
