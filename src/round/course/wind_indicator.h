// What the round shows of the wind: the wind where the player looks, the indicator arrow's spin and its turn towards
// the wind, and the loudness of the cannon's two cues by the camera's distance from the cannon. The HUD updates it
// each frame while the swing is not being drawn, and draws the arrow with the model that it holds.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/devices/light.h"
#include "task/app_services.h"

#include <cstdint>

class CWind;
class CBallState;
class VModel;
class VRenderView;

class CWindIndicator {
public:
    static constexpr float kShownLength = 0.1f;       ///< A shorter wind shows no arrow.
    static constexpr float kCueReach = 960.0f;        ///< Past it the cannon is not heard.
    static constexpr float kRestAngle = 0.017453292f; ///< The arrow rests within a degree of the wind.

    /// The cannon's cues play on the services' sounds; the options tell whether the vertices are processed in software.
    CWindIndicator(const CWind& wind, const CBallState& ball, const AppServices& services);

    /// `lookAxis` is the aim direction in the overhead view, else the camera's forward axis. After an absolute wind
    /// the arrow starts afresh.
    void Update(float dt, const Vec3& cameraPosition, const Vec3& lookAxis);
    /// An absolute wind starts the arrow afresh.
    void Reset();
    bool IsShown() const { return referenceWind.Length() >= kShownLength; }
    /// Draws the arrow model into the view from a camera of its own, centred on the screen point (x, y), and gives
    /// the view back the round's camera and its field of view. Nothing while the wind here is too weak to show.
    /// `overheadView` looks straight down.
    void Render(VModel* model, float x, float y, VRenderView& view, bool overheadView) const;

    Vec3 referenceWind; ///< At the ball while a shot is replayed, else at the camera.
    float spin = 0;     ///< Radians, 0 to 2 pi.
    float yaw = 0;      ///< Radians, -pi to pi.
    /// White, from above and behind the arrow.
    VLight light{VLightKind::Directional, {0, -0.70710677f, 0.70710677f}, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

private:
    const CWind& m_wind;
    const CBallState& m_ball;
    AppServices m_services;
    uint32_t m_absoluteWinds;
};
