#include "framework/forms/frmPref.h"

#include "framework/forms/clRLang.h"
#include "framework/forms/clRParamForm.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Strings.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListControls.h"

#include <algorithm>

std::string frmPref::DesignPath() { return sys::InstalledDataDir() + "ui/frmPref.xml"; }

frmPref::frmPref(clRParamForm& ParamForm) : paramForm_(ParamForm), form_(ui::LoadDesign(DesignPath())) {
    ui::Form& form = *form_;
    TranslateDialog(form);
    // The "Settings" tab holds nothing yet: the dialog opens on the pages, where there is something
    // to choose.
    auto& tabs = form.Get<ui::MultiPage>("MultiPage1");
    for (int i = 0; i < tabs.Pages().Count(); ++i) {
        if (tabs.Pages().Item(i).Name() == "PagePages") tabs.SetValue(core::Variant(static_cast<int32_t>(i)));
    }
    auto on = [&form](const std::string& button, std::function<void()> action) {
        form.On(button + "_Click", [action = std::move(action)](ui::EventArgs&) { action(); });
    };
    form.On("UserForm_Initialize", [this](ui::EventArgs&) { Initialize(); });
    on("CmdOK", [this] {
        ApplyPreferences();
        form_->Unload();
    });
    on("CmdCancel", [this] { form_->Unload(); });
    auto thenRefresh = [this](std::function<void()> change) {
        return [this, change = std::move(change)] {
            change();
            RefreshPreferenceLists();
        };
    };
    on("CmdHideAll", thenRefresh([this] { SetPagesVisibility(kAllHidden); }));
    on("CmdUnhideAll", thenRefresh([this] { SetPagesVisibility(kAllShown); }));
    on("CmdHideSel", thenRefresh([this] { ToggleSelectedPages(List("ListBoxVisiblePages"), ActivePageRows); }));
    on("CmdUnhideSel", thenRefresh([this] { ToggleSelectedPages(List("ListBoxInvisiblePages"), InactivePageRows); }));
    on("CmdHideAllPT", thenRefresh([this] { SetTemplatesVisibility(kAllHidden); }));
    on("CmdUnhideAllPT", thenRefresh([this] { SetTemplatesVisibility(kAllShown); }));
    on("CmdHideSelPT", thenRefresh([this] { MoveSelectedTemplates(List("ListBoxVisibleTemplates"), true); }));
    on("CmdUnhideSelPT", thenRefresh([this] { MoveSelectedTemplates(List("ListBoxInvisibleTemplates"), false); }));
}

frmPref::~frmPref() = default;

void frmPref::ShowModal() { form_->Show(ui::ShowMode::Modal); }

ui::ListBox& frmPref::List(const char* name) const { return form_->Get<ui::ListBox>(name); }

void frmPref::Initialize() {
    const auto engine = gKalvo().GetKalvoPrintEngine();
    hasPrintEngine_ = engine != nullptr;
    TemplateNames.clear();
    TemplateTitles.clear();
    if (engine) {
        const auto templates = engine->Templates();
        for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
            TemplateNames.push_back(it->name);
            TemplateTitles.push_back(engine->TemplateTitle(*it));
        }
    }
    SetPagesVisibility(kCurrent);
    SetTemplatesVisibility(kCurrent);
    RefreshPreferenceLists();
}

void frmPref::SetPagesVisibility(Mode mode) {
    WorkPages = std::make_unique<PagesCollection>();
    for (const clRPage& page : paramForm_.Pages()) {
        if (!page.Control || page.HiddenEntirely || page.Index1 < 0) continue;
        clRPage& copy = WorkPages->Add(page.pageName);
        copy.pageName = page.pageName;
        copy.Control = page.Control;
        copy.Index1 = page.Index1;
        copy.Index2 = page.Index2;
        copy.Hidden = mode == kCurrent ? page.Hidden : mode == kAllHidden;
    }
}

