#pragma once

#include "framework/forms/PagesCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Form;
class ListBox;
}  // namespace ui

class clRParamForm;

// The Preferences dialog (design data/ui/frmPref.xml): the user hides wizard pages and the host's
// note templates that the main dialog offers. It works on copies: OK writes the pages' Hidden flags
// back into the main dialog's parameter form (which rebuilds the page-button bar and hides or shows
// the main pages) and rewrites the hidden-template list of the parameters; Cancel or closing the
// window changes nothing. Both wizards use it.
class frmPref {
public:
    explicit frmPref(clRParamForm& ParamForm);
    ~frmPref();
    frmPref(const frmPref&) = delete;
    frmPref& operator=(const frmPref&) = delete;

    ui::Form& Form() const { return *form_; }
    // Shows the dialog modally; returns when it is closed.
    void ShowModal();

    // The design's file in the installed data folder.
    static std::string DesignPath();

private:
    // Where a visibility copy starts from.
    enum Mode { kCurrent = 0, kAllShown = 1, kAllHidden = 2 };

    void Initialize();
    void ApplyPreferences();
    void SetPagesVisibility(Mode mode);
    void SetTemplatesVisibility(Mode mode);
    void RefreshPreferenceLists();
    void FillPagesList(bool hiddenFlag, ui::ListBox& listBox, std::vector<std::string>& rowNames);
    void FillTemplatesList(const std::vector<int>& positions, ui::ListBox& listBox);
    void ToggleSelectedPages(ui::ListBox& listBox, const std::vector<std::string>& rowNames);
    void MoveSelectedTemplates(ui::ListBox& listBox, bool toInactive);
    ui::ListBox& List(const char* name) const;

    clRParamForm& paramForm_;
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<PagesCollection> WorkPages = std::make_unique<PagesCollection>();
    std::vector<std::string> ActivePageRows;
    std::vector<std::string> InactivePageRows;
    // The host's note templates in reverse order of its list, and the positions into it of the
    // templates offered and hidden, each list ascending.
    std::vector<std::string> TemplateNames;
    // What the lists show of each: its title in the host's interface language.
    std::vector<std::string> TemplateTitles;
    std::vector<int> ActiveTemplates;
    std::vector<int> InactiveTemplates;
    // Without a print engine nothing is known of the templates, and OK leaves the hidden list as it is.
    bool hasPrintEngine_ = false;
};
