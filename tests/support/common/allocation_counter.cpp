#include "support/common/allocation_counter.h"

#include <dlfcn.h>
#include <new>

namespace {

thread_local size_t allocations = 0;

} // namespace

size_t AllocationCounter::Total()
{
    return allocations;
}

// Counts and passes on, so that a sanitizer's own operator and its checks stay in place.
void* operator new(size_t size)
{
    static const auto next = reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_NEXT, "_Znwm"));
    ++allocations;
    return next(size);
}
