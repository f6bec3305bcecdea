#include "BuildingBench.h"
#include "ResultHashes.h"

#include "frame/generator/GeneratorServices.h"
#include "frame/loads/ModLoads.h"

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/model/Bar.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/Results.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Simple cases of uniform loads on every bar, along z, x and y in turn, up to `total` cases.
void AddUniformCases(const host::Structure& structure, int32_t total) {
    const std::string all = structure.Selections().All(host::SelectionKind::Bars).Text();
    for (int32_t c = structure.Cases().NextFreeNumber(); structure.Cases().Count() < total; ++c) {
        const host::LoadCase loadCase = structure.Cases().CreateSimpleCase(c, "case " + std::to_string(c), host::CaseNature::Live, 1);
        const host::LoadRecord record = loadCase.Record(loadCase.AddRecord(host::RecordKind::Uniform));
        record.SetValue(c % 3 == 0 ? 2 : c % 3 - 1, c % 3 == 0 ? -2000.0 : 200.0);
        record.Objects().ReadText(all);
    }
}

// One design group per member type: its bars, in the family of their first bar's section.
void GroupByMemberType(const host::Structure& structure, const host::DesignServer& server) {
    std::map<std::string, std::pair<std::vector<int32_t>, std::string>> byType;
    for (int32_t n : structure.Selections().All(host::SelectionKind::Bars).Numbers()) {
        const host::Bar bar = structure.Bars().Get(n);
        const std::string type = bar.LabelName(host::LabelKind::MemberType);
        if (type.empty()) continue;
        auto& [bars, family] = byType[type];
        bars.push_back(n);
        if (family.empty()) family = bar.LabelName(host::LabelKind::Section).substr(0, bar.LabelName(host::LabelKind::Section).find(' '));
    }
    int32_t number = 1;
    for (const auto& [type, entry] : byType) {
        host::DesignGroup group = server.Groups().Create(0, number++);
        host::DesignSelection members;
        members.SetText(host::NumberList::Format(entry.first));
        group.SetMembers(members);
        host::DesignSelection family;
        family.SetText(entry.second);
        host::FamilyList families;
        families.Add("EURO", family);
        group.SetFamilies(families);
        group.SetName(type);
        server.Groups().Store(group);
    }
}

// The design codes of the benchmarks, as the frame wizard's "Standard" names them.
constexpr const char* kCm66 = "CM66";
constexpr const char* kEc3 = "EC3 - French NAD";

// The loads of the benchmark's building besides its bays' dead and live loads on the roof.
enum class Loads {
    // Uniform cases on every bar up to 40 cases (AddUniformCases): they exercise the analysis and
    // the design alike at every size and are what the speed figures compare from session to
    // session, but their 200 N/m along Y on every bar, gathered over the building's length into
    // its braced bays, is no load a building is designed for (docs/design.md).
    Uniform,
    // The wizard's own snow and wind of a site (wind region II, snow region 2A, normal site), as a
    // Start run makes them, with the code combinations over them: a building an engineer designs.
    SnowAndWind,
};

// The parameters of the braced building of 10 bays over `frames` frames in a design code.
void FillDesignedBuilding(ParametersCollection& Params, int16_t frames, const char* code, Loads loads) {
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, frames, false);
    for (const char* on : {"DeadLoadRoof", "LiveLoadRoof"}) Params.Add(on).SetValue1(true);
    Params.Add("RoofDeadLoad").SetValue3(300);
    Params.Add("RoofLiveLoad").SetValue3(1000);
    Params.Add("Standard").SetValue4(code);
    if (loads == Loads::SnowAndWind) {
        for (const char* on : {"Snow", "Wind", "SiteNormal", "SnowRedistribution"}) Params.Add(on).SetValue1(true);
        Params.Add("Length").SetValue3(5.0 * (frames - 1));
        Params.Add("WindCanton").SetValue4("II");
        Params.Add("SnowCanton").SetValue4("2A");
    }
}

// The host started for a Start run in a design code, the frame loads installed.
std::shared_ptr<host::Application> HostForStart(const char* code) {
    rMain::ResetState();
    RKalvo::ResetState();
    generator::ResetGeneratorServices();
    ModLoads::InstallFrameLoads();
    std::shared_ptr<host::Application> app = host::RunningHost::Start();
    // As the wizard's Start: the project's design code first, which the member types follow.
    app->Project().Preferences().SetCurrentCode(host::CodeKind::Design, code);
    return app;
}

// The braced building of 10 bays over `frames` frames as a Start run makes it in a design code
// (member types, design members and groups, the bays' cases and the code combinations),
// calculated once.
std::shared_ptr<host::Application> CalculatedBuilding(benchmark::State& state, const char* code, Loads loads) {
    ParametersCollection Params;
    FillDesignedBuilding(Params, static_cast<int16_t>(state.range(0)), code, loads);
    std::shared_ptr<host::Application> app = HostForStart(code);
    ModGeometry::GenerateStructure(Params, str3D);
    if (app->Project().Preferences().CurrentCode(host::CodeKind::Design) != code) state.SkipWithError("the design code was not kept");
    generator::ResetGeneratorServices();
    if (loads == Loads::Uniform) AddUniformCases(app->Project().Structure(), 40);
    host::CalculationEngine& engine = app->Project().CalcEngine();
    if (engine.Calculate() != 1) state.SkipWithError(engine.Message().c_str());
    return app;
}

