// A view without perspective.
#pragma once

#include "engine/core/render/render_view.h"

class VOrthoView : public VRenderView {
public:
    void BeginFrame(uint32_t clearColour, uint32_t flags) override;
    /// Projects the ring anew from its view coordinates, so the result is never the ring itself.
    std::span<const VVertex> ClipPolygon(std::span<const VVertex> ring, uint32_t mode, size_t minCount) override;
    /// The view is 1 / scale world units wide.
    void SetOrthoScale(float scale) override { m_zoom = 2 * scale; }
    bool IsPerspective() const override { return false; }

    /// Fills the vertex from a point in view coordinates; its clip code tells every plane that it is beyond.
    void OrthoProject(VVertex& vertex, const Vec3& point) const;

private:
    float m_zoom = 2;
    Frustum m_viewPlanes{}; ///< In view coordinates, in the order of the clip code's bits.
    std::vector<VVertex> m_projected;
};
