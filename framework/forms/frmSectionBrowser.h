#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Form;
}

// The section browser (design data/ui/frmSectionBrowser.xml): the host's section databases by
// family, the dimensions and properties of the section in focus, and the sections of the model.
// "Add to model" makes the selected sections section labels of the host model, so that the
// wizards' profile lists offer them first. Without a host the lists stay empty.
class frmSectionBrowser {
public:
    frmSectionBrowser();
    ~frmSectionBrowser();
    frmSectionBrowser(const frmSectionBrowser&) = delete;
    frmSectionBrowser& operator=(const frmSectionBrowser&) = delete;

    ui::Form& Form() const { return *form_; }
    // Shows the dialog modally; returns when it is closed.
    void ShowModal();

    static std::string DesignPath();
    // The family of a section name: its first word ("IPE" of "IPE 300", "L" of "L 50x50x5").
    static std::string FamilyOf(const std::string& sectionName);

private:
    void Initialize();
    void ShowFamily();
    void ShowProperties();
    void AddSections();
    void FillModelSections();

    std::unique_ptr<ui::Form> form_;
    std::vector<std::string> catalog_;  // every section name of the databases, in their order
};
