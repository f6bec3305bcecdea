// The frame dialog's control set-up over the embedded host, the units signature and label, the
// note-template list and the dialog's answers to the parameter form's hooks.
#include "frame/dialog/ControlSetup.h"
#include "frame/dialog/FrameHooks.h"
#include "frame/dialog/GeometryPages.h"
#include "frame/dialog/tests/PageRulesFixture.h"
#include "frame/loads/ModFrance.h"
#include "frame/loads/modCovers.h"
#include "framework/forms/modCtrlMngr.h"

#include "platform/host/loads/CombinationRules.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Label.h"
#include "platform/host/model/SectionCatalog.h"
#include "platform/host/model/UnitManager.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace modCtrlMngr;
using Rows = std::vector<std::string>;

const char* const kSupportCombos[] = {"comboboxSupportLeft",     "comboboxSupportRight", "comboboxSlabSupportLeft",
                                      "comboboxSlabSupportRight", "ComboBoxOFSupport",    "ComboBoxOFSupportBack"};
const char* const kSomeProfileCombos[] = {"comboboxProfile1", "comboboxTrussProfile4", "ComboBoxTopLongBeamProfile",
                                          "comboboxOuterFrameProfile3Back"};
const char* const kSomeMaterialCombos[] = {"comboboxGroupAtticMat", "comboboxGroupTrussPostMat"};
const char* const kCoverCombos[] = {"comboboxDeadLoadRoofType", "comboboxDeadLoadEavesType",
                                    "comboboxLeftSlabLoadType", "comboboxRightSlabLoadType"};

// Every overlay and the control whose place it takes.
std::vector<std::pair<std::string, std::string>> Overlays() {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [overlay, covered] : kSymmetricOverlays) pairs.emplace_back(overlay, covered);
    for (const char* n : {"1", "2", "3"}) {
        pairs.emplace_back(std::string("textboxBracketRelHeight") + n, std::string("textboxBracketHeight") + n);
        pairs.emplace_back(std::string("textboxBracketRelLength") + n, std::string("textboxBracketLength") + n);
    }
    for (const char* front : {"comboboxFrameType", "comboboxOuterFrameProfile1", "comboboxOuterFrameProfile2",
                              "comboboxOuterFrameProfile3", "textboxOFDim1", "textboxOFDim2", "textboxOFDim3",
                              "textboxOFDim4", "textboxOFNumberOfColumns1", "textboxOFNumberOfColumns2"}) {
        pairs.emplace_back(std::string(front) + "Back", front);
    }
    return pairs;
}

