#pragma once

namespace ui {
class Form;
}
class clRParamForm;

// The running wizard's main dialog as the start, end and tick procedures reach it: its window (the
// form of its controls) and its parameter form. Each wizard's main dialog is one.
class WizardDialog {
public:
    virtual ~WizardDialog() = default;

    virtual ui::Form& Form() = 0;
    virtual clRParamForm& ParamForm() = 0;
    // One blink step of the department highlighted on the dialog's climate map; nothing in a
    // dialog without one.
    virtual void BlinkDept() {}
};
