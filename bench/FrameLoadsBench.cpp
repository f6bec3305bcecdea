#include "BuildingBench.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/loads/ModLoads.h"

#include "platform/host/model/CaseServer.h"
#include "platform/host/model/SnowWindGenerator.h"

namespace {

// Generates the building once in a fresh host, with the frame loads (the bays' cases, the snow
// and wind) when asked; answers the host.
std::shared_ptr<host::Application> GenerateOnce(ParametersCollection& Params, bool withLoads) {
    rMain::ResetState();
    RKalvo::ResetState();
    generator::ResetGeneratorServices();
    if (withLoads) ModLoads::InstallFrameLoads();
    std::shared_ptr<host::Application> app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    return app;
}

// The design state a run starts with, so that every iteration numbers members and groups alike.
void ResetDesignNumbering() {
    ModGeometry::State& s = ModGeometry::state();
    s.gElemMap.Clear();
    s.gMemberGroupNo = 1000;
    s.gGroupNo = 1;
}

// Generates the braced building of 10 bays over `frames` frames once, without loads, with
// continuous purlins (design members per purlin line).
void GenerateDesignBuilding(ParametersCollection& Params, int16_t frames) {
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, frames, false);
    Params.Add("ContinousPurlins").SetValue1(true);
    GenerateOnce(Params, false);
}

void AssignEveryBay(ParametersCollection& Params) {
    for (int16_t bay = 1; bay <= 10; ++bay) {
        Params.mBay = bay;
        ModGeometry::BayGeom(bay)->AssignDesignGroups(Params, true, str3D);
    }
}

// The member types and design members of every bay of the braced building of 10 bays.
void BM_AssignDesignGroups(benchmark::State& state) {
    ParametersCollection Params;
    GenerateDesignBuilding(Params, static_cast<int16_t>(state.range(0)));
    for (auto _ : state) {
        ResetDesignNumbering();
        AssignEveryBay(Params);
    }
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssignDesignGroups)->RangeMultiplier(2)->Range(25, 400)->Complexity()->Unit(benchmark::kMillisecond);

// The design step of a Start run on the braced building of 10 bays: every bay's member types and
// design members, then the design groups over all bays (to stay under 0.5 s at 100 frames).
void BM_DesignGroupsStep(benchmark::State& state) {
    ParametersCollection Params;
    GenerateDesignBuilding(Params, static_cast<int16_t>(state.range(0)));
    int64_t groups = 0;
    for (auto _ : state) {
        ResetDesignNumbering();
        AssignEveryBay(Params);
        ModLoads::CreateDimGroups(Params);
        groups = ModGeometry::state().gGroupNo - 1;
    }
    state.counters["groups"] = static_cast<double>(groups);
    state.counters["members"] = ModGeometry::state().gMemberGroupNo - 1000;
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DesignGroupsStep)->Arg(25)->Arg(100)->Arg(400)->Complexity()->Unit(benchmark::kMillisecond);

// A Start run of the braced building of 10 bays: geometry, the bays' cases and claddings, member
// types, the code combinations.
void BM_GenerateWithLoads(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, frames, false);
    for (const char* on : {"DeadLoadRoof", "LiveLoadRoof"}) Params.Add(on).SetValue1(true);
    Params.Add("RoofDeadLoad").SetValue3(300);
    Params.Add("RoofLiveLoad").SetValue3(1000);
    generator::ResetGeneratorServices();
    ModLoads::InstallFrameLoads();
    bench::GenerateEachIteration(state, Params);
    generator::ResetGeneratorServices();
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateWithLoads)->RangeMultiplier(2)->Range(25, 400)->Complexity()->Unit(benchmark::kMillisecond);

// The snow and wind cases of the braced building of 10 bays over `frames` frames, with the frame
// descriptions its Start run handed over: one run of the host's generator (three snow and six
// wind cases on the frames' members, the purlins and the gable-wall columns).
void BM_SnowAndWindCases(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, frames, false);
    for (const char* on : {"Snow", "Wind", "SiteNormal", "SnowRedistribution"}) Params.Add(on).SetValue1(true);
    Params.Add("Length").SetValue3(5.0 * (frames - 1));
    Params.Add("WindCanton").SetValue4("II");
    Params.Add("SnowCanton").SetValue4("2A");
    const std::shared_ptr<host::Application> app = GenerateOnce(Params, true);
    const host::SnowWindGenerator climate = app->Project().Structure().Cases().SnowWind();
    for (auto _ : state) benchmark::DoNotOptimize(climate.Run());
    state.counters["cases"] = static_cast<double>(climate.Cases().size());
    state.counters["bars"] = app->Project().Structure().Bars().Count();
    generator::ResetGeneratorServices();
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SnowAndWindCases)->RangeMultiplier(2)->Range(25, 400)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