// Runs the design of a type in a code over every group and case, and counts what it designed.
void RunDesign(benchmark::State& state, int32_t type, const char* code, Loads loads = Loads::Uniform) {
    const std::shared_ptr<host::Application> app = CalculatedBuilding(state, code, loads);
    const host::DesignServer server = app->AddIn(host::kDesignServerName);
    if (server.Groups().Numbers().empty()) GroupByMemberType(app->Project().Structure(), server);
    host::DesignSelection all;
    all.SetText("all");
    host::DesignParameters parameters = server.Engine().Parameters();
    parameters.SetDesignType(type, all);
    parameters.SetCaseList(all);
    server.Engine().SetParameters(parameters);
    for (auto _ : state) server.Engine().Run();

    double members = 0;
    double bars = 0;
    double designed = 0;
    double passing = 0;
    double optimised = 0;
    for (const host::GroupResult& group : server.Engine().Results().Groups()) {
        optimised += group.optimised ? 1 : 0;
        for (const host::MemberResult& member : group.members) {
            ++members;
            bars += static_cast<double>(member.bars.size());
            designed += member.designed ? 1 : 0;
            passing += member.Passes() ? 1 : 0;
        }
    }
    const host::Structure structure = app->Project().Structure();
    state.counters["groups"] = static_cast<double>(server.Engine().Results().Groups().size());
    state.counters["members"] = members;
    state.counters["designed"] = designed;
    state.counters["passing"] = passing;
    state.counters["optimised_groups"] = optimised;
    state.counters["analyses"] = server.Engine().Results().Analyses();
    state.counters["bars_in_members"] = bars;
    state.counters["cases"] = structure.Cases().Count();
    state.counters["bars"] = structure.Bars().Count();
    // Under EC3, the lowest elastic critical load factor of the frames' sway over the cases.
    double lowest = 0.0;
    for (const host::CaseStability& c : server.Engine().Results().Stability()) {
        if (c.alphaCr && (lowest == 0.0 || *c.alphaCr < lowest)) lowest = *c.alphaCr;
    }
    if (lowest > 0.0) state.counters["lowest_alpha_cr"] = lowest;
    state.SetComplexityN(state.range(0));
    const std::string label = std::string(code) + (loads == Loads::SnowAndWind ? " snow and wind" : "") + " type " +
                              std::to_string(type) + " frames " + std::to_string(state.range(0));
    bench::PrintAnalysisHashes(label.c_str(), *app);
    bench::PrintDesignHashes(label.c_str(), server.Engine().Results());
    bench::EndBuildingBenchmark();
}

// Verification (design type 2) of every member of the building under every case and combination.
void BM_VerifyBuilding(benchmark::State& state) { RunDesign(state, host::DesignType::Verification, kCm66); }
BENCHMARK(BM_VerifyBuilding)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The same under EC3, with the stability of the frames' sway (elastic critical load factor, sway
// imperfection and amplification) under every strength case.
void BM_VerifyBuildingEc3(benchmark::State& state) { RunDesign(state, host::DesignType::Verification, kEc3); }
BENCHMARK(BM_VerifyBuildingEc3)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// The same building under its snow and wind instead of the uniform cases, in both codes: designed
// whole under EC3 at every size (its frames' sway is not what refuses it).
void BM_VerifyBuildingSnowWind(benchmark::State& state) { RunDesign(state, host::DesignType::Verification, kCm66, Loads::SnowAndWind); }
BENCHMARK(BM_VerifyBuildingSnowWind)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

void BM_VerifyBuildingSnowWindEc3(benchmark::State& state) { RunDesign(state, host::DesignType::Verification, kEc3, Loads::SnowAndWind); }
BENCHMARK(BM_VerifyBuildingSnowWindEc3)->Arg(10)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// Optimisation (design type 3) of every design group of the building.
void BM_OptimiseBuilding(benchmark::State& state) { RunDesign(state, host::DesignType::Optimisation, kCm66); }
BENCHMARK(BM_OptimiseBuilding)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

void BM_OptimiseBuildingEc3(benchmark::State& state) { RunDesign(state, host::DesignType::Optimisation, kEc3); }
BENCHMARK(BM_OptimiseBuildingEc3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

// A Start run's purlin model of the building under its snow and wind: the building generated
// with its loads, its design groups and combinations, calculated, its purlin lines checked by the
// design, the most stressed one cut out with the forces the building gives it.
void GeneratePurlinModel(benchmark::State& state, const char* code) {
    ParametersCollection Params;
    FillDesignedBuilding(Params, static_cast<int16_t>(state.range(0)), code, Loads::SnowAndWind);
    const std::shared_ptr<host::Application> app = HostForStart(code);
    for (auto _ : state) ModGeometry::GenerateStructure(Params, str2DPurling);
    generator::ResetGeneratorServices();
    const host::Structure structure = app->Project().Structure();
    state.counters["kept_bars"] = structure.Bars().Count();
    state.counters["cases"] = structure.Cases().Count();
    state.SetComplexityN(state.range(0));
    bench::EndBuildingBenchmark();
}
void BM_GeneratePurlinModel(benchmark::State& state) { GeneratePurlinModel(state, kCm66); }
BENCHMARK(BM_GeneratePurlinModel)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same under EC3: the building's design adds its frames' sway effects, in the pick and in what
// the line is handed.
void BM_GeneratePurlinModelEc3(benchmark::State& state) { GeneratePurlinModel(state, kEc3); }
BENCHMARK(BM_GeneratePurlinModelEc3)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
