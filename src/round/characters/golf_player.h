// The golfers of a round ("Player"): one character per player slot, of whom normally only the player whose turn it is
// shows. The core holds the characters and their clocks; the pieces are the motions and their notes with the swing
// and the power shot (player_motions.cpp), the message table (player_messages.cpp), the stance (player_stance.cpp)
// and the drawing (player_render.cpp).
#pragma once

#include "avatar/character_model.h"
#include "engine/core/devices/light.h"
#include "engine/core/devices/pixels.h"
#include "engine/core/images/dib.h"
#include "particles/fx_object.h"
#include "round/characters/stance.h"
#include "round/shot/club_models.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCourseCollision;
class CSwingLightTrail;
class VDib;
class VFrame;
class VModel;
struct VMotion;

/// An image that "*ptex(" paints onto a character's skin.
struct SkinImageRecord {
    std::string fileName;
    std::unique_ptr<VDib> image; ///< Decoded the first time it is applied.
    VPixelRect rect;             ///< What the image covers of the skin.
    bool uploaded = false;
};

/// The clock and placement of one slot's character.
struct PlayerSlotMotion {
    enum Flag : uint32_t {
        kPlace = 0x1,
        kPose = 0x2, ///< Also: the motion runs.
        kFeet = 0x8,
        kBodyPose = 0x10,
        kClubPose = 0x20,
        kShade = 0x40,
        kClubHidden = 0x80,
        kClubLocked = 0x100,
        kHead = 0x200,
    };
    enum SwingState : int32_t { kReady = 0, kSwinging = 2, kPowerBuilding = 3, kPowerArmed = 4 };

    float time = 0;
    const VMotion* motion = nullptr;
    Matrix43 transform;
    bool visible = false;
    std::string queuedMotion; ///< Empty for none.
    uint32_t flags = 0;
    int32_t swingState = kReady;
    std::array<float, 16> impactTimes{};
    SkinImageRecord* pendingImage = nullptr;
    SkinImageRecord* appliedImage = nullptr;
    float alpha = 1;
    float alphaRate = 0; ///< Per second.
};

/// The swing table: the swing motions by index, for the impact times.
extern const std::array<const char*, 16> kSwingMotions;
/// The course whose air is cold enough to show the golfers' breath: number 8, by day or by night.
bool IsBreathCourse(uint8_t course);
/// The motion prefix of a club kind.
const char* ClubPrefix(ClubKind kind);

class CGolfPlayer : public IActor, public HeldRound {
    DECLARE_CLASS(CGolfPlayer, IActor);

public:
    static constexpr int kSlots = 4;
    /// The flags of a golfer's shadow group: a target of sixteen units.
    static constexpr uint32_t kShadowSize16 = 0x10;

    CGolfPlayer();
    ~CGolfPlayer() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void OnReset() override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// Which model a slot's club kind shows; unless told, the club models of the slot's club set.
    std::function<VModel*(uint8_t slot, ClubKind kind)> clubModels;
    VModel* ClubFor(int slot, ClubKind kind) const;
    /// The item of the slot's club set that is its club of this kind; 0 when the set has none.
    ItemTypeId ClubItemFor(int slot, ClubKind kind) const;
    /// The character's scale for what is placed relative to it; 1 without one.
    float CharacterScale(int slot) const;

    /// The collision world that the golfers stand in and whose ball they play; their round's unless told.
    void SetWorld(CCourseCollision* world) { m_world = world; }
    CCourseCollision& CollisionWorld() const;

    // Motions and notes (player_motions.cpp)

    /// A negative offset counts from the end (but not before the start); slot -1 is the current one.
    void PlayMotion(std::string_view name, float offset, int slot = -1);
    void FireMotionEvents(const VMotion* motion, float from, float to, int slot, bool atOnce);
    void HandleMotionEvent(std::string_view text, int slot);
    void ChooseReadyMotion();
    /// Writes the coming swing's motion and answers its swing-table index, or -1.
    int ChooseSwingMotion();
    void MeasureImpactTimes();
    void PlayShotSounds(int slot);
    void AttachNodeEffects(int slot, bool clear);
    void RequestSkinImage(int slot, std::string_view fileName);

    // The stance (player_stance.cpp)

    void MeasureStanceTable(int slot = -1);
    void TakeStance();
    uint8_t CountStanceDirections(const Vec3& ball);

    // Drawing (player_render.cpp)

    void RefreshShade(int slot = -1);

