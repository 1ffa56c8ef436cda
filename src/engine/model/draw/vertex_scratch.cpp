/*
 * Keeps one function-local vector that grows but is never shrunk, so later requests of the same or
 * a smaller size reuse its storage.
 */
#include "engine/model/draw/vertex_scratch.h"

#include <vector>

std::span<VVertex> EnsureVertexScratch(size_t count)
{
    // Old contents stay in place, so a caller must write each vertex before reading it.
    static std::vector<VVertex> scratch;
    if (scratch.size() < count)
        scratch.resize(count);
    return {scratch.data(), count};
}
