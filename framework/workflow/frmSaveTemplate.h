#pragma once

#include "framework/workflow/TemplateNameDialog.h"

// The Save Template dialog (design data/ui/frmSaveTemplate.xml): the templates listed by name (in
// the beam wizard its own only: a beam template is no place for a frame); Save writes the main
// dialog's parameters under the name in TextBox1, after asking when a template of that name exists.
class frmSaveTemplate : public TemplateNameDialog {
public:
    explicit frmSaveTemplate(clRParamForm& ParamForm);

    // Writes the template (trimmed name, then the last state); only when one was written does the
    // name as typed become the title. A template of that name is replaced only when the user says
    // Yes to the question; false when the user said No (nothing written), and for a name that
    // begins with "__" (the store's own tables), refused with a message. A blank name writes
    // nothing; a name the store refuses raises its error with the title unchanged.
    bool SaveAsTemplate();

private:
    bool Act() override { return SaveAsTemplate(); }
    void Initialize();
};
