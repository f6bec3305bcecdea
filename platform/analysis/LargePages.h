#pragma once

#include <cstddef>
#include <vector>

namespace analysis {

// The calculation's large buffers are touched for the first time once each, and on a virtual
// machine the first touch of every 4 KB page costs tens of microseconds: asking for 2 MB pages
// makes it one fault in 512. The kernel backs the whole 2 MB pages that lie inside a buffer so
// when they are first touched (where it allows it: transparent huge pages "always" or
// "madvise"); elsewhere, and for a buffer under a few pages of 2 MB, nothing changes.
void AdviseLargePages(void* data, size_t bytes);

// Makes room in a vector for count elements, its new memory advised before it is touched.
template <class T>
void ReserveOnLargePages(std::vector<T>& v, size_t count) {
    if (count <= v.capacity()) return;
    v.reserve(count);
    AdviseLargePages(v.data(), count * sizeof(T));
}

// Advises the free memory at the top of the C library's heap, which the heap's next growth
// takes first: a calculation that allocates many blocks of a few megabytes, each under the size
// worth advising on its own, then touches large pages where the heap grows.
void AdviseHeapTopLargePages();

// Makes CHOLMOD's allocations (the factor, its workspace) advise their large blocks.
void AdviseCholmodLargePages();

}  // namespace analysis