void frmPref::SetTemplatesVisibility(Mode mode) {
    ActiveTemplates.clear();
    InactiveTemplates.clear();
    for (int i = 0; i < static_cast<int>(TemplateNames.size()); ++i) {
        const auto p = static_cast<size_t>(i);
        const bool hidden = mode == kCurrent ? paramForm_.Params().IsTemplateHidden(TemplateNames[p]) ||
                                                   paramForm_.Params().IsTemplateHidden(TemplateTitles[p])
                                             : mode == kAllHidden;
        (hidden ? InactiveTemplates : ActiveTemplates).push_back(i);
    }
}

void frmPref::RefreshPreferenceLists() {
    FillPagesList(false, List("ListBoxVisiblePages"), ActivePageRows);
    FillPagesList(true, List("ListBoxInvisiblePages"), InactivePageRows);
    FillTemplatesList(ActiveTemplates, List("ListBoxVisibleTemplates"));
    FillTemplatesList(InactiveTemplates, List("ListBoxInvisibleTemplates"));
}

// Main pages and their sub pages in page order, the sub pages marked with "-> ".
void frmPref::FillPagesList(bool hiddenFlag, ui::ListBox& listBox, std::vector<std::string>& rowNames) {
    listBox.Clear();
    rowNames.clear();
    for (const clRPage& page : *WorkPages) {
        if (page.HiddenEntirely || page.Hidden != hiddenFlag) continue;
        const std::string caption = core::Trim(page.Control->Caption());
        listBox.AddItem(page.IsSubPage() ? "-> " + caption : caption);
        rowNames.push_back(page.pageName);
    }
}

void frmPref::FillTemplatesList(const std::vector<int>& positions, ui::ListBox& listBox) {
    listBox.Clear();
    for (const int p : positions) listBox.AddItem(TemplateTitles[static_cast<size_t>(p)]);
}

void frmPref::ToggleSelectedPages(ui::ListBox& listBox, const std::vector<std::string>& rowNames) {
    for (int row = 0; row < listBox.ListCount(); ++row) {
        if (!listBox.Selected(row) || row >= static_cast<int>(rowNames.size())) continue;
        if (clRPage* page = WorkPages->Find(rowNames[static_cast<size_t>(row)])) page->Hidden = !page->Hidden;
    }
}

// The selected rows leave their list and join the other one in ascending order of the host's
// reversed template list, whichever order they were moved in.
void frmPref::MoveSelectedTemplates(ui::ListBox& listBox, bool toInactive) {
    std::vector<int>& source = toInactive ? ActiveTemplates : InactiveTemplates;
    std::vector<int>& target = toInactive ? InactiveTemplates : ActiveTemplates;
    std::vector<int> kept;
    for (int row = 0; row < static_cast<int>(source.size()); ++row) {
        const int p = source[static_cast<size_t>(row)];
        if (row < listBox.ListCount() && listBox.Selected(row)) {
            target.insert(std::upper_bound(target.begin(), target.end(), p), p);
        } else {
            kept.push_back(p);
        }
    }
    source = std::move(kept);
}

void frmPref::ApplyPreferences() {
    bool pagesChanged = false;
    for (const clRPage& copy : *WorkPages) {
        if (copy.Index1 < 0) continue;
        clRPage* page = paramForm_.Pages().Find(copy.pageName);
        if (!page || page->Hidden == copy.Hidden) continue;  // a page gone since is skipped
        page->Hidden = copy.Hidden;
        pagesChanged = true;
    }
    if (pagesChanged) {
        paramForm_.Hooks().OnMainPageChanged(paramForm_);
        paramForm_.PageMngr().DeactivateHiddenMainPages(paramForm_);
    }
    if (!hasPrintEngine_) return;
    ParametersCollection& params = paramForm_.Params();
    params.ClearHiddenTemplates();
    for (const int p : InactiveTemplates) params.AddHiddenTemplate(TemplateNames[static_cast<size_t>(p)]);
}
