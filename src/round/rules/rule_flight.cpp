// The flight view: the simulated samples play back in real time, firing the contacts' effects, sounds and the
// gallery's reactions that the simulation marked; once the ball rests the outcome is announced, a penalty counted,
// and after the outcome's wait the round moves on.
#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/options/runtime_options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/data/effect_messages.h"
#include "round/data/gallery_messages.h"
#include "round/data/guide_line_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/trajectory_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/effects/hole_effects.h"
#include "round/effects/round_effect.h"
#include "round/effects/shot_effects.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/rules/shot_outcome.h"
#include "round/scoring/hole_results.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"
#include "round/shot/camera_director.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "task/actor_message.h"
#include "ui/form.h"

#include <algorithm>

namespace {

// Fifty samples make a second. The steps below also use 50 directly as the inverse of this value,
// so the two must change together.
constexpr float kSampleSeconds = 0.02f;
constexpr float kSinkSpeed = 3.2f;
// Fifteen samples are 0.3 seconds of flight.
constexpr int kLaunchReplaySamples = 15;
constexpr uint8_t kRollTrailCourse = 10;
constexpr uint32_t kVoiceBall = 0x14000004;
/// The coins that a holed ball bursts into: under par, at par, and each of a won Zel battle pot's bursts.
constexpr int32_t kUnderParCoins = 13, kParCoins = 6, kPotCoins = 30;

/// While the bonus panel of an ordinary round has not settled, the outcome waits for it, up to its own limit.
bool BonusPanelSettled(uint32_t phase)
{
    if (phase != RoundDocument::kOrdinaryPhase)
        return true;
    uint8_t finished = 1; // a panel that is not there has nothing to settle
    Send<SM_BONUS_FINISHED>(kRoundScreenActor, &finished);
    return finished != 0;
}

/// The holed ball's call: a ball with its own voice calls the score in it, the others only birdie and par.
void CallHoledScore(int overPar, uint32_t ballItem)
{
    if (ballItem == kVoiceBall) {
        const char* pattern = overPar < 0    ? "t_Ex7(버디)-%d"_ko
                              : overPar == 0 ? "t_Ex7(파)-%d"_ko
                                             : "t_Ex7(오버파)-%d"_ko;
        PlayCue(FormatText(pattern, 1 + RandomBelow(4)));
    } else if (overPar < 0) {
        // Any score under par gets this cue, an eagle as well as a birdie.
        PlayCue("Birdie");
    } else if (overPar == 0) {
        PlayCue("par");
    }
}

void PlayMotion(std::string_view motion)
{
    SendActorMessage(kPlayerActor, {PM_PLAY_MOTION, MessageArg(motion)});
}

void ShowLetter(std::string_view key)
{
    // The message carries a pointer to this value; static storage keeps the pointer valid after
    // the function returns.
    static constexpr float kLetterSeconds = 2.0f;
    Send<LETTER_SHOW>(kLetterActor, key, &kLetterSeconds, false);
}

/// A sample's effect by the surface it touched.
void FireContact(const BallSample& sample, int index)
{
    switch (sample.surface) {
    case kSurfaceGentle: Send<EM_DUST>(kEffectActor); break;
    case kSurfaceSteep:
        // Slower touches of a steep surface leave no sparks; the sample's index goes along with
        // the message.
        if (sample.velocity.Length() > 30)
            Send<EM_CONTACT_SPARKS>(kEffectActor, index);
        break;
    case kSurfaceSand: Send<EM_BUNKER_PUFF>(kEffectActor); break;
    case kSurfaceWater: Send<EM_RIPPLE>(kEffectActor); break;
    default: break;
    }
}

// The weight belongs to the first value: 1 gives a, 0 gives b, and 0.25 between 0 and 8 gives 6.
Vec3 Blend(const Vec3& a, const Vec3& b, float w)
{
    return a * w + b * (1 - w);
}

bool SpaceHeld(const CInputMap* input)
{
    return input && input->IsDown("스페이스바"_ko);
}

/// The director's own views go on: the shot's first view and the player's turns of it end.
void ReleaseViewHold(CCameraDirector& director)
{
    director.randomView = false;
    director.manualView = false;
    director.zoomOffset = director.yawOffset = director.pitchOffset = 0;
}

/// Turned about the vertical as the replays' cameras by the pin are: a positive angle takes +x toward -z.
Vec3 TurnedAboutVertical(const Vec3& v, float degrees)
{
    return Matrix43::Rotation(Axis::Y, -Radians(degrees)).TransformVector(v);
}

} // namespace

