#include "BuildingBench.h"
#include "GuiBench.h"

#include <QImage>
#include <QPainter>

#include "platform/host/Project.h"
#include "platform/host/calculation/CalculationEngine.h"
#include "platform/host/model/Codes.h"
#include "platform/qtui/ModelDrawing.h"

namespace {

// One frame of the host window's drawing of the braced building (10 bays, 100 frames: about 18k
// bars) into an offscreen image of 1600 x 1000, axonometric and fitted: bars, nodes and supports,
// with the bar numbers on (1) or off (0). The structure is read once, as the window reads it once
// per change; reading it is BM_ReadBuildingSketch.
void BM_DrawBuilding(benchmark::State& state) {
    bench::EnsureGuiApplication();
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, static_cast<int16_t>(state.range(0)), false);
    rMain::ResetState();
    RKalvo::ResetState();
    const auto app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(app->Project().Structure());
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const qtui::ModelLayout layout(sketch, host::ViewProjection::Axonometric, QRectF(image.rect()));
    qtui::Display display;
    display.supports = true;
    display.barNumbers = state.range(1) != 0;
    qtui::DrawnElements drawn;
    for (auto _ : state) {
        image.fill(qtui::kModelBackground);
        QPainter painter(&image);
        drawn = qtui::DrawModel(painter, sketch, layout, display);
    }
    state.counters["bars"] = drawn.bars;
    state.counters["texts"] = drawn.texts;
    state.counters["omitted texts"] = drawn.omittedTexts;
    bench::EndBuildingBenchmark();
}
BENCHMARK(BM_DrawBuilding)->Args({100, 0})->Args({100, 1})->Args({25, 0})->Unit(benchmark::kMillisecond);

// Reading what the window draws from the host: nodes, bars, their labels.
void BM_ReadBuildingSketch(benchmark::State& state) {
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, static_cast<int16_t>(state.range(0)), false);
    rMain::ResetState();
    RKalvo::ResetState();
    const auto app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    for (auto _ : state) benchmark::DoNotOptimize(qtui::ModelSketch::Of(app->Project().Structure()));
    bench::EndBuildingBenchmark();
}
BENCHMARK(BM_ReadBuildingSketch)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Reading a calculated building's results for the window: the moment diagrams of every bar, or
// the deformed shape, of the self-weight case (10 bays over 25 frames: 4.8k bars).
void BM_ReadBuildingResults(benchmark::State& state) {
    ParametersCollection Params;
    Params.mBay = 1;
    bench::FillBracedBuilding(Params, 10, static_cast<int16_t>(state.range(0)), false);
    rMain::ResetState();
    RKalvo::ResetState();
    const auto app = host::RunningHost::Start();
    ModGeometry::GenerateStructure(Params, str3D);
    const host::Structure structure = app->Project().Structure();
    const host::LoadCase loadCase = structure.Cases().CreateSimpleCase(1, "Self-weight", host::CaseNature::Dead, 1);
    loadCase.Record(loadCase.AddRecord(host::RecordKind::SelfWeight)).SetValue(15, 1);
    loadCase.Record(1).SetValue(2, -1);
    if (app->Project().CalcEngine().Calculate() != 1) state.SkipWithError(app->Project().CalcEngine().Message().c_str());
    const qtui::ModelSketch sketch = qtui::ModelSketch::Of(structure);
    const auto kind = state.range(1) == 0 ? qtui::ResultKind::My : qtui::ResultKind::Deformed;
    for (auto _ : state) benchmark::DoNotOptimize(qtui::ResultSketch::Of(structure, sketch, kind, 1));
    state.counters["bars"] = double(sketch.bars.size());
    bench::EndBuildingBenchmark();
}
BENCHMARK(BM_ReadBuildingResults)->Args({25, 0})->Args({25, 1})->Unit(benchmark::kMillisecond);

}  // namespace
