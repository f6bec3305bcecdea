#include "framework/workflow/clRNoteVariables.h"

#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/modBays.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ToggleControls.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// A building of three bays as the frame wizard's parameters hold it, the dialog showing bay 2: the
// per-bay width (10, 20, 30 m), a per-bay truss switch whose check box the dialog has disabled,
// the bay count, the number of frames and a title.
class NoteVariablesTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        gKalvo();
        ResetUnitsCache();
        modBays::state().bayPrefix = "Bay";
        Params.Add("BayCount").SetValue2(3);
        Params.Add("NumberOfFrames").SetValue2(6);
        Params.Add("Title").SetValue4("Hall 4");
        AddPerBay("FrameWidth", UnitCode::Length, {10, 20, 30});
        truss.SetEnabled(false);
        clRParameter& base = Params.Add("Truss");
        base.SetIsForEachBay(true);
        base.SetControl(&truss);
        for (int bay = 1; bay <= 3; ++bay) Params.Item(std::to_string(bay) + "Truss")->SetValue1(bay == 1);
        Params.mBay = 2;
    }
    void TearDown() override {
        SetNoteItemEvaluator({});
        modBays::ResetState();
        ResetUnitsCache();
        HostLinkTest::TearDown();
    }

    void AddPerBay(const std::string& name, int16_t unit, const std::vector<double>& values) {
        clRParameter& base = Params.Add(name);
        base.SetIsForEachBay(true);
        base.SetUnit(unit);
        for (size_t bay = 1; bay <= values.size(); ++bay) {
            Params.Item(std::to_string(bay) + name)->SetValue3(values[bay - 1]);
        }
    }

    clRNoteVariables Vars() {
        return clRNoteVariables([this]() -> ParametersCollection& { return Params; });
    }

    ParametersCollection Params;
    ui::CheckBox truss{"checkboxTruss"};
    core::DecimalSeparatorScope point{"."};
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A note's variables in the order the host meets them, on a fresh object. Each row: the name, the
// answer (with "kept" in the value beforehand), the result and BayNo afterwards. Names in lower
// case give the same answers.
TEST_F(NoteVariablesTest, ANotesVariablesLetterItsBlocksStepThroughItsBaysAndAnswerParameters) {
    struct Row {
        const char* name;
        const char* value;
        bool answered;
        int16_t bayNo;
    };
    const Row rows[] = {
        {"QV_UNIT", "", true, 1},  // no parameter answered yet
        {"QV_BLOCK_END", "", true, 1},  // a fresh object's first END advances
        {"QV_BLOCK_START", "b", true, 1},
        {"QV_BLOCK_END", "", true, 1},
        {"QV_BLOCK_END", "", true, 1},  // a second END without START does nothing
        {"QV_BLOCK_START", "c", true, 1},
        {"QV_PRINTSTART", "", true, 1},
        {"QV_BLOCK_START", "a", true, 1},
        {"QV_FrameWidth", "10.00", true, 1},  // bay 1, although the dialog shows bay 2
        {"QV_UNIT", "m", true, 1},
        {"QV_ISLASTBAY", "0", true, 1},
        {"QV_ONLYONEBAY", "0", true, 1},
        {"QV_BAY_END", "", true, 2},  // a fresh object's first END advances
        {"QV_BAY_END", "", true, 2},
        {"QV_BAY_START", "", true, 2},
        {"QV_FrameWidth", "20.00", true, 2},
        {"QV_BAY_END", "", true, 3},
        {"QV_BAY_START", "", true, 3},
        {"QV_FrameWidth", "30.00", true, 3},
        {"QV_BAY_END", "", true, 3},  // never past the last bay
        {"QV_ISLASTBAY", "1", true, 3},
        // The last column line, the right column of bay 3, for the column-line items; no bay's
        // parameter answers there; the END goes back to the bay, once.
        {"QV_LASTCOLUMN_START", "", true, 4},
        {"QV_FrameWidth", "", false, 4},
        {"QV_LASTCOLUMN_END", "", true, 3},
        {"QV_LASTCOLUMN_END", "", true, 3},
        {"QV_BAYCOUNT+1", "4", true, 3},
        {"QV_NUMBEROFFRAMES-1", "5", true, 3},
        {"QV_BAYCOUNT", " 3", true, 1},  // reading the count restarts the bays
        {"QV_UNIT", "", true, 1},
        {"QV_Truss", "0", true, 1},  // set in bay 1, but its check box is disabled
        {"QV_Title", "Hall 4", true, 1},
        {"REPORT_PAGE_COUNT", "kept", false, 1},  // the host's own
        {"QV_NoSuchParameter", "", false, 1},
        {"QVX_ANYTRUSS", "kept", false, 1},  // no evaluator installed
        {"Engineer", "Engineer", true, 1},  // not ours: echoed
    };
    for (const bool lower : {false, true}) {
        clRNoteVariables vars = Vars();
        for (const Row& row : rows) {
            const std::string name = lower ? Lower(row.name) : row.name;
            std::string value = "kept";
            EXPECT_EQ(vars.GetValue(name, value), row.answered) << name;
            EXPECT_EQ(value, lower && std::string(row.value) == row.name ? name : row.value) << name;
            EXPECT_EQ(vars.BayNo(), row.bayNo) << name;
        }
    }
}

