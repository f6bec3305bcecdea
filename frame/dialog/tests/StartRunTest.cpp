#include "frame/dialog/tests/StartedWizardFixture.h"

#include "frame/dialog/FrameWorkflow.h"
#include "frame/dialog/modMain.h"
#include "frame/dialog/modStages.h"
#include "framework/forms/frmTexts.h"
#include "framework/workflow/ProgramWorkflow.h"
#include "framework/hostlink/StageId.h"
#include "framework/workflow/modCalculate.h"
#include "framework/params/modBays.h"

#include "platform/core/tests/WriteLimit.h"
#include "platform/host/design/DesignSummary.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/report/Rtf.h"
#include "platform/ui/ListControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The frame wizard's workflow with its stage progress: the id of the item that each advance
// reaches.
class WatchedWorkflow : public ProgramWorkflow {
public:
    void AdvanceStage(int32_t id) override {
        ProgramWorkflow::AdvanceStage(id);
        advanced.push_back(modMain::state().gStageProgress->GetCurSel());
    }
    std::vector<int32_t> advanced;
};

class StartRunTest : public StartedWorkflowTest<WatchedWorkflow> {
protected:
    void ChoosePlaneFrame(bool optimise, bool note) { ChoosePlaneKinds(true, false, false, optimise, note); }
    // The ids of the items the run reaches: those after the calculation heading, up to the note.
    std::vector<int32_t> RunStages() const {
        const auto& reached = workflow.advanced;
        auto at = std::find(reached.begin(), reached.end(), StageId::Calculations);
        if (at == reached.end()) return {};
        std::vector<int32_t> ids;
        for (++at; at != reached.end() && *at >= StageId::Calculations && *at <= StageId::SectionsReplacement; ++at) {
            ids.push_back(*at);
        }
        return ids;
    }
    clRParameter& Param(const std::string& name) const {
        clRParameter* par = ParamForm().Params().Item(name);
        EXPECT_NE(par, nullptr) << name;
        return *par;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<host::GroupResult> Groups() const { return app->AddIn(host::kDesignServerName).Engine().Results().Groups(); }
    // The sections the model's bars carry.
    std::set<std::string> ModelSections() const {
        std::set<std::string> sections;
        for (int32_t bar : Numbers(host::SelectionKind::Bars)) {
            sections.insert(Model().Bars().Get(bar).LabelName(host::LabelKind::Section));
        }
        return sections;
    }
};

TEST_F(StartRunTest, AnOptimisedPlaneFrameComesBackDesignedReportedAndSaved) {
    ChoosePlaneFrame(true, true);
    // A sway limit that a section of the columns' family meets with the frame's rafter.
    dialog->Item("textboxDisplacementColumn").SetText("1/100");
    const std::string before = Param("1Profile3").AsString();
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_EQ(RunStages(), (std::vector<int32_t>{StageId::ModelGeneration, StageId::Calculations,
                                                 StageId::SectionsVerification, StageId::SectionsReplacement,
                                                 StageId::Calculations, StageId::SectionsVerification}));

    // The designed sections are in the bay's profile parameters, marked computed.
    const std::set<std::string> designed = ModelSections();
    for (const char* name : {"1Profile1", "1Profile3"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Param(name).CalculatedValue());
        EXPECT_TRUE(designed.contains(Param(name).AsString())) << Param(name).AsString();
    }
    // The rafters come down from IPE 550 (to IPE 500 under CM66); the columns, which carry the
    // purlins and beams of the building too, keep theirs.
    EXPECT_NE(Param("1Profile3").AsString(), before) << "the optimisation kept the rafters' section";
    // The re-verification with the new sections confirms the optimisation's choice of the columns.
    for (const host::GroupResult& group : Groups()) {
        if (group.name.rfind("Column", 0) != 0) continue;
        for (const host::MemberResult& member : group.members) EXPECT_TRUE(member.Passes()) << member.name << " " << member.ratio;
    }

    // The re-verification covered every group and the cases that are not simple.
    const host::DesignParameters parameters = app->AddIn(host::kDesignServerName).Engine().Parameters();
    EXPECT_EQ(parameters.Type(), host::DesignType::Verification);
    EXPECT_EQ(parameters.GroupList(), "all");
    EXPECT_EQ(parameters.CaseList(), core::Trim(RKalvo::ListNonSimpleCases()));
    EXPECT_NE(parameters.CaseList(), "all");
    EXPECT_TRUE(parameters.Configuration().DetailedReport());

    EXPECT_TRUE(fs::exists(fs::path(ReportsFolder()) / "rd_res.rtf"));
    const fs::path model = fs::path(UserFilesFolder()) / "Frame 2D.ktd";
    EXPECT_EQ(modCalculate::KindModelPath(modCalculate::kKindFrame), model.string());
    app->Project().NewProject(1);
    app->Project().Open(model.string());
    EXPECT_EQ(ModelSections(), designed);
}

// Whatever the optimisation could choose, the report the user reads (the optimisation's, or that of
// the re-verification after a replacement) never shows a failing group as the optimisation's
// success: it says that no section passed.
TEST_F(StartRunTest, AGroupTheOptimisationCannotSizeIsReportedSo) {
    const std::string kNoSection = "no section of the group's families";
    ChoosePlaneFrame(true, true);
    Start();
    size_t failing = 0;
    for (const host::GroupResult& group : Groups()) {
        const bool passes = std::all_of(group.members.begin(), group.members.end(), [](const host::MemberResult& m) { return m.Passes(); });
        if (passes) continue;
        ++failing;
        EXPECT_NE(group.reason.find(kNoSection), std::string::npos) << group.name << ": " << group.reason;
    }
    if (failing == 0) return;
    std::string text;
    for (const report::Block& block : report::ReadRtf(ReadFile(fs::path(ReportsFolder()) / "rd_res.rtf")).blocks) {
        if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) text += paragraph->Text() + "\n";
    }
    EXPECT_NE(text.find(kNoSection), std::string::npos) << text;
}

