// The benchmarks' entry: the C library's allocator set up as the programs set it, so that the
// figures are the programs' own; the hosts that benchmarks start speak English whatever the
// locale's messages (EnglishMessages.h) and live in a home of the run's own (OwnHome), never in the
// user's folders and preferences.
#include "platform/core/Allocator.h"

#include "BenchHome.h"
#include "cmake/EnglishMessages.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    core::KeepFreedMemoryForReuse();
    KeepTheLocaleWithEnglishMessages();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bench::OwnHome home("zorvan-bench");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
