// The shot struck: the enter actions of the impact compute the launch and the whole flight at once and settle where
// the ball rests; the flight's enter actions start its sounds and trails; the shot-end report goes to the server and
// comes back; the shot-end step counts the strokes and chooses the next state.
#include "app/options/options.h"
#include "app/options/runtime_options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/math/geometry.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/data/ball_messages.h"
#include "round/data/caddie_messages.h"
#include "round/data/clock_messages.h"
#include "round/data/effect_messages.h"
#include "round/data/gallery_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/guide_line_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spin_messages.h"
#include "round/data/spot_messages.h"
#include "round/data/trajectory_messages.h"
#include "round/effects/hole_effects.h"
#include "round/effects/round_effect.h"
#include "round/effects/shot_effects.h"
#include "round/rules/golf_rule.h"
#include "round/rules/launch_show.h"
#include "round/rules/shot_impact.h"
#include "round/scoring/round_seats.h"
#include "round/scoring/standings.h"
#include "round/scoring/swing_grading.h"
#include "round/scoring/turn_order.h"
#include "round/shot/camera_director.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/hole_route.h"
#include "round/sim/lies.h"
#include "round/sim/movers.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cstring>

namespace {

/// The golfer tests the stance at the ball into the ball's state.
uint8_t AskStance(const CBallState& state, const Vec3& ball)
{
    // The answer comes back through the ball's state and not through the message, so `state` must
    // be the ball that the golfer's test writes to, and the count may only be read after the send.
    Send<PM_PLAYER_STANCE_TEST>(kPlayerActor, &ball);
    return state.stanceCount;
}

/// The room's record of the player in a round slot, if there is one.
const UserInfoRecord* RoomSeat(const CGameInfo* game, uint8_t slot)
{
    // Null stands both for no game and for whatever the room gives for a slot without a record, so
    // callers test the result once.
    return game ? game->room.Slot(slot) : nullptr;
}

/// The flying ball's sound by how far it goes, if any.
const char* FlySound(float distance, uint32_t ballItem)
{
    // These two balls have a single cue of their own and never reach the tiers below: at 700 they
    // still play "wb_fly", and at exactly 320 they are silent.
    if (ballItem == 0x14000005 || ballItem == 0x14000080)
        return distance > 320 ? "wb_fly" : nullptr;
    // The tests run from the longest flight down, since a distance of 700 passes all three. 500
    // falls to the second cue, 400 to the third, and 320 or less gives none.
    if (distance > 640)
        return "공날아가기1"_ko;
    if (distance > 480)
        return "공날아가기2"_ko;
    if (distance > 320)
        return "공날아가기3"_ko;
    return nullptr;
}

/// A match side plays one ball: the partner's and the side's follow the player's.
void ShareBallWithSide(RoundDocument& round, const PlayerRoundRecord& player)
{
    // Partner and side are looked up separately and either may be missing. The side's record has
    // its `teePosition` overwritten with the ball's position on each call, whereas the player's
    // own moves only after a safe rest. Callers must have set the player's ball and lie first,
    // because they are copied from there.
    if (PlayerRoundRecord* partner = round.GetPlayer(player.partner)) {
        partner->ballPosition = player.ballPosition;
        partner->lieVariant = player.lieVariant;
    }
    if (PlayerInfoRecord* side = round.GetPlayerInfo(player.team))
        side->teePosition = player.ballPosition;
}

} // namespace

