// The frame note's computed items, asked as the host asks them ("QVX_" variables of the note
// variables) on a generated building of three bays in the running frame wizard.
#include "frame/dialog/NoteItems.h"
#include "frame/dialog/modNoteItems.h"
#include "frame/dialog/tests/StartedWizardFixture.h"
#include "frame/generator/clColumn.h"
#include "framework/forms/frmTexts.h"
#include "framework/params/modBays.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/clRNoteVariables.h"
#include "framework/workflow/modDocumentation.h"
#include "framework/workflow/tests/NoteSequence.h"

#include "platform/core/NumberText.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/notes/PrintEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class NoteItemsTest : public StartedWizardTest {
protected:
    void SetUp() override {
        StartedWizardTest::SetUp();
        modPostproc::ResetState();
        ParametersCollection& params = ParamForm().Params();
        modBays::InsertBays(params, 2, 1, 2);  // bays 2 and 3 copies of the starting bay
        for (int bay = 1; bay <= 3; ++bay) {
            for (const char* bracket : {"Bracket1", "Bracket2", "Bracket3"}) Set(bay, bracket, bay == 2 && bracket[7] == '3');
        }
        // Roof loads: dead and live in bay 1, live alone in bay 2, none in bay 3.
        for (int bay = 1; bay <= 3; ++bay) {
            Par(bay, "RoofDeadLoad").SetValue3(250);
            Par(bay, "RoofLiveLoad").SetValue3(1000);
            Set(bay, "DeadLoadRoof", bay == 1);
            Set(bay, "LiveLoadRoof", bay < 3);
        }
        Par(1, "FrameType").SetValue4(dialog->Item("LabelType2").Caption());
        Par(2, "FrameType").SetValue4(dialog->Item("LabelTypeNone").Caption());
        Par(3, "FrameType").SetValue4("Type 7");
        ModGeometry::GenerateStructure(params, str3D);
        app->Project().Preferences().SetDefaultMaterialName(1, "S235");
    }
    void TearDown() override {
        modPostproc::ResetState();
        StartedWizardTest::TearDown();
    }

    clRParameter& Par(int bay, const std::string& name) {
        return *ParamForm().Params().Item(std::to_string(bay) + name);
    }
    void Set(int bay, const std::string& name, bool value) { Par(bay, name).SetValue1(value); }
    void Set(const std::string& name, bool value) { ParamForm().Params().Item(name)->SetValue1(value); }

    // The answer to a variable, or "(none)" when it is not answered.
    std::string Ask(const std::string& name) {
        std::string value = "kept";
        return vars.GetValue(name, value) ? value : "(none) " + value;
    }

    clRNoteVariables vars;  // reads the running dialog's parameters
};

TEST_F(NoteItemsTest, MaterialsCodesSwitchesAndLoadSumsOfTheBayBeingPrinted) {
    const std::string loadUnit = Par(1, "RoofDeadLoad").UnitName();
    for (const char* separator : {".", ","}) {
        core::DecimalSeparatorScope locale(separator);
        EXPECT_EQ(Ask("QVX_MAT_NAME"), "S235");
        EXPECT_EQ(Ask("QVX_STEEL_MAT_E"), "21000");
        EXPECT_EQ(Ask("qvx_mat_re"), std::string("23") + separator + "5");
        EXPECT_EQ(Ask("QVX_MAT_RO"), "7850");
    }
    struct Row {
        int16_t bayNo;
        const char* name;
        std::string value;
    };
    const std::vector<Row> rows = {
        {1, "QVX_STANDARD", app->Project().Preferences().CurrentCode(0)},
        {1, "QVX_LOADSCODE", app->Project().Preferences().CurrentCode(9)},
        {1, "QVX_SEISMICSTANDARD", "-"},
        {1, "QVX_CRANESTANDARD", "-"},
        {1, "QVX_ANYBRACKETS", "0"},  // only the third bracket, which the note does not speak of
        {1, "QVX_ANYOUTERFRAME", "1"},
        {1, "QV_UNIT", ""},
        {1, "QVX_ROOFLOADSUM", "1.25"},
        {1, "QV_UNIT", loadUnit},
        {2, "QVX_ROOFLOADSUM", "1.00"},  // the live load alone, in the dead load's unit
        {3, "QVX_ROOFLOADSUM", "0.00"},
        {3, "QVX_ANYCLIMATICLOAD", "1"},
        {1, "QVX_FRAMETYPE", "2"},
        {2, "qvx_frametype", "0"},  // the "None" caption
        {3, "QVX_FRAMETYPE", "0"},  // a text no caption matches
        {1, "QVX_NOSUCHITEM", "(none) kept"},
        // A bay number left over from a longer building: no bay to print, no copy made.
        {5, "QVX_ROOFLOADSUM", "(none) "},
        {5, "QVX_FRAMETYPE", "(none) "},
        {5, "QVX_ANYBRACKETS", "0"},
    };
    const int32_t count = ParamForm().Params().Count();
    for (const Row& row : rows) {
        vars.SetBayNo(row.bayNo);
        EXPECT_EQ(Ask(row.name), row.value) << row.name << " bay " << row.bayNo;
    }
    EXPECT_EQ(ParamForm().Params().Count(), count);
    EXPECT_EQ(ParamForm().Params().BaseItem("5RoofDeadLoad"), nullptr);
}

