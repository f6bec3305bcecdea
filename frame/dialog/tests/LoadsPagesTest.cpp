// The Loads sub pages and the Calculations sub pages: input set as the user sets it, the page then
// shown; each case checks the page's status, its controls and its pictures.
#include "frame/dialog/ControlSetup.h"
#include "frame/dialog/LoadsPages.h"
#include "frame/dialog/tests/PageTableFixture.h"
#include "framework/forms/CalcNotesPages.h"
#include "framework/forms/modCtrlMngr.h"

#include "framework/params/clRParameter.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace modCtrlMngr;

const SubPage kDeadLiveLoad{"PageDeadLiveLoad", 4, 0};
const SubPage kSnowWind{"PageSnowWindLoad", 4, 1};
const SubPage kAdvanced{"PageSnowWindAdvanced", 4, 2};
const SubPage kCrane{"PageCrane", 4, 3};
const SubPage kCalc{"PageCalc", 7, 0};
const SubPage kNotes{"PageNotes", 7, 1};
const SubPage kDimParams{"PageDimParams", 7, 2};

using LoadsPagesTest = PageTableTest;

const std::vector<std::string> kEavesRow{"textboxEavesDeadLoad", "textboxEavesLiveLoad", "comboboxDeadLoadEavesType",
                                         "checkboxDeadLoadEaves", "checkboxLiveLoadEaves"};
const std::vector<std::string> kLeftSlabRow{"checkboxDeadLoadLeftSlab", "textboxDeadLoadLeft", "checkboxLiveLoadLeftSlab",
                                            "textboxLiveLoadLeft", "comboboxLeftSlabLoadType"};
const std::vector<std::string> kRightSlabRow{"checkboxDeadLoadRightSlab", "textboxDeadLoadRight",
                                             "checkboxLiveLoadRightSlab", "textboxLiveLoadRight",
                                             "comboboxRightSlabLoadType"};
const std::vector<std::string> kEavesImages{"imageLeftEavesLoad", "imageRightEavesLoad"};

// The pictures of roof, eaves and slab.
std::vector<std::pair<std::string, std::string>> DeadLivePictures(const char* roof, bool eaves, const char* slab) {
    return {{"imageDeadLiveLoadRoof", roof},
            {"imageLeftEavesLoad", eaves ? "3DeadLiveLoadLeftEaves.gif" : ""},
            {"imageRightEavesLoad", eaves ? "3DeadLiveLoadRightEaves.gif" : ""},
            {"imageDeadLiveLoadSlab", slab}};
}

