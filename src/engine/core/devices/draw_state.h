// What the video device needs to draw from its own vertex and index buffers: the camera, and one record for each draw.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"

#include <cstdint>
#include <span>

/// The second flags word of a buffered draw (a mesh's extra flags).
namespace BufferFlag {

constexpr uint32_t kStrip = 0x1;   ///< A triangle strip instead of a list.
constexpr uint32_t kUnlit = 0x4;   ///< Coloured by the record's colour, times the vertex colour if there is one.
constexpr uint32_t kIndexed = 0x8; ///< Always set.
constexpr int kTargetKindShift = 4;
constexpr uint32_t kTargetKindMask = 0xF0;
constexpr uint32_t kFullWhite = 0x200; ///< Neither light nor vertex colours count.

// Sides. With neither bit only clockwise faces are drawn.
constexpr uint32_t kSideMask = 0x3000;
constexpr uint32_t kTwoSided = 0x1000;
constexpr uint32_t kReversed = 0x2000;

constexpr uint32_t kSkinned = 0x4000;   ///< Three weights and four bone indices follow the position.
constexpr uint32_t kNoColours = 0x8000; ///< Normals instead of vertex colours; with kUnlit, neither.

constexpr int kLastHandle = 255;
constexpr int kIndexBufferShift = 16;
constexpr int kVertexBufferShift = 24;
constexpr uint32_t kIndexBufferMask = 0xFFu << kIndexBufferShift;
constexpr uint32_t kVertexBufferMask = 0xFFu << kVertexBufferShift;

constexpr int IndexBuffer(uint32_t flags)
{
    return static_cast<int>((flags & kIndexBufferMask) >> kIndexBufferShift);
}

constexpr int VertexBuffer(uint32_t flags)
{
    return static_cast<int>(flags >> kVertexBufferShift);
}

constexpr uint32_t WithIndexBuffer(uint32_t flags, int buffer)
{
    return (flags & ~kIndexBufferMask) | (static_cast<uint32_t>(buffer) << kIndexBufferShift & kIndexBufferMask);
}

constexpr uint32_t WithVertexBuffer(uint32_t flags, int buffer)
{
    return (flags & ~kVertexBufferMask) | static_cast<uint32_t>(buffer) << kVertexBufferShift;
}

} // namespace BufferFlag

/// A view's camera and light. Points are row vectors: clip = point x view x projection, with depth from 0 to w.
struct VViewState {
    static constexpr uint32_t kViewChanged = 0x1;
    static constexpr uint32_t kProjectionChanged = 0x2;

    VLight light;
    uint32_t changes = 0; ///< What the view's last commit changed.
    float view[4][4] = {{}, {}, {}, {0, 0, 0, 1}};
    float projection[4][4] = {{}, {}, {0, 0, 0, 1}, {}};
};

struct VDrawState {
    uint32_t flags = 0;       ///< Prim bits.
    uint32_t bufferFlags = 0; ///< BufferFlag bits, with both buffer handles.
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0; ///< Indices count from the start of the vertex buffer, not from firstVertex.
    int indexCount = 0;
    static constexpr uint32_t kNoColourMask = 0xFFFFFFFF;

    /// ARGB. Multiplies whatever light and vertex colours give, so it can carry an untextured material's colour too.
    uint32_t colour = 0xFFFFFFFF;
    /// ARGB. What light, vertex colours and `colour` give, as 8-bit channels, is ANDed with it.
    uint32_t colourMask = kNoColourMask;
    /// Places the vertices, unless they are skinned. A point light shines toward its translation either way.
    Matrix43 world = Matrix43::Identity();
    float depthKey = 0; ///< Camera-space depth by which a deferred draw is sorted.
    /// For a skinned draw: inverse rest times world, by bone index. Copied at the call.
    std::span<const Matrix43> bones;
};
