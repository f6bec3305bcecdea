// The design's layout: on every page the controls that can be shown together keep apart, and each
// lies inside its container.
#include "frame/dialog/MainDialogDesign.h"
#include "framework/forms/tests/DesignChecks.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Room that a multi-page's tab row takes, in points.
constexpr double kTabRow = 24;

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
        {"textboxPurlinsEspacementRight", "textboxNumberOfPurlinsRight"},
        {"LabelLoadLeftSlab", "LabelLoadSlab"}};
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
    void SetUp() override { dialog = MainDialogDesign::Load(); }

    std::unique_ptr<ui::Form> dialog;
};

// The map marker only gives a position; nothing ever shows it.
bool NeverShown(const ui::Control& control) { return control.Name() == "TextBoxFrance"; }

TEST_F(LayoutTest, ControlsOfOnePageKeepApartAndLieInsideTheirContainers) {
    const auto pairs = OverlayPairs();
    auto twins = [&pairs](const ui::Control& a, const ui::Control& b) {
        return pairs.contains({a.Name(), b.Name()}) || pairs.contains({b.Name(), a.Name()});
    };
    designchecks::PageLayout layout(*dialog);
    EXPECT_EQ(layout.outside, std::vector<std::string>{});
    const std::vector<std::string> overlapping = layout.Overlapping(
        [&](const ui::Control& a, const ui::Control& b) { return !twins(a, b) && !NeverShown(a) && !NeverShown(b); });
    EXPECT_EQ(overlapping, std::vector<std::string>{});
    EXPECT_GT(layout.checked, 1000);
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

// A dimension's symbol labels the box that sets it: "labelSymbol" + the parameter stands just left of
// "textbox" + the parameter, in the box's row.
TEST_F(LayoutTest, EverySymbolStandsJustLeftOfItsBox) {
    int symbols = 0;
    for (const ui::Control* label : dialog->Controls()) {
        const std::string prefix = "labelSymbol";
        if (label->Name().rfind(prefix, 0) != 0) continue;
        ++symbols;
        const ui::Control& box = dialog->Item("textbox" + label->Name().substr(prefix.size()));
        EXPECT_EQ(label->Parent(), box.Parent()) << label->Name();
        const double gap = box.Left() - (label->Left() + label->Width());
        EXPECT_TRUE(gap >= 0 && gap <= 4) << label->Name() << " lies " << gap << " pt from its box";
        EXPECT_NEAR(label->Top() + label->Height() / 2, box.Top() + box.Height() / 2, 1) << label->Name();
    }
    EXPECT_GT(symbols, 0);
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
