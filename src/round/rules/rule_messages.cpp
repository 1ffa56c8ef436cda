// What reaches the rule from outside: the game server's round packets as the golf task turns them into messages, and
// the requests of the other actors. A row per code; codes without a row are ignored.
#include "app/app_state.h"

#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/math/geometry.h"
#include "community/chat/chat_input.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/state/room_state.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "platform/log.h"
#include "round/data/camera_messages.h"
#include "round/data/effect_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spin_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/hole_results.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "task/messages/actor_messages.h"
#include "ui/form.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr uint32_t kNoticeColour = 0xFFFF7878;
/// The server marks a stroke-play result entry for the course's hole bonus.
constexpr uint32_t kStrokeBonusEvent = 0x2000;
/// The server's last word on every present player: rank, score, strokes and Zel, and in a match the side's Zel. A slot
/// whose entry did not come keeps what it had.
void ApplyFinalResults(RoundDocument& round, GameMode mode)
{
    // Both bounds count, since playerCount can name more slots than the array holds. The same slot
    // picks the final entry, and the connection ids must agree before anything is copied.
    for (uint8_t slot = 0; slot < round.playerCount && slot < round.players.size(); ++slot) {
        PlayerRoundRecord& player = round.players[slot];
        const FinalResultRecord& entry = round.finalResults[slot];
        if (player.HasLeft() || entry.connectionId != player.connectionId)
            continue;
        // The rank goes into the upper four bits and the lower four stay as they are: with rank 2,
        // 0x13 becomes 0x23.
        player.turnNibbles = static_cast<uint8_t>((entry.finalRank & 0x0F) << 4 | (player.turnNibbles & 0x0F));
        player.totalScore = entry.totalScore;
        player.totalStrokesByte = entry.totalStrokes;
        player.roundZel.Set(entry.roundZel);
        player.roundValue.Set(entry.roundValue);
        // In a match the side's record is found by the player's team, so partners write to the
        // same record and the entry of the later slot stands.
        if (PlayerInfoRecord* side = mode == GameMode::Match ? round.GetPlayerInfo(player.team) : nullptr) {
            side->roundZel.Set(entry.roundZel);
            side->roundValue.Set(entry.roundValue);
        }
        // EndGame takes the donation out of this gain, so it has to be filled in before that step.
        if (mode == GameMode::ZelBattle)
            player.zelGain = entry.zelGain;
    }
}

void ShowNotice(CChatInput* chat, std::string_view text)
{
    if (chat)
        chat->ShowLine(text, kNoticeColour, false);
}

} // namespace

// EndGame sets roundFinished. From then on a packet that asks here is logged and refused, so the
// final results are not disturbed by stragglers.
bool CGolfRule::TakesBeforeTheEnd(std::string_view what) const
{
    if (!facts.roundFinished)
        return true;
    Log("The server's %s after the round's end is dropped", what);
    return false;
}

// Guards the cycle of a hole: StartDue becomes InPlay with the hole start, and InPlay becomes Over
// with the next-hole packet. A repeated packet finds the phase already moved on and is dropped.
// The round's end is tested first, so a late packet is logged once, with that reason. Without a
// round document the answer is no.
bool CGolfRule::TakesInHolePhase(HolePhase phase, std::string_view what) const
{
    if (!TakesBeforeTheEnd(what))
        return false;
    const RoundDocument* round = FindRound();
    if (round && round->holePhase == phase)
        return true;
    Log("The server's %s out of its place in the hole is dropped", what);
    return false;
}

// The tables are searched in the order flow, shot, screen, and the first row with the code takes
// the message. A code listed twice would reach only its first handler.
void CGolfRule::OnMessage(const ActorMessage& message)
{
    for (const std::span<const MessageRow> rows : {FlowMessages(), ShotMessages(), ScreenMessages()})
        for (const MessageRow& row : rows)
            if (row.code == message.code)
                return row.handle(*this, message);
}

