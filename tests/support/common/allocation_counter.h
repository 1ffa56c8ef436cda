// Counts this thread's calls of `operator new`, for frames that must not allocate.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    /// Since it was made.
    size_t Count() const { return Total() - m_start; }

private:
    static size_t Total();

    size_t m_start = Total();
};
