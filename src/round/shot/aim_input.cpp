/*
 * Gathers one update's input into a plain AimInput and carries the aim control's answers out to
 * actors, server, sound, pointer and chat. ReadTurn decides whose turn it is for both IsLocalTurn
 * and ReadAimInput, so the two agree. A source that is absent, such as the input map or the
 * pointer, leaves its fields at their defaults, and an output whose service is absent does
 * nothing.
 */
#include "round/shot/aim_input.h"

#include "base/encoding.h"
#include "base/format.h"
#include "ui/manager.h"

#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "community/chat/chat_input.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/data/guide_book_messages.h"
#include "round/data/round_document.h"
#include "round/data/score_messages.h"
#include "round/widgets/round_overlays.h"
#include "task/session_query.h"
#include "ui/ui.h"

namespace {

const char* const kSpotKeys[] = {"NUM_1", "PAD_1"};

struct Turn {
    bool onlineLinkUp = false;
    bool watching = false;
    bool ownTurn = false;
};

// Without a game the result stays all false, which the callers read as a local turn because no
// online link is up.
Turn ReadTurn(const RoundDocument* round)
{
    Turn turn;
    const CGameInfo* game = GameOf(round);
    if (!game)
        return turn;
    turn.onlineLinkUp = game->round.playType == PlayType::Online && IsLinkUp(Link::Game);
    // The room's watch flag is the own user's observer bit: an observer never aims.
    turn.watching = game->IsObserver();
    // The slot is checked against the player list first; a slot out of range means that it is not
    // the own turn.
    const PlayerRoundRecord* player =
        round && round->currentSlot < round->players.size() ? &round->players[round->currentSlot] : nullptr;
    turn.ownTurn = player && player->connectionId == game->user.info.userNumber;
    return turn;
}

} // namespace

bool IsLocalTurn(const RoundDocument* round)
{
    const Turn turn = ReadTurn(round);
    // The own turn matters only while the online link is up; offline, one client aims for every
    // player.
    return !turn.onlineLinkUp || (!turn.watching && turn.ownTurn);
}

AimInput ReadAimInput(const RoundDocument* round, const AppServices& services)
{
    AimInput in;
    const Turn turn = ReadTurn(round);
    in.linkUp = IsLinkUp(Link::Game);
    const CGameInfo* game = GameOf(round);
    in.onlineSession = game && IsOnlineSession(*game);
    in.onlineLinkUp = turn.onlineLinkUp;
    in.watching = turn.watching;
    in.localTurn = !turn.onlineLinkUp || (!turn.watching && turn.ownTurn);
    // Not the opposite of localTurn: for an observer with the link up both are false.
    in.otherPlayersTurn = turn.onlineLinkUp && !turn.watching && !turn.ownTurn;
    if (game && round && round->currentSlot < kRoomSlots)
        in.slotHeld = game->room.slots[round->currentSlot].info.flags.HasFlags(UserFlags::kComputerPlay);

    if (const CInputMap* input = services.input) {
        in.control = input->IsDown("LCONTROL") || input->IsDown("RCONTROL");
        in.shift = input->IsDown("LSHIFT") || input->IsDown("RSHIFT");
        // The arrow keys go by their Korean names, in the order left, right, up, down.
        in.left = input->IsDown("좌"_ko);
        in.right = input->IsDown("우"_ko);
        in.up = input->IsDown("상"_ko);
        in.down = input->IsDown("하"_ko);
        in.home = input->IsDown("HOME");
        in.end = input->IsDown("END");
        for (const char* key : kSpotKeys)
            in.spotKeyPressed = in.spotKeyPressed || input->IsPressed(key);
        // The lowest number wins and ends the loop: with PAD_5 and NUM_7 pressed in the same
        // update, presetKey is 5.
        for (int n = 3; n <= 9 && in.presetKey == 0; ++n) {
            if (input->IsPressed(FormatText("PAD_%d", n)) || input->IsPressed(FormatText("NUM_%d", n)))
                in.presetKey = n;
        }
        in.pointer = input->GetCursorPosition();
        in.primary = input->GetMouseButton(MouseButton::kLeft);
        in.thirdPressed = input->GetMouseButton(MouseButton::kMiddle) == kButtonPressed;
    }
    if (const CMouseCursor* pointer = services.pointer) {
        in.area = pointer->GetRegion();
        in.pressedArea = pointer->GetPressedRegion(MouseButton::kLeft);
    }
    if (const FrUI* ui = GetUI()) {
        in.screenEdges = ui->IsDesktopActive();
        in.clickBlocked = ui->GetManager() && ui->GetManager()->HasOpenForm();
    }
    // The guide book and the score boards answer for themselves; without them nothing is open.
    uint8_t guideBookOpen = 0, scoreBoardOpen = 0;
    // The actors answer through the pointer, so both bytes must be set to 0 beforehand and are
    // read only after the calls.
    Send<GBM_IS_OPEN>(kGuideBookActor, &guideBookOpen);
    Send<SCORE_POINTER_OVER_BOARD>(kScoreActor, &scoreBoardOpen);
    const CUserInfoManager* userInfo = CUserInfoManager::Find();
    // Adds to what the desktop's forms have already set above; assigning afresh would lose an open
    // form.
    in.clickBlocked = in.clickBlocked || guideBookOpen || scoreBoardOpen || (userInfo && userInfo->IsOpen());
    in.itemWindowOpen = !IsItemWindowClosed(round);
    in.quitMenuOpen = IsQuitMenuOpen(round);
    return in;
}

void CAppAimOutput::Tell(std::string_view actor, const ActorMessage& message)
{
    SendActorMessage(actor, message);
}

void CAppAimOutput::SendAim(float aim)
{
    CPacketWriter packet(ToGame::ReportAim);
    packet.WriteFloat(aim);
    SendPacket(packet);
}

void CAppAimOutput::SendBallPlace(const Vec3& place)
{
    // Three floats in the order x, y, z; the receiver has to read them in the same order.
    CPacketWriter packet(ToGame::MoveBall);
    packet.WriteFloat(place.x);
    packet.WriteFloat(place.y);
    packet.WriteFloat(place.z);
    SendPacket(packet);
}

void CAppAimOutput::PlayCue(std::string_view name)
{
    // The services are fetched at each call and not kept, so a sound table that appears later is
    // used from then on.
    if (CWaveSoundTable* sounds = m_owner.Services().sounds)
        sounds->PlayAt(name);
}

void CAppAimOutput::SetRing(bool on)
{
    if (CMouseCursor* pointer = m_owner.Services().pointer)
        pointer->SetCameraDial(on);
}

void CAppAimOutput::SaveChatState()
{
    if (CChatInput* chat = m_owner.Services().chat)
        chat->SaveState();
}
