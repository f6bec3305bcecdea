// The four load pages of the beam dialog, each checked over every combination of its dimension
// option, its definition option, both counts and both applied boxes: which boxes show, which are
// enabled, the page's status and its picture.
#include "beam/dialog/tests/BeamPagesFixture.h"

#include "beam/dialog/BeamPageMngr.h"

#include "platform/ui/ListControls.h"
#include "platform/ui/Picture.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using PageProcedure = void (*)(clRParamForm&);

// LoadPages fills this aggregate by position, so a new field needs its value at the same place in
// the rows, or a default at the end as valueUnits has. The box names in positions, values,
// wholeSpan and valueUnits are prefixes that Slot completes with a number from 1; the other names
// are whole.
struct LoadPageCase {
    const char* key;
    PageProcedure update;
    PageProcedure validate;
    // Position twin sets [live][relative]; value and Whole span halves [live].
    std::array<std::array<const char*, 2>, 2> positions;
    int positionSlots;
    // How many consecutive position boxes belong to one load. Uniform loads take two each, so
    // their 6 position slots serve 3 loads, the same 3 that valueSlots gives.
    int slotsPerLoad;
    std::array<const char*, 2> values;
    int valueSlots;
    // Both nullptr on a page without Whole span boxes. Check tests this before it calls Slot,
    // which must not get a null prefix.
    std::array<const char*, 2> wholeSpan;
    std::array<const char*, 2> countCombos;
    // Indexed like countCombos: 0 is the dead half, 1 the live half.
    std::array<const char*, 2> applied;
    const char* relative;
    const char* live;
    const char* image;
    // The picture of the count n, "" for n = 0.
    std::string (*picture)(int n);
    // The unit labels beside the value boxes, nullptr where the units label names the unit.
    const char* valueUnits = nullptr;
};

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its rows.
const std::vector<LoadPageCase>& LoadPages() {
    static const std::vector<LoadPageCase> pages{
        {"PageForces", modCtrlMngr::UpdateForcesPage, modCtrlMngr::ValidateForcesPage,
         {{{"TextBoxForceDistance", "TextBoxForceDistanceRel"}, {"TextBoxForceDistanceL", "TextBoxForceDistanceRelL"}}},
         5, 1, {"TextBoxForceValue", "TextBoxForceValueL"}, 5, {nullptr, nullptr},
         {"ComboBoxNumberOfForces", "ComboBoxNumberOfForcesL"}, {"CheckBoxForceDeadLoad", "CheckBoxForceLiveLoad"},
         "OptionButtonDimRelative1", "OptionButtonLLoadForce", "imageForces",
         [](int n) { return "BeamForce" + std::to_string(n) + ".gif"; }},
        {"PageUniformLoads", modCtrlMngr::UpdateUniformLoadsPage, modCtrlMngr::ValidateUniformLoadsPage,
         {{{"TextBoxUniformX", "TextBoxUniformRelX"}, {"TextBoxUniformLX", "TextBoxUniformRelLX"}}},
         6, 2, {"TextBoxUniformValue", "TextBoxUniformValueL"}, 3, {"CheckBoxWholeSpan", "CheckBoxWholeSpanL"},
         {"ComboBoxNumberOfUniLoads", "ComboBoxNumberOfUniLoadsL"}, {"CheckBoxUniformDeadLoad", "CheckBoxUniformLiveLoad"},
         "OptionButtonDimRelative2", "OptionButtonLLoadUniform", "ImageUniformLoad",
         [](int n) { return "BeamUniform" + std::to_string(n) + ".gif"; }, "labelUnitOfUniformValue"},
        {"PageTrapezoidalLoad", modCtrlMngr::UpdateTrapezoidalLoadPage, modCtrlMngr::ValidateTrapezoidalLoadPage,
         {{{"TextBoxTrapezoidalX", "TextBoxTrapezoidalRelX"}, {"TextBoxTrapezoidalLX", "TextBoxTrapezoidalRelLX"}}},
         4, 1, {"TextBoxTrapezoidalValue", "TextBoxTrapezoidalValueL"}, 4, {nullptr, nullptr},
         {"ComboBoxNumberOfPoints", "ComboBoxNumberOfPointsL"},
         {"CheckBoxTrapezoidalDeadLoad", "CheckBoxTrapezoidalLiveLoad"}, "OptionButtonDimRelative3",
         "OptionButtonLLoadTrap", "ImageTrapezoidalLoad",
         [](int n) { return "BeamTrapezoidal" + std::to_string(n) + "P.gif"; }, "labelUnitOfTrapezoidalValue"},
        {"PageMoments", modCtrlMngr::UpdateMomentsPage, modCtrlMngr::ValidateMomentsPage,
         {{{"TextBoxMomentDistance", "TextBoxMomentDistanceRel"}, {"TextBoxMomentDistanceL", "TextBoxMomentDistanceRelL"}}},
         5, 1, {"TextBoxMomentValue", "TextBoxMomentValueL"}, 5, {nullptr, nullptr},
         {"ComboBoxNumberOfMoments", "ComboBoxNumberOfMomentsL"}, {"CheckBoxMomentDeadLoad", "CheckBoxMomentLiveLoad"},
         "OptionButtonDimRelative4", "OptionButtonLLoadMoment", "imageMomentLoad",
         [](int n) { return "BeamMoment" + std::to_string(n) + ".gif"; }},
    };
    return pages;
}

