// The loads that each element answers for each case: the analysis keeps every case's loads in
// one block, and an element must get its own, in the order given, whatever its neighbours and
// the other cases carry.
#include "platform/analysis/LinearStaticAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace analysis {
namespace {

// Three 4 m beams along X (local x, y, z along global X, Y, Z), fixed at both ends, and cases
// that load some elements and leave the others bare.
FrameModel ThreeBeams() {
    FrameModel m;
    for (int k = 0; k < 4; ++k) m.AddNode({4.0 * k, 0, 0});
    for (int32_t k = 0; k < 3; ++k) m.AddElement({.nodeI = k, .nodeJ = k + 1, .section = {5e-3, 8e-5, 6e-6, 2e-7}, .material = {2.1e11, 8.1e10, 1.2e-5}});
    Support fixed;
    fixed.fixed.fill(true);
    m.SetSupport(0, fixed);
    m.SetSupport(3, fixed);
    LoadCase mixed;
    mixed.distributed.push_back({2, LoadAxes::Global, 2, 0.0, 4.0, -1e3, -2e3});
    mixed.point.push_back({0, LoadAxes::Global, 2, 1.5, -5e3});
    mixed.distributed.push_back({0, LoadAxes::Global, 1, 3.0, 1.0, 7.0, 9.0});  // given from its end: turned round
    mixed.thermal.push_back({1, 20.0});
    mixed.distributed.push_back({2, LoadAxes::Local, 0, 1.0, 2.0, 3e2, 3e2});
    mixed.thermal.push_back({1, 5.0});
    mixed.point.push_back({0, LoadAxes::Local, 4, 0.5, 8e2});
    m.cases.push_back(mixed);
    LoadCase nodalOnly;
    nodalOnly.nodal.push_back({1, {0, 0, -1e3, 0, 0, 0}});
    m.cases.push_back(nodalOnly);
    LoadCase lastOnly;
    lastOnly.point.push_back({2, LoadAxes::Local, 1, 9.0, 4e2});  // beyond the end: at the end
    m.cases.push_back(lastOnly);
    return m;
}

struct Expected {
    int32_t loadCase;
    int32_t element;
    std::vector<ElementLoads::Point> points;
    std::vector<ElementLoads::Distributed> distributed;
    double deltaT;
};

TEST(CaseLoads, EachElementAnswersItsOwnLoadsOfEachCaseInTheirOrder) {
    const FrameModel model = ThreeBeams();
    const LinearStaticAnalysis analysis(model);
    const std::vector<Expected> expected = {
        {0, 0, {{2, 1.5, -5e3}, {4, 0.5, 8e2}}, {{1, 1.0, 3.0, 9.0, 7.0}}, 0.0},
        {0, 1, {}, {}, 25.0},
        {0, 2, {}, {{2, 0.0, 4.0, -1e3, -2e3}, {0, 1.0, 2.0, 3e2, 3e2}}, 0.0},
        {1, 0, {}, {}, 0.0},
        {1, 1, {}, {}, 0.0},
        {1, 2, {}, {}, 0.0},
        {2, 0, {}, {}, 0.0},
        {2, 1, {}, {}, 0.0},
        {2, 2, {{1, 4.0, 4e2}}, {}, 0.0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << "case " << e.loadCase << ", element " << e.element);
        const ElementLoads loads = analysis.Loads(e.loadCase, e.element);
        EXPECT_EQ(loads.Empty(), e.points.empty() && e.distributed.empty() && e.deltaT == 0.0);
        EXPECT_EQ(loads.deltaT, e.deltaT);
        ASSERT_EQ(loads.points.size(), e.points.size());
        for (size_t k = 0; k < e.points.size(); ++k) {
            EXPECT_EQ(loads.points[k].component, e.points[k].component);
            EXPECT_EQ(loads.points[k].a, e.points[k].a);
            EXPECT_EQ(loads.points[k].value, e.points[k].value);
        }
        ASSERT_EQ(loads.distributed.size(), e.distributed.size());
        for (size_t k = 0; k < e.distributed.size(); ++k) {
            const ElementLoads::Distributed& got = loads.distributed[k];
            const ElementLoads::Distributed& want = e.distributed[k];
            EXPECT_EQ(got.direction, want.direction);
            EXPECT_EQ(got.a, want.a);
            EXPECT_EQ(got.b, want.b);
            EXPECT_EQ(got.qa, want.qa);
            EXPECT_EQ(got.qb, want.qb);
        }
    }
}

// An analysis that empties the model's lists of element loads has taken them first: the same
// loads and results, and the nodal loads still there.
TEST(CaseLoads, ReleasingTheModelsListsKeepsTheLoadsAndResults) {
    const FrameModel kept = ThreeBeams();
    FrameModel released = ThreeBeams();
    const LinearStaticAnalysis reference(kept);
    const LinearStaticAnalysis analysis(released, LinearStaticAnalysis::ElementLoadLists::Release);
    for (const LoadCase& c : released.cases) {
        EXPECT_TRUE(c.point.empty() && c.distributed.empty() && c.thermal.empty());
    }
    EXPECT_EQ(released.cases[1].nodal.size(), 1u);
    for (int32_t c = 0; c < 3; ++c) {
        for (int32_t e = 0; e < 3; ++e) {
            EXPECT_EQ(analysis.Loads(c, e).distributed.size(), reference.Loads(c, e).distributed.size());
            EXPECT_EQ(analysis.EndForces(c, e), reference.EndForces(c, e)) << "case " << c << ", element " << e;
            for (double x : {0.0, 1.7, 4.0}) EXPECT_EQ(analysis.InternalForces(c, e, x), reference.InternalForces(c, e, x));
        }
    }
}

// Beside a large factor the analysis solves the load vectors made from the model's lists, lets
// its elements go and makes them again after: every load and result is the one of the usual
// order, whether it keeps the model's lists or empties them, with a released end and with a
// tension-only element (its neighbour's warming compresses it: it goes slack, and the
// settling needs the elements and the factor again).
TEST(CaseLoads, ALargeFactorsOrderGivesTheSameLoadsAndResults) {
    struct Variant {
        const char* name;
        void (*change)(FrameModel&);
    };
    const Variant variants[] = {
        {"as built", [](FrameModel&) {}},
        {"released end", [](FrameModel& m) { m.elements[0].releaseJ[4] = m.elements[0].releaseJ[5] = true; }},
        {"tension-only", [](FrameModel& m) {
             m.elements[1].tensionOnly = true;
             m.cases[0].thermal = {{0, 30.0}};
         }},
    };
    const double usual = LinearStaticAnalysis::largeFactorEntries;
    for (const Variant& v : variants) {
        for (const auto lists : {LinearStaticAnalysis::ElementLoadLists::Keep, LinearStaticAnalysis::ElementLoadLists::Release}) {
            SCOPED_TRACE(std::string(v.name) + (lists == LinearStaticAnalysis::ElementLoadLists::Keep ? ", lists kept" : ", lists emptied"));
            FrameModel model = ThreeBeams();
            v.change(model);
            FrameModel large = model;
            const LinearStaticAnalysis reference(model, lists);
            LinearStaticAnalysis::largeFactorEntries = 0.0;
            const LinearStaticAnalysis analysis(large, lists);
            LinearStaticAnalysis::largeFactorEntries = usual;
            if (model.elements[1].tensionOnly) {
                EXPECT_TRUE(reference.Slack(0, 1)) << "the warmed neighbour should compress it";
            }
            for (size_t c = 0; c < model.cases.size(); ++c) {
                EXPECT_EQ(large.cases[c].distributed.size(), model.cases[c].distributed.size());
                EXPECT_EQ(large.cases[c].nodal.size(), model.cases[c].nodal.size());
            }
            for (int32_t c = 0; c < 3; ++c) {
                for (int32_t n = 0; n < 4; ++n) {
                    EXPECT_EQ(analysis.Displacement(c, n), reference.Displacement(c, n)) << "case " << c << ", node " << n;
                    EXPECT_EQ(analysis.Reaction(c, n), reference.Reaction(c, n)) << "case " << c << ", node " << n;
                }
                for (int32_t e = 0; e < 3; ++e) {
                    EXPECT_EQ(analysis.Slack(c, e), reference.Slack(c, e));
                    EXPECT_EQ(analysis.Loads(c, e).points.size(), reference.Loads(c, e).points.size());
                    EXPECT_EQ(analysis.Loads(c, e).distributed.size(), reference.Loads(c, e).distributed.size());
                    EXPECT_EQ(analysis.EndForces(c, e), reference.EndForces(c, e)) << "case " << c << ", element " << e;
                    for (double x : {0.0, 1.7, 4.0}) EXPECT_EQ(analysis.DisplacementAt(c, e, x), reference.DisplacementAt(c, e, x));
                }
            }
        }
    }
}

}  // namespace
}  // namespace analysis
