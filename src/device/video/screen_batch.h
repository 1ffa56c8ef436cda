// Screen vertices on their way to OpenGL. Glyphs, sprites and particles arrive one by one, and leave in one draw call
// for as long as their state stays the same.
#pragma once

#include "device/video/render_state.h"

#include <span>
#include <vector>

class Pipeline;
struct VVertex;

struct ScreenVertex {
    float x, y, depth, rhw;
    uint32_t colour;
    float u, v, u2, v2;
};

/// Copied primitives as one indexed list of triangles or lines. Clearing keeps the memory.
struct ScreenGeometry {
    std::vector<ScreenVertex> vertices;
    std::vector<uint32_t> indices;

    // `colourBits` are set in every vertex's colour.
    void AddPolygon(std::span<const VVertex* const> ring, bool lines, uint32_t colourBits);
    /// Leaves out the triangles, or lines, that name a vertex that is not there.
    void AddIndexed(std::span<const VVertex* const> from, std::span<const uint16_t> list, bool lines,
                    uint32_t colourBits);
    void Clear();
};

/// The primitives of one call within a ScreenGeometry.
struct ScreenRange {
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

class ScreenBatch {
public:
    explicit ScreenBatch(Pipeline& pipeline);

    /// Where to add primitives of this state. What has another state is drawn first.
    ScreenGeometry& Open(const RenderState& state);
    void Add(const RenderState& state, const ScreenGeometry& from, const ScreenRange& range);
    void Draw();

private:
    Pipeline& m_pipeline;
    RenderState m_state;
    ScreenGeometry m_geometry;
    GlObject m_vertexArray{GlKind::VertexArray};
    GlObject m_vertexBuffer{GlKind::Buffer};
    GlObject m_indexBuffer{GlKind::Buffer};
};
