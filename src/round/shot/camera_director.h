// The round's camera outside aiming: it films the shot from the recorded flight, the hole's opening fly-around, the
// caddie's chance call and the poses and ceremonies (through camera animations), and writes `SceneCamera` each frame.
//
// The core here starts views, chooses the follow-up of a shot, runs the frame step, reads the view keys, shakes and
// plays the rushing wind. Each camera mode is one row of a table (camera_modes.cpp): the data it starts with and the
// rule that moves it each frame. The camera animations are in camera_animation.cpp.
#pragma once

#include "base/math/matrix43.h"
#include "base/math/quaternion.h"
#include "engine/core/common/engine_object.h"
#include "round/shot/camera_director_host.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class CBallState;
struct BallSample;

class CCameraDirector : public VObject {
public:
    /// Mode numbers with a name of their own.
    enum Mode : int {
        kDefaultMode = 0,
        kCaddieMode = 10,
        kObjectHitMode = 14,
        kLookAtMode = 21,
        kMissMode = 22,
        kPuttMode = 100,
        kFollowMode = 202,
        kOpeningMode = 203,
        kToAimMode = 204,
        kRandomView = -1,
    };
    static constexpr uint32_t kObjectHitFlag = 1u << 29;
    static constexpr uint32_t kShakeFlag = 1u << 31;
    static constexpr float kBaseFieldOfView = Radians(55);

    /// The camera of `round`'s shots. Without a host the game's answers are used; without a ball the round's ball.
    /// Without a host, the game's answers about `round` with the services given.
    explicit CCameraDirector(RoundDocument& round, ICameraDirectorHost* host = nullptr, CBallState* ball = nullptr,
                             const AppServices& services = {});
    ~CCameraDirector() override;

    /// A new shot's camera in the mode, or in a random selectable view for `kRandomView`.
    void StartShotView(int view);
    /// The same with the seed that every random choice of the shot derives from, in place of a drawn one.
    void StartShotView(int view, int seed);
    /// The next selectable view; with `keepRecord` the recorded sequence of the last showing instead.
    void NextView(bool keepRecord);
    /// Turns the view towards a point and back to the frame over 3 s.
    void FollowTarget(const Matrix43& frame, const Vec3& point);
    /// Watches the ball from a fixed place, and ignores every mode change until `StopLookAtPoint`.
    void LookAtPoint(const Vec3& position);
    void StopLookAtPoint() { m_lookAtLock = false; }
    /// Forgets the view that the shot's follow-up would switch to next, as when the shot is taken back.
    void DropPendingView() { m_pendingMode = -1; }
    /// `place` first puts the eye back on the shot frame and restarts the mode clock.
    void SetModeCallback(int mode, bool place);

    /// Once a frame; `stepFraction` is the share of the replay step already shown.
    void Update(float seconds, float stepFraction);
    void HandleKeys(float seconds);
    void ResetWindSound();
    void StartShake();

    // Camera animations.
    void LoadCharacterCameras();
    ICameraSet* FindCharacterCamera(uint32_t characterId) const;
    /// Source 0: the current player's set, 1: the award set. The length in seconds, or -1 without such a motion.
    float RankCamera(int source, std::string_view motion, const Vec3& offset);

    // What the round rules and the console read and write.
    float zoomOffset = 0;
    float yawOffset = 0;
    float pitchOffset = 0;
    bool manualView = false;
    bool randomView = false;
    bool cameraChecking = true;
    bool caddieRunning = false; ///< The caddie runs after the ball.
    int mode = kDefaultMode;
    int view = kDefaultMode;

    // Read by tests and the rig.
    const Vec3& Eye() const { return m_eye; }
    const Vec3& Target() const { return m_target; }
    float FieldOfView() const { return m_fieldOfView; }
    int Seed() const { return m_seed; }
    uint32_t Flags() const { return m_flags; }
    bool IsAnimating() const { return m_animActive; }
    bool HasUpdateRule() const { return m_updateRule != nullptr; }
    const std::vector<int>& ModeRecord() const { return m_modeRecord; }
    /// For a test that must know the draw.
    void SetSeed(int seed) { m_seed = seed; }

private:
    using Rule = void (CCameraDirector::*)(float seconds, float fraction);
    using Start = void (CCameraDirector::*)();
    struct ModeRow {
        int mode;
        Start start; ///< Null: none.
        Rule update;
    };
    struct CharacterCamera {
        uint32_t characterId = 0;
        std::unique_ptr<ICameraSet> set;
    };
    struct Marks {
        int apex, landing, roll, last, first;
    };

    static const ModeRow* FindMode(int mode);
    static int PickWeighted(int seed, bool putting);

