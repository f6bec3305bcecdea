#include "platform/host/design/DesignRunForces.h"

#include "platform/analysis/ElasticStability.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using host::detail::FirstOrderReadings;

namespace {

// A reading of the analysis at a place: its forces say where they were read, and each reading
// is counted, so that a place taken from the record is told from one read again.
struct Analysis {
    int reads = 0;
    analysis::Dof6 Read(int32_t element, double x) {
        ++reads;
        return {static_cast<double>(element), x, 0, 0, 0, 0};
    }
};

struct Place {
    int32_t element;
    double x;
};

}  // namespace

// The second sense of a case asks mostly the same places in the same order, with some of its
// own (where its shear changes sign elsewhere) and some of the first's missing: each place gets
// the forces of that very place, from the record where the first sense read it, and only the
// places the first did not read (or that lie too far on in the record, or behind) are read again.
TEST(FirstOrderReadingsTest, TheOtherSenseTakesTheForcesOfTheSamePlaceOrReadsThemAgain) {
    const std::vector<Place> first = {{1, 0.0}, {1, 1.5}, {1, 3.0}, {2, 0.0}, {2, 1.2}, {2, 2.4}, {3, 0.0},
                                      {3, 1.0}, {3, 2.0}, {3, 3.0}, {3, 4.0}, {3, 5.0}, {3, 6.0}, {3, 7.0},
                                      {3, 8.0}, {3, 9.0}, {4, 0.0}};
    struct Asked {
        Place place;
        bool readAgain;
    };
    const std::vector<Asked> second = {
        {{1, 0.0}, false},
        {{1, 0.7}, true},   // a place of its own: a shear changes sign there in this sense only
        {{1, 3.0}, false},  // {1, 1.5} is not asked: its record is passed over
        {{2, 1.2}, false},
        {{1, 0.0}, true},   // behind the last place found
        {{2, 2.4}, false},
        {{4, 0.0}, true},   // more than a few readings on in the record
        {{3, 0.0}, false},
        {{2, 1.2 + 1e-15}, true},  // not the same place to the last bit
        {{3, 1.0}, false},
    };
    Analysis solver;
    FirstOrderReadings readings;
    readings.Start(FirstOrderReadings::Mode::Record);
    for (const Place& p : first) readings.Of(p.element, p.x, [&] { return solver.Read(p.element, p.x); });
    ASSERT_EQ(solver.reads, static_cast<int>(first.size()));

    readings.Start(FirstOrderReadings::Mode::Replay);
    for (const Asked& asked : second) {
        const int before = solver.reads;
        const analysis::Dof6 f = readings.Of(asked.place.element, asked.place.x, [&] { return solver.Read(asked.place.element, asked.place.x); });
        EXPECT_EQ(f[0], asked.place.element) << asked.place.element << " at " << asked.place.x;
        EXPECT_EQ(f[1], asked.place.x) << asked.place.element << " at " << asked.place.x;
        EXPECT_EQ(solver.reads - before, asked.readAgain ? 1 : 0) << asked.place.element << " at " << asked.place.x;
    }
}

// A case of other terms records afresh, a case without a sway reads without recording, and a
// reader's copy (each thread's) starts with no record.
TEST(FirstOrderReadingsTest, OnlyTheCaseJustRecordedIsReplayedAndACopyStartsEmpty) {
    Analysis solver;
    FirstOrderReadings readings;
    const auto read = [&](int32_t element, double x) { return readings.Of(element, x, [&] { return solver.Read(element, x); }); };
    readings.Start(FirstOrderReadings::Mode::Record);
    read(1, 0.0);
    readings.Start(FirstOrderReadings::Mode::Record);
    read(2, 0.0);
    readings.Start(FirstOrderReadings::Mode::Off);
    read(3, 0.0);
    readings.Start(FirstOrderReadings::Mode::Replay);
    solver.reads = 0;
    read(1, 0.0);
    read(3, 0.0);
    read(2, 0.0);
    EXPECT_EQ(solver.reads, 2) << "only the last recorded case's place is taken from the record";

    const FirstOrderReadings copy = readings;
    copy.Start(FirstOrderReadings::Mode::Replay);
    solver.reads = 0;
    copy.Of(2, 0.0, [&] { return solver.Read(2, 0.0); });
    EXPECT_EQ(solver.reads, 1);
}

