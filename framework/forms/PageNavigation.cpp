#include "framework/forms/PageNavigation.h"

#include "framework/forms/PageControls.h"
#include "framework/forms/clRParamForm.h"
#include "framework/forms/modCtrlMngr.h"

#include "platform/core/Error.h"
#include "platform/core/Variant.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/Services.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PageNavigation {

namespace {

constexpr int kBarSize = 10;

using modCtrlMngr::SkipOnFailure;
using modCtrlMngr::SkippedStep;

// The controls stem0, stem1, ... of the kind asked, up to the first one the dialog lacks, so that
// item i of the bar is always control i. A dialog may have fewer than kBarSize; one missing before
// a later one of its stem is a gap, a fault of the dialog: the log names it once, and the controls
// after it are hidden, since no page can be put on them.
template <class Control>
std::vector<Control*> BarControls(const ui::Form& dialog, const std::string& stem) {
    std::vector<Control*> bar;
    int missing = 0;
    for (; missing < kBarSize; ++missing) {
        auto* control = dynamic_cast<Control*>(dialog.FindControl(stem + std::to_string(missing)));
        if (!control) break;
        bar.push_back(control);
    }
    bool gap = false;
    for (int later = missing + 1; later < kBarSize; ++later) {
        ui::Control* stray = dialog.FindControl(stem + std::to_string(later));
        if (!stray) continue;
        if (!gap) ui::Services::Log().Write("The dialog has no " + stem + std::to_string(missing) + ": the page bar stops before it");
        gap = true;
        stray->SetVisible(false);
    }
    return bar;
}

void StyleMultiPagesAndCombos(ui::Form& dialog) {
    for (ui::Control* control : dialog.Controls()) {
        SkipOnFailure([&] {
            if (control->TypeName() == "MultiPage") static_cast<ui::MultiPage&>(*control).SetStyle(ui::MultiPageStyle::None);
            if (control->TypeName() == "ComboBox") {
                auto& combo = static_cast<ui::ComboBox&>(*control);
                combo.SetListWidth(2 * combo.Width());
            }
        }, SkippedStep::Quiet);
    }
}

int16_t MainPageShown(const clRParamForm& ParamForm) {
    return static_cast<int16_t>(ParamForm.Form()->Get<ui::MultiPage>("MultiPage1").ShownIndex());
}

}  // namespace

void GivePageBarToForm(clRParamForm& ParamForm) {
    ParamForm.PageButtons.clear();
    ParamForm.PageImages.clear();
    const ui::Form* dialog = ParamForm.Form();
    if (!dialog) return;
    ParamForm.PageButtons = BarControls<ui::CommandButton>(*dialog, "cmdBtnPage");
    ParamForm.PageImages = BarControls<ui::Image>(*dialog, "ImagePage");
}

PageRefresh RefreshOf(std::span<const SubPageRefresh> table, int16_t mainPage, int16_t subPage) {
    for (const SubPageRefresh& row : table) {
        if (row.mainPage == mainPage && row.subPage == subPage) return row.refresh;
    }
    return nullptr;
}

void SetUpPages(clRParamForm& ParamForm, std::initializer_list<const char*> multiPages, PageRefresh initControls) {
    ui::Form* dialog = ParamForm.Form();
    if (!dialog) return;
    for (const char* name : multiPages) {
        SkipOnFailure([&] { dialog->Item(name).SetValue(core::Variant(int32_t{0})); }, SkippedStep::Quiet);
    }
    StyleMultiPagesAndCombos(*dialog);
    SkipOnFailure([&] { dialog->Get<ui::MultiPage>("MultiPage1").SetStyle(ui::MultiPageStyle::Tabs); }, SkippedStep::Quiet);
    GivePageBarToForm(ParamForm);
    SkipOnFailure([&] { ParamForm.Hooks().ValidatePages(ParamForm, nullptr); }, SkippedStep::Quiet);
    SkipOnFailure([&] { initControls(ParamForm); }, SkippedStep::Quiet);
}

int16_t RebuildBarForMainPage(clRParamForm& ParamForm, std::span<const SubPages> subPages) {
    ParamForm.PageMngr().ChangeMainPage(&ParamForm);
    const int16_t mainPage = MainPageShown(ParamForm);
    int16_t button = 0;
    for (const SubPages& row : subPages) {
        if (row.mainPage != mainPage) continue;
        const int32_t subPage = ParamForm.Form()->Get<ui::MultiPage>(row.multiPage).ShownIndex();
        // The sub page's own button, which a hidden sub page before it moves to an earlier place.
        button = std::max<int16_t>(ParamForm.PageMngr().ButtonOfSubPage(ParamForm, subPage), 0);
    }
    return button;
}

void ShowSubPage(int16_t BtnIndex, clRParamForm& ParamForm, std::span<const SubPageRefresh> refreshes) {
    modCtrlMngr::ValidateLastPage(ParamForm);
    ParamForm.PageMngr().ChangePage(BtnIndex, &ParamForm);
    const int32_t position = ParamForm.PageMngr().PageOfButton(BtnIndex);
    if (position < 0) return;
    const clRPage& page = ParamForm.Pages().Item(position);
    if (!page.IsSubPage()) return;
    if (const PageRefresh refresh = RefreshOf(refreshes, page.Index1, page.Index2)) refresh(ParamForm);
}

}  // namespace PageNavigation
