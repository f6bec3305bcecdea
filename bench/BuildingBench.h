#pragma once

#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <string>

// What the building benchmarks share: the frame of a symmetric 3D building and its generation.
namespace bench {

// `bays` symmetric gable-roofed bays, 12 wide with 6 high columns, over `frames` frames 5 apart.
inline void AddBuildingFrame(ParametersCollection& Params, int16_t bays, int16_t frames) {
    Params.Add("BayCount").SetValue2(bays);
    Params.Add("NumberOfFrames").SetValue2(frames);
    Params.Add("Calculations3D").SetValue1(true);
    Params.Add("SymetricFrame").SetValue1(true);
    Params.Add("Espacement").SetValue3(5);
    for (const auto& [name, value] : {std::pair{"FrameWidth", 12.0}, {"FrameHalfWidth", 6.0},
                                      {"LeftColumnHeight", 6.0}, {"RightColumnHeight", 6.0}, {"RoofAngle", 0.1}}) {
        Params.Add(name).SetValue3(value);
    }
}

// A 3D building of `bays` gable-roofed bays over `frames` frames with purlins, eaves and ridge
// beams, and wall and roof bracing in the first, middle and last span of every bay. With `truss`
// every roof is a truss of eight fields a half, whose upper chord nodes carry the purlins.
inline void FillBracedBuilding(ParametersCollection& Params, int16_t bays, int16_t frames, bool truss) {
    AddBuildingFrame(Params, bays, frames);
    auto add = [&Params](const std::string& name) -> clRParameter& { return Params.Add(name); };
    for (const auto& [name, value] : {std::pair{"WallBracingHeight1", 3.0}, {"WallBracingHeight2", 3.0}}) {
        add(name).SetValue3(value);
    }
    for (const char* name : {"PurlinsAvailable", "DefineByPurlinNo", "LongitudinalBeam",
                             "TopLongitudinalBeam"}) {
        add(name).SetValue1(true);
    }
    for (const auto& [name, value] : {std::pair{"NumberOfPurlinsLeft", 6}, {"WallBracingType1", 7},
                                      {"WallBracingType2", 2}, {"WallBracingType3", 4}, {"WallBracingType4", 1},
                                      {"WallBracingType5", 8}, {"WallBracingType6", 3}, {"RoofBracing1", 1},
                                      {"RoofBracing2", 2}, {"RoofBracing3", 1}}) {
        add(name).SetValue2(static_cast<int16_t>(value));
    }
    for (const auto& [name, value] : {std::pair{"Profile1", "HEA 200"}, {"Profile3", "IPE 300"},
                                      {"PurlinsProfile", "IPE 120"}, {"LongBeamProfile", "IPE 140"},
                                      {"TopLongBeamProfile", "IPE 140"}, {"BracingProfile1", "IPE 100"},
                                      {"BracingProfile2", "IPE 100"}, {"SupportLeft", "Fixed"}}) {
        add(name).SetValue4(value);
    }
    add("Truss").SetValue1(truss);
    if (truss) {
        for (const auto& [name, value] : {std::pair{"LeftPostHeight", 1.0}, {"RightPostHeight", 1.0},
                                          {"MiddlePostHeight", 2.0}, {"LowerChordLift", 0.0}}) {
            add(name).SetValue3(value);
        }
        add("NumberOfFields").SetValue2(8);
        add("NumberOfRightFields").SetValue2(8);
        add("TopLeftDiagonals").SetValue1(true);
        for (const auto& [name, value] : {std::pair{"TrussProfile1", "HEA 100"}, {"TrussProfile3", "HEA 120"},
                                          {"TrussProfile4", "IPE 80"}}) {
            add(name).SetValue4(value);
        }
    }
}

// Runs generate in a fresh host in every iteration; the host's start is not timed. Answers the host
// of the last iteration, for counters; the caller stops it.
template <typename Generate>
std::shared_ptr<host::Application> InFreshHostEachIteration(benchmark::State& state, Generate generate) {
    std::shared_ptr<host::Application> app;
    for (auto _ : state) {
        state.PauseTiming();
        rMain::ResetState();
        RKalvo::ResetState();
        app = host::RunningHost::Start();
        state.ResumeTiming();
        generate();
    }
    return app;
}

// Generates the building in a fresh host in every iteration (see InFreshHostEachIteration).
inline std::shared_ptr<host::Application> GenerateEachIteration(benchmark::State& state,
                                                                ParametersCollection& Params) {
    return InFreshHostEachIteration(state, [&Params] { ModGeometry::GenerateStructure(Params, str3D); });
}

// The size of the generated model and the rate of its bars, so that a reader sees the speed at
// every size without arithmetic.
inline void ReportModel(benchmark::State& state, host::Application& app) {
    const double bars = app.Project().Structure().Bars().Count();
    state.counters["bars"] = bars;
    state.counters["nodes"] = app.Project().Structure().Nodes().Count();
    state.counters["bars/s"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate);
}

// The largest resident memory of the process so far, in megabytes.
inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Stops the host and clears the program's state after a benchmark.
inline void EndBuildingBenchmark() {
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
}

}  // namespace bench
