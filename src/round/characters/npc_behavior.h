// One non-player character of the hole: a model with its own motion clock, its frame, its movement and its draw. The
// hole's NPC actor (npc.h) makes them, updates them every frame and passes them the round's triggers and replay
// calls; each registers itself with the world scene when it loads its model, and the scene draws it.
//
// The kinds (npc_kinds.h) change the constants of kNpcKinds and replace some of the operations.
#pragma once

#include "task/app_services.h"

#include "base/math/matrix43.h"
#include "engine/core/render/world_drawable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CCourseCollision;
class RoundDocument;
class VModel;
struct VPose;
struct VMotion;

enum NpcKind : int32_t {
    NK_WANDER = 0,
    NK_DRIFT = 1,
    NK_FLOCK = 2,
    NK_WATCHER = 3,
    NK_WATER_REACTOR = 4,
    NK_BALL_REACTOR = 5,
    NK_SCATTER_FLOCK = 6,
    NK_SANTA = 7,
    NK_FIGHTER = 8,
    NK_PATH_SHOW = 9,
    NK_CAMBIRD = 10,
    NK_UFO_HOUSE = 11,
    NK_PENGUIN = 12,
    NK_GRAZER = 13,
    NK_HERD = 14,
};

/// What a kind's constructor sets after the model has loaded. Angles in radians; a negative value keeps what the
/// model's load left.
struct NpcKindConstants {
    NpcKind kind;
    bool oneShot;
    float speed;
    float turnRate;
    float maxRoll;
    float cellSize;
    float triggerRadius;
    float rollRate;
};

/// The constants of every kind, by kind.
const NpcKindConstants& NpcConstantsOf(NpcKind kind);

/// `CNpcBehavior::flags`.
constexpr uint32_t NPCF_ONE_SHOT = 0x1;

/// `InitInBox` placement flags.
namespace NpcPlacement {
constexpr uint32_t kGroundWithBoxes = 0x1; ///< Dropped onto the ground, the blocking boxes counted.
constexpr uint32_t kGround = 0x2;          ///< Dropped onto the ground without them.
constexpr uint32_t kGrid3D = 0x4;          ///< Roams a grid of cells in three dimensions.
} // namespace NpcPlacement

/// One "*opa" key: the opacity 0..255 that a one-shot NPC has at a time of its motion.
struct NpcOpacityKey {
    float opacity = 0;
    float time = 0;
};

/// What an NPC lives in: the course's ground and ball, and the round that it watches and whose scene draws it.
struct NpcWorld {
    CCourseCollision& collision;
    RoundDocument* round = nullptr;
    AppServices services; ///< Those of the actor that makes the NPC.
};

class CNpcBehavior : public IWorldDrawable {
public:
    static constexpr const char* kDefaultMotion = "NPC_Default";
    static constexpr size_t kReplayRoom = 10;

    /// Loads the model and registers with the round's world scene; `world` gives the ground, the ball and the round.
    CNpcBehavior(NpcKind kind, std::string_view modelFile, const NpcWorld& world);
    /// Leaves the model unregistered and still, for a kind that never shows.
    CNpcBehavior(NpcKind kind, std::string_view modelFile, const NpcWorld& world, bool inert);
    virtual ~CNpcBehavior();
    CNpcBehavior(const CNpcBehavior&) = delete;
    CNpcBehavior& operator=(const CNpcBehavior&) = delete;

    void Draw() override;
    virtual void Update(float seconds);
    virtual void InitOnPath(const std::vector<Vec3>& points, float startTime);
    virtual void InitInBox(const BoundingBox& box, uint32_t flags);
    virtual void Trigger();
    virtual void Move(float seconds);

    void PlayMotion(std::string_view name, float startOffset);
    void FireMotionEvents(const VMotion& motion, float from, float to);
    void RunEventText(std::string_view text);
    void SaveForReplay();
    void RestoreForReplay();
    void DrawDebug();

    bool IsOneShot() const { return (flags & NPCF_ONE_SHOT) != 0; }
    /// Bounds inclusive.
    bool BoxHolds(const Vec3& point) const;
    const Vec3& Position() const { return frame.translation; }
    Vec3 Forward() const { return -frame.zAxis; }
    CCourseCollision& World() const { return *m_world; }
    /// Null for an NPC made without a round.
    RoundDocument* FindRound() const { return m_round; }
    /// The application's services of the actor that made it.
    const AppServices& Services() const { return m_services; }
    /// The number of the grid cell that holds the point.
    int CellOf(const Vec3& point) const;

    uint32_t flags = 0;
    Vec3 boxMin, boxMax;
    VModel* model = nullptr;
    Matrix43 frame;
    float motionTime = 0;
    NpcKind kind;
    const VMotion* motion = nullptr;
    Vec3 target;
    float turnRate = 0;
    float speed = 0;
    float roll = 0;
    float maxRoll = 0;
    float rollRate = 0;
    float cellSize = 48;
    int32_t cellsX = 1, cellsY = 1, cellsZ = 1;
    float cellStepX = 0, cellStepY = 0, cellStepZ = 0;
    int32_t recentCellCount = 0;
    std::vector<int32_t> recentCells;
    uint8_t opacity = 255;
    bool active = false;
    float triggerRadius = 0;
    std::vector<NpcOpacityKey> opacityKeys;
    std::vector<Vec3> pathPoints;
    int32_t pathIndex = 0;
    std::vector<Vec3> recordedTargets;
    uint8_t replayIndex = 0;
    Matrix43 savedFrame;
    float savedTime = 0;
    float savedRoll = 0;
    bool savedActive = false;
    bool recording = false;

protected:
    /// Takes the kind's row of kNpcKinds.
    void ApplyConstants();
    /// Runs the clock: false while nothing more is to be done this frame (no model, inactive, not started, no motion).
    /// `loopByLength` loops a motion by its length instead of its end. Answers whether the motion looped.
    bool RunClock(float seconds, bool& looped);
    /// Takes a target from the replay when one is left: true then.
    bool TakeReplayTarget();
    /// Remembers a chosen target while recording.
    void RecordTarget();
    /// Turns the axis rows about the vertical by the angle.
    static void TurnRows(Matrix43& m, float angle);
    /// The point on the ground below or above, with the floor fallback; `boxes` counts the blocking boxes.
    Vec3 Ground(const Vec3& point, bool boxes) const;
    /// Draws the model at the matrix, culled against the main view, posed by the motion at the clock when `posed` (else
    /// at rest). Draws that take the same pose pass one `shared` place: the first that is seen evaluates it.
    void DrawModelAt(const Matrix43& m, bool posed, const VPose** shared = nullptr);
    /// Whether the NPC option lets NPCs show.
    bool NpcOption() const;
    void ChooseWanderTarget();

private:
    void LoadModel(std::string_view file, bool registered);
    void CreateBoxEffects();
    void ReadOpacityKeys();

    CCourseCollision* m_world;
    RoundDocument* m_round;
    AppServices m_services;
    BoundingBox m_restBounds; ///< Around every motion, at the origin.
};

/// The rows of a frame that faces along `front` (its minus-z row), upright.
Matrix43 NpcFacing(const Vec3& front, const Vec3& position);