TEST_F(LoadsPagesTest, DeadAndLiveLoadRowsAndPicturesFollowTheFrame) {
    const char* gable = "3DeadLiveLoadGableRoof.gif";
    CheckAll(kDeadLiveLoad,
             {// Eaves loads alone leave the page inactive.
              {"eaves loads only", {"optionbuttonGableRoof", "checkboxLeftEaves", "checkboxDeadLoadEaves"},
               kEavesRow + kEavesImages, kLeftSlabRow + kRightSlabRow, {"textboxEavesDeadLoad"},
               {"textboxEavesLiveLoad", "textboxRoofDeadLoad", "textboxRoofLiveLoad"},
               DeadLivePictures(gable, true, "3DeadLiveLoadSlabBlank.gif"), true},
              {"single-pitch roof loads",
               {"optionbuttonSinglePitchRoof", "checkboxRightEaves", "checkboxDeadLoadRoof", "checkboxLiveLoadEaves"},
               kEavesRow + kEavesImages, {}, {"textboxRoofDeadLoad", "textboxEavesLiveLoad"},
               {"textboxRoofLiveLoad", "textboxEavesDeadLoad"},
               DeadLivePictures("3DeadLiveLoadSinglePitchRoof.gif", true, "3DeadLiveLoadSlabBlank.gif"), false},
              // The slab over the whole frame is loaded through the left row.
              {"whole slab, right slab ticked too",
               {"optionbuttonGableRoof", "checkboxRightSlab", "checkboxSlab", "checkboxLiveLoadLeftSlab"}, kLeftSlabRow,
               kRightSlabRow + kEavesRow + kEavesImages, {"textboxLiveLoadLeft"}, {"textboxDeadLoadLeft"},
               DeadLivePictures(gable, false, "3DeadLiveLoadSlab.gif"), false},
              {"left and right slabs", {"optionbuttonGableRoof", "checkboxLeftSlab", "checkboxRightSlab"},
               kLeftSlabRow + kRightSlabRow, {}, {}, {}, DeadLivePictures(gable, false, "3DeadLiveLoad2Slabs.gif"), true},
              {"left slab", {"optionbuttonGableRoof", "checkboxLeftSlab"}, kLeftSlabRow, kRightSlabRow, {}, {},
               DeadLivePictures(gable, false, "3DeadLiveLoadLeftSlab.gif"), true},
              {"right slab", {"optionbuttonGableRoof", "checkboxRightSlab", "checkboxDeadLoadRightSlab"}, kRightSlabRow,
               kLeftSlabRow, {"textboxDeadLoadRight"}, {"textboxLiveLoadRight"},
               DeadLivePictures(gable, false, "3DeadLiveLoadRightSlab.gif"), false},
              {"no slab, roof live load", {"optionbuttonGableRoof", "checkboxLiveLoadRoof"}, {},
               kLeftSlabRow + kRightSlabRow + kEavesRow + kEavesImages, {"textboxRoofLiveLoad"}, {"textboxRoofDeadLoad"},
               DeadLivePictures(gable, false, "3DeadLiveLoadSlabBlank.gif"), false}});
    for (const char* image : {"imageDeadLiveLoadRoof", "imageDeadLiveLoadSlab"}) EXPECT_TRUE(Shown(image)) << image;
}

TEST_F(LoadsPagesTest, TheLoadUnitIsTheRoofDeadLoadUnitInBrackets) {
    ShowPage(kDeadLiveLoad);
    const std::string unit = PageParameter(*form, "RoofDeadLoad").UnitName();
    EXPECT_FALSE(unit.empty());
    EXPECT_EQ(Item("LabelLoadUnit").Caption(), "[" + unit + "]");
}

TEST_F(LoadsPagesTest, EavesPicturesStayLoadedWhileHidden) {
    Tick("checkboxLeftEaves");
    ShowPage(kDeadLiveLoad);
    Tick("checkboxLeftEaves", false);
    ShowPage(kDeadLiveLoad);
    for (const std::string& image : kEavesImages) {
        EXPECT_FALSE(Shown(image)) << image;
        EXPECT_NE(PictureFile(image), "") << image;
    }
}

TEST_F(LoadsPagesTest, SnowAndWindPagesFollowTheirBoxes) {
    const std::vector<std::string> doors{"textboxDoorLeftPerme", "textboxDoorRightPerme", "textboxDoorFrontPerme",
                                         "textboxDoorRearPerme"};
    CheckAll(kSnowWind, {{"neither", {}, {"imageSnowWindLoad"}, {}, {}, {}, {}, true},
                         {"wind", {"checkboxWind"}, {}, {}, {}, {}, {}, false},
                         {"snow", {"checkboxSnow"}, {}, {}, {}, {}, {}, false}});
    // With its boxes filled the Advanced page is complete, and applies only to wind or snow defined
    // by hand.
    CheckAll(kAdvanced,
             {{"by hand, nothing generated", {"CheckBoxManualWindSnow"}, {"imageSnowWindAdvanced"}, {}, {},
               doors + std::vector<std::string>{"textboxDeltaCoefficient", "textboxSnowRedistributionCoef"}, {}, true},
              {"wind by hand", {"CheckBoxManualWindSnow", "checkboxWind", "checkboxDeltaCoef", "checkboxDoorLeft",
                                "checkboxDoorRear"},
               {}, {}, {"textboxDeltaCoefficient", "textboxDoorLeftPerme", "textboxDoorRearPerme"},
               {"textboxSnowRedistributionCoef", "textboxDoorRightPerme", "textboxDoorFrontPerme"}, {}, false},
              {"snow by hand", {"CheckBoxManualWindSnow", "checkboxSnow", "checkboxSnowRedistribution", "checkboxDoorRight",
                                "checkboxDoorFront"},
               {}, {}, {"textboxSnowRedistributionCoef", "textboxDoorRightPerme", "textboxDoorFrontPerme"}, {}, {}, false},
              {"wind and snow from the climate data", {"checkboxWind", "checkboxSnow"}, {}, {}, {}, {}, {}, true}});
}

