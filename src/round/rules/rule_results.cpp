// The hole's result on the green: the pose, the caddie's motion, the word and the music, filmed by a ranking camera.
// What the result is comes from round/scoring; this sends it to the actors.
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/common/aim_matrix.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/caddie_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/hole_results.h"
#include "round/shot/camera_director.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <numbers>

namespace {

// Length of the result pose when no ranking camera supplies one; PoseCamera stores it in poseTime.
constexpr float kFallbackPoseSeconds = 3.5f;

void PlayMusic(CWaveSoundTable* sounds, std::string_view file)
{
    if (sounds)
        sounds->PlayMusic(file, true, true);
}

void PlayMotion(std::string_view actor, std::string_view motion)
{
    SendActorMessage(actor, {PM_PLAY_MOTION, MessageArg(motion)});
}

/// Where the caddie stands beside the pose spot.
Vec3 CaddiePoint(CCourseCollision& world, const Vec3& spot)
{
    // The point asked about lies 10 units off in x and z and 500 above the spot: for a spot at
    // (100, 20, 300) it is (110, 520, 310). The callers send what the collision world returns as
    // the caddie's position, unchanged.
    return world.GetGroundHeight(spot.x + 10, spot.y + 500, spot.z + 10, false);
}

/// A won or halved hole's shot bonus goes to the server.
void SendShotBonus(ToGame id, uint8_t kind, uint8_t flag)
{
    // Without the game link the bonus is dropped, not kept for later.
    if (!IsLinkUp(Link::Game))
        return;
    CPacketWriter packet(id);
    // The kind goes before the flag, one byte each; the reader of the packet depends on this
    // order.
    packet.WriteU8(kind);
    packet.WriteU8(flag);
    SendPacket(packet);
}

} // namespace

void CGolfRule::PoseCamera(std::string_view name)
{
    CCameraDirector* director = Director();
    // A missing director gives the same negative time as a camera that could not be used, so one
    // test below covers both.
    poseTime = director ? director->RankCamera(0, name, shot.aim.gridPosition) : -1.0f;
    if (poseTime >= 0)
        return;
    // The fallback view is level: for a spot at the origin, the target is (0, 6.4, 0) and the eye
    // (0, 6.4, -32).
    const Vec3 target = shot.aim.gridPosition + Vec3{0, 6.4f, 0};
    SceneCamera() = VAimMatrix(target + Vec3{0, 0, -32}, target);
    poseTime = kFallbackPoseSeconds;
}

// Stroke play's result. A quick one plays the music and shows the word, but leaves the actors, the
// camera and poseTime as they were.
void CGolfRule::ShowHoleResult(bool quick)
{
    RoundDocument& round = Round();
    // The par comes from the hole, so without one there is nothing to judge and nothing is sent.
    const HoleEntry* hole = round.CurrentHole();
    if (!hole)
        return;
    const Vec3& spot = shot.aim.gridPosition;
    if (!quick) {
        // The message carries the address of the spot, not a copy, as do the angles and the
        // caddie's point below; each therefore needs a variable that is still alive during the
        // send.
        SendActorMessage(kPlayerActor, {PM_SET_POSITION, MessageArg(&spot)});
        static const float kFacing = std::numbers::pi_v<float>;
        SendActorMessage(kPlayerActor, {PM_SET_AIM, MessageArg(&kFacing)});
        Send<PM_PLAYER_SET_SEE_THROUGH>(kPlayerActor, false);
        Send<CM_CLEAR_LOOK_AT>(kCaddieActor);
        // 1.75 pi is 315 degrees, while the player is turned by pi, 180 degrees.
        static const float kCaddieYaw = 1.75f * std::numbers::pi_v<float>;
        Send<CM_SET_YAW>(kCaddieActor, &kCaddieYaw);
        const Vec3 caddie = CaddiePoint(World().collision, spot);
        SendActorMessage(kCaddieActor, {PM_SET_POSITION, MessageArg(&caddie)});
    }
    // The strokes are those of the slot whose turn it is, not of the viewer as in the ladder and
    // match results.
    const HoleResultShow show =
        StrokeHoleResult(HoleStrokesOf(round, context, round.currentSlot), hole->par, World().ball.holed.GetInt() != 0);
    PlayMusic(Services().sounds, show.music);
    if (!quick) {
        PlayMotion(kPlayerActor, show.pose);
        SendActorMessage(kPlayerActor, {PM_SET_IDLE_MOTION, MessageArg(std::string_view())});
        PlayMotion(kCaddieActor, show.caddieMotion);
        PoseCamera(show.camera);
    }
    Send<LETTER_SHOW>(kLetterActor, show.word, nullptr, false);
}