TEST_F(StartRunTest, WithSaveKTDTheModelGoesToTheTypedPath) {
    ChoosePlaneFrame(false, false);
    const std::string typed = (home.Path() / "hall.ktd").string();
    dialog->Item("checkboxSaveKTD").SetValue(true);
    dialog->Item("textboxFrameName").SetText(typed);
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_EQ(RunStages(),
              (std::vector<int32_t>{StageId::ModelGeneration, StageId::Calculations, StageId::SectionsVerification}));
    EXPECT_TRUE(fs::exists(typed));
    EXPECT_EQ(modCalculate::KindModelPath(modCalculate::kKindFrame), typed);
    EXPECT_FALSE(fs::exists(fs::path(UserFilesFolder()) / "Frame 2D.ktd"));
}

// An asymmetric frame whose right column stands on a footing 1 m deep, the left on none: the snow
// and wind contour ends at two levels and still closes, and Start runs to its end (it ended in the
// snow and wind generator's critical message).
TEST_F(StartRunTest, ColumnsOnFootingsOfDifferentDepthsTakeSnowAndWind) {
    ChoosePlaneFrame(false, false);
    dialog->Item("checkboxSymetricFrame").SetValue(false);
    dialog->Item("textboxLeftFootingDepth").SetText("0");
    dialog->Item("textboxRightFootingDepth").SetText("1");
    dialog->Item("checkboxSnow").SetValue(true);
    dialog->Item("checkboxWind").SetValue(true);
    Start();
    EXPECT_EQ(OtherMessages(), std::vector<std::string>{});
    EXPECT_EQ(RunStages(),
              (std::vector<int32_t>{StageId::ModelGeneration, StageId::Calculations, StageId::SectionsVerification}));
}