// The rows are static, so the returned span stays valid after the call. The handlers capture
// nothing and get the rule as an argument, which is why they all work through `rule`.
std::span<const CGolfRule::MessageRow> CGolfRule::FlowMessages()
{
    static constexpr MessageRow kRows[] = {
        {PM_SET_STATE, [](CGolfRule& rule, const ActorMessage& m) { rule.SetState(Unpack<PM_SET_STATE>(m).state); }},
        {PM_ROUND_STARTED, [](CGolfRule& rule, const ActorMessage&) { rule.StartRound(); }},
        {PM_NET_NEXT_TURN,
         [](CGolfRule& rule, const ActorMessage& m) {
             // In a tournament the shooter is slot 0, whatever connection the packet names.
             // Elsewhere SlotOf gives 255 for an unknown connection, and the player lookup below
             // has to succeed before the turn is taken.
             const uint8_t slot =
                 IsTournamentMode(rule.context.mode) ? 0 : rule.SlotOf(Unpack<PM_NET_NEXT_TURN>(m).connectionId);
             const PlayerRoundRecord* shooter = rule.Round().GetPlayer(slot);
             if (!rule.TakesInHolePhase(HolePhase::InPlay, "next turn") || !shooter || shooter->HasLeft())
                 return;
             // Nothing in the round has changed up to here, so a dropped packet leaves the wait,
             // the shooter and the state as they were. The shooter is named before the state
             // changes, so that the new state starts with the right player.
             rule.NetWait("PM_NET_NEXT_TURN", 0, true);
             rule.turns.NameShooter(slot);
             rule.SetState(RS_TO_DEFAULT_CAMERA);
         }},
        {PM_NET_NEXT_HOLE,
         [](CGolfRule& rule, const ActorMessage&) {
             if (!rule.TakesInHolePhase(HolePhase::InPlay, "next hole"))
                 return;
             // The phase moves on before the hole is settled. A second next-hole packet is then
             // refused by the check above and cannot settle the same hole's Zel twice.
             rule.Round().holePhase = HolePhase::Over;
             rule.NetWait("PM_NET_NEXT_HOLE", 0, true);
             if (rule.context.mode == GameMode::ZelBattle) {
                 rule.turns.TakeZelBattleResult();
                 rule.SetState(RS_HOLE_IN_POSE);
                 // The settlement works on a copy of the seats' Zel. What it changes there reaches
                 // the room only through StoreRoomZel below, so the two calls belong together.
                 std::array<uint32_t, 4> zel = rule.RoomZel();
                 RoundDocument& round = rule.Round();
                 SettleZelBattleHole(round, rule.context, rule.facts, zel, round.zelBattleHoleWinner,
                                     [&rule] { rule.UploadPlayerResult(); });
                 rule.StoreRoomZel(zel);
             } else {
                 rule.SetState(RS_SCORE_BOARD);
             }
         }},
        {PM_NET_GAMESYNC_START,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (!rule.TakesInHolePhase(HolePhase::StartDue, "hole start"))
                 return;
             rule.NetWait("PM_NET_GAMESYNC_START", 0, true);
             RoundDocument& round = rule.Round();
             round.holePhase = HolePhase::InPlay;
             // This packet names the first player by slot, not by connection id as the next-turn
             // packet does, so it needs no SlotOf.
             round.currentSlot = IsTournamentMode(rule.context.mode) ? 0 : Unpack<PM_NET_GAMESYNC_START>(m).firstSlot;
             Send<SCORE_ROUND_CARD>(kScoreActor);
             // What counts is the hole's place in the playing order, not its number: if the order
             // begins with hole 10, hole 10 gets the preview. A play-off goes straight to the
             // hole's setup, even on that hole.
             const bool first = rule.context.PositionOf(round.holeNumber) == 1;
             rule.SetState(!round.playOff && first ? RS_PLAYER_PREVIEW : RS_HOLE_SETUP);
         }},
        {PM_NET_PLAYER_LEFT,
         [](CGolfRule& rule, const ActorMessage& m) {
             // After the final results a leaver changes nothing any more. Unlike the packets that
             // go through TakesBeforeTheEnd, this one is passed over without a log line.
             if (rule.facts.roundFinished)
                 return;
             const uint8_t slot = rule.SlotOf(Unpack<PM_NET_PLAYER_LEFT>(m).connectionId);
             const std::array<uint32_t, 4> roomZel = rule.RoomZel();
             // SlotOf can answer 255, so the slot is checked before it indexes the four Zel
             // values; an unknown leaver is handed on with 0 Zel. The score rows are refreshed
             // only if TakeOutLeaver reports a change.
             if (TakeOutLeaver(rule.Round(), rule.context, rule.facts, slot, slot < roomZel.size() ? roomZel[slot] : 0))
                 Send<SCORE_ROWS_CHANGED>(kScoreActor);
         }},
        {PM_NET_HOLE_FINISHED,
         [](CGolfRule& rule, const ActorMessage& m) {
             // Other players' finishes are ignored; only the own one leads to the score board.
             if (Unpack<PM_NET_HOLE_FINISHED>(m).user == rule.Game().OwnUserId())
                 rule.SetState(RS_SCORE_BOARD);
         }},
        {PM_NET_HOLE_WINNER,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto [user, holeNumber] = Unpack<PM_NET_HOLE_WINNER>(m);
             const auto& seats = rule.context.guildSeats;
             // Both guild seats must be filled, because the texts below read the first one's
             // nickname, and the named user must be one of the two.
             if (!seats[0] || !seats[1] || (user != seats[0]->userNumber && user != seats[1]->userNumber))
                 return;
             // The hole is named by its number, whatever its place in the order.
             const std::optional<uint8_t> state = GuildHoleState(rule.context, holeNumber);
             HoleEntry* hole = rule.Round().GetHole(holeNumber);
             if (!state || !hole)
                 return;
             // All three texts speak from the first seat's side: 0 is its win, 1 its loss, and any
             // other state a draw. The sound and the chat line depend on their services, but the
             // hole's state is stored even without them.
             const std::string text =
                 *state == 0 ? FormatText("%s님이 %d홀에서 승리하셨습니다"_ko, seats[0]->nickname.View(), holeNumber)
                 : *state == 1 ? FormatText("%s님은 %d홀에서 패배하셨습니다"_ko, seats[0]->nickname.View(), holeNumber)
                               : FormatText("%d홀은 무승부가 되었습니다"_ko, holeNumber);
             if (CWaveSoundTable* sounds = rule.Services().sounds)
                 sounds->PlayAt("shot_good_timing");
             ShowNotice(rule.Services().chat, text);
             hole->holeState = *state;
         }},
        {PM_NET_TEESHOT_READY_ACK,
         [](CGolfRule& rule, const ActorMessage&) { rule.NetWait("PM_NET_TEESHOT_READY_ACK", 0, true); }},
        {PM_HOLE_NOT_LOADED, [](CGolfRule& rule, const ActorMessage&) { rule.turns.MarkCourseDamaged(); }},
        {PM_NET_TIME_OVER,
         [](CGolfRule& rule, const ActorMessage& m) {
             RoundDocument& round = rule.Round();
             const Vec3 ahead = rule.shot.aim.point - rule.World().ball.position;
             // The yaw is the signed angle between the line from the ball to the aim point and the
             // +Z axis. That is the same zero as in TakeShotData, where yaw 0 puts the aim point
             // straight along +Z.
             round.aimYaw = VSignedAngle2D(ahead, Vec3{0, 0, 1});
             rule.TurnAim(round.aimYaw);
             // The message carries the address of the yaw, not its value. It points into the round
             // document and not at a local, so it does not dangle when this handler returns.
             SendActorMessage(kPlayerActor, {PM_SET_AIM, MessageArg(&round.aimYaw)});
             rule.turns.NameShooter(
                 IsTournamentMode(rule.context.mode) ? 0 : rule.SlotOf(Unpack<PM_NET_TIME_OVER>(m).connectionId));
             rule.SetState(RS_TIME_OUT);
         }},
        {PM_NET_GAME_END, [](CGolfRule& rule, const ActorMessage&) { rule.EndGame(); }},
        {PM_RESET, [](CGolfRule& rule, const ActorMessage&) { rule.OnInit(); }},
        {PM_NET_ROUND_ABORTED,
         [](CGolfRule& rule, const ActorMessage& m) {
             const RoundAbort reason = Unpack<PM_NET_ROUND_ABORTED>(m).reason;
             const RoundDocument& round = rule.Round();
             // Up to phase 5 the reason goes to EndTutorial as a number, whatever the mode. Beyond
             // it a ladder round only sends the request to leave the room, Leave returns at once,
             // OpponentLeft waits for the notice to be closed, and other reasons do nothing.
             if (round.phase > 5) {
                 if (rule.context.mode == GameMode::Ladder) {
                     CPacketWriter packet(ToGame::LeaveRoom);
                     packet.WriteU8(0);
                     SendPacket(packet);
                     return;
                 }
                 if (reason == RoundAbort::Leave) {
                     rule.ReturnToTask(0);
                 } else if (reason == RoundAbort::OpponentLeft) {
                     // The round is left once the notice is answered.
                     if (FrForm* form = CreateDialog(&rule, "notify")) {
                         form->SetMessage(GetLocalText("상대가 게임에서 나갔습니다"_ko));
                         form->Open(
                             [&rule](FrResult, FrForm&) {
                                 rule.ReturnToTask(0);
                                 return true;
                             },
                             FrOpen::kKeys);
                     }
                 }
                 return;
             }
             rule.EndTutorial(static_cast<uint32_t>(reason));
         }},
        {PM_TOGGLE_AI,
         [](CGolfRule& rule, const ActorMessage& m) {
             // The seat's computer-play bit, which the aim and the turn's letters read.
             const uint8_t slot = Unpack<PM_TOGGLE_AI>(m).slot;
             CGameInfo* game = rule.FindGame();
             UserInfoRecord* seat = game ? game->room.Slot(slot) : nullptr;
             if (!seat || !rule.Round().GetPlayer(slot))
                 return;
             // The message has no on or off, so each one flips the bit, and two in a row cancel
             // out. IsComputerPlayed is asked after the flip and therefore sees the new setting.
             seat->info.flags.bits ^= UserFlags::kComputerPlay;
             if (!IsComputerPlayed(game, slot)) {
                 Send<LETTER_CLEAR>(kLetterActor, "AI");
                 return;
             }
             Send<LETTER_SHOW>(kLetterActor, "AI", nullptr, false);
             // Switching computer play on enters the aim state and sets the aim up anew. Switching
             // it off only clears the letters and leaves the state alone.
             rule.SetState(RS_AIM);
             rule.SetupAim();
         }},
        {PM_NET_OPPONENT_LEFT_GO_STOP, [](CGolfRule& rule, const ActorMessage&) { rule.AskToGoOnAlone(); }},
        {PM_PAUSE_NOTICE,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto [open, text] = Unpack<PM_PAUSE_NOTICE>(m);
             RoundDocument& round = rule.Round();
             if (!open) {
                 // Closing the notice from here is not a player's answer; OnPauseNoticeClosed
                 // sends a packet only for a real one.
                 round.paused = 0;
                 rule.notices.ClosePause();
                 return;
             }
             // The round counts as paused only if the notice is really up. If the form cannot be
             // created, the flag stays as it was, so no pause begins that has no window to end it.
             if (rule.notices.ShowPause(rule, text, {&rule, &CGolfRule::OnPauseNoticeClosed}))
                 round.paused = 1;
         }},
        {PM_PLAY_STATE_MUSIC, [](CGolfRule& rule, const ActorMessage&) { rule.PlayStateMusic(); }},
    };
    return kRows;
}

