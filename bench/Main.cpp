// The benchmarks' entry: the C library's allocator set up as the programs set it, so that the
// figures are the programs' own.
#include "platform/core/Allocator.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    core::KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
