// The rule's frame: the round's keys by action name, the server wait's clock, the frozen frame while ALT is held in
// the aim, the state's frame step, the chat's visibility and the pending effect burst.
#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_input.h"
#include "community/oneline_board.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/effect_messages.h"
#include "round/data/round_document.h"
#include "round/rules/golf_packets.h"
#include "round/rules/golf_rule.h"
#include "round/rules/main_form.h"
#include "round/shot/camera_director.h"
#include "round/shot/club_control.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <cmath>

namespace {

// Runs one frame of the round in a fixed order, where an early return decides how much of it
// happens. Update steps the swing and the watch and screen keys first, then counts the server
// wait, then moves the course objects and the club. The shot keys, the elapsed time and the state
// step come last, behind the ALT check. Online, the fast-forward and replay keys change nothing on
// the course themselves: they check turn, state and item, and send a request to the server.
constexpr uint32_t kNoticeColour = 0xFFFF7878;
constexpr ItemTypeId kFastForwardItem = 0x1A000011, kReplayTapeItem = 0x1A000000;
/// The states in which the player may change the club.
constexpr uint32_t kClubKeyStates = RS_AIM | RS_LOOK_AROUND | RS_TOP_VIEW | RS_PRESET_VIEW | RS_SPOT_VIEW;

// A missing input map reads as no key pressed, so the handlers pass the map on without testing it.
bool Pressed(const CInputMap* input, std::string_view action, bool filtered = true)
{
    return input && input->IsPressed(action, filtered) != kNotPressed;
}

bool Held(const CInputMap* input, std::string_view action, bool filtered = true)
{
    return input && input->IsDown(action, filtered);
}

} // namespace

void CGolfRule::HandleWatchKeys(const CInputMap* input)
{
    CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
    if (!game || !round || !game->user.info.flags.IsGalleryAccount())
        return;
    RuleBroadcast::Keys keys{.staffEntry = Pressed(input, "INSERT")};
    // The lowest number wins: with 3 and 5 pressed together, watch becomes 3 and the loop stops.
    // Key 9 is left out because Update takes it for the hole overview.
    for (int n = 1; n <= 8 && !keys.watch; ++n)
        if (Pressed(input, FormatText("PAD_%d", n)) || Pressed(input, FormatText("NUM_%d", n)))
            keys.watch = n;
    const RuleBroadcast::Actions actions =
        broadcast.TakeKeys(keys, *game, *round, context.mode, GetAppState().frameStamp);
    if (actions.enterAsStaff)
        SendPacket(CPacketWriter(ToGame::StaffEnterRoom));
    if (actions.follow) {
        CPacketWriter packet(ToGame::FollowPlayer);
        packet.WriteU32(*actions.follow);
        SendPacket(packet);
    }
}

bool CGolfRule::MayUseShotKeys() const
{
    // In an ordinary online round only the shooter may, and never an observer.
    if (!IsOnline() || context.playType != PlayType::Online)
        return true;
    // Without game info the observer test cannot be made, so the answer is no.
    const CGameInfo* game = FindGame();
    return IsOwnTurn() && game && !game->IsObserver();
}

void CGolfRule::HandleFastForwardKey(const CInputMap* input)
{
    if (!Pressed(input, "FASTFORWARD") || !shotView.MayFastForward() || !MayUseShotKeys())
        return;
    CGameInfo* game = FindGame();
    const uint32_t state = State();
    // State bits are tested as a mask, so the key counts during the impact or the flight. The item
    // is looked up here, not removed.
    if (!IsOnline() || context.playType != PlayType::Online || !(state & (RS_IMPACT | RS_BALL_FLIGHT)) || !game ||
        !game->inventory.FindItem(kFastForwardItem))
        return;
    shotView.EndFastForward();
    CPacketWriter packet(ToGame::FastForward);
    packet.WriteFloat(round_packets::kFastForwardScale);
    SendPacket(packet);
}

void CGolfRule::HandleReplayKey(const CInputMap* input)
{
    const RoundDocument* round = FindRound();
    if (!Pressed(input, "REPLAY") || !shotView.OffersReplay() || !MayUseShotKeys() || !round ||
        round->phase != RoundDocument::kOrdinaryPhase || context.playType != PlayType::Online)
        return;
    // Offline the replay starts at once, with either SHIFT key passed on as its flag; online it
    // needs the tape and goes out as a request.
    if (!context.online) {
        StartReplay(Held(input, "LSHIFT") || Held(input, "RSHIFT"));
        return;
    }
    CGameInfo* game = FindGame();
    if (!game || !game->inventory.FindItem(kReplayTapeItem)) {
        if (CChatInput* chat = Services().chat)
            chat->ShowLine(GetLocalText("리플레이 테이프가 없습니다."_ko), kNoticeColour, false);
        return;
    }
    SendPacket(CPacketWriter(context.ServerOrdersTurns() ? ToGame::ReplayShotOnline : ToGame::ReplayShot));
}

