// What the address sanitizer must be told when it watches this program.

#if defined(__SANITIZE_ADDRESS__)

/// A library that the window loads at run time (the GL driver, for one) gets a block of thread-local data on each
/// thread's first use, and the C library takes that block from malloc. The sanitizer's runtime then guesses at the
/// block's bounds: if it starts 16 bytes past a page boundary, the runtime reads there a header that only old C
/// libraries wrote, and the leak check at exit crashes on the range that it names. Which block lands there depends on
/// everything allocated before it, so on the number of rendering threads, the environment and the length of a path.
/// Without the guess the runtime scans no such block by bounds of its own, as it already did for a block anywhere else;
/// what a block holds still counts, since the block is heap memory that the thread's table of blocks points to.
///
/// An allocation over 512 MB is a count taken from damaged bytes: it fails at once instead of swapping.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0:max_allocation_size_mb=512";
}

#endif