// Works in a fixed order: the facts are gathered, the snapshot fixes the ticks and may replace the
// spins and flags, the sand lie is loaded, and only then are launch and flight computed. The
// player's record is changed after that, and the report, which reads the record, goes last.
void CGolfRule::SimulateImpact()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    CCourseCollision& collision = World().collision;
    CClubSet& clubs = World().clubs;
    // May be null. The flight is then still computed, but no record is changed and SendShotEnd
    // sends nothing.
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const bool powerShot = clubs.IsPowerShotArmed();
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;

    if (!powerShot)
        Send<PM_PLAYER_READY_MOTION>(kPlayerActor);
    if (player)
        player->playTimeMs += round.shotTimeMs;
    if (CRenderToggle* toggle = Toggle())
        toggle->Disable();
    Send<CLOCK_STOP>(kClockActor);
    Send<PM_SPOT_HIDE>(kSpotActor);
    Send<PM_GRID_HIDE>(kGridActor);

    // The facing of the golfer decides the aim on every client alike.
    ShotCommand& command = shot.command;
    // The round's aim goes in first and the golfer's message is then handed the address of the
    // same field. Both must come before GatherImpactFacts, which builds the shot's yaw from it.
    command.facing = round.aimYaw;
    Send<PM_PLAYER_GET_YAW>(kPlayerActor, &command.facing);
    ImpactFacts facts = GatherImpactFacts(player, powerShot);
    if (!putter && powerShot) {
        PlayCue("powershot_ball_effect");
        Send<EM_VORTEX>(kEffectActor, 1, 0.0f);
    }
    // Depends on the facts already gathered. Just the x of the answer is kept, and it has to be in
    // the facts before ComputeImpactLaunch reads them.
    if (!putter && AsksHudOffset(facts)) {
        Vec3 offset;
        Send<SM_SHOT_AIM_OFFSET>(kRoundScreenActor, &offset);
        facts.hudOffsetX = offset.x;
    }

    float impactTime = 0;
    // The chosen swing gives the time of its impact, from which TakeShotSnapshot places the start
    // of the flight. It therefore has to be chosen even where the swing is not started below.
    Send<PM_PLAYER_CHOOSE_SWING>(kPlayerActor, &impactTime, command.flags);
    // In the other online modes neither the swing nor the flight view is started here. The lie
    // tested is still the one the ball is struck from, as the flight has not been computed yet.
    if (!IsOnline() || IsTournamentMode(context.mode)) {
        Send<PM_PLAYER_START_SWING>(kPlayerActor);
        shotView.BeginFlight(ball.lie != kLieGreen);
    }
    TakeShotSnapshot(facts, impactTime);

    // The collision's `sandLie` carries the lie both ways: the player's goes in here, and after
    // the flight TakeShotOnRecord copies out what the flight left. Without this load the launch
    // would meet the lie of an earlier shot.
    LoadSandLie();
    const ImpactLaunch launch = ComputeImpactLaunch(facts, clubs, collision);
    if (!putter) {
        // The grade shows at the impact mark, a missed swing's too: the player sees why the ball stayed or went wide.
        Send<SM_SHOT_STRUCK>(kRoundScreenActor, command.flags);
        // The caddie comments on a clear miss to either side of the ideal point.
        if (facts.grade > 1)
            Send<CM_SET_TUTORIAL_COUNTER>(kCaddieActor, launch.side);
    }
    ShotWorld world = World().Shot();
    // The whole flight is settled in this one call. The callback lets it ask the golfer about the
    // stance at a point while it runs, and it writes through the same ball state that the report
    // reads afterwards.
    const ShotRest rest = FinishImpact(world, launch.launch, round.holeRoute.get(),
                                       [&ball = World().ball](const Vec3& at) { return AskStance(ball, at); });
    // Puts the movers' clock at the tick of the shot, whatever the computation left in it.
    // StartFlightEffects moves it on to the flight's start when the flight is shown.
    collision.animationTicks = uint32_t(shot.aim.shotTick);
    Send<NPC_REPLAY_RECORD>(kNpcActor);
    if (player)
        TakeShotOnRecord(*player, facts, launch, rest);

    // The bonus panel decides the shot's bonuses once, before the flight is shown and before the report carries the
    // round's Zel: the replays show that result again without deciding it again.
    if (round.phase == 5 || round.phase == 6)
        Send<SM_SHOT_EVALUATION>(kRoundScreenActor, 0);
    // Has to precede SendShotEnd, which puts the replay flags into the report.
    ComputeReplayFlags();
    shot.cancelQuestion.Reset();
    if (IsOnline()) {
        const CGameInfo* game = FindGame();
        const std::optional<uint32_t> item =
            game ? ShotCancelQuestion::FindItem(game->user.selection.items) : std::nullopt;
        // With a lost ball in a tournament mode and a fitting item in the selection, the player is
        // asked first and no report leaves from here. In every other online case the report goes
        // out at once.
        if (ball.lost && IsTournamentMode(context.mode) && item)
            shot.cancelQuestion.Ask(*item);
        else
            SendShotEnd();
    }

    ComputeNextShooter();
    shotView.ForgetHoleEndReport();
    swing.TakeAim(true);
    if (CCameraDirector* director = Director())
        director->StartShotView(-1);
}

