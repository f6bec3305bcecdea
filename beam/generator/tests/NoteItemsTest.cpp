// The beam note: its "QVX_" items as the note variables ask them, the simplified note's sequence
// and the note as an engineer reads it.
#include "BeamFixture.h"

#include "beam/generator/BeamWorkflow.h"
#include "beam/generator/NoteItems.h"
#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/workflow/DesignReport.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/workflow/clRNoteVariables.h"
#include "framework/workflow/modDocumentation.h"
#include "framework/workflow/tests/NoteSequence.h"

#include "platform/core/NumberText.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/UnitManager.h"
#include "platform/host/notes/PrintEngine.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BeamNoteTest : public BeamTest {
protected:
    void SetUp() override {
        BeamTest::SetUp();
        modDocumentation::ResetState();
        ResetUnitsCache();
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, "CM66");
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Combinations, "CM66");
        beam::InstallBeamWorkflow(workflow);
        // The note reads the parameters the test sets, as it reads the dialog's.
        rMain::state().gNoteVariables = std::make_shared<clRNoteVariables>([this]() -> ParametersCollection& { return Params(); });
    }
    void TearDown() override {
        SetNoteItemEvaluator({});
        ResetUnitsCache();
        modDocumentation::ResetState();
        BeamTest::TearDown();
    }

    // The answer to a variable, or "(none) " and the value it left.
    std::string Ask(const std::string& name, int16_t span = 1) {
        vars.SetBayNo(span);
        std::string value = "kept";
        return vars.GetValue(name, value) ? value : "(none) " + value;
    }

    ProgramWorkflow workflow;
    clRNoteVariables vars{[this]() -> ParametersCollection& { return Params(); }};
};

