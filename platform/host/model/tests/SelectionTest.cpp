/*
 * Checks selections of bars, nodes, objects and cases against a small structure that the fixture
 * builds before each test. Text goes in as a number list and comes out reduced to the numbers that
 * exist for the selection's kind. The later tests change or replace the structure while a
 * selection is still held, to show when it follows the change and when it must raise an error
 * instead.
 */
#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

using namespace host;

namespace {

// Five bars 1..5 over nodes 1..6, planar objects 6 and 8, simple cases 1 and 2.
class SelectionTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Bars end at 5 and the objects take 6 and 8, leaving 7 unused, so "1 to 13" over bars and
        // objects must read back as "1 to 6 8".
        AddBeam(6);
        Model().Objects().CreateContour(6, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        Model().Objects().CreateContour(8, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        Model().Cases().CreateSimpleCase(1, "dead", CaseNature::Dead, 1);
        Model().Cases().CreateSimpleCase(2, "live", CaseNature::Live, 1);
    }
};

}  // namespace

TEST_F(SelectionTest, ListTextsNameOnlyWhatExistsOfTheKind) {
    const struct {
        int32_t kind;
        const char* text;
        const char* expected;
    } cases[] = {
        {SelectionKind::Bars, "  2   4 ", "2 4"},
        {SelectionKind::Bars, "1 to  13", "1 to 5"},
        {SelectionKind::Bars, "0 -3 6 8 99", ""},  // objects are no bars
        {SelectionKind::BarsAndObjects, "1 to 13", "1 to 6 8"},
        {SelectionKind::Nodes, "6 to 1", "1 to 6"},
        {SelectionKind::Cases, " 1  2  3 ", "1 2"},
        {SelectionKind::Bars, "1 to 99999999999999999999", "1 to 5"},
    };
    // The upper bound with twenty digits does not fit in 32 bits, yet it is accepted and the range
    // ends at the last existing bar.
    for (const auto& c : cases) {
        EXPECT_EQ(Select(c.kind, c.text).Text(), c.expected) << c.kind << " \"" << c.text << '"';
    }
}

TEST_F(SelectionTest, AMalformedTextLeavesTheSelectionAsItWas) {
    const Selection bars = Select(SelectionKind::Bars, "1 2");
    // The word "3" is valid by itself, but the failure at "and" must keep it out too: the text is
    // taken whole or not at all.
    EXPECT_THROW(bars.ReadText("3 and 4"), core::HostError);
    EXPECT_EQ(bars.Text(), "1 2");
}

TEST_F(SelectionTest, UnionIntersectionAndDifference) {
    const Selection a = Select(SelectionKind::Bars, "1 2 3");
    // The receiving selection keeps its own kind, so only bar 5 joins 1, 2 and 3.
    a.Add(Select(SelectionKind::BarsAndObjects, "5 6"));  // object 6 is no bar
    EXPECT_EQ(a.Text(), "1 to 3 5");
    // Bar 4 is in the other operand but not in this one, so 2, 3 and 5 remain.
    a.Intersect(Select(SelectionKind::Bars, "2 to 5"));
    EXPECT_EQ(a.Text(), "2 3 5");
    a.Subtract(Select(SelectionKind::Bars, "3"));
    EXPECT_EQ(a.Text(), "2 5");
    a.AddText(" 4 ");
    EXPECT_EQ(a.Numbers(), (std::vector<int32_t>{2, 4, 5}));
    EXPECT_TRUE(a.Contains(4));
    EXPECT_FALSE(a.Contains(3));
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
}

TEST_F(SelectionTest, AllOfAKindAndDeletedObjectsDropOut) {
    const Selection all = Model().Selections().All(SelectionKind::BarsAndObjects);
    EXPECT_EQ(all.Text(), "1 to 6 8");
    // The selection was made before the deletion and is not refreshed by hand. Text and Count must
    // both reflect the loss of bars 2 and 3, leaving 1, 4, 5, 6 and 8.
    Model().Bars().Delete(Select(SelectionKind::Bars, "2 3"));
    EXPECT_EQ(all.Text(), "1 4 to 6 8");
    EXPECT_EQ(all.Count(), 5);
}

TEST_F(SelectionTest, CurrentSelectionIsKeptByTheStructure) {
    // Each call asks for the current selection anew, so the numbers must be held by the structure,
    // separately for nodes and bars.
    Model().Selections().Current(SelectionKind::Nodes).ReadText("2 3");
    EXPECT_EQ(Model().Selections().Current(SelectionKind::Nodes).Count(), 2);
    EXPECT_EQ(Model().Selections().Current(SelectionKind::Bars).Count(), 0);
}

TEST_F(SelectionTest, UnknownKindsAndStaleSelectionsRaise) {
    EXPECT_THROW(Model().Selections().Create(3), core::HostError);
    EXPECT_THROW(Model().Selections().All(-1), core::HostError);
    // A default-constructed selection belongs to no structure, so even counting raises an error.
    EXPECT_THROW(Selection().Count(), core::HostError);

    const Selection bars = Select(SelectionKind::Bars, "1 2");
    Model().Clear();
    AddBeam(3);  // new bars 1 and 2: the old selection must not name them
    EXPECT_THROW(bars.Text(), core::HostError);
    const Selection nodes = Select(SelectionKind::Nodes, "1");
    // Replacing the project makes a selection stale just as clearing the model does.
    app->Project().NewProject(ProjectType::PlaneFrame);
    EXPECT_THROW(nodes.Count(), core::HostError);
}
