#include "round/rules/rule_fly_over.h"

#include "engine/core/common/aim_matrix.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far the camera looks down: the slope of its look, at the steepest and along the straights, and how fast it
/// turns from one to the other.
constexpr float kSteepestLook = -0.9f, kLevelLook = -0.1f, kLookTurnPerSecond = 0.16f;

Vec3 Quadratic(const Vec3& a, const Vec3& b, const Vec3& c, float u)
{
    return a * ((1 - u) * (1 - u)) + b * (2 * u * (1 - u)) + c * (u * u);
}

} // namespace

bool RuleFlyOver::Advance(float seconds, size_t pointCount)
{
    const int n = static_cast<int>(pointCount);
    if (n < 3)
        return false;
    m_time += seconds;
    if (m_time <= kPieceSeconds)
        return false;
    m_time -= kPieceSeconds;
    m_piece += 2;
    // A piece takes three points: with an even count the last point begins none.
    if (m_piece + 2 <= n - 1)
        return false;
    m_piece = 0;
    return true;
}

std::optional<Matrix43> RuleFlyOver::Camera(std::span<const Vec3> points) const
{
    const int n = static_cast<int>(points.size());
    const int s = m_piece;
    if (n < 3 || s + 2 > n - 1)
        return std::nullopt;
    const int t = s + 4 > n - 1 ? 0 : s + 2;
    const float u = m_time * (1 / kPieceSeconds);
    const Vec3 eye = Quadratic(points[s], points[s + 1], points[s + 2], u);
    const Vec3 target = Quadratic(points[t], points[t + 1], points[t + 2], u);
    Vec3 d = target - eye;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = length > 0 ? d * (1.0f / length) : Vec3{};
    // The camera looks down at the start and the turns of the path, and comes up along the straights.
    const int m = (n - 1) / 2;
    float h = kLevelLook;
    if (s == 0 || s == m - 4 || s == m)
        h = std::clamp(kSteepestLook + kLookTurnPerSecond * m_time, kSteepestLook, kLevelLook);
    else if (s == m - 6 || s == m - 2 || s == n - 3)
        h = std::clamp(kLevelLook - kLookTurnPerSecond * m_time, kSteepestLook, kLevelLook);
    return VAimMatrix(eye, eye + Vec3{d.x, h, d.z});
}