// Slot("TextBoxForceValue", 2) gives "TextBoxForceValue2".
std::string Slot(const char* prefix, int slot) { return prefix + std::to_string(slot); }

// A count text and the count it stands for on the page: the combo's items (the number each
// begins with, 0 for the none caption), and a text of no caption, which counts as no load when
// shown but is some load for the page's status.
struct CountText {
    std::string text;
    int shownCount;
    bool isLoad;
};

// The items are read from the dialog's own list, so the texts match the captions it really offers.
std::vector<CountText> CountTexts(const ui::ComboBox& combo) {
    std::vector<CountText> texts;
    for (int i = 0; i < combo.ListCount(); ++i) {
        const std::string item = combo.List(i);
        // atoi reads the leading digits and gives 0 when there are none. Whether the item is a
        // load comes from its place in the list, not from that number.
        texts.push_back({item, std::atoi(item.c_str()), i > 0});
    }
    // The text begins with 2 on purpose: a page that merely parsed the leading number would show
    // two loads, while the expected count is 0.
    texts.push_back({"2 Forces saved under another language", 0, true});
    return texts;
}

class LoadPagesTest : public BeamPagesTest {
protected:
    // The page refreshed and validated with these settings; every box checked against the rule.
    void Check(const LoadPageCase& page, bool relative, bool live, const CountText& dead, const CountText& alive,
               std::array<bool, 2> applied) {
        // All six settings are written on each call, so no combination depends on the one checked
        // before it.
        Set(page.relative, relative);
        Set(page.live, live);
        Item(page.countCombos[0]).SetText(dead.text);
        Item(page.countCombos[1]).SetText(alive.text);
        Set(page.applied[0], applied[0]);
        Set(page.applied[1], applied[1]);
        // Both procedures run before anything is read, because the expectations below cover boxes,
        // picture and page status together.
        page.update(*form);
        page.validate(*form);

        // Added to the failure messages, since the loops alone would not tell which of the many
        // combinations broke.
        const std::string context = std::string(page.key) + (relative ? " relative" : " absolute") +
                                    (live ? " live" : " dead") + " [" + dead.text + "|" + alive.text + "] applied " +
                                    std::to_string(applied[0]) + std::to_string(applied[1]);
        const int shown = live ? 1 : 0;
        // Only the count of the half on show decides what is visible; the other half's count still
        // matters for the page status below.
        const int n = (live ? alive : dead).shownCount;
        for (int half = 0; half < 2; ++half) {
            EXPECT_EQ(Shown(page.countCombos[half]), half == shown) << context;
            for (int kind = 0; kind < 2; ++kind) {
                for (int slot = 1; slot <= page.positionSlots; ++slot) {
                    // Integer division maps a slot to its load. With two slots per load, slots 1
                    // and 2 give load 1, slots 3 and 4 load 2, slots 5 and 6 load 3; with one slot
                    // per load the result is the slot itself.
                    const int load = (slot - 1) / page.slotsPerLoad + 1;
                    // Of the four position sets at most one is visible: the right half and the
                    // right twin, up to the count. With n = 0 all four are hidden.
                    const bool visible = half == shown && kind == (relative ? 1 : 0) && load <= n;
                    EXPECT_EQ(Shown(Slot(page.positions[half][kind], slot)), visible)
                        << Slot(page.positions[half][kind], slot) << " " << context;
                }
            }
            for (int slot = 1; slot <= page.valueSlots; ++slot) {
                const std::string value = Slot(page.values[half], slot);
                EXPECT_EQ(Shown(value), half == shown && slot <= n) << value << " " << context;
                // Enabling follows the applied box of the box's own half, even while that half is
                // hidden, so it is checked apart from visibility.
                EXPECT_EQ(Enabled(value), applied[half]) << value << " " << context;
                if (page.wholeSpan[half]) {
                    EXPECT_EQ(Shown(Slot(page.wholeSpan[half], slot)), half == shown && slot <= n) << context;
                }
            }
        }
        // A null valueUnits ends the loop before its first pass. The labels are a single set
        // shared by both halves, so the count alone decides, without a test of the half.
        for (int slot = 1; page.valueUnits && slot <= page.valueSlots; ++slot) {
            EXPECT_EQ(Shown(Slot(page.valueUnits, slot)), slot <= n) << Slot(page.valueUnits, slot) << " " << context;
        }
        // A half counts only with both a load and its applied box, and the hidden half counts too.
        // Two dead loads with the dead box off and no live load give an inactive page. Self weight
        // is left out, so for the uniform loads page this rule needs CheckBoxSelfWeight to be off.
        const bool active = (dead.isLoad && applied[0]) || (alive.isLoad && applied[1]);
        EXPECT_EQ(Page(page.key).Inactive, !active) << context;
        // No load has one picture common to the four pages, so the row's own picture function is
        // not asked for 0.
        EXPECT_EQ(PictureFile(page.image), n == 0 ? "BeamNoLoad.gif" : page.picture(n)) << context;
        EXPECT_TRUE(Shown(page.image)) << context;
    }
};

