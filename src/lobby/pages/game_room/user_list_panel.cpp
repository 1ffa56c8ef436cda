/*
 * Opens the user list from a waiting room's button and passes the lobby's user messages on to it.
 * Open requests the channel's users before it creates the dialog; with no dialog open, OnMessage
 * drops everything.
 */
#include "lobby/pages/game_room/user_list_panel.h"

#include "app/app_state.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/dialogs/user_list_dialog.h"
#include "net/packet_writer.h"

UserListPanel::UserListPanel(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    for (const std::string_view page : Page::kWaitingRooms)
        lobby.AddEvents(this, page).Click("userlist", &UserListPanel::Open);
}

void UserListPanel::Open()
{
    if (m_dialog)
        return;
    SendPacket(CPacketWriter(ToGame::RequestChannelUsers));
    FrUserListDlg* dialog = CreateOnce(m_dialog, "userlist", Game());
    if (!dialog)
        return;
    // Clearing the reference on closing lets the next click open a new dialog.
    dialog->Open([this] { m_dialog = nullptr; }, FrOpen::kKeys);
    // Against the right edge, a little way in.
    constexpr float kEdgeGap = 5;
    const Rect rect = dialog->GetScreenRect();
    // On a screen 1024 wide, a dialog of 300 starts at x = 719. Height and y stay as they were.
    dialog->SetFormRect({GetAppState().GetScreenWidth() - rect.width - kEdgeGap, rect.y, rect.width, rect.height});
}

void UserListPanel::OnMessage(const ActorMessage& message)
{
    if (!m_dialog)
        return;
    switch (message.code) {
    case LM_USER_LIST_REFILL: return m_dialog->Refresh(Game().lobby.users);
    case LM_USER_ADDED: {
        const LobbyUserEntry& user = *Unpack<LM_USER_ADDED>(message).user;
        // The own user passes this filter too.
        if (IsListedInUserList(Game(), user, /*leaveOutOwnUser=*/false)) {
            m_dialog->AddUser(user);
            // A new row needs sorting in, or it would ignore the chosen order.
            m_dialog->ApplySort();
        }
        return;
    }
    case LM_USER_REMOVED: return m_dialog->RemoveUser(*Unpack<LM_USER_REMOVED>(message).user);
    case LM_USER_LIST_CLEAR: return m_dialog->ClearUsers();
    case LM_WHISPER_TO: return m_dialog.Close(FrResult::None);
    default: return;
    }
}
