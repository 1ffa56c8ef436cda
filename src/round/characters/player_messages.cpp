// How the rules, the task, the camera, the HUD and the item window drive the golfers: a row for each message code,
// each with a function of its own.
#include "round/characters/golf_player.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "particles/fx_manager.h"
#include "platform/clock.h"
#include "round/course/course_data.h"
#include "round/data/caddie_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spot_messages.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/shot/club_models.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/swing_light_trail.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"

#include <cmath>

namespace {

constexpr float kMaxLean = 20 * kPi / 180;
constexpr float kAfterShotReach = 416;
constexpr float kPuttStart = 32, kPuttNear = 3.2f;
constexpr float kCellReach = 16;

// Height is left out, so a ball above or below the pin on a slope is measured by its distance on
// the map.
float FlatDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The Zel battle's turns of kind 2, and those of kind 3 after a carried hole, decide the pot: a putt that ends by the
/// pin there is always finished.
bool ZelBattleSurePutt(const RoundDocument& round)
{
    if (round.gameMode != GameMode::ZelBattle)
        return false;
    return round.zelBattleTurnKind == 2 || (round.zelBattleTurnKind == 3 && round.zelPot.carryOverCount != 0);
}

} // namespace

/// The rows, one a code; a code that is not here is ignored.
struct PlayerMessageRows {
    using Handler = void (*)(CGolfPlayer&, const ActorMessage&);
    struct Row {
        int code;
        Handler handle;
    };

