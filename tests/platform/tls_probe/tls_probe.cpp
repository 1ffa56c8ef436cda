// A library with thread-local data of its own: the C library gives each thread a block for it on first use.

namespace {

/// Forty bytes, which the address sanitizer's allocator serves from 64-byte cells, 16 bytes into each.
thread_local void* held[5];

} // namespace

/// Where this thread's block starts. The first call makes it.
extern "C" void* ThreadBlock()
{
    return held;
}