// The items of the list, and the mends: positions follow the generator's rule, a whole-span
// load lies over the whole span, a released end or "No support" is no support.
TEST_F(BeamNoteTest, NoteItemsAnswerForTheSpanBeingPrinted) {
    Spans(3);
    for (int span = 1; span <= 3; ++span) {
        for (const char* load : {"ForceDeadLoad", "UniformDeadLoad", "TrapezoidalDeadLoad", "MomentDeadLoad"}) {
            Set(std::to_string(span) + load, span == 3 && load[0] == 'M' ? "1" : "0");
        }
    }
    Set("1NumberOfForces", "3 Forces");
    Set("2NumberOfForces", "No forces");
    for (int span = 1; span <= 3; ++span) {
        Set(std::to_string(span) + "SelfWeight", "0");
        Set(std::to_string(span) + "IsThermalLoad", span == 2 ? "1" : "0");
    }
    Set("2NumberOfMoments", "7 Moments");  // beyond the dialog's list: counts as five, as generated
    Set("1NumberOfPoints", "3 Points");
    Set("1BeamLength", "6");
    Set("1UniformRelX3", "0.5");
    Set("1WholeSpan2", "0");
    Set("2BeamLength", "6");
    Set("2DimAbsolute2", "1");
    Set("2DimRelative2", "0");
    Set("2UniformX3", "1.25");
    Set("2WholeSpan2", "0");
    Set("3BeamLength", "6.5");
    Set("3DimAbsolute1", "1");  // both options: the loads were placed relative
    Set("3ForceDistanceRel2", "0.2");
    Set("3ForceDistance2", "4");
    Set("2SupportLeft", "Fixed");
    Set("2ReleaseRight", "1");
    Set("3SupportLeft", "No support");
    Set("3SupportRight", "Fixed");
    Set("2SpanName", "Hall");
    Set("3SpanName", "  ");
    Params().mBay = 2;  // the dialog shows span 2

    const struct {
        const char* name;
        int16_t span;
        std::string answer;
    } cases[] = {
        {"QVX_ISDEADLOAD", 1, "1"},
        {"qvx_isdeadload", 1, "1"},
        {"QVX_ISLIVELOAD", 1, "1"},
        {"QVX_ISSELFWEIGHT", 1, "0"},
        {"QVX_ISTHERMALLOAD", 1, "1"},
        // Positions as plain numbers in the length unit: as many digits as they need, no more.
        {"QVX_UDIST2A", 1, "3"},
        {"qvx_udist2a", 1, "3"},
        {"QVX_UDIST2A", 2, "1.25"},  // absolute
        {"QVX_UDIST1B", 1, "6"},     // whole span: to the span's end
        {"QVX_UDISTL1A", 1, "0"},
        {"QVX_FDIST2", 3, "1.3"},    // 0.2 of 6.5, not the absolute 4
        {"QVX_THREEFORCES", 1, "1"},
        {"QVX_THREEFORCES", 2, "0"},
        {"QVX_ONEFORCE", 1, "0"},
        {"QVX_FIVEMOMENTS", 2, "1"},
        {"QVX_THREEPOINTS", 1, "1"},
        {"QVX_THREEPOINTSL", 1, "0"},
        {"QVX_SUPPLEFT", 1, "Pinned"},
        {"QVX_SUPPLEFT", 2, "Fixed"},
        {"QVX_ISSUPPORTLEFT", 2, "1"},
        {"QVX_ISSUPPORTRIGHT", 2, "0"},  // released
        {"QVX_ISSUPPORTLEFT", 3, "0"},   // "No support"
        {"QVX_ISSUPPORTRIGHT", 3, "1"},
        // The span by its number, and its name when it has one: copies share a name, never a number.
        {"QVX_SPANTITLE", 2, "2 : Hall"},
        {"QVX_SPANTITLE", 3, "3"},
        {"QVX_SPANTITLE", 4, "(none) kept"},
        {"QVX_TOTALLENGTH", 1, " 18.5"},
        {"QVX_STANDARD", 1, "CM66"},
        {"QVX_IS3D", 1, "1"},
        {"QVX_IS2DORPURLINS", 1, "0"},
        {"QVX_ISBRACING", 1, "(none) kept"},
        {"QVX_FDIST6", 1, "(none) kept"},
        {"QVX_UDIST1C", 1, "(none) kept"},
        {"QVX_FDIST1", 4, "(none) kept"},  // no span 4
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ask(c.name, c.span), c.answer) << c.name << " of span " << c.span;
    }
    EXPECT_EQ(Params().mBay, 2) << "the dialog's span is put back";
    EXPECT_EQ(beam::modNoteItems::GetSupportLabelText(1), "Fixed");
    EXPECT_EQ(beam::modNoteItems::GetSupportLabelText(3), "Pinned");
    EXPECT_EQ(beam::modNoteItems::GetSupportLabelText(0), "No support");
}

TEST_F(BeamNoteTest, DistancesAndTheTotalLengthInTheirUnits) {
    app->Project().Preferences().Units().SetUnit(1, "cm", "", 0, false, 0.01);
    UnitsCache().ReinitUnits();
    Set("1DimAbsolute1", "1");
    Set("1DimRelative1", "0");
    Set("1ForceDistance1", "1.5");
    Set("1BeamLength", "4");
    Set("2BeamLength", "5.5");
    EXPECT_EQ(Ask("QVX_FDIST1"), "150");
    EXPECT_EQ(Ask("QV_UNIT"), "cm");
    // Always in metres with a point, whatever the units and the locale.
    const core::DecimalSeparatorScope comma(",");
    EXPECT_EQ(Ask("QVX_TOTALLENGTH"), " 9.5");
}

TEST_F(BeamNoteTest, TheSimplifiedNoteHasItsSeventeenStepsAndTheReportOnlyWhenWritten) {
    Set("Note", "1");
    Set("SimplifiedNote", "1");
    Set("NoteCustom", "0");
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 44);
    const std::string steps =
        "ac1_thipo_044 ac1_tregl_044 ac1_regl_c_044 ac1_tmat_044 ac1_mat_044 ac1_tfleh_044 ac1_fleh_pan_044 "
        "!ac1_tdata_044 ac1_tview_044 view !ac1_tchar_044 ac1_beam_044 !ac1_tres_044 table(801 802 803 804 805 806) "
        "!ac1_tdim_044";
    const fs::path report = modNoteItems::GetDesignReportPath();
    fs::create_directories(report.parent_path());
    fs::remove(report);
    workflow.ComposeNote(Params());
    EXPECT_EQ(NoteSequence(*app->Project().PrintEngine()), steps);
    std::ofstream(report) << "{\\rtf1 design report}";
    workflow.ComposeNote(Params());
    EXPECT_EQ(NoteSequence(*app->Project().PrintEngine()), steps + " rd_res");
}

