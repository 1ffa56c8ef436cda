// Cuts convex rings of vertices by one plane after another. Where a plane lies is the business of a "cutter", so
// perspective and orthographic views share the walk.
#pragma once

#include "engine/core/devices/vertex.h"

#include <span>
#include <vector>

/// Mixes two ARGB colours; `weight` is the share of `to`, 0..255.
uint32_t LerpColour(uint32_t from, uint32_t to, uint32_t weight);

/// The vertex a share `t` of the way along an edge, with view coordinates and whatever the ClipMode asks for.
VVertex VertexAlongEdge(const VVertex& from, const VVertex& to, float t, uint32_t mode);

/// Twice the area of a triangle on the screen; negative if it runs counter-clockwise, and so faces away.
inline float Winding(const VVertex& a, const VVertex& b, const VVertex& c)
{
    return (a.y - b.y) * (c.x - b.x) - (c.y - b.y) * (a.x - b.x);
}

/// The ring, or nothing if it faces away and the ClipMode lets that count.
std::span<const VVertex> CullBackFace(std::span<const VVertex> ring, uint32_t mode);

class PolygonClipper {
public:
    /// `cutter(from, to, plane)` gives the projected vertex where an edge meets the plane with that clip code.
    /// The result is the ring itself, one that lasts until the next call, or empty if under `minCount` vertices remain.
    template <class Cutter>
    std::span<const VVertex> Clip(std::span<const VVertex> ring, size_t minCount, const Cutter& cutter)
    {
        unsigned someOutside = 0;
        unsigned allOutside = ~0u;
        for (const VVertex& vertex : ring) {
            someOutside |= vertex.clip;
            allOutside &= vertex.clip;
        }
        if (allOutside)
            return {};

        for (unsigned plane = Clip::kNear; plane <= Clip::kBottom && plane <= someOutside; plane <<= 1) {
            if (!(someOutside & plane))
                continue;
            m_next.clear();
            const VVertex* previous = &ring.back();
            for (const VVertex& current : ring) {
                if (!(previous->clip & plane))
                    m_next.push_back(*previous);
                if ((previous->clip ^ current.clip) & plane) {
                    m_next.push_back(cutter(current, *previous, plane));
                    someOutside |= m_next.back().clip;
                }
                previous = &current;
            }
            if (m_next.size() < minCount || m_next.empty())
                return {};
            m_result.swap(m_next);
            ring = m_result;
        }
        return ring;
    }

private:
    std::vector<VVertex> m_result;
    std::vector<VVertex> m_next;
};
