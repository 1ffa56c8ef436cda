// The camera of an avatar view. It circles the origin, goes where it is dragged, and can find its way back to rest.
#pragma once

#include "base/math/matrix43.h"

class OrbitCamera {
public:
    /// Radians. A negative pitch looks down from above.
    struct Angles {
        float pitch = 0;
        float yaw = 0;
    };

    /// Jumps to new rest angles.
    void SetRest(Angles rest) { m_angles = m_rest = rest; }
    /// Makes the present distance the one to return to.
    void NoteRestZoom() { m_restZoom = m_zoomTarget = m_zoom; }
    /// Has the next Idle start the way there.
    void SetRestYaw(float yaw);
    /// Added to how far the camera may sink below its rest.
    void SetPitchOffset(float offset) { m_pitchOffset = offset; }

    void SetZoomRange(float minimum, float maximum);
    /// With `snap` it is there at once, even outside the range.
    void SetZoom(float distance, bool snap);

    // The user's moves
    void AddZoom(float delta);
    /// A pitch that would pass its limits stays as it is.
    void Drag(Angles change);

    /// Time in which the user does nothing. Ten seconds of it start the way back.
    void Idle(float seconds);
    void Update(float seconds);

    bool IsAtRest() const { return m_mode == Mode::AtRest; }
    const Angles& GetAngles() const { return m_angles; }
    float GetZoom() const { return m_zoom; }
    /// Its right, up and forward axes and its position.
    Matrix43 GetPlacement() const;

private:
    enum class Mode { Returning, Moved, AtRest };

    static constexpr float kUsualZoom = 20;

    void NoteMove();
    void StartReturn();
    void Return(float seconds);
    void WrapAroundRest();

    Mode m_mode = Mode::AtRest;
    Angles m_angles, m_rest;
    float m_pitchOffset = 0;
    float m_idleSeconds = 0;

    float m_zoom = kUsualZoom, m_zoomTarget = kUsualZoom, m_restZoom = kUsualZoom;
    float m_minimumZoom = 15, m_maximumZoom = 25;
};