// Only reads, and leaves a fact at its default when its source is missing: the player's record for
// the power and the armed item, the game for the accessory bonus, the room's seat for the
// character and the ball.
ImpactFacts CGolfRule::GatherImpactFacts(const PlayerRoundRecord* player, bool powerShot) const
{
    const RoundDocument& round = Round();
    const ShotCommand& command = shot.command;
    ImpactFacts facts;
    facts.start = World().ball.position;
    // The spot's offset is added for the launch alone. `command.facing` stays without it, and that
    // is the yaw the snapshot keeps.
    facts.yaw = command.facing + shot.aim.spotOffset;
    facts.gaugePower = round.gauge.gaugePower;
    facts.gaugeImpact = round.gauge.gaugeImpact;
    facts.idealImpact = round.gauge.idealImpact;
    facts.grade = round.gauge.impactGrade;
    facts.impactFlag = round.gauge.impactFlag != 0;
    facts.shotFlags = command.flags;
    facts.sideSpin = command.sideSpin;
    facts.backSpin = command.backSpin;
    facts.powerShotArmed = powerShot;
    if (player) {
        facts.powerStat = float(player->statPower.GetInt());
        facts.shotItem = player->armedItem;
    }
    if (const CGameInfo* game = FindGame())
        facts.accessoryBonus = AccessoryBonus(*game, round, round.currentSlot, AuxBonusKind::Distance);
    if (const UserInfoRecord* seat = RoomSeat(FindGame(), round.currentSlot)) {
        facts.character = seat->character.characterId;
        facts.ballItem = seat->selection.ballId;
    }
    return facts;
}