    static void Swing(CGolfPlayer& p, const ActorMessage&) { p.Swing(); }
    static void ReadyMotion(CGolfPlayer& p, const ActorMessage&) { p.ChooseReadyMotion(); }
    static void Sidestep(CGolfPlayer& p, const ActorMessage& m)
    {
        // The payload is a pointer to the sender's value. As in the other handlers that take one,
        // null turns the message into a no-op.
        const auto [delta] = Unpack<PM_PLAYER_SIDESTEP>(m);
        if (delta)
            p.Sidestep(*delta);
    }
    static void GetYaw(CGolfPlayer& p, const ActorMessage& m)
    {
        // m_yaw is kept half a turn away from the aim. SetAim adds kPi and this takes it off
        // again, so an aim of 0.5 is answered as 0.5.
        if (const auto [yaw] = Unpack<PM_PLAYER_GET_YAW>(m); yaw)
            *yaw = p.m_yaw - kPi;
    }
    static void TurnSetup(CGolfPlayer& p, const ActorMessage&) { p.TurnSetup(); }
    static void FindFrame(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [frame, name] = Unpack<PM_PLAYER_FIND_FRAME>(m);
        CCharacterModel* model = p.Model(p.CurrentSlot());
        // Null is written when the golfer has no model, so the sender does not keep a stale frame
        // from an earlier query.
        if (frame)
            *frame = model && model->GetModel() ? model->GetModel()->FindFrame(name) : nullptr;
    }
    static void GetLean(CGolfPlayer& p, const ActorMessage& m)
    {
        // The limit of 20 degrees applies to the answer alone; the stored lean stays as it is.
        if (const auto [lean] = Unpack<PM_PLAYER_GET_LEAN>(m); lean)
            *lean = std::clamp(p.m_lean, -kMaxLean, kMaxLean);
    }
    static void SetSeeThrough(CGolfPlayer& p, const ActorMessage& m)
    {
        p.m_seeThrough = Unpack<PM_PLAYER_SET_SEE_THROUGH>(m).seeThrough;
    }
    static void StanceTest(CGolfPlayer& p, const ActorMessage& m)
    {
        // The count is not sent back in the message. It goes into the shared ball state, where the
        // sender has to read it.
        if (const auto [ball] = Unpack<PM_PLAYER_STANCE_TEST>(m); ball)
            p.CollisionWorld().Ball().stanceCount = p.CountStanceDirections(*ball);
    }
    static void StartSwing(CGolfPlayer& p, const ActorMessage&) { p.StartSwing(); }
    static void EquipItem(CGolfPlayer& p, const ActorMessage& m) { p.EquipItem(Unpack<PM_PLAYER_EQUIP_ITEM>(m).item); }
    static void Show(CGolfPlayer& p, const ActorMessage&) { p.ShowCurrent(true); }
    static void Hide(CGolfPlayer& p, const ActorMessage&) { p.ShowCurrent(false); }
    static void SetRenderMode(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto mode = static_cast<VRenderMode>(Unpack<PM_PLAYER_SET_RENDER_MODE>(m).mode);
        // Goes through the slots that still play and not just the current one, so golfers who are
        // hidden for now get the mode too.
        for (int slot = 0; slot < CGolfPlayer::kSlots; ++slot)
            if (p.SlotPlays(slot) && p.Model(slot)->GetModel())
                p.Model(slot)->GetModel()->SetRenderMode(mode);
    }
    static void AwardPoses(CGolfPlayer& p, const ActorMessage&) { p.AwardPoses(); }
    static void GetSwingState(CGolfPlayer& p, const ActorMessage& m)
    {
        if (const auto [state] = Unpack<PM_PLAYER_GET_SWING_STATE>(m); state)
            *state = p.Current().swingState;
    }
    static void RebuildOwn(CGolfPlayer& p, const ActorMessage&) { p.RebuildOwn(); }
    static void SetClubSet(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [clubSet, flag] = Unpack<PM_PLAYER_SET_CLUB_SET>(m);
        p.SetClubSet(clubSet, flag != 0);
    }
    static void PowerReady(CGolfPlayer& p, const ActorMessage&)
    {
        p.PlayMotion(p.m_clubPrefix + "파워준비끝"_ko, 0);
        p.SetPowerShot(true, false);
    }
    static void SetPowerShot(CGolfPlayer& p, const ActorMessage& m)
    {
        p.SetPowerShot(Unpack<PM_PLAYER_SET_POWER_SHOT>(m).armed, true);
    }
    static void MatchPose(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [spot, motion, partner] = Unpack<PM_PLAYER_MATCH_POSE>(m);
        // The code is passed along because the three result poses share one function, which uses
        // it to tell a pair from a single golfer and to decide who is hidden.
        if (spot)
            p.HoleResultPose(PM_PLAYER_MATCH_POSE, *spot, motion, partner);
    }
    static void LadderPose(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [spot, motion] = Unpack<PM_PLAYER_LADDER_POSE>(m);
        if (spot)
            p.HoleResultPose(PM_PLAYER_LADDER_POSE, *spot, motion, {});
    }
    static void ZelBattlePose(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [spot, motion] = Unpack<PM_PLAYER_ZEL_BATTLE_POSE>(m);
        if (spot)
            p.HoleResultPose(PM_PLAYER_ZEL_BATTLE_POSE, *spot, motion, {});
    }
    static void AfterShot(CGolfPlayer& p, const ActorMessage&)
    {
        CGameInfo* game = p.FindGame();
        const UserInfoRecord* room = game ? game->room.Slot(size_t(p.CurrentSlot())) : nullptr;
        // The item number of the character's id picks him out. The other after-shot motion also
        // needs an armed power shot; without it he takes the common one.
        const bool serialFour = room && ItemNumberOf(room->character.characterId) == 4;
        p.Current().queuedMotion =
            serialFour && p.World().clubs.IsPowerShotArmed() ? "우드샷파워후모션"_ko : "우드샷후모션"_ko;
    }
    static void GetHeadMatrix(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [slot, matrix] = Unpack<PM_PLAYER_GET_HEAD_MATRIX>(m);
        CCharacterModel* model = p.Model(slot);
        const VFrame* head = model && model->GetModel() ? model->GetModel()->FindFrame("Bip01 Head") : nullptr;
        // If the slot has no model or the model no head bone, the sender's matrix is left
        // untouched, so it should hold a usable value beforehand.
        if (matrix && head)
            *matrix = head->world;
    }
    static void SetClubVisible(CGolfPlayer& p, const ActorMessage& m)
    {
        const bool visible = Unpack<PM_PLAYER_SET_CLUB_VISIBLE>(m).visible;
        PlayerSlotMotion& current = p.Current();
        // The wish is kept in the slot's flags as well as passed to the scene below. TurnSetup
        // clears the flag again at the start of a turn.
        current.flags =
            visible ? current.flags & ~PlayerSlotMotion::kClubHidden : current.flags | PlayerSlotMotion::kClubHidden;
        p.ToggleClub(visible);
    }
    static void ChooseSwing(CGolfPlayer& p, const ActorMessage& m)
    {
        const auto [impact, shotFlags] = Unpack<PM_PLAYER_CHOOSE_SWING>(m);
        // Stored before the choice is made, so that ChooseSwingMotion works with the flags of this
        // shot and not of the last one.
        p.m_shotFlags = shotFlags;
        const int index = p.ChooseSwingMotion();
        // A negative index means that no swing was chosen; the sender's impact time then stays as
        // it was.
        if (impact && index >= 0)
            *impact = p.Current().impactTimes[size_t(index)];
    }
    static void PlayMotionByName(CGolfPlayer& p, const ActorMessage& m)
    {
        p.PlayMotion(m.p1.AsText(), static_cast<float>(m.p2.IsEmpty() ? 0 : m.p2.As<int32_t>()));
    }
    static void SetIdleMotion(CGolfPlayer& p, const ActorMessage& m)
    {
        // Without a name the golfer goes back to the ready motion of the club in hand, which is
        // why the club prefix is put in front.
        p.Current().queuedMotion = m.p1.IsEmpty() ? p.m_clubPrefix + "준비"_ko : std::string(m.p1.AsText());
    }
    static void SetAim(CGolfPlayer& p, const ActorMessage& m)
    {
        const float* angle = m.p1.AsPointer<const float>();
        if (!angle)
            return;
        // Aiming ends a sidestep. With m_wasStepping cleared, the next Sidestep starts its walking
        // motion from the beginning again.
        p.m_stepping = p.m_wasStepping = false;
        // Yaw first, then the facing derived from it, then the stance: a stance taken earlier
        // would belong to the old direction.
        p.m_yaw = *angle + kPi;
        p.m_facing = YawFacing(p.m_yaw);
        p.TakeStance();
        p.Current().flags |= PlayerSlotMotion::kHead | PlayerSlotMotion::kShade | PlayerSlotMotion::kFeet;
    }
    static void SetPosition(CGolfPlayer& p, const ActorMessage& m)
    {
        if (const Vec3* position = m.p1.AsPointer<const Vec3>()) {
            p.m_position = *position;
            p.Current().flags |=
                PlayerSlotMotion::kHead | PlayerSlotMotion::kShade | PlayerSlotMotion::kFeet | PlayerSlotMotion::kPlace;
        }
    }

