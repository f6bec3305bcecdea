#pragma once

#include "framework/workflow/TemplateNameDialog.h"

// The Open Template dialog (design data/ui/frmOpenTemplate.xml): the templates of the running
// wizard, or of both wizards, listed by name; Open reads the named template into the main dialog,
// or, for a template that the other wizard wrote, leaves the switch to that wizard to the tick.
class frmOpenTemplate : public TemplateNameDialog {
public:
    explicit frmOpenTemplate(clRParamForm& ParamForm);

    // The template named in TextBox1, trimmed: nothing for a name that is no template or whose
    // owner is neither wizard; for the other wizard's template gLaunchProgram and gLaunchTemplate
    // are set and nothing is read; otherwise the template is read and shown and becomes the title.
    void OpenSelectedTemplate();

private:
    bool Act() override {
        OpenSelectedTemplate();
        return true;
    }
    void Initialize();
    // The list anew, filtered to this program's templates while OptionButtonCurrentPrgOnly is set.
    void FillList();
};