TEST_F(LoadsPagesTest, PagesWithoutRequiredBoxesStayValidWithEveryBoxEmpty) {
    Tick("checkboxDeadLoadRoof");
    Tick("CheckBoxManualWindSnow");
    Tick("checkboxWind");
    Tick("checkboxDeltaCoef");
    Tick("checkboxSaveKTD");
    Tick("optionbuttonCalculations3D");
    for (ui::Control* control : dialog->Controls()) {
        if (control->Kind() == ui::ControlKind::TextBox) control->SetText("");
    }
    for (const SubPage& page : {kCalc, kNotes, kDimParams}) {
        ShowPage(page);
        EXPECT_TRUE(Page(page.key).Valid) << page.key;
    }
    // The walls' permeabilities reach the snow and wind input: empty, they leave the Advanced page
    // incomplete, and a page that is incomplete applies.
    ShowPage(kAdvanced);
    ShowPage(kCalc);
    EXPECT_FALSE(Page(kAdvanced.key).Valid);
    EXPECT_FALSE(Page(kAdvanced.key).Inactive);
    // A page with required boxes is incomplete with an enabled one empty.
    ShowPage(kDeadLiveLoad);
    EXPECT_FALSE(Page("PageDeadLiveLoad").Valid);
}

TEST_F(LoadsPagesTest, CranePictureIsLoadedWhenThePageIsShown) {
    UpdateAllPages(*form);
    EXPECT_EQ(PictureFile("imageCraneForces"), "");
    EXPECT_FALSE(Shown("imageCraneForces"));
    ShowPage(kCrane);
    EXPECT_EQ(PictureFile("imageCraneForces"), "4CraneLoad.gif");
    EXPECT_TRUE(Shown("imageCraneForces"));
    EXPECT_FALSE(Page("PageCrane").Inactive);
}

TEST_F(LoadsPagesTest, SeismicPageAppliesOnlyToSeismicLoads) {
    // The page is never shown: its box is set as a template sets it.
    ValidateSeismicPage(*form);
    EXPECT_TRUE(Page("PageSeismic").Inactive);
    Item("checkboxSeismic").SetValue(true);
    ValidateSeismicPage(*form);
    EXPECT_FALSE(Page("PageSeismic").Inactive);
}

TEST_F(LoadsPagesTest, ModelFileNamesAreAskedOnlyForTheKindsCalculatedAndSaved) {
    const std::vector<std::string> name3D{"textboxFileName3D", "commandButtonFileName3D"};
    const std::vector<std::string> frame{"textboxFrameName", "commandButtonFrameName"};
    const std::vector<std::string> purlin{"textboxPurlinName", "commandButtonPurlinName"};
    const std::vector<std::string> bracings{"textboxBracingsName", "commandButtonBracingsName"};
    const std::vector<std::string> kinds{"checkboxFrameCalc", "checkboxPurlinCalc", "checkboxBracingsCalc"};
    CheckAll(kCalc,
             {{"not saved", {"optionbuttonCalculations2D", "checkboxFrameCalc", "checkboxPurlinCalc", "checkboxBracingsCalc"},
               {}, {}, kinds, name3D + frame + purlin + bracings + std::vector<std::string>{"textboxInsertPointCoordinates"},
               {}, false},
              {"3D saved", {"checkboxSaveKTD", "optionbuttonCalculations3D", "checkboxFrameCalc", "checkboxInsertPoint"}, {},
               {}, name3D + std::vector<std::string>{"textboxInsertPointCoordinates"}, kinds + frame + purlin + bracings, {},
               false},
              {"frame and bracings saved",
               {"checkboxSaveKTD", "optionbuttonCalculations2D", "checkboxFrameCalc", "checkboxBracingsCalc"}, {}, {},
               kinds + frame + bracings, name3D + purlin, {}, false}});
}

