#include <gtest/gtest.h>

#include <functional>

#include "platform/qtui/RowMirror.h"

namespace {

// Each change of a list's rows becomes one edit of exactly the rows that differ.
TEST(RowMirrorTest, EachChangeEditsOnlyTheRowsThatDiffer) {
    ui::ComboBox list("comboboxProfile");
    qtui::RowMirror mirror;
    struct Case {
        const char* what;
        std::function<void()> change;
        int from;
        int removed;
        QStringList inserted;
    };
    const std::vector<Case> cases = {
        {"first rows", [&] {
             list.AddItem("IPE 100");
             list.AddItem("IPE 200");
         }, 0, 0, {"IPE 100", "IPE 200"}},
        {"appended", [&] { list.AddItem("IPE 300"); }, 2, 0, {"IPE 300"}},
        {"inserted", [&] { list.AddItem("HEA 100", 1); }, 1, 0, {"HEA 100"}},
        {"removed", [&] { list.RemoveItem(0); }, 0, 1, {}},
        {"renamed", [&] { list.SetList(1, "IPE 220"); }, 1, 1, {"IPE 220"}},
        {"unchanged", [] {}, 3, 0, {}},
        {"cleared", [&] { list.Clear(); }, 0, 3, {}},
    };
    for (const Case& c : cases) {
        c.change();
        const qtui::RowMirror::Edit edit = mirror.Follow(list);
        EXPECT_EQ(edit.from, c.from) << c.what;
        EXPECT_EQ(edit.removed, c.removed) << c.what;
        EXPECT_EQ(edit.inserted, c.inserted) << c.what;
    }
}

}  // namespace
