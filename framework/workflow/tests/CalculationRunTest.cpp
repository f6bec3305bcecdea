#include "framework/workflow/modCalculate.h"

#include "framework/forms/frmTexts.h"
#include "framework/hostlink/StageId.h"
#include "framework/hostlink/tests/HostLinkFixture.h"
#include "framework/params/ParametersCollection.h"

#include "platform/ui/RecordingServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The run over models the host cannot calculate, and the model files of the kinds. The designed
// run of a generated frame is tested with the frame wizard's Start.
class CalculationRunTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        frmTexts::Reset();
        modCalculate::ResetState();
    }
    void TearDown() override {
        modCalculate::ResetState();
        frmTexts::Reset();
        HostLinkTest::TearDown();
    }

    void Set(const std::string& name, bool value) {
        clRParameter* par = Params.Item(name);
        (par ? *par : Params.Add(name)).SetValue1(value);
    }
    void SetText(const std::string& name, const std::string& value) {
        clRParameter* par = Params.Item(name);
        (par ? *par : Params.Add(name)).SetValue4(value);
    }

    bool Run(int32_t kind) {
        modCalculate::RunOptions options;
        options.stage = [this](int32_t id) { stages.push_back(id); };
        options.readDesignedSections = [this](ParametersCollection&) { ++readBacks; };
        return modCalculate::RunCalculationAndDesign(Params, kind, options);
    }

    fs::path Report() const { return fs::path(ReportsFolder()) / "rd_res.rtf"; }
    fs::path UserFiles() const { return fs::path(UserFilesFolder()); }

    ui::RecordingServices desktop;
    ParametersCollection Params;
    std::vector<int32_t> stages;
    int readBacks = 0;
};

// Bars without a section: the calculation fails. The run stops before the design, an older design
// report is gone, and at the end one message names each failed kind with the host's reason.
TEST_F(CalculationRunTest, AModelTheHostCannotCalculateIsNotDesignedAndIsNamedAtTheEnd) {
    AddBeam(3);
    Set("Note", true);
    Set("Optimization", true);
    fs::create_directories(Report().parent_path());
    std::ofstream(Report()) << "{\\rtf1 an earlier kind's report}";

    EXPECT_FALSE(Run(modCalculate::kKindFrame));
    EXPECT_EQ(stages, (std::vector<int32_t>{StageId::ModelGeneration, StageId::Calculations}));
    EXPECT_FALSE(fs::exists(Report()));
    EXPECT_EQ(readBacks, 0);
    EXPECT_EQ(app->AddIn(host::kDesignServerName).Engine().Results().RunCount(), 0u);
    const std::string reason = app->Project().CalcEngine().Message();
    ASSERT_FALSE(reason.empty());
    EXPECT_FALSE(Run(modCalculate::kKindPurlin));

    desktop.messageBox.answers = {ui::MessageResult::OK};
    modCalculate::ReportRunOutcome();
    ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
    EXPECT_EQ(desktop.messageBox.calls[0].text, frmTexts::Caption("lblCalculationFailed") + "\n" +
                                                    frmTexts::Caption("lbStageFrame2D") + ": " + reason + "\n" +
                                                    frmTexts::Caption("lbStagePurlin") + ": " + reason);
    // Reported once: the next report has nothing to say.
    modCalculate::ReportRunOutcome();
    EXPECT_EQ(desktop.messageBox.calls.size(), 1u);

    // The model file is saved all the same.
    Set("Calculations2D", true);
    Set("FrameCalc", true);
    modCalculate::SaveKindModelFile(Params, modCalculate::kKindFrame);
    EXPECT_TRUE(fs::exists(UserFiles() / (frmTexts::Caption("lbStageFrame2D") + ".ktd")));
}

// Without "Note" the old report is left alone: only a run that writes one deletes one.
TEST_F(CalculationRunTest, WithoutNoteTheRunLeavesTheReportFolderAlone) {
    AddBeam(2);
    fs::create_directories(Report().parent_path());
    std::ofstream(Report()) << "{\\rtf1 kept}";
    EXPECT_FALSE(Run(modCalculate::kKindFrame));
    EXPECT_TRUE(fs::exists(Report()));
}

