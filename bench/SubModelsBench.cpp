#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/Application.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Codes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A 3D building of `bays` gable-roofed bays over `frames` frames, eight purlins a slope.
void FillPurlinBuilding(ParametersCollection& Params, int16_t bays, int16_t frames) {
    Params.Add("BayCount").SetValue2(bays);
    Params.Add("NumberOfFrames").SetValue2(frames);
    Params.Add("NumberOfPurlinsLeft").SetValue2(8);
    for (const char* name : {"Calculations3D", "SymetricFrame", "PurlinsAvailable", "DefineByPurlinNo"}) {
        Params.Add(name).SetValue1(true);
    }
    for (const auto& [name, value] : {std::pair{"Espacement", 5.0}, {"FrameWidth", 12.0}, {"FrameHalfWidth", 6.0},
                                      {"LeftColumnHeight", 6.0}, {"RightColumnHeight", 6.0}, {"RoofAngle", 0.1}}) {
        Params.Add(name).SetValue3(value);
    }
}

// Loads as the frame loads make them: in each of `cases` simple cases, one uniform record per purlin
// bar of every span, and one record over the whole roof.
void LoadEveryPurlin(int32_t cases) {
    const ModGeometry::State& s = ModGeometry::state();
    for (int32_t c = 1; c <= cases; ++c) {
        const auto loadCase = RKalvo::AddSimpleCase(host::CaseNature::Live, "Live " + std::to_string(c));
        std::string roof;
        for (int32_t bay = 1; bay <= s.gBayCount; ++bay) {
            const clGeometry& geom = *ModGeometry::BayGeom(bay);
            for (int32_t pos = 0; pos <= geom.getMaxElem(tableElemsPurlins); ++pos) {
                for (int32_t f = 0; f < s.gFrameCount; ++f) {
                    const int32_t bar = geom.getElem(tableElemsPurlins, pos, f);
                    if (bar <= 0) continue;
                    RKalvo::AddUniformRecord(loadCase, -c * 0.1 * (pos + 1))->Objects().ReadText(std::to_string(bar));
                    roof += " " + std::to_string(bar);
                }
            }
        }
        RKalvo::AddUniformRecord(loadCase, -0.5)->Objects().ReadText(roof);
    }
}

// The search for the decisive purlin in a building of ten bays over `frames` frames: every purlin
// of every span loaded in four cases, so the records grow with the frames.
void BM_FindDecisivePurlin(benchmark::State& state) {
    ParametersCollection Params;
    Params.mBay = 1;
    FillPurlinBuilding(Params, 10, static_cast<int16_t>(state.range(0)));
    rMain::ResetState();
    RKalvo::ResetState();
    const auto app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    LoadEveryPurlin(4);
    for (auto _ : state) {
        int32_t bay = 0;
        int32_t pos = 0;
        benchmark::DoNotOptimize(ModGeometry::FindDecisivePurlin(bay, pos));
    }
    const double bars = app->Project().Structure().Bars().Count();
    state.counters["bars"] = bars;
    state.counters["bars/s"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate);
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindDecisivePurlin)->RangeMultiplier(4)->Range(8, 512)->Complexity()->Unit(benchmark::kMillisecond);

// The cut of a purlin or bracing model out of a generated building of ten bays over `frames`
// frames with eaves beams; the generation is not timed. The rate counts the bars of the building
// the cut starts from.
void BM_CutSubModel(benchmark::State& state) {
    const auto kind = static_cast<TypeOfStructure>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    FillPurlinBuilding(Params, 10, static_cast<int16_t>(state.range(1)));
    Params.Add("LongitudinalBeam").SetValue1(true);
    double bars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rMain::ResetState();
        RKalvo::ResetState();
        const auto app = host::RunningHost::Start();
        ModGeometry::GenerateStructure(Params, str3D);
        bars = app->Project().Structure().Bars().Count();
        state.ResumeTiming();
        ModGeometry::FinishStructure(kind);
    }
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
    state.counters["bars"] = bars;
    state.counters["bars/s"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(state.range(1));
}
void CutOfEachSize(benchmark::internal::Benchmark* b, int64_t kind) {
    for (const int64_t frames : {25, 100, 400}) b->Args({kind, frames});
}
BENCHMARK(BM_CutSubModel)
    ->Name("BM_CutPurlinModel")
    ->Apply([](benchmark::internal::Benchmark* b) { CutOfEachSize(b, str2DPurling); })
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutSubModel)
    ->Name("BM_CutBracingModel")
    ->Apply([](benchmark::internal::Benchmark* b) { CutOfEachSize(b, str2DBracing); })
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
