/*
 * Turns wheel and key input into club changes and reports the club in hand once the player has
 * stopped changing it. A frame goes through key handling, the report's timers and change tracking,
 * in that order: the timers spot a change by `currentIndex` differing from `previousIndex`, and
 * tracking closes that gap last. A cancelled report runs through fade, settling and countdown back
 * to Reported, the state that `ClubChoiceSettled` asks for. Input is gathered beforehand into a
 * plain frame.
 */
#include "round/shot/club_control.h"

#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/round_states.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "task/session_query.h"
#include "task/typed_messages.h"

namespace {

constexpr int32_t kSwingStateBusy = 3;

const char* ChangeCue()
{
    return "클럽교체"_ko;
}

constexpr std::string_view kRefusedCue = "play_unplayable";

} // namespace

void CAppClubControlOutput::PlayCue(std::string_view name)
{
    if (m_sounds)
        m_sounds->PlayAt(name);
}

void CAppClubControlOutput::ReportClub(uint8_t index)
{
    CPacketWriter packet(ToGame::ReportClub);
    packet.WriteU8(index);
    SendPacket(packet);
}

// An output passed in is not owned and must outlive the control. `m_appOutput` is declared ahead
// of `m_output`, so it exists before the reference may bind to it.
CClubControl::CClubControl(RoundDocument& round, IClubControlOutput* output, CWaveSoundTable* sounds)
    : m_appOutput(sounds), m_round(round), m_output(output ? *output : m_appOutput)
{
}

void CClubControl::HandleInput(float seconds, const ClubInputFrame& frame, CClubSet& clubs)
{
    // Leaving here skips TrackChange too, so `previousIndex` stays behind: a club changed
    // elsewhere meanwhile is still noticed on the first frame that gets through.
    if (m_round.phase < 1 || frame.playModeBlocks)
        return;
    if (frame.ownsClub) {
        ChangeClubByKeys(frame, clubs);
        StepReport(seconds, frame, clubs);
    }
    TrackChange(frame.ownsClub, clubs);
}

void CClubControl::ChangeClubByKeys(const ClubInputFrame& frame, CClubSet& clubs)
{
    // These conditions stop the keys alone; StepReport goes on timing a choice already made.
    if (IsQuitMenuOpen(&m_round) || !IsItemWindowClosed(&m_round) || frame.chatTyping || frame.altHeld ||
        frame.playerBusy)
        return;
    const bool sideKeys = frame.shiftHeld && !frame.controlHeld;
    const bool next = frame.wheel < 0 || frame.nextPressed || (frame.leftPressed && sideKeys);
    const bool previous = frame.wheel > 0 || frame.previousPressed || (frame.rightPressed && sideKeys);

    // Next wins when both directions come in one frame. At the last club it does nothing, without
    // a cue.
    if (next) {
        if (clubs.currentIndex >= CClubSet::kLastIndex)
            return;
        const uint8_t wanted = clubs.currentIndex + 1;
        if (clubs.IsPowerShotArmed() && clubs.GetClubKindByIndex(wanted) == ClubKind::Putter) {
            m_output.PlayCue(kRefusedCue);
            ShowHelp(&m_round, 18); // a power shot takes no putter
            return;
        }
        clubs.SelectClub(wanted);
        m_output.PlayCue(ChangeCue());
    } else if (previous) {
        // `lowestIndex` is the floor: if it is 3, club 4 may step to 3, and a further step is
        // refused with a cue. A floor of 0 is simply the end of the set and stays silent.
        if (clubs.lowestIndex < clubs.currentIndex) {
            clubs.SelectClub(clubs.currentIndex - 1);
            m_output.PlayCue(ChangeCue());
        } else if (clubs.lowestIndex != 0) {
            m_output.PlayCue(kRefusedCue);
            ShowHelp(&m_round, 16); // no shorter club from this lie
        }
    }
}

// Has to run before TrackChange, which makes the two indices equal again.
void CClubControl::StepReport(float seconds, const ClubInputFrame& frame, const CClubSet& clubs)
{
    const bool changed = clubs.currentIndex != clubs.previousIndex;
    switch (reportState) {
    case ClubReportState::Settling:
        // The timer restarts at a change and then counts this frame as well: at 0.25 s a frame,
        // the third frame reaches 0.75 and passes 0.7. An active chat skips the wait.
        if (changed)
            settleTime = 0;
        settleTime += seconds;
        if (settleTime > kSettleSeconds || frame.chatActive)
            reportState = ClubReportState::Counting;
        break;
    case ClubReportState::Counting:
        // A change calls the report off unless chat and item window are both open. Undisturbed,
        // 456 ms at 100 ms a frame end on the fifth frame, at -44, which is raised to 0 for the
        // bar.
        if (changed && (!frame.chatActive || !itemWindowOpen)) {
            CancelReport();
            break;
        }
        countdown -= seconds * 1000.0f;
        if (countdown <= 0) {
            countdown = 0;
            reportState = ClubReportState::Reported;
            SendReport(frame, clubs);
        }
        break;
    case ClubReportState::Reported:
        if (changed && !frame.chatActive && !itemWindowOpen) {
            // On the green the new club is reported at once and the state stays Reported, so the
            // choice counts as settled throughout.
            if (frame.ballOnGreen)
                SendReport(frame, clubs);
            else
                CancelReport();
        }
        break;
    case ClubReportState::Fading:
        // The fade takes a third of a second (255 / 765). A club changed meanwhile needs no
        // handling here, as the report sends the index current at that time.
        fade += seconds * kFadePerSecond;
        if (fade > kFadeFull) {
            fade = kFadeFull;
            settleTime = 0;
            reportState = ClubReportState::Settling;
        }
        break;
    }
}