// Each frame either plays samples or handles the outcome, by the ball's motion. FlightPlaybackStep
// sets the ball at rest on its last sample, so the outcome begins on the next frame; a replay that
// rewinds the ball gives it back its first motion and thereby returns to the playback.
void CGolfRule::BallFlightStep(float seconds)
{
    if (IsHeld())
        return;
    const CBallState& ball = World().ball;
    if (CCameraDirector* director = Director()) {
        // The shot's first view is held only while the player holds the space bar.
        if (!shotView.Replays(RuleShotView::kLaunchReplay) && shotView.Pass() == 0 && director->randomView &&
            !SpaceHeld(Services().input))
            ReleaseViewHold(*director);
        // Runs before the ball is moved, so the zone is looked up at the position of the previous
        // frame.
        FollowCameraZones(*director, ball.position);
    }
    if (ball.motion != kBallAtRest)
        FlightPlaybackStep(seconds);
    else
        OutcomeStep(seconds);
}

// Lets the course's camera zones take over the view. The director is told of a camera once, when
// the ball enters a zone, and the look-at ends when the ball is in no zone.
void CGolfRule::FollowCameraZones(CCameraDirector& director, const Vec3& ball)
{
    const HoleLayout* layout = World().collision.Layout();
    const HoleArea* zone = layout ? layout->FindCameraZone(ball) : nullptr;
    if (!zone) {
        shot.cameraZone = RuleShot::kNoZone;
        if (director.mode == CCameraDirector::kLookAtMode)
            director.StopLookAtPoint();
        return;
    }
    // The zone's index is its distance from the start of the areas array, so FindCameraZone must
    // return a pointer into that same array.
    const int index = static_cast<int>(zone - layout->areas.data());
    if (index == shot.cameraZone)
        return;
    if (const HolePlacement* camera = layout->FindZoneCamera(*zone))
        director.LookAtPoint(camera->eye);
    // Remembered even for a zone without a camera, so the search for one is not repeated while the
    // ball stays inside.
    shot.cameraZone = index;
}