// False means that the hole is not decided yet: no pose, camera or word has been sent, so the
// caller can ask again. The decision is handed UploadPlayerResult as a callback and runs it when
// it needs the result sent.
bool CGolfRule::ShowLadderHoleResult()
{
    RoundDocument& round = Round();
    const uint8_t viewer = ViewerSlot();
    const std::optional<HoleOutcome> outcome =
        DecideLadderHole(round, context, facts, viewer, [this] { UploadPlayerResult(); });
    if (!outcome)
        return false;
    const HoleEntry* hole = round.CurrentHole();
    // Without a current hole the par counts as 0, and the result is still shown.
    const HoleResultShow show = LadderHoleShow(*outcome, HoleStrokesOf(round, context, viewer), hole ? hole->par : 0);
    const Vec3 caddie = CaddiePoint(World().collision, shot.aim.gridPosition);
    Send<PM_PLAYER_LADDER_POSE>(kPlayerActor, &shot.aim.gridPosition, show.pose);
    Send<CM_RESULT_POSE>(kCaddieActor, &caddie, show.caddieMotion);
    PoseCamera(show.camera);
    Send<LETTER_SHOW>(kLetterActor, show.word, nullptr, false);
    Send<SM_HOLE_SETTLED>(kRoundScreenActor);
    if (const PlayerRoundRecord* player = round.GetPlayer(viewer); player && *outcome != HoleOutcome::Lose)
        SendShotBonus(ToGame::LadderHoleBonus, player->shotBonusKind, player->shotBonusFlag);
    return true;
}

// Works like the ladder's result, with false while undecided, but the caddie is hidden and the
// player's message carries two motions.
bool CGolfRule::ShowMatchHoleResult()
{
    RoundDocument& round = Round();
    const uint8_t viewer = ViewerSlot();
    const std::optional<HoleOutcome> outcome =
        DecideMatchHole(round, context, facts, viewer, [this] { UploadPlayerResult(); });
    if (!outcome)
        return false;
    Send<CM_HIDE>(kCaddieActor);
    const HoleEntry* hole = round.CurrentHole();
    const HoleResultShow show = MatchHoleShow(*outcome, HoleStrokesOf(round, context, viewer), hole ? hole->par : 0);
    const PlayerRoundRecord* player = round.GetPlayer(viewer);
    // The viewer's team number picks the side's record. Without a player or a side, the viewer
    // counts as not having teed off and no bonus is sent.
    const PlayerInfoRecord* side = player ? round.GetPlayerInfo(player->team) : nullptr;
    // The side's player who teed off strikes the pose, his partner the rank motion.
    const bool teedOff = side && side->holeStartSlot == viewer;
    // The same two motions go out in either order: pose then rank motion for a viewer who teed
    // off, rank motion then pose for his partner.
    Send<PM_PLAYER_MATCH_POSE>(kPlayerActor, &shot.aim.gridPosition, teedOff ? show.pose : show.caddieMotion,
                               teedOff ? show.caddieMotion : show.pose);
    PoseCamera(show.camera);
    Send<LETTER_SHOW>(kLetterActor, show.word, nullptr, false);
    Send<SM_HOLE_SETTLED>(kRoundScreenActor);
    // The bonus is read from the side's record, where the ladder reads the viewer's own.
    if (side && *outcome != HoleOutcome::Lose)
        SendShotBonus(ToGame::MatchHoleBonus, side->shotBonusKind, side->shotBonusFlag);
    return true;
}

// The winner already stands in the round, so there is no undecided case and the answer is true
// every time.
bool CGolfRule::ShowZelBattleHoleResult()
{
    RoundDocument& round = Round();
    const PlayerRoundRecord* viewer = round.GetPlayer(ViewerSlot());
    // A viewer without a record is passed on as id 0.
    const uint32_t viewerId = viewer ? viewer->connectionId : 0;
    const ZelBattleShow zel = ZelBattleHoleShow(round.zelBattleHoleWinner, viewerId, round.zelPot.carryOverCount);
    const Vec3 caddie = CaddiePoint(World().collision, shot.aim.gridPosition);
    Send<PM_PLAYER_ZEL_BATTLE_POSE>(kPlayerActor, &shot.aim.gridPosition, zel.show.pose);
    Send<CM_RESULT_POSE>(kCaddieActor, &caddie, zel.show.caddieMotion);
    PoseCamera(zel.show.camera);
    PlayMusic(Services().sounds, zel.show.music);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    // The span below only points into this array, so the array must stay a named variable until
    // the winnings are worked out.
    const std::array<uint32_t, 4> roomZel = RoomZel();
    const std::span<const uint32_t> zelBySlot(roomZel);
    Send<SM_ZEL_BATTLE_RESULT>(kRoundScreenActor, zel.result,
                               static_cast<int32_t>(ZelBattleWinnings(round, zelBySlot, viewerId)));
    Send<SM_ZEL_COINS>(kRoundScreenActor);
    Send<SM_HOLE_SETTLED>(kRoundScreenActor);
    return true;
}
