#include "engine/core/render/polygon_clipper.h"

#include "base/color.h"
#include "engine/core/render/clip_mode.h"

#include <algorithm>

uint32_t LerpColour(uint32_t from, uint32_t to, uint32_t weight)
{
    // Two channels at a time, each with a spare byte above it for its product.
    constexpr uint32_t kEveryOther = 0x00FF00FF;
    const auto mix = [weight](uint32_t a, uint32_t b) {
        return (a & kEveryOther) * (255 - weight) + (b & kEveryOther) * weight;
    };
    return (mix(from >> 8, to >> 8) & ~kEveryOther) | (mix(from, to) >> 8 & kEveryOther);
}

VVertex VertexAlongEdge(const VVertex& from, const VVertex& to, float t, uint32_t mode)
{
    // Rounding can put the crossing just off the edge, and an edge that lies in the plane has none.
    t = t > 0 ? std::min(t, 1.0f) : 0;
    const auto along = [t](auto a, auto b) { return a + (b - a) * t; };

    VVertex vertex;
    vertex.view = along(from.view, to.view);
    if (!(mode & ClipMode::kNoFirstUv)) {
        vertex.u = along(from.u, to.u);
        vertex.v = along(from.v, to.v);
    }
    if (mode & ClipMode::kSecondUv) {
        vertex.u2 = along(from.u2, to.u2);
        vertex.v2 = along(from.v2, to.v2);
    }
    const uint32_t weight = std::min(static_cast<uint32_t>(t * 256), 255u);
    vertex.colour = mode & ClipMode::kWhiteCuts ? kWhite : LerpColour(from.colour, to.colour, weight);
    return vertex;
}

std::span<const VVertex> CullBackFace(std::span<const VVertex> ring, uint32_t mode)
{
    if (mode & ClipMode::kTwoSided)
        return ring;
    // The whole ring is asked, since a cut can leave two corners so close that their order is mere rounding.
    float winding = 0;
    for (size_t last = 2; last < ring.size(); ++last)
        winding += Winding(ring[0], ring[last - 1], ring[last]);
    return winding < 0 ? std::span<const VVertex>{} : ring;
}
