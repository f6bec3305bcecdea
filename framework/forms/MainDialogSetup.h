#pragma once

#include <functional>
#include <memory>
#include <span>

class clRParamForm;
class WizardDialog;
class WizardHooks;

// The creation of a wizard's main dialog, the same in both wizards around each wizard's own page
// set-up.
namespace MainDialogSetup {

// The bay (span) lists of a main dialog: the per-bay name prefix ("Bay", "Span") and the list box
// and combo box that show the bays.
struct BayLists {
    const char* prefix;
    const char* listBox;
    const char* comboBox;
};

// The dialog becomes MainForm, is translated (its item texts with the string table's labels named
// in stringTableItems, ItemTexts::AddStringTableItems) and docked into the host's view window; its bay
// lists are set up; its parameter form is made into ParamForm with the wizard's hooks, and builds
// its parameters and pages. Then the wizard's own set-up runs (setUpPages: handlers that hold the
// parameter form, services, page controls). Last the start-up template is read and shown with the
// page changes delayed, the first main page is selected, the help file of the host's language is
// taken and the splash closes.
void Initialize(WizardDialog& dialog, std::unique_ptr<clRParamForm>& ParamForm, WizardHooks& hooks, const BayLists& bays,
                std::span<const char* const> stringTableItems, const std::function<void(clRParamForm&)>& setUpPages);

}  // namespace MainDialogSetup