// The bracing types are the numbers of the types picked (0 for none): a type picked in any bay
// makes the note speak of bracing, a roof bracing type of the bay being printed of its roof bracing.
TEST_F(NoteItemsTest, ABracingTypePickedIsNamedInTheNote) {
    const char* const types[] = {"WallBracingType1", "WallBracingType2", "WallBracingType3", "WallBracingType4", "WallBracingType5",
                                 "WallBracingType6", "RoofBracing1",     "RoofBracing2",     "RoofBracing3"};
    const auto pickOnly = [&](int bay, const char* picked, int16_t type) {
        for (int b = 1; b <= 3; ++b) {
            for (const char* name : types) Par(b, name).SetValue2(b == bay && std::string(name) == picked ? type : 0);
        }
    };
    const struct {
        int bay;
        const char* picked;
        int16_t type;
        const char* any;
        const char* roofByBay;  // ISROOFBRACING of bays 1, 2, 3
    } cases[] = {
        {0, "", 0, "0", "000"},
        {2, "RoofBracing2", 2, "1", "010"},
        {1, "RoofBracing3", 1, "1", "100"},
        {3, "WallBracingType4", 5, "1", "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " of bay " + std::to_string(c.bay));
        pickOnly(c.bay, c.picked, c.type);
        vars.SetBayNo(1);
        EXPECT_EQ(Ask("QVX_ANYBRACINGS"), c.any);
        for (int16_t bay = 1; bay <= 3; ++bay) {
            vars.SetBayNo(bay);
            EXPECT_EQ(Ask("QVX_ISROOFBRACING"), std::string(1, c.roofByBay[bay - 1])) << "bay " << bay;
        }
    }
}

// Lines 1 to 3 are the left columns of bays 1 to 3, line 4 the right column of bay 3; line 5 is
// no line of the building.
TEST_F(NoteItemsTest, ColumnLineItemsFollowBayNoAcrossTheBuilding) {
    const std::vector<const clColumn*> lines = {
        &ModGeometry::GetBayGeometry(1)->colL, &ModGeometry::GetBayGeometry(2)->colL,
        &ModGeometry::GetBayGeometry(3)->colL, &ModGeometry::GetBayGeometry(3)->colR};
    // Each line's support named after the line, so that a line read from the wrong column shows.
    for (size_t i = 0; i < lines.size(); ++i) const_cast<clColumn*>(lines[i])->support = "line " + std::to_string(i + 1);
    const std::string lengthUnit = ParamForm().Params().Item("LeftColumnHeight")->UnitName();
    for (int16_t line = 1; line <= 5; ++line) {
        vars.SetBayNo(line);
        vars.SetUnitName4LastParameter("");
        if (line == 5) {
            EXPECT_EQ(Ask("QVX_SUPPORT"), "");
            EXPECT_EQ(Ask("QV_UNIT"), "");
            continue;
        }
        const clColumn& column = *lines[line - 1];
        EXPECT_EQ(Ask("QVX_SUPPORT"), "line " + std::to_string(line));
        // In metres to the centimetre, as the column's height beside it.
        EXPECT_EQ(Ask("QVX_LZ"), core::FormatFixed(column.bucklingLZ, 2)) << line;
        EXPECT_EQ(Ask("QV_UNIT"), lengthUnit);
        EXPECT_EQ(Ask("QVX_FIRSTSPANWALLBRACING"), modNoteItems::GetWallBracingText(column.frontBracing));
        EXPECT_EQ(Ask("QVX_ISWALLBRACING"),
                  column.frontBracing || column.middleBracing || column.backBracing ? "1" : "0");
    }
    EXPECT_EQ(modNoteItems::GetWallBracingText(6), frmTexts::Caption("lbWallBracing6"));
    EXPECT_EQ(modNoteItems::GetWallBracingText(7), "-");
    EXPECT_EQ(modNoteItems::GetRoofBracingText(3), frmTexts::Caption("lbRoofBracing3"));
    EXPECT_EQ(modNoteItems::GetRoofBracingText(0), "-");
}

// The building's note names every column line: the left column of each bay and, within the last
// bay, its right column, the last line, with its section, height and base. A building of one bay
// so names both of its columns.
TEST_F(NoteItemsTest, TheNoteDescribesTheLastColumnLineWithinTheLastBay) {
    ParametersCollection& params = ParamForm().Params();
    for (const char* name : {"Note", "SimplifiedNote", "Calculations3D"}) Set(name, true);
    Set("NoteCustom", false);
    Set("Calculations2D", false);
    const struct {
        int32_t language;
        const char* left;   // the left column of a bay, up to its support
        const char* right;  // the last bay's right column, up to its section
        const char* height;
        const char* support;
        const char* next;  // what follows the support
    } languages[] = {
        {44, "Left column of the bay: support ", "Right column of the bay, the building's last column line: section ",
         ", height ", "; support ", "; "},
        {33, "Poteau gauche de la travée : appui ",
         "Poteau droit de la travée, dernière file de poteaux du bâtiment : section ", ", hauteur ",
         " ; appui ", " ; "},
    };
    const std::string lengthUnit = params.Item("RightColumnHeight")->UnitName();
    for (const int16_t bays : {3, 1}) {
        if (bays == 1) {
            modBays::DeleteBay(params, 3);
            modBays::DeleteBay(params, 2);
            ModGeometry::GenerateStructure(params, str3D);
        }
        // Each line's support named after the line, so that a line read from the wrong column shows.
        for (int16_t line = 1; line <= bays; ++line) ModGeometry::GetBayGeometry(line)->colL.support = "line " + std::to_string(line);
        ModGeometry::GetBayGeometry(bays)->colR.support = "line " + std::to_string(bays + 1);
        Par(bays, "Profile2").SetValue4("HEA 300");
        Par(bays, "RightColumnHeight").SetValue3(7.25);
        for (const auto& language : languages) {
            SCOPED_TRACE(std::to_string(bays) + " bays, language " + std::to_string(language.language));
            modDocumentation::ResetState();  // the note language is read once
            app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language.language);
            modDocumentation::ComposeNote(params, {modNoteItems::AddSimplifiedNote});
            const std::string text = NoteText(app->Project().PrintEngine()->Layout());
            for (int16_t line = 1; line <= bays; ++line) {
                EXPECT_NE(text.find(language.left + ("line " + std::to_string(line)) + language.next), std::string::npos) << text;
            }
            const std::string right = language.right + std::string("HEA 300") + language.height + "7.25 " + lengthUnit +
                                      language.support + "line " + std::to_string(bays + 1) + language.next;
            const size_t found = text.find(right);
            EXPECT_NE(found, std::string::npos) << right << "\n" << text;
            EXPECT_EQ(text.find(language.right, found + 1), std::string::npos) << "the last line once";
            EXPECT_EQ(text.find("QV"), std::string::npos) << text;
        }
    }
}