    // The search stops at the first row with a matching code, so a second row for the same code
    // would not be reached. A new message needs both a handler above and a row here.
    static constexpr Row kRows[] = {
        {PM_PLAYER_SWING, Swing},
        {PM_PLAYER_READY_MOTION, ReadyMotion},
        {PM_PLAYER_SIDESTEP, Sidestep},
        {PM_PLAYER_GET_YAW, GetYaw},
        {PM_PLAYER_TURN_SETUP, TurnSetup},
        {PM_PLAYER_FIND_FRAME, FindFrame},
        {PM_PLAYER_GET_LEAN, GetLean},
        {PM_PLAYER_SET_SEE_THROUGH, SetSeeThrough},
        {PM_PLAYER_STANCE_TEST, StanceTest},
        {PM_PLAYER_START_SWING, StartSwing},
        {PM_PLAYER_EQUIP_ITEM, EquipItem},
        {PM_PLAYER_SHOW, Show},
        {PM_PLAYER_HIDE, Hide},
        {PM_PLAYER_SET_RENDER_MODE, SetRenderMode},
        {PM_PLAYER_AWARD_POSES, AwardPoses},
        {PM_PLAYER_GET_SWING_STATE, GetSwingState},
        {PM_PLAYER_REBUILD_OWN, RebuildOwn},
        {PM_PLAYER_SET_CLUB_SET, SetClubSet},
        {PM_PLAYER_POWER_READY, PowerReady},
        {PM_PLAYER_SET_POWER_SHOT, SetPowerShot},
        {PM_PLAYER_MATCH_POSE, MatchPose},
        {PM_PLAYER_LADDER_POSE, LadderPose},
        {PM_PLAYER_ZEL_BATTLE_POSE, ZelBattlePose},
        {PM_PLAYER_AFTER_SHOT, AfterShot},
        {PM_PLAYER_GET_HEAD_MATRIX, GetHeadMatrix},
        {PM_PLAYER_SET_CLUB_VISIBLE, SetClubVisible},
        {PM_PLAYER_CHOOSE_SWING, ChooseSwing},
        {PM_PLAY_MOTION, PlayMotionByName},
        {PM_SET_IDLE_MOTION, SetIdleMotion},
        {PM_SET_AIM, SetAim},
        {PM_SET_POSITION, SetPosition},
    };
};

void CGolfPlayer::OnMessage(const ActorMessage& message)
{
    // p4 may carry a due time in milliseconds. If the clock reads 5000, a p4 of 6000 goes to
    // OnMessageEx, while 4000, an empty p4 or one that is no integer is handled at once.
    if (!message.p4.IsEmpty() && message.p4.IsInteger() && message.p4.As<uint32_t>() > Clock::NowMs()) {
        OnMessageEx(message);
        return;
    }
    for (const PlayerMessageRows::Row& row : PlayerMessageRows::kRows)
        if (row.code == message.code) {
            row.handle(*this, message);
            return;
        }
}

