#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/RunningHost.h"

#include <benchmark/benchmark.h>

namespace {

// A bay of `frames` frames with `positions` bars each, written as the generators write it: nodes
// and bars through the structure cache, then a section label on every bar of the table in one
// selection, then the cases that lost their bars removed.
void BM_WriteBayThroughTheLink(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    constexpr int32_t positions = 10;
    for (auto _ : state) {
        state.PauseTiming();
        rMain::ResetState();
        RKalvo::ResetState();
        host::RunningHost::Start();
        state.ResumeTiming();

        RKalvo::NewModelProject(true);
        RKalvo::BeginStructureCache();
        BayTable bars(positions, frames);
        for (int16_t frame = 0; frame < frames; ++frame) {
            for (int32_t position = 0; position < positions; ++position) {
                const int32_t a = RKalvo::AddNode({double(frame), 0, double(position)});
                const int32_t b = RKalvo::AddNode({double(frame), 0, double(position + 1)});
                bars.Set(position, frame, RKalvo::AddBar(a, b, 0.0));
            }
        }
        RKalvo::ApplyStructureCache();
        const std::string release = RKalvo::CreateReleaseLabel(false, false, false);
        int16_t n = frames;
        RKalvo::SetBarsRelease(bars, -positions, n, release, 0);
        const auto loadCase = RKalvo::AddSimpleCase(1, "Live");
        std::string list;
        RKalvo::AppendTableColumnToList(list, bars, 0, frames);
        RKalvo::AddUniformRecord(loadCase, -1.0)->Objects().ReadText(list);
        RKalvo::DeleteBars("");
        RKalvo::RemoveEmptyCases();
    }
    host::RunningHost::Stop();
    rMain::ResetState();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteBayThroughTheLink)->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
