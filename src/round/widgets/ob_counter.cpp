/*
 * Keeps a list of ground points and draws one upright picture at each. AddPoints comes first, then
 * CreateSprites, which makes nothing while the list is empty; after that the posts can be drawn
 * each frame. Clear drops points and pictures together, so the object can be filled again.
 */
#include "round/widgets/ob_counter.h"

#include "app/app_state.h"
#include "engine/core/render/billboard.h"
#include "engine/core/render/textured_quad.h"
#include "engine/core/resources/resource_manager.h"
#include "round/sim/course_collision.h"

namespace {

constexpr uint8_t kOwnPostCourse = 9;
constexpr uint8_t kCourseVariant = 128;
constexpr uint8_t kTutorialCourse = 253;
constexpr float kPostWidth = 1, kPostHeight = 2;

} // namespace

// Course 137 becomes 9 and gets ob_counter03.jpg; 253 is kept as it is and gets ob_counter01.jpg.
std::string_view MarkerPicture(uint8_t course)
{
    if (course >= kCourseVariant && course != kTutorialCourse)
        course -= kCourseVariant;
    return course == kOwnPostCourse ? "ob_counter03.jpg" : "ob_counter01.jpg";
}

CObCounter::CObCounter() = default;

CObCounter::~CObCounter()
{
    Clear();
}

void CObCounter::AddPoints(CCourseCollision& collision, std::span<const Vec3> points)
{
    for (const Vec3& point : points) {
        // Stays -1 when the collision finds no triangle, which is how a point without ground is
        // told apart. Kept points are appended, so several calls add up until Clear.
        int triangle = -1;
        const Vec3 ground = collision.GetGroundHeight(point.x, point.y, point.z, true, &triangle);
        if (triangle >= 0)
            m_points.push_back(ground);
    }
}

void CObCounter::CreateSprites(uint8_t course, bool buffered)
{
    if (m_points.empty() || !HasResources())
        return;
    const std::string_view picture = MarkerPicture(course);
    if (buffered) {
        // The batch is sized and filled from the points present now. Points added later would need
        // another CreateSprites call to appear in it.
        m_batch = Resources().CreateTexturedQuad(picture, 0, static_cast<int>(m_points.size()));
        if (m_batch) {
            m_batch->SetRect(kPostWidth, kPostHeight, 0.5f, 0);
            m_batch->SetPositions(m_points);
        }
    } else {
        m_billboard = Resources().CreateBillboard(picture);
        if (m_billboard)
            m_billboard->SetRect(kPostWidth, kPostHeight, 0.5f, 0);
    }
}

void CObCounter::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Render(*view);
}

void CObCounter::Render(VRenderView& view)
{
    if (m_points.empty())
        return;
    if (m_batch) {
        m_batch->Draw(view, QuadFacing::Upright);
        return;
    }
    if (!m_billboard)
        return;
    for (const Vec3& point : m_points) {
        m_billboard->SetPosition(point);
        m_billboard->Draw(view, 0, QuadFacing::Upright);
    }
}

void CObCounter::Clear()
{
    m_points.clear();
    m_billboard.reset();
    m_batch.reset();
}
