#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

class clRParamForm;

// The page navigation that both wizards' main dialogs share, each with its own tables: the one-time
// page set-up, the button of the sub page that a main page's multi-page holds, and the showing of
// a sub page through its button with that page's refresh.
namespace PageNavigation {

using PageRefresh = void (*)(clRParamForm&);

// The refresh procedure of one sub page: the main page (MultiPage1's value) and the index of the
// sub page in the multi-page of that main page.
struct SubPageRefresh {
    int16_t mainPage;
    int16_t subPage;
    PageRefresh refresh;
};
// A main page that holds sub pages, and its multi-page.
struct SubPages {
    int16_t mainPage;
    const char* multiPage;
};

// nullptr for a page that has no refresh in the table.
PageRefresh RefreshOf(std::span<const SubPageRefresh> table, int16_t mainPage, int16_t subPage);

// Gives the dialog's page buttons cmdBtnPage0.. and status pictures ImagePage0.. to the form, each
// row up to the first one the dialog lacks, so that item i is always control i: the page manager
// puts the page of button i on item i. A dialog may have fewer than ten; a gap before a later one
// is a fault of the dialog, never closed up: the log names the missing control, and the pages after
// it get no button. Nothing when the form has no dialog.
void GivePageBarToForm(clRParamForm& ParamForm);

// Once, when the dialog is made: every multi-page named on its first page, the multi-pages without
// tabs but MultiPage1 (the page buttons choose the sub pages), each combo box's drop-down list twice
// its width, the page bar given to the form, every page validated, and last the dialog's control
// set-up. A step that fails is skipped and the next one runs.
void SetUpPages(clRParamForm& ParamForm, std::initializer_list<const char*> multiPages, PageRefresh initControls);

// The bar rebuilt for the main page shown; answers the button that shows the sub page its
// multi-page holds (0 on a main page without sub pages, or when that sub page is hidden).
int16_t RebuildBarForMainPage(clRParamForm& ParamForm, std::span<const SubPages> subPages);

// Validates the page left, shows the page of button BtnIndex, then runs the refresh of the page that
// button shows. A hidden sub page moves the pages after it to earlier buttons, so the page is found
// through the page manager, not from the button's number.
void ShowSubPage(int16_t BtnIndex, clRParamForm& ParamForm, std::span<const SubPageRefresh> refreshes);

}  // namespace PageNavigation
