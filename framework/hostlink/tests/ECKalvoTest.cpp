#include "HostLinkFixture.h"

#include "platform/core/Error.h"

#include <functional>

using ECKalvoTest = HostLinkTest;

TEST_F(ECKalvoTest, AttachesToAVisibleHostAndMakesItInteractive) {
    app->SetInteractive(false);
    EXPECT_TRUE(gKalvo().IsKalvoOpen());
    EXPECT_EQ(gKalvo().GetKalvoApplication(), app);
    EXPECT_TRUE(app->Interactive());
}

TEST_F(ECKalvoTest, TheAttachIsTriedOncePerRun) {
    struct Case {
        const char* name;
        std::function<void(host::Application&)> before;
    };
    const Case cases[] = {
        {"hidden host", [](host::Application& a) { a.SetVisible(false); }},
        {"no host", [](host::Application&) { host::RunningHost::Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        app = host::RunningHost::Start();
        c.before(*app);
        EXPECT_FALSE(gKalvo().KalvoOpen());
        // A visible host by now changes nothing for this run.
        app = host::RunningHost::Start();
        EXPECT_FALSE(gKalvo().KalvoOpen());
        EXPECT_FALSE(gKalvo().IsKalvoOpen());
        EXPECT_EQ(gKalvo().GetKalvoApplication(), nullptr);
        EXPECT_EQ(gKalvo().GetKalvoProject(), nullptr);
    }
}

TEST_F(ECKalvoTest, EachFirstAccessorAttachesAndLaterOnesNeverAttachAgain) {
    const std::function<bool(ECKalvo&)> firstCalls[] = {
        [](ECKalvo& link) { return link.IsKalvoOpen(); },
        [](ECKalvo& link) { return link.GetKalvoApplication() != nullptr; },
        [](ECKalvo& link) { return link.GetKalvoProject() != nullptr; },
    };
    for (const auto& firstCall : firstCalls) {
        ResetProgram();
        app = host::RunningHost::Start();
        EXPECT_TRUE(firstCall(gKalvo()));
        const auto attached = app;
        app = host::RunningHost::Start();  // another host by now: the link keeps the one it found
        EXPECT_EQ(gKalvo().GetKalvoApplication(), attached);
        EXPECT_EQ(gKalvo().GetKalvoProject(), &attached->Project());
    }
}

TEST_F(ECKalvoTest, ClearKalvoServersKeepsTheProjectAndFetchesTheRestAnew) {
    ECKalvo& link = gKalvo();
    host::Project* project = link.GetKalvoProject();
    ASSERT_TRUE(link.GetKalvoNodeServer());
    // A new project made behind the link's back leaves its cached servers stale.
    app->Project().NewProject(host::ProjectType::Frame3D);
    EXPECT_THROW(link.GetKalvoNodeServer()->Count(), core::HostError);
    EXPECT_THROW(link.GetKalvoStructure()->Nodes(), core::HostError);

    link.clearKalvoServers();

    EXPECT_EQ(link.GetKalvoProject(), project);
    EXPECT_EQ(link.GetKalvoNodeServer()->Count(), 0);
    EXPECT_EQ(link.GetKalvoStructure()->Bars().Count(), 0);
    EXPECT_EQ(link.GetKalvoProjectPreferences(), &app->Project().Preferences());
}

TEST_F(ECKalvoTest, AClosedViewIsFetchedAgainWithEverythingBelowTheProject) {
    ECKalvo& link = gKalvo();
    const auto first = link.GetKalvoView();
    ASSERT_TRUE(first);
    EXPECT_EQ(link.GetKalvoView(), first);
    ASSERT_TRUE(link.GetKalvoBarServer());
    app->Project().NewProject(host::ProjectType::PlaneFrame);  // closes the project's views
    EXPECT_THROW(first->Projection(), core::HostError);

    const auto second = link.GetKalvoView();

    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Projection(), app->Project().Views().Get(1).Projection());
    EXPECT_EQ(link.GetKalvoBarServer()->Count(), 0);  // fetched anew, not the stale one
}

TEST_F(ECKalvoTest, ActivationBringsTheHostForwardUnlessItsPrintPreviewIsOpen) {
    gKalvo().ActivateKalvoApp();
    EXPECT_EQ(app->MainWindow().ActivationCount(), 1);

    auto output = std::make_shared<host::RecordingNoteOutput>();
    const auto previous = host::InstallNoteOutput(output);
    gKalvo().GetKalvoPrintEngine()->PrintPreview();
    gKalvo().ActivateKalvoApp();
    EXPECT_EQ(app->MainWindow().ActivationCount(), 1);
    gKalvo().GetKalvoPrintEngine()->ClosePreview();
    gKalvo().ActivateKalvoApp();
    EXPECT_EQ(app->MainWindow().ActivationCount(), 2);
    host::InstallNoteOutput(previous);
}

TEST_F(ECKalvoTest, KalvoVwMakesAShown3DView) {
    gKalvo().KalvoVw();
    ASSERT_TRUE(gKalvo().view);
    const host::View view = app->Project().Views().Get(1);
    EXPECT_EQ(view.Projection(), host::ViewProjection::Axonometric);
    EXPECT_TRUE(view.ParamsDisplay(3));
    EXPECT_EQ(view.RedrawCount(), 1);
}

TEST_F(ECKalvoTest, HostVersionSplit) {
    struct Case {
        std::string text;
        std::string majorMinor;
        std::string third;
        int32_t fourth;
    };
    const Case cases[] = {
        {"25.0.0.9", "25.0", "0", 9},
        {"25.0.0.9 beta", "25.0", "0", 9},
        {"26.1.12.2.5", "26.1", "12", 2},  // leading number 2.5, half to even
        {"26.1.12.3.5", "26.1", "12", 4},
        {"25.0.0.x", "25.0", "0", 0},
        {"25.0.1", "18.03", "0", 0},
        {"25.1", "18.03", "0", 0},
        {"", "18.03", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetProgram();
        app = host::RunningHost::Start();
        app->SetVersionText(c.text);
        std::string majorMinor = "?";
        std::string third = "?";
        int32_t fourth = -1;
        rMain::GetHostVersion(majorMinor, third, fourth);
        EXPECT_EQ(majorMinor, c.majorMinor);
        EXPECT_EQ(third, c.third);
        EXPECT_EQ(fourth, c.fourth);
    }
}

// Members that nothing in the program calls yet, over one small frame: a column 1 (nodes 1-2),
// a beam 2 (nodes 2-3) and a brace 3 (nodes 1-3), bar 2 deleted afterwards in one test.
class ECKalvoMembersTest : public HostLinkTest {
protected:
    void SetUp() override {
        HostLinkTest::SetUp();
        RKalvo::BeginStructureCache();
        const int32_t n1 = RKalvo::AddNode({0, 0, 0});
        const int32_t n2 = RKalvo::AddNode({0, 0, 3});
        const int32_t n3 = RKalvo::AddNode({4, 0, 3});
        RKalvo::AddBar(n1, n2, 0.0);
        RKalvo::AddBar(n2, n3, 90.0);
        RKalvo::AddBar(n1, n3, 0.0);
        RKalvo::ApplyStructureCache();
    }
};

TEST_F(ECKalvoMembersTest, BarsAtANodeSignedByTheirEnd) {
    std::vector<int32_t> bars{99};
    gKalvo().GetBarsConnectedToNode(3, bars);
    EXPECT_EQ(bars, (std::vector<int32_t>{-2, -3}));
    // Numbers with a gap: bar 3 lies above the bar count once bar 2 is gone.
    RKalvo::DeleteBars("1 3");
    gKalvo().GetBarsConnectedToNode(1, bars);
    EXPECT_EQ(bars, (std::vector<int32_t>{1, 3}));
    gKalvo().GetBarsConnectedToNode(7, bars);
    EXPECT_TRUE(bars.empty());
}

TEST_F(ECKalvoMembersTest, BarGeometry) {
    ECKalvo& link = gKalvo();
    EXPECT_EQ(link.GetGamma(2), 90.0);
    EXPECT_EQ(link.GetGamma(9), 0.0);
    EXPECT_EQ(link.barLength(link.GetKalvoBarServer()->Get(3)), 5.0);
    EXPECT_EQ(link.barLength(std::nullopt), 0.0);
    EXPECT_EQ(link.GetBarNodeEnd(2, 3), 1);
    EXPECT_EQ(link.GetBarNodeEnd(2, 2), 0);
    EXPECT_EQ(link.GetBarNodeEnd(2, 1), -1);
    // Arrays carry one slot above their count.
    EXPECT_EQ(link.GetVerticalBar({2, 1, 0}), 1);
    EXPECT_EQ(link.GetVerticalBar({2, 0}), 0);
    EXPECT_EQ(link.GetBarsCommonNode({1, 2, 0}), 2);
    EXPECT_EQ(link.GetBarsCommonNode({1, 2, 3, 0}), 2);  // a triangle meets pairwise
    EXPECT_EQ(link.GetBarsCommonNode({1, 0}), 0);
    RKalvo::BeginStructureCache();
    RKalvo::AddBar(RKalvo::AddNode({9, 0, 0}), RKalvo::AddNode({9, 0, 1}), 0.0);
    RKalvo::ApplyStructureCache();
    EXPECT_EQ(link.GetBarsCommonNode({1, 2, 4, 0}), -1);
    EXPECT_EQ(link.GetNodesNumber(), 5);
    EXPECT_EQ(link.GetBarsNumber(), 4);
}

TEST_F(ECKalvoMembersTest, CurrentSelections) {
    const host::SelectionServer selections = Model().Selections();
    selections.Current(host::SelectionKind::Bars).ReadText("1 3");
    selections.Current(host::SelectionKind::Nodes).ReadText("2");
    ECKalvo& link = gKalvo();
    int32_t bars = -1, nodes = -1, cases = -1;
    link.GetSelectionNumbers(bars, nodes, cases);
    EXPECT_EQ(std::vector<int32_t>({bars, nodes, cases}), std::vector<int32_t>({2, 1, 0}));

    std::vector<int32_t> tooSmall{7, 7};
    EXPECT_EQ(link.GetSelectionBars(tooSmall), 0);
    EXPECT_EQ(tooSmall, (std::vector<int32_t>{7, 7}));
    std::vector<int32_t> sized(3, 0);
    EXPECT_EQ(link.GetSelectionBars(sized), 2);
    EXPECT_EQ(sized, (std::vector<int32_t>{1, 3, 0}));

    std::vector<int32_t> nodeNumbers;
    EXPECT_EQ(link.GetSelectionNodes(nodeNumbers), 1);
    EXPECT_EQ(nodeNumbers, (std::vector<int32_t>{2, 0}));
}

TEST_F(ECKalvoMembersTest, LabelsByName) {
    ECKalvo& link = gKalvo();
    link.CreateSectionLabel("IPE 999");  // no section database knows it
    EXPECT_FALSE(Model().Labels().Exists(host::LabelKind::Section, "IPE 999"));
    link.CreateMaterialLabel("S235");
    link.SetBarMaterialLabel(2, "S235");
    link.SetBarMaterialLabel(0, "S235");
    EXPECT_EQ(Model().Bars().Get(2).LabelName(host::LabelKind::Material), "S235");
    EXPECT_EQ(Model().Bars().Get(1).LabelName(host::LabelKind::Material), "");
}

TEST_F(ECKalvoMembersTest, EffortsComeWithTheResults) {
    std::vector<int32_t> asked;
    hostlink::Engines().barForces = [&](const host::Structure&, int32_t bar, int32_t loadCase,
                                        std::optional<int32_t> component, double) {
        asked.insert(asked.end(), {bar, loadCase, component.value_or(-1)});
        return std::optional<hostlink::BarForces>(hostlink::BarForces{});
    };
    Model().Cases().CreateSimpleCase(1, "dead", host::CaseNature::Dead, 1);
    Model().Cases().CreateCombinationCase(2, "ULS", host::CaseType::CodeCombination);
    EXPECT_TRUE(gKalvo().GetEfforts(3, 1, 5, 0.5));
    EXPECT_TRUE(gKalvo().GetEfforts(3, 2, 5, 0.5));
    EXPECT_FALSE(gKalvo().GetEfforts(3, 9, 5, 0.5));
    EXPECT_EQ(asked, (std::vector<int32_t>{3, 1, -1, 3, 2, 5}));
}

// With the host's own source, the efforts are the host's results: a cantilever column under a
// horizontal force at its top has the moment H·h at its foot, and none once the model changed.
TEST_F(ECKalvoMembersTest, EffortsAreTheHostsResults) {
    hostlink::ResetEngines();
    host::Selection others = Model().Selections().Create(host::SelectionKind::Bars);
    others.ReadText("2 3");
    Model().Bars().Delete(others);
    Model().Labels().Store(*Model().Labels().Create(host::LabelKind::Section, "IPE 300"));
    host::Selection bars = Model().Selections().All(host::SelectionKind::Bars);
    Model().Bars().SetLabel(bars, host::LabelKind::Section, "IPE 300");
    host::Selection foot = Model().Selections().Create(host::SelectionKind::Nodes);
    foot.ReadText("1");
    Model().Nodes().SetLabel(foot, 0, "Fixed");
    const host::LoadCase loadCase = Model().Cases().CreateSimpleCase(1, "wind", host::CaseNature::Live, 1);
    const host::LoadRecord record = loadCase.Record(loadCase.AddRecord(host::RecordKind::NodalForce));
    record.SetValue(0, 1000.0);
    record.Objects().ReadText("2");
    ASSERT_EQ(app->Project().CalcEngine().Calculate(), 1) << app->Project().CalcEngine().Message();

    const std::optional<hostlink::BarForces> atFoot = gKalvo().GetEfforts(1, 1, 0, 0.0);
    ASSERT_TRUE(atFoot);
    EXPECT_NEAR(std::abs(atFoot->MY), 3000.0, 1e-6);
    EXPECT_NEAR(std::abs(atFoot->FZ) + std::abs(atFoot->FY), 1000.0, 1e-6);
    record.SetValue(0, 2000.0);
    EXPECT_FALSE(gKalvo().GetEfforts(1, 1, 0, 0.0));
}