// The patterns of a combination's imposed cases are read one after another for each sense: each
// pattern's record is replayed for the same pattern of the other sense, not another's.
TEST(FirstOrderReadingsTest, EachPatternReplaysItsOwnRecord) {
    Analysis solver;
    FirstOrderReadings readings;
    for (size_t pattern = 0; pattern < 3; ++pattern) {
        readings.Start(FirstOrderReadings::Mode::Record, pattern);
        for (int32_t element = 1; element <= 2; ++element) {
            readings.Of(element, 0.5, [&] { return analysis::Dof6{static_cast<double>(pattern), 0, 0, 0, 0, 0}; });
        }
    }
    solver.reads = 0;
    for (size_t pattern = 0; pattern < 3; ++pattern) {
        readings.Start(FirstOrderReadings::Mode::Replay, pattern);
        for (int32_t element = 1; element <= 2; ++element) {
            const analysis::Dof6 f = readings.Of(element, 0.5, [&] { return solver.Read(element, 0.5); });
            EXPECT_EQ(f[0], static_cast<double>(pattern)) << "pattern " << pattern << ", element " << element;
        }
    }
    EXPECT_EQ(solver.reads, 0);
    // A record never made is read afresh.
    readings.Start(FirstOrderReadings::Mode::Replay, 5);
    readings.Of(1, 0.5, [&] { return solver.Read(1, 0.5); });
    EXPECT_EQ(solver.reads, 1);
}

// The sway response's part of each place is kept with its first-order forces: the other sense,
// whose response is the recorded one negated to the last bit, takes it negated without reading
// its response; a response that is not that negation (another case's, the same one again) is
// read. Either way each place has the forces that reading it gives, to the last bit.
TEST(FirstOrderReadingsTest, TheOtherSenseOfANegatedResponseTakesItsPartNegated) {
    // A column fixed at its foot, cut into four elements, pushed at its head one way and the other.
    analysis::FrameModel model;
    int32_t below = model.AddNode({0, 0, 0});
    model.SetSupport(below, {{true, true, true, true, true, true}, {}});
    for (int k = 1; k <= 4; ++k) {
        const int32_t above = model.AddNode({0, 0, 1.5 * k});
        analysis::Element e;
        e.nodeI = below;
        e.nodeJ = above;
        e.section = {53.8e-4, 3692e-8, 1336e-8, 20.98e-8};
        e.material = {2.1e11, 8.1e10, 0};
        model.AddElement(e);
        below = above;
    }
    model.cases.push_back({});
    const analysis::LinearStaticAnalysis solved(model);
    analysis::ElasticStability stability(solved);
    const std::vector<analysis::NodalLoad> push{{below, {1e3, 0, 0, 0, 0, 0}}};
    const std::vector<analysis::NodalLoad> back{{below, {-1e3, 0, 0, 0, 0, 0}}};
    const std::vector<analysis::NodalResponse> responses = stability.Respond({push, back, push});
    ASSERT_TRUE(responses[1].Negates(responses[0]));

    int swayReads = 0;
    const auto read = [&](const FirstOrderReadings& readings, const analysis::NodalResponse& response, int32_t element, double x) {
        return readings.Of(
            element, x, [&] { return analysis::Dof6{1.0 + element, 2.0 + x, 0.5, 0, 0, 0}; }, true,
            [&] {
                ++swayReads;
                return response.InternalForces(element, x);
            });
    };
    const auto expected = [&](const analysis::NodalResponse& response, int32_t element, double x) {
        analysis::Dof6 sum{1.0 + element, 2.0 + x, 0.5, 0, 0, 0};
        const analysis::Dof6 part = response.InternalForces(element, x);
        for (size_t k = 0; k < 6; ++k) sum[k] += part[k];
        return sum;
    };
    const std::vector<std::pair<int32_t, double>> places{{0, 0.0}, {0, 0.75}, {1, 0.0}, {2, 1.5}, {3, 0.375}};
    for (const auto& [replayed, reads] : {std::pair{size_t{1}, 0}, std::pair{size_t{2}, 1}}) {
        FirstOrderReadings readings;
        readings.Start(FirstOrderReadings::Mode::Record, 0, &responses[0]);
        for (const auto& [element, x] : places) read(readings, responses[0], element, x);
        readings.Start(FirstOrderReadings::Mode::Replay, 0, &responses[replayed]);
        swayReads = 0;
        for (const auto& [element, x] : places) {
            const analysis::Dof6 f = read(readings, responses[replayed], element, x);
            const analysis::Dof6 want = expected(responses[replayed], element, x);
            for (size_t k = 0; k < 6; ++k) EXPECT_EQ(f[k], want[k]) << "response " << replayed << ", element " << element << " at " << x;
        }
        EXPECT_EQ(swayReads, reads * static_cast<int>(places.size())) << "response " << replayed;
        // A place of its own is read whole.
        swayReads = 0;
        const analysis::Dof6 own = read(readings, responses[replayed], 1, 0.9);
        EXPECT_EQ(swayReads, 1);
        EXPECT_EQ(own, expected(responses[replayed], 1, 0.9));
    }
}
