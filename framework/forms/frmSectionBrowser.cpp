#include "framework/forms/frmSectionBrowser.h"

#include "framework/forms/clRLang.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"
#include "platform/host/Application.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Label.h"
#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <unordered_set>

namespace {

// The properties shown, in the units of the section tables: the label holds SI units.
struct Shown {
    const char* symbol;
    int32_t value;
    double factor;
    const char* unit;
    int decimals;
};
constexpr Shown kProperties[] = {
    {"h", host::SectionValue::Height, 1e3, "mm", 1},
    {"b", host::SectionValue::Width, 1e3, "mm", 1},
    {"tw", host::SectionValue::WebThickness, 1e3, "mm", 1},
    {"tf", host::SectionValue::FlangeThickness, 1e3, "mm", 1},
    {"r", host::SectionValue::RootRadius, 1e3, "mm", 1},
    {"A", host::SectionValue::Area, 1e4, "cm2", 2},
    {"Iy", host::SectionValue::SecondMomentY, 1e8, "cm4", 1},
    {"Iz", host::SectionValue::SecondMomentZ, 1e8, "cm4", 1},
    {"Wel,y", host::SectionValue::ElasticModulusY, 1e6, "cm3", 1},
    {"Wel,z", host::SectionValue::ElasticModulusZ, 1e6, "cm3", 1},
    {"Wpl,y", host::SectionValue::PlasticModulusY, 1e6, "cm3", 1},
    {"Wpl,z", host::SectionValue::PlasticModulusZ, 1e6, "cm3", 1},
    {"It", host::SectionValue::TorsionConstant, 1e8, "cm4", 2},
    {"Iw", host::SectionValue::WarpingConstant, 1e12, "cm6", 0},
    {"Avz", host::SectionValue::ShearAreaZ, 1e4, "cm2", 2},
    {"G", host::SectionValue::MassPerLength, 1, "kg/m", 1},
};

ui::ListBox& List(ui::Form& form, const char* name) { return form.Get<ui::ListBox>(name); }

}  // namespace

std::string frmSectionBrowser::DesignPath() { return sys::InstalledDataDir() + "ui/frmSectionBrowser.xml"; }

std::string frmSectionBrowser::FamilyOf(const std::string& sectionName) {
    return sectionName.substr(0, sectionName.find(' '));
}

frmSectionBrowser::frmSectionBrowser() : form_(ui::LoadDesign(DesignPath())) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { Initialize(); });
    form.On("ListBoxFamilies_Change", [this](ui::EventArgs&) { ShowFamily(); });
    form.On("ListBoxSections_Change", [this](ui::EventArgs&) { ShowProperties(); });
    form.On("ListBoxModelSections_Change", [this](ui::EventArgs&) { ShowProperties(); });
    form.On("CmdAddSections_Click", [this](ui::EventArgs&) { AddSections(); });
    form.On("CmdClose_Click", [this](ui::EventArgs&) { form_->Unload(); });
}

frmSectionBrowser::~frmSectionBrowser() = default;

void frmSectionBrowser::ShowModal() {
    // Opens over the host's window, inside the screen, as the other dialogs over the host do.
    RKalvo::OwnByHostWindow(*form_);
    form_->Show(ui::ShowMode::Modal);
}

void frmSectionBrowser::Initialize() {
    const auto app = gKalvo().GetKalvoApplication();
    if (app) catalog_ = app->Sections().Names();
    ui::ListBox& families = List(*form_, "ListBoxFamilies");
    std::unordered_set<std::string> listed;
    for (const std::string& name : catalog_) {
        if (listed.insert(FamilyOf(name)).second) families.AddItem(FamilyOf(name));
    }
    FillModelSections();
    if (families.ListCount() > 0) families.SetListIndex(0);
}

void frmSectionBrowser::ShowFamily() {
    ui::ListBox& families = List(*form_, "ListBoxFamilies");
    ui::ListBox& sections = List(*form_, "ListBoxSections");
    sections.Clear();
    if (families.ListIndex() < 0) return;
    const std::string family = families.List(families.ListIndex());
    for (const std::string& name : catalog_) {
        if (FamilyOf(name) == family) sections.AddItem(name);
    }
    List(*form_, "ListBoxProperties").Clear();
}

// The properties of the row in focus of the list the user last worked in.
void frmSectionBrowser::ShowProperties() {
    ui::ListBox& properties = List(*form_, "ListBoxProperties");
    properties.Clear();
    const ui::Control* active = form_->ActiveControl();
    ui::ListBox& from = List(*form_, active && active->Name() == "ListBoxModelSections" ? "ListBoxModelSections"
                                                                                          : "ListBoxSections");
    if (from.ListIndex() < 0) return;
    const auto app = gKalvo().GetKalvoApplication();
    if (!app) return;
    const auto section = app->Sections().Find(from.List(from.ListIndex()));
    if (!section) return;
    for (const Shown& p : kProperties) {
        const double value = core::CDbl(section->Value(p.value)) * p.factor;
        properties.AddItem(std::string(p.symbol) + " = " + core::FormatFixed(value, p.decimals) + " " + p.unit);
    }
}

void frmSectionBrowser::AddSections() {
    ui::ListBox& sections = List(*form_, "ListBoxSections");
    for (int row = 0; row < sections.ListCount(); ++row) {
        if (sections.Selected(row)) RKalvo::EnsureSectionLabel(sections.List(row));
    }
    FillModelSections();
}

void frmSectionBrowser::FillModelSections() {
    ui::ListBox& model = List(*form_, "ListBoxModelSections");
    model.Clear();
    const auto labels = gKalvo().GetKalvoLabelServer();
    if (!labels) return;
    for (const std::string& name : labels->Names(host::LabelKind::Section)) {
        if (labels->Exists(host::LabelKind::Section, name)) model.AddItem(name);
    }
}