TEST_F(LoadsPagesTest, NoteOptionsFollowTheNoteAndTemplatesOnlyACustomNote) {
    const std::vector<std::string> options{"optionbuttonSimplifiedNote", "optionbuttonNoteCustom", "optionbuttonPreviewNote",
                                           "optionbuttonPrintNote",      "OptionButtonSaveNote",   "TextBoxNoteTitle",
                                           "optionbuttonDOCNote",        "optionbuttonHTMLNote",   "optionbuttonOONote"};
    const std::vector<std::string> templates{"ListBoxNoteTemplates", "checkboxDetailedSelection"};
    CheckAll(kNotes, {{"custom note", {"checkboxNote", "optionbuttonNoteCustom"}, {}, {}, options + templates, {}, {}, false},
                      {"simplified note", {"checkboxNote", "optionbuttonSimplifiedNote"}, {}, {}, options, templates, {},
                       false},
                      // The custom choice stays but counts only with a note.
                      {"no note", {"checkboxNote", "optionbuttonNoteCustom", "!checkboxNote"}, {}, {},
                       {"checkboxDvex", "commandButtonNoteTitle"}, options + templates, {}, true},
                      {"detailing export only", {"checkboxDvex"}, {}, {}, {}, options + templates, {}, false}});
    EXPECT_EQ(Item("ListBoxNoteTemplates").BackColor(), ui::SystemColors::InactiveBorder);
}

TEST_F(LoadsPagesTest, TheNotesPageMarksTheSelectedTemplates) {
    auto& list = dialog->Get<ui::ListBox>("ListBoxNoteTemplates");
    for (const char* name : {"C", "A"}) list.AddItem(name);
    form->Params().AddSelectedTemplate("A");
    Tick("checkboxNote");
    Tick("optionbuttonNoteCustom");
    ShowPage(kNotes);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(ProgrammaticNoteTemplatesChange());
}

TEST_F(LoadsPagesTest, MaterialCombosFollowTheirBoxes) {
    const std::vector<std::string> groups{"Column", "Beam",     "SlabColumn", "SlabBeam", "Eave",
                                          "Attic",  "TrussChord", "TrussDiag", "TrussPost", "Strut",
                                          "Purlin", "Bracing",  "OFBeam",     "OFColumn", "OFBracing"};
    std::vector<std::string> combos;
    for (const std::string& g : groups) combos.push_back("comboboxGroup" + g + "Mat");
    CheckAll(kDimParams, {{"no group", {}, {}, {}, {}, combos, {}, true},
                          {"beams and outer-frame bracings", {"checkboxGroupBeamIsMat", "checkboxGroupOFBracingIsMat"}, {}, {},
                           {"comboboxGroupBeamMat", "comboboxGroupOFBracingMat"}, {"comboboxGroupColumnMat",
                           "comboboxGroupOFBeamMat", "comboboxGroupTrussPostMat", "comboboxGroupAtticMat"}, {}, false}});
    for (const std::string& g : groups) {
        TearDown();
        SetUp();
        Tick("checkboxGroup" + g + "IsMat");
        ShowPage(kDimParams);
        EXPECT_TRUE(Enabled("comboboxGroup" + g + "Mat")) << g;
        EXPECT_FALSE(Page("PageDimParams").Inactive) << g;
    }
}

