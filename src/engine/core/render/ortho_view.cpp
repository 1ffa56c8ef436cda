/*
 * Projects and clips without dividing by distance. BeginFrame scales the camera so that view
 * coordinates are pixels from the centre of the screen, and sets up the planes; OrthoProject and
 * ClipPolygon depend on both. A new scale therefore takes effect at the next BeginFrame.
 */
#include "engine/core/render/ortho_view.h"

#include "engine/core/devices/video_device.h"

#include <bit>

void VOrthoView::BeginFrame(uint32_t clearColour, uint32_t flags)
{
    const VVideoDevice* device = RefreshDevice();
    if (!device)
        return;
    m_width = static_cast<float>(device->GetWidth() - 1);
    m_height = static_cast<float>(device->GetHeight() - 1);
    const float halfWidth = m_width / 2;
    SetScreenCentre(halfWidth, m_height / 2);
    // Half the view is 1 / `m_zoom` world units, which this scale turns into `halfWidth` pixels. Y
    // is negated because it runs down the screen.
    AdoptCamera({halfWidth * m_zoom, -halfWidth * m_zoom, 1});

    // What is in view is a square as wide as the screen.
    const Matrix43& camera = CameraMatrix();
    const auto side = [&](const Vec3& outward) { return Plane::Through(EyePosition() + outward / m_zoom, outward); };
    m_frustum[kLeftPlane] = side(-camera.xAxis);
    m_frustum[kRightPlane] = side(camera.xAxis);
    m_frustum[kTopPlane] = side(camera.yAxis);
    m_frustum[kBottomPlane] = side(-camera.yAxis);
    m_viewPlanes = {{{{0, 0, -1}, 0},
                     {{0, 0, 1}, NearDistance() - FarDistance()},
                     {{-1, 0, 0}, -halfWidth},
                     {{1, 0, 0}, -halfWidth},
                     {{0, -1, 0}, -halfWidth},
                     {{0, 1, 0}, -halfWidth}}};

    BeginAndClear(clearColour, flags);
}

void VOrthoView::OrthoProject(VVertex& vertex, const Vec3& point) const
{
    vertex.view = point;
    vertex.x = ScreenCentre().x + point.x;
    vertex.y = ScreenCentre().y + point.y;
    vertex.depth = (point.z - NearDistance()) / (FarDistance() - NearDistance());
    vertex.rhw = 1 / point.z;
    vertex.clip = 0;
    for (size_t plane = 0; plane < m_viewPlanes.size(); ++plane) {
        // A positive distance is outside, and a point on the plane is inside. With a half width of
        // 319.5, x = 400 lies 80.5 beyond the right plane, number 3, and sets bit 8.
        if (PlaneDistance(m_viewPlanes[plane], point) > 0)
            vertex.clip |= 1 << plane;
    }
}

std::span<const VVertex> VOrthoView::ClipPolygon(std::span<const VVertex> ring, uint32_t mode, size_t minCount)
{
    m_projected.assign(ring.begin(), ring.end());
    for (VVertex& vertex : m_projected)
        OrthoProject(vertex, vertex.view);

    const auto cut = [&](const VVertex& from, const VVertex& to, unsigned clipCode) {
        const Plane& plane = m_viewPlanes[std::countr_zero(clipCode)];
        const float distance = PlaneDistance(plane, from.view);
        // The ends lie on opposite sides, so their distances differ in sign: 30 and -10 give 30 /
        // 40, a cut at 0.75.
        VVertex vertex = VertexAlongEdge(from, to, distance / (distance - PlaneDistance(plane, to.view)), mode);
        // Gives the new vertex its own clip code, which the clipper needs for the planes still to
        // come.
        OrthoProject(vertex, vertex.view);
        return vertex;
    };
    return CullBackFace(m_clipper.Clip(m_projected, minCount, cut), mode);
}
