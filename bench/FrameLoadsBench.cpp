#include "BuildingBench.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/loads/ModLoads.h"

namespace {

// The member types of every bay of a braced building of 10 bays over `frames` frames, and the
// types given to its bars; the building is generated once, without loads.
void BM_AssignDesignGroups(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, frames, false);
    rMain::ResetState();
    RKalvo::ResetState();
    generator::ResetGeneratorServices();
    host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    for (auto _ : state) {
        for (int16_t bay = 1; bay <= 10; ++bay) {
            Params.mBay = bay;
            ModGeometry::BayGeom(bay)->AssignDesignGroups(Params, true, str3D);
        }
    }
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssignDesignGroups)->RangeMultiplier(2)->Range(25, 400)->Complexity()->Unit(benchmark::kMillisecond);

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

}  // namespace
