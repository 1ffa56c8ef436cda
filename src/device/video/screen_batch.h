// Screen vertices on their way to OpenGL. Glyphs, sprites and particles arrive one by one, and leave in runs of equal
// state, one draw call each. A primitive joins an earlier run unless it overlaps something that came in between, so a
// page that alternates between pictures and text costs few calls and looks as if drawn in order. A primitive without
// a texture joins a run of one texture too, where the rest of the state is the same: its second UV is negative, and
// the program takes its texels as white. The driver keeps a record of each change of state until it has drawn the
// frame.
#pragma once

#include "device/video/overlap_grid.h"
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

    /// `fill` adds the primitives to the ScreenGeometry that it is given.
    template <class Fill>
    void Add(const RenderState& state, Fill fill)
    {
        const size_t firstVertex = m_geometry.vertices.size();
        const size_t firstIndex = m_geometry.indices.size();
        fill(m_geometry);
        FileUnder(state, firstVertex, std::span(m_geometry.indices).subspan(firstIndex));
    }
    void Add(const RenderState& state, const ScreenGeometry& from, const ScreenRange& range);
    void Draw();

private:
    static constexpr size_t kMaxRuns = 64;

    struct Run {
        RenderState state;
        size_t indexCount = 0;
    };

    /// The indices of one call.
    struct Piece {
        size_t run;
        size_t indexCount;
    };

    /// Chooses the run for the vertices from `firstVertex` on and the indices that were just added.
    void FileUnder(const RenderState& state, size_t firstVertex, std::span<const uint32_t> added);
    void SortIndicesByRun();

    Pipeline& m_pipeline;
    ScreenGeometry m_geometry; ///< In the order of arrival, as the pieces are.
    std::vector<Piece> m_pieces;
    std::vector<uint32_t> m_sortedIndices;
    std::array<Run, kMaxRuns> m_runs;
    size_t m_runCount = 0;
    OverlapGrid m_overlaps;
    GlObject m_vertexArray{GlKind::VertexArray};
    GlObject m_vertexBuffer{GlKind::Buffer};
    GlObject m_indexBuffer{GlKind::Buffer};
};
