// What billboards, effects and textured quads have in common: a rectangle around a point of the world, and the axes
// that turn it towards the camera.
#pragma once

#include "base/color.h"
#include "base/math/vec3.h"
#include "engine/core/common/engine_object.h"
#include "engine/core/draw2d/rect.h"

#include <array>
#include <cstdint>

class VRenderView;

enum class QuadFacing {
    Camera,  ///< Square to the line of sight.
    Upright, ///< Turned about the world's vertical only.
};

/// The directions of a quad's width and height.
struct QuadAxes {
    Vec3 right;
    Vec3 up;

    /// For a quad that lies at `sight` from the eye. Straight above or below it, the quad collapses.
    static QuadAxes Facing(const Vec3& sight, QuadFacing facing);
    /// Turned counter-clockwise in their own plane.
    QuadAxes Turned(float angle) const;
};

/// How far a quad reaches from its position, in world units.
struct QuadExtents {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;

    /// The pivot is measured from the lower left corner.
    static QuadExtents AroundPivot(float width, float height, float pivotX, float pivotY);
    /// Clockwise from the upper left.
    std::array<Vec3, 4> Corners(const Vec3& position, const QuadAxes& axes) const;
};

/// A quad in one colour that is drawn on the software path, from both sides.
class VWorldQuad : public VResource {
public:
    VWorldQuad(const VWorldQuad&) = delete;
    VWorldQuad& operator=(const VWorldQuad&) = delete;

    void SetRect(float width, float height, float pivotX, float pivotY);
    void SetPosition(const Vec3& position) { m_position = position; }
    void SetColour(uint32_t colour) { m_colour = colour; }
    const Vec3& Position() const { return m_position; }

protected:
    VWorldQuad() = default;

    void DrawQuad(VRenderView& view, const Vec3& position, const QuadAxes& axes, const Rect& source,
                  uint32_t flags) const;

private:
    QuadExtents m_extents;
    Vec3 m_position;
    uint32_t m_colour = kWhite;
};
