#include "platform/host/model/Codes.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Structure.h"
#include "platform/host/notes/PrintEngine.h"
#include "platform/qtui/NoteOutput.h"

#include "GuiBench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Answers the bay count and the number of lines of each bay's text.
class BenchVariables : public host::IKalvoVariableMngrExtension {
public:
    bool GetValue(const std::string& name, std::string& value) override {
        if (name == "QV_BAYCOUNT") value = " 20";
        else if (name == "QV_LINES") value = " 380";
        else if (name == "QV_FRAMEWIDTH") value = "12.50";
        else return false;
        return true;
    }
    bool GetIndexedValue(const std::string&, int32_t, int32_t, std::string&) override { return false; }
};

// A beam of 999 bars on 1000 pinned supports under two self-weight cases: 2,000 rows of reactions.
void CalculatedModel(host::Application& app) {
    const host::Structure structure = app.Project().Structure();
    structure.Labels().Store(*structure.Labels().Create(host::LabelKind::Section, "IPE 300"));
    host::StructureCache cache = structure.CreateCache();
    int32_t previous = cache.AddNode(0, 0, 0);
    for (int32_t i = 1; i < 1000; ++i) {
        const int32_t node = cache.AddNode(i * 5.0, 0, 0);
        cache.AddBar(i, previous, node, "IPE 300", "", 0.0);
        previous = node;
    }
    structure.Apply(cache);
    structure.Nodes().SetLabel(structure.Selections().All(host::SelectionKind::Nodes), 0, "Pinned");
    for (int32_t number : {1, 2}) {
        const host::LoadCase loadCase = structure.Cases().CreateSimpleCase(number, "Self-weight", host::CaseNature::Dead, 1);
        loadCase.Record(loadCase.AddRecord(host::RecordKind::SelfWeight)).SetValue(15, 1);
    }
    app.Project().CalcEngine().GenerateModel();
    app.Project().CalcEngine().Calculate();
}

// A note of about 200 pages: 20 bays of repeated text and a results table of 2,000 rows, laid out
// and written to PDF through the Qt output.
void BM_NoteLayoutAndPdf(benchmark::State& state) {
    bench::EnsureGuiApplication();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zorvan-note-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto app = host::RunningHost::Start();
    CalculatedModel(*app);
    const auto fragment = folder / "bays.rtf";
    std::ofstream(fragment) << "{\\rtf1\\ansi \\{\\{#repeat QV_BAYCOUNT\\}\\}\\par\\pard\\outlinelevel1{\\b Bay}\\par\\pard "
                               "\\{\\{#repeat QV_LINES\\}\\}\\par Frame width \\{\\{QV_FRAMEWIDTH\\}\\} m, checked "
                               "against the limits of the code.\\par \\{\\{/repeat\\}\\}\\par \\{\\{/repeat\\}\\}\\par}";
    host::PrintEngine& engine = *app->Project().PrintEngine();
    engine.PageSetup().Variables().AddExtension(std::make_shared<BenchVariables>());
    host::RichText text = app->CreateObject(host::ObjectKind::RichText);
    text.Load(fragment.string());
    host::ResultTable table = app->Project().CreateTable(host::ResultTableKind::SupportReactions, 2);
    for (int32_t column = host::ResultColumn::ReactionFX; column <= host::ResultColumn::ReactionMZ; ++column) table.AddColumn(column);
    engine.StartComposition();
    engine.Append(text.Item());
    engine.Append(table.Item());
    engine.CloseComposition();
    int32_t pages = 0;
    for (auto _ : state) {
        pages = qtui::QtNoteOutput::WritePdf(engine.Layout(), engine.Format(), (folder / "note.pdf").string());
    }
    state.counters["pages"] = pages;
    host::RunningHost::Stop();
    std::filesystem::remove_all(folder);
}
// The process's CPU time: a long note is laid out on several threads at once.
BENCHMARK(BM_NoteLayoutAndPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

}  // namespace
