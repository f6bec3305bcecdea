#include "platform/host/tests/HostFixture.h"

#include "platform/core/Error.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace host;

using StructureCacheTest = HostTest;

TEST_F(StructureCacheTest, NodesAreNumberedInOrderOfFirstRequestAndMergedWithinTolerance) {
    StructureCache cache = Model().CreateCache();
    EXPECT_EQ(cache.AddNode(0, 0, 0), 1);
    EXPECT_EQ(cache.AddNode(5, 0, 0), 2);
    EXPECT_EQ(cache.AddNode(5 + 4e-7, 3e-7, -2e-7), 2);  // within 1e-6 of node 2
    EXPECT_EQ(cache.AddNode(2e-6, 0, 0), 3);             // beyond the tolerance
    EXPECT_EQ(cache.AddNode(0, 0, 0), 1);
    EXPECT_EQ(cache.AddNode(0, 0, 7), 4);
    Model().Apply(cache);
    EXPECT_EQ(Model().Nodes().Count(), 4);
    EXPECT_DOUBLE_EQ(Model().Nodes().Get(3).X(), 2e-6);
}

TEST_F(StructureCacheTest, NodesMergeWithTheModelAndNumberingGoesOn) {
    AddBeam(3);  // nodes 1, 2, 3 at x = 0, 1, 2
    StructureCache cache = Model().CreateCache();
    EXPECT_EQ(cache.AddNode(1 - 5e-7, 0, 0), 2);
    EXPECT_EQ(cache.AddNode(1, 4, 0), 4);
}

TEST_F(StructureCacheTest, NumberingRestartsAfterClearAndNewProject) {
    AddBeam(3);
    Model().Clear();
    EXPECT_EQ(Model().CreateCache().AddNode(2, 0, 0), 1);
    AddBeam(3);
    app->Project().NewProject(ProjectType::Frame3D);
    EXPECT_EQ(Model().CreateCache().AddNode(9, 9, 9), 1);
}

// A model generated again after a clear lends its empty arrays to the new cache and takes them
// back: the second model is whole, and its nodes still merge with later requests.
TEST_F(StructureCacheTest, AModelGeneratedAgainAfterAClearIsWhole) {
    AddBeam(5);
    Model().Clear();
    StructureCache idle = Model().CreateCache();  // lent the room and never applied
    idle.AddNode(9, 9, 9);
    AddBeam(3);
    EXPECT_EQ(Model().Nodes().Count(), 3);
    EXPECT_EQ(Model().Bars().Count(), 2);
    EXPECT_EQ(Model().Bars().Get(2).EndNode().Number(), 4);  // node 1 went to the idle cache
    StructureCache later = Model().CreateCache();
    EXPECT_EQ(later.AddNode(1, 0, 5e-7), 3);
}

// A size hint makes room and nothing else: hints too small, given in steps or after additions
// change no number and no merge; a negative count raises.
TEST_F(StructureCacheTest, ASizeHintChangesNothingButRoom) {
    AddBeam(2);  // node 1 at x = 0, node 2 at x = 1
    StructureCache cache = Model().CreateCache();
    cache.Reserve(2, 1);
    EXPECT_EQ(cache.AddNode(0, 0, 5e-7), 1);
    EXPECT_EQ(cache.AddNode(0, 0, 3), 3);
    cache.Reserve(0, 0);
    EXPECT_EQ(cache.AddNode(1, 0, 3), 4);
    for (int i = 0; i < 50; ++i) {
        cache.Reserve(1, 1);
        EXPECT_EQ(cache.AddNode(0, 0, 3 + 4e-7), 3);
        EXPECT_EQ(cache.AddNode(i + 2, 0, 3), i + 5);
    }
    cache.AddBar(10, 3, 4, "", "", 0);
    EXPECT_THROW(cache.Reserve(-1, 5), core::HostError);
    EXPECT_THROW(cache.Reserve(5, -1), core::HostError);
    Model().Apply(cache);
    EXPECT_EQ(Model().Nodes().Count(), 54);
    EXPECT_EQ(Model().Bars().Get(10).EndNode().Number(), 4);
    EXPECT_THROW(cache.Reserve(1, 1), core::HostError);  // applied
}