// What an engineer checks the note against: each bay's roof loads as the separate dead and live
// loads the model carries, the crane of the bay that has one with its forces and the two positions
// its load cases are named after, the site's climate and the bracing types; the project lines only
// when the project has that data. In the 3D building's note and in the plane frame's, in both
// languages.
TEST_F(NoteItemsTest, TheNoteTellsTheLoadsCraneClimateAndBracingOfEachBay) {
    ParametersCollection& params = ParamForm().Params();
    Set("Note", true);
    Set("SimplifiedNote", true);
    Set("NoteCustom", false);
    Set(2, "Cantilever", true);
    const std::pair<const char*, double> forces[] = {{"MaxVertCraneForce", 100e3}, {"MinVertCraneForce", 30e3},
                                                     {"MaxHorizCraneForce", 10e3}, {"MinHorizCraneForce", 5e3},
                                                     {"MaxHorizLongCraneForce", 2e3}, {"MinHorizLongCraneForce", 1e3}};
    for (const auto& [name, value] : forces) Par(2, name).SetValue3(value);
    params.Item("Title")->SetValue4("Hall 4");
    params.Item("Address")->SetValue4(" ");
    params.Item("City")->SetValue4("");
    const struct {
        int32_t language;
        bool plane;
        std::vector<std::string> once;   // each found exactly once
        std::vector<std::string> twice;  // in bays 1 and 2
        std::vector<std::string> never;
    } notes[] = {
        {44, false,
         {"Project: Hall 4\n", "dead load G = 0.25 kN/m²",
          "Climatic loads after NV65 Mod. 99 + Carte 96: 75 Paris (All cantons), altitude 200 m; wind region 2, "
          "basic dynamic pressure q10 = 0.60 kN/m², site factor ks = 1.00; snow region A1, ground snow load s0 = "
          "0.45 kN/m². Wind and snow regions of the maps in force (NV65 and N84, 2009 editions), whatever the code.",
          "Crane brackets 0.50 m long at a height of 4.50 m",
          "Crane loads on the bracket tips, in two positions: P1 with the maximum forces on the left bracket and the "
          "minimum forces on the right one, P2 the other way round. Vertical: maximum 100.00 kN, minimum 30.00 kN; "
          "horizontal across the frame: maximum 10.00 kN, minimum 5.00 kN; horizontal along the building: maximum "
          "2.00 kN, minimum 1.00 kN.",
          "; in its wall: first span Wall bracing type 1, middle spans -, last span Wall bracing type 1."},
         {"live load Q = 1.00 kN/m²"},
         {"Address:", "dead and live", "Wall bracing: first", "Roof bracing: first"}},
        {44, true,
         {"Project: Hall 4\n", "; roof dead load G = 0.25 kN/m²; roof live load Q = 1.00 kN/m².\n",
          "horizontal across the frame: maximum 10.00 kN, minimum 5.00 kN.\n"},
         {"roof live load Q = 1.00 kN/m²"},
         {"Address:", "dead and live", "along the building"}},
        {33, false,
         {"Projet : Hall 4\n", "charge permanente G = 0.25 kN/m²",
          "altitude 200 m ; vent région 2, pression dynamique de base q10 = 0.60 kN/m², coefficient de site ks = 1.00 ; "
          "neige région A1, charge de neige au sol s0 = 0.45 kN/m². Régions de vent et de neige des cartes en vigueur "
          "(NV65 et N84, éditions 2009), quel que soit le règlement.",
          "Verticales : maximum 100.00 kN, minimum 30.00 kN ; horizontales transversales : maximum 10.00 kN, "
          "minimum 5.00 kN ; horizontales longitudinales : maximum 2.00 kN, minimum 1.00 kN."},
         {"charge d'exploitation Q = 1.00 kN/m²"},
         {"Adresse :", "permanentes et d'exploitation"}},
    };
    for (const auto& note : notes) {
        SCOPED_TRACE(std::to_string(note.language) + (note.plane ? " plane frame" : " 3D building"));
        Set("Calculations3D", !note.plane);
        Set("Calculations2D", note.plane);
        Set("FrameCalc", note.plane);
        modDocumentation::ResetState();  // the note language is read once
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, note.language);
        modDocumentation::ComposeNote(params, {modNoteItems::AddSimplifiedNote});
        const std::string text = NoteText(app->Project().PrintEngine()->Layout());
        const auto count = [&](const std::string& what) {
            size_t n = 0;
            for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
            return n;
        };
        for (const std::string& line : note.once) EXPECT_EQ(count(line), 1u) << line << "\n" << text;
        for (const std::string& line : note.twice) EXPECT_EQ(count(line), 2u) << line << "\n" << text;
        for (const std::string& line : note.never) EXPECT_EQ(count(line), 0u) << line << "\n" << text;
    }
}

