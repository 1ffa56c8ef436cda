// The document of one golf round: the round's data (`RoundDocument`) as a task's document. It fills the owning slots
// with the course data and the course's cues, which it gives its world's collision to tell, and sets the hooks
// through which lower rows ask for the overhead view, the brightness and the players' shot stats. The golf task owns
// it; while that task runs, it is the running round.
#pragma once

#include "community/chat/chat_round.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/state/room_state.h"
#include "round/data/round_document.h"
#include "task/app_services.h"
#include "task/task.h"

#include <functional>
#include <optional>

struct UserInfoRecord;

/// The five shot stats as the tables give them, in the order power, control, impact, spin, curve.
struct ShotStats {
    int32_t power = 0, control = 0, impact = 0, spin = 0, curve = 0;
};

/// Power above 20 costs control and impact; every stat is then kept in its range.
ShotStats AdjustShotStats(ShotStats stats);

/// What the overhead view's camera is placed from.
struct TopViewFacts {
    Vec3 forward;             ///< The aim's forward axis; need not be of unit length.
    Vec3 ball;                ///< Where the ball lies.
    float pinDistance = 0;    ///< From the current player's ball to the pin, heights ignored.
    Vec3 tee, pin;            ///< Of the current hole.
    float clubRange = 0;      ///< World units.
    bool onGreen = false;     ///< The ball lies on the green.
    bool farCategory = false; ///< The club set's distance category is the farthest.
    bool wholeHole = false;   ///< A CONTROL key is held.
    bool lookAhead = false;   ///< The left button is held while this client holds the turn.
    /// The ground under the point one club range ahead; none where no ground face is found.
    std::optional<float> groundAhead;
    float width = 800, height = 600, fieldOfView = 0; ///< The main view's; the angle in radians.
    Matrix43 current;                                 ///< The camera as it stands.
};

/// The camera of the overhead view, looking straight down with the aim up the screen. With `smallMovesOnly` the
/// current camera stays when the new one would be lower than it or more than 32 units away.
Matrix43 TopViewCamera(const TopViewFacts& facts, bool smallMovesOnly);

/// What the camera behind the ball is placed from.
struct ShotCameraFacts {
    float aimYaw = 0, yawOffset = 0, aimPitch = 0;
    Vec3 ball;
    bool onGreen = false;
    bool ownTurn = true;    ///< Whether this client holds the turn; else the camera looks past another's ball.
    float cameraFactor = 1; ///< Of the current player's character.
    float clearance = 3.0f; ///< Least height above the ground.
    /// The ground under a point; none where there is none.
    std::function<std::optional<float>(const Vec3&)> groundBelow;
};

/// The camera behind the ball: the aim's frame (whose translation is the camera) and the view of it, which looks up
/// by the aim's pitch, with the target, distance and height that placed them.
struct ShotCamera {
    Matrix43 aimFrame, view;
    Vec3 target;
    float distance = 0, height = 0;
};
ShotCamera PlaceShotCamera(const ShotCameraFacts& facts);

/// Looks from the aim frame's place along its forward axis, raised by the pitch.
Matrix43 AimMatrix(const Matrix43& aimFrame, float aimPitch);

/// Dresses a slot of the round whatever its level; an outfit that cannot be worn becomes the character's default one.
void DressForRound(CharacterEquip& equip, ItemTypeId character, const PartList& parts, uint8_t hairColour,
                   uint8_t shirtColour);

class CGolfDoc : public CTaskDoc, public RoundDocument, public IChatRound {
    DECLARE_CLASS(CGolfDoc, CTaskDoc);

public:
    /// The round's course cues play on the services' sounds, and its view from above reads their keys.
    explicit CGolfDoc(const AppServices& services);
    ~CGolfDoc() override;

    /// Its task's game state, or the one that it is given outside a task.
    CGameInfo* FindGame() const override { return CTaskDoc::FindGame(); }
    using CTaskDoc::TakeGame;

    /// Two sides, both back to their colours and every count at 0.
    void ResetSides();
    void CountActivePlayers();
    void ClearShotEndRecords();
    /// Every player's report puts the ball on the current hole's tee, raised by the ball's radius.
    void PlaceShotEndRecordsAtTee();
    Vec3 GetCurrentTee();

    /// What the slot wears in this round; null for a slot outside the four.
    CharacterEquip* GetSlotEquip(uint8_t slot);
    /// `DressForRound` for the slot; nothing for a slot outside the four.
    void SetSlotEquip(uint8_t slot, ItemTypeId character, const PartList& parts, uint8_t hairColour,
                      uint8_t shirtColour);

    /// The slot's stats from its room record's equipment; nothing for a slot without one.
    void ComputePlayerStats(uint8_t slot);
    /// Nothing for a change below 0.00001; see `RoundDocument::brightness`.
    void SetBrightness(float brightness);
    /// `PlaceShotCamera` for the current player's ball; with `setView` the round is drawn from it. The main view's
    /// field of view becomes 55 degrees.
    void UpdateShotCamera(bool setView);
    Matrix43 GetAimMatrix() const { return AimMatrix(aimFrame, aimPitch); }
    /// `TopViewCamera` of the round as it stands: the current player, the current hole, the club and the keys.
    Matrix43 ComputeTopViewMatrix(bool smallMovesOnly);

    // IChatRound
    uint8_t GetHudAlpha() const override { return hudAlpha; }
    void SetHudAlpha(uint8_t alpha) override { hudAlpha = alpha; }
    bool IsChatWindowShown() const override { return chatVisible != 0; }
    uint8_t* FindChatBanMark(uint8_t slot) override;
    uint8_t GetOwnSlot() const override;
    uint8_t GetTurnSlot() const override { return currentSlot; }

private:
    AppServices m_services;
    std::array<CharacterEquip, kRoomSlots> m_slotEquips{};
};
