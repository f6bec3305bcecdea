/*
 * Composes the simplified note in the host's print engine and reads the items back to check their
 * order, the view picture's settings and the text fragments. Tests set parameters and module state
 * first, then call Compose, and only then look at the engine. The documentation and
 * post-processing modules keep state between compositions, so it is reset around each test, and
 * again wherever the note language changes within one.
 */
#include "frame/dialog/modNoteItems.h"

#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ParametersCollection.h"
#include "framework/params/clRParameter.h"
#include "framework/workflow/PostProcState.h"
#include "framework/workflow/modDocumentation.h"
#include "framework/workflow/tests/NoteSequence.h"

#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The frame wizard's simplified note as the host's print engine holds it after the composition.
class NoteCompositionTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        modDocumentation::ResetState();
        modPostproc::ResetState();
        Set("Note", true);
        Set("SimplifiedNote", true);
    }
    void TearDown() override {
        modPostproc::ResetState();
        modDocumentation::ResetState();
        HostLinkTest::TearDown();
    }

    // Adds the parameter on first use and overwrites it afterwards, so a loop can set the same
    // name for each case.
    void Set(const std::string& name, bool value) {
        clRParameter* par = Params.Item(name);
        (par ? *par : Params.Add(name)).SetValue1(value);
    }
    void Compose() { modDocumentation::ComposeNote(Params, {modNoteItems::AddSimplifiedNote}); }

    host::PrintEngine& Engine() const { return *app->Project().PrintEngine(); }

    std::string Sequence() const { return NoteSequence(Engine()); }

    ParametersCollection Params;
};

TEST_F(NoteCompositionTest, TheSimplifiedNoteFollowsTheModelTheSequenceAndTheReport) {
    enum Note { Single, FirstOfPrintAll, LaterOfPrintAll };
    const std::string headings = "ac1_thipo ac1_tregl ac1_regl ac1_tmat ac1_mat ac1_tfleh ac1_fleh_n !ac1_tdata";
    const std::string reactions3D = "table(801 802 803 804 805 806)";
    // The plane frame's table keeps 801, 803 and 805 of the six columns in the 3D one.
    const std::string reactionsPlane = "table(801 803 805)";
    // Each position in a print run is tried with both models, once with a report and once without.
    // The model picks ac1_bays or ac1_bpb and the reaction table, the report alone adds the
    // closing rd_res, and a later model of Print all starts at ac1_tdata without the general
    // headings.
    const struct {
        bool is3D;
        Note note;
        bool report;
        std::string sequence;
    } cases[] = {
        {true, Single, true,
         headings + " ac1_tview view !ac1_tchar ac1_bays !ac1_tres " + reactions3D + " !ac1_tdim rd_res"},
        {false, Single, false, headings + " ac1_tview view !ac1_tchar ac1_bpb !ac1_tres " + reactionsPlane + " !ac1_tdim"},
        {true, FirstOfPrintAll, false,
         headings + " ac1_tview view !ac1_tchar ac1_bays !ac1_tres " + reactions3D + " !ac1_tdim"},
        {false, FirstOfPrintAll, true,
         headings + " ac1_tview view !ac1_tchar ac1_bpb !ac1_tres " + reactionsPlane + " !ac1_tdim rd_res"},
        {false, LaterOfPrintAll, true, "ac1_tdata ac1_tview view ac1_tchar ac1_bpb !ac1_tres " + reactionsPlane + " !ac1_tdim rd_res"},
        {true, LaterOfPrintAll, false, "ac1_tdata ac1_tview view ac1_tchar ac1_bays !ac1_tres " + reactions3D + " !ac1_tdim"},
    };
    app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, 33);
    const fs::path report = modNoteItems::GetDesignReportPath();
    // An output stream does not create missing folders, so the report could not be written without
    // this.
    fs::create_directories(report.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        Set("Calculations2D", !c.is3D);
        // Single gives false and false, FirstOfPrintAll true and true, LaterOfPrintAll true and
        // false.
        modPostproc::state().gIsMultiPrint = c.note != Single;
        modPostproc::state().gIsFirstPrint = c.note == FirstOfPrintAll;
        if (c.report) {
            // The temporary stream closes at the end of the statement, so the report is complete
            // on disk before Compose looks for it.
            std::ofstream(report) << "{\\rtf1 design report}";
        } else {
            // A report left by the previous case would add rd_res to this one; removing a file
            // that does not exist is no error.
            fs::remove(report);
        }
        Compose();
        EXPECT_EQ(Sequence(), c.sequence);
        // Items are numbered from 1, so the count itself is a valid index.
        for (int32_t i = 1; i <= Engine().ItemCount(); ++i) {
            const host::NoteItem& item = Engine().Item(i);
            if (item.kind == host::NoteItemKind::ResultTable) {
                // Whole maps are compared, so an extra option fails as surely as a missing one.
                EXPECT_EQ(item.options, (std::map<int32_t, int32_t>{{11, -1}, {34, -1}, {35, -1}}));
            }
        }
    }
}

// The picture is taken in the note's display settings; the view gets its own back afterwards.
TEST_F(NoteCompositionTest, TheViewIsPicturedInTheNoteSettingsAndThenRestored) {
    host::View view = app->Project().Views().Get(1);
    // Both settings are the reverse of what the note uses: 37 is on here and off in the picture, 4
    // the other way round. A picture taken without switching, or a view not restored, therefore
    // fails.
    view.SetParamsDisplay(37, true);
    view.SetParamsDisplay(4, false);
    Compose();
    const host::NoteItem* picture = nullptr;
    for (int32_t i = 1; i <= Engine().ItemCount(); ++i) {
        if (Engine().Item(i).kind == host::NoteItemKind::ViewPicture) picture = &Engine().Item(i);
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->display.at(37));
    EXPECT_TRUE(picture->display.at(4));
    EXPECT_TRUE(view.ParamsDisplay(37));
    EXPECT_FALSE(view.ParamsDisplay(4));
}

// Every fragment the frame note asks for ships in both note languages, and its markup balances.
TEST_F(NoteCompositionTest, EveryFragmentShipsInFrenchAndEnglish) {
    for (int32_t language : {33, 44}) {
        for (bool plane : {false, true}) {
            SCOPED_TRACE(std::to_string(language) + (plane ? " plane" : " 3D"));
            // The note language is read once and kept, so without this reset the second language
            // would be composed in the first.
            modDocumentation::ResetState();
            app->Preferences().SetLanguage(host::ApplicationPreferences::kNoteLanguage, language);
            Set("Calculations2D", plane);
            Compose();
            for (int32_t i = 1; i <= Engine().ItemCount(); ++i) {
                const host::NoteItem& item = Engine().Item(i);
                if (item.kind != host::NoteItemKind::RichText) continue;
                EXPECT_TRUE(item.problem.empty()) << item.name << ": " << item.problem;
                // Checks both directions: a stem ending in _044 is required for language 44 and
                // refused for 33.
                EXPECT_EQ(fs::path(item.name).stem().string().ends_with("_044"), language == 44) << item.name;
            }
            Engine().Layout();
            for (const std::string& problem : Engine().Problems()) {
                // Only problems that name an ac1_ fragment fail the test; others are let through.
                EXPECT_EQ(problem.find("ac1_"), std::string::npos) << problem;
            }
        }
    }
}

}  // namespace