void CGolfPlayer::ShowCurrent(bool shown)
{
    // The wish is remembered even without a scene. With one, the golfer's model and the club are
    // switched together, so no club is left hanging in the air.
    m_shown = shown;
    if (CWorldScene* scene = CWorldScene::Of(FindRound())) {
        scene->SetModelFlag(m_keys[size_t(CurrentSlot())], shown);
        scene->SetModelFlag("클럽"_ko, shown);
    }
}

void CGolfPlayer::ToggleClub(bool visible)
{
    // The club is drawn by the scene and shaded by the shadow manager, so both are switched;
    // otherwise a hidden club would still throw its shadow.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModelFlag("클럽"_ko, visible);
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->EnableGroup("club", visible);
}

// Starts the swing motion and then looks ahead: the ball's sampled path is already there, so its
// end decides now which motion follows the swing and whether a putt is reported as finished.
void CGolfPlayer::Swing()
{
    PlayerSlotMotion& current = Current();
    // While the end of the ready motion plays, the swing is already queued behind it, and a swing
    // under way must not start over. Both cases drop the request.
    if (m_prepEndPlaying || current.swingState == PlayerSlotMotion::kSwinging)
        return;
    current.swingState = PlayerSlotMotion::kSwinging;
    // StartSwing may have queued this same swing; left in place it would play a second time once
    // this one ends.
    current.queuedMotion.clear();
    PlayMotion(m_swingMotion, 0);

    RoundDocument* round = FindRound();
    const ClubKind kind = CurrentKind();
    // Woods and irons need an impact grade of at least 2 for a follow-up. The other club kinds
    // skip that test.
    if (!round || ((kind == ClubKind::Wood || kind == ClubKind::Iron) && round->gauge.impactGrade < 2))
        return;
    const CBallState& ball = CollisionWorld().Ball();
    const HoleEntry* hole = round->CurrentHole();
    const BallSample* first = ball.GetSample(0);
    const BallSample* last = ball.GetSample(ball.sampleCount);
    if (!hole || !first || !last)
        return;
    const float endDistance = FlatDistance(last->position, hole->pinPosition);
    const float startDistance = FlatDistance(first->position, hole->pinPosition);
    if (kind == ClubKind::Wood) {
        // Sent as a message to the player actor, where the AfterShot handler queues the motion. A
        // lost ball gets none, however near the pin its path ends.
        if (!ball.lost && endDistance <= kAfterShotReach)
            Send<PM_PLAYER_AFTER_SHOT>(kPlayerActor);
        return;
    }
    if (kind != ClubKind::Putter)
        return;
    if (startDistance > kPuttStart) {
        // On the Zel battle's deciding putts a long putt that stops by the pin always counts as finished; elsewhere
        // only by chance, the more likely the longer the putt.
        const bool sure = ZelBattleSurePutt(*round);
        // The remainder must be at least 1, so a putt from over 96 passes three times in four,
        // from over 64 two in three, and from over 32 one in two: a putt of 80 passes two times in
        // three. The draw is made before the end distance is tested, and a sure putt skips it.
        const bool lucky = sure || Random() % (startDistance > 96 ? 4 : startDistance > 64 ? 3 : 2) >= 1;
        if (endDistance < kPuttNear && lucky) {
            Send<PM_PUTT_FINISHED>(kGolfRuleActor);
            current.queuedMotion = "퍼팅후대기"_ko;
        }
    }
}

void CGolfPlayer::Sidestep(float delta)
{
    const bool armed = World().clubs.IsPowerShotArmed();
    // The walking motion starts on the first step alone; starting it again at later ones would
    // hold it on its first frames.
    if (!m_wasStepping) {
        // An armed power shot stays armed while the golfer walks. In the other case, which takes
        // in the putter even when armed, the power display goes back to zero and the swing state
        // to ready.
        if (armed && CurrentKind() != ClubKind::Putter) {
            PlayMotion(m_clubPrefix + "게걸음파워"_ko, 0);
        } else {
            Send<SM_POWER_PROGRESS>("Screen", 0.0f);
            Current().swingState = PlayerSlotMotion::kReady;
            PlayMotion(m_clubPrefix + "게걸음"_ko, 0);
        }
    }
    m_stepping = true;
    // The yaw is changed before the facing and the stance that depend on it. m_noStance is read
    // further down, after TakeStance has run for the new direction.
    m_yaw += delta;
    m_facing = YawFacing(m_yaw);
    TakeStance();
    Current().flags |= PlayerSlotMotion::kShade;

    const CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
    // From here on it is about the warnings on the screen. They are meant for online rounds, and
    // an observer, who has no shot to play, gets none.
    if (!game || !IsOnlineSession(*game) || !round || (game->user.info.flags.bits & UserFlags::kObserver))
        return;
    const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot);
    // The other clients see the same sidestep but stop here: the letter and the caddie's warning
    // belong to the one whose turn it is.
    if (!player || player->connectionId != Game().OwnUserId(false))
        return;
    if (m_noStance)
        Send<LETTER_SHOW>(kLetterActor, "NoPlay", nullptr, true);
    else
        Send<LETTER_CLEAR>(kLetterActor, "NoPlay");
    Send<CM_SET_TROUBLE>(kCaddieActor, m_noStance);
}

