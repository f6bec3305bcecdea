#pragma once

#include <memory>
#include <string>

namespace ui {
class Form;
}

class clRParamForm;

// The Insert Bay dialog (design data/ui/frmInsertBay.xml): new bays as copies of the current bay,
// of a chosen bay, or the bays of a saved template, inserted after the bay selected in the main
// dialog's bay list, with the name and description given to every inserted bay. It works on the
// parameter form it is given, the main dialog's.
class frmInsertBay {
public:
    explicit frmInsertBay(clRParamForm& ParamForm);
    ~frmInsertBay();
    frmInsertBay(const frmInsertBay&) = delete;
    frmInsertBay& operator=(const frmInsertBay&) = delete;

    ui::Form& Form() const { return *form_; }
    // Shows the dialog modally; returns when it is closed.
    void ShowModal();

    // The design's file in the installed data folder.
    static std::string DesignPath();

private:
    void Initialize();
    void EnableOptions();
    void OK();
    // The number of copies typed, rounded; 0 (after a message) when it is below 1 or would take
    // the bay count beyond what a bay number can hold.
    int16_t NumberOfCopies();

    clRParamForm& paramForm_;
    std::unique_ptr<ui::Form> form_;
};