TEST_F(LoadsPagesTest, OuterFrameGroupRowsLieOneRowPitchApart) {
    const double pitch = Item("checkboxGroupBeamIsMat").Top() - Item("checkboxGroupColumnIsMat").Top();
    ASSERT_GT(pitch, 0);
    for (const char* prefix : {"LabelGroup", "checkboxGroup", "comboboxGroup"}) {
        for (const char* row : {"OFColumn", "OFBracing"}) {
            for (const char* suffix : {"", "IsMat", "Mat"}) {
                if (ui::Control* c = dialog->FindControl(prefix + std::string(row) + suffix)) c->SetTop(3);
            }
        }
    }
    for (int refresh = 0; refresh < 2; ++refresh) {
        ShowPage(kDimParams);
        for (const auto& [prefix, suffix] : {std::pair{"LabelGroup", ""}, {"checkboxGroup", "IsMat"}, {"comboboxGroup", "Mat"}}) {
            const auto top = [&](const char* row) { return Item(prefix + std::string(row) + suffix).Top(); };
            EXPECT_DOUBLE_EQ(top("OFColumn"), top("OFBeam") + std::nearbyint(pitch)) << prefix;
            EXPECT_DOUBLE_EQ(top("OFBracing"), top("OFColumn") + std::nearbyint(pitch)) << prefix;
        }
    }
}

// ---- Climate data ----

class SnowWindCodeTest : public LoadsPagesTest {
protected:
    ui::ComboBox& Place() const { return dialog->Get<ui::ComboBox>("comboboxPlace"); }
    ui::ComboBox& Canton() const { return dialog->Get<ui::ComboBox>("comboboxCanton"); }
};

TEST_F(SnowWindCodeTest, AnotherCodeLoadsItsClimateFileAndRebuildsTheCantons) {
    Enter("comboboxSnowWindCode", "NV65 Mod. 99 / N84 Mod. 96");
    OnSnowWindCodeChanged(*form);
    ASSERT_GT(Place().ListCount(), 0);
    EXPECT_EQ(Place().ListCount(), ModFrance::state().gDeptCount);
    const std::string wind99 = ModFrance::WindRegionName(1);
    Reveal(Place());
    ASSERT_TRUE(ui::UserInput::ChooseRow(Place(), 1));
    UpdateSnowWindLoadPage(*form);
    ASSERT_GT(Canton().ListCount(), 0);
    EXPECT_NE(Item("textboxWindCanton").Text(), "");

    // The same department under another code: the list is built again for that code.
    const std::string place = Place().Text();
    Enter("comboboxSnowWindCode", "NV65 / N84 Mod. 96");
    OnSnowWindCodeChanged(*form);
    EXPECT_EQ(Place().Text(), place);
    EXPECT_EQ(ModFrance::state().gLastSnowWindCode, "NV65 / N84 Mod. 96");
    EXPECT_NE(ModFrance::WindRegionName(1), wind99);
    EXPECT_GT(Canton().ListCount(), 0);
}

TEST_F(SnowWindCodeTest, LockedPageChangesIgnoreTheCode) {
    form->LockPageChanges = true;
    OnSnowWindCodeChanged(*form);
    UpdateSnowWindLoadPage(*form);
    EXPECT_EQ(Place().ListCount(), 0);
}

TEST_F(SnowWindCodeTest, RefreshingAllPagesRebuildsTheCantonsButLeavesTheMapAlone) {
    OnSnowWindCodeChanged(*form);
    Place().SetListIndex(1);
    Item("imageSnowWindLoad").SetVisible(false);
    UpdateAllPages(*form);
    EXPECT_FALSE(Shown("imageSnowWindLoad"));
    EXPECT_GT(Canton().ListCount(), 0);
    UpdateSnowWindLoadPage(*form);
    EXPECT_TRUE(Shown("imageSnowWindLoad"));
}

}  // namespace
