#include "BuildingBench.h"
#include "CcxDeck.h"
#include "ResultHashes.h"

#include "platform/analysis/GraphOrder.h"
#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/Results.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Ten simple cases on the whole structure: self weight, and nine uniform loads on every bar in
// turn along Z, X and Y.
void AddTenCases(const host::Structure& structure) {
    const std::string all = structure.Selections().All(host::SelectionKind::Bars).Text();
    for (int32_t c = 1; c <= 10; ++c) {
        const host::LoadCase loadCase = structure.Cases().CreateSimpleCase(c, "case " + std::to_string(c), host::CaseNature::Live, 1);
        const host::LoadRecord record =
            loadCase.Record(loadCase.AddRecord(c == 1 ? host::RecordKind::SelfWeight : host::RecordKind::Uniform));
        if (c == 1) {
            record.SetValue(2, -1.0);
            record.SetValue(15, 1.0);
        } else {
            record.SetValue((c - 2) % 3 == 0 ? 2 : (c - 2) % 3 - 1, -100.0 * c);
            record.Objects().ReadText(all);
        }
    }
}

// A fresh host with the braced building of 10 bays over `frames` frames.
std::shared_ptr<host::Application> BracedBuilding(int16_t frames) {
    ParametersCollection Params;
    bench::FillBracedBuilding(Params, 10, frames, false);
    rMain::ResetState();
    RKalvo::ResetState();
    std::shared_ptr<host::Application> app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    return app;
}

// The calculation of the braced building of 10 bays over `frames` frames (about 180 bars and 150
// nodes a frame): the calculation model from the structure (nodes on bars found, bars split),
// assembly, one factorisation, ten cases solved and every element's end forces recovered; then
// the results of 30 combinations of three cases each at the middle of every bar of the first frame.
void BM_CalculateBuilding(benchmark::State& state) {
    const std::shared_ptr<host::Application> app = BracedBuilding(static_cast<int16_t>(state.range(0)));
    const host::Structure structure = app->Project().Structure();
    AddTenCases(structure);
    host::CalculationEngine& engine = app->Project().CalcEngine();
    double wholeSeconds = 0.0;
    double factorSeconds = 0.0;
    double wholeCpuSeconds = 0.0;
    double factorCpuSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        if (engine.Calculate() != 1) state.SkipWithError(engine.Message().c_str());
        wholeCpuSeconds += ProcessCpuSeconds() - cpuStart;
        wholeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        factorSeconds += engine.Statistics().factorSeconds;
        factorCpuSeconds += engine.Statistics().factorCpuSeconds;
    }
    state.counters["bars"] = structure.Bars().Count();
    state.counters["nodes"] = structure.Nodes().Count();
    // The factorisation against the whole calculation, both wall times of the same iterations.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["factor_ms"] = 1e3 * factorSeconds / iterations;
    state.counters["whole_ms"] = 1e3 * wholeSeconds / iterations;
    state.counters["whole/factor"] = factorSeconds > 0 ? wholeSeconds / factorSeconds : 0.0;
    // The same in CPU time, which a loaded machine leaves as it is (wall times then count the
    // waits for a core): the process's for the whole calculation (every thread), the factorising
    // thread's for the factorisation. On one core (taskset), where the BLAS has one thread, the
    // ratio is that of the work.
    state.counters["whole_cpu_ms"] = 1e3 * wholeCpuSeconds / iterations;
    state.counters["factor_cpu_ms"] = 1e3 * factorCpuSeconds / iterations;
    state.counters["whole/factor_cpu"] = factorCpuSeconds > 0 ? wholeCpuSeconds / factorCpuSeconds : 0.0;
    state.counters["factor_nnz"] = engine.Statistics().factorEntries;
    state.counters["factor_flops"] = engine.Statistics().factorFlops;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    state.SetComplexityN(structure.Bars().Count());
    bench::PrintAnalysisHashes(("calculation/" + std::to_string(state.range(0))).c_str(), *app);
    bench::WriteCcxDeck(app->Project());
    bench::EndBuildingBenchmark();
}
// In wall time: threads work beside the calling one (the node order on one of its own), so its
// CPU time alone would decide too early that a calculation was short enough to repeat.
BENCHMARK(BM_CalculateBuilding)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(benchmark::oNLogN);

// The fill-reducing order of the nodes of the same building (what a first calculation waits for):
// its three candidate orders and their symbolic analyses, found afresh in every iteration.
void BM_NodeOrder(benchmark::State& state) {
    const std::shared_ptr<host::Application> app = BracedBuilding(static_cast<int16_t>(state.range(0)));
    if (app->Project().CalcEngine().Calculate() != 1) state.SkipWithError("the calculation failed");
    const analysis::FrameModel& frame = bench::ProjectPeek::ModelOf(app->Project())->results->model->frame;
    const std::vector<std::array<int32_t, 2>> edges = analysis::NodeGraph(frame);
    const auto nodes = static_cast<int32_t>(frame.nodes.size());
    for (auto _ : state) benchmark::DoNotOptimize(analysis::ComputeFillReducingOrder(nodes, edges));
    state.counters["nodes"] = nodes;
    bench::EndBuildingBenchmark();
}
// In wall time: the orders are found side by side.
BENCHMARK(BM_NodeOrder)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