// Rewinds the shot to its first sample without simulating it again: the samples stay, and only the
// playback position, the effects, the golfer's motion and the course's animation clock go back. It
// needs a simulated shot, as sample 0 is read unconditionally.
void CGolfRule::PlaceReplayCameraStart()
{
    Send<EM_CLEAR>(kEffectActor);
    Send<EM_MARKER_FADE_IN>(kEffectActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    if (CFxManager* effects = Services().effects)
        effects->Clear(false);
    Send<PM_PLAYER_READY_MOTION>(kPlayerActor);
    swing.EndMotion();
    // The golfer strikes the shot again: the impact's frame step runs without the impact's enter actions.
    m_elapsed = 1.0f;
    RoundDocument& round = Round();
    round.stateBits = RS_IMPACT;
    CCourseCollision& world = World().collision;
    // The course's animation goes back to the tick at which the flight started, so that its moving
    // parts match the samples recorded against them.
    world.SetAnimationTicks(uint32_t(shot.aim.flightStartTick));
    world.animationTime = 0;
    CBallState& ball = World().ball;
    const BallSample& first = *ball.GetSample(0);
    ball.replayIndex = 0;
    ball.position = first.position;
    ball.velocity = first.velocity;
    ball.motion = first.motion;

    // Each pass watches the launch from its own side of the aim.
    const Matrix43& aim = round.aimFrame;
    // Pass 1 sets the eye 32 units along both the aim's y and z axes, turned by 120 degrees; pass
    // 2 takes 16 and 32, turned by -110, and looks 2 units above the ball. On another pass the
    // camera stays as it was.
    if (shotView.Pass() == 1) {
        const Vec3 eye = ball.position + TurnedAboutVertical((aim.yAxis + aim.zAxis) * 32.0f, 120.0f);
        SceneCamera() = VAimMatrix(eye, ball.position);
    } else if (shotView.Pass() == 2) {
        const Vec3 eye = ball.position + TurnedAboutVertical((aim.yAxis * 0.5f + aim.zAxis) * 32.0f, -110.0f);
        SceneCamera() = VAimMatrix(eye, ball.position + Vec3{0, 2.0f, 0});
    }
}

// The hand-over is ended first, because both outcome steps come here while it is set and would
// otherwise start the replay again after the next wait.
void CGolfRule::StartHoleInReplay()
{
    shotView.EndHandOver();
    StartReplay(false);
}

// Turns frame time into whole samples and keeps the remainder in poseTime for the next frame. With
// 0.015 seconds left over and a frame of 0.033, poseTime is 0.048: two samples are played and
// 0.008 remains.
void CGolfRule::FlightPlaybackStep(float seconds)
{
    CBallState& ball = World().ball;
    poseTime += seconds;
    if (poseTime >= kSampleSeconds) {
        // Capped at the samples that are left, so a long frame cannot run past the end of the
        // flight.
        const int n = std::min(int(poseTime * 50), ball.sampleCount - ball.replayIndex);
        FireSampleEvents(ball.replayIndex + 1, ball.replayIndex + n);
        ball.replayIndex = std::min(ball.sampleCount, ball.replayIndex + n);
        // Must come before FollowPlayback, which sets poseTime to zero at the last sample;
        // subtracting afterwards would leave it negative.
        poseTime -= float(n) * kSampleSeconds;
        FollowPlayback(n);
    }
    PlaceBallBetweenSamples(seconds);
}

// Walks the samples that this frame passes over, both ends included, and stops at the first one
// with an event. When first is greater than last nothing happens.
void CGolfRule::FireSampleEvents(int first, int last)
{
    CBallState& ball = World().ball;
    for (int i = first; i <= last; ++i) {
        const BallSample& sample = *ball.GetSample(i);
        if (sample.event != kEventNone) {
            // The first contact ends the tomahawk and cobra flight, whatever the surface.
            ball.activeFlags &= ~(kShotTomahawk | kShotCobra);
            FireContact(sample, i);
            if (sample.event == kEventObject)
                Send<GM_OBJECT_HIT>(kGalleryActor);
            if (CFxManager* effects = Services().effects; effects && sample.event == kEventLauncher)
                CreateTwistEffect(*effects, ball);
            if (i == ball.nearMissStep)
                Send<GM_GASP>(kGalleryActor);
            // The flight sound stops at a contact, and clearing the pointer keeps later contacts
            // from stopping it again.
            if (shot.flySound) {
                StopCue(shot.flySound);
                shot.flySound = nullptr;
            }
            if (sample.sound[0] != '\0') {
                CWaveSoundTable* sounds = Services().sounds;
                // A sound that is still playing is not started a second time, so quick bounces do
                // not stack it.
                if (sounds && !sounds->IsPlaying(sample.Sound()))
                    sounds->PlayAt(sample.Sound(), &sample.position);
            }
            // One event a frame: the later samples of this frame fire nothing.
            break;
        }
        // A near miss of an object: the gallery cheers it in a step that touched nothing, else gasps.
        if (i == ball.nearMissStep)
            Send<GM_CHEER>(kGalleryActor);
        // The ball has left the cup again without being holed.
        if (i == ball.cupExitStep && ball.holed.GetInt() != 1)
            Send<GM_SIGH>(kGalleryActor);
    }
}

// Runs after the playback position has moved by n samples and handles what depends on the new
// position: the green's edge, the spin effect, the end of the flight and the launch passes.
void CGolfRule::FollowPlayback(int n)
{
    CBallState& ball = World().ball;
    CCourseCollision& world = World().collision;
    if (ball.motion == kBallRolling) {
        // The gallery sees the ball run off the green the frame before it does.
        const BallSample& here = *ball.GetSample(ball.replayIndex);
        // Looks as many samples ahead as this frame has just played, but no farther than the last
        // one.
        const BallSample& ahead = *ball.GetSample(std::min(ball.sampleCount, ball.replayIndex + n));
        if (world.GetLie(here.position) == kLieGreen && world.GetLie(ahead.position) != kLieGreen)
            Send<GM_OFF_THE_GREEN>(kGalleryActor);
    }
    // The spin's sound and effect are kept up for just under a second: with a start step of 200
    // they run from sample 201 to 249. A start step of 0 means that there is none.
    if (ball.checkStartStep > 0 && ball.replayIndex > ball.checkStartStep &&
        ball.replayIndex < ball.checkStartStep + 50) {
        CWaveSoundTable* sounds = Services().sounds;
        if (sounds && !sounds->IsPlaying("spin_super"))
            sounds->PlayAt("spin_super", nullptr, kSoundOnce, "spin_super");
        CFxManager* effects = Services().effects;
        // The stored effect is looked up in the manager, and a new one is made when it is no
        // longer found there.
        if (effects && !effects->FindShotEffect(shot.spinEffect))
            shot.spinEffect = CreatePowerSpinEffect(*effects, ball);
    }
    if (ball.replayIndex == ball.sampleCount) {
        if (ball.hazardKind != 0)
            Send<EM_RIPPLE>(kEffectActor);
        // From here on poseTime counts the outcome's wait, so it must start again from zero.
        poseTime = 0;
        ball.velocity = {};
        // This hands the next frame to OutcomeStep.
        ball.motion = kBallAtRest;
        StopCue("shot_dist_count");
        Send<SM_BALL_AT_REST>(kRoundScreenActor);
    }
    // A special shot's launch is shown three times before the flight goes on, each time struck anew.
    if (shotView.Replays(RuleShotView::kLaunchReplay) && ball.replayIndex > kLaunchReplaySamples) {
        // False means that no further pass follows: the caddie reacts and the flight runs on from
        // the present sample. Otherwise the shot is rewound for the next pass.
        if (!shotView.EndLaunchPass()) {
            CaddieAfterFlight();
            if (SpaceHeld(Services().input))
                SceneCamera() = AimMatrix(Round().aimFrame, Round().aimPitch);
        } else {
            PlaceReplayCameraStart();
        }
    }
}

// Places the ball for drawing between the sample last reached and the next one, then lets the
// director's camera follow.
void CGolfRule::PlaceBallBetweenSamples(float seconds)
{
    CBallState& ball = World().ball;
    float w = 0;
    // A negative playback position is read as sample 0.
    const BallSample& current = *ball.GetSample(std::max(ball.replayIndex, 0));
    // The first test also keeps the read of the next sample within range. In another state, such
    // as the impact of a repeated launch, the ball stands exactly on its current sample.
    if (ball.replayIndex < ball.sampleCount && State() == RS_BALL_FLIGHT) {
        // The weight of the current sample falls from 1 to 0 as time passes: at a poseTime of
        // 0.005 it is 0.75, so the ball is a quarter of the way to the next sample.
        w = poseTime > 0 ? (kSampleSeconds - poseTime) * 50 : 1.0f;
        const BallSample& next = *ball.GetSample(ball.replayIndex + 1);
        ball.position = Blend(current.position, next.position, w);
        ball.velocity = Blend(current.velocity, next.velocity, w);
        ball.spinAngles = {current.spinAngles[0] * w + next.spinAngles[0] * (1 - w),
                           current.spinAngles[1] * w + next.spinAngles[1] * (1 - w)};
    } else {
        ball.position = current.position;
        ball.velocity = current.velocity;
        ball.spinAngles = current.spinAngles;
    }
    // One course draws the rolling ball's trail once the roll begins.
    if (!shot.rollTrailShown && ball.replayIndex >= ball.rollStartStep &&
        World().clubs.GetCurrentClubKind() != ClubKind::Putter) {
        const CGameInfo* game = FindGame();
        if (game && CourseNumber(game->round.course) == kRollTrailCourse) {
            // Set so that the message goes out once in a flight; OutcomeStep clears it for the
            // next one.
            shot.rollTrailShown = 1;
            Send<TM_SHOT_TRACE>(kTrajectoryActor);
        }
    }
    // During the launch passes the director is left out, or it would move the camera that
    // PlaceReplayCameraStart has just placed.
    if (!shotView.Replays(RuleShotView::kLaunchReplay))
        if (CCameraDirector* director = Director())
            director->Update(seconds, 1 - w);
}

// Runs on each frame while the ball rests and passes the work to the holed or the resting outcome.
// Both keep their own one-time actions behind TakeShownFlight.
void CGolfRule::OutcomeStep(float seconds)
{
    RoundDocument& round = Round();
    shot.rollTrailShown = 0;
    shotView.OfferReplay();
    // A saved shot is only flown again: it ends at once, whatever it did.
    if (const COptions* options = Services().options; options && options->GetPlayMode() == kPlaySavedShot) {
        // Leaving here skips prizes, penalties and statistics, so flying a saved shot again
        // changes no score.
        EndFlightView();
        SetState(RS_TO_DEFAULT_CAMERA);
        return;
    }
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const HoleEntry* hole = round.CurrentHole();
    if (!player || !hole)
        return;
    // Before phase 4 and in the special shot practice, a ball in the cup is treated like any other
    // resting ball.
    const bool holed =
        World().ball.holed.GetInt() == 1 && round.phase >= 4 && context.playType != PlayType::SpecialShotPractice;
    if (holed)
        HoledOutcomeStep(seconds, *hole);
    else
        RestOutcomeStep(seconds, *player, *hole);
}

void CGolfRule::EndFlightView()
{
    SetBallAlpha(FindRound(), 255);
    if (CCameraDirector* director = Director())
        director->ResetWindSound();
    Send<SCORE_HOLE_SETTLED>(kScoreActor);
    StopCue("shot_dist_count");
}

// The once-only question to shotView stands last in the condition, so it is asked only on the
// final hole of an online tournament. HoledOutcomeStep may call this after several passes.
void CGolfRule::ReportLastHoleEnd()
{
    // The last hole of a thirty-player round reports its end as soon as the ball drops.
    if (IsOnline() && IsTournamentMode(context.mode) && context.PositionOf(Round().holeNumber) == context.holeCount &&
        shotView.TakeHoleEndReport())
        SendPacket(CPacketWriter(ToGame::StepDone));
}

// Keeps the director's camera running while a pose is held; the 0 stands where the flight passes
// its progress between two samples.
void CGolfRule::HoldPose(float seconds)
{
    if (CCameraDirector* director = Director())
        director->Update(seconds, 0);
}

// Goes through four stages over many frames: the announcement once per shown flight, the wait, a
// replay if one is to be handed over, and last the statistics and the end of the hole.
void CGolfRule::HoledOutcomeStep(float seconds, const HoleEntry& hole)
{
    RoundDocument& round = Round();
    const bool matchOrLadder = context.mode == GameMode::Match || context.mode == GameMode::Ladder;
    if (shotView.TakeShownFlight()) {
        EndFlightView();
        if (swing.IsPuttFinished())
            PlayMotion("퍼팅성공"_ko);
        // While the hole-in replay runs, prizes, coins and the score's call are left out; they
        // belong to the other branch, so a repeated holing does not award them twice.
        if (shotView.Replays(RuleShotView::kHoleInReplay)) {
            // The holing is shown twice more from beside the pin, in the director's view of the first pass; the frame
            // after the last pass announces it.
            CCameraDirector* director = Director();
            const RuleShotView::HoleInPass pass = shotView.EndHoleInPass();
            if (director && pass == RuleShotView::HoleInPass::FirstReplay)
                director->randomView = true;
            ReportLastHoleEnd();
            // Returning here keeps poseTime from growing, so the wait begins only after the last
            // pass.
            if (pass != RuleShotView::HoleInPass::Done) {
                PlaceReplayCameraEnd();
                return;
            }
            shotView.EndHoleInReplay();
            if (director)
                ReleaseViewHold(*director);
        } else {
            ReportLastHoleEnd();
            Send<EM_MARKER_FADE_OUT>(kEffectActor);
            // Negative is under par: three strokes on a par four give -1.
            const int overPar = HoleStrokesOf(round, context, round.currentSlot) - hole.par;
            AwardHolePrizes(overPar);
            const bool wonPot = context.mode == GameMode::ZelBattle && round.zelBattleTurnKind == 2;
            switch (CoinsOfHoledBall(overPar, wonPot)) {
            case HoledCoins::kPot: coinBurst.Start(kPotCoins, round.zelPot.carryOverCount); break;
            case HoledCoins::kUnderPar: Send<EM_COINS>(kEffectActor, kUnderParCoins, 0); break;
            case HoledCoins::kPar: Send<EM_COINS>(kEffectActor, kParCoins, 0); break;
            case HoledCoins::kNone: break;
            }
            const CGameInfo* game = FindGame();
            const UserInfoRecord* seat = game ? game->room.Slot(round.currentSlot) : nullptr;
            // An empty seat counts as ball 0, which gets the plain calls.
            CallHoledScore(overPar, seat ? seat->selection.ballId : 0);
            if (matchOrLadder)
                ShowHoleResult(true);
        }
    }
    poseTime += seconds;
    if (HoledPoseHold(context.mode == GameMode::Match).Holds(poseTime, [&] {
            return BonusPanelSettled(round.phase);
        })) {
        HoldPose(seconds);
        return;
    }
    // Comes before the statistics, so these are recorded after the replay and not once for each
    // showing.
    if (shotView.Replays(RuleShotView::kHandOver)) {
        StartHoleInReplay();
        return;
    }
    poseTime = 0;
    RecordShotStatistics();
    if (round.phase == 4) {
        // The tutorial holds the round until its next step.
        Send<PM_SET_INPUT_LOCK>(std::string_view("GolfRule"), true);
        Send<TM_LESSON_OVER>(kTutorialActor);
        HoldPose(seconds);
        return;
    }
    FinishHoleOf(round.currentSlot);
    SetState(RS_HOLE_IN_POSE);
}

// Collects what happened as plain facts, lets ReactToRest decide, and then carries out its answer.
// The rules of the choice are thus all in that function, while messages and score changes are made
// here.
void CGolfRule::ReactToRestingBall(PlayerRoundRecord& player, const HoleEntry& hole)
{
    RoundDocument& round = Round();
    const CBallState& ball = World().ball;
    CCourseCollision& world = World().collision;
    // Holes are numbered from 1, the arrays from 0.
    const size_t holeIndex = size_t(round.holeNumber - 1);
    // Samples run from 0 to sampleCount inclusive, so sampleCount itself is the one at rest.
    const Vec3 rest = ball.GetSample(ball.sampleCount)->position;
    const Vec3 start = ball.GetSample(0)->position;
    RestFacts facts;
    facts.lost = ball.lost;
    facts.hazardKind = ball.hazardKind;
    facts.stanceCount = ball.stanceCount;
    facts.restLie = world.GetLie(rest);
    facts.startLie = world.GetLie(start);
    facts.restToPin = sim::FlatDistance(rest, hole.pinPosition);
    facts.startToPin = sim::FlatDistance(start, hole.pinPosition);
    // Read before any penalty is added below, so the reaction is chosen without this shot's
    // penalty stroke.
    facts.strokes = HoleStrokesOf(round, context, round.currentSlot);
    facts.holePutts = player.holePutts[holeIndex].GetInt();
    facts.roundTimeMs = round.roundTimeMs;
    facts.putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    // A negative step means that the ball never entered the cup.
    facts.missedCup = ball.cupEntryStep < 0;
    facts.puttFinished = swing.IsPuttFinished();
    facts.despairShown = player.despairShown & 1;
    const RestReaction reaction = ReactToRest(facts);

    if (reaction.missedPutt)
        PlayMotion("퍼팅실패"_ko);
    if (reaction.despair) {
        // Only the lowest bit is used as the mark, and it is handed to the next decision as a
        // fact.
        player.despairShown |= 1;
        SendActorMessage(kPlayerActor, {PM_SET_IDLE_MOTION, MessageArg("퍼팅후실망포즈"_ko)});
    }
    switch (reaction.gallery) {
    case GalleryCall::kBunker: Send<GM_IN_BUNKER>(kGalleryActor); break;
    case GalleryCall::kApplause: Send<GM_PUTT_APPLAUSE>(kGalleryActor); break;
    case GalleryCall::kOh: Send<GM_OH>(kGalleryActor); break;
    case GalleryCall::kNone: break;
    }
    if (reaction.nearMiss)
        Send<GM_NEAR_MISS>(kGalleryActor);
    // With the hand-over ended, RestOutcomeStep starts no replay for an unplayable ball.
    if (reaction.unplayable)
        shotView.EndHandOver();
    // A shot without a penalty resets the count, so it holds penalties in a row. A replayed shot
    // with one leaves both count and strokes alone.
    if (!reaction.penaltyStroke)
        player.penaltyCount = 0;
    else if (!round.replayingShot) // counted when the shot was first shown
        AddPenaltyStroke(player);
    if (!reaction.cue.empty())
        PlayCue(reaction.cue);
    if (!reaction.letter.empty())
        ShowLetter(reaction.letter);
    if (reaction.ballGone)
        Send<GM_BALL_AT_REST>(kGalleryActor);
}

// The stroke goes to the player's score on this hole and, in a match, also to the record of the
// player's side when there is one; the two must stay in step.
void CGolfRule::AddPenaltyStroke(PlayerRoundRecord& player)
{
    RoundDocument& round = Round();
    const size_t holeIndex = size_t(round.holeNumber - 1);
    ++player.penaltyCount;
    player.holeStrokes[holeIndex].Set(player.holeStrokes[holeIndex].GetInt() + 1);
    if (PlayerInfoRecord* side = context.mode == GameMode::Match ? round.GetPlayerInfo(player.team) : nullptr)
        side->holeStrokes[holeIndex].Set(side->holeStrokes[holeIndex].GetInt() + 1);
}

// The same stages as for a holed ball, with the question about taking the shot back between the
// replay and the statistics.
void CGolfRule::RestOutcomeStep(float seconds, PlayerRoundRecord& player, const HoleEntry& hole)
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    const bool matchOrLadder = context.mode == GameMode::Match || context.mode == GameMode::Ladder;
    if (shotView.TakeShownFlight()) {
        SetBallAlpha(FindRound(), 255);
        StopCue("shot_dist_count");
        Send<NPC_BALL_AT_REST>(kNpcActor);
        ReactToRestingBall(player, hole);
        // Comes after ReactToRestingBall, so a penalty stroke added there already counts toward
        // the limit.
        if (IsOverStrokeLimit(round, context) && matchOrLadder)
            ShowHoleResult(true);
    }

    // A ball in the water sinks to the ground below it.
    if (ball.hazardKind != 0) {
        const Vec3 ground = World().collision.GetGroundHeight(ball.position.x, ball.position.y, ball.position.z, false);
        // Sinks 3.2 units a second, 0.16 in a frame of 0.05 seconds, and stops when the ball lies
        // on the ground, its centre one radius above it.
        if (ball.position.y > ground.y + ball.radius)
            ball.position.y = std::max(ground.y + ball.radius, ball.position.y - kSinkSpeed * seconds);
    }
    poseTime += seconds;
    if (RestPoseHold(ball.lost).Holds(poseTime, [&] { return BonusPanelSettled(round.phase); })) {
        HoldPose(seconds);
        return;
    }
    if (shotView.Replays(RuleShotView::kHandOver)) {
        StartHoleInReplay();
        return;
    }
    // While the question is pending, each frame returns here, so neither the statistics nor the
    // next state can overtake the answer.
    if (ShotCancelQuestion& question = shot.cancelQuestion; question.Pending()) {
        // If the dialog cannot be created, the next frame tries again.
        if (!question.Form() && !OpenShotCancelQuestion())
            return;
        if (question.RunsOut(seconds, GetAppState().timeScale))
            question.Form()->Close(FrResult::Cancel); // which answers the question
        return;
    }

    RecordShotStatistics();
    shotView.WithdrawReplay();
    poseTime = 0;
    // Over the limit the hole is given up before it is finished for the slot. A match or ladder
    // goes to the hole's pose either way; other modes show despair here and else return to the
    // default camera.
    if (IsOverStrokeLimit(round, context)) {
        Send<PM_GUIDE_HIDE>(kGuideLineActor);
        GiveUpHole(round, context, round.currentSlot);
        FinishHoleOf(round.currentSlot);
        SetState(matchOrLadder ? RS_HOLE_IN_POSE : RS_DESPAIR_POSE);
    } else {
        SetState(matchOrLadder ? RS_HOLE_IN_POSE : RS_TO_DEFAULT_CAMERA);
    }
}