// Readies the scene for the player whose turn begins: shows him alone, clears what the last turn
// left behind, stands him at the ball and then fetches the bones, club, shadows and effects that
// belong to his model.
void CGolfPlayer::TurnSetup()
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    CWorldScene* scene = CWorldScene::Of(FindRound());
    for (int slot = 0; slot < kSlots && slot < round->playerCount; ++slot) {
        PlayerSlotMotion& state = m_slots[size_t(slot)];
        // A slot that no longer plays is not asked for its model, but its scene flag below is
        // still cleared, so a golfer who left disappears.
        const bool left = !SlotPlays(slot);
        state.visible = !left && slot == round->currentSlot;
        if (!left)
            Model(slot)->SetHidden(!state.visible);
        if (scene)
            scene->SetModelFlag(m_keys[size_t(slot)], state.visible);
        if (state.visible)
            AttachTurnEffects(slot);
        // In a match the shadow groups named after the slots of the local side are switched off
        // here; the current golfer is given to the \"char\" group further down.
        if (round->gameMode == GameMode::Match && OnLocalSide(slot))
            if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
                shadows->EnableGroup(m_keys[size_t(slot)], false);
    }
    m_suppressLock = m_seeThrough = m_trailOn = m_prepEndPlaying = false;
    if (scene)
        scene->SetModelFlag("tail", false);
    ChooseReadyMotion();
    const CBallState& ball = CollisionWorld().Ball();
    // The ball's position is its centre, so taking off the radius gives the point where it touches
    // the ground: a centre at height 12 with radius 2 puts the feet at 10.
    m_position = ball.position - Vec3{0, ball.radius, 0};
    const Vec3 reach{kCellReach, 0, kCellReach};
    // Gathers the objects in a square of 32 by 32 around the new position. This is done before
    // TakeStance, so the stance is taken with the objects of this place and not of the last one.
    CollisionWorld().CollectObjectsInRect(m_position - reach, m_position + reach);
    m_stepping = m_wasStepping = false;
    m_yaw = kPi + round->aimYaw;
    m_facing = YawFacing(m_yaw);
    TakeStance();
    PlayerSlotMotion& current = Current();
    current.flags |= PlayerSlotMotion::kShade;
    // A club hidden or locked in the turn before must not stay so for the next player.
    current.flags &= ~(PlayerSlotMotion::kClubHidden | PlayerSlotMotion::kClubLocked);
    VModel* body = Model(CurrentSlot()) ? Model(CurrentSlot())->GetModel() : nullptr;
    // The frames belong to the body of the current slot, so they are looked up anew each turn;
    // pointers kept from the last turn would move another golfer's bones. Without a body they
    // become null.
    m_clubNearFrame = body ? body->FindFrame("club_near") : nullptr;
    m_clubFarFrame = body ? body->FindFrame("club_far") : nullptr;
    m_leftFoot = body ? body->FindFrame("L Foot") : nullptr;
    m_rightFoot = body ? body->FindFrame("R Foot") : nullptr;
    m_headFrame = body ? body->FindFrame("Bip01 Head") : nullptr;
    m_headAngle = 0;
    current.queuedMotion.clear();
    // Measured from the ball position in the player's record. If the record or the hole is
    // missing, the former distance stays.
    if (const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot))
        if (const HoleEntry* hole = round->CurrentHole())
            m_pinDistance = FlatDistance(player->ballPosition, hole->pinPosition);
    // Chosen before the scene and the shadow manager are given the model below, or both would keep
    // showing the club of the last turn.
    m_clubModel = ClubFor(uint8_t(CurrentSlot()), CurrentKind());
    if (scene) {
        scene->SetModel("클럽"_ko, m_clubModel);
        scene->SetModelFlag("클럽"_ko, true);
    }
    if (CShadowManager* shadows = CShadowManager::Of(FindRound())) {
        shadows->AddCaster("char", nullptr, body, true);
        shadows->AddCaster("club", nullptr, m_clubModel, true);
    }
    // Without this the light trail would run on from the last golfer's swing.
    if (m_trail)
        m_trail->Clear();
    AttachNodeEffects(CurrentSlot(), true);
}

