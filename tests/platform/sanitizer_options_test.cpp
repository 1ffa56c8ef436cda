#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr uintptr_t kPage = 4096, kCell = 64, kIntoCell = 16, kBlockSize = 40;

TEST(SanitizerOptions, TheLeakCheckSurvivesAThreadBlockThatStartsAPage)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the address sanitizer guesses at these blocks";
#else
    const std::unique_ptr<SharedLibrary> probe = SharedLibrary::LoadBesideProgram("tls_probe.so");
    ASSERT_NE(probe, nullptr);
    const auto threadBlock = probe->Find<void*()>("ThreadBlock");
    ASSERT_NE(threadBlock, nullptr);

    // Cells of one size come in order, so take them until the next one starts a page: the thread's block gets it.
    std::array<void*, kPage / kCell + 1> taken{};
    size_t count = 0;
    do
        taken[count] = std::malloc(kBlockSize);
    while ((reinterpret_cast<uintptr_t>(taken[count++]) + kCell) % kPage != kIntoCell && count < taken.size());
    const uintptr_t block = reinterpret_cast<uintptr_t>(threadBlock());
    for (size_t i = 0; i < count; ++i)
        std::free(taken[i]);
    ASSERT_EQ(block % kPage, kIntoCell) << "the block did not land where the fault shows, so this shows nothing";

    __lsan_do_recoverable_leak_check(); // The fault kills the process here.
#endif
}

} // namespace
