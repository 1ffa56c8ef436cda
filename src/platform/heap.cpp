#include "platform/heap.h"

#include <malloc.h>

namespace {
/// Blocks of this size or more are mapped on their own, and go back to the system when freed.
constexpr int kOwnMappingBytes = 128 * 1024;
/// Free memory at the top of the heap beyond this goes back to the system.
constexpr int kKeptAtTheTopBytes = 256 * 1024;
} // namespace

void ShareOneHeap()
{
    mallopt(M_ARENA_MAX, 1);
    // Fixed, so that the first screen-sized picture freed does not raise both for the rest of the run: every decoded
    // picture and file read after it would then stay in the heap, and its high-water mark with it.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptAtTheTopBytes);
}

void ReturnFreedPages()
{
    malloc_trim(0);
}