// A new project's structure starts in the room of the one it replaces: the new model is whole,
// merges with later requests, and handles of the old one raise.
TEST_F(StructureCacheTest, AModelGeneratedInANewProjectIsWhole) {
    AddBeam(5);
    const Node oldNode = Model().Nodes().Get(2);
    const Structure oldStructure = Model();
    app->Project().NewProject(ProjectType::Frame3D);
    EXPECT_THROW(oldNode.X(), core::HostError);
    EXPECT_THROW(oldStructure.Nodes().Count(), core::HostError);
    AddBeam(3);
    EXPECT_EQ(Model().Nodes().Count(), 3);
    EXPECT_EQ(Model().Bars().Count(), 2);
    EXPECT_DOUBLE_EQ(Model().Nodes().Get(3).X(), 2.0);
    EXPECT_EQ(Model().CreateCache().AddNode(2, 0, 5e-7), 3);
}

TEST_F(StructureCacheTest, BarsKeepTheirNumbersAndLabels) {
    Label release(LabelKind::Release, "RelFixed", Label::DefaultData(LabelKind::Release));
    Model().Labels().Store(release);
    Label section(LabelKind::Section, "IPE 200", Label::DefaultData(LabelKind::Section));
    Model().Labels().Store(section);

    StructureCache cache = Model().CreateCache();
    const int32_t a = cache.AddNode(0, 0, 0);
    const int32_t b = cache.AddNode(0, 0, 4);
    cache.AddBar(7, a, b, "IPE 200", "", 90.0);
    cache.AddBar(3, b, a, "", "", 0.0);
    cache.LabelBar(3, LabelKind::Release, "RelFixed", 1);
    cache.LabelBar(7, LabelKind::Section, "IPE 200", 0);
    EXPECT_FALSE(Model().Bars().Exists(7));  // nothing reaches the model before Apply
    Model().Apply(cache);

    const Bar bar7 = Model().Bars().Get(7);
    EXPECT_EQ(bar7.StartNode().Number(), a);
    EXPECT_EQ(bar7.EndNode().Number(), b);
    EXPECT_DOUBLE_EQ(bar7.Gamma(), 90.0);
    EXPECT_EQ(bar7.LabelName(LabelKind::Section), "IPE 200");
    EXPECT_EQ(Model().Bars().Get(3).LabelName(LabelKind::Release), "RelFixed");
    EXPECT_EQ(Model().Bars().Get(3).LabelExtra(LabelKind::Release), 1);
    EXPECT_EQ(Model().Bars().Count(), 2);
}

