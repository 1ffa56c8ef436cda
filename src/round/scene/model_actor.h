// A light-weight animated model of the round: one model file with a motion clock that chains motions, the notes of its
// animations (sounds, effects, texture swaps, hiding), a head that turns toward a point, a flight that follows the
// ball, and light from the course's sun. Its owner makes it from an option text such as "*pet coin.pet *shadow 0",
// calls Update and Render itself each frame, and deletes it. The caddie, the flowers, the coins and the particles'
// "*pet" models are model actors.
//
//     CModelActor actor("*pet pinkflower01.pet");
//     if (actor.GetModel()) {
//         actor.SetPosition(spot);
//         actor.PlayMotion("idle", false);
//     }
//     ...each frame: actor.Update(seconds); actor.Render();
#pragma once

#include "avatar/events/texture_swaps.h"
#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"
#include "round/sim/round_world.h"

#include <string>
#include <string_view>

class CWaveSoundTable;
class EventReader;
class VFrame;
class VModel;
struct VMotion;

class CModelActor : private HeldRound {
public:
    /// `flags` bits.
    static constexpr uint32_t kRootGathered = 0x1; ///< A root offset was gathered in this step.
    static constexpr uint32_t kRootMotion = 0x2;   ///< The motion moves the actor.
    static constexpr uint32_t kPlaying = 0x4;
    static constexpr uint32_t kChanged = 0x10; ///< Placed anew since the last draw.
    static constexpr uint32_t kHeadTurning = 0x20;
    static constexpr uint32_t kHidden = 0x2000;

    enum FlightState : int32_t { FLY_RISING = 0, FLY_CRUISING = 1, FLY_LANDING = 2 };

    /// Reads "*pet %s" (the model file) and "*shadow %d". The round, when there is one, gives the light under the
    /// course's shade, the ball that a flier follows, the ground it lands on, the shadows and the chance cues.
    /// `plainModel` asks the resource manager for a model that is drawn in software, as the particles want theirs.
    /// Its motions' sounds play on `sounds`, none without.
    explicit CModelActor(std::string_view options, RoundDocument* round = nullptr, CWaveSoundTable* sounds = nullptr,
                         bool plainModel = false);
    virtual ~CModelActor();
    CModelActor(const CModelActor&) = delete;
    CModelActor& operator=(const CModelActor&) = delete;

    virtual void Render();
    virtual void Update(float seconds);

    void ParseOptions(std::string_view text);
    /// Null when the file does not load.
    VModel* GetModel() const { return m_model; }

    // Motions

    /// An unknown name stops the clock. `carryOver` moves the actor by the whole root travel of the motion before.
    void PlayMotion(std::string_view name, bool movesActor, float startOffset = 0.0f, bool carryOver = false);
    /// Played instead of the chained motion when the current one ends; names of up to 31 bytes.
    void QueueMotion(std::string_view name, bool movesActor);
    /// Poses and places the model now, as Render would.
    void ApplyPose();
    const VMotion* CurrentMotion() const { return m_motion; }
    /// On the model's timeline, in seconds.
    float MotionTime() const { return m_motionTime; }
    bool IsPlaying() const { return (m_flags & kPlaying) != 0; }
    void SetMotionSpeed(float speed) { m_motionSpeed = speed; }
    void SetRootMotionScale(float scale) { m_rootMotionScale = scale; }

    // Placement

    /// Stops root motion from moving the actor.
    void SetPosition(const Vec3& position);
    /// About x, then y, then z. It drops an earlier scale: set the scale after the rotation.
    void SetRotation(const Vec3& angles);
    void SetYaw(float angle);
    /// Turns only what is drawn, not the actor's own axes.
    void SetVisualRotation(const Vec3& angles);
    /// Turns the drawn axes further by the matrix.
    void ApplyRotation(const Matrix43& rotation);
    void SetScale(float scale);
    const Vec3& Position() const { return m_position; }
    const Matrix43& Orientation() const { return m_orientation; }
    const Matrix43& WorldMatrix() const { return m_world; }
    const Vec3& Angles() const { return m_angles; }
    float Scale() const { return m_scale; }
    /// What root motion moved the actor by in the last update.
    const Vec3& LastStep() const { return m_lastStep; }
    uint32_t Flags() const { return m_flags; }
    bool IsHidden() const { return (m_flags & kHidden) != 0; }

