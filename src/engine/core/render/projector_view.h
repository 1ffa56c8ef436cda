// Views that throw a texture onto the geometry drawn through them, as a slide projector would. Their viewport is
// 1 x 1, so a screen position in them is a texture coordinate.
#pragma once

#include "engine/core/render/render_view.h"

class VProjectorView : public VRenderView {
public:
    VProjectorView();

    /// The source view must have begun its own frame.
    void BeginFrame(uint32_t clearColour, uint32_t flags) override;
    void EndFrame() override = 0;
    virtual bool HasContent() const = 0;
    bool IsProjector() const override { return true; }

    /// The view in which the result is shown.
    void SetSource(VRenderView* source) { m_source = source; }
    VRenderView* GetSource() const { return m_source; }
    /// The picture fades with the distance from the projector, unless the flags ignore vertex colours.
    void SetDrawFlags(int texture, uint32_t flags);

protected:
    VRenderView* m_source = nullptr;
    Matrix43 m_toSource; ///< From this view's view coordinates to the source's.
    uint32_t m_drawFlags = 0;
};

/// Collects the opaque triangles that a shadow falls on, and draws the shadow over them when its frame ends.
class VShadowProjector final : public VProjectorView {
public:
    void DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                     uint32_t flags) override;
    /// Collects one convex ring.
    void ProjectPolygon(std::span<const VVertex> ring, uint32_t mode, uint32_t flags);
    /// Orders the collected triangles from near to far in the source view.
    void SortByDepth();
    void EndFrame() override;
    bool HasContent() const override { return !m_collected.indices.empty(); }

private:
    void MoveToSource(std::span<VVertex> vertices) const;
    void MakeRoomFor(size_t vertexCount);

    VTriangleList m_lit;     ///< One call's triangles inside the projector's beam,
    VTriangleList m_visible; ///< and of those what the source view sees.
    VTriangleList m_collected;
};

class VNullProjector final : public VProjectorView {
public:
    void EndFrame() override {}
    bool HasContent() const override { return true; }
};
