#pragma once

#include <memory>
#include <string>

namespace ui {
class Form;
}

class clRParamForm;

// What the open and the save template dialogs share: a list of template names (ListBox1) whose
// chosen row fills the name box (TextBox1), one button that acts on the name and closes the
// dialog (a double click on a row chooses it and does the same), Cancel, and the main dialog's
// template title, which both dialogs propose and change. A dialog is made for each use and acts
// on the parameter form it is given, the running main dialog's.
class TemplateNameDialog {
public:
    TemplateNameDialog(const TemplateNameDialog&) = delete;
    TemplateNameDialog& operator=(const TemplateNameDialog&) = delete;

    ui::Form& Form() const { return *form_; }
    // Shows the dialog modally in front of the host's main window; returns when it is closed.
    void ShowModal();

    // The design of a dialog in the installed data folder.
    static std::string DesignPath(const std::string& formName);

protected:
    // Loads and translates the design; actionButton's Click does Act, then the dialog unloads.
    TemplateNameDialog(clRParamForm& ParamForm, const std::string& formName, const std::string& actionButton);
    virtual ~TemplateNameDialog();

    // What the dialog's button does with the name in TextBox1; false keeps the dialog open (the
    // user declined to replace a template and may type another name).
    virtual bool Act() = 0;

    std::string TemplateName() const;
    void SetTemplateName(const std::string& name);
    // The text of the main dialog's textboxTemplateTitle ("" without one).
    std::string TemplateTitle() const;
    // The title becomes the name: the "TemplateTitle" parameter, then its box.
    void SetTemplateTitle(const std::string& name);

    clRParamForm& paramForm_;
    std::unique_ptr<ui::Form> form_;

private:
    void TakeChosenRow();
    // Act, then unload, also when Act fails: the dialog never outlives its one use.
    void ActAndUnload();
};
