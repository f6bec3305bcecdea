#include "BuildingBench.h"

namespace {

// The parameters of a 3D building of `bays` gable-roofed bays with slabs, eaves, a cantilever and
// acroteria, repeated over `frames` frames.
void FillBuilding(ParametersCollection& Params, int16_t bays, int16_t frames) {
    bench::AddBuildingFrame(Params, bays, frames);
    auto add = [&Params](const char* name) -> clRParameter& { return Params.Add(name); };
    for (const auto& [name, value] : {std::pair{"LeftSlabHeight", 3.0}, {"RightSlabHeight", 3.0},
                                      {"LeftSlabLength", 2.0}, {"RightSlabLength", 2.0}, {"LeftEavesHeight", 6.0},
                                      {"RightEavesHeight", 6.0}, {"LeftEavesLength", 1.5}, {"RightEavesLength", 1.5},
                                      {"CantileverHeight", 4.0}, {"CantileverLength", 0.5},
                                      {"LeftAcroteriumHeight", 1.0}, {"RightAcroteriumHeight", 1.0}}) {
        add(name).SetValue3(value);
    }
    for (const char* name : {"LeftSlab", "RightSlab", "LeftEaves", "RightEaves", "Cantilever",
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

// Generates the building in every iteration; complexity by the first argument.
void GenerateEachIteration(benchmark::State& state, ParametersCollection& Params) {
    const auto app = bench::GenerateEachIteration(state, Params);
    bench::ReportModel(state, *app);
    bench::EndBuildingBenchmark();
    state.SetComplexityN(state.range(0));
}

// A whole building generated: every frame of every bay with its sections and supports.
void BM_GenerateBuilding(benchmark::State& state) {
    const auto frames = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    FillBuilding(Params, 4, frames);
    GenerateEachIteration(state, Params);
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

// A building of one truss-roofed bay whose truss halves have `fields` fields each, with gable
// frames standing under every lower chord node and the truss web handed to the host as truss bars.
void BM_GenerateTrussBuilding(benchmark::State& state) {
    const auto fields = static_cast<int16_t>(state.range(0));
    ParametersCollection Params;
    Params.mBay = 1;
    FillBuilding(Params, 1, 8);
    for (const char* name : {"Truss", "TopLeftDiagonals", "MomentsReleased", "FrontEqualsBack"}) {
        Params.Add(name).SetValue1(true);
    }
    for (const auto& [name, value] : {std::pair{"NumberOfFields", fields}, {"NumberOfRightFields", fields},
                                      {"TrussType", int16_t{3}}}) {
        Params.Add(name).SetValue2(value);
    }
    for (const auto& [name, value] : {std::pair{"LeftPostHeight", 1.0}, {"RightPostHeight", 1.0},
                                      {"MiddlePostHeight", 2.0}, {"OFBasement", 0.5}}) {
        Params.Add(name).SetValue3(value);
    }
    for (const auto& [name, value] : {std::pair{"FrameType", "Type 3"}, {"TrussProfile1", "HEA 100"},
                                      {"TrussProfile3", "HEA 100"}, {"TrussProfile4", "IPE 80"},
                                      {"OuterFrameProfile1", "HEA 140"}, {"OFSupport", "Pinned"}}) {
        Params.Add(name).SetValue4(value);
    }
    GenerateEachIteration(state, Params);
}
BENCHMARK(BM_GenerateTrussBuilding)->RangeMultiplier(4)->Range(4, 1024)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