// A plane frame of three bays with its simplified note saved as rich text: the project, each bay in
// turn, the support reactions and, last, the design report. Opened as HTML it goes to the browser.
TEST_F(StartRunTest, APlaneFrameOfThreeBaysSavesItsWholeNote) {
    modBays::InsertBays(ParamForm().Params(), 2, 1, 2);
    EXPECT_EQ(ParamForm().Params().mBay, 2) << "the first inserted bay is current";
    // Roof live loads of 1, 2 and 3 kN/m2 beside the dead load of 0.25, each as typed: the dialog
    // shows the typed text and Start reads it back into the current bay.
    for (int bay = 1; bay <= 3; ++bay) {
        clRParameter& load = Param(std::to_string(bay) + "RoofLiveLoad");
        load.SetStringValue(std::to_string(bay), true);
        load.SetTextValue(std::to_string(bay));
    }
    ParamForm().ParamsToControls();
    ChoosePlaneFrame(false, true);
    dialog->Item("textboxTitle").SetText("Hall 4");
    dialog->Item("textboxAddress").SetText("2 rue des Forges");
    dialog->Item("textboxCity").SetText("Lyon");
    dialog->Item("optionbuttonSimplifiedNote").SetValue(true);
    dialog->Item("OptionButtonSaveNote").SetValue(true);
    const fs::path saved = home.Path() / "Hall 4.rtf";
    dialog->Item("TextBoxNoteTitle").SetText(saved.string());
    Start();
    EXPECT_TRUE(OtherMessages().empty());

    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string rtf = read(saved);
    EXPECT_NE(rtf.find("plane frame"), std::string::npos);
    EXPECT_NE(rtf.find("Hall 4"), std::string::npos);
    EXPECT_NE(rtf.find("2 rue des Forges Lyon"), std::string::npos);
    // The dead and the live load of each roof, each on its own.
    EXPECT_NE(rtf.find("roof dead load G = 0.25"), std::string::npos);
    const size_t bay1 = rtf.find("roof live load Q = 1.00");
    const size_t bay2 = rtf.find("roof live load Q = 2.00");
    const size_t bay3 = rtf.find("roof live load Q = 3.00");
    ASSERT_NE(bay3, std::string::npos);
    EXPECT_LT(bay1, bay2);
    EXPECT_LT(bay2, bay3);
    EXPECT_NE(rtf.find("FX [kN]"), std::string::npos);
    EXPECT_NE(rtf.find("MY [kN.m]"), std::string::npos);

    const report::Document note = report::ReadRtf(rtf);
    const report::Document designReport = report::ReadRtf(read(fs::path(ReportsFolder()) / "rd_res.rtf"));
    ASSERT_FALSE(designReport.blocks.empty());
    ASSERT_GE(note.blocks.size(), designReport.blocks.size());
    EXPECT_TRUE(std::equal(designReport.blocks.begin(), designReport.blocks.end(),
                           note.blocks.end() - static_cast<std::ptrdiff_t>(designReport.blocks.size())));

    dialog->Item("optionbuttonHTMLNote").SetValue(true);
    Start();
    ASSERT_EQ(output->opened.size(), 1u);
    EXPECT_EQ(fs::path(output->opened[0]).extension(), ".html");
    EXPECT_NE(read(output->opened[0]).find("Hall 4"), std::string::npos);
}

// An EC3 design combines its loads by EN 1990: choosing the design code sets the combinations,
// Start writes them into the host project and the note names them.
TEST_F(StartRunTest, AnEc3FrameCombinesByEn1990AndItsNoteNamesTheCombinations) {
    ChoosePlaneFrame(false, true);
    dialog->Item("comboboxStandard").SetText("EC3 - French NAD");
    EXPECT_EQ(dialog->Item("comboboxComb").Text(), "EN 1990 - French NA");
    dialog->Item("optionbuttonSimplifiedNote").SetValue(true);
    dialog->Item("OptionButtonSaveNote").SetValue(true);
    const fs::path saved = home.Path() / "EC3 hall.rtf";
    dialog->Item("TextBoxNoteTitle").SetText(saved.string());
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_EQ(app->Project().Preferences().CurrentCode(host::CodeKind::Combinations), "EN 1990 - French NA");

    const std::string rtf = ReadFile(saved);
    EXPECT_NE(rtf.find("ULS 1.35G+1.5Q"), std::string::npos);
    EXPECT_NE(rtf.find("SLS G+Q"), std::string::npos);
    EXPECT_EQ(rtf.find("4/3G"), std::string::npos);
}

}  // namespace

// A section the host does not know leaves the columns without one: the host cannot calculate the
// frame. Nothing is designed and no report is left, the model file is saved all the same, and at
// the end one message names the kind with the host's reason.
TEST_F(StartRunTest, AFrameTheHostCannotCalculateIsNamedAtTheEndAndStillSaved) {
    ChoosePlaneFrame(true, true);
    // Past the page check, which refuses a name its list does not hold.
    dialog->Get<ui::ComboBox>("comboboxProfile1").SetMatchRequired(false);
    dialog->Item("comboboxProfile1").SetText("NOSUCH 100");
    const fs::path report = fs::path(ReportsFolder()) / "rd_res.rtf";
    fs::create_directories(report.parent_path());
    std::ofstream(report) << "{\\rtf1 an earlier run's report}";
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Start();

    EXPECT_EQ(app->AddIn(host::kDesignServerName).Engine().Results().RunCount(), 0u);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(fs::exists(fs::path(UserFilesFolder()) / "Frame 2D.ktd"));
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    const std::string& text = desktop.messageBox.calls[0].text;
    EXPECT_EQ(text.find(frmTexts::Caption("lblCalculationFailed") + "\n" + frmTexts::Caption("lbStageFrame2D") + ": "), 0u) << text;
    EXPECT_NE(text.find(app->Project().CalcEngine().Message()), std::string::npos) << text;
    EXPECT_FALSE(Param("1Profile3").CalculatedValue());
}

