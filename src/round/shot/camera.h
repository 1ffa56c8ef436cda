// The aim control of a round ("Camera"): it owns the aim of the shot being prepared and the player's own views before
// it. The arrow keys and the camera ring turn the aim; the view is raised, walked and flown; a click on the overhead
// view aims there or moves the ball; the landing-spot view and the hole's fixed cameras are a key away; and every
// client's shown aim follows the player who aims. Each change of the aim is told to the other aiming aids.
//
// The core below holds the state and the aim; camera_keys.cpp reads the keys and runs the ramps, course_click.cpp
// handles the overhead click, camera_views.cpp the raised, walked, landing-spot and course-camera views.
#pragma once

#include "base/math/matrix43.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/aim_input.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <functional>

class CBallState;
class CClubSet;
class CCourseCollision;
class RoundDocument;
class VRenderView;

/// What the aim control keeps between updates. Angles in radians, positions in world units, y up.
struct AimViewState {
    int32_t turnDir = 0; ///< 1 left (a positive angle), -1 right.
    float autoTurnTotal = 0;
    float autoTurnLeft = 0; ///< A click's turn runs while its magnitude is at least kAngleEpsilon.
    int32_t liftDir = 0;
    int32_t moveDir = 0;
    float turnRamp = 0, liftRamp = 0, moveRamp = 0; ///< Speed factors, 0..1.
    int32_t lastTurnDir = 0, lastLiftDir = 0, lastMoveDir = 0;
    Vec3 eye, lookAt;
    float level = 0; ///< (eye height - heightBase) / 192.
    float raise = 0; ///< 0..1 - floorLevel.
    float heightTop = 192;
    float heightBase = 0; ///< The collision world's floor level.
    bool movedAway = false;
    float originLevel = 0;
    float floorLevel = 0;
    bool enabled = false;
    float inputDelay = 0; ///< Seconds in which turning, raising and walking are ignored.
    bool ringMode = false;
    float panOffset = 0;  ///< -10..10, in a course camera.
    float tiltOffset = 0; ///< -5..5.
    float sendTimer = 0;  ///< Seconds into the aim packet's slot.
    bool aimDirty = false;
    float shownAim = 0;  ///< While another player aims.
    float targetAim = 0; ///< That player's last aim.
    Vec3 spotFrom;
    float spotFromPitch = 0;
    Vec3 spotEye;
    float spotPitch = 0;
    Vec3 spotStep; ///< Per second.
    float pitchNow = 0;
    float spotTime = 0; ///< 0..kSpotGlideSeconds.
    bool spotGliding = false;
};

class CCamera : public IActor, public HeldRound {
    DECLARE_CLASS(CCamera, IActor);

public:
    static constexpr float kAngleEpsilon = 1e-5f;
    static constexpr float kFollowRate = kPi / 180 * 60 * 0.5f; ///< Radians a second.
    static constexpr float kAimPacketSeconds = 2.0f;
    static constexpr float kTurnRate = kPi / 180 * 60;
    static constexpr float kAutoTurnFactor = 4.0f;
    static constexpr float kLevelBand = 192.0f;
    static constexpr float kClickDeadZone = 10.0f; ///< Pixels around the ball.
    static constexpr float kBallMoveLead = 25.6f;  ///< How much nearer to the cup a moved ball may lie.
    static constexpr float kWalkSpeed = 400.0f;
    static constexpr float kOverheadFloor = 16.0f;
    static constexpr float kOverheadCeiling = 2560.0f;
    static constexpr float kOverheadSlowBand = 300.0f;
    static constexpr float kSnapBackHeight = 3.2f;
    static constexpr float kSnapBackDelay = 0.25f;
    static constexpr float kSpotHeight = 30.0f, kSpotBehind = 60.0f;
    static constexpr float kSpotPitch = -15.0f * kPi / 180;
    static constexpr float kSpotGlideSeconds = 1.2f;
    static constexpr float kCourseCameraLook = 10.0f;
    static constexpr float kCourseCameraSpeed = 5.0f;
    static constexpr float kPanLimit = 10.0f, kTiltLimit = 5.0f;

    /// The round's world, clubs and main view, the app's output, and the input of `ReadAimInput`.
    CCamera();
    ~CCamera() override;

    /// For a test or a second world.
    void Bind(CCourseCollision& world, CClubSet& clubs, VRenderView* view, IAimOutput* output);
    void SetInputSource(std::function<AimInput()> source) { m_source = std::move(source); }

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnMessage(const ActorMessage& message) override;

    /// One update with this frame.
    void Step(float seconds, const AimInput& input);

    AimViewState view;

private:
    /// The round's own world, clubs and main view, unless others were bound.
    void BindRound();
    uint32_t State() const;
    void SetRoundState(uint32_t state);
    Vec3 AimForward() const;
    float LevelOf(float height) const;
    float ViewPitch() const;
    void LookAt(const Vec3& eye, const Vec3& target);
    void TellAimChanged(float delta);
    void TellRule(uint32_t state);
    void SaveViewByte(uint8_t value);

    // The aim and its synchronisation.
    void SetupAimView();
    void SetAim(float delta);
    void Turn(float angle);
    void FollowRemote(float seconds);
    void StepAimPacket(float seconds);

    // Keys and ramps.
    void ReadKeys(float seconds);
    void AutoTurnStep(float seconds);
    void UpdateRamps(float seconds);
    void CourseClick();

    // The player's views.
    void Lift(float d);
    void Walk(float d);
    void StepSpotView(float seconds);
    void SetupSpotView(bool atOnce);
    void StepCourseCameras(float seconds);
    void Pan(float d);
    void Tilt(float d);

    CCourseCollision* m_world = nullptr;
    CClubSet* m_clubs = nullptr;
    VRenderView* m_view = nullptr;
    CAppAimOutput m_appOutput{*this};
    IAimOutput* m_output = &m_appOutput;
    std::function<AimInput()> m_source = [this] { return ReadAimInput(FindRound(), Services()); };
    const AimInput* m_in = nullptr; ///< During a step or a message.
};
