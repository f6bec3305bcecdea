#pragma once

#include <cstdint>
#include <string>

namespace ui {
class Page;
}

// One page of a wizard dialog: a main page (a page of MultiPage1) or a sub page (a page of the
// multi-page that lies on a main page), with the status that the page rules and the page-button
// bar keep for it.
class clRPage {
public:
    // The page object of its multi-page; not owned (the dialog owns its pages).
    ui::Page* Control = nullptr;
    std::string pageName;
    std::string ControlName;
    // The sub page's index inside the multi-page of its main page; -1 for a main page.
    int16_t Index2 = 0;
    // The index of the main page (of the page itself for a main page).
    int16_t Index1 = 0;
    // The page does not apply to the current input.
    bool Inactive = false;
    // Every required field of the page is filled.
    bool Valid = true;
    // The page has been shown at least once.
    bool Visited = false;
    // The user hid the page (kept in "StatusVisiblePages").
    bool Hidden = false;
    // The page is never shown in this wizard.
    bool HiddenEntirely = false;

    bool IsMainPage() const { return Index2 < 0 && Index1 >= 0; }
    bool IsSubPage() const { return Index1 >= 0 && Index2 >= 0; }
};
