#include "platform/host/model/Codes.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Structure.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A frame of `bars` bars (a grid of columns and beams) with sections and material, supports, and
// two load cases whose records name every bar.
std::shared_ptr<host::Application> FrameModel(int bars) {
    const auto app = host::RunningHost::Start();
    const host::Structure structure = app->Project().Structure();
    const host::LabelServer labels = structure.Labels();
    labels.Store(*labels.Create(host::LabelKind::Section, "HEA 300"));
    labels.Store(*labels.Create(host::LabelKind::Section, "IPE 400"));
    host::StructureCache cache = structure.CreateCache();
    std::vector<int32_t> previous;
    int32_t number = 0;
    for (int level = 0; number < bars; ++level) {
        std::vector<int32_t> nodes;
        for (int column = 0; column < 100; ++column) nodes.push_back(cache.AddNode(column * 6.0, 0.0, level * 3.5));
        for (size_t i = 0; i < nodes.size() && number < bars; ++i) {
            if (!previous.empty()) cache.AddBar(++number, previous[i], nodes[i], "HEA 300", "S235", 0.0);
            if (i > 0 && number < bars) cache.AddBar(++number, nodes[i - 1], nodes[i], "IPE 400", "S235", 90.0);
        }
        previous = nodes;
    }
    structure.Apply(cache);
    const host::LoadCase dead = structure.Cases().CreateSimpleCase(1, "Self-weight", host::CaseNature::Dead, 1);
    dead.Record(dead.AddRecord(host::RecordKind::SelfWeight)).SetValue(15, 1);
    const host::LoadCase live = structure.Cases().CreateSimpleCase(2, "Live", host::CaseNature::Live, 1);
    const host::LoadRecord uniform = live.Record(live.AddRecord(host::RecordKind::Uniform));
    uniform.SetValue(2, -5000);
    uniform.Objects().ReadText("1 to " + std::to_string(bars));
    return app;
}

std::string ScratchPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()) + ".ktd"))
        .string();
}

void BM_ModelFileSave(benchmark::State& state) {
    const auto app = FrameModel(static_cast<int>(state.range(0)));
    const std::string path = ScratchPath("zorvan-bench-save");
    for (auto _ : state) app->Project().SaveAs(path);
    std::filesystem::remove(path);
    host::RunningHost::Stop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelFileSave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ModelFileOpen(benchmark::State& state) {
    const auto app = FrameModel(static_cast<int>(state.range(0)));
    const std::string path = ScratchPath("zorvan-bench-open");
    app->Project().SaveAs(path);
    for (auto _ : state) app->Project().Open(path);
    std::filesystem::remove(path);
    host::RunningHost::Stop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelFileOpen)->Arg(10000)->Unit(benchmark::kMillisecond);

// A file written by another program or edited by hand, its nodes and bars in descending order of
// their numbers: the read sorts them once rather than moving the stored ones for each.
void BM_ModelFileOpenReversed(benchmark::State& state) {
    const auto app = FrameModel(static_cast<int>(state.range(0)));
    const std::string path = ScratchPath("zorvan-bench-reversed");
    app->Project().SaveAs(path);
    pugi::xml_document document;
    document.load_file(path.c_str());
    for (const char* list : {"nodes", "bars"}) {
        pugi::xml_node parent = document.child("model").child(list);
        std::vector<pugi::xml_node> children(parent.children().begin(), parent.children().end());
        std::reverse(children.begin(), children.end());
        for (const pugi::xml_node& child : children) parent.append_move(child);
    }
    document.save_file(path.c_str());
    for (auto _ : state) app->Project().Open(path);
    std::filesystem::remove(path);
    host::RunningHost::Stop();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ModelFileOpenReversed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace
