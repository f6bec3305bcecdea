#pragma once

#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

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

// Stops the host and clears the program's state after a benchmark.
inline void EndBuildingBenchmark() {
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
}

}  // namespace bench