// Bars numbered in sequence and out of it, labelled far from the order they were made in, and a
// bar of the model labelled through the cache: every bar ends with the last label given of each kind.
TEST_F(StructureCacheTest, EachBarTakesTheLastLabelOfEachKind) {
    AddBeam(2);  // bar 1 of the model
    for (const char* name : {"A", "B"}) Model().Labels().Store(Label(LabelKind::MemberType, name, Label::DefaultData(LabelKind::MemberType)));
    Model().Labels().Store(Label(LabelKind::Release, "A", Label::DefaultData(LabelKind::Release)));
    StructureCache cache = Model().CreateCache();
    std::vector<int32_t> nodes;
    for (int i = 0; i < 6; ++i) nodes.push_back(cache.AddNode(i, 5, 0));
    for (int32_t bar : {10, 11, 12, 4, 13}) cache.AddBar(bar, nodes[0], nodes[bar % 5 + 1], "", "", 0.0);
    const struct {
        int32_t bar;
        int32_t kind;
        const char* name;
        int32_t extra;
    } given[] = {{12, LabelKind::MemberType, "A", 0}, {4, LabelKind::MemberType, "B", 0},
                 {1, LabelKind::MemberType, "A", 0},  {10, LabelKind::Release, "A", 1},
                 {12, LabelKind::MemberType, "B", 0}, {1, LabelKind::MemberType, "B", 0},
                 {13, LabelKind::Release, "A", 0},    {10, LabelKind::MemberType, "A", 0}};
    for (const auto& g : given) cache.LabelBar(g.bar, g.kind, g.name, g.extra);
    Model().Apply(cache);

    const struct {
        int32_t bar;
        const char* memberType;
        const char* release;
        int32_t releaseExtra;
    } expected[] = {{1, "B", "", 0}, {4, "B", "", 0}, {10, "A", "A", 1}, {11, "", "", 0}, {12, "B", "", 0}, {13, "", "A", 0}};
    for (const auto& e : expected) {
        const Bar bar = Model().Bars().Get(e.bar);
        EXPECT_EQ(bar.LabelName(LabelKind::MemberType), e.memberType) << e.bar;
        EXPECT_EQ(bar.LabelName(LabelKind::Release), e.release) << e.bar;
        EXPECT_EQ(bar.LabelExtra(LabelKind::Release), e.releaseExtra) << e.bar;
    }
    EXPECT_EQ(Model().Bars().Count(), 6);
}

// Labelling many bars at once is labelling each in turn: the same labels on the cache's and the
// model's bars, and the same error at the same bar, the bars before it keeping their label.
TEST_F(StructureCacheTest, LabellingBarsAtOnceIsLabellingEachInTurn) {
    struct Outcome {
        std::string error;
        std::vector<std::pair<std::string, int32_t>> labels;  // bars 1, 10 .. 13: release name, extra
        bool operator==(const Outcome&) const = default;
    };
    const auto label = [this](const std::vector<int32_t>& bars, int32_t kind, const char* name, bool atOnce) {
        app = RunningHost::Start();
        AddBeam(2);  // bar 1 of the model
        Model().Labels().Store(Label(LabelKind::Release, "A", Label::DefaultData(LabelKind::Release)));
        StructureCache cache = Model().CreateCache();
        const int32_t start = cache.AddNode(0, 5, 0);
        for (int32_t bar : {10, 11, 13, 12}) cache.AddBar(bar, start, cache.AddNode(bar, 5, 0), "", "", 0.0);
        Outcome outcome;
        try {
            if (atOnce) {
                cache.LabelBars(bars, kind, name, 1);
            } else {
                for (int32_t bar : bars) cache.LabelBar(bar, kind, name, 1);
            }
        } catch (const core::HostError& e) {
            outcome.error = e.what();
        }
        Model().Apply(cache);
        for (int32_t bar : {1, 10, 11, 12, 13}) {
            const Bar b = Model().Bars().Get(bar);
            outcome.labels.emplace_back(b.LabelName(LabelKind::Release), b.LabelExtra(LabelKind::Release));
        }
        return outcome;
    };
    const struct {
        std::vector<int32_t> bars;
        int32_t kind;
        const char* name;
    } cases[] = {
        {{12, 1, 10, 12}, LabelKind::Release, "A"},  // cache and model bars, one twice
        {{11, 44, 12}, LabelKind::Release, "A"},     // no bar 44: bar 11 keeps its label
        {{44, 11}, LabelKind::Release, "B"},         // the missing bar is told before the missing name
        {{11, 12}, LabelKind::Release, "B"},         // no such label
        {{11}, LabelKind::Support, "Fixed"},         // not a bar kind
        {{}, LabelKind::Support, "Fixed"},           // nothing to label, nothing checked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first bar " << (c.bars.empty() ? 0 : c.bars.front()) << ", " << c.name);
        const Outcome eachInTurn = label(c.bars, c.kind, c.name, false);
        const Outcome atOnce = label(c.bars, c.kind, c.name, true);
        EXPECT_EQ(atOnce.error, eachInTurn.error);
        EXPECT_EQ(atOnce.labels, eachInTurn.labels);
    }
    EXPECT_EQ(label({12, 1, 10, 12}, LabelKind::Release, "A", true).labels,
              (std::vector<std::pair<std::string, int32_t>>{{"A", 1}, {"A", 1}, {"", 0}, {"A", 1}, {"", 0}}));
    EXPECT_EQ(label({11, 44, 12}, LabelKind::Release, "A", true).labels,
              (std::vector<std::pair<std::string, int32_t>>{{"", 0}, {"", 0}, {"A", 1}, {"", 0}, {"", 0}}));
}

