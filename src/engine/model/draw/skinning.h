// Where a weighted vertex stands now: the weighted sum of where each of its bones would put it. Influence entries are
// stored in their bones' spaces, so a bone's world matrix is all that it takes.
#pragma once

#include "engine/model/frame/frame.h"

/// In world space.
inline Vec3 SkinnedPosition(const VMesh& mesh, size_t vertex)
{
    Vec3 sum;
    for (size_t entry = mesh.influenceStarts[vertex]; entry < mesh.influenceStarts[vertex + 1]; ++entry)
        sum += mesh.influenceFrames[entry]->world.TransformPoint(mesh.influencePositions[entry]) * mesh.weights[entry];
    return sum;
}

/// In world space, and not normalised. `normals` has one for each influence entry.
inline Vec3 SkinnedNormal(const VMesh& mesh, size_t vertex, std::span<const Vec3> normals)
{
    Vec3 sum;
    for (size_t entry = mesh.influenceStarts[vertex]; entry < mesh.influenceStarts[vertex + 1]; ++entry)
        sum += mesh.influenceFrames[entry]->world.TransformVector(normals[entry]) * mesh.weights[entry];
    return sum;
}

/// The eye and the light as one frame sees them. Neighbouring vertices mostly share their frame, so they are worked
/// out again only when it changes.
class LocalViewpoint {
public:
    LocalViewpoint(const Vec3& worldEye, const Vec3& worldLight) : m_worldEye(worldEye), m_worldLight(worldLight) {}

    void Enter(const VFrame& frame)
    {
        if (&frame == m_frame)
            return;
        m_frame = &frame;
        const Matrix43 toFrame = frame.world.Inverse();
        m_eye = toFrame.TransformPoint(m_worldEye);
        m_light = toFrame.TransformVector(m_worldLight).Normalized();
    }

    const Vec3& Eye() const { return m_eye; }
    /// The unit direction that the light travels in.
    const Vec3& Light() const { return m_light; }

private:
    Vec3 m_worldEye;
    Vec3 m_worldLight;
    const VFrame* m_frame = nullptr;
    Vec3 m_eye;
    Vec3 m_light;
};