void CGolfRule::Update(float seconds)
{
    RoundDocument* round = FindRound();
    if (!round || wait.RoundLeft())
        return;
    const CInputMap* input = Services().input;
    // Read once for the whole frame: the tests below use this copy even if a key handler has
    // changed the state since.
    const uint32_t state = round->stateBits;
    if (COneLineBoard* board = COneLineBoard::Find())
        board->SetCameraAnimating(round->cameraDirector && round->cameraDirector->IsAnimating());

    if (state != RS_ADDRESS && state != RS_SWING)
        if (CRenderToggle* toggle = Toggle(); toggle && toggle->IsOn())
            toggle->Disable();

    // Stands ahead of the later returns, so the swing is stepped even in a frame that ALT holds
    // still.
    swing.Step(seconds);

    const CGameInfo* game = FindGame();
    if (game && game->user.info.flags.IsGalleryAccount() && (state & kOverviewKeyStates) &&
        (Pressed(input, "NUM_9") || Pressed(input, "PAD_9"))) {
        SetState(RS_HOLE_OVERVIEW);
        // Ends the frame here, since the copied state bits no longer match the state just set.
        return;
    }
    HandleWatchKeys(input);

    // An observer sees the shooter's gauge.
    if (game && game->IsObserver() && (round->swingStep == 1 || round->swingStep == 2))
        SwingStep(seconds);

    // Handled before the wait and the ALT check, so the HUD and chat keys still work in frames
    // that stop there.
    HandleScreenKeys(input);

    // A wait for the server that ran out, or a lost link, ends the round for this client. Waits count real time.
    const float timeScale = GetAppState().timeScale;
    // Dividing by the scale gives real time: at scale 2, a step of 0.04 s counts as 0.02 s. A
    // scale of 0 would divide by zero, so the step is then taken as it is.
    if (!CountServerWait(timeScale > 0 ? seconds / timeScale : seconds))
        return;

    if (state != RS_SWING)
        World().collision.StepMovingObjects(seconds, false);
    if ((state & kClubKeyStates) && !swing.IsBlocked() && round->clubControl) {
        CClubSet& clubs = World().clubs;
        round->clubControl->HandleInput(seconds, ReadClubInputFrame(clubs, *round, FindGame(), Services()), clubs);
    }
    // Course objects and the club have been stepped by now; what waits for the release is the shot
    // keys, m_elapsed, the state step and the coin burst.
    if (state == RS_AIM && (Held(input, "LALT") || Held(input, "RALT")))
        return; // the frame stands still while ALT is held in the aim

    if (Pressed(input, "SKIP") && shotView.IsFlightShown() && context.playType == PlayType::SpecialShotPractice)
        OnShotEnd();
    HandleFastForwardKey(input);

    // Online the server sets the time scale for the flight; anywhere else it is 1 again.
    AppState& app = GetAppState();
    // The small tolerance keeps rounding from counting as a change. A scale of 4 left over in
    // RS_AIM goes back to 1, while in RS_BALL_FLIGHT it stays.
    if (IsOnline() && std::abs(app.timeScale - 1.0f) >= 0.00001f &&
        !(state & (RS_IMPACT | RS_BALL_FLIGHT | RS_TO_DEFAULT_CAMERA)))
        app.timeScale = 1.0f;

    HandleReplayKey(input);
    // An empty scope means that saving does not apply now, and the key is then not even asked for.
    if (const std::optional<RuleSaves::Scope> scope = SavesScope(); scope && Pressed(input, "FUNC_9"))
        saves.SaveShot(*scope);

    // Advanced before the state step, which therefore sees a time that includes this frame.
    m_elapsed += seconds;
    RunStateStep(seconds);

    if ((Held(input, "LCONTROL", false) || Held(input, "RCONTROL", false)) && Pressed(input, "CANCEL", false))
        ToggleChatVisible();

    // The step yields a number in the frame when a burst is due; an empty result sends nothing.
    if (const std::optional<int32_t> coins = coinBurst.Step(seconds))
        Send<EM_COINS>(kEffectActor, *coins, 0);
}

void CGolfRule::HandleScreenKeys(const CInputMap* input)
{
    const bool control = Held(input, "LCONTROL") || Held(input, "RCONTROL");
    // CTRL with HIDE switches the HUD both ways. ENTER and the space bar count while it is hidden,
    // so they can bring it back but not hide it.
    if ((control && Pressed(input, "HIDE")) ||
        (!shotView.IsHudShown() && (Pressed(input, "ENTER") || Pressed(input, "스페이스바"_ko)))) {
        shotView.ShowHud(!shotView.IsHudShown());
        ApplyHudVisibility();
    }
    if (m_mainForm) {
        if ((Held(input, "LCONTROL", false) || Held(input, "RCONTROL", false)) && Pressed(input, "EMOTICON", false))
            m_mainForm->ToggleEmoticonDialog();
        m_mainForm->RunChatKeys();
    }
}

void CGolfRule::ToggleChatVisible()
{
    // The document may have gone with a state step that ended the round.
    RoundDocument* round = FindRound();
    if (!round)
        return;
    // The line is chosen from the old value, so a visible chat announces that it is being hidden;
    // flipping the flag first would swap the two texts.
    if (CChatInput* chat = Services().chat)
        chat->ShowLine(
            GetLocalText(round->chatVisible ? "게임내 대화창을 숨깁니다."_ko : "게임내 대화창을 활성화합니다."_ko),
            kNoticeColour, true);
    round->chatVisible = !round->chatVisible;
}
