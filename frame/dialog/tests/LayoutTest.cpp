// The design's layout: on every page the controls that can be shown together keep apart, and each
// lies inside its container.
#include "frame/dialog/MainDialogDesign.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Room that a multi-page's tab row and a frame's caption take, in points.
constexpr double kTabRow = 24;
constexpr double kFrameCaption = 12;

struct Box {
    double left, top, right, bottom;
};

struct Placed {
    const ui::Control* control;
    Box box;  // in the coordinates of its page
};

// The overlays that the dialog's code lays over their twins: each pair shares one place and only
// one of the two is ever shown.
std::set<std::pair<std::string, std::string>> OverlayPairs() {
    std::set<std::pair<std::string, std::string>> pairs{
        {"textboxRightColumnHeight", "textboxLeftColumnHeightSym"},
        {"textboxRightFootingDepth", "textboxLeftFootingDepthSym"},
        {"comboboxSupportRight", "comboboxSupportLeftSym"},
        {"comboboxProfile2", "comboboxProfile1Sym"},
        {"comboboxProfile4", "comboboxProfile3Sym"},
        {"labelPurlinSpacingLeft", "labelNumberPurlinLeft"},
        {"labelPurlinSpacingRight", "labelNumberPurlinRight"},
        {"textboxPurlinsEspacementLeft", "textboxNumberOfPurlinsLeft"},
        {"textboxPurlinsEspacementRight", "textboxNumberOfPurlinsRight"}};
    for (const char* side : {"Height", "Length"}) {
        for (const char* n : {"1", "2", "3"}) {
            pairs.insert({std::string("textboxBracket") + side + n, std::string("textboxBracketRel") + side + n});
        }
    }
    for (const char* front : {"comboboxFrameType", "comboboxOuterFrameProfile1", "comboboxOuterFrameProfile2",
                              "comboboxOuterFrameProfile3", "textboxOFDim1", "textboxOFDim2", "textboxOFDim3", "textboxOFDim4",
                              "textboxOFNumberOfColumns1", "textboxOFNumberOfColumns2", "textboxOFBasement", "ComboBoxOFSupport"}) {
        pairs.insert({front, std::string(front) + "Back"});
    }
    return pairs;
}

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = MainDialogDesign::Load();
        Collect(*dialog, dialog.get(), 0, 0);
    }

    // Every control below container, in page coordinates, filed under its page (the form for the
    // controls outside the pages); checks that each lies inside its container's room.
    void Collect(const ui::Control& container, const ui::Control* page, double left, double top) {
        const std::vector<ui::Control*>* children = nullptr;
        if (auto* holder = dynamic_cast<const ui::Container*>(&container)) children = &holder->Children();
        if (!children) return;
        const Box room = Room(container);
        for (ui::Control* child : *children) {
            const Box box{child->Left(), child->Top(), child->Left() + child->Width(), child->Top() + child->Height()};
            EXPECT_TRUE(box.left >= room.left && box.top >= room.top && box.right <= room.right && box.bottom <= room.bottom)
                << child->Name() << " lies outside " << container.Name();
            placed[page].push_back({child, {left + box.left, top + box.top, left + box.right, top + box.bottom}});
            if (auto* multiPage = dynamic_cast<const ui::MultiPage*>(child)) {
                for (int i = 0; i < multiPage->Pages().Count(); ++i) {
                    const ui::Page& sub = multiPage->Pages().Item(i);
                    pageRoom[&sub] = PageRoom(*multiPage);
                    Collect(sub, &sub, 0, 0);
                }
            } else {
                Collect(*child, page, left + box.left, top + box.top);
            }
        }
    }

    Box Room(const ui::Control& container) const {
        if (auto found = pageRoom.find(&container); found != pageRoom.end()) return found->second;
        const bool captioned = container.Kind() == ui::ControlKind::Frame && !container.Caption().empty();
        return {0, captioned ? kFrameCaption : 0, container.Width(), container.Height()};
    }
    static Box PageRoom(const ui::MultiPage& multiPage) {
        const double tabs = multiPage.Style() == ui::MultiPageStyle::None ? 0 : kTabRow;
        return {0, 0, multiPage.Width(), multiPage.Height() - tabs};
    }

    std::unique_ptr<ui::Form> dialog;
    std::map<const ui::Control*, Box> pageRoom;
    std::map<const ui::Control*, std::vector<Placed>> placed;
};

// The map marker only gives a position; nothing ever shows it.
bool NeverShown(const ui::Control& control) { return control.Name() == "TextBoxFrance"; }

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Holds(const ui::Control& outer, const ui::Control& inner) {
    for (const ui::Control* up = inner.Parent(); up; up = up->Parent()) {
        if (up == &outer) return true;
    }
    return false;
}

TEST_F(LayoutTest, ControlsOfOnePageKeepApartAndLieInsideTheirContainers) {
    const auto pairs = OverlayPairs();
    auto twins = [&pairs](const ui::Control& a, const ui::Control& b) {
        return pairs.contains({a.Name(), b.Name()}) || pairs.contains({b.Name(), a.Name()});
    };
    int checked = 0;
    for (const auto& [page, controls] : placed) {
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const ui::Control& a = *controls[i].control;
                const ui::Control& b = *controls[j].control;
                if (Holds(a, b) || Holds(b, a) || twins(a, b) || NeverShown(a) || NeverShown(b)) continue;
                ++checked;
                EXPECT_FALSE(Overlap(controls[i].box, controls[j].box)) << page->Name() << ": " << a.Name() << " and " << b.Name();
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(LayoutTest, EveryOverlayLiesExactlyOnItsTwin) {
    for (const auto& [source, overlay] : OverlayPairs()) {
        const ui::Control& a = dialog->Item(source);
        const ui::Control& b = dialog->Item(overlay);
        EXPECT_EQ(a.Parent(), b.Parent()) << overlay;
        EXPECT_EQ(a.Top(), b.Top()) << overlay;
        EXPECT_EQ(a.Left(), b.Left()) << overlay;
        EXPECT_FALSE(b.Visible()) << overlay;
    }
}

// The department map is drawn from the marker's position in the main frame.
TEST_F(LayoutTest, TheMapMarkerLiesOnTheMapsCorner) {
    const ui::Control& map = dialog->Item("imageSnowWindLoad");
    const ui::Control& mainPages = dialog->Item("MultiPage1");
    const ui::Control& loads = dialog->Item("MultiPage4");
    const ui::Control& marker = dialog->Item("TextBoxFrance");
    EXPECT_EQ(marker.Parent(), &dialog->Item("MainFrame"));
    EXPECT_NEAR(marker.Left(), mainPages.Left() + loads.Left() + map.Left(), 2);
    EXPECT_NEAR(marker.Top(), mainPages.Top() + kTabRow + loads.Top() + map.Top(), 4);
}

}  // namespace