bool IsBreathCourse(uint8_t course)
{
    constexpr uint8_t kBreathCourse = 8, kNightCourses = 0x80, kSpecialCourse = 0xFD;
    // Numbers above 0x7F have 0x80 taken off before the comparison, so both 8 and 0x88 match: 0x88
    // - 0x80 = 8. 0xFD is exempt and compared as it stands.
    return (course > 0x7F && course != kSpecialCourse ? course - kNightCourses : course) == kBreathCourse;
}

void CGolfPlayer::AttachTurnEffects(int slot)
{
    CFxManager* effects = Services().effects;
    const CGameInfo* game = FindGame();
    VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr;
    if (!effects || !game || !body)
        return;
    // A body without the \"Breathe\" frame simply goes without the effect. The anchor is a frame,
    // so the breath moves with the head of the model it belongs to.
    if (IsBreathCourse(game->round.course))
        if (const VFrame* breathe = body->FindFrame("Breathe"))
            effects->CreateEffect(FxAnchor::OnFrame(*breathe), "breath.seq", true);
    const UserInfoRecord* room = const_cast<CGameInfo*>(game)->room.Slot(size_t(slot));
    // The room's flag word marks a high-ranked player with 0x10, unless 0x08 says not to show it.
    constexpr uint32_t kHighRank = 0x10, kHighRankUnshown = 0x08;
    const uint32_t flags = room ? room->info.flags.bits : 0;
    // Flags of 0x10 show the effect, while 0x18 has both bits set and hides it. A missing room
    // entry counts as no flags.
    if ((flags & kHighRank) && !(flags & kHighRankUnshown))
        for (const char* finger : {"Bip01 R Finger1", "Bip01 L Finger1"})
            if (const VFrame* frame = body->FindFrame(finger))
                effects->CreateEffect(FxAnchor::OnFrame(*frame), "High-Rank.seq", true);
}

void CGolfPlayer::StartSwing()
{
    // Comes first because it settles m_swingMotion, which is queued below behind the end of the
    // ready motion.
    ChooseSwingMotion();
    CCharacterModel* model = Model(CurrentSlot());
    const VMotion* ready = model ? model->FindMotion(ReadyMotionName(), false) : nullptr;
    // A ready motion of length 1 or less has no end worth playing; the flag is then cleared, so
    // that Swing can start the swing directly. A longer one sets the flag, and Swing is ignored
    // while it lasts because the queue already holds the swing.
    if (ready && ready->end - ready->start > 1.0f) {
        m_prepEndPlaying = true;
        PlayMotion(ReadyMotionName(), -1.0f);
        Current().queuedMotion = m_swingMotion;
    } else {
        m_prepEndPlaying = false;
    }
}

void CGolfPlayer::EquipItem(ItemTypeId item)
{
    const int slot = CurrentSlot();
    CCharacterModel* model = Model(slot);
    CGameInfo* game = FindGame();
    UserInfoRecord* room = game ? game->room.Slot(size_t(slot)) : nullptr;
    if (!model || !room)
        return;
    if (ItemTypeOf(item) == ItemType::AuxPart) {
        // Five bits of the item id, from bit 21 up, name the place where the part is worn:
        // 0x00600000 shifted right by 21 gives 3. The remainder keeps the index within the array
        // whatever the id holds.
        ItemTypeId& worn = room->character.accessories[(item >> 21 & 31) % room->character.accessories.size()];
        // Works as a switch: equipping the part already worn there takes it off, and another part
        // replaces it without being taken off first.
        worn = worn == item ? 0 : item;
        // Worn parts count toward the player's figures, so they are worked out again after the
        // change and before the spot is told to recompute.
        if (RoundDocument* round = FindRound(); round && round->computePlayerStats)
            round->computePlayerStats(uint8_t(slot));
        Send<PM_SPOT_RECOMPUTE>(kSpotActor);
    } else if (CharacterEquip* equip = FindRound() ? Round().SlotEquip(uint8_t(slot)) : nullptr;
               equip && model->EquipPart(*equip, item) != 0) {
        // Reached when EquipPart answers with something other than zero. The new part may change
        // the body's extent, so the bounds and the pose are brought up to date.
        model->UpdateBounds();
        Current().flags |= PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose | PlayerSlotMotion::kBodyPose;
    }
    // Done for both sorts of item, since either may bring effects that hang on the model's nodes.
    AttachNodeEffects(slot, true);
}