// The result has four entries in every case. Seats that the room does not have, and all four when
// there is no game, read as 0.
std::array<uint32_t, 4> CGolfRule::RoomZel() const
{
    std::array<uint32_t, 4> zel{};
    if (const CGameInfo* game = FindGame())
        for (size_t slot = 0; slot < zel.size() && slot < game->room.slots.size(); ++slot)
            zel[slot] = game->room.slots[slot].stats.zel;
    return zel;
}

// Counterpart of RoomZel with the same bounds: entries beyond the room's seats are dropped, and
// without a game nothing is written.
void CGolfRule::StoreRoomZel(const std::array<uint32_t, 4>& zel) const
{
    if (CGameInfo* game = FindGame())
        for (size_t slot = 0; slot < zel.size() && slot < game->room.slots.size(); ++slot)
            game->room.slots[slot].stats.zel = zel[slot];
}

// The results are taken only once. A repeated game-end packet skips the whole block, so the
// donation is not taken from the gain a second time, but it still closes open questions and marks
// the return from the round.
void CGolfRule::EndGame()
{
    RoundDocument& round = Round();
    if (!facts.roundFinished) {
        // Set before anything else, so that whatever the steps below set off already finds the
        // round finished.
        facts.roundFinished = true;
        if (CGolfDoc* doc = m_golfDoc)
            doc->CountActivePlayers();
        ApplyFinalResults(round, context.mode);
        NetWait("PM_NET_GAME_END", 0, true);
        if (VRenderView* view = GetAppState().mainView)
            view->SetFieldOfView(Radians(55));
        ClearShotEffects(Services().effects, true);
        // The test for -1 has to come before the cast: as an unsigned number -1 is 0xFFFFFFFF,
        // which SlotOf takes as naming no connection of its own.
        if (context.mode == GameMode::ZelBattle && round.zelBattleRoundWinner != -1) {
            const uint8_t own = ViewerSlot();
            PlayerRoundRecord* player = round.GetPlayer(own);
            if (player && player->connectionId == static_cast<uint32_t>(round.zelBattleRoundWinner) &&
                player->zelGain > 0) {
                // Only the viewer's own record is reduced, and only if the viewer won with a
                // positive gain. Nothing is sent to the server here.
                const uint32_t gift = ZelBattleDonation(player->zelGain);
                player->zelGain -= gift;
                ShowNotice(Services().chat, FormatLocal("알림 : 젤배틀 획득젤에서 5%%(%d젤)를 기부 합니다."_ko, gift));
            }
        }
        SetState(RS_SCORE_BOARD);
    }
    notices.CloseQuestions();
    SetReturnedFromRound();
}