TEST_F(CalculationRunTest, EachKindIsSavedUnderItsCaptionOrTheUsersName) {
    const std::string typed = (home.Path() / "mine.ktd").string();
    const std::string nowhere = (home.Path() / "missing folder" / "x.ktd").string();
    const std::string frame2D = (UserFiles() / (frmTexts::Caption("lbStageFrame2D") + ".ktd")).string();
    const std::string frame3D = (UserFiles() / (frmTexts::Caption("lbStageFrame3D") + ".ktd")).string();
    struct Case {
        const char* what;
        bool is3D, frame, purlin, saveKTD;
        std::string frameName;
        int32_t kind;
        int32_t storedKind;
        std::string path;
    };
    const Case cases[] = {
        {"a typed name without SaveKTD is ignored", false, true, false, false, typed, 2, 2, frame2D},
        {"a typed name with SaveKTD", false, true, false, true, "  " + typed + " ", 2, 2, typed},
        {"SaveKTD with no name typed", false, true, false, true, "", 2, 2, frame2D},
        {"3D whatever kind is passed", true, true, false, false, "", 2, 1, frame3D},
        {"a file the host cannot write keeps no path", false, true, false, true, nowhere, 2, 2, ""},
        {"a kind that was not chosen is not saved", false, true, false, false, "", 3, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modCalculate::ResetState();
        Set("Calculations3D", c.is3D);
        Set("Calculations2D", !c.is3D);
        Set("FrameCalc", c.frame);
        Set("PurlinCalc", c.purlin);
        Set("SaveKTD", c.saveKTD);
        SetText("FrameName", c.frameName);
        SetText("FileName3D", "");
        fs::remove(c.path.empty() ? frame2D : c.path);
        desktop.messageBox.answers = {ui::MessageResult::OK};  // the file the host cannot write is said
        modCalculate::SaveKindModelFile(Params, c.kind);
        EXPECT_EQ(modCalculate::KindModelPath(c.storedKind), c.path);
        if (!c.path.empty()) {
            EXPECT_TRUE(fs::exists(c.path));
        }
        for (int32_t kind = 1; kind <= 4; ++kind) {
            if (kind != c.storedKind) {
                EXPECT_EQ(modCalculate::KindModelPath(kind), "") << kind;
            }
        }
    }
}

// A model file the host cannot write is said, with its path and the reason, and nothing stands for
// it: a folder that does not exist, a name longer than the file system takes, and a folder that is
// a file (a read-only folder fails so, but not for root, who writes into it all the same). A
// relative name is saved in the user's files folder, as every other output.
TEST_F(CalculationRunTest, AModelFileThatCannotBeWrittenIsSaidWithItsPathAndWhy) {
    AddBeam(2);
    Set("Calculations2D", true);
    Set("FrameCalc", true);
    Set("SaveKTD", true);
    fs::create_directories(UserFiles());
    std::ofstream(UserFiles() / "plain file") << "a file, no folder";
    const std::string longName(300, 'm');
    struct Case {
        std::string typed;
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {(home.Path() / "no such folder" / "x.ktd").string(), (home.Path() / "no such folder" / "x.ktd").string(),
         "No such file or directory"},
        {longName + ".ktd", (UserFiles() / (longName + ".ktd")).string(), "File name too long"},
        {"plain file/x.ktd", (UserFiles() / "plain file" / "x.ktd").string(), "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        desktop.messageBox.calls.clear();
        desktop.messageBox.answers = {ui::MessageResult::OK};
        SetText("FrameName", c.typed);
        modCalculate::SaveKindModelFile(Params, modCalculate::kKindFrame);
        EXPECT_EQ(modCalculate::KindModelPath(modCalculate::kKindFrame), "");
        ASSERT_EQ(desktop.messageBox.calls.size(), 1u);
        const std::string& said = desktop.messageBox.calls[0].text;
        EXPECT_EQ(said.rfind("The model was not saved as \"" + c.path + "\": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_EQ(desktop.messageBox.calls[0].icon, ui::MessageIcon::Warning);
    }
    desktop.messageBox.calls.clear();
    SetText("FrameName", "relative.ktd");
    modCalculate::SaveKindModelFile(Params, modCalculate::kKindFrame);
    EXPECT_TRUE(desktop.messageBox.calls.empty());
    EXPECT_EQ(modCalculate::KindModelPath(modCalculate::kKindFrame), (UserFiles() / "relative.ktd").string());
    EXPECT_TRUE(fs::exists(UserFiles() / "relative.ktd"));
}

}  // namespace

