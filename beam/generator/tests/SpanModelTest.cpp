#include "BeamFixture.h"

#include "framework/hostlink/StageId.h"

// The beam as the host holds it after Preview or Start, read through the host's object model.

using NodeList = std::vector<NodeAt>;
using BarEnds = std::vector<std::pair<int32_t, int32_t>>;
using Fix = std::vector<int32_t>;
using Strings = std::vector<std::string>;
using StageId::PreAttributes;
using StageId::PreGeometry;

class SpanModelTest : public BeamTest {
protected:
    // One span of 6 m, pinned and movable, IPE 200, self weight and a whole-span dead load of 10.
    void OneLoadedSpan() {
        Set("SpanCount", "1");
        Set("1BeamProfile", "IPE 200");
        Set("1UniformLiveLoad", "0");
        Set("1UniformValue1", "10");
    }
};

TEST_F(SpanModelTest, OneSpanOnPreview) {
    OneLoadedSpan();
    Preview();

    EXPECT_EQ(Nodes(), (NodeList{{0, 0, 0}, {6, 0, 0}}));
    EXPECT_EQ(Bars(), (BarEnds{{1, 2}}));
    EXPECT_EQ(BarLabel(1, host::LabelKind::Section), "IPE 200");
    EXPECT_EQ(Support(1), "Pinned");
    EXPECT_EQ(Support(2), "Movable");
    EXPECT_EQ(Fixities("Pinned"), (Fix{1, 1, 0}));
    EXPECT_EQ(Fixities("Movable"), (Fix{0, 1, 0}));

    EXPECT_EQ(Cases(), (Strings{"Self-weight1 (0)", "Dead load 1 (0)"}));
    EXPECT_EQ(RecordsOf("Self-weight1"), (std::vector<RecordSeen>{{7, {{2, -1.0}, {3, 1.0}}, "1"}}));
    EXPECT_EQ(RecordsOf("Dead load 1"), (std::vector<RecordSeen>{{6, {{5, -10.0}, {2, -10.0}, {6, 6.0}}, "1"}}));
    EXPECT_EQ(BarLabel(1, host::LabelKind::MemberType), "CM66_Beam1");
    EXPECT_EQ(CodeCombinationCount(), 0);
    EXPECT_EQ(stages, (std::vector<int32_t>{PreGeometry + 1, PreAttributes + 1}));
    EXPECT_FALSE(app->Interactive());  // the drivers hand the host back
}

// Three spans of 4, 5 and 6 from an insertion point: each joint is one node, asked for by both of
// its spans.
TEST_F(SpanModelTest, SpansLieEndToEndFromTheInsertionPoint) {
    Spans(3);
    Set("1BeamLength", "4");
    Set("2BeamLength", "5");
    Set("InsertPoint", "1");
    Set("InsertPointCoordinates", "10 0 2");
    Params().mBay = 2;
    Preview();

    EXPECT_EQ(Nodes(), (NodeList{{10, 0, 2}, {14, 0, 2}, {19, 0, 2}, {25, 0, 2}}));
    EXPECT_EQ(Bars(), (BarEnds{{1, 2}, {2, 3}, {3, 4}}));
    EXPECT_EQ(GeometryBeam::state().gSpans[1].StartNode(), GeometryBeam::state().gSpans[0].EndNode());
    EXPECT_EQ(stages, (std::vector<int32_t>{PreGeometry + 1, PreGeometry + 2, PreGeometry + 3, PreAttributes + 1,
                                            PreAttributes + 2, PreAttributes + 3}));
    EXPECT_EQ(Params().mBay, 2);  // the dialog's span stays current
}

// Releases and the supports at the ends of spans: a released end gets no support, and at a joint
// the later span's support wins unless that end is released or has none.
TEST_F(SpanModelTest, ReleasesAndSupportsAtTheEnds) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> set;
        Strings supports;  // nodes 1, 2, 3
        Strings releases;  // bars 1, 2
    };
    const std::vector<Case> cases{
        {"shipped", {}, {"Pinned", "Movable", "Movable"}, {"", ""}},
        {"released start", {{"1ReleaseLeft", "1"}, {"1SupportLeft", "Fixed"}}, {"", "Movable", "Movable"},
         {"Fixed__1", ""}},
        {"released end", {{"2ReleaseRight", "1"}}, {"Pinned", "Movable", ""}, {"", "Fixed__2"}},
        {"both ends", {{"2ReleaseLeft", "1"}, {"2ReleaseRight", "1"}, {"1SupportRight", "Fixed"}},
         {"Pinned", "Fixed", ""}, {"", "Fixed_"}},
        {"later span wins", {{"1SupportRight", "Fixed"}, {"2SupportLeft", "Pinned"}}, {"Pinned", "Pinned", "Movable"},
         {"", ""}},
        {"later span has none", {{"1SupportRight", "Fixed"}, {"2SupportLeft", "No support"}},
         {"Pinned", "Fixed", "Movable"}, {"", ""}},
        {"blank text", {{"1SupportLeft", "  "}}, {"", "Movable", "Movable"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const auto& [name, value] : c.set) Set(name, value);
        Preview();
        EXPECT_EQ((Strings{Support(1), Support(2), Support(3)}), c.supports);
        EXPECT_EQ((Strings{BarLabel(1, host::LabelKind::Release), BarLabel(2, host::LabelKind::Release)}), c.releases);
        TearDown();
    }
}

