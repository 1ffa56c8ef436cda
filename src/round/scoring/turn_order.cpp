/*
 * Decides whose ball is played next from the players' places, their distances to the pin and, in a
 * match, the sides' partner bytes; it also turns a finished shot into statistics and replay flags.
 * The choice of a shooter falls back on the farthest ball and then on the current slot, so a
 * caller gets an answer even when nobody qualifies. NextShooterOffline can change a partner byte
 * in the document, so repeating it for one turn may give another slot.
 */
#include "round/scoring/turn_order.h"

#include "gamedata/records/user_record.h"
#include "gamedata/state/room_state.h"
#include "round/data/yards.h"
#include "round/scoring/standings.h"
#include "round/scoring/swing_grading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kSurfaceFairway = 1, kSurfaceGreen = 2, kSurfaceBunker = 3;

float HorizontalDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 PinOf(const RoundDocument& document)
{
    const uint8_t number = document.holeNumber;
    // Hole numbers start at 1; a number outside the list yields a default position instead of a
    // read past its end.
    if (number < 1 || number > document.holes.size())
        return {};
    return document.holes[number - 1].pinPosition;
}

uint8_t PlayerSlots(const RoundDocument& document)
{
    return static_cast<uint8_t>(std::min<size_t>(document.playerCount, document.players.size()));
}