// The climate line states what the host's snow and wind generator takes for the site: at 400 m
// the ground snow of region A1 grows by 400 - 200 = 200 Pa (law 1) to 0.65 kN/m²; pressures typed
// by hand stand in place of the table's, said so.
TEST_F(NoteItemsTest, TheClimateLineStatesTheSitesPressuresAsTheGeneratorTakesThem) {
    ParametersCollection& params = ParamForm().Params();
    for (const char* name : {"Note", "SimplifiedNote", "Calculations3D"}) Set(name, true);
    Set("NoteCustom", false);
    Set("Calculations2D", false);
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 44);
    const auto climate = [&] {
        ModGeometry::GenerateStructure(params, str3D);
        modDocumentation::ResetState();
        modDocumentation::ComposeNote(params, {modNoteItems::AddSimplifiedNote});
        const std::string text = NoteText(app->Project().PrintEngine()->Layout());
        const size_t from = text.find("Climatic loads");
        return from == std::string::npos ? text : text.substr(from, text.find(". Wind and snow regions", from) - from);
    };
    params.Item("Altitude")->SetValue3(400);
    EXPECT_EQ(climate(),
              "Climatic loads after NV65 Mod. 99 + Carte 96: 75 Paris (All cantons), altitude 400 m; wind region 2, basic "
              "dynamic pressure q10 = 0.60 kN/m², site factor ks = 1.00; snow region A1, ground snow load s0 = 0.45 "
              "kN/m², at the site's altitude 0.65 kN/m²");
    Set("ManualWindSnow", true);
    Set("NormalWind", true);
    params.Item("ManualWindPressure")->SetValue3(800);
    params.Item("ManualSnowPressrue")->SetValue3(700);
    EXPECT_EQ(climate(),
              "Climatic loads after NV65 Mod. 99 + Carte 96: 75 Paris (All cantons), altitude 400 m; wind region 2, "
              "dynamic pressure on the site q10·ks = 0.80 kN/m² (normal wind, from the pressure typed); snow region A1, "
              "ground snow load s0 = 0.70 kN/m² as typed");
    // Typed while the page shows the extreme wind: the loads take the normal wind, 0.80 / 1.75.
    Set("NormalWind", false);
    EXPECT_NE(climate().find("q10·ks = 0.46 kN/m² (normal wind, from the pressure typed)"), std::string::npos) << climate();
}