TEST_F(SpanModelTest, ReleaseLabelsFreeTheRotationAtTheReleasedEnds) {
    Set("1ReleaseLeft", "1");
    Set("2ReleaseLeft", "1");
    Set("2ReleaseRight", "1");
    Preview();
    const host::ReleaseData startOnly = Model().Labels().Get(host::LabelKind::Release, "Fixed__1").Release();
    const host::ReleaseData both = Model().Labels().Get(host::LabelKind::Release, "Fixed_").Release();
    EXPECT_EQ((Fix{startOnly.start.RY, startOnly.end.RY, both.start.RY, both.end.RY}), (Fix{1, 0, 1, 1}));
    EXPECT_FALSE(Model().Labels().Exists(host::LabelKind::Support, ""));
}

// A support text that is no caption (another language, another case) makes a support of that name
// with every direction free.
TEST_F(SpanModelTest, AnUnknownSupportTextLeavesEveryDirectionFree) {
    Set("1SupportLeft", "fixed");
    Preview();
    EXPECT_EQ(Support(1), "fixed");
    EXPECT_EQ(Fixities("fixed"), (Fix{0, 0, 0}));
}

// Each span's self weight acts on its own bar only, so the self-weight cases together carry the
// beam once.
TEST_F(SpanModelTest, EachSelfWeightCaseLoadsItsOwnSpan) {
    Spans(3);
    Set("2SelfWeight", "0");
    Start();
    EXPECT_EQ(RecordsOf("Self-weight1"), (std::vector<RecordSeen>{{7, {{2, -1.0}, {3, 1.0}}, "1"}}));
    EXPECT_EQ(RecordsOf("Self-weight3"), (std::vector<RecordSeen>{{7, {{2, -1.0}, {3, 1.0}}, "3"}}));
    EXPECT_EQ(GeometryBeam::state().gSelfWeightCaseList, "  1  " + std::to_string(CaseNamed("Self-weight3").Number()));
    EXPECT_EQ(Cases(), (Strings{"Self-weight1 (0)", "Live load 1 (1)", "Dead load 1 (0)", "Live load 2 (1)",
                                "Dead load 2 (0)", "Self-weight3 (0)", "Live load 3 (1)", "Dead load 3 (0)"}));

    Set("SpanCount", "1");  // a second run lists only its own self-weight cases
    Start();
    EXPECT_EQ(GeometryBeam::state().gSelfWeightCaseList, "  1");
}

TEST_F(SpanModelTest, MemberTypes) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> set;
        std::string name;
        double limit;
        host::CodeParameters code;
    };
    const std::vector<Case> cases{
        {"CM66", {}, "CM66_Beam1", 200.0, host::Cm66CodeParameters{0, 11, 1.0, 1.0, 0, 0, 0, 0, 0, 0}},
        {"CM66 cantilever", {{"1Cantilever", "1"}, {"1DeflectionBeam", "L/300"}}, "CM66_Beam1", 300.0,
         host::Cm66CodeParameters{0, 11, 1.0, 1.0, 0, 2, 0, 0, 0, 0}},
        {"EC3", {{"Standard", "EC3 - French NAD"}, {"1Cantilever", "1"}}, "EC3_Beam1", 200.0,
         host::Ec3CodeParameters{0, 11, 0, 0, 0, 0, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The host gives a member type the form of the project's design code, which Start writes
        // first.
        app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, c.set.contains("Standard") ? "EC3" : "CM66");
        for (const auto& [name, value] : c.set) Set(name, value);
        Preview();
        ASSERT_EQ(BarLabel(1, host::LabelKind::MemberType), c.name);
        EXPECT_EQ(BarLabel(2, host::LabelKind::MemberType), c.name.substr(0, c.name.size() - 1) + "2");
        const host::MemberTypeData data = Model().Labels().Get(host::LabelKind::MemberType, c.name).MemberType();
        EXPECT_EQ(data.kind, 3);
        EXPECT_TRUE(data.Limit(4).on);
        EXPECT_DOUBLE_EQ(data.Limit(4).value, c.limit);
        EXPECT_EQ(data.codeParameters, c.code);
        TearDown();
    }
}

// Without a host nothing is written and the dialog's span stays current.
TEST_F(SpanModelTest, WithoutAHostNothingIsMade) {
    rMain::ResetState();  // the next run looks for the host again
    app->SetVisible(false);
    Params().mBay = 2;
    Start();
    EXPECT_TRUE(GeometryBeam::state().gSpans.empty());
    EXPECT_EQ(Params().mBay, 2);
    EXPECT_EQ(Model().Nodes().Count(), 0);
}

// The design groups still run after a closed link, with the span count of the last generation,
// and write nothing.
TEST_F(SpanModelTest, WithoutAHostTheDesignGroupsWriteNothing) {
    Preview();
    ASSERT_EQ(GeometryBeam::state().gSpanCount, 2);
    rMain::ResetState();
    app->SetVisible(false);
    Set("Optimization", "1");
    Set("EachSpanSeparately", "1");
    Start();
    EXPECT_TRUE(app->AddIn(host::kDesignServerName).Groups().Numbers().empty());
}

// A span of length 0 would be a bar from a node to itself: the host refuses it, the error reaches
// the run driver and the host holds no part of the beam.
TEST_F(SpanModelTest, AZeroLengthSpanIsRefusedByTheHost) {
    Set("2BeamLength", "0");
    EXPECT_THROW(Start(), core::HostError);
    EXPECT_EQ(Model().Bars().Count(), 0);
}
