#include "avatar/view/orbit_camera.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHighestAboveRest = Radians(60);
constexpr float kLowestBelowRest = Radians(15);
constexpr float kSecondsBeforeReturn = 10;
constexpr float kReturnSpeed = kPi; ///< Of pitch and yaw together.
constexpr float kZoomSpeed = 15;

/// The same direction as `angle`, within half a turn of `centre`.
float Near(float centre, float angle)
{
    const float away = angle - centre;
    return away > -kPi && away <= kPi ? angle : centre + std::remainder(away, 2 * kPi);
}

} // namespace

void OrbitCamera::SetRestYaw(float yaw)
{
    // It comes from another player's client.
    if (!std::isfinite(yaw))
        return;
    m_rest.yaw = Near(0, yaw);
    WrapAroundRest();
    m_mode = Mode::Moved;
    m_idleSeconds = kSecondsBeforeReturn;
}

void OrbitCamera::SetZoomRange(float minimum, float maximum)
{
    m_minimumZoom = minimum;
    m_maximumZoom = std::max(minimum, maximum);
}

void OrbitCamera::SetZoom(float distance, bool snap)
{
    if (snap)
        m_zoom = m_zoomTarget = distance;
    else
        m_zoomTarget = std::clamp(distance, m_minimumZoom, m_maximumZoom);
}

void OrbitCamera::AddZoom(float delta)
{
    SetZoom(m_zoomTarget + delta, false);
    NoteMove();
}

void OrbitCamera::Drag(Angles change)
{
    const float fromRest = m_angles.pitch + change.pitch - m_rest.pitch;
    if (fromRest > -kHighestAboveRest && fromRest < kLowestBelowRest + m_pitchOffset)
        m_angles.pitch += change.pitch;
    m_angles.yaw += change.yaw;
    NoteMove();
}

void OrbitCamera::NoteMove()
{
    m_mode = Mode::Moved;
    m_idleSeconds = 0;
}

void OrbitCamera::Idle(float seconds)
{
    m_idleSeconds += seconds;
    if (m_idleSeconds > kSecondsBeforeReturn && m_mode == Mode::Moved)
        StartReturn();
}

void OrbitCamera::StartReturn()
{
    if (IsNearZero(m_rest.pitch - m_angles.pitch) && IsNearZero(m_rest.yaw - m_angles.yaw)) {
        m_mode = Mode::AtRest;
        return;
    }
    m_zoomTarget = m_restZoom;
    m_mode = Mode::Returning;
}

// Along a straight line, so that pitch and yaw arrive together. The whole way decides when: one angle's share of a step
// may be too small to change a float.
void OrbitCamera::Return(float seconds)
{
    const Angles way{m_rest.pitch - m_angles.pitch, m_rest.yaw - m_angles.yaw};
    const float length = std::abs(way.pitch) + std::abs(way.yaw);
    const float stride = kReturnSpeed * seconds;
    if (length <= stride) {
        m_angles = m_rest;
        m_mode = Mode::AtRest;
    } else {
        m_angles.pitch += way.pitch * stride / length;
        m_angles.yaw += way.yaw * stride / length;
    }
}

void OrbitCamera::Update(float seconds)
{
    if (m_mode == Mode::Returning)
        Return(seconds);
    const float reach = kZoomSpeed * seconds;
    m_zoom = std::clamp(m_zoomTarget, m_zoom - reach, m_zoom + reach);
    WrapAroundRest();
}

void OrbitCamera::WrapAroundRest()
{
    m_angles = {Near(m_rest.pitch, m_angles.pitch), Near(m_rest.yaw, m_angles.yaw)};
}

// Tilted first and then turned, so that the horizon stays level from every side.
Matrix43 OrbitCamera::GetPlacement() const
{
    Matrix43 placement = Matrix43::Rotation(Axis::X, m_angles.pitch) * Matrix43::Rotation(Axis::Y, m_angles.yaw);
    placement.translation = placement.zAxis * -m_zoom;
    return placement;
}
