// What the caddie sees while a player aims: each frame it tests the situations of the round, and one that holds may
// say its line (see caddie_talk.h for which may speak again).
#include "round/characters/golf_caddie.h"

#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/format.h"
#include "gamedata/game_info.h"
#include "platform/clock.h"
#include "round/characters/npc_behavior.h"
#include "round/course/course_data.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scoring/round_seats.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/session_query.h"

#include <cmath>

namespace {

// Time after CaddieTalk::Reset before the remarks on the player's aim may come.
constexpr uint32_t kLateMs = 1500;
constexpr float kDegree = kPi / 180;
constexpr ItemTypeId kTransparentCaddie = 0x1C000000;
constexpr int kParOfARound = 72;

float SignedFlatAngle(const Vec3& from, const Vec3& to)
{
    return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
}

/// The turbulence's variant by the wind's strength in the zone: none at 3 or less.
std::optional<int> TurbulenceVariant(float wind)
{
    // The bounds fall as the variant falls: a wind of 8 fails 11 and 9, passes 7 at index 2 and
    // gives variant 3. Exactly 3 passes none.
    const float bounds[] = {11, 9, 7, 5, 3};
    for (int i = 0; i < 5; ++i)
        if (wind > bounds[i])
            return 5 - i;
    return std::nullopt;
}

} // namespace