// Works on the entry of the current slot and adds the bonus to that entry in place. It must run
// once for each entry received, since a second run would add the bonus again.
void CGolfRule::TakeShotResultEntry()
{
    RoundDocument& round = Round();
    if (round.currentSlot >= round.shotEndRecords.size())
        return;
    ShotEndReport& entry = round.shotEndRecords[round.currentSlot];
    shotView.KeepReplays(entry.replayFlags);
    // Only the one bit is tested, so 0x2001 earns the bonus as well as 0x2000. The course comes
    // from the game info, and without that the entry stays as the server sent it.
    if (context.mode == GameMode::Stroke && (entry.shotEvents & kStrokeBonusEvent))
        if (const CGameInfo* game = FindGame())
            entry.roundValue += static_cast<int32_t>(StrokeHoleBonus(round, context, game->round.course));
}

// Puts a received shot record into the gauge, the command, the collision world and the aim, then
// enters the impact state. None of the values is measured here, so a field left out would make
// this client's ball fly differently from the shooter's.
void CGolfRule::TakeShotData()
{
    RoundDocument& round = Round();
    SwingGaugeValues& gauge = round.gauge;
    const CGameInfo* game = FindGame();
    // The gallery account is tested first, so a gallery user who is also an observer gets only
    // this branch.
    if (game && game->user.info.flags.IsGalleryAccount()) {
        ShowOwnModels(true); // and the shadows as the option has them
        Send<SCORE_SECOND_BOARD>(kScoreActor, 0);
    } else if (game && game->IsObserver()) {
        Send<ITEM_CLOSE>(kItemWindowActor);
    }
    round.swingStep = 3;
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->Stop("타임"_ko);
    if (CMouseCursor* cursor = Services().pointer)
        if (const VRenderView* view = GetAppState().mainView)
            cursor->MoveTo(view->Width() * 0.5f, view->Height() * 0.5f);
    Send<PM_CAMERA_DISABLE>(kCameraActor);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    if (context.mode != GameMode::Ladder)
        Send<SM_OWN_AIM>(kRoundScreenActor);
    round.cameraMode = 0x80;
    // Every client simulates from the same record: each field goes back where the shooter took it.
    const ShotRecord& record = round.shotRecord;
    gauge.gaugePower = record.gaugePower;
    // The cursor and its rounded copy are set to the impact too, so that the gauge stands where
    // the shooter stopped it.
    gauge.gaugeImpact = gauge.gaugeCursor = gauge.gaugeCursorRounded = record.gaugeImpact;
    // Floats near 500 lie about 0.00003 apart, so this tolerance lets through exactly 500 and
    // nothing beside it; 499.99 leaves the flag off.
    gauge.impactFlag = std::fabs(record.gaugePower - 500.0f) < 0.00001f;
    // The whole command is replaced. Fields not named here fall back to their defaults, so nothing
    // of the previous shot remains.
    shot.command = {
        .sideSpin = record.sideSpin, .backSpin = record.backSpin, .flags = record.shotFlags, .facing = record.facing};
    gauge.impactGrade = record.impactGrade;
    CCourseCollision& world = World().collision;
    world.SetAnimationTicks(record.objectClock);
    world.animationTime = 0;
    round.aimYaw = record.facing;
    // The shooter's time, and what it left of the room's limit.
    round.shotTimeMs = record.timeUsedMs;
    // With a limit of 60000 and 45000 used, 15000 are left. A shooter at or over the limit leaves
    // 0, as the subtraction would otherwise go below zero. Without a limit the remaining time is
    // not touched.
    if (const CGameInfo* game = FindGame(); game && game->GetTimeLimit() > 0)
        round.roundTimeMs = record.timeUsedMs < game->GetTimeLimit() ? game->GetTimeLimit() - record.timeUsedMs : 0;
    gauge.idealImpact = record.idealImpact;
    World().clubs.SelectClub(record.clubIndex);
    shot.aim.spotOffset = record.spotAimOffset;
    if (context.mode != GameMode::Ladder)
        Send<PM_SPIN_SHOW_SPIN>(kSpinActor, shot.command.sideSpin, shot.command.backSpin);
    TurnAim(round.aimYaw);
    SendActorMessage(kPlayerActor, {PM_SET_AIM, MessageArg(&round.aimYaw)});
    // A point one unit from the ball at the ball's own height: yaw 0 gives the offset (0, 0, 1), a
    // quarter turn gives (-1, 0, 0).
    shot.aim.point = World().ball.position + Vec3{-sim::Sin(round.aimYaw), 0, sim::Cos(round.aimYaw)};
    // The state changes last, so that the impact state starts with the complete record in place.
    SetState(RS_IMPACT);
}