// Stands the golfers on the podium. The place comes from a marker group in the course data, whose
// name is built from the result, and the motion from the rank.
void CGolfPlayer::AwardPoses()
{
    RoundDocument* round = FindRound();
    const CCourseData* course = round ? round->courseData.get() : nullptr;
    if (!round)
        return;
    // These groups served the golfer whose turn it was. On the podium the golfers get groups of
    // their own further down, so the shared ones go first.
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        for (const char* group : {"char", "caddie", "club"})
            shadows->RemoveGroup(group);
    const bool match = round->gameMode == GameMode::Match;
    for (int slot = 0; slot < kSlots && slot < round->playerCount; ++slot) {
        const PlayerRoundRecord* player = round->GetPlayer(uint8_t(slot));
        // Players who left get no place, except in a match, where the pair is shown in full.
        if (!Model(slot) || !player || (!match && player->HasLeft()))
            continue;
        std::string group;
        std::string motion;
        if (match) {
            // A matchWinner of 2 is treated like team 0, so one pair is put in the winners' places
            // even then.
            const uint32_t winner = round->matchWinner == 2 ? 0 : round->matchWinner;
            const bool won = player->team == winner;
            // Of a pair, the lower slot counts as first; a player without a partner does too.
            const bool first = player->partner == PlayerRoundRecord::kNoPartner || slot < player->partner;
            // Winners take places 1 and 2, the others 3 and 4: the second of the losing pair gets
            // 3 + 1 = 4.
            group = FormatText("커플_%d등"_ko, (won ? 1 : 3) + (first ? 0 : 1));
            motion = won ? "1등모션"_ko : "3등모션"_ko;
        } else {
            // One byte holds two numbers: the low half names the marker, the high half is the
            // rank. 0x21 stands at place 1 with rank 2.
            group = FormatText("%d인_%d등"_ko, round->activePlayerCount, player->turnNibbles & 15);
            const int rank = player->turnNibbles >> 4;
            // The order of the tests matters. Last place is tested before second, so in a round of
            // two the player with rank 2 gets the third motion, and a player alone gets the first,
            // because rank 1 is tested before both.
            motion = rank == 1                    ? "1등모션"_ko
                     : rank == round->playerCount ? "3등모션"_ko
                     : rank == 2                  ? "2등모션"_ko
                                                  : "3등모션"_ko;
        }
        Vec3 ground;
        // If the course data or the marker is missing, the golfer is still posed, at the default
        // position.
        if (const HoleMarker* spot = course ? course->FindGroup(group) : nullptr)
            ground = CollisionWorld().GetGroundHeight(spot->position.x, spot->position.y, spot->position.z, true);
        StandForPose(slot, ground, motion);
        // Each golfer on the podium throws a shadow of his own.
        if (CShadowManager* shadows = CShadowManager::Of(FindRound()); shadows && Model(slot)->GetModel()) {
            // The slot number makes the name unique; under one shared name the casters would end
            // up in the same shadow group.
            const std::string shadow = FormatText("char%d", slot);
            shadows->AddGroup(shadow, kShadowSize16, "sun", SceneLight());
            shadows->AddCaster(shadow, nullptr, Model(slot)->GetModel(), true);
        }
    }
    // Taking the model out of the scene leaves the podium without the club of the last turn.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("클럽"_ko, nullptr);
}

void CGolfPlayer::RebuildOwn()
{
    CGameInfo* game = FindGame();
    UserInfoRecord* room = game ? game->room.Slot(0) : nullptr;
    CCharacterModel* model = Model(0);
    RoundDocument* round = FindRound();
    CharacterEquip* equip = round ? round->SlotEquip(0) : nullptr;
    if (!room || !model || !equip)
        return;
    // The steps build on one another: the equipment is set from the room's record, the model is
    // dressed in it, the bounds are taken from the dressed model, and the stance table is measured
    // last, from the finished body.
    equip->SetOrReset(room->character, uint8_t(game->user.stats.level));
    model->SetEquip(*equip, &room->character.accessories, -1);
    model->UpdateBounds();
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel(m_keys[0], model->GetModel());
    MeasureStanceTable(0);
}