TEST_F(LoadPagesTest, EachPageShowsTheChosenSetUpToItsCountOverEveryCombination) {
    for (const LoadPageCase& page : LoadPages()) {
        // The dead combo's texts are put into the live combo as well, so both must understand the
        // same captions.
        const std::vector<CountText> counts = CountTexts(dialog->Get<ui::ComboBox>(page.countCombos[0]));
        // At least three list items plus the foreign text. An unfilled list would leave one text,
        // and the loops would pass having checked almost nothing.
        ASSERT_GE(counts.size(), 4U) << page.key;
        for (const bool relative : {false, true}) {
            for (const bool live : {false, true}) {
                for (const CountText& dead : counts) {
                    for (const CountText& alive : counts) {
                        // Dead first, then live. With 5 count texts a page gets 2 * 2 * 5 * 5 * 4
                        // = 400 checks.
                        for (const std::array<bool, 2> applied :
                             {std::array{false, false}, std::array{true, false}, std::array{false, true}, std::array{true, true}}) {
                            Check(page, relative, live, dead, alive, applied);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(LoadPagesTest, AWholeSpanLoadDisablesItsPositionsInTheShownSetOnly) {
    Set("OptionButtonDimRelative2", true);
    Set("OptionButtonLLoadUniform", false);
    Item("ComboBoxNumberOfUniLoads").SetText(dialog->Get<ui::ComboBox>("ComboBoxNumberOfUniLoads").List(3));
    // Load 2 owns position slots 3 and 4, the two expected to be disabled below.
    Set("CheckBoxWholeSpan2", true);
    // A decoy in the live half: if the refresh heeded it, slots 1 and 2 would be disabled in one
    // of the sets checked below.
    Set("CheckBoxWholeSpanL1", true);
    modCtrlMngr::UpdateUniformLoadsPage(*form);
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(Enabled(Slot("TextBoxUniformRelX", slot)), slot != 3 && slot != 4) << slot;
        // The hidden sets keep their state, whatever their half's Whole span boxes say.
        EXPECT_TRUE(Enabled(Slot("TextBoxUniformX", slot))) << slot;
        EXPECT_TRUE(Enabled(Slot("TextBoxUniformRelLX", slot))) << slot;
    }
    // Self weight alone, with no load counted, leaves the page inactive; with a count it applies both halves.
    Set("CheckBoxUniformDeadLoad", false);
    // With both applied boxes off, self weight is the only thing left that can make the page
    // active.
    Set("CheckBoxUniformLiveLoad", false);
    Set("CheckBoxSelfWeight", true);
    modCtrlMngr::ValidateUniformLoadsPage(*form);
    EXPECT_FALSE(Page("PageUniformLoads").Inactive);
    Item("ComboBoxNumberOfUniLoads").SetText(dialog->Get<ui::ComboBox>("ComboBoxNumberOfUniLoads").List(0));
    // The added spaces check that the none caption is recognised after trimming. Taken literally,
    // the text would match no caption and count as some load, and the page would stay active.
    Item("ComboBoxNumberOfUniLoadsL").SetText(" " + dialog->Get<ui::ComboBox>("ComboBoxNumberOfUniLoads").List(0) + " ");
    modCtrlMngr::ValidateUniformLoadsPage(*form);
    EXPECT_TRUE(Page("PageUniformLoads").Inactive);
}

TEST_F(LoadPagesTest, ACountsPictureIsLoadedOnceAndNoneWhileAllPagesAreRefreshed) {
    const auto& combo = dialog->Get<ui::ComboBox>("ComboBoxNumberOfForces");
    // Puts the dead half on show, so that ComboBoxNumberOfForces is the combo that decides the
    // count.
    Set("OptionButtonLLoadForce", false);
    Item("ComboBoxNumberOfForces").SetText(combo.List(2));
    beam::modCtrlMngr::UpdateAllPages(*form);
    for (const LoadPageCase& page : LoadPages()) {
        EXPECT_EQ(Item(page.image).Tag(), "") << page.image;
        EXPECT_TRUE(Item(page.image).Picture().IsEmpty()) << page.image;
        EXPECT_FALSE(Shown(page.image)) << page.image;
    }
    // The flag must be down once the call returns; the refresh of the single page further on is
    // expected to load its picture again.
    EXPECT_FALSE(modCtrlMngr::gUpdatingAllPages());
    // The boxes follow the count all the same.
    EXPECT_TRUE(Shown("TextBoxForceValue2"));
    EXPECT_FALSE(Shown("TextBoxForceValue3"));

    modCtrlMngr::UpdateForcesPage(*form);
    EXPECT_EQ(PictureFile("imageForces"), "BeamForce2.gif");
    EXPECT_FALSE(Item("imageForces").Picture().IsEmpty());
    // The same count again reads no file: the emptied picture stays empty.
    Item("imageForces").SetPicture(ui::Picture());
    modCtrlMngr::UpdateForcesPage(*form);
    EXPECT_TRUE(Item("imageForces").Picture().IsEmpty());
    // A different count must load again, which shows that the skipped read above came from the
    // unchanged count and not from the emptied picture.
    Item("ComboBoxNumberOfForces").SetText(combo.List(3));
    modCtrlMngr::UpdateForcesPage(*form);
    EXPECT_EQ(PictureFile("imageForces"), "BeamForce3.gif");
    EXPECT_FALSE(Item("imageForces").Picture().IsEmpty());
}

TEST_F(LoadPagesTest, NothingChangesWhilePageChangesAreLocked) {
    Set("OptionButtonLLoadMoment", false);
    Item("ComboBoxNumberOfMoments").SetText(dialog->Get<ui::ComboBox>("ComboBoxNumberOfMoments").List(0));
    modCtrlMngr::UpdateMomentsPage(*form);
    // Fixes the starting state: without it, a box hidden for some other reason could not be told
    // from one kept hidden by the lock.
    ASSERT_FALSE(Shown("TextBoxMomentValue1"));
    Item("ComboBoxNumberOfMoments").SetText(dialog->Get<ui::ComboBox>("ComboBoxNumberOfMoments").List(5));
    // Set only after the first refresh, which had to run unlocked to bring the page to no load.
    form->LockPageChanges = true;
    modCtrlMngr::UpdateMomentsPage(*form);
    EXPECT_FALSE(Shown("TextBoxMomentValue1"));
    // Still the picture of the first refresh; had the lock been ignored, the five moments would
    // have brought BeamMoment5.gif and shown the first value box.
    EXPECT_EQ(PictureFile("imageMomentLoad"), "BeamNoLoad.gif");
}

}  // namespace