void CGolfRule::AskToGoOnAlone()
{
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHold(true); // for the question's answer
    // Set even when the question is already open. GoStopDlgResult clears it once there is an
    // answer.
    Round().goStopAsked = 1;
    if (notices.IsAsking(RuleNotices::Question::GoStop))
        return;
    int32_t experience = 0; // the score boards answer; without them nothing is earned yet
    // The score actor writes through the pointer into the local, and the text below uses the value
    // straight away. The order of the two steps must stay.
    Send<SCORE_FIRST_PLACE_EXPERIENCE>(kScoreActor, &experience);
    const PlayerRoundRecord* own = Round().GetPlayer(ViewerSlot());
    const std::string text = FormatText(
        GetLocalText("상대가 퇴장해서 더 이상의 대전은 불가능하나, 개인 기록 수립을 위해서 현재까지 얻은\n"
                     "\\c0xffff0000\\c경험치 %d\\c0xff000000\\c와 \\c0xffff0000\\c%d 젤\\c0xff000000\\c만을 받고 "
                     "게임을 계속 진행 할 수 있습니다.\n그리고, 게임을 완주하면 클리어 보너스 젤을 받을 수 있습니다.\n"
                     "계속 진행 하시겠습니까?"_ko),
        experience, own ? own->roundZel.GetInt() : 0);
    notices.Ask(RuleNotices::Question::GoStop, *this, text, {this, &CGolfRule::GoStopDlgResult});
}

