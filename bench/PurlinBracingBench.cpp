#include "BuildingBench.h"

#include <string>

namespace {

// The whole braced building generated through the embedded host: frames, purlins, beams, bracing,
// sections and supports; the third argument 1 for truss roofs.
void BM_GenerateBracedBuilding(benchmark::State& state) {
    const auto bays = static_cast<int16_t>(state.range(0));
    const auto frames = static_cast<int16_t>(state.range(1));
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, bays, frames, state.range(2) != 0);
    const auto app = bench::GenerateEachIteration(state, Params);
    bench::ReportModel(state, *app);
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
