#include "framework/params/ParametersCollection.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kBays = 20;

// A parameter set of about `total` parameters: per-bay parameters, each with its base and one copy
// per bay, and as many global ones.
struct BaySet {
    explicit BaySet(int total) {
        const int perBay = total / (2 * (kBays + 1));
        for (int i = 0; i < perBay; ++i) {
            const std::string name = "Height" + std::to_string(i);
            params.Add(name).SetIsForEachBay(true);
            plainNames.push_back(name);
            for (int bay = 1; bay <= kBays; ++bay) {
                bayNames.push_back(std::to_string(bay) + name);
                params.Item(bayNames.back());
            }
        }
        while (params.Count() < total) {
            globalNames.push_back("Width" + std::to_string(params.Count()));
            params.AddParam(globalNames.back());
        }
        params.mBay = kBays / 2;
    }

    ParametersCollection params;
    std::vector<std::string> plainNames;
    std::vector<std::string> bayNames;
    std::vector<std::string> globalNames;
};

// Cycles through the names so that no lookup is answered from a warm cache line only.
void Lookups(benchmark::State& state, std::vector<std::string> BaySet::*names) {
    BaySet set(static_cast<int>(state.range(0)));
    const std::vector<std::string>& keys = set.*names;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.params.Item(keys[next]));
        if (++next == keys.size()) next = 0;
    }
    state.SetComplexityN(state.range(0));
}

// A plain name of a per-bay parameter answers the current bay's copy: two hash lookups.
void BM_ParameterItemPlainName(benchmark::State& state) { Lookups(state, &BaySet::plainNames); }
BENCHMARK(BM_ParameterItemPlainName)->RangeMultiplier(4)->Range(1250, 80000)->Arg(5000)->Complexity(benchmark::o1);

void BM_ParameterItemBayName(benchmark::State& state) { Lookups(state, &BaySet::bayNames); }
BENCHMARK(BM_ParameterItemBayName)->RangeMultiplier(4)->Range(1250, 80000)->Arg(5000)->Complexity(benchmark::o1);

void BM_ParameterItemGlobalName(benchmark::State& state) { Lookups(state, &BaySet::globalNames); }
BENCHMARK(BM_ParameterItemGlobalName)->RangeMultiplier(4)->Range(1250, 80000)->Arg(5000)->Complexity(benchmark::o1);

// Building the set, per-bay copies made by their first lookup: linear in the number of parameters.
void BM_ParameterSetBuild(benchmark::State& state) {
    for (auto _ : state) {
        BaySet set(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(set.params.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParameterSetBuild)->RangeMultiplier(4)->Range(1250, 80000)->Complexity(benchmark::oN);

}  // namespace
