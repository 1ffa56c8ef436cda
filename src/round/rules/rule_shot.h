// What the rule keeps of the shot in play between its frames: the swing gauge, the flight's playback and sounds, the
// shot-cancel question and the shots of the hole that the cancel can take back.
#pragma once

#include "base/math/vec3.h"
#include "round/data/shot_command.h"
#include "round/rules/shot_cancel_question.h"
#include "round/rules/swing_gauge.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class FrForm;
struct PlayerRoundRecord;

/// What a shot changed on the player's record, so that the shot-cancel item can take it back.
struct ShotUndo {
    Vec3 position; ///< Before the shot.
    float aimYaw = 0;
    uint8_t inPenaltyArea = 0;
    uint8_t lieVariant = 0;
    float powerGauge = 0;
    int32_t roundZel = 0, roundValue = 0;
    int32_t holeValue = 0;
    std::array<char, 4> club{};
    uint8_t strokes = 0;
    uint8_t penaltyCount = 0;
};

/// The shots of the hole that the shot-cancel item can take back, the newest last.
class ShotUndoQueue {
public:
    /// What the shot about to change on the player's record of the hole (from 0), with where it was played from, the
    /// aim, whether it lies in a penalty area and the club.
    void Keep(const PlayerRoundRecord& player, size_t hole, const Vec3& start, float aimYaw, uint8_t inPenaltyArea,
              std::string_view club);
    /// Puts the player's record of the hole back as the newest shot found it, and forgets that shot; none without one.
    std::optional<ShotUndo> TakeBack(PlayerRoundRecord& player, size_t hole);
    void Clear() { m_shots.clear(); }
    bool Empty() const { return m_shots.empty(); }
    size_t Size() const { return m_shots.size(); }

private:
    std::vector<ShotUndo> m_shots;
};

/// Where the shot in play goes, and when it was struck by the movers' clock.
struct ShotAim {
    Vec3 point;
    Vec3 gridPosition;                         ///< The hole's slope grid on the ground.
    float spotOffset = 0;                      ///< Added to the facing at impact.
    int32_t shotTick = 0, flightStartTick = 0; ///< The movers' clock at the shot and at the flight's start.
};

struct RuleShot {
    static constexpr int kNoZone = -1;

    ShotAim aim; ///< Made anew with the rule's other fields.

    SwingGauge gauge;
    ShotCommand command;     ///< Of the shot being played.
    uint8_t stanceCount = 3; ///< The golfer's answer for the resting ball; 0 unplayable.
    const char* flySound = nullptr;
    int cameraZone = kNoZone;
    int spinEffect = -1; ///< The effect manager's id of the power spin's effect on the ball.
    uint8_t rollTrailShown = 0;
    ShotCancelQuestion cancelQuestion;
    ShotUndoQueue undo;
};
