#include "BeamFixture.h"

#include "platform/core/Error.h"

#include <filesystem>

// The driver's read-back of designed sections and its model file, and a beam longer than any
// fixed table would hold.

using BuildDriverTest = BeamTest;

// The host's design has given bar 2 another section: every span's profile takes its bar's
// section, marked computed, and the dialog shows them.
TEST_F(BuildDriverTest, DesignedSectionsComeBackIntoEverySpan) {
    int refreshes = 0;
    beam::Services().refreshDialog = [&refreshes] { ++refreshes; };
    Preview();
    host::LabelServer labels = Model().Labels();
    labels.Store(*labels.Create(host::LabelKind::Section, "IPE 300"));
    Model().Bars().Get(2).SetLabel(host::LabelKind::Section, "IPE 300");

    GeometryBeam::ReadOptimizedSections(Params());
    EXPECT_EQ(Get("2BeamProfile"), "IPE 300");
    EXPECT_EQ(Get("1BeamProfile"), "IPE 270");
    EXPECT_TRUE(Params().Item("2BeamProfile")->CalculatedValue());
    EXPECT_TRUE(Params().Item("1BeamProfile")->CalculatedValue());
    EXPECT_EQ(refreshes, 1);

    // A bar that does not exist leaves its parameter as it was.
    Set("3BeamProfile", "HEA 100");
    GeometryBeam::ReadSpanSection(Params(), 3, "3BeamProfile");
    EXPECT_EQ(Get("3BeamProfile"), "HEA 100");
}

TEST_F(BuildDriverTest, TheModelFileIsSavedUnderItsTrimmedName) {
    const std::string path = (home.User() / "beam.ktd").string();
    struct Case {
        const char* save;
        std::string fileName;
        bool saved;
    };
    const std::vector<Case> cases{{"0", path, false}, {"1", "   ", false}, {"1", "  " + path + " ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        std::filesystem::remove(path);
        Set("SaveKTD", c.save);
        Set("FileName", c.fileName);
        Start();
        GeometryBeam::SaveModelFile(Params());
        EXPECT_EQ(std::filesystem::exists(path), c.saved);
    }
    app->Project().NewProject(host::ProjectType::PlaneFrame);
    app->Project().Open(path);
    EXPECT_EQ(Model().Bars().Count(), 2);
    EXPECT_EQ(Model().Bars().Get(2).LabelName(host::LabelKind::Section), "IPE 270");
}

// No fixed table limits the beam: a span beyond the thousandth keeps its section.
TEST_F(BuildDriverTest, ABeamOfMoreThanAThousandSpans) {
    Spans(1001);
    Set("1001BeamProfile", "HEA 200");
    Preview();
    EXPECT_EQ(Model().Bars().Count(), 1001);
    EXPECT_EQ(Model().Nodes().Count(), 1002);
    EXPECT_EQ(GeometryBeam::state().gSpanSections.at(1001), "HEA 200");
    EXPECT_EQ(BarLabel(1001, host::LabelKind::Section), "HEA 200");
    EXPECT_EQ(Model().Nodes().Get(1002).X(), 6006.0);
}