// The starting beam's note in both languages: every fragment found and balanced, and the spans
// told with their names, lengths, sections, supports and loads in display units.
TEST_F(BeamNoteTest, TheNoteTellsTheSpansInFrenchAndEnglish) {
    Set("Note", "1");
    Set("SimplifiedNote", "1");
    Set("NoteCustom", "0");
    Set("2ReleaseRight", "1");
    Set("2ForceLiveLoad", "1");
    Set("2NumberOfForcesL", "2 Forces");
    Set("2ForceValueL1", "10000");
    Set("2ForceValueL2", "20000");
    Set("2ForceDistanceRelL1", "0.25");
    Set("2ForceDistanceRelL2", "0.5");
    Set("1IsThermalLoad", "1");  // the temperature joins the actions the note names
    Set("1TrapezoidalDeadLoad", "1");
    Set("1NumberOfPoints", "3 Points");
    for (int i = 1; i <= 3; ++i) {
        Set("1TrapezoidalValue" + std::to_string(i), std::to_string(1000 * i));
        Set("1TrapezoidalRelX" + std::to_string(i), core::FormatInvariant(0.5 * (i - 1)));
    }
    Preview();
    struct Language {
        int32_t code;
        std::vector<std::string> lines;
    };
    const Language languages[] = {
        {44,
         {"Number of spans: 2; total length 12 m.",
          "f) Span 1",
          "Length L = 6.00 m, section IPE 270. Left end: Pinned. Right end: Movable.",
          "The combinations of CM66 take these actions:\n- the self weight of the sections, permanent (G)\n"
          "- the dead loads, permanent (G)\n- the live loads, imposed (Q)\n- the temperature changes, variable (T)\n",
          "- dead uniform load: q1 = 5.00 kN/m from x = 0 m to x = 6 m (whole span)",
          "- dead trapezoidal load, linear between the points: 1.00 kN/m at x = 0 m; 3.00 kN/m at x = 3 m; "
          "2.00 kN/m at x = 6 m",
          "g) Span 2",
          "Right end: Movable, hinged: the rotation is released there and the span sets no support.",
          "- live point forces: F1 = 10.00 kN at x = 1.5 m; F2 = 20.00 kN at x = 3 m",
          "Span 2 (L = 6.00 m): f \u2264 1/200 \u00d7 L",
          "Load combinations: CM66"}},
        {33,
         {"Nombre de travées : 2 ; longueur totale 12 m.",
          "f) Travée 1",
          "Longueur L = 6.00 m, profilé IPE 270. Extrémité gauche : Pinned. Extrémité droite : Movable.",
          "prennent ces actions :\n- le poids propre des sections, action permanente (G)\n- les charges permanentes (G)\n"
          "- les charges d'exploitation, action variable (Q)\n- les variations de température, action variable (T)\n",
          "- charge uniforme permanente : q1 = 5.00 kN/m de x = 0 m à x = 6 m (toute la portée)",
          "- forces ponctuelles d'exploitation : F1 = 10.00 kN à x = 1.5 m ; F2 = 20.00 kN à x = 3 m",
          "Travée 2 (L = 6.00 m) : f \u2264 1/200 \u00d7 L"}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.code);
        modDocumentation::ResetState();
        app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language.code);
        workflow.ComposeNote(Params());
        host::PrintEngine& engine = *app->Project().PrintEngine();
        const std::string text = NoteText(engine.Layout());
        // The recording output draws no view and the beam is not calculated; the fragments all read.
        for (const std::string& problem : engine.Problems()) EXPECT_EQ(problem.find("ac1_"), std::string::npos) << problem;
        for (const std::string& line : language.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        EXPECT_EQ(text.find("{{"), std::string::npos) << text;
        EXPECT_EQ(text.find("QV"), std::string::npos) << text;
    }
}

}  // namespace