// A Start whose members fail says so at its end, and the design part of its note starts with the
// same summary. The starting frame with rafters of IPE 100: 6 m between frames under the roof's
// live load of 1 kN/m2 give w = 6 kN/m on each 10 m half of the rafter; whatever its end moments, a
// straight length a under w carries at least w a2/16 somewhere (its free moment w a2/8 is shared
// between its ends and its middle): 37.5 kNm, four times Mpl = Wpl fy = 39.41 cm3 x 235 MPa = 9.26
// kNm of an IPE 100. Both rafters fail.
TEST_F(StartRunTest, MembersThatFailAreSummedUpAtTheEndAndHeadTheDesignReport) {
    ChoosePlaneFrame(false, true);
    dialog->Item("optionbuttonPreviewNote").SetValue(true);
    for (const char* rafter : {"comboboxProfile3", "comboboxProfile4"}) dialog->Item(rafter).SetText("IPE 100");
    Start();

    const host::DesignSummary summary = host::Summarise(Groups());
    EXPECT_GE(summary.failing, 2);
    const std::vector<std::string> lines =
        app->AddIn(host::kDesignServerName).Engine().Results().SummaryLines(host::ApplicationPreferences::kEnglish);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Members that pass: " + std::to_string(summary.passing) + ", that fail: " + std::to_string(summary.failing) +
                            ", not designed: " + std::to_string(summary.notDesigned) + ".");
    EXPECT_EQ(lines[1].rfind("Worst member: ", 0), 0u) << lines[1];
    std::string said = frmTexts::Caption("lblDesignSummary") + "\n\n" + frmTexts::Caption("lbStageFrame2D");
    for (const std::string& line : lines) said += "\n" + line;
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, said);
    EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);

    std::string report;
    for (const report::Block& block : report::ReadRtf(ReadFile(fs::path(ReportsFolder()) / "rd_res.rtf")).blocks) {
        if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) report += paragraph->Text() + "\n";
    }
    EXPECT_NE(report.find(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n"), std::string::npos) << report;
    ASSERT_EQ(output->previews.size(), 1u) << "the note is previewed all the same";
}

// A frame too slender for a first-order design is refused, and the end of the Start says why and
// what to do. Columns of IPE 100 in the starting frame: whatever holds their heads, a column fixed
// at its foot whose head may sway buckles over at least its height, Pcr <= pi2 E Iy / h2 = pi2 x
// 210 GPa x 171 cm4 / (6 m)2 = 98.4 kN, while the roof's live load alone brings 1 kN/m2 x 6 m x 10 m
// = 60 kN down each column: alpha cr <= 1.64, below 3 under any combination. EC3 designs the frame
// by the elastic critical load factor (design.md).
TEST_F(StartRunTest, ARefusedFrameIsSummedUpWithItsReason) {
    ChoosePlaneFrame(false, false);
    dialog->Item("comboboxStandard").SetText("EC3 - French NAD");
    dialog->Item("comboboxProfile1").SetText("IPE 100");
    Start();
    EXPECT_GT(host::Summarise(Groups()).notDesigned, 0);
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    const std::string& text = desktop.messageBox.calls[0].text;
    EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    for (const char* said : {"Not designed (", "is too sensitive to sway", "stiffen that frame"}) {
        EXPECT_NE(text.find(said), std::string::npos) << said << " in " << text;
    }
}

// A Start of one kind with "Dvex" where no detailing program is registered (the shipped registry):
// nothing is started and one message says so.
TEST_F(StartRunTest, WithoutADetailingProgramTheHandOverSaysSo) {
    ChoosePlaneFrame(false, false);
    dialog->Item("checkboxDvex").SetValue(true);
    desktop.messageBox.answers = {ui::MessageResult::OK};
    Start();
    EXPECT_TRUE(desktop.programs.calls.empty());
    EXPECT_EQ(OtherMessages(), std::vector<std::string>{frmTexts::Caption("lblNoDetailingProgram")});
}

// The list that names every member and every case is a word of the host's number lists, the same
// in every interface language: a Start in French designs the frame like one in English.
class FrenchStartRunTest : public StartRunTest {
protected:
    void SetUp() override {
        language = 33;
        StartRunTest::SetUp();
    }
};

TEST_F(FrenchStartRunTest, DesignsEveryMemberWithTheHostsWordForAll) {
    ChoosePlaneFrame(true, false);
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_GE(app->AddIn(host::kDesignServerName).Engine().Results().RunCount(), 1u);
    EXPECT_EQ(app->AddIn(host::kDesignServerName).Engine().Parameters().GroupList(), "all");
}

// A template saved before the regions came from the published maps (Finistère's former row for
// its western cantons, wind region 4, snow region 1A) still opens and runs: the department's
// canton list is the maps' (one row, wind zone 3 and snow region A1 for every commune) and the
// regions shown, noted and loaded are those.
TEST_F(StartRunTest, ATemplateOfTheFormerRegionsOpensWithTheMapsRegionsAndRuns) {
    for (const auto& [name, value] : {std::pair{"Place", "29 Finistère"},
                                      {"Canton", "Brest, Crozon, Douarnenez, Le Conquet, Ouessant, Pont-Croix, Saint-Renan"},
                                      {"WindCanton", "4"},
                                      {"SnowCanton", "1A"}}) {
        Param(name).SetStringValue(value);
        Param(name).SetTextValue(value);
    }
    ParamForm().ParamsToControlsWithDelayedPageChanges();  // as a template read is shown

    EXPECT_EQ(dialog->Item("comboboxPlace").Text(), "29 Finistère");
    EXPECT_EQ(dialog->Item("comboboxCanton").Text(), "All cantons");
    EXPECT_EQ(dialog->Item("textboxWindCanton").Text(), "3");
    EXPECT_EQ(dialog->Item("textboxSnowCanton").Text(), "A1");

    ChoosePlaneFrame(false, false);
    Start();
    EXPECT_TRUE(OtherMessages().empty());
    EXPECT_EQ(Param("WindCanton").AsString(), "3");
    EXPECT_EQ(Param("SnowCanton").AsString(), "A1");
    EXPECT_EQ(Model().Cases().SnowWind().Parameters().SnowRegion(), "A1");
}

// Each output the disk refuses is said with its path and the reason, the run goes on to its end
// (it ended at the report in one bare message, and made neither the model file nor the note), and
// its end lists what it did not make. A disk that fills up is a file-size limit here, which needs no
// file system of its own: the reason reads "File too large" instead of "No space left on device".
TEST_F(StartRunTest, OutputsAFullDiskRefusesAreSaidAndTheRunGoesOn) {
    ChoosePlaneFrame(false, true);
    dialog->Item("optionbuttonHTMLNote").SetValue(true);
    const std::string report = (fs::path(ReportsFolder()) / "rd_res.rtf").string();
    const std::string model = (fs::path(UserFilesFolder()) / "Frame 2D.ktd").string();
    {
        const WritesFailBeyond full(512);
        desktop.messageBox.answers.assign(8, ui::MessageResult::OK);
        Start();
    }
    // The dialog's values kept for the next start are refused first, then each output of the run.
    const std::vector<std::string> all = OtherMessages();
    ASSERT_EQ(all.size(), 4u) << ::testing::PrintToString(all);
    EXPECT_EQ(all[0].rfind("The dialog's values could not be kept", 0), 0u) << all[0];
    const std::vector<std::string> said(all.begin() + 1, all.end());
    EXPECT_EQ(said[0].rfind("The design report was not written as \"" + report + "\": "), 0u) << said[0];
    EXPECT_EQ(said[1].rfind("The model was not saved as \"" + model + "\": "), 0u) << said[1];
    EXPECT_EQ(said[2].rfind("The calculation note was not written as \"" + ReportsFolder()), 0u) << said[2];
    EXPECT_NE(said[2].find(".html\": "), std::string::npos) << said[2];
    for (const std::string& text : all) EXPECT_NE(text.find("File too large"), std::string::npos) << text;
    const std::string& end = desktop.messageBox.calls.back().text;
    EXPECT_NE(end.find("These outputs of the run were not made:\n" + said[0] + "\n" + said[1] + "\n" + said[2]), std::string::npos)
        << end;
    EXPECT_EQ(modCalculate::KindModelPath(modCalculate::kKindFrame), "");
    EXPECT_FALSE(fs::exists(model));
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(app->Interactive());
}