void CGolfPlayer::SetClubSet(ItemTypeId clubSet, bool measure)
{
    CClubModels* models = Models();
    // The load is tried when clubModels is not set. If there is nothing to load with or the load
    // fails, the function ends before the record is changed, so the old set stays in use.
    if (!clubModels && !(models && models->LoadClubModel(clubSet, FindGame(), Resources())))
        return;
    CGameInfo* game = FindGame();
    if (UserInfoRecord* room = game ? game->room.Slot(size_t(CurrentSlot())) : nullptr)
        room->clubSet.clubSetId = clubSet;
    // Asked for after the record holds the new set, so that the lookup can find the new club
    // rather than the old one.
    m_clubModel = ClubFor(uint8_t(CurrentSlot()), CurrentKind());
    if (measure)
        MeasureStanceTable(0);
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("클럽"_ko, m_clubModel);
    Current().flags |= PlayerSlotMotion::kPlace | PlayerSlotMotion::kFeet | PlayerSlotMotion::kClubPose |
                       PlayerSlotMotion::kShade | PlayerSlotMotion::kHead;
    // Read after the optional measuring above, or the distance to the ball would still come from
    // the old table.
    m_stanceDistance = StanceFor(CurrentSlot(), CurrentKind()).ballDistance;
}

// Poses the golfer of this client, and in a match his partner, at the given spot once a hole is
// decided. The message code chooses who is hidden and whether room is left for a second golfer.
void CGolfPlayer::HoleResultPose(int code, const Vec3& spot, std::string_view motion, std::string_view partnerMotion)
{
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    if (!round || !game)
        return;
    const uint8_t local = LocalPlayerSlot(*game, *round, IsOnlineSession(*game));
    if (local >= kSlots || !Model(local))
        return; // nobody of this client stands in the round
    const PlayerRoundRecord* player = round->GetPlayer(local);
    // -1 stands for no partner. The other two codes give -1 even when the record names one.
    const int partner = code == PM_PLAYER_MATCH_POSE && player && player->partner != PlayerRoundRecord::kNoPartner
                            ? player->partner
                            : -1;
    CWorldScene* scene = CWorldScene::Of(FindRound());
    // Everyone is hidden first; StandForPose then makes the local golfer visible again, so this
    // must come before the posing.
    if (code == PM_PLAYER_ZEL_BATTLE_POSE)
        for (int slot = 0; slot < kSlots; ++slot)
            m_slots[size_t(slot)].visible = false;
    // Hides the other of the first two slots: for local slot 0 that is 1 - 0 = 1, and for slot 1
    // or higher it is 0.
    if (code == PM_PLAYER_LADDER_POSE && scene)
        scene->SetModelFlag(m_keys[size_t(1 - std::min<int>(local, 1))], false);

    const auto pose = [&](int slot, std::string_view name, float dx) {
        // The ground is measured at the shifted place and not at the spot itself, so on a slope
        // both feet of the pair's stand are at their own height.
        StandForPose(slot, CollisionWorld().GetGroundHeight(spot.x + dx, spot.y, spot.z, true), name);
        m_slots[size_t(slot)].flags |= PlayerSlotMotion::kFeet | PlayerSlotMotion::kShade;
    };
    const bool pair = code == PM_PLAYER_MATCH_POSE;
    // The pair stands 6 apart, 3 to either side of the spot. In a match the local golfer is
    // shifted even if he has no partner.
    pose(local, motion, pair ? -3.0f : 0.0f);
    if (partner >= 0)
        pose(partner, partnerMotion, 3.0f);
    ToggleClub(true);
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()); shadows && Model(local))
        shadows->AddCaster("char", nullptr, Model(local)->GetModel(), true);
    AttachNodeEffects(local, true);
}

// Puts one golfer into a fixed pose: resets what a turn may have left in his slot, starts the
// motion, and then computes pose, light and shade at once, so that he is right from the first
// frame drawn.
void CGolfPlayer::StandForPose(int slot, const Vec3& ground, std::string_view motion)
{
    CCharacterModel* character = Model(slot);
    if (!character || !character->GetModel())
        return;
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    VModel* body = character->GetModel();
    // The frames are shown first and \"Bone01\" is hidden after that; the other way round it would
    // be shown again.
    body->ShowFrame();
    body->HideFrame("Bone01");
    state.alpha = 1;
    // The whole transform is replaced, not just the position, so the direction he faced during his
    // turn is dropped.
    state.transform = {};
    state.transform.translation = ground;
    state.swingState = PlayerSlotMotion::kReady;
    // Cleared before the motion starts, or one queued during the turn would follow the pose.
    state.queuedMotion.clear();
    PlayMotion(motion, 0, slot);
    // If no motion took hold, the time of the last one would remain, so it is set back to the
    // start.
    if (!state.motion)
        state.time = 0;
    state.visible = true;
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModelFlag(m_keys[size_t(slot)], true);
    // The pose comes before the light and the shade, which then work on the golfer as he now
    // stands and not as he stood before.
    PoseSlot(slot);
    TakeSunLighting();
    RefreshShade(slot);
}
