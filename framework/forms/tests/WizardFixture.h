#pragma once

#include "framework/forms/PageNavigation.h"
#include "framework/forms/WizardHooks.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modBays.h"
#include "framework/params/tests/StoreFixture.h"

#include "platform/ui/ButtonControls.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The hooks of the test wizard: each call is logged ("SelectSubPage 2"); a hook named in
// `failing` raises.
class LoggingHooks : public WizardHooks {
public:
    std::vector<std::string> log;
    std::string failing;

    void OnBuildParams(clRParamForm&) override { Note("OnBuildParams"); }
    void OnBeforeParamsTransfer(clRParamForm&) override { Note("OnBeforeParamsTransfer"); }
    void OnAfterParamsToControls(clRParamForm& form) override {
        Note("OnAfterParamsToControls");
        if (afterShown) afterShown(form);
    }
    void OnAfterControlsToParams(clRParamForm&) override { Note("OnAfterControlsToParams"); }
    void UpdateAllPages(clRParamForm&) override { Note("UpdateAllPages"); }
    void ValidatePages(clRParamForm&, clRPage* page) override { Note(page ? "ValidatePages page" : "ValidatePages"); }
    void OnMainPageChanged(clRParamForm& form) override {
        Note("OnMainPageChanged");
        form.PageMngr().ChangeMainPage(&form);
    }
    void SelectSubPage(int16_t BtnIndex, clRParamForm& form) override {
        Note("SelectSubPage " + std::to_string(BtnIndex));
        form.PageMngr().ChangePage(BtnIndex, &form);
    }
    std::function<void(clRParamForm&)> afterShown;

private:
    void Note(const std::string& call) {
        log.push_back(call);
        if (call.starts_with(failing) && !failing.empty()) throw core::HostError("hook failed: " + call);
    }
};

// The test wizard (tests/data/wizard.xml) on a store "Zorvan" in a temporary host folder whose
// shipped store holds an empty "__default": the parameter form is built as a wizard dialog builds
// it, the bay lists are the dialog's, the page bar holds five buttons, and "__default" has been read
// so that the definitions are on the parameters.
class WizardTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        WriteStore(ShippedStore(), {{"__default", {}}}, "25.0");
        dialog = ui::LoadDesign(std::string(ZORVAN_TEST_DATA_DIR) + "/wizard.xml");
        modBays::InitBays("Bay", &dialog->Get<ui::ListBox>("ListBoxBays"), &dialog->Get<ui::ComboBox>("ComboBoxBayID"));
        MakeForm();
    }
    void TearDown() override {
        form.reset();
        StoreTest::TearDown();
    }

    void MakeForm() {
        form = std::make_unique<clRParamForm>();
        form->SetForm(dialog.get());
        form->SetHooks(&hooks);
        form->BuildParams();
        form->BuildPages();
        PageNavigation::GivePageBarToForm(*form);
        form->ReadDefault();
        hooks.log.clear();
    }

    clRParameter& Par(const std::string& name) {
        clRParameter* par = form->Params().Item(name);
        if (!par) throw std::logic_error("no parameter " + name);
        return *par;
    }
    ui::Control& Ctl(const std::string& name) { return dialog->Item(name); }

    LoggingHooks hooks;
    std::unique_ptr<ui::Form> dialog;
    std::unique_ptr<clRParamForm> form;
};