void CGolfRule::PlayStateMusic()
{
    RoundDocument& round = Round();
    CWaveSoundTable* sounds = Services().sounds;
    if (!sounds)
        return;
    // The hole matters only for the pose after holing out. Five strokes on a par 4 count as over
    // par; four strokes do not and get the other track.
    const HoleEntry* hole = round.stateBits == RS_HOLE_IN_POSE ? round.CurrentHole() : nullptr;
    const bool overPar = hole && HoleStrokesOf(round, context, round.currentSlot) > hole->par;
    // A state without a track of its own falls back to the music of the course or the green.
    if (const std::optional<RuleMusic::Track> track = RuleMusic::ForState(round.stateBits, overPar))
        sounds->PlayMusic(track->file, track->once, true);
    else
        PlayRoundMusic();
}

// Gives 255 if there is no round or no player has the connection. Callers have to check the slot
// before they index with it.
uint8_t CGolfRule::SlotOf(uint32_t connectionId) const
{
    const RoundDocument* round = FindRound();
    if (!round)
        return 255;
    // Offline there are no connections to compare, and 0xFFFFFFFF names none, so both mean the
    // player whose turn it is.
    if (connectionId == 0xFFFFFFFF || !IsOnline())
        return round->currentSlot;
    for (uint8_t slot = 0; slot < round->playerCount && slot < round->players.size(); ++slot)
        if (round->players[slot].connectionId == connectionId)
            return slot;
    return 255;
}
