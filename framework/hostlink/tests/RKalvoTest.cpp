#include "HostLinkFixture.h"
#include "RecordingDialog.h"

#include "platform/core/Error.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/View.h"

using namespace RKalvo;
using RKalvoTest = HostLinkTest;

TEST_F(RKalvoTest, ANewProjectNumbersBarsFromOne) {
    AddBeam(3);
    ASSERT_EQ(Model().Bars().Count(), 2);

    EXPECT_TRUE(NewModelProject(true));

    EXPECT_EQ(app->Project().Type(), host::ProjectType::Frame3D);
    EXPECT_EQ(app->MainWindow().ActivationCount(), 1);
    BeginStructureCache();  // works on the new structure: the link dropped the old one
    const int32_t a = AddNode({0, 0, 0});
    const int32_t b = AddNode({0, 0, 1});
    const int32_t c = AddNode({1, 0, 1});
    EXPECT_EQ(AddBar(a, b, 0.0), 1);
    EXPECT_EQ(AddBar(0, c, 0.0), 0);
    EXPECT_EQ(AddBar(b, -1, 0.0), 0);
    EXPECT_EQ(AddBar(b, c, 0.0), 2);
    EXPECT_EQ(Model().Bars().Count(), 0);  // nothing reaches the host before the apply
    ApplyStructureCache();
    EXPECT_EQ(Numbers(host::SelectionKind::Bars), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(state().gStructureCache);
}

TEST_F(RKalvoTest, PrepareReusesAProjectOfTheRightType) {
    app->Project().NewProject(host::ProjectType::Frame3D);
    AddBeam(3);
    EXPECT_TRUE(PrepareModelProject(true));
    EXPECT_EQ(app->Project().Type(), host::ProjectType::Frame3D);
    EXPECT_EQ(Model().Bars().Count(), 0);
    EXPECT_EQ(state().gNextBarNumber, 1);
    AddBeam(2);  // the link's cached structure still serves after the clear
    EXPECT_EQ(Numbers(host::SelectionKind::Bars), std::vector<int32_t>{1});

    EXPECT_TRUE(PrepareModelProject(false));
    EXPECT_EQ(app->Project().Type(), host::ProjectType::PlaneFrame);
    EXPECT_EQ(Model().Nodes().Count(), 0);
}

TEST_F(RKalvoTest, NodesLieAtTheInsertionOffset) {
    state().gInsertionPoint = {10, 5, 0};
    BeginStructureCache();
    const int32_t node = AddNode({1, 0, 3, 1});
    EXPECT_EQ(AddNode({1, 0, 3 + 1e-7}), node);  // the host merges what is that close
    EXPECT_THROW(AddNode({1, 0}), core::IndexError);
    ApplyStructureCache();
    const host::Node created = Model().Nodes().Get(node);
    EXPECT_EQ(std::vector<double>({created.X(), created.Y(), created.Z()}), std::vector<double>({11, 5, 3}));
}

TEST_F(RKalvoTest, NoOpenCacheNoNodesOrBars) {
    EXPECT_EQ(AddNode({0, 0, 0}), 0);
    EXPECT_EQ(AddBar(1, 2, 0.0), 0);
    EXPECT_EQ(state().gNextBarNumber, 1);
    ApplyStructureCache();
    EXPECT_EQ(Model().Nodes().Count(), 0);
}

TEST_F(RKalvoTest, NumberListSpacing) {
    struct Case {
        std::string before;
        std::vector<int32_t> entries;
        int16_t n;
        std::string after;
    };
    const Case cases[] = {
        {"", {7, 0, 9}, 3, "  7  9"},
        {"", {12, -1, 0, 345}, 4, "  12  345"},
        {"  1", {2}, 1, "  1  2"},
        {"", {5, 6, 7}, 2, "  5  6"},
        {"", {0, 0}, 2, ""},
        {"x", {4}, 0, "x"},
    };
    for (const Case& c : cases) {
        BayTable table(3, static_cast<int32_t>(c.entries.size()));
        for (size_t frame = 0; frame < c.entries.size(); ++frame) table.Set(2, static_cast<int32_t>(frame), c.entries[frame]);
        std::string list = c.before;
        EXPECT_FALSE(AppendTableColumnToList(list, table, 2, c.n));
        EXPECT_EQ(list, c.after);
    }
    // Frames beyond the table hold nothing.
    BayTable narrow(3, 1);
    narrow.Set(2, 0, 40000);
    std::string list;
    EXPECT_FALSE(AppendTableColumnToList(list, narrow, 2, 2));
    EXPECT_EQ(list, "  40000");
}

TEST_F(RKalvoTest, DeleteBarsKeepsOnlyTheListedBarsAndEveryPlanarObject) {
    AddBeam(6);  // bars 1 .. 5, nodes 1 .. 6
    const int32_t panel = CreateContourObject(0, 0, 1, 0, 0, 2);
    EXPECT_EQ(panel, 6);

    EXPECT_TRUE(DeleteBars("3   4"));
    EXPECT_EQ(Numbers(host::SelectionKind::Bars), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(Model().Objects().Exists(panel));

    EXPECT_TRUE(DeleteNodes("  1"));
    EXPECT_EQ(Numbers(host::SelectionKind::Nodes), (std::vector<int32_t>{1, 3, 4, 5}));

    EXPECT_TRUE(DeleteBars(""));
    EXPECT_EQ(Model().Bars().Count(), 0);
    EXPECT_TRUE(DeleteNodes(""));
    EXPECT_EQ(Model().Nodes().Count(), 0);
}

// A cut of a model whose store holds gaps of bars deleted one by one: kept numbers that fall on a
// gap, on a planar object or on nothing keep nothing, the ends of kept bars stay whatever the node
// list says, the node merge still finds the nodes that stay, and a design member loses the bars
// that went.
TEST_F(RKalvoTest, ACutKeepsTheListedBarsAroundGapsAndTheEndsOfEveryKeptBar) {
    AddBeam(201);  // bars 1 .. 200, nodes 1 .. 201 at x = 0 .. 200
    const int32_t panel = CreateContourObject(0, 0, 1, 0, 0, 2);
    ASSERT_EQ(panel, 201);
    for (int32_t bar = 5; bar <= 200; bar += 5) {
        const host::Selection one = Model().Selections().Create(host::SelectionKind::Bars);
        one.ReadText(std::to_string(bar));
        Model().Bars().Delete(one);
    }
    const host::DesignServer design = app->AddIn(host::kDesignServerName);
    host::DesignMember member = design.Members().Create(0, 1000);
    host::DesignSelection memberBars;
    memberBars.SetText("8 9 11 61");
    member.SetBars(memberBars);
    design.Members().Store(member);

    EXPECT_THROW(DeleteBars("7 IPE"), core::HostError);
    EXPECT_EQ(Model().Bars().Count(), 160);  // a list that cannot be read deletes nothing

    EXPECT_TRUE(DeleteBars("199  200 7 to 12 40 150 201 999"));
    EXPECT_EQ(Numbers(host::SelectionKind::Bars), (std::vector<int32_t>{7, 8, 9, 11, 12, 199}));
    EXPECT_TRUE(Model().Objects().Exists(panel));
    EXPECT_EQ(design.Members().Get(1000).Bars(), (std::vector<int32_t>{8, 9, 11}));

    EXPECT_TRUE(DeleteNodes("100 1"));
    EXPECT_EQ(Numbers(host::SelectionKind::Nodes),
              (std::vector<int32_t>{1, 7, 8, 9, 10, 11, 12, 13, 100, 199, 200}));
    EXPECT_EQ(Model().Bars().Get(199).EndNode().Number(), 200);
    BeginStructureCache();
    EXPECT_EQ(AddNode({99, 0, 1e-7}), 100);
    EXPECT_EQ(AddNode({12, 0, 0}), 13);
    EXPECT_EQ(AddNode({50, 0, 0}), 202);  // node 51 went
    ApplyStructureCache();
}

TEST_F(RKalvoTest, ContourObjectCornersLieAtTheInsertionOffset) {
    state().gInsertionPoint = {10, 20, 0};
    const int32_t panel = CreateContourObject(0, 3, 4, 5, 0, 6);
    const std::vector<host::Point> contour = Model().Objects().Get(panel).Contour();
    ASSERT_EQ(contour.size(), 4u);
    const double expected[4][3] = {{10, 20, 3}, {10, 26, 3}, {14, 26, 5}, {14, 20, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(contour[i].x, expected[i][0]);
        EXPECT_EQ(contour[i].y, expected[i][1]);
        EXPECT_EQ(contour[i].z, expected[i][2]);
    }
}

TEST_F(RKalvoTest, SectionNameOfABar) {
    AddBeam(2);
    host::Label section(host::LabelKind::Section, "IPE 200", host::SectionData{});
    Model().Labels().Store(section);
    Model().Bars().Get(1).SetLabel(host::LabelKind::Section, "IPE 200");
    EXPECT_EQ(GetBarSectionName(1), "IPE 200");
    EXPECT_EQ(GetBarSectionName(2), "");
}

TEST_F(RKalvoTest, InteractiveModeGoesThroughTheAttachedApplicationOnly) {
    SetInteractive(false);  // not attached yet: no attempt is made
    EXPECT_TRUE(app->Interactive());
    ASSERT_TRUE(gKalvo().IsKalvoOpen());
    SetInteractive(false);
    EXPECT_FALSE(app->Interactive());
    SetInteractive(true);
    EXPECT_TRUE(app->Interactive());
    EXPECT_EQ(DefaultEps(), core::Variant(1e-6));
}

TEST_F(RKalvoTest, DialogsBecomeChildrenOfTheHostWindow) {
    app->MainWindow().SetHandle(77);
    RecordingDialog dialog({800, 600});
    ParentToHostWindow(dialog.form, true);
    EXPECT_EQ(dialog.Parent(), 0u);
    ParentToHostWindow(dialog.form, false);
    EXPECT_EQ(dialog.Parent(), 77u);
}

TEST_F(RKalvoTest, ModelViewSetUp) {
    const host::View view = app->Project().Views().Get(1);
    EXPECT_TRUE(SetupModelView(true));
    EXPECT_EQ(view.Projection(), host::ViewProjection::Axonometric);
    using namespace host::DisplayAttribute;
    for (int32_t attribute : {Releases, SectionNames, Supports, MemberTypes}) {
        EXPECT_TRUE(view.ParamsDisplay(attribute)) << attribute;
    }
    EXPECT_EQ(view.RedrawCount(), 1);
    EXPECT_TRUE(SetupModelView(false));
    EXPECT_EQ(view.Projection(), host::ViewProjection::Plane);
}