    /// A frame or named box of the model that the flight keeps above the ground; the caddie names "center".
    void SetName(std::string_view name) { m_name = std::string(name); }
    void SetShadowFlag(int value) { m_shadowFlag = value; }
    int ShadowFlag() const { return m_shadowFlag; }

    // The head, the flight, the light

    /// The point is borrowed; null turns the head back. Null, and nothing stored, when the model has no "Head".
    VFrame* SetLookAtHead(const Vec3* target, bool turnBody);
    float HeadPitch() const { return m_headPitch; }
    float HeadYaw() const { return m_headYaw; }
    /// Flies after the ball toward the point while the motion says "*fly".
    void FlyTo(const Vec3& target);
    FlightState GetFlightState() const { return m_flightState; }
    bool IsFlying() const { return m_flying; }
    float Tilt() const { return m_tilt; }
    /// Lit by the course's sun where it reaches the top of the model, in a round; by plain white elsewhere.
    void UpdateLighting();
    const VLight& MainLight() const { return m_mainLight; }

    /// Not playing, not hidden, the head at rest, speeds 1 and nothing queued.
    void ResetState();
    /// Paints an image over a material's texture, as the motions' "*ptex" does.
    void SwapTexture(std::string_view material, std::string_view image);

    /// Runs the notes of the current motion between two times of the timeline.
    void RunEventsBetween(float from, float to);
    /// Runs one note's words: "*ptex(", "*snd(", "*fly", "*hide", "*show", "*fx(".
    void RunEventText(std::string_view text);

protected:
    /// The motions' "*snd": positional in a round, plain elsewhere.
    virtual void PlayEventSound(std::string_view name);

private:
    void LoadModel(std::string_view file, bool plainModel);
    void AdvanceMotion(float seconds);
    /// The step that the clock actually makes.
    float StepMotion(float seconds);
    void UpdateHead(float seconds);
    void UpdateFlight(float seconds);
    void ApplyTilt();
    /// Ends a tilt: what is drawn turns back to the actor's own axes.
    void LevelOut();
    void TurnHeadFrame();
    void PlaceModel();
    void RunEffect(EventReader& reader);

    CWaveSoundTable* m_sounds;
    VModel* m_model = nullptr;
    VFrame* m_head = nullptr; ///< The model's first frame named with "Head", which turns toward the target.
    int m_shadowFlag = 0;
    const VMotion* m_motion = nullptr;
    float m_motionTime = 0.0f;
    Matrix43 m_orientation;
    Matrix43 m_world;
    Vec3 m_angles;
    Vec3 m_position;
    Vec3 m_lastStep;
    float m_scale = 1.0f;
    FlightState m_flightState = FLY_LANDING;
    bool m_flying = false;
    Vec3 m_flightTarget, m_flightOrigin;
    float m_peak = 0.0f;
    float m_climbSpeed = 0.0f;
    float m_tilt = 0.0f;
    uint32_t m_flags = 0;
    VLight m_mainLight;
    std::string m_name;
    Vec3 m_rootOffset;
    float m_motionSpeed = 1.0f;
    float m_rootMotionScale = 1.0f;
    std::string m_queuedMotion;
    bool m_queuedMoves = false;
    TextureSwapCache m_textureSwaps;
    const Vec3* m_lookAt = nullptr;
    bool m_turnBody = false;
    float m_headPitch = 0.0f, m_headYaw = 0.0f;
    float m_targetPitch = 0.0f, m_targetYaw = 0.0f;
};
