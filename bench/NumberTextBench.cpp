#include "platform/core/NumberText.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_ParseNumber(benchmark::State& state) {
    core::DecimalSeparatorScope scope(",");
    const std::vector<std::string> texts = {"2,5", " 1250", "-0.125", "3.5e3", "abc", "1.234,5"};
    for (auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(core::ParseNumber(t));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_FormatGeneral(benchmark::State& state) {
    double v = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::FormatGeneral(v));
        v += 1.37;
    }
}
BENCHMARK(BM_FormatGeneral);

}  // namespace