TEST_F(NoteItemsTest, KindItemsFollowTheDialogOutsidePrintAllAndThePrintedModelDuringIt) {
    Set("Calculations3D", false);
    Set("Calculations2D", true);
    Set("FrameCalc", true);
    Set("PurlinCalc", false);
    Set("BracingsCalc", false);
    struct Row {
        const char* name;
        const char* single;  // no post-processing dialog
        const char* second;  // the second model of Print all, the purlin model
        const char* first;   // the first model of Print all, the frame
    };
    const Row rows[] = {
        {"ISMULTIKTD", "0", "1", "1"},   {"ISMULTIPRINT", "0", "1", "1"}, {"MPRINTIDX", "1", "2", "1"},
        {"2dType", "0", "1", "0"},       {"IS1STPRINT", "1", "0", "1"},   {"IS3D", "0", "0", "0"},
        {"IS2D", "1", "0", "1"},         {"ISPURLIN", "0", "1", "0"},     {"ISBRACING", "0", "0", "0"},
        {"IS2DORBRACING", "1", "0", "1"}, {"IS2DORPURLINS", "1", "0", "1"},
    };
    modPostproc::State& post = modPostproc::state();
    for (const Row& row : rows) EXPECT_EQ(Ask(std::string("QVX_") + row.name), row.single) << row.name;
    post = {true, true, 2, 1, false};
    for (const Row& row : rows) EXPECT_EQ(Ask(std::string("QVX_") + row.name), row.second) << row.name;
    post = {true, true, 1, 0, true};
    for (const Row& row : rows) EXPECT_EQ(Ask(std::string("QVX_") + row.name), row.first) << row.name;
}

// Without the host's project preferences only the material and code items fail; the others still
// answer from the parameters.
TEST_F(NoteItemsTest, OnlyTheMaterialAndCodeItemsNeedTheHost) {
    app->SetVisible(false);
    rMain::state().gKalvo.reset();  // a link that finds no visible host
    for (const char* item : {"QVX_MAT_NAME", "QVX_STEEL_MAT_E", "QVX_STANDARD"}) EXPECT_EQ(Ask(item), "(none) kept") << item;
    EXPECT_EQ(Ask("QVX_ANYBRACKETS"), "0");
    EXPECT_EQ(Ask("QVX_FRAMETYPE"), "2");
}

}  // namespace