/// The player farthest from the pin among those that `eligible` lets in, the lower slot on a tie; `none` when nobody.
template <class Eligible>
uint8_t FarthestFromPin(const RoundDocument& document, Eligible eligible, uint8_t none)
{
    const Vec3 pin = PinOf(document);
    uint8_t best = none;
    // Below any real distance, so a ball lying exactly at the pin can still be picked.
    float bestDistance = -1.0f;
    for (uint8_t slot = 0; slot < PlayerSlots(document); ++slot) {
        const PlayerRoundRecord& player = document.players[slot];
        if (!eligible(player))
            continue;
        const float distance = HorizontalDistance(player.ballPosition, pin);
        if (distance > bestDistance) {
            best = slot;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsPresent(const PlayerRoundRecord& player)
{
    return !player.HasLeft();
}

bool IsPlaying(const PlayerRoundRecord& player)
{
    return player.state == 0;
}

/// Slot 2 × side plus the side's partner byte, within the players there are.
uint8_t MatchSlot(const RoundDocument& document, uint8_t side, uint8_t partner)
{
    // Side 1 with partner 1 is slot 3; with three players that slot does not exist and the current
    // one is returned.
    const uint8_t slot = static_cast<uint8_t>(2 * side + (partner & 1));
    return slot < PlayerSlots(document) ? slot : document.currentSlot;
}

} // namespace

uint8_t FirstShooterOffline(const RoundDocument& document, const RoundContext& context, const RuleFacts& facts)
{
    if (context.mode == GameMode::Match) {
        const uint8_t side = facts.firstSide & 1;
        if (side < document.sides.size())
            return MatchSlot(document, side, document.sides[side].sideTurnBytes[1]);
        return document.currentSlot;
    }
    for (uint8_t slot = 0; slot < PlayerSlots(document) && slot < kRoomSlots; ++slot)
        if (document.players[slot].presentBefore == 0)
            return slot;
    return FarthestFromPin(document, IsPresent, document.currentSlot);
}

uint8_t NextShooterOffline(RoundDocument& document, const RoundContext& context, const RuleFacts& facts)
{
    if (context.mode == GameMode::Match) {
        if (document.sides.size() < 2)
            return document.currentSlot;
        const uint8_t other = (facts.firstSide & 1) ^ 1;
        if (HasPlayerWithoutHoleResult(document, context, facts))
            return MatchSlot(document, other, document.sides[other].sideTurnBytes[1]);
        const Vec3 pin = PinOf(document);
        // The side whose position lies farther from the pin plays; equal distances give side 1.
        const uint8_t side = HorizontalDistance(document.sides[0].teePosition, pin) >
                                     HorizontalDistance(document.sides[1].teePosition, pin)
                                 ? 0
                                 : 1;
        uint8_t& turn = document.sides[side].sideTurnBytes[0];
        // Partners alternate within the side. The flip is stored in the document, and the new
        // value names the shooter.
        turn ^= 1;
        return MatchSlot(document, side, turn);
    }
    if (document.playerCount == 1)
        return 0;
    if (HasPlayerWithoutHoleResult(document, context, facts)) {
        const uint8_t slots = PlayerSlots(document);
        const PlayerRoundRecord* current = document.GetPlayer(document.currentSlot);
        int before = current ? current->presentBefore : 0;
        // The players in the order they started: the one whose place follows, or the next place if he is done.
        for (bool found = true; found;) {
            found = false;
            for (uint8_t slot = 0; slot < slots; ++slot) {
                const PlayerRoundRecord& player = document.players[slot];
                if (!IsPresent(player) || player.presentBefore != before + 1)
                    continue;
                if (IsPlaying(player))
                    return slot;
                // A place whose holder is done is passed over: from place 0, with place 1
                // finished, the second pass looks for place 2. The walk stops at a place that no
                // present player holds.
                ++before;
                found = true;
                break;
            }
        }
        // Nobody follows in that order: still a player who is on the hole, never a slot that does not exist.
        return FarthestFromPin(document, IsPlaying, FarthestFromPin(document, IsPresent, document.currentSlot));
    }
    return FarthestFromPin(document, IsPlaying, document.currentSlot);
}

float ShotDistanceYards(const Vec3& from, const Vec3& to)
{
    return HorizontalDistance(from, to) * kYardsPerUnit;
}

void RecordShotStats(RoundStatsRecord& record, const ShotStatsFacts& shot)
{
    ++(shot.putter ? record.putts : record.shots);
    if (shot.perfect)
        ++record.perfectImpacts;
    // A blocked shot enters as 0, so it cannot raise the record.
    if (shot.holed || shot.canStand)
        record.longestShot = std::max(record.longestShot, shot.longestBlocked ? 0.0f : shot.distance);
    if (shot.inPenaltyArea) {
        ++record.outOfBounds;
        // A shot into a penalty area adds nothing to the holing, surface and total distance
        // figures below.
        return;
    }
    if (shot.holed) {
        if (shot.putter) {
            ++record.holedPutts;
            record.longestPutt = std::max(record.longestPutt, shot.distance);
        } else {
            record.longestChipIn = std::max(record.longestChipIn, shot.distance);
        }
        ++record.holedBalls;
        // The single stroke is tested first, so holing a par 4 with it counts as a hole in one and
        // not as an albatross, although 1 - 4 is -3. A match goes by the side's strokes and counts
        // no albatross.
        if ((shot.match ? shot.sideStrokes : shot.strokes) == 1)
            ++record.holesInOne;
        else if (!shot.match && shot.strokes - shot.par == -3)
            ++record.albatrosses;
    }
    if (shot.surfaceKind == kSurfaceBunker)
        ++record.bunkerFinishes;
    else if ((shot.surfaceKind == kSurfaceFairway || shot.surfaceKind == kSurfaceGreen) && shot.strokes == 1)
        ++record.fairwayHits;
    // The cast drops the fraction: 250.9 adds 250.
    record.totalDistance += static_cast<uint32_t>(shot.distance);
}

uint32_t ReplayFlagsOf(const ReplayFacts& shot)
{
    constexpr float kLongPutt = 64.0f, kMiddleFrom = 121.6f, kLongShot = 320.0f;
    constexpr uint32_t kSpinFlags = 0x3, kSpecialShots = 0x30;
    uint32_t flags = 0;
    const bool holeIn = shot.holed && ((shot.putter && shot.holeDistance > kLongPutt) || shot.holeDistance > kLongShot);
    // A penalty area withholds this flag, but holeIn stays true and still rules out the next one.
    if (holeIn && !shot.inPenaltyArea)
        flags |= kReplayHoleIn;
    // A holed shot from 200 without the putter qualifies by distance; a putt from 50 needs one of
    // the spin flags.
    if (!holeIn && shot.holed &&
        ((shot.holeDistance > kMiddleFrom && shot.holeDistance < kLongShot) || (shot.flightFlags & kSpinFlags)))
        flags |= kReplayEndTwice;
    // Does not depend on holing, so this flag can join one of the others.
    if ((shot.shotFlags & kSpecialShots) ||
        (shot.powerShotArmed && shot.impactGrade == kPerfectGrade && shot.fullPower))
        flags |= kReplaySpecial;
    return flags;
}
