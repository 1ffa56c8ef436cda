/*
 * Keeps a stack of what each shot may change in a player's record, so that shots can be taken
 * back, the latest first. Keep must run before the shot alters the record, and TakeBack must be
 * given the same player and hole.
 */
#include "round/rules/rule_shot.h"

#include "round/data/round_document.h"

#include <algorithm>
#include <cstring>

void ShotUndoQueue::Keep(const PlayerRoundRecord& player, size_t hole, const Vec3& start, float aimYaw,
                         uint8_t inPenaltyArea, std::string_view club)
{
    ShotUndo& undo = m_shots.emplace_back();
    undo.position = start;
    undo.aimYaw = aimYaw;
    undo.inPenaltyArea = inPenaltyArea;
    undo.lieVariant = player.lieVariant;
    undo.powerGauge = player.powerGauge.GetFloat();
    undo.roundZel = player.roundZel.GetInt();
    undo.roundValue = player.roundValue.GetInt();
    undo.holeValue = player.holeValues[hole].GetInt();
    std::memcpy(undo.club.data(), club.data(), std::min(undo.club.size(), club.size()));
    undo.strokes = uint8_t(player.holeStrokes[hole].GetInt());
    undo.penaltyCount = player.penaltyCount;
}

// Aim, club and penalty area are not written to the record; the caller gets them in the returned
// value.
std::optional<ShotUndo> ShotUndoQueue::TakeBack(PlayerRoundRecord& player, size_t hole)
{
    if (m_shots.empty())
        return std::nullopt;
    // Copied, because pop_back destroys the element.
    const ShotUndo undo = m_shots.back();
    m_shots.pop_back();
    player.ballPosition = undo.position;
    player.lieVariant = undo.lieVariant;
    player.powerGauge.Set(undo.powerGauge);
    player.roundZel.Set(undo.roundZel);
    player.roundValue.Set(undo.roundValue);
    player.holeValues[hole].Set(undo.holeValue);
    player.holeStrokes[hole].Set(undo.strokes);
    player.penaltyCount = undo.penaltyCount;
    player.state = 0;
    return undo;
}