// Tests what depends on the score and on the other players. Match play is handled apart and
// returns early; of the other modes only Stroke and Ladder go on to the tests after it.
void CGolfCaddie::StandingSituations(RoundDocument& round, const CGameInfo& game, int strokes, int par)
{
    const CClubSet& clubs = World().clubs;
    const CBallState& ball = CollisionWorld().Ball();
    const uint8_t slot = round.currentSlot;
    const PlayerRoundRecord* player = round.GetPlayer(slot);
    const HoleEntry* hole = round.CurrentHole();
    if (!player || !hole)
        return;
    const GameMode mode = game.round.mode;

    // A rival who shared the honour on each of the five holes before.
    if (mode == GameMode::Stroke && round.holeNumber > 5) {
        // On hole 6 the loop below looks back at holes 5 to 1. The check for a hole number above 5
        // keeps it from asking for hole 0.
        const HoleEntry* previous = round.GetHole(round.holeNumber - 1);
        if (previous && previous->teeOrderBySlot[slot % 4] == 1) {
            for (uint8_t other = 0; other < round.playerCount; ++other) {
                const PlayerRoundRecord* rival = round.GetPlayer(other);
                if (other == slot || !rival || rival->HasLeft() || previous->teeOrderBySlot[other % 4] != 1)
                    continue;
                bool both = true;
                for (int back = 1; back <= 5 && both; ++back) {
                    const HoleEntry* earlier = round.GetHole(uint8_t(round.holeNumber - back));
                    both = earlier && earlier->teeOrderBySlot[slot % 4] == 1 && earlier->teeOrderBySlot[other % 4] == 1;
                }
                if (both)
                    Say(kTalkRival, false);
                break;
            }
        }
    }

    // A par five's second shot that a power shot could carry home.
    const float gauge = player->powerGauge.GetFloat();
    if (par == 5 && strokes == 1 && gauge >= 33) {
        // The pin has to be downwind, there must be ground ten yards beyond the driver's range,
        // and the way left must be under two driver lengths plus 32 units for every 33 points of
        // gauge. A gauge of 66 therefore adds 64 units.
        const Vec3 d{hole->pinPosition.x - ball.position.x, 0, hole->pinPosition.z - ball.position.z};
        const float driver = clubs.GetClubDistance("1W");
        const Vec3 reach = ball.position + d.Normalized() * ((driver + 10) * CClubSet::kUnitsPerYard);
        if (Vec3::Dot(d, World().wind.GetVector()) > 0 && CollisionWorld().FindGround(reach) > 0 &&
            d.Length() < driver * CClubSet::kUnitsPerYard * 2 + gauge / 33 * 32)
            Say(kTalkPowerShot, false);
    }

    const bool onGreen = ball.lie == 2;
    // A hole number of 0 wraps to a huge index, which the comparison with kCourseHoles then
    // refuses.
    const size_t index = size_t(round.holeNumber) - 1;
    if (mode == GameMode::Match) {
        const PlayerInfoRecord* mine = round.GetPlayerInfo(player->team);
        const PlayerInfoRecord* theirs = round.GetPlayerInfo(uint8_t(1 - player->team));
        if (!mine || !theirs || index >= kCourseHoles)
            return;
        // k becomes the hole's place in the order of play, counted from 1, which can differ from
        // its number. A hole that is not in the order keeps kEndOfHoles.
        int k = RoundSettings::kEndOfHoles;
        for (size_t i = 0; i < game.round.holeOrder.size(); ++i)
            if (game.round.holeOrder[i] == round.holeNumber) {
                k = int(i) + 1;
                break;
            }
        const int n = game.round.holeCount;
        // n - k is the number of holes still to come after this one; k < n keeps it positive, so
        // the cast to unsigned cannot wrap.
        if (k < n && mine->holesWon >= theirs->holesWon + uint32_t(n - k)) {
            // On the 16th of 18 holes two are left after it. A lead of exactly 2 needs this hole
            // won to decide the match, while a lead of 3 is enough even if the hole is halved.
            Say(mine->holesWon == theirs->holesWon + uint32_t(n - k) ? kTalkDormieIfWin : kTalkDormieIfDraw, false);
            if (onGreen && theirs->holeStrokes[index].GetInt() < mine->holeStrokes[index].GetInt())
                Say(kTalkDormieShot, false);
        }
        if (mine->holeStrokes[index].GetInt() == 1)
            for (uint8_t other = 0; other < round.playerCount; ++other)
                if (const PlayerRoundRecord* rival = round.GetPlayer(other);
                    rival && rival->team != player->team && rival->penaltyCount == 1)
                    Say(kTalkOutOfBoundsCaution, false);
        return;
    }
    if (mode != GameMode::Stroke && mode != GameMode::Ladder)
        return;
    const uint8_t local = LocalPlayerSlot(game, round, IsOnlineSession(game));
    // A player alone on the course has nobody to lead. Otherwise the loop clears this as soon as a
    // rival who is still playing is less than two strokes behind: with a total of 70, a rival at
    // 71 clears it and one at 72 does not.
    bool leads = round.playerCount > 1;
    for (uint8_t other = 0; other < round.playerCount; ++other) {
        const PlayerRoundRecord* rival = round.GetPlayer(other);
        if (other == slot || !rival)
            continue;
        if (strokes == 1 && other != local && rival->penaltyCount == 1)
            Say(kTalkOutOfBoundsCaution, false);
        if (!rival->HasLeft() && rival->totalScore < player->totalScore + 2)
            leads = false;
    }
    // The lead is mentioned only after the first stroke of holes 4, 8, 12 and so on.
    if (strokes == 1 && leads && round.holeNumber % 4 == 0)
        Say(kTalkLeader, false);
    // A place in the previous tee order equal to the number of active players means that the
    // player teed off last there.
    if (player->penaltyCount == 2 && round.holeNumber > 1)
        if (const HoleEntry* previous = round.GetHole(round.holeNumber - 1);
            previous && previous->teeOrderBySlot[slot % 4] == round.activePlayerCount)
            Say(kTalkOutOfBoundsSequence, false);
}

void CGolfCaddie::LastHoleSituations(RoundDocument& round, const CGameInfo& game, const PlayerRoundRecord& player,
                                     int strokes)
{
    // The player's best round on the course is still to be had on the green of an eighteen-hole round's last hole.
    const UserInfoRecord* seat = game.room.Slot(round.currentSlot);
    const uint8_t course = CourseNumberOf(game.round.course);
    // The record can only be compared on the last hole played of a full round, which FindSlot18
    // gives by the order of play and not by the hole number.
    if (seat && CollisionWorld().Ball().lie == 2 && game.round.holeCount == kCourseHoles &&
        game.FindSlot18(round.holeNumber) == kCourseHoles) {
        for (const CourseRecordEntry& entry : seat->courseRecords)
            if (CourseNumberOf(entry.course) == course && entry.bestScore != kNoBestScore) {
                // The stored best score is relative to par, so 72 is added to compare it with
                // strokes. A best of -4 stands for 68: a sum of 67 brings the line, while 68 would
                // only equal the record and does not.
                if (entry.bestScore + kParOfARound > strokes + player.totalStrokesByte)
                    Say(kTalkBestScore, false);
                break;
            }
    }
    // A second penalty on the hole, with a creature of the water about.
    if (player.penaltyCount == 2) {
        // The answer comes back through the pointer, and without one it stays 0 and nothing is
        // said.
        int32_t found = 0;
        Send<NPC_HAS_KIND>(kNpcActor, int32_t{NK_WATER_REACTOR}, &found);
        if (found)
            Say(kTalkOutOfBoundsWater, false);
    }
}