    void ResetModeClock();
    void ChooseFollowUpMode();
    void BuildPath();
    bool IsReplayOver();
    void UpdateShake();
    void UpdateWindSound();
    void StepAnimation(bool& posed, Vec3& animatedUp);
    void WriteTurnedCamera(const Matrix43& rows, const Vec3& from);

    // What the modes read.
    const BallSample& SampleAt(int index) const;
    Vec3 SamplePosition(int index) const;
    Marks SampleMarks() const;
    Vec3 Ball() const;
    Vec3 Cup() const;
    float Aim() const;
    float SideSign() const { return m_seed % 2 != 0 ? 1.0f : -1.0f; }
    int SeedEleven() const { return m_seed % 11; }
    /// The flight's share shown: t of the modes.
    float FlightFraction(float fraction) const;
    Vec3 EvalBezier(float t) const;
    void LookAtBallThenRise(float fraction);

    // Start data (camera_modes.cpp).
    void StartMode1();
    void StartMode3();
    void StartStation();
    void StartMode9();
    void StartMode12();
    void StartMode13();
    void StartMode14();
    void StartMode18();
    void StartMode21();
    void StartMode22();
    void StartMode101();
    void StartMode102();
    void StartMode103();
    void StartMode106();
    void StartMode107();
    void StartMode108();
    void StartMode109();
    void StartMode110();
    void StartMode111();
    void StartMode202();
    void StartMode203();
    void StartMode204();

    // Update rules (camera_modes.cpp).
    void RuleDefault(float seconds, float fraction);
    void RuleMode1(float seconds, float fraction);
    void RuleMode2(float seconds, float fraction);
    void RuleMode3(float seconds, float fraction);
    void RuleStation(float seconds, float fraction);
    void RuleMode8(float seconds, float fraction);
    void RuleMode9(float seconds, float fraction);
    void RuleCaddie(float seconds, float fraction);
    void RuleMode11(float seconds, float fraction);
    void RuleMode12(float seconds, float fraction);
    void RuleMode13(float seconds, float fraction);
    void RuleMode14(float seconds, float fraction);
    void RuleMode18(float seconds, float fraction);
    void RuleLookAtBall(float seconds, float fraction);
    void RuleMode22(float seconds, float fraction);
    void RulePutt(float seconds, float fraction);
    void RuleMode101(float seconds, float fraction);
    void RuleLeavingView(float seconds, float fraction);
    void RuleMode110(float seconds, float fraction);
    void RuleMode111(float seconds, float fraction);
    void RuleFollow(float seconds, float fraction);
    void RuleOpening(float seconds, float fraction);
    void RuleToAim(float seconds, float fraction);
    void PlayPassBy(bool trailing);

    static const ModeRow kModes[];

    RoundDocument& m_round;
    CAppCameraDirectorHost m_appHost;
    ICameraDirectorHost& m_host;
    CBallState& m_ball;

    Rule m_updateRule = nullptr;
    Vec3 m_eye;
    Vec3 m_target;
    int m_pendingMode = -1;
    uint32_t m_flags = 0;
    float m_apexSample = -1;
    float m_landingSample = -1;
    float m_sampleCount = 0;
    float m_startSample = -1;
    float m_currentSample = 0;
    int m_eventStep = 0;
    int m_modeStartStep = -2;
    int m_currentStep = 0;
    Matrix43 m_shotFrame;
    Matrix43 m_cameraFrame;
    std::array<Vec3, 4> m_path{};
    Vec3 m_station;
    float m_targetRise = 5;
    float m_cameraTime = 0;
    float m_shakeLastStep = 0;
    float m_shakeStart = 0;
    float m_windCheckTime = 0;
    bool m_cupReached = false;
    bool m_passSoundPlayed = false;
    int m_windSoundState = 0;
    float m_modeAngle = 0;
    Matrix43 m_followFrame;
    bool m_animActive = false;
    Vec3 m_animOffset;
    std::array<CharacterCamera, 4> m_characterCameras;
    std::unique_ptr<ICameraSet> m_rankCamera;
    bool m_rankCameraTried = false;
    ICameraSet* m_animSet = nullptr;
    const CameraMotion* m_animMotion = nullptr;
    Vec3 m_ballAtFrame;
    VQuaternion m_fromRotation;
    VQuaternion m_toRotation;
    Vec3 m_fromPosition;
    Vec3 m_toPosition;
    float m_flyDistance = 80;
    float m_flyHeight = 15;
    float m_transitionTime = -1;
    float m_fieldOfView = kBaseFieldOfView;
    bool m_groundClamp = true;
    bool m_nearZoom = false;
    std::vector<int> m_modeRecord;
    int m_recordIndex = -1;
    int m_seed = 0;
    bool m_lookAtLock = false;
};

/// The slerp of the aim transition: not renormalised, and linear between nearly equal orientations.
VQuaternion CameraSlerp(VQuaternion from, const VQuaternion& to, float u);
