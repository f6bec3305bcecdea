// The beam dialog's control set-up and its Span, Thermal loads and Calculation pages.
#include "beam/dialog/tests/BeamPagesFixture.h"

#include "beam/dialog/BeamPageMngr.h"

#include "platform/host/loads/CombinationRules.h"
#include "platform/host/model/Codes.h"
#include "platform/ui/ListControls.h"

#include <vector>

namespace {

std::vector<std::string> Items(const ui::Form& dialog, const std::string& combo) {
    const auto& list = dialog.Get<ui::ComboBox>(combo);
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
}

using Strings = std::vector<std::string>;

TEST_F(BeamPagesTest, EveryTwinLiesExactlyOnItsMasterAndKeepsItsSize) {
    const auto twins = TwinsAndMasters();
    ASSERT_EQ(twins.size(), 84U);
    // The design's places of the twins are never used.
    for (const auto& [twin, master] : twins) Item(twin).SetTop(Item(master).Top() + 200);
    modCtrlMngr::LayoutLoadOverlayControls(*form);
    for (const auto& [twin, master] : twins) {
        EXPECT_EQ(Item(twin).Top(), Item(master).Top()) << twin;
        EXPECT_EQ(Item(twin).Left(), Item(master).Left()) << twin;
        EXPECT_EQ(Item(twin).Parent(), Item(master).Parent()) << twin;
    }
}

TEST_F(BeamPagesTest, TheCombosOfferTheHiddenLabelsCaptionsAndTheHostsCodes) {
    const Strings supports{"Fixed", "Pinned", "Movable", "No support"};
    const Strings forces{"No forces", "1 Force", "2 Forces", "3 Forces", "4 Forces", "5 Forces"};
    const Strings moments{"No moments", "1 Moment", "2 Moments", "3 Moments", "4 Moments", "5 Moments"};
    const Strings uniform{"No loads", "1 Load", "2 Loads", "3 Loads"};
    const Strings points{"No loads", "2 Points", "3 Points", "4 Points"};
    const struct {
        const char* combo;
        Strings items;
    } cases[] = {
        {"comboboxSupportLeft", supports},
        {"comboboxSupportRight", supports},
        {"ComboBoxNumberOfForces", forces},
        {"ComboBoxNumberOfForcesL", forces},
        {"ComboBoxNumberOfMoments", moments},
        {"ComboBoxNumberOfMomentsL", moments},
        {"ComboBoxNumberOfUniLoads", uniform},
        {"ComboBoxNumberOfUniLoadsL", uniform},
        {"ComboBoxNumberOfPoints", points},
        {"ComboBoxNumberOfPointsL", points},
    };
    for (const auto& row : cases) EXPECT_EQ(Items(*dialog, row.combo), row.items) << row.combo;
    // The code lists offer the codes the host knows, in its order: the design codes it designs by and
    // the combination codes of its rules.
    EXPECT_EQ(Items(*dialog, "comboboxStandard"), Strings(host::kDesignCodeNames.begin(), host::kDesignCodeNames.end()));
    Strings combinations;
    for (const host::CombinationRules::Code& code : host::CombinationRules::Codes()) combinations.emplace_back(code.name);
    EXPECT_EQ(Items(*dialog, "ComboBoxCombinations"), combinations);
    EXPECT_EQ(dialog->Get<ui::ComboBox>("comboboxStandard").Style(), ui::ComboStyle::DropDownList);
    EXPECT_EQ(dialog->Get<ui::ComboBox>("ComboBoxNumberOfForces").Style(), ui::ComboStyle::DropDownCombo);

    // The captions are read when the combo is filled: a translated caption is offered, refilling
    // replaces the former items.
    Item("LabelForce2").SetCaption("2 Kräfte");
    modCtrlMngr::FillForceCountCombos(*form);
    EXPECT_EQ(Items(*dialog, "ComboBoxNumberOfForcesL").at(2), "2 Kräfte");
    EXPECT_EQ(Items(*dialog, "ComboBoxNumberOfForcesL").size(), 6U);
}

TEST_F(BeamDialogTest, WithoutAHostTheSectionAndMaterialCombosStayEmptyAndTheOthersAreFilled) {
    form->BuildPages();
    dialog->Get<ui::ComboBox>("ComboBoxBeamProfile").AddItem("IPE 100");
    modCtrlMngr::InitBeamControls(*form);
    EXPECT_EQ(dialog->Get<ui::ComboBox>("ComboBoxBeamProfile").ListCount(), 0);
    EXPECT_EQ(dialog->Get<ui::ComboBox>("comboboxBeamMat").ListCount(), 0);
    for (const char* combo : {"comboboxSupportLeft", "ComboBoxNumberOfForcesL", "ComboBoxNumberOfUniLoadsL",
                              "ComboBoxNumberOfPointsL", "ComboBoxNumberOfMomentsL", "comboboxStandard",
                              "ComboBoxCombinations"}) {
        EXPECT_GT(dialog->Get<ui::ComboBox>(combo).ListCount(), 0) << combo;
    }
    EXPECT_EQ(form->ParamsNotChangingModificationStatus.count("templatetitle"), 1U);
}

TEST_F(BeamPagesTest, TheSpanPageFollowsTheReleasesAndTheSupportKinds) {
    const struct {
        bool releasedLeft, releasedRight;
        const char *left, *right;
        // Expected: support combos, release boxes enabled; support pictures shown; their files.
        bool leftCombo, rightCombo, leftRelease, rightRelease, leftPicture, rightPicture;
        const char *leftFile, *rightFile;
    } cases[] = {
        {false, false, "Fixed", "Pinned", true, true, true, true, true, true, "BeamSupportFixed.gif", "BeamSupportPinned.gif"},
        {false, false, "Movable", "No support", true, true, true, true, true, false, "BeamSupportPinnedMov.gif", ""},
        {true, false, "Fixed", "Movable", false, true, true, false, false, true, "", "BeamSupportPinnedMov.gif"},
        {false, true, "Pinned", "Fixed", true, false, false, true, true, false, "BeamSupportPinned.gif", ""},
        // Both released (a template can hold it): everything of the supports off.
        {true, true, "Fixed", "Fixed", false, false, false, false, false, false, "", ""},
        // Known only by the exact caption: other case, blanks or an empty text is no support.
        {false, false, "fixed", " Pinned", true, true, true, true, false, false, "", ""},
        {false, false, "", "Pinned", true, true, true, true, false, true, "", "BeamSupportPinned.gif"},
    };
    for (const auto& row : cases) {
        const std::string context = std::string(row.left) + "|" + row.right + " released " +
                                    std::to_string(row.releasedLeft) + std::to_string(row.releasedRight);
        Set("CheckBoxReleaseLeft", row.releasedLeft);
        Set("CheckBoxReleaseRight", row.releasedRight);
        Item("comboboxSupportLeft").SetText(row.left);
        Item("comboboxSupportRight").SetText(row.right);
        modCtrlMngr::UpdateBeamGeometryPage(*form);
        EXPECT_EQ(Enabled("comboboxSupportLeft"), row.leftCombo) << context;
        EXPECT_EQ(Enabled("comboboxSupportRight"), row.rightCombo) << context;
        EXPECT_EQ(Enabled("CheckBoxReleaseLeft"), row.leftRelease) << context;
        EXPECT_EQ(Enabled("CheckBoxReleaseRight"), row.rightRelease) << context;
        EXPECT_EQ(Shown("ImageSupportLeft"), row.leftPicture) << context;
        EXPECT_EQ(Shown("ImageSupportRight"), row.rightPicture) << context;
        if (*row.leftFile) {
            EXPECT_EQ(PictureFile("ImageSupportLeft"), row.leftFile) << context;
        }
        if (*row.rightFile) {
            EXPECT_EQ(PictureFile("ImageSupportRight"), row.rightFile) << context;
        }
        EXPECT_TRUE(Shown("imageGeometry")) << context;
        EXPECT_EQ(PictureFile("imageGeometry"), "BeamGeometry.gif");
        // A disabled release box keeps its tick; the support text stays in its combo.
        EXPECT_EQ(core::CBool(Item("CheckBoxReleaseLeft").Value()), row.releasedLeft) << context;
        EXPECT_EQ(Item("comboboxSupportLeft").Text(), row.left) << context;
        modCtrlMngr::ValidateGeneralPage(*form);
        EXPECT_FALSE(Page("pageGeneral").Inactive) << context;
    }
}

TEST_F(BeamPagesTest, WhileAllPagesAreRefreshedTheSpanPageLoadsNoPicture) {
    Set("CheckBoxReleaseLeft", false);
    Set("CheckBoxReleaseRight", true);
    Item("comboboxSupportLeft").SetText("No support");
    beam::modCtrlMngr::UpdateAllPages(*form);
    EXPECT_FALSE(Shown("imageGeometry"));
    EXPECT_FALSE(Shown("ImageThermalLoad"));
    // The release rule alone: the left end of no known support keeps its former picture shown.
    EXPECT_TRUE(Shown("ImageSupportLeft"));
    EXPECT_FALSE(Shown("ImageSupportRight"));
    for (const char* image : {"imageGeometry", "ImageSupportLeft", "ImageSupportRight", "ImageThermalLoad"}) {
        EXPECT_EQ(Item(image).Tag(), "") << image;
    }
}

TEST_F(BeamPagesTest, TheThermalPageIsActiveAndItsValueEnabledOnlyWhenTicked) {
    for (const bool ticked : {false, true}) {
        Set("CheckBoxIsThermalLoad", ticked);
        modCtrlMngr::UpdateThermalLoadPage(*form);
        modCtrlMngr::ValidateThermalLoadPage(*form);
        EXPECT_EQ(Enabled("TextBoxThermalLoad"), ticked);
        EXPECT_EQ(Page("PageThermalLoad").Inactive, !ticked);
        EXPECT_TRUE(Shown("ImageThermalLoad"));
        EXPECT_EQ(PictureFile("ImageThermalLoad"), "BeamThermal.gif");
    }
    Item("CheckBoxIsThermalLoad").SetValue(core::Variant::Null());
    modCtrlMngr::ValidateThermalLoadPage(*form);
    EXPECT_TRUE(Page("PageThermalLoad").Inactive);
}

TEST_F(BeamPagesTest, TheCalculationPageEnablesEachBoxByItsCheckBox) {
    const struct {
        const char* check;
        std::vector<const char*> boxes;
    } cases[] = {
        {"checkboxSaveKTD", {"textboxFileName", "commandButtonFileName3D"}},
        {"checkboxBeamIsMat", {"comboboxBeamMat"}},
        {"checkboxInsertPoint", {"textboxInsertPointCoordinates"}},
    };
    for (const bool ticked : {false, true}) {
        for (const auto& row : cases) Set(row.check, ticked);
        modCtrlMngr::UpdateBeamCalcPage(*form);
        for (const auto& row : cases) {
            for (const char* box : row.boxes) EXPECT_EQ(Enabled(box), ticked) << box;
        }
        EXPECT_TRUE(Enabled("CheckBoxEachSpanSeparately"));
    }
    // Page changes locked: nothing moves.
    form->LockPageChanges = true;
    Set("checkboxInsertPoint", false);
    modCtrlMngr::UpdateBeamCalcPage(*form);
    EXPECT_TRUE(Enabled("textboxInsertPointCoordinates"));
}

}  // namespace
