#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTables = 1000;
constexpr int kRows = 400;

// A template store as the wizards write it: one table per template, four fields, one row per
// parameter.
db::Database makeStore() {
    db::Database store;
    for (int t = 0; t < kTables; ++t) {
        db::Table& table = store.CreateTable("Template " + std::to_string(t));
        db::TableDefinition& definition = table.Definition();
        definition.AddField("ParamName", db::FieldType::Text);
        definition.AddField("ParamValue", db::FieldType::Text);
        definition.AddField("CalculatedValue", db::FieldType::Boolean);
        definition.AddField("TextValue", db::FieldType::Text);
        for (int r = 0; r < kRows; ++r) {
            db::Row row = table.AddRow();
            row.FieldAt(0).SetValue(std::to_string(r % 8) + "Parameter" + std::to_string(r));
            row.FieldAt(1).SetValue(" " + std::to_string(r * 0.25));
            row.FieldAt(2).SetValue(r % 3 == 0);
            row.FieldAt(3).SetValue(" ");
        }
    }
    return store;
}

std::string storePath() {
    return (std::filesystem::temp_directory_path() / ("zorvan-bench-store-" + std::to_string(::getpid()) + ".xml"))
        .string();
}

void BM_SaveStore(benchmark::State& state) {
    const db::Database store = makeStore();
    const std::string path = storePath();
    for (auto _ : state) store.Save(path);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

void BM_LoadStore(benchmark::State& state) {
    const std::string path = storePath();
    makeStore().Save(path);
    for (auto _ : state) {
        db::Database store;
        store.Load(path);
        benchmark::DoNotOptimize(store.TableCount());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

// Every parameter of a set looks up its definition row by name, as reading a template does.
void BM_FindEveryRowByName(benchmark::State& state) {
    db::Database store = makeStore();
    const db::Table& table = *store.FindTable("Template 0");
    for (auto _ : state) {
        for (int r = 0; r < kRows; ++r) {
            const std::string criteria = "ParamName = '" + std::to_string(r % 8) + "Parameter" + std::to_string(r) + "'";
            benchmark::DoNotOptimize(table.FindRow(0, criteria));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FindEveryRowByName);

}  // namespace