Rows RowsOf(const ui::Control& control) {
    const auto& list = dynamic_cast<const ui::ListControl&>(control);
    Rows rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

class ControlSetupTest : public PageRulesTest {
protected:
    void SetUp() override {
        PageRulesTest::SetUp();
        ModFrance::ResetState();  // no map image of an earlier dialog to wipe
        ModFrance::LoadClimDb("");
        // The model's own section labels only, no section database.
        app->SetSections(std::make_shared<host::EmptySectionCatalog>());
    }
    void TearDown() override {
        ModFrance::ResetState();
        modCovers::ResetState();
        PageRulesTest::TearDown();
    }

    Rows ListOf(const std::string& name) const { return RowsOf(Item(name)); }
    void AddLabel(int32_t kind, const std::string& name) const {
        Model().Labels().Store(host::Label(kind, name, host::Label::DefaultData(kind)));
    }
    host::UnitManager& Units() const { return app->Project().Preferences().Units(); }
};

TEST_F(ControlSetupTest, InitControlsFillsTheListsFromTheHostAndPlacesEveryOverlay) {
    for (const char* name : {"IPE 200", "HEA 100", "IPE 100"}) AddLabel(host::LabelKind::Section, name);
    AddLabel(host::LabelKind::Support, "Elastic");
    // The controls under the overlays moved since the design was drawn.
    double shift = 1;
    for (const auto& [overlay, covered] : Overlays()) {
        Item(covered).SetTop(Item(covered).Top() + shift);
        Item(covered).SetLeft(Item(covered).Left() + 2 * shift);
        shift += 1;
    }

    InitControls(*form);

    for (const auto& [overlay, covered] : Overlays()) {
        EXPECT_EQ(Item(overlay).Top(), Item(covered).Top()) << overlay;
        EXPECT_EQ(Item(overlay).Left(), Item(covered).Left()) << overlay;
    }
    for (const auto& [overlay, covered] : kSymmetricOverlays) {
        EXPECT_FALSE(Enabled(overlay)) << overlay;
        EXPECT_EQ(Item(overlay).BackStyle(), ui::BackStyle::Transparent) << overlay;
    }

    for (const char* combo : kSupportCombos) EXPECT_EQ(ListOf(combo), (Rows{"Elastic", "Fixed", "Movable", "Pinned"})) << combo;
    for (const char* combo : kSomeProfileCombos) EXPECT_EQ(ListOf(combo), (Rows{"HEA 100", "IPE 100", "IPE 200"})) << combo;
    Rows materials = app->Project().Preferences().MaterialNames(1);
    ASSERT_FALSE(materials.empty());
    std::sort(materials.begin(), materials.end());
    for (const char* combo : kSomeMaterialCombos) EXPECT_EQ(ListOf(combo), materials) << combo;

    // The code lists offer the codes the host knows, in its order: the design codes it designs by and
    // the combination codes of its rules.
    EXPECT_EQ(ListOf("comboboxStandard"), Rows(host::kDesignCodeNames.begin(), host::kDesignCodeNames.end()));
    Rows combinations;
    for (const host::CombinationRules::Code& code : host::CombinationRules::Codes()) combinations.emplace_back(code.name);
    EXPECT_EQ(ListOf("comboboxComb"), combinations);
    EXPECT_EQ(ListOf("comboboxSnowWindCode"), (Rows{"NV65 / N84 Mod. 96", "NV65 + Carte 96", "NV65 Mod. 99 / N84 Mod. 96",
                                                    "NV65 Mod. 99 + Carte 96", "NV65 Mod99+Carte 96 04/00"}));
    for (const char* combo : {"comboboxFrameType", "comboboxFrameTypeBack"}) {
        EXPECT_EQ(ListOf(combo), (Rows{"None", "Type 1", "Type 2", "Type 3"})) << combo;
    }
    EXPECT_EQ(ListOf("comboboxWindPressureType"), (Rows{"Variable", "Constant"}));
    EXPECT_GT(ListOf("comboboxPlace").size(), 90u);
    const Rows covers = ListOf(kCoverCombos[0]);
    EXPECT_FALSE(covers.empty());
    for (const char* combo : kCoverCombos) EXPECT_EQ(ListOf(combo), covers) << combo;
    for (const char* combo : {"comboboxCanton", "comboboxCraneGirderProfile", "comboboxCraneStandard",
                              "comboboxSeismicStandard", "comboboxProfile1Sym", "comboboxSupportLeftSym"}) {
        EXPECT_TRUE(ListOf(combo).empty()) << combo;
    }

    EXPECT_EQ(Item("LabelUnits").Caption(), " [m][kN][kNm]");
    for (const char* name : {"TemplateTitle", "BayId", "Bays", "Canton", "WindCanton", "SnowCanton"}) {
        EXPECT_TRUE(form->ParamsNotChangingModificationStatus.contains(name)) << name;
    }
    EXPECT_EQ(form->ParamsNotChangingModificationStatus.size(), 6u);
}

TEST_F(ControlSetupTest, WithoutSectionLabelsTheProfileListsStayEmptyAndTheSetUpGoesOn) {
    dynamic_cast<ui::ComboBox&>(Item("comboboxProfile1")).AddItem("stale");

    InitControls(*form);

    for (const char* combo : kSomeProfileCombos) EXPECT_TRUE(ListOf(combo).empty()) << combo;
    EXPECT_FALSE(ListOf("comboboxGroupTrussPostMat").empty());
    EXPECT_TRUE(form->ParamsNotChangingModificationStatus.contains("SnowCanton"));
}

TEST_F(ControlSetupTest, WithoutAHostTheLabelListsAreEmptiedAndTheRestIsFilled) {
    host::RunningHost::Stop();
    rMain::ResetState();  // a run that finds no host
    dynamic_cast<ui::ComboBox&>(Item("comboboxSupportLeft")).AddItem("stale");

    InitControls(*form);

    EXPECT_TRUE(ListOf("comboboxSupportLeft").empty());
    EXPECT_TRUE(ListOf("comboboxProfile1").empty());
    EXPECT_TRUE(ListOf("comboboxGroupAtticMat").empty());
    EXPECT_EQ(ListOf("comboboxStandard").size(), 2u);
    EXPECT_EQ(Item("LabelUnits").Caption(), " [][][]");
}

// A dialog that lacks most controls: each procedure that meets a missing control ends there, and
// the set-up goes on with its next procedure.
TEST_F(ControlSetupTest, AFailingStepEndsItsProcedureAndTheSetUpGoesOn) {
    ui::Form bare("frmBare");
    for (const char* name : {"comboboxStandard", "comboboxSnowWindCode", "comboboxWindPressureType",
                             "comboboxGroupAtticMat", "comboboxGroupBracingMat", "comboboxFrameType"}) {
        bare.Add<ui::ComboBox>(name);
    }
    clRParamForm bareForm;
    bareForm.SetForm(&bare);

    InitControls(bareForm);

    // The code and climate lists skip only the list (or the entry) that fails.
    EXPECT_EQ(RowsOf(bare.Item("comboboxStandard")).size(), 2u);
    EXPECT_EQ(RowsOf(bare.Item("comboboxSnowWindCode")).size(), 5u);
    EXPECT_EQ(RowsOf(bare.Item("comboboxWindPressureType")), (Rows{"Variable", "Constant"}));
    // The material lists end at the first one missing (the second).
    EXPECT_FALSE(RowsOf(bare.Item("comboboxGroupAtticMat")).empty());
    EXPECT_TRUE(RowsOf(bare.Item("comboboxGroupBracingMat")).empty());
    // The frame-type lists end at the first missing label.
    EXPECT_TRUE(RowsOf(bare.Item("comboboxFrameType")).empty());
    EXPECT_EQ(bareForm.ParamsNotChangingModificationStatus.size(), 6u);

    // Run on its own, as after the section database, the failure reaches the caller.
    EXPECT_THROW(FillProfileCombos(bareForm), core::UiError);
}

TEST_F(ControlSetupTest, TheUnitsSignatureAndLabelFollowTheHostsUnits) {
    SaveUnitsSignature();
    const std::string first = gUnitsSignature();
    EXPECT_EQ(first.substr(0, GetUnitSignature(11).size() + GetUnitSignature(12).size() + 4),
              "|" + GetUnitSignature(11) + "||" + GetUnitSignature(12) + "|");
    EXPECT_EQ(std::count(first.begin(), first.end(), '|'), 34);

    Units().SetUnit(1, "cm", "", 1, false, 0.01);
    EXPECT_EQ(GetUnitSignature(1), "cm 1");
    SaveUnitsSignature();
    const std::string inCentimetres = gUnitsSignature();
    EXPECT_NE(inCentimetres, first);
    UpdateUnitsLabel(*form);
    EXPECT_EQ(Item("LabelUnits").Caption(), " [cm][kN][kNm]");

    // Only the exponent display of one type differs.
    Units().SetUnit(1, "cm", "", 1, true, 0.01);
    EXPECT_EQ(GetUnitSignature(1), "cm 1 E");
    SaveUnitsSignature();
    EXPECT_NE(gUnitsSignature(), inCentimetres);
}

// The host's note templates A, B, C, the parameters hiding B and selecting A; the list's Change
// handler reads the selection back as the dialog's does.
class NoteTemplatesTest : public ControlSetupTest {
protected:
    void SetUp() override {
        ControlSetupTest::SetUp();
        std::ofstream(home.OwnData() / "notes" / "templates.xml")
            << R"(<noteTemplates format="1"><template name="A" file="a"/><template name="B" file="b"/>)"
            << R"(<template name="C" file="c"/></noteTemplates>)";
        form->Params().AddHiddenTemplate("B");
        form->Params().AddSelectedTemplate("A");
        dialog->On("ListBoxNoteTemplates_Change", [this](ui::EventArgs&) {
            if (!ProgrammaticNoteTemplatesChange()) ReadNoteTemplatesSelection(*form);
        });
    }
    ui::ListBox& List() const { return dialog->Get<ui::ListBox>("ListBoxNoteTemplates"); }
    Rows SelectedRows() const {
        Rows rows;
        for (int i = 0; i < List().ListCount(); ++i) {
            if (List().Selected(i)) rows.push_back(List().List(i));
        }
        return rows;
    }
    Rows SelectedTemplates() const {
        Rows names;
        for (const char* name : {"A", "B", "C"}) {
            if (form->Params().IsTemplateSelected(name)) names.emplace_back(name);
        }
        return names;
    }
};

TEST_F(NoteTemplatesTest, TheListShowsTheVisibleTemplatesLastFirstWithTheSelectedOnesMarked) {
    FillNoteTemplatesList(*form);
    EXPECT_EQ(RowsOf(List()), (Rows{"C", "A"}));
    EXPECT_EQ(SelectedRows(), (Rows{"A"}));
    EXPECT_FALSE(ProgrammaticNoteTemplatesChange());
    EXPECT_EQ(SelectedTemplates(), (Rows{"A"}));

    // The user adds C; the list filled again (after the preferences) keeps both.
    Reveal(List());
    ASSERT_TRUE(ui::UserInput::ChooseRow(List(), 0));
    EXPECT_EQ(SelectedTemplates(), (Rows{"A", "C"}));
    FillNoteTemplatesList(*form);
    EXPECT_EQ(SelectedRows(), (Rows{"C", "A"}));
    EXPECT_EQ(SelectedTemplates(), (Rows{"A", "C"}));

    // Nothing selected: nothing kept.
    List().SetSelected(0, false);
    List().SetSelected(1, false);
    ReadNoteTemplatesSelection(*form);
    EXPECT_EQ(form->Params().Item("SelectedTemplateCount")->AsInteger(), 0);
}

// The dialog's hooks through the parameter form's transfers.
class FrameHooksTest : public ControlSetupTest {
protected:
    void SetUp() override {
        ControlSetupTest::SetUp();
        form->SetHooks(&hooks);
        InitControls(*form);
        FillEveryBox();  // emptied by the set-up's filling of the lists
    }
    void TearDown() override {
        form->SetHooks(nullptr);
        ControlSetupTest::TearDown();
    }
    ui::ComboBox& Combo(const char* name) const { return dialog->Get<ui::ComboBox>(name); }
    // Marks every page's status, so that a page validated since shows it.
    void MarkEveryPage() const {
        for (clRPage& page : form->Pages()) {
            page.Valid = false;
            page.Inactive = true;
        }
    }
    bool Validated(const char* key) const { return Page(key).Valid; }

    FrameHooks hooks;
};

TEST_F(FrameHooksTest, AfterATemplateIsShownAnEmptyCodeListShowsItsFirstCode) {
    for (const auto& [name, text] : {std::pair{"Standard", ""}, {"Comb", "Not a code"}, {"SnowWindCode", ""}}) {
        clRParameter& par = *form->Params().Item(name);
        par.SetValue4(text);
        par.SetTextValue(text);
    }
    form->Params().AddSelectedTemplate("Nodal displacements");

    form->ParamsToControls();

    EXPECT_EQ(Combo("comboboxStandard").Text(), "CM66");
    EXPECT_EQ(Combo("comboboxComb").Text(), "Not a code");
    EXPECT_EQ(Combo("comboboxSnowWindCode").Text(), "NV65 / N84 Mod. 96");
    EXPECT_EQ(RowsOf(Item("ListBoxNoteTemplates")),
              (Rows{"Bar internal forces", "Nodal displacements", "Support reactions"}));
    EXPECT_TRUE(dialog->Get<ui::ListBox>("ListBoxNoteTemplates").Selected(1));

    // Reading the controls back takes the list's selection.
    dialog->Get<ui::ListBox>("ListBoxNoteTemplates").SetSelected(0, true);
    form->ControlsToParams();
    EXPECT_TRUE(form->Params().IsTemplateSelected("Bar internal forces"));
    EXPECT_TRUE(form->Params().IsTemplateSelected("Nodal displacements"));
}

// A template of an EC3 design saved with CM66 combinations opens with the EN 1990 ones.
TEST_F(FrameHooksTest, AnEc3TemplateOpensWithTheEn1990Combinations) {
    for (const auto& [name, text] : {std::pair{"Standard", "EC3 - French NAD"}, {"Comb", "CM66 Avril 2000"}}) {
        clRParameter& par = *form->Params().Item(name);
        par.SetValue4(text);
        par.SetTextValue(text);
    }
    form->ParamsToControls();
    EXPECT_EQ(Combo("comboboxComb").Text(), "EN 1990 - French NA");
}

TEST_F(FrameHooksTest, UpdateAllPagesRefreshesEveryPageWithoutLoadingItsPicture) {
    // The starting template's frame is symmetric: the general page shows the mirrored boxes.
    Item("textboxLeftColumnHeightSym").SetVisible(false);

    form->ParamsToControlsWithDelayedPageChanges();

    EXPECT_TRUE(Shown("textboxLeftColumnHeightSym"));
    EXPECT_FALSE(gUpdatingAllPages());
    for (const char* image : {"imageGeneral", "imageProfiles", "imageTruss", "imageBrackets", "imageSlab",
                              "imageOuterFrame", "imageGeneral3D", "ImagePurlins", "imagePurlins2D", "imageBracings",
                              "imageBracing1", "imageDeadLiveLoadRoof", "imageDeadLiveLoadSlab", "imageCraneForces"}) {
        EXPECT_EQ(PictureFile(image), "") << image;
    }
    // The bracing buttons follow their types all the same.
    for (const char* button : {"commandbuttonWallBracingType1", "commandbuttonRoofBracing3"}) {
        EXPECT_FALSE(Item(button).Picture().IsEmpty()) << button;
    }
    // Shown afterwards, a page loads its own picture.
    UpdateGeneralGeometryPage(*form);
    EXPECT_FALSE(PictureFile("imageGeneral").empty());
}

TEST_F(FrameHooksTest, UpdateAllPagesLoadsTheClimateDataOfTheTemplatesCodeAndKeepsItsDepartment) {
    const std::string code99 = "NV65 Mod. 99 / N84 Mod. 96";
    ModFrance::LoadClimDb(code99);
    const std::string windRegion99 = ModFrance::WindRegionName(1);
    ModFrance::LoadClimDb("");
    ASSERT_NE(ModFrance::WindRegionName(1), windRegion99);
    ASSERT_GT(Combo("comboboxPlace").ListCount(), 1);
    const std::string department = Combo("comboboxPlace").List(1);
    for (const auto& [name, text] : {std::pair{"SnowWindCode", code99}, {"Place", department}}) {
        clRParameter& par = *form->Params().Item(name);
        par.SetValue4(text);
        par.SetTextValue(text);
    }

    form->ParamsToControlsWithDelayedPageChanges();

    EXPECT_EQ(ModFrance::WindRegionName(1), windRegion99);
    EXPECT_EQ(Combo("comboboxPlace").Text(), department);
    EXPECT_GT(Combo("comboboxCanton").ListCount(), 0);
}

TEST_F(FrameHooksTest, ValidatePagesRunsThePageGivenOrEveryPage) {
    const char* const geometry[] = {
        "PageProject",         "PageGeneralGeometry", "PageProfiles", "PageBrackets",     "PageTruss",     "PageCantilever",
        "PageSlab",            "PageEaves",    "PageAcroterium",   "PageGeneral3D", "PagePurlins",
        "PageBracings",        "PageOuterFrame", "PageCraneGirder", "PageSnowWindLoad", "PageSnowWindAdvanced",
        "PageCrane",           "PageDeadLiveLoad", "PageSeismic",  "PageCalc",      "PageNotes",
        "PageDimParams"};
    MarkEveryPage();
    ValidatePages(*form, &Page("PageTruss"));
    for (const char* key : geometry) EXPECT_EQ(Validated(key), std::string(key) == "PageTruss") << key;
    MarkEveryPage();
    ValidatePages(*form, &Page("PageCalc"));
    for (const char* key : geometry) EXPECT_EQ(Validated(key), std::string(key) == "PageCalc") << key;

    MarkEveryPage();
    ValidatePages(*form, &Page("PageBay"));  // a page without a validity procedure
    for (const char* key : geometry) EXPECT_FALSE(Validated(key)) << key;

    // The page shown last, or every page before one was shown.
    form->LastPage = &form->Pages().Item("PageSlab");
    ValidateLastPage(*form);
    for (const char* key : geometry) EXPECT_EQ(Validated(key), std::string(key) == "PageSlab") << key;
    MarkEveryPage();
    form->LastPage = nullptr;
    ValidateLastPage(*form);
    for (const char* key : geometry) EXPECT_TRUE(Validated(key)) << key;
    EXPECT_FALSE(Validated("PageBay"));
}

TEST(ListControls, EnablingAListShowsItInTheSystemsColours) {
    ui::ListBox list("ListBoxNoteTemplates");
    EnableListControl(list, false);
    EXPECT_FALSE(list.Enabled());
    EXPECT_EQ(list.ForeColor(), ui::SystemColors::GrayText);
    EXPECT_EQ(list.BackColor(), ui::SystemColors::InactiveBorder);
    EnableListControl(list, true);
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(list.ForeColor(), ui::SystemColors::WindowText);
    EXPECT_EQ(list.BackColor(), ui::SystemColors::WindowBackground);
}

}  // namespace