// The note writes a number in its parameter's display unit to the precision an engineer reads it
// at, never finer than the unit: a length to the centimetre, the altitude to the metre, every
// other quantity with its unit's decimals. The same for a value the note computes (in base units).
TEST_F(NoteVariablesTest, TheNoteWritesEachNumberToItsPrecisionAndNoFiner) {
    Params.Add("Altitude").SetUnit(UnitCode::Length);
    Params.Add("RoofDeadLoad").SetUnit(UnitCode::ForcePerArea);
    Params.Add("Length").SetUnit(UnitCode::Length);
    Params.Item("Length")->SetValue4("");  // typed nothing: nothing to write
    const struct {
        const char* unit;  // of lengths: name, decimals, metres per unit
        int32_t decimals;
        double coefficient;
        const char* parameter;
        double value;  // base units
        const char* text;
    } table[] = {
        {"m", 3, 1.0, "Altitude", 200.0, "200"},
        {"m", 3, 1.0, "Altitude", 1234.4, "1234"},
        {"m", 3, 1.0, "1FrameWidth", 6.0, "6.00"},
        {"m", 3, 1.0, "1FrameWidth", 7.126, "7.13"},  // to the centimetre
        {"m", 1, 1.0, "1FrameWidth", 6.26, "6.3"},     // never finer than the unit
        {"cm", 1, 0.01, "1FrameWidth", 6.0, "600"},
        {"mm", 0, 0.001, "1FrameWidth", 6.0, "6000"},
        {"km", 3, 1000.0, "Altitude", 200.0, "0.200"},
        {"m", 3, 1.0, "RoofDeadLoad", 250.0, "0.25"},  // kN/m2, its own two decimals
        {"m", 3, 1.0, "Length", 0.0, ""},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.parameter) + " in " + row.unit);
        app->Project().Preferences().Units().SetUnit(1, row.unit, "", row.decimals, false, row.coefficient);
        ResetUnitsCache();
        clRParameter& par = *Params.Item(row.parameter);
        if (std::string(row.parameter) != "Length") par.SetValue3(row.value);
        EXPECT_EQ(NoteValueText(par), row.text);
        if (std::string(row.parameter) != "Length") {
            EXPECT_EQ(NoteValueText(par, row.value), row.text);
        }
    }
    // Through the note's variables too, in the locale's separator.
    app->Project().Preferences().Units().SetUnit(1, "m", "", 3, false, 1.0);
    ResetUnitsCache();
    const core::DecimalSeparatorScope comma{","};
    clRNoteVariables vars = Vars();
    std::string value;
    ASSERT_TRUE(vars.GetValue("QV_FrameWidth", value));
    EXPECT_EQ(value, "6,00");
    ASSERT_TRUE(vars.GetValue("QV_Altitude", value));
    EXPECT_EQ(value, "200");
}

TEST_F(NoteVariablesTest, QvxItemsGoToTheInstalledEvaluatorWithoutTheirPrefix) {
    clRNoteVariables vars = Vars();
    std::string asked;
    SetNoteItemEvaluator([&](clRNoteVariables& from, const std::string& item, std::string& value) {
        asked = item;
        from.SetUnitName4LastParameter("kN");
        if (item != "anyTruss") return false;
        value = from.ParamSetForAnyBay("Truss") ? "1" : "0";
        return true;
    });
    std::string value = "kept";
    EXPECT_TRUE(vars.GetValue("qvx_anyTruss", value));
    EXPECT_EQ(asked, "anyTruss");
    EXPECT_EQ(value, "1");
    value = "kept";
    EXPECT_FALSE(vars.GetValue("QVX_UNKNOWN", value));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(vars.GetValue("QV_UNIT", value));
    EXPECT_EQ(value, "kN");
    EXPECT_FALSE(vars.GetIndexedValue("QV_TITLE", 1, 3, value));
    EXPECT_EQ(value, "kN");
}

