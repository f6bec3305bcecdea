#include "platform/host/RunningHost.h"
#include "platform/host/model/Structure.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// A grid of `count` nodes asked for twice (every second request lands on an existing node, as
// shared joints do) and a bar from each node to the next, all through one structure cache, in a
// new project each time; `reserve` tells the cache the size first.
void NodesAndBars(benchmark::State& state, bool reserve) {
    const int count = static_cast<int>(state.range(0));
    const auto app = host::RunningHost::Start();
    for (auto _ : state) {
        app->Project().NewProject(1);
        const host::Structure structure = app->Project().Structure();
        host::StructureCache cache = structure.CreateCache();
        if (reserve) cache.Reserve(count, count);
        std::vector<int32_t> nodes;
        nodes.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double x = (i % 500) * 0.75;
            const double z = (i / 500) * 0.5;
            nodes.push_back(cache.AddNode(x, 0.0, z));
            benchmark::DoNotOptimize(cache.AddNode(x + 1e-7, 0.0, z));
        }
        for (int i = 1; i < count; ++i) cache.AddBar(i, nodes[i - 1], nodes[i], "", "", 0.0);
        structure.Apply(cache);
        benchmark::DoNotOptimize(structure.Bars().Count());
    }
    host::RunningHost::Stop();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
void BM_StructureCacheNodesAndBars(benchmark::State& state) { NodesAndBars(state, false); }
void BM_StructureCacheNodesAndBarsReserved(benchmark::State& state) { NodesAndBars(state, true); }
BENCHMARK(BM_StructureCacheNodesAndBars)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StructureCacheNodesAndBarsReserved)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
