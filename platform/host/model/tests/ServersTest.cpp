/*
 * Checks how bars, nodes and planar objects are numbered, deleted, labelled and reached through
 * handles. The tests build on AddBeam(n), which makes n nodes in a row and the n - 1 bars between
 * them, so node and bar numbers can be foretold. Changes go through the Nodes, Bars, Objects and
 * Labels servers or a handle, and are then read back by number, as selection text or through an
 * older handle. Requests that must be refused are expected to raise HostError.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

using ServersTest = HostTest;

namespace {

// The four corners follow the outline and the first is not repeated at the end; a contour made
// from them has size 4.
const std::vector<Point> kSquare = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

}  // namespace

TEST_F(ServersTest, BarsAndPlanarObjectsShareOneNumberSpace) {
    EXPECT_EQ(Model().Objects().NextFreeNumber(), 1);
    AddBeam(4);  // bars 1..3
    // The answer comes from Objects, yet bars count too: bars 1 to 3 make 4 the next free number.
    EXPECT_EQ(Model().Objects().NextFreeNumber(), 4);
    const PlanarObject panel = Model().Objects().CreateContour(4, kSquare);
    EXPECT_EQ(Model().Objects().NextFreeNumber(), 5);
    EXPECT_EQ(panel.Contour().size(), 4u);
    EXPECT_THROW(Model().Objects().CreateContour(2, kSquare), core::HostError);  // bar 2
    EXPECT_THROW(Model().Objects().CreateContour(4, kSquare), core::HostError);
    // Number 9 is free, so it is the contour that is refused here: two points enclose no area.
    EXPECT_THROW(Model().Objects().CreateContour(9, {{0, 0, 0}, {1, 0, 0}}), core::HostError);
}

TEST_F(ServersTest, DeletingBarsLeavesPlanarObjects) {
    AddBeam(5);  // bars 1..4
    Model().Objects().CreateContour(5, kSquare);

    // Keep bar 3 only, as a sub-model cut does: all of kind -2 less the kept list.
    const Selection doomed = Model().Selections().All(SelectionKind::BarsAndObjects);
    // Subtract changes the selection in place: 1 to 5 becomes 1 2 4 5. Object 5 is therefore still
    // in the list handed to Bars().Delete, which must pass over it without raising.
    doomed.Subtract(Select(SelectionKind::BarsAndObjects, " 3 "));
    Model().Bars().Delete(doomed);

    EXPECT_EQ(Model().Selections().All(SelectionKind::Bars).Text(), "3");
    EXPECT_TRUE(Model().Objects().Exists(5));
    // The next number is one past the highest in use, 5 + 1, although 1, 2 and 4 have become free.
    EXPECT_EQ(Model().Objects().NextFreeNumber(), 6);
}

TEST_F(ServersTest, DeletingNodesKeepsTheEndsOfRemainingBars) {
    AddBeam(4);  // nodes 1..4, bars 1..3
    Model().Bars().Delete(Select(SelectionKind::Bars, "1 2"));
    // All four nodes are asked for, but bar 3 still runs from node 3 to node 4. The call removes 1
    // and 2 and keeps those two instead of raising.
    Model().Nodes().Delete(Model().Selections().All(SelectionKind::Nodes));
    EXPECT_EQ(Model().Selections().All(SelectionKind::Nodes).Text(), "3 4");
    EXPECT_EQ(Model().Bars().Get(3).StartNode().Number(), 3);
}

TEST_F(ServersTest, LabelsGoToSelectionsAndSingleBars) {
    AddBeam(4);
    Label bracket(LabelKind::Bracket, "Bracket_1.50x0.40", Label::DefaultData(LabelKind::Bracket));
    Label memberType(LabelKind::MemberType, "EC3_Bar", Label::DefaultData(LabelKind::MemberType));
    Model().Labels().Store(bracket);
    Model().Labels().Store(memberType);

    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 4"), LabelKind::Support, "Pinned");
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "1 to 3"), LabelKind::MemberType, "EC3_Bar");
    // The flag picks one of two separate places on the bar: a bracket set with true is not seen
    // when asking with false.
    Model().Bars().Get(2).SetBracket("Bracket_1.50x0.40", true);

    EXPECT_EQ(Model().Nodes().Get(4).SupportName(), "Pinned");
    // A node or bar without a label of the kind answers an empty name; it does not raise.
    EXPECT_EQ(Model().Nodes().Get(2).SupportName(), "");
    EXPECT_EQ(Model().Bars().Get(3).LabelName(LabelKind::MemberType), "EC3_Bar");
    EXPECT_EQ(Model().Bars().Get(2).BracketName(true), "Bracket_1.50x0.40");
    EXPECT_EQ(Model().Bars().Get(2).BracketName(false), "");

    EXPECT_THROW(Model().Bars().Get(1).SetLabel(LabelKind::Section, "IPE 200"), core::HostError);  // not stored
    EXPECT_THROW(Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1"), LabelKind::Release, "x"),
                 core::HostError);
    // The kind of the selection must match the server: a list of bars is refused by Nodes even
    // though number 1 is also a node.
    EXPECT_THROW(Model().Nodes().SetLabel(Select(SelectionKind::Bars, "1"), LabelKind::Support, "Fixed"),
                 core::HostError);
    EXPECT_THROW(Model().Bars().Get(1).SetBracket("Bracket_2.00x0.40", false), core::HostError);
}

TEST_F(ServersTest, TrussSettingFollowsAListText) {
    AddBeam(5);
    // Repeated spaces are accepted, and 77 is passed over without an error, since the beam has
    // only bars 1 to 4.
    Model().Bars().SetTruss("  2  4 77", true);
    EXPECT_TRUE(Model().Bars().Get(2).IsTruss());
    EXPECT_TRUE(Model().Bars().Get(4).IsTruss());
    EXPECT_FALSE(Model().Bars().Get(3).IsTruss());
}

TEST_F(ServersTest, CladdingPanelTakesItsLabelOnItsMainPart) {
    Label cladding(LabelKind::Cladding, "DirectionX", Label::DefaultData(LabelKind::Cladding));
    Model().Labels().Store(cladding);
    const PlanarObject panel = Model().Objects().CreateContour(1, kSquare);
    // Two handles of one object: what is set through this one and sent with Update must be read
    // back through panel.
    const PlanarObject same = Model().Objects().Get(1);
    same.SetMainPartLabel(LabelKind::Cladding, "DirectionX");
    same.SetMainPartFlag(true);
    same.Update();
    EXPECT_EQ(panel.MainPartLabel(), "DirectionX");
    EXPECT_TRUE(panel.MainPartFlag());
    EXPECT_THROW(panel.SetMainPartLabel(LabelKind::Support, "Fixed"), core::HostError);
}

TEST_F(ServersTest, GetAnswersHandlesThatRaiseOnceTheirObjectIsGone) {
    AddBeam(3);
    Model().Objects().CreateContour(3, kSquare);
    const Bar bar = Model().Bars().Get(1);
    const Node node = Model().Nodes().Get(3);
    const PlanarObject panel = Model().Objects().Get(3);
    // The selection holds bars 1 and 2 and object 3; GetMany of Bars answers the bars alone, hence
    // 2.
    EXPECT_EQ(Model().Bars().GetMany(Select(SelectionKind::BarsAndObjects, "1 to 3")).size(), 2u);
    EXPECT_EQ(Model().Nodes().GetMany(Select(SelectionKind::Nodes, "2 3"))[1].Number(), 3);
    EXPECT_THROW(Model().Bars().Get(9), core::HostError);
    EXPECT_THROW(Model().Nodes().Get(0), core::HostError);
    EXPECT_THROW(Model().Objects().Get(1), core::HostError);  // a bar, not an object

    Model().Bars().Delete(Select(SelectionKind::Bars, "1"));
    EXPECT_THROW(bar.Number(), core::HostError);
    // Deleting a bar leaves its nodes, so the handle of node 3 goes on answering.
    EXPECT_EQ(node.X(), 2.0);
    Model().Clear();
    EXPECT_THROW(node.X(), core::HostError);
    EXPECT_THROW(panel.Number(), core::HostError);
    EXPECT_EQ(Model().Nodes().Count() + Model().Bars().Count() + Model().Objects().Count(), 0);
}

// Bars deleted one by one leave gaps in the store until it packs them; their numbers may come
// back, out of order, and a handle of a deleted bar never answers for the new bar of its number.
TEST_F(ServersTest, NumbersOfDeletedBarsComeBackAsNewBars) {
    const std::vector<int32_t> nodes = AddBeam(201);  // bars 1..200
    const Bar oldTwo = Model().Bars().Get(2);
    for (int n = 1; n <= 200; ++n) {
        // Only multiples of 3 stay: 3, 6 to 198, which is 66 bars.
        if (n % 3 != 0) Model().Bars().Delete(Select(SelectionKind::Bars, std::to_string(n)));
    }
    EXPECT_EQ(Model().Bars().Count(), 66);
    // Bar n ends at nodes[n], because the vector counts from 0 while bars count from 1.
    EXPECT_EQ(Model().Bars().Get(198).EndNode().Number(), nodes[198]);

    StructureCache cache = Model().CreateCache();
    // The numbers are given out of order on purpose: one above all others, then two that lie in
    // gaps left by deleted bars.
    cache.AddBar(300, nodes[0], nodes[2], "", "", 0.0);
    cache.AddBar(4, nodes[3], nodes[4], "", "", 0.0);
    cache.AddBar(2, nodes[5], nodes[1], "", "", 0.0);
    Model().Apply(cache);

    // Bars 2 and 4 close up with the kept bar 3, so the text must be sorted and join them into a
    // range.
    EXPECT_EQ(Model().Selections().All(SelectionKind::Bars).Text().substr(0, 13), "2 to 4 6 9 12");
    EXPECT_EQ(Model().Bars().Count(), 69);
    EXPECT_EQ(Model().Bars().Get(2).StartNode().Number(), nodes[5]);
    EXPECT_EQ(Model().Bars().Get(300).EndNode().Number(), nodes[2]);
    EXPECT_THROW(oldTwo.Number(), core::HostError);
    EXPECT_EQ(Model().Objects().NextFreeNumber(), 301);
}