void CClubControl::CancelReport()
{
    reportState = ClubReportState::Fading;
    fade = 0;
    countdown = kCancelCountdown;
}

void CClubControl::SendReport(const ClubInputFrame& frame, const CClubSet& clubs)
{
    // Offline just the packet is left out; the state still reaches Reported.
    if (frame.online)
        m_output.ReportClub(clubs.currentIndex);
}

void CClubControl::TrackChange(bool ownsClub, CClubSet& clubs)
{
    if (clubs.currentIndex == clubs.previousIndex) {
        clubs.changeFlags &= ~3u;
        return;
    }
    const ClubKind kind = clubs.GetCurrentClubKind();
    clubs.changeFlags |= 1;
    // The old kind is looked up through `previousIndex`, so that index may be updated only after
    // this.
    if (kind != clubs.GetClubKindByIndex(clubs.previousIndex))
        clubs.changeFlags |= 2;
    RoundDocument& round = m_round;
    const float gauge = kind == ClubKind::Putter ? CClubSet::kPutterGauge : CClubSet::kClubGauge;
    round.clubGaugeA = round.clubGaugeB = gauge;
    // From afar a longer club reaches farther than the overhead view shows: it is framed again.
    if (ownsClub && (round.stateBits & RS_TOP_VIEW) && clubs.currentIndex < clubs.previousIndex &&
        clubs.distanceCategory == 4 && round.computeTopView)
        SceneCamera() = round.computeTopView(false);
    clubs.previousIndex = clubs.currentIndex;
}

bool ClubChoiceSettled(const RoundDocument& round)
{
    const CClubControl* control = round.clubControl.get();
    return !control || control->Settled();
}

void MarkItemWindowOpen(RoundDocument& round, bool open)
{
    if (CClubControl* control = round.clubControl.get())
        control->itemWindowOpen = open;
}

ClubInputFrame ReadClubInputFrame(const CClubSet& clubs, const RoundDocument& round, const CGameInfo* game,
                                  const AppServices& services)
{
    // A missing source leaves its defaults: with no game state `ownsClub` stays false, and no key
    // changes a club.
    ClubInputFrame frame;
    if (const COptions* options = services.options) {
        const int mode = options->GetPlayMode();
        frame.playModeBlocks = mode == 1 || mode == 3;
    }

    if (game) {
        const PlayerRoundRecord* player =
            round.currentSlot < round.players.size() ? &round.players[round.currentSlot] : nullptr;
        const bool ownTurn =
            !game->user.info.flags.IsObserver() && player && player->connectionId == game->user.info.userNumber;
        // Whose turn it is matters only in online play with the game link up; otherwise this
        // client owns the club.
        frame.ownsClub = game->round.playType != PlayType::Online || !IsLinkUp(Link::Game) || ownTurn;
        frame.online = IsOnlineSession(*game);
    }

    if (const CInputMap* input = services.input) {
        // The round's chat line types while the map is in chat mode; the map knows no other state of it.
        frame.chatTyping = frame.chatActive = input->IsChatMode();
        frame.altHeld = input->IsDown("LALT") || input->IsDown("RALT");
        frame.shiftHeld = input->IsDown("LSHIFT") || input->IsDown("RSHIFT");
        frame.controlHeld = input->IsDown("LCONTROL") || input->IsDown("RCONTROL");
        frame.wheel = input->GetMouseDelta().z;
        frame.nextPressed = input->IsPressed("PAGE_DOWN") || input->IsPressed("PAD_PLUS");
        frame.previousPressed = input->IsPressed("PAGE_UP") || input->IsPressed("PAD_MINUS");
        frame.leftPressed = input->IsPressed("좌"_ko);
        frame.rightPressed = input->IsPressed("우"_ko);
    }

    int32_t swingState = 0;
    Send<PM_PLAYER_GET_SWING_STATE>(kPlayerActor, &swingState);
    frame.playerBusy = swingState == kSwingStateBusy;

    if (CCourseCollision* world = clubs.World())
        frame.ballOnGreen = world->Ball().lie == kLieGreen;
    return frame;
}
