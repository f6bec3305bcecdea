#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"
#include "framework/params/ParametersCollection.h"

#include "platform/host/RunningHost.h"

#include <benchmark/benchmark.h>

namespace {

// The parameters of a 3D building of `bays` gable-roofed bays with slabs, eaves, a cantilever and
// acroteria, repeated over `frames` frames.
void FillBuilding(ParametersCollection& Params, int16_t bays, int16_t frames) {
    auto add = [&Params](const char* name) -> clRParameter& { return Params.Add(name); };
    add("BayCount").SetValue2(bays);
    add("NumberOfFrames").SetValue2(frames);
    add("Calculations3D").SetValue1(true);
    add("Espacement").SetValue3(5);
    for (const auto& [name, value] : {std::pair{"FrameWidth", 12.0}, {"FrameHalfWidth", 6.0},
                                      {"LeftColumnHeight", 6.0}, {"RightColumnHeight", 6.0}, {"RoofAngle", 0.1},
                                      {"LeftSlabHeight", 3.0}, {"RightSlabHeight", 3.0}, {"LeftSlabLength", 2.0},
                                      {"RightSlabLength", 2.0}, {"LeftEavesHeight", 6.0}, {"RightEavesHeight", 6.0},
                                      {"LeftEavesLength", 1.5}, {"RightEavesLength", 1.5}, {"CantileverHeight", 4.0},
                                      {"CantileverLength", 0.5}, {"LeftAcroteriumHeight", 1.0},
                                      {"RightAcroteriumHeight", 1.0}}) {
        add(name).SetValue3(value);
    }
    for (const char* name : {"SymetricFrame", "LeftSlab", "RightSlab", "LeftEaves", "RightEaves", "Cantilever",
                             "LeftAcroterium", "RightAcroterium"}) {
        add(name).SetValue1(true);
    }
    for (const auto& [name, value] : {std::pair{"Profile1", "HEA 200"}, {"Profile3", "IPE 300"},
                                      {"LeftSlabColProfile", "HEA 140"}, {"LeftSlabProfile", "IPE 200"},
                                      {"RightSlabProfile", "IPE 200"}, {"LeftEavesProfile", "IPE 120"},
                                      {"RightEavesProfile", "IPE 120"}, {"CantileverProfile", "IPE 160"},
                                      {"LeftAcroteriumProfile", "HEA 100"}, {"RightAcroteriumProfile", "HEA 100"},
                                      {"SupportLeft", "Fixed"}, {"SlabSupportLeft", "Pinned"},
                                      {"SlabSupportRight", "Pinned"}}) {
        add(name).SetValue4(value);
    }
}

// A whole building generated: every frame of every bay with its sections and supports.
void BM_GenerateBuilding(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    FillBuilding(Params, 4, frames);
    for (auto _ : state) {
        state.PauseTiming();
        rMain::ResetState();
        RKalvo::ResetState();
        host::RunningHost::Start();
        state.ResumeTiming();
        ModGeometry::GenerateStructure(Params, str3D);
    }
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GenerateBuilding)->RangeMultiplier(4)->Range(16, 1024)->Complexity()->Unit(benchmark::kMillisecond);

// The read-back of the designed sections of a building of `bays` bays over 64 frames. No bay has
// left eaves, so every bay falls back on the other bays for them: the fallback must be worked out
// once, not once per bay.
void BM_ReadDesignedProfiles(benchmark::State& state) {
    const auto bays = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    FillBuilding(Params, bays, 64);
    Params.Item("LeftEaves")->SetValue1(false);
    rMain::ResetState();
    RKalvo::ResetState();
    host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    for (auto _ : state) benchmark::DoNotOptimize(ModGeometry::ReadDesignedProfiles(Params));
    host::RunningHost::Stop();
    rMain::ResetState();
    ModGeometry::ResetState();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadDesignedProfiles)->RangeMultiplier(4)->Range(4, 256)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
