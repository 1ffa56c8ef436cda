// A library with thread-local data of its own: the C library gives each thread a block for it on first use.

namespace {

/// Forty bytes, which the address sanitizer's allocator serves from 64-byte cells, 16 bytes into each.
thread_local void* held[5];

} // namespace

/// Stores a pointer in this thread's block, which the first use makes, and tells where the block starts.
extern "C" void* HoldInThreadBlock(void* pointer)
{
    held[0] = pointer;
    return held;
}
