// What the round shows of the wind: the wind where the player looks, the indicator arrow's spin and its turn towards
// the wind, and the loudness of the cannon's two cues by the camera's distance from the cannon. The HUD updates it
// each frame while the swing is not being drawn; drawing the arrow waits for the HUD's model.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>

class CWind;
class CBallState;

class CWindIndicator {
public:
    static constexpr float kShownLength = 0.1f;       ///< A shorter wind shows no arrow.
    static constexpr float kCueReach = 960.0f;        ///< Past it the cannon is not heard.
    static constexpr float kRestAngle = 0.017453292f; ///< The arrow rests within a degree of the wind.

    CWindIndicator(const CWind& wind, const CBallState& ball);

    /// `lookAxis` is the aim direction in the overhead view, else the camera's forward axis. After an absolute wind
    /// the arrow starts afresh.
    void Update(float dt, const Vec3& cameraPosition, const Vec3& lookAxis);
    /// An absolute wind starts the arrow afresh.
    void Reset();
    bool IsShown() const { return referenceWind.Length() >= kShownLength; }

    Vec3 referenceWind; ///< At the ball while a shot is replayed, else at the camera.
    float spin = 0;     ///< Radians, 0 to 2 pi.
    float yaw = 0;      ///< Radians, -pi to pi.

private:
    const CWind& m_wind;
    const CBallState& m_ball;
    uint32_t m_absoluteWinds;
};