    // What the tests and the other pieces read.
    CCharacterModel* Model(int slot);
    PlayerSlotMotion& Slot(int slot) { return m_slots[size_t(slot)]; }
    int CurrentSlot() const;
    const StanceOffset& StanceFor(int slot, ClubKind kind) const { return m_stanceTable[size_t(slot)][size_t(kind)]; }
    float Lean() const { return m_lean; }
    bool NoStance() const { return m_noStance; }
    float Yaw() const { return m_yaw; }
    const Vec3& Position() const { return m_position; }
    const Matrix43& Facing() const { return m_facing; }
    const std::string& SwingMotion() const { return m_swingMotion; }
    const std::string& Prefix() const { return m_clubPrefix; }
    bool TrailOn() const { return m_trailOn; }
    bool Shown() const { return m_shown; }
    bool SeeThrough() const { return m_seeThrough; }
    VModel* ClubModel() const { return m_clubModel; }

private:
    /// The round's club sets' models, which this golfer loads unless `clubModels` says otherwise; null outside a
    /// round.
    CClubModels* Models() const;
    friend struct PlayerMessageRows;

    PlayerSlotMotion& Current() { return m_slots[size_t(CurrentSlot())]; }
    bool SlotPlays(int slot) const;
    ClubKind CurrentKind() const;
    std::string ReadyMotionName() const;
    void SetPowerShot(bool armed, bool progressOne);
    void UpdatePowerKey(float seconds);
    void UpdateMotionEnd(int slot);
    void ToggleClub(bool visible);
    void ShowCurrent(bool shown);
    void RunEffectWord(class EventReader& reader, int slot);

    // player_render.cpp
    void RenderCurrent();
    void RenderPoses();
    void PlaceClub(int slot);
    void PlaceFeetAndHead();
    void ApplyPendingImage(int slot);
    void PoseSlot(int slot);
    /// Puts the slot's name tag and emoticon over the golfer's head, as the main view sees it.
    void PlaceIcon(int slot);
    /// Lights a body or a club, refreshing the shade first when the pose asks for it.
    void Light(VModel& model, int slot, uint32_t poseFlag);
    void ClearNodeEffects();
    /// The breath on the cold course and the high rank's sparkle, for the player whose turn begins.
    void AttachTurnEffects(int slot);
    /// Whether the slot is the local player's or his partner's.
    bool OnLocalSide(int slot) const;
    /// The match rounds' shadow group of each slot, disabled until a pose shows it; online only the local side's.
    void AddMatchShadows();
    /// Shows a slot's whole character standing at a point in a motion, as the poses after a hole do.
    void StandForPose(int slot, const Vec3& ground, std::string_view motion);
    /// The poses' light: the scene's sun, its direction and its ambient colour.
    void TakeSunLighting();

    // player_messages.cpp
    void Swing();
    void Sidestep(float delta);
    void TurnSetup();
    void StartSwing();
    void EquipItem(ItemTypeId item);
    void AwardPoses();
    void RebuildOwn();
    void SetClubSet(ItemTypeId clubSet, bool measure);
    void HoleResultPose(int code, const Vec3& spot, std::string_view motion, std::string_view partnerMotion);

    CCourseCollision* m_world = nullptr;
    std::vector<FxHandle> m_spriteEffects;
    std::vector<FxHandle> m_sequenceEffects;
    VModel* m_clubModel = nullptr;
    std::unique_ptr<CSwingLightTrail> m_trail;
    Matrix43 m_facing;
    Vec3 m_position;
    float m_yaw = 3.14159265f;
    std::vector<std::unique_ptr<CCharacterModel>> m_models;
    std::array<PlayerSlotMotion, kSlots> m_slots;
    float m_stanceDistance = 0;
    VFrame* m_clubNearFrame = nullptr;
    VFrame* m_clubFarFrame = nullptr;
    Vec3 m_trailNear, m_trailFar;
    bool m_trailOn = false;
    bool m_shown = true;
    bool m_noStance = false;
    std::string m_clubPrefix;
    std::string m_swingMotion;
    uint32_t m_shotFlags = 0; ///< The special shot's bits of the swing that was chosen last, whose sounds it plays.
    bool m_wasStepping = false, m_stepping = false;
    std::array<StanceRow, kSlots> m_stanceTable{};
    float m_lean = 0;
    VFrame* m_leftFoot = nullptr;
    VFrame* m_rightFoot = nullptr;
    float m_headAngle = 0;
    bool m_seeThrough = false;
    VLight m_lighting;
    Matrix43 m_lockedClub;
    bool m_suppressLock = false;
    float m_pinDistance = 0;
    std::map<std::string, SkinImageRecord, std::less<>> m_textureImages;
    bool m_prepEndPlaying = false;
    VFrame* m_headFrame = nullptr;
    std::array<std::string, kSlots> m_keys; ///< The world scene's "PLAYER_%d".
};