// Does two things in order: it fixes the ticks of the shot and of its flight, then either stores
// the shot in the snapshot or takes the snapshot's values into `facts`. In normal play another
// player's online shot does neither, so the last own shot stays kept.
void CGolfRule::TakeShotSnapshot(ImpactFacts& facts, float impactTime)
{
    RoundDocument& round = Round();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const ShotCommand& command = shot.command;
    CCourseCollision& collision = World().collision;
    const CClubSet& clubs = World().clubs;
    // The shot's snapshot for the saves and the recording; a saved or recorded shot takes its own back, the movers'
    // clock with it, so that the shot and its flight view meet the movers where they were.
    const COptions* options = Services().options;
    const int playMode = options ? options->GetPlayMode() : kPlayNormal;
    // True for any shot outside online play of the `Online` type; within it, only on this client's
    // turn.
    const bool ownShot = !(context.online && context.playType == PlayType::Online) || IsOwnTurn();
    const bool replayed = playMode == kPlaySavedShot || playMode == kPlayBack;
    ShotSnapshot& snapshot = saves.shotSnapshot;
    // A clock of 0 counts as none kept and leaves the movers as they are. This must come before
    // `shotTick` is read, or the replayed shot would be timed by the present clock.
    if (replayed && snapshot.objectClock != 0)
        collision.SetAnimationTicks(snapshot.objectClock);

    // The flight's start is counted from this tick. With an impact time of 0.5 it lies one and a
    // half seconds' worth of ticks later, the fraction of a tick being cut off.
    shot.aim.shotTick = int32_t(collision.AnimationTicks());
    // The flight starts a second after the impact's time, by the movers' clock.
    shot.aim.flightStartTick =
        shot.aim.shotTick + kMoverTicksPerSecond + int32_t(float(kMoverTicksPerSecond) * impactTime);
    // The computation takes the tick of the flight's start, not that of the shot, so that it meets
    // the movers where the shown flight will meet them.
    facts.strikeTick = uint32_t(shot.aim.flightStartTick);
    swing.EndMotion();
    shotView.ResetPasses();

    // Recording stores every shot, whoever plays it; normal play stores only own shots.
    if ((playMode == kPlayNormal && ownShot) || playMode == kPlayRecord) {
        // Holes count from 1 and the arrays from 0. The clamp keeps the index inside the course:
        // hole 0 and hole 1 both give index 0.
        const size_t holeIndex = size_t(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
        snapshot.hole = round.holeNumber;
        snapshot.wind = World().wind.GetVector();
        if (const CGameInfo* game = FindGame())
            snapshot.weather = uint8_t(game->round.weather);
        snapshot.shotNumber = player ? uint8_t(player->holeStrokes[holeIndex].GetInt()) : 0;
        snapshot.gauge = round.gauge;
        snapshot.ballPosition = World().ball.position;
        snapshot.aimYaw = command.facing;
        snapshot.spinX = command.sideSpin;
        snapshot.spinY = command.backSpin;
        // The same tick that a replay puts back into the movers' clock above.
        snapshot.objectClock = uint32_t(shot.aim.shotTick);
        snapshot.shotFlags = command.flags;
        snapshot.powerShotArmed = facts.powerShotArmed;
        snapshot.SetClubName(clubs.Current().name.View());
        if (player) {
            snapshot.lieVariant = player->lieVariant;
            snapshot.armedItem = player->armedItem;
        }
        // Normal play keeps the snapshot in memory only; the recording also needs a scope to write
        // it under.
        if (const std::optional<RuleSaves::Scope> scope = SavesScope(); scope && playMode == kPlayRecord)
            saves.Record(*scope, RuleSaves::Part::kShot);
    } else if (replayed) {
        // Just the spins and the flags are taken back here. The facing, the gauge values and the
        // armed power shot stay as GatherImpactFacts found them.
        facts.sideSpin = snapshot.spinX;
        facts.backSpin = snapshot.spinY;
        facts.shotFlags = snapshot.shotFlags;
    }
}

void CGolfRule::TakeShotOnRecord(PlayerRoundRecord& player, const ImpactFacts& facts, const ImpactLaunch& launch,
                                 const ShotRest& rest)
{
    // What the shot changed, so that the shot-cancel item can take it back.
    RoundDocument& round = Round();
    const size_t hole = size_t(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    // Must run before the first change below, since it keeps the values that those lines
    // overwrite. The start comes from the facts because the ball has already been moved by the
    // flight.
    shot.undo.Keep(player, hole, facts.start, round.aimYaw, World().ball.lost, World().clubs.Current().name.View());

    player.ballPosition = rest.position;
    // A ball that moved lies as its flight left it (settled or plugged in sand); a ball played again from
    // elsewhere lies normally.
    if (rest.lieReset)
        player.lieVariant = 0;
    else if (launch.launch.motion != kBallAtRest)
        player.lieVariant = World().collision.sandLie;
    // After a rest that is not safe the former position stays, so the record still holds a place
    // from before this shot.
    if (rest.safe)
        player.teePosition = rest.position;
    // Comes after the ball and the lie are final, as both are copied to the partner.
    if (context.mode == GameMode::Match)
        ShareBallWithSide(round, player);
    // The power gauge moves by the grade, in an ordinary round.
    if (World().clubs.GetCurrentClubKind() != ClubKind::Putter && context.playType != PlayType::SpecialShotPractice &&
        round.phase == RoundDocument::kOrdinaryPhase)
        MovePowerGauge(player, facts.powerShotArmed);
}

// Collects the facts for PowerGaugeDelta and applies its result to one gauge: the side's in a
// match, the player's own otherwise. TakeShotOnRecord calls it for no putt, no special shot
// practice and no phase but the ordinary one.
void CGolfRule::MovePowerGauge(PlayerRoundRecord& player, bool powerShot)
{
    // A match side's players share a level grade.
    RoundDocument& round = Round();
    const size_t hole = size_t(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    const HoleEntry* entry = round.CurrentHole();
    int32_t levelGrade = LevelGrade(int32_t(player.level));
    // The mean is cut to a whole grade: 3 and 4 give 3. Without a partner the player's own grade
    // stands.
    if (const PlayerRoundRecord* partner = round.GetPlayer(player.partner); partner && context.mode == GameMode::Match)
        levelGrade = (levelGrade + LevelGrade(int32_t(partner->level))) / 2;
    // Over par means strictly more: on a par 4, five strokes are over and four are not. With no
    // current hole it is false.
    const PowerGaugeFacts gauge{
        .grade = round.gauge.impactGrade,
        .shotFlags = World().ball.shotFlags,
        .shotItem = player.armedItem,
        .powerShotArmed = powerShot,
        .levelBonus =
            context.mode == GameMode::Stroke || context.mode == GameMode::Match || context.mode == GameMode::ZelBattle,
        .playerLevelGrade = levelGrade,
        .roomLevelGrade = round.levelGrade,
        .capOverPar = context.mode == GameMode::Ladder || context.mode == GameMode::ZelBattle,
        .overPar = entry && player.holeStrokes[hole].GetInt() > entry->par,
        .levelledRoom = (context.roomFlags & kRoomLevelled) != 0,
    };
    if (const int32_t delta = PowerGaugeDelta(gauge); delta != 0) {
        // In a match whose side has no record, the player's own gauge is used instead.
        PlayerInfoRecord* side = context.mode == GameMode::Match ? round.GetPlayerInfo(player.team) : nullptr;
        CValueHolder& held = side ? side->powerGauge : player.powerGauge;
        const CGameInfo* game = FindGame();
        const float gainFactor =
            game ? AccessoryBonus(*game, round, round.currentSlot, AuxBonusKind::ComboGauge) : 1.0f;
        // The new value is built from the held one, so this must run once a shot; the factor is 1
        // when there is no game to read accessories from.
        held.Set(ApplyPowerGauge(held.GetFloat(), delta, gainFactor));
    }
}

// With no player the lie is the normal one, 0. SimulateImpact calls this before computing a
// flight, and CancelShot after the record has its old lie back.
void CGolfRule::LoadSandLie()
{
    RoundDocument& round = Round();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    World().collision.sandLie = player ? player->lieVariant : 0;
}

// Runs for the first flight and again for its replays, told apart by `shotView.Pass()`, with 0 as
// the first. It computes no flight: it rewinds to the samples that SimulateImpact left, so that
// must have run before.
void CGolfRule::StartFlightEffects()
{
    RoundDocument& round = Round();
    SwingGaugeValues& gauge = round.gauge;
    CBallState& ball = World().ball;
    const CClubSet& clubs = World().clubs;
    shot.cameraZone = RuleShot::kNoZone;
    if (shotView.Pass() == 0) {
        Send<SM_OTHERS_AIM>(kRoundScreenActor);
        Send<SM_TOP_HOLE>(kRoundScreenActor, 0);
        Send<PM_SPIN_DEACTIVATE>(kSpinActor);
    }
    round.relayIds.clear();

    const BallSample& first = *ball.GetSample(0);
    // Index 0 starts the playback at the first sample. CancelShot sets -1 instead, which leaves no
    // sample being played.
    ball.replayIndex = 0;
    ball.motion = first.motion;
    ball.spinAngles = {0, VSignedAngle2D(first.velocity, Vec3{0, 0, 1})};
    poseTime = 0;
    // Set on every pass, so that a replay meets the movers in the same places as the first flight
    // did.
    World().collision.animationTicks = uint32_t(shot.aim.flightStartTick);
    if (ball.rollStartStep > 0)
        Send<PM_BALL_SINK_AT_REST>(kBallActor);
    if (shotView.Pass() == 0 || shotView.Pass() == 2) {
        Send<SM_LIE>(kRoundScreenActor);
        CWaveSoundTable* sounds = Services().sounds;
        // The test keeps a loop that is already running from being started twice. OnShotEnd and
        // CancelShot stop it by this same name.
        if (sounds && !sounds->IsPlaying("shot_dist_count"))
            sounds->PlayAt("shot_dist_count", nullptr, kSoundLoop, "shot_dist_count");
    }
    // A ball that rolls from its first sample gets a trace and nothing more: no flying sound and
    // no launch show.
    if (first.motion == kBallRolling) {
        Send<TM_SHOT_TRACE>(kTrajectoryActor);
        return;
    }
    if (first.motion != kBallAirborne)
        return;

    // `sampleCount` is the index of the last sample, not one past it: with 200, sample 200 is the
    // rest. The distance is flat, so a drop in height does not lengthen it.
    const float distance = sim::FlatDistance(ball.GetSample(ball.sampleCount)->position, first.position);
    const UserInfoRecord* seat = RoomSeat(FindGame(), round.currentSlot);
    // Without a seat the ball counts as item 0, which takes the ordinary tiers of FlySound.
    shot.flySound = FlySound(distance, seat ? seat->selection.ballId : 0);
    if (shot.flySound) {
        // Stopped first, so that a replay begins the sound anew while the earlier one may still be
        // playing.
        StopCue(shot.flySound);
        PlayCue(shot.flySound, kSoundOnce, shot.flySound);
    }

    LaunchFacts facts;
    facts.club = clubs.GetCurrentClubKind();
    facts.powerRatio = PowerRatio(gauge.gaugePower);
    facts.flightFlags = ball.activeFlags;
    facts.shotFlags = ball.shotFlags;
    facts.grade = gauge.impactGrade;
    facts.powerShot = clubs.IsPowerShotArmed();
    // Strictly above 4: a wind of exactly 4 is not strong.
    facts.strongWind = World().wind.GetVector().Length() > 4;
    facts.checks = ball.checkStartStep > 0;
    ShowLaunch(ChooseLaunchShow(facts));
}

// Plays what ChooseLaunchShow decided and decides little itself. The trail is one of several,
// while the perfect letter, shock, sparks, ball effects and skid mark are independent and may come
// together.
void CGolfRule::ShowLaunch(const LaunchShow& show)
{
    CBallState& ball = World().ball;
    CFxManager* effects = Services().effects;
    switch (show.trail) {
    case LaunchTrail::kTomahawk:
        // Without an effects manager the shot simply flies without this trail.
        if (effects)
            CreateTomahawkEffect(*effects, ball, Services().sounds);
        break;
    case LaunchTrail::kCobra:
        if (effects)
            CreateCobraEffect(*effects, ball);
        break;
    case LaunchTrail::kComet:
        Send<TM_COMET_TAIL>(kTrajectoryActor);
        Send<EM_COMET>(kEffectActor);
        PlayCue("날아가기_혜성"_ko, kSoundOnce, "혜성"_ko);
        break;
    case LaunchTrail::kStardust:
        Send<EM_STARDUST>(kEffectActor);
        PlayCue("날아가기_별가루"_ko, kSoundOnce, "별가루"_ko);
        break;
    case LaunchTrail::kWindStreaks:
        Send<TM_WIND_STREAKS>(kTrajectoryActor);
        PlayCue("날아가기_바람"_ko, kSoundOnce, "바람"_ko);
        break;
    case LaunchTrail::kRibbon: Send<TM_BALL_RIBBON>(kTrajectoryActor); break;
    case LaunchTrail::kNone: break;
    }
    // The letter and the cheer come once a shot: with the flight, and again with its second replay.
    if (show.perfect && (shotView.Pass() == 0 || shotView.Pass() == 2)) {
        // Static because the message takes its address: the value then outlives this call.
        static constexpr float kLetterSeconds = 2.0f;
        Send<LETTER_SHOW>(kLetterActor, "젤보"_ko, &kLetterSeconds, false);
        Send<GM_STRIKE_APPLAUSE>(kGalleryActor);
        // A character dressed in its own signature part cheers in its own voice.
        if (FindCharacterPart(Round().currentSlot))
            PlayCue(FormatText("t_Ex8-%d", 1 + RandomBelow(4)));
        else
            PlayCue("젤보"_ko);
    }
    if (show.powerShock) {
        Send<EM_SHOCKWAVE>(kEffectActor);
        if (CCameraDirector* director = Director())
            director->StartShake();
        PlayCue("파워샷_이펙트"_ko);
    }
    if (show.sparks)
        Send<EM_IMPACT_SPARKS>(kEffectActor);
    if (show.ballEffects)
        Send<PM_BALL_IMPACT_EFFECTS>(kBallActor);
    if (show.skidMark)
        Send<TM_SKID_MARK>(kTrajectoryActor);
}

// Reports from the player's record, so TakeShotOnRecord and the bonus panel must have changed it
// before. Without a player nothing is sent.
void CGolfRule::SendShotEnd()
{
    RoundDocument& round = Round();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    if (!player)
        return;
    const CBallState& ball = World().ball;
    ShotEndReport report;
    report.connectionId = player->connectionId;
    report.restingPosition = player->ballPosition;
    // Packs lost, holed and stance into one result, which ApplyShotEnd unpacks again with
    // ReportedShotEnd. The two must stay in step.
    report.result = ClassifyShotEnd(ball.lost != 0, ball.holed.GetInt() == 1, ball.stanceCount);
    report.lieVariant = player->lieVariant;
    report.replayFlags = uint8_t(shotView.ReplayFlags());
    report.roundZel = player->roundZel.GetInt();
    report.roundValue = player->roundValue.GetInt();
    report.shotEvents = player->shotEventFlags;
    report.lastSample = uint16_t(ball.sampleCount);
    CPacketWriter packet(ToGame::ShotEnd);
    packet.WriteBytes(report.Write());
    SendPacket(packet);
}

void CGolfRule::TakeShotResult()
{
    ApplyShotEnd();
}

// Lays the reported shot over the local one, both in the player's record and in the ball's state.
// It has to run before OnShotEnd, which counts strokes from these values.
void CGolfRule::ApplyShotEnd()
{
    RoundDocument& round = Round();
    const uint8_t slot = round.currentSlot;
    PlayerRoundRecord* player = round.GetPlayer(slot);
    if (!player || player->HasLeft() || slot >= round.shotEndRecords.size())
        return;
    const ShotEndReport& report = round.shotEndRecords[slot];
    // With no report in the slot, the outcome of the local simulation stays in force.
    if (report.result == kShotNoReport)
        return;
    player->ballPosition = report.restingPosition;
    player->lieVariant = report.lieVariant;
    player->roundZel.Set(report.roundZel);
    player->roundValue.Set(report.roundValue);
    if (context.mode == GameMode::Match)
        ShareBallWithSide(round, *player);
    // The shooter's result stands for this client's own simulation, which a made-up or diverging shot may have put
    // elsewhere: the penalties that the outcome counts are the shooter's.
    CBallState& ball = World().ball;
    const ShotEndFlags end = ReportedShotEnd(
        report.result,
        {.inPenaltyArea = ball.lost != 0, .holed = ball.holed.GetInt() == 1, .stanceCount = ball.stanceCount});
    // The local flight may have ended in a hazard that the shooter's did not, and its kind must
    // not linger. When the report does say penalty area, the local kind is kept.
    if (!end.inPenaltyArea)
        ball.hazardKind = 0;
    ball.lost = end.inPenaltyArea ? 1 : 0;
    ball.holed.Set(end.holed ? 1 : 0);
    ball.stanceCount = end.stanceCount;
}

RoundStatsRecord* CGolfRule::StatsOf(uint8_t slot) const
{
    CGameInfo* game = FindGame();
    // In a tournament mode slot 17 still gives index 0. Elsewhere the slot is the index, and one
    // past the end gives null.
    const size_t index = IsTournamentMode(context.mode) ? 0 : slot; // the thirty-player modes keep one record
    return game && index < game->room.results.stats.size() ? &game->room.results.stats[index] : nullptr;
}

void CGolfRule::RecordShotStatistics()
{
    RoundDocument& round = Round();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const HoleEntry* hole = round.CurrentHole();
    if (!player || !hole)
        return;
    const CBallState& ball = World().ball;
    const size_t holeIndex = size_t(round.holeNumber - 1);
    // A putt struck on the green counts as one of the hole's putts; a first putt earns the long putt bonus, later
    // ones do not.
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    // Counted before the statistics are looked up, so a player without a statistics record still
    // has the putt on the hole's count.
    if (putter && ball.lie == kLieGreen)
        player->holePutts[holeIndex].Set(player->holePutts[holeIndex].GetInt() + 1);
    RoundStatsRecord* stats = StatsOf(round.currentSlot);
    if (!stats)
        return;
    const PlayerInfoRecord* side = context.mode == GameMode::Match ? round.GetPlayerInfo(player->team) : nullptr;
    const Vec3 rest = ball.GetSample(ball.sampleCount)->position;
    // This local hides the rule's own `shot` member down to the end of the method.
    ShotStatsFacts shot;
    shot.distance = ShotDistanceYards(ball.GetSample(0)->position, rest);
    shot.holed = ball.holed.GetInt() == 1;
    shot.canStand = ball.stanceCount != 0;
    shot.inPenaltyArea = ball.lost != 0;
    shot.putter = putter;
    shot.perfect = round.gauge.impactGrade == kPerfectGrade;
    shot.strokes = player->holeStrokes[holeIndex].GetInt();
    shot.sideStrokes = side ? side->holeStrokes[holeIndex].GetInt() : 0;
    shot.par = hole->par;
    // False also in a match whose side has no record; `sideStrokes` is 0 then and not to be used.
    shot.match = side != nullptr;
    shot.surfaceKind = World().collision.GetLie(rest);
    RecordShotStats(*stats, shot);
}

// Closes the flight's view and sounds, takes the statistics, then adds penalty strokes and picks
// the next state. There are three ways out: holed, over the stroke limit, or play goes on. In a
// match all three lead to the hole-in pose state.
void CGolfRule::OnShotEnd()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    shotView.EndFlight();
    Send<SM_BONUS_SKIP>(kRoundScreenActor);
    Send<SCORE_HOLE_SETTLED>(kScoreActor);
    Send<NPC_HIDE_REACTORS>(kNpcActor);
    // StartFlightEffects sends these same messages. A shot that ends while still in the impact
    // state gets them here.
    if (State() == RS_IMPACT) {
        if (ball.rollStartStep > 0)
            Send<PM_BALL_SINK_AT_REST>(kBallActor);
        Send<SM_OTHERS_AIM>(kRoundScreenActor);
        Send<PM_SPIN_DEACTIVATE>(kSpinActor);
    }
    SetBallAlpha(FindRound(), 255);
    StopCue("shot_dist_count");
    if (CCameraDirector* director = Director())
        director->ResetWindSound();
    // Must come before the penalty strokes below, so that the statistics see the stroke count of
    // the shot itself.
    RecordShotStatistics();

    const uint8_t slot = round.currentSlot;
    PlayerRoundRecord* player = round.GetPlayer(slot);
    if (!player)
        return;
    const size_t hole = size_t(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    PlayerInfoRecord* side = context.mode == GameMode::Match ? round.GetPlayerInfo(player->team) : nullptr;
    // For penalties only: a shot that comes to rest normally adds nothing here, so the count
    // already includes the stroke just played. In a match the side's count rises with the
    // player's.
    const auto addStroke = [&] {
        player->holeStrokes[hole].Set(player->holeStrokes[hole].GetInt() + 1);
        if (side)
            side->holeStrokes[hole].Set(side->holeStrokes[hole].GetInt() + 1);
    };
    // A lost ball never counts as holed, even if both marks are set.
    if (ball.holed.GetInt() == 1 && !ball.lost) {
        FinishHoleOf(slot);
        SetState(RS_HOLE_IN_POSE);
        // The prizes go by the difference from par: three strokes on a par 4 give -1. In a match
        // the side's count is the one that matters.
        if (const HoleEntry* entry = round.CurrentHole())
            AwardHolePrizes((side ? side->holeStrokes[hole] : player->holeStrokes[hole]).GetInt() - entry->par);
        return;
    }
    // A ball the golfer cannot stand at costs a stroke but still clears the run of penalties. Only
    // lost balls lengthen the run: two in a row give 2, and the next ball kept in play sets it to
    // 0.
    if (!ball.lost) {
        if (ball.stanceCount == 0)
            addStroke();
        player->penaltyCount = 0;
    } else {
        ++player->penaltyCount;
        addStroke();
    }
    // Tested after the penalties are added, so a penalty stroke alone can end the hole.
    if (IsOverStrokeLimit(round, context)) {
        Send<PM_GUIDE_HIDE>(kGuideLineActor);
        GiveUpHole(round, context, slot);
        FinishHoleOf(slot);
        SetState(context.mode == GameMode::Match ? RS_HOLE_IN_POSE : RS_DESPAIR_POSE);
        return;
    }
    SetState(context.mode == GameMode::Match ? RS_HOLE_IN_POSE : RS_TO_DEFAULT_CAMERA);
}

// Puts back the record first, then the ball, the aim and the clubs, and only after that tells the
// actors, which set themselves up from those values. It ends by beginning the aim again, as for a
// new shot.
void CGolfRule::CancelShot()
{
    if (shot.undo.Empty())
        return;
    RoundDocument& round = Round();
    PlayerRoundRecord* record = round.GetPlayer(0); // the one record of the thirty-player modes
    if (!record)
        return;
    if (CCameraDirector* director = Director())
        director->DropPendingView();
    const size_t hole = size_t(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    // The result can be dereferenced because an empty undo has already returned above. It is kept
    // as a copy, since the lines below still need its position, yaw and club.
    const ShotUndo undo = *shot.undo.TakeBack(*record, hole);
    // Counts the non-zero ids in the selection: two items and an empty place give 2.
    if (const CGameInfo* game = FindGame())
        record->hasItems = uint8_t(std::ranges::count_if(game->user.selection.items, [](ItemTypeId id) { return id; }));

    StopCue("shot_dist_count");
    CBallState& ball = World().ball;
    // Sample 0 is set along with the ball, so that the start of the old flight agrees with the
    // place taken back.
    ball.position = ball.GetSample(0)->position = undo.position;
    World().collision.FindGround(ball.position);
    ball.replayIndex = -1;

    round.aimYaw = undo.aimYaw;
    // Needs the lie that TakeBack has just put back into the record; the collision still holds
    // what the cancelled flight left.
    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    CClubSet& clubs = World().clubs;
    clubs.SetPowerShot(false);
    clubs.AutoSelectForCurrentPlayer();
    // Comes after the automatic choice in order to override it with the club of the cancelled
    // shot. The name's length is bounded by its array, so a name that fills it needs no closing
    // zero.
    clubs.SelectClubByName(std::string_view(undo.club.data(), strnlen(undo.club.data(), undo.club.size())));
    // The aim's yaw turns from +z towards +x, as the aim measures it.
    shot.aim.point = undo.position + Vec3{sim::Sin(undo.aimYaw), 0, sim::Cos(undo.aimYaw)};
    // The others and the aiming actors learn the aim taken back.
    BroadcastAim(undo.aimYaw);
    Send<PM_PLAYER_TURN_SETUP>(kPlayerActor);
    Send<CM_TURN_SETUP>(kCaddieActor);
    Send<PM_SPOT_RECOMPUTE>(kSpotActor);
    Send<SM_POWER_PROGRESS>(kRoundScreenActor, 0.0f);
    SendActorMessage(kClockActor, {PM_RESET});
    Send<EM_CLEAR>(kEffectActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    if (CFxManager* effects = Services().effects)
        effects->Clear(false);
    Send<SCORE_HOLE_SETTLED>(kScoreActor);
    ShowTurnLetters();
    BeginAim();
    shotView.EndFlight();
    poseTime = 0;
}
