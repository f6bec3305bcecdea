#include "BuildingBench.h"

#include <string>

namespace {

// A 3D building of `bays` gable-roofed bays over `frames` frames with purlins, eaves and ridge
// beams, and wall and roof bracing in the first, middle and last span of every bay. With `truss`
// every roof is a truss of eight fields a half, whose upper chord nodes carry the purlins.
void FillBracedBuilding(ParametersCollection& Params, int16_t bays, int16_t frames, bool truss) {
    bench::AddBuildingFrame(Params, bays, frames);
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

// The whole braced building generated through the embedded host: frames, purlins, beams, bracing,
// sections and supports; the third argument 1 for truss roofs.
void BM_GenerateBracedBuilding(benchmark::State& state) {
    const auto bays = static_cast<int16_t>(state.range(0));
    const auto frames = static_cast<int16_t>(state.range(1));
    ParametersCollection Params;
    Params.mBay = 1;
    FillBracedBuilding(Params, bays, frames, state.range(2) != 0);
    const auto app = bench::GenerateEachIteration(state, Params);
    state.counters["bars"] = app->Project().Structure().Bars().Count();
    state.counters["nodes"] = app->Project().Structure().Nodes().Count();
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(1));
}
// Ten bays over 25 to 400 frames; rafter roofs (0) or truss roofs (1).
void FrameCounts(benchmark::internal::Benchmark* b, int64_t truss) {
    for (const int64_t frames : {25, 50, 100, 200, 400}) b->Args({10, frames, truss});
}
BENCHMARK(BM_GenerateBracedBuilding)
    ->Apply([](benchmark::internal::Benchmark* b) { FrameCounts(b, 0); })
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// The truss roofs' larger models run a few times even at the largest size, so that the first
// run's fresh memory does not decide its time.
BENCHMARK(BM_GenerateBracedBuilding)
    ->Name("BM_GenerateBracedTrussBuilding")
    ->MinTime(1)
    ->Apply([](benchmark::internal::Benchmark* b) { FrameCounts(b, 1); })
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
