// The out-of-bounds posts: small upright pictures on the ground of the hole at the points that the hole's marker
// records list. The world scene fills them when it builds a hole, draws them in its world pass, and clears them with
// the scene. With the device's buffers all posts go in one batch; without, one billboard is moved from post to post.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/render/world_drawable.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class CCourseCollision;
class VBillboard;
class VRenderView;
class VTexturedQuad;

/// The post picture of a course: course 9 has its own (and so do its variants of 128 and above, but the tutorial).
std::string_view MarkerPicture(uint8_t course);

class CObCounter : public IWorldDrawable {
public:
    CObCounter();
    virtual ~CObCounter();
    CObCounter(const CObCounter&) = delete;
    CObCounter& operator=(const CObCounter&) = delete;

    /// Drops each point onto the ground; a point with no ground below it is left out.
    void AddPoints(CCourseCollision& collision, std::span<const Vec3> points);
    /// Once the points are in; `buffered` is whether the device takes the vertex-buffer paths.
    void CreateSprites(uint8_t course, bool buffered);
    void Draw() override;
    void Render(VRenderView& view);
    void Clear();

    std::span<const Vec3> Points() const { return m_points; }
    bool IsBatched() const { return m_batch != nullptr; }

private:
    std::vector<Vec3> m_points;
    std::unique_ptr<VBillboard> m_billboard;
    std::unique_ptr<VTexturedQuad> m_batch;
};
