#include "platform/analysis/LargePages.h"

#include <SuiteSparse_config.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace analysis {

namespace {

constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
// From this size on a buffer holds at least one whole large page, half of it or more.
constexpr size_t kAdvisedBytes = 2 * kLargePage;

void* AdvisedMalloc(size_t bytes) {
    void* p = std::malloc(bytes);
    if (p) AdviseLargePages(p, bytes);
    return p;
}

void* AdvisedCalloc(size_t count, size_t size) {
    void* p = std::calloc(count, size);
    if (p) AdviseLargePages(p, count * size);
    return p;
}

void* AdvisedRealloc(void* old, size_t bytes) {
    void* p = std::realloc(old, bytes);
    if (p) AdviseLargePages(p, bytes);
    return p;
}

}  // namespace

void AdviseLargePages(void* data, size_t bytes) {
    if (!data || bytes < kAdvisedBytes) return;
    const auto start = reinterpret_cast<uintptr_t>(data);
    const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    // Advice only: a kernel without large pages refuses it, and the buffer works as before.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void AdviseHeapTopLargePages() {
    // The top chunk of the main heap ends at the program's break.
    const struct mallinfo2 info = mallinfo2();
    char* const end = static_cast<char*>(sbrk(0));
    if (end == reinterpret_cast<char*>(-1) || info.keepcost == 0) return;
    AdviseLargePages(end - info.keepcost, info.keepcost);
}

void AdviseCholmodLargePages() {
    // Set once, before the first session: the blocks are still the C library's, freed by free().
    static const bool set = [] {
        SuiteSparse_config.malloc_func = AdvisedMalloc;
        SuiteSparse_config.calloc_func = AdvisedCalloc;
        SuiteSparse_config.realloc_func = AdvisedRealloc;
        return true;
    }();
    (void)set;
}

}  // namespace analysis