TEST_F(NoteVariablesTest, TheBayHelpersLookAtEveryBayOfTheBuilding) {
    clRNoteVariables vars = Vars();
    EXPECT_TRUE(vars.ParamSetForAnyBay("Truss"));
    Params.Item("1Truss")->SetValue1(false);
    EXPECT_FALSE(vars.ParamSetForAnyBay("truss"));
    Params.Add("FrameType").SetIsForEachBay(true);
    for (int bay = 1; bay <= 3; ++bay) Params.Item(std::to_string(bay) + "FrameType")->SetValue4("None");
    EXPECT_FALSE(vars.ParamTextDifferentForAnyBay("FrameType", "None"));
    EXPECT_TRUE(vars.ParamTextDifferentForAnyBay("FrameType", "NONE"));  // exact comparison
    Params.Item("3FrameType")->SetValue4("Type 1");
    EXPECT_TRUE(vars.ParamTextDifferentForAnyBay("FrameType", "None"));

    vars.SetBayNo(2);
    ASSERT_NE(vars.CurrentBayParam("FrameWidth"), nullptr);
    EXPECT_DOUBLE_EQ(vars.CurrentBayParam("FrameWidth")->AsDouble(), 20);
    Params.Item("BayCount")->SetValue2(0);
    EXPECT_FALSE(vars.ParamSetForAnyBay("Truss"));
    EXPECT_FALSE(vars.ParamTextDifferentForAnyBay("FrameType", "x"));

    EXPECT_TRUE(clRNoteVariables::IsPrefix("qvx_LZ", "QVX_"));
    EXPECT_FALSE(clRNoteVariables::IsPrefix("QV", "QV_"));
}

// A BayNo left over from a longer building's note names no bay: per-bay parameters answer nothing
// and no copy of a bay that does not exist is made (the next "__last" would store it).
TEST_F(NoteVariablesTest, ABayNoBeyondTheBuildingAnswersNothingAndMakesNoCopy) {
    clRNoteVariables vars = Vars();
    const int32_t count = Params.Count();
    for (const int16_t bayNo : {int16_t(5), int16_t(0)}) {
        vars.SetBayNo(bayNo);
        std::string value = "kept";
        EXPECT_FALSE(vars.GetValue("QV_FrameWidth", value)) << bayNo;
        EXPECT_EQ(value, "");
        EXPECT_EQ(vars.CurrentBayParam("FrameWidth"), nullptr);
        EXPECT_TRUE(vars.GetValue("QV_Title", value));  // a global parameter still answers
        EXPECT_EQ(value, "Hall 4");
    }
    EXPECT_EQ(Params.Count(), count);
    EXPECT_EQ(Params.BaseItem("5FrameWidth"), nullptr);
}

// A read that fails is a False answer with the value untouched, and the next call answers again.
TEST_F(NoteVariablesTest, AFailingReadAnswersFalseWithTheValueUntouched) {
    clRNoteVariables vars = Vars();
    Params.Remove("BayCount");
    for (const char* name : {"QV_BAY_END", "QV_ISLASTBAY", "QV_BAYCOUNT+1", "QV_FrameWidth"}) {
        std::string value = "kept";
        EXPECT_FALSE(vars.GetValue(name, value)) << name;
        EXPECT_EQ(value, "kept") << name;
    }
    EXPECT_THROW(vars.CurrentBayParam("FrameWidth"), core::Error);  // the evaluator's answer fails

    clRNoteVariables withoutDialog;  // no main dialog is running
    std::string value = "kept";
    EXPECT_FALSE(withoutDialog.GetValue("QV_Title", value));
    EXPECT_EQ(value, "kept");
    EXPECT_TRUE(withoutDialog.GetValue("QV_BLOCK_START", value));
    EXPECT_EQ(value, "a");
}

// The note's project lines stand only for data the project has: a title or an address (or city)
// that is missing or only blanks gives "0".
TEST_F(NoteVariablesTest, TheProjectLinesAskWhetherTheProjectHasATitleAndAnAddress) {
    clRNoteVariables vars = Vars();
    const auto ask = [&](const char* name) {
        std::string value = "kept";
        return vars.GetValue(name, value) ? value : "(none) " + value;
    };
    EXPECT_EQ(ask("QV_ISTITLE"), "1");
    EXPECT_EQ(ask("QV_ISADDRESS"), "0");  // neither parameter exists
    Params.Item("Title")->SetValue4("  ");
    Params.Add("Address").SetValue4(" ");
    Params.Add("City").SetValue4("");
    EXPECT_EQ(ask("qv_istitle"), "0");
    EXPECT_EQ(ask("QV_ISADDRESS"), "0");
    Params.Item("City")->SetValue4("Lyon");
    EXPECT_EQ(ask("QV_ISADDRESS"), "1");
}

}  // namespace