// Runs in each frame that Update finds fit for talk, so a situation that lasts is tested again and
// again; the marks in m_talk keep its line from repeating. Phases above 3 take the tests of
// ordinary play and return, and the lower ones go on to the tutorial. Where several situations
// hold at once, the order of the tests decides which is tried first.
void CGolfCaddie::UpdateSituations(float seconds)
{
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    if (!round || !game || !m_current)
        return;
    CCourseCollision& world = CollisionWorld();
    const CClubSet& clubs = World().clubs;
    // A yaw of 0 looks along +z and one of 90 degrees along -x, in keeping with the sign of
    // SignedFlatAngle.
    const Vec3 aim{-std::sin(m_aimYaw), 0, std::cos(m_aimYaw)};
    const CBallState& ball = world.Ball();
    const bool late = Clock::NowMs() - m_talk.resetMs > kLateMs;
    const uint32_t remaining = round->roundTimeMs;
    const uint32_t limit = game->round.shotTimeMs;
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    const HoleEntry* hole = round->CurrentHole();
    const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot);
    const size_t holeIndex = size_t(round->holeNumber) - 1;
    // The bound also covers hole number 0, whose index wraps to a huge value; strokes then count
    // as 0.
    const int strokes = player && holeIndex < kCourseHoles ? player->holeStrokes[holeIndex].GetInt() : 0;
    const int par = hole ? hole->par : 0;

    if (round->phase > 3) {
        // A limit of 0 means a round without a shot clock, so the tests on the time left first ask
        // for a limit.
        if (limit && remaining < 10000)
            Say(kTalkShotTime, false);
        if (late && !m_talk.oncePerAim) {
            bool spoke = false;
            // The attempt uses up the aim's one remark only if the caddie is really talking about
            // this situation afterwards. A call that was refused or found no line leaves
            // oncePerAim open for a later frame.
            const auto sayOnce = [&](CaddieSituationCode code) {
                Say(code, false);
                spoke = spoke || m_talk.Talking() == code;
            };
            // Holds when the caddie itself stands within 5 degrees of the line of aim.
            if (!putter && std::fabs(SignedFlatAngle(aim, m_position - ball.position)) < 5 * kDegree)
                sayOnce(kTalkDanger);
            if (!putter) {
                // The point that the current club reaches at its full distance along the aim; no
                // ground there means that the shot would leave the course.
                const Vec3 landing = ball.position + aim * (clubs.GetClubDistance() * CClubSet::kUnitsPerYard);
                if (world.FindGround(landing) < 0)
                    sayOnce(kTalkOutOfBounds);
            }
            if (m_trouble)
                sayOnce(kTalkTrouble);
            m_talk.oncePerAim = m_talk.oncePerAim || spoke;
        }
        if (ball.lie == 2) {
            // Unlike the remarks above, this one uses up the aim's turn before it speaks, whether
            // or not a line is found.
            if (late && !m_talk.oncePerAim && hole &&
                std::fabs(SignedFlatAngle(aim, hole->pinPosition - ball.position)) > 60 * kDegree) {
                m_talk.oncePerAim = true;
                Say(kTalkPutting, false);
            }
            if (limit && remaining < 30000 && m_current->owner && m_current->owner->caddieId == kTransparentCaddie)
                Say(kTalkTransparent, false);
            // The pin has to stand more than 1.6 units above the ball's underside, with no putt
            // made yet. The 5000 is added to the time left, since limit - 5000 could wrap below
            // zero; with a limit of 40000 this holds from 34999 ms down.
            if (hole && player && hole->pinPosition.y > ball.position.y - ball.radius + 1.6f &&
                player->holePutts[holeIndex].GetInt() == 0 && limit && remaining + 5000 < limit)
                Say(kTalkSlopeUp, false);
        } else {
            if (limit && remaining < 35000 && World().wind.GetStrength() > 4.0f)
                Say(kTalkWind, false);
            if (ball.lie == 3)
                Say(kTalkBunker, false);
        }
        if (limit && remaining + 5000 < limit && ball.lie != 2 && clubs.currentIndex < 4 && par >= strokes)
            Say(kTalkApproach, false);
        if (!putter) {
            const Vec3 eye = SceneCamera().translation;
            if (World().wind.IsInZone(eye)) {
                // The camera has to stay in the wind zone for more than two seconds without a
                // break, as leaving it clears the sum. The sum is not cleared after speaking, so
                // the strength is looked up again each frame while the camera remains there.
                m_turbulence += seconds;
                if (m_turbulence > 2.0f)
                    if (const std::optional<int> variant = TurbulenceVariant(World().wind.GetWindAt(eye).Length()))
                        Say(kTalkTurbulence, false, variant);
            } else {
                m_turbulence = 0;
            }
        }
        // The game state's local play mode would open this to everybody's turn and the room flag 0x8 would close it,
        // but nothing sets either: the round's flag word is cleared at every round start and written by no packet.
        const bool ownItems = player && (!IsOnlineSession(Game()) || player->connectionId == Game().OwnUserId(false));
        if (CInputMap* input = Services().input; input && ownItems && input->IsPressed("ITEMSLOT")) {
            if (player->hasItems == 0)
                Say(kTalkNoItem, false);
            else if (player->armedItem != 0)
                Say(kTalkReItem, false);
        }
        StandingSituations(*round, *game, strokes, par);
        // LastHoleSituations counts strokes over the whole round, and match play is kept out of
        // it.
        if (player && game->round.mode != GameMode::Match)
            LastHoleSituations(*round, *game, *player, strokes);
        // "bestdist" would compare the shot with the slot's best distance, which no packet gives.
        return;
    }

    // The tutorial set-ups.
    if (std::abs(m_tutorialCounter) > 1)
        Say(m_tutorialCounter > 0 ? kTalkClick1 : kTalkClick2, false);
    const CCourseData* course = round->courseData.get();
    // The target's name carries the phase plus one, so phase 2 looks for number 3. Without such an
    // object there is nothing to measure the aim against.
    const HoleObjectRecord* target =
        course ? course->FindObject(FormatText("낙하지점%d"_ko, round->phase + 1)) : nullptr;
    if (!target)
        return;
    const Vec3 toTarget = target->world.translation - ball.position;
    const float e = SignedFlatAngle(round->aimDirection, toTarget);
    // Above zero the target lies beyond the club's full distance, below zero the club carries past
    // it.
    const float gap = toTarget.Length() - clubs.GetClubDistance() * CClubSet::kUnitsPerYard;
    if (late && !m_talk.oncePerAim) {
        // A negative angle asks for a turn to the left and a positive one for a turn to the right.
        // Between 10 and 30 degrees off, the caddie neither corrects nor praises the direction.
        if (e < -30 * kDegree) {
            m_talk.oncePerAim = true;
            Say(kTalkTurnLeft, false);
        } else if (e > 30 * kDegree) {
            m_talk.oncePerAim = true;
            Say(kTalkTurnRight, false);
        }
    }
    if (std::fabs(e) < 10 * kDegree) {
        const float t = round->phase == 2 ? 89.6f : 44.8f;
        // Praise for the direction follows only an earlier call to turn. Both marks are then taken
        // back, so that the caddie can correct the player again if the aim drifts off.
        if (m_talk.HasSaid(kTalkTurnLeft) || m_talk.HasSaid(kTalkTurnRight)) {
            // With the direction right, the first praise is for a distance that is still off by
            // more than t and the second for one that fits as well. In phase 2 a gap of 60 is
            // within 89.6 and gets the second; in phase 3 it exceeds 44.8 and gets the first.
            Say(std::fabs(gap) > t ? kTalkGreat1 : kTalkGreat2, false);
            m_talk.Unsay(kTalkTurnLeft);
            m_talk.Unsay(kTalkTurnRight);
        } else if ((clubs.changeFlags & 1) && std::fabs(gap) < 48) {
            Say(kTalkGreat2, false);
        }
        if (std::fabs(gap) > t)
            Say(gap > 0 ? kTalkClub1 : kTalkClub2, false);
    }
}