TEST_F(StructureCacheTest, RefusesBadBarsAndLabelsWhenTheyAreAdded) {
    const std::vector<int32_t> nodes = AddBeam(3);  // bars 1, 2
    Model().Objects().CreateContour(5, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    StructureCache cache = Model().CreateCache();
    const int32_t n = cache.AddNode(0, 3, 0);
    cache.AddBar(10, nodes[0], n, "", "", 0);
    EXPECT_THROW(cache.AddBar(1, nodes[0], n, "", "", 0), core::HostError);   // bar 1 in the model
    EXPECT_THROW(cache.AddBar(5, nodes[0], n, "", "", 0), core::HostError);   // object 5
    EXPECT_THROW(cache.AddBar(10, nodes[1], n, "", "", 0), core::HostError);  // bar 10 in the cache
    EXPECT_THROW(cache.AddBar(11, nodes[0], 99, "", "", 0), core::HostError); // no node 99
    EXPECT_THROW(cache.AddBar(12, n, n, "", "", 0), core::HostError);         // one node twice
    EXPECT_THROW(cache.AddBar(0, nodes[0], n, "", "", 0), core::HostError);
    EXPECT_THROW(cache.AddBar(13, nodes[0], n, "HEA 999", "", 0), core::HostError);  // no such section
    EXPECT_THROW(cache.LabelBar(10, LabelKind::Section, "IPE 200", 0), core::HostError);
    EXPECT_THROW(cache.LabelBar(10, LabelKind::Support, "Fixed", 0), core::HostError);  // not a bar kind
    EXPECT_THROW(cache.LabelBar(44, LabelKind::Support, "Fixed", 0), core::HostError);
    EXPECT_THROW(cache.AddNode(std::nan(""), 0, 0), core::HostError);
}

TEST_F(StructureCacheTest, ApplyChangesNothingUnlessAllOfItFits) {
    Label release(LabelKind::Release, "R", Label::DefaultData(LabelKind::Release));
    Model().Labels().Store(release);
    StructureCache cache = Model().CreateCache();
    const int32_t a = cache.AddNode(0, 0, 0);
    const int32_t b = cache.AddNode(1, 0, 0);
    cache.AddBar(1, a, b, "", "", 0);
    cache.LabelBar(1, LabelKind::Release, "R", 0);
    Model().Labels().Delete(LabelKind::Release, "R");  // the label goes before the cache is applied

    EXPECT_THROW(Model().Apply(cache), core::HostError);
    EXPECT_EQ(Model().Nodes().Count(), 0);
    EXPECT_EQ(Model().Bars().Count(), 0);

    Model().Labels().Store(release);
    Model().Apply(cache);
    EXPECT_EQ(Model().Bars().Get(1).LabelName(LabelKind::Release), "R");
    EXPECT_THROW(Model().Apply(cache), core::HostError);  // used up
    EXPECT_THROW(cache.AddNode(5, 5, 5), core::HostError);

    // A bar of the model labelled through a cache and deleted before the cache is applied.
    StructureCache late = Model().CreateCache();
    late.LabelBar(1, LabelKind::Release, "R", 1);
    Model().Bars().Delete(Select(SelectionKind::Bars, "1"));
    EXPECT_THROW(Model().Apply(late), core::HostError);
}

// What the model gains or loses between a cache's additions and Apply is checked again: a node of
// the model that a cache bar ends at, a bar number or an object number.
TEST_F(StructureCacheTest, ApplyChecksWhatTheModelChangedSinceTheAdditions) {
    AddBeam(3);  // nodes 1, 2, 3; bars 1, 2
    StructureCache onModelNode = Model().CreateCache();
    onModelNode.AddBar(10, 3, onModelNode.AddNode(5, 0, 0), "", "", 0);
    Model().Bars().Delete(Select(SelectionKind::Bars, "1 2"));  // a model without bars
    Model().Nodes().Delete(Select(SelectionKind::Nodes, "3"));
    EXPECT_THROW(Model().Apply(onModelNode), core::HostError);
    EXPECT_FALSE(Model().Bars().Exists(10));

    Model().Clear();
    StructureCache late = Model().CreateCache();
    late.AddBar(5, late.AddNode(0, 0, 0), late.AddNode(1, 0, 0), "", "", 0);
    late.AddBar(6, late.AddNode(0, 0, 0), late.AddNode(0, 0, 1), "", "", 0);
    StructureCache early = Model().CreateCache();
    early.AddBar(6, early.AddNode(0, 0, 0), early.AddNode(2, 0, 0), "", "", 0);
    Model().Apply(early);
    EXPECT_THROW(Model().Apply(late), core::HostError);  // bar 6 taken meanwhile
    EXPECT_EQ(Model().Bars().Count(), 1);

    Model().Clear();
    StructureCache beforeObject = Model().CreateCache();
    beforeObject.AddBar(7, beforeObject.AddNode(0, 0, 0), beforeObject.AddNode(1, 0, 0), "", "", 0);
    Model().Objects().CreateContour(7, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_THROW(Model().Apply(beforeObject), core::HostError);
    EXPECT_EQ(Model().Bars().Count(), 0);
}

TEST_F(StructureCacheTest, ACacheOfAClearedOrReplacedStructureRaises) {
    StructureCache cache = Model().CreateCache();
    cache.AddNode(0, 0, 0);
    Model().Clear();
    EXPECT_THROW(cache.AddNode(1, 0, 0), core::HostError);
    EXPECT_THROW(Model().Apply(cache), core::HostError);

    StructureCache other = Model().CreateCache();
    const Structure old = Model();
    app->Project().NewProject(ProjectType::PlaneFrame);
    EXPECT_THROW(other.AddNode(1, 0, 0), core::HostError);
    EXPECT_THROW(Model().Apply(other), core::HostError);
    EXPECT_THROW(old.CreateCache(), core::HostError);
}

// A cache reserves its node numbers when they are asked for; another cache applied meanwhile may
// put a higher number at the same place, and the lower one answers.
TEST_F(StructureCacheTest, TheLowestNumberAnswersAcrossTheCacheAndTheModel) {
    StructureCache first = Model().CreateCache();
    EXPECT_EQ(first.AddNode(0, 0, 0), 1);
    StructureCache second = Model().CreateCache();
    EXPECT_EQ(second.AddNode(0, 0, 0), 2);
    EXPECT_EQ(second.AddNode(1, 0, 0), 3);
    Model().Apply(second);
    EXPECT_EQ(first.AddNode(0, 0, 5e-7), 1);
    EXPECT_EQ(first.AddNode(1, 0, 5e-7), 3);
    EXPECT_EQ(first.AddNode(2, 0, 0), 4);
    Model().Apply(first);  // into a model that has nodes already
    StructureCache third = Model().CreateCache();
    EXPECT_EQ(third.AddNode(0, 0, 0), 1);
    EXPECT_EQ(third.AddNode(2, 0, 0), 4);
    EXPECT_EQ(third.AddNode(3, 0, 0), 5);
}