// False means that no dialog could be made, and then nothing has been changed or sent.
bool CGolfRule::OpenShotCancelQuestion()
{
    FrForm* form = CreateDialog(this, "flowerofforgetting");
    if (!form)
        return false;
    form->SetMessage(GetLocalText(
        "당신이 가지고 있는 망각화는 \\c0xffff0000\\c나쁜 기억을 지울 수 \\c0xff000000\\c있는 능력이 있습니다. "
        "\\c0xffff0000\\c망각화\\c0xff000000\\c를 사용하여 잘못된 샷을 되돌리겠습니까?"_ko));
    form->Open(
        [this](FrResult result, FrForm&) {
            // Ok uses the item, Cancel keeps the shot, and a form closed otherwise answers 0.
            return OnShotCancelChoice(static_cast<int>(result));
        },
        FrOpen::kKeys);
    // Records the form, so that RestOutcomeStep finds it on the next frame and runs its time limit
    // instead of opening another.
    shot.cancelQuestion.Opened(*form);
    Send<ITEM_HOLD_FOR_QUESTION>(kItemWindowActor);
    return true;
}

bool CGolfRule::OnShotCancelChoice(int answer)
{
    // Take turns the dialog's number into an answer; the cases below act on that answer, not on
    // the number.
    switch (shot.cancelQuestion.Take(answer)) {
    case ShotCancelQuestion::Answer::kUseItem:
        // Using the item sends its slot and then waits for the network under the shot cancel's
        // name, with 20 seconds given.
        Send<ITEM_USE_SLOT>(kItemWindowActor, int32_t(shot.cancelQuestion.ItemSlot()));
        NetWait("PM_NET_CANCEL_SHOT", 20.0f, false);
        break;
    case ShotCancelQuestion::Answer::kKeepShot:
        // Keeping the shot reports its end, closes the item window and turns the gauge's clicks on
        // again.
        SendShotEnd();
        Send<ITEM_CLOSE>(kItemWindowActor);
        Send<SM_GAUGE_CLICKS_ON>(kRoundScreenActor);
        break;
    case ShotCancelQuestion::Answer::kNothing: break;
    }
    // True for every answer, and the dialog's callback passes it on as its own result.
    return true;
}
