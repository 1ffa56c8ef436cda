/*
 * Connects the controls of two layouts to packets for the game server and messages for the lobby.
 * The add-friend form reads the typed log-in name afresh for each check or request and sends it
 * off without waiting here for an answer. The friend form copies a record into its edits and later
 * reads the nickname back from there, as it keeps no record of its own. Controls are held as
 * window references and tested before use, so a layout may lack some of them.
 */
#include "community/friend_dialogs.h"

#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "task/messages/lobby_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include <algorithm>

REGISTER_CLASS(FrAddFriendDlg);
REGISTER_CLASS_WITH(FrFriendInfoDlg, CGameInfo);

namespace {

void AskForId()
{
    Send<LM_NOTIFY>(kLobbyActor, std::string_view(GetLocalText("친구의 아이디를 넣어주세요"_ko)));
}

void SetLine(const WindowRef<FrEdit>& edit, std::string_view text)
{
    if (FrEdit* line = edit)
        line->SetLineText(1, text);
}

} // namespace

// Both states get the same picture, so the button does not change its look under the pointer and
// keeps showing whether the user is ignored.
void ShowIgnoreState(FrButton* button, bool ignored)
{
    if (!button)
        return;
    const std::string_view name = ignored ? "i59" : "i58";
    button->SetImages(name, FrButtonState::Normal);
    button->SetImages(name, FrButtonState::Over);
}

// The nickname is used only together with a log-in name; with an empty log-in name both edits keep
// what they have. The texts are set before the dialog opens.
FrAddFriendDlg* OpenAddFriendDialog(FrEventHandler* owner, std::string_view loginName, std::string_view nickname)
{
    FrAddFriendDlg* dialog = CreateDialog<FrAddFriendDlg>(owner, "addfriend");
    if (!dialog)
        return nullptr;
    if (!loginName.empty()) {
        dialog->SetId(loginName);
        dialog->SetNick(nickname);
    }
    dialog->SetMessage(GetLocalText(kAddFriendMessage));
    dialog->Open(nullptr, FrOpen::kEscapeCancels);
    return dialog;
}

FrAddFriendDlg::FrAddFriendDlg()
{
    auto on = AddEvents(this);
    on.Bind("id", m_id);
    on.Enter("id", [this] {
        CheckId();
        return false;
    });
    // Until a check or an opener supplies a nickname, the edit says that the name is not
    // confirmed.
    on.Bind("nick", m_nick, [](FrEdit& nick) { nick.SetLineText(1, GetLocalText("<확인 안됨>"_ko)); });
    on.Click("check", &FrAddFriendDlg::CheckId);
    on.Click("ok", &FrAddFriendDlg::Request);
}

void FrAddFriendDlg::SetId(std::string_view loginName)
{
    SetLine(m_id, loginName);
}

void FrAddFriendDlg::SetNick(std::string_view nickname)
{
    SetLine(m_nick, nickname);
}

// Empties the nickname before anything else, so that one found for an earlier name cannot stand
// beside the new one, even when the check ends early for lack of a name.
void FrAddFriendDlg::CheckId()
{
    if (FrEdit* nick = m_nick)
        nick->Clear();
    FrEdit* id = m_id;
    if (!id)
        return;
    const std::string loginName = id->GetLineText(1);
    if (loginName.empty())
        return AskForId();
    CPacketWriter packet(ToGame::LookUpUser);
    packet.WriteString(loginName);
    SendPacket(packet);
    // Sent only after the packet, so the early returns above never leave the lobby waiting for an
    // answer to a question that was not asked.
    Send<LM_WAIT_BEGIN>(kLobbyActor);
}

// No earlier check is required. An empty name keeps the dialog open for another try, while a
// layout without the "id" edit closes with OK and sends nothing.
void FrAddFriendDlg::Request()
{
    FrEdit* id = m_id;
    if (!id) {
        OnOK();
        return;
    }
    const std::string loginName = id->GetLineText(1);
    if (loginName.empty())
        return AskForId();
    CPacketWriter packet(ToGame::Friends);
    // The kind of request comes first in the packet, then the log-in name.
    packet.Write(FriendRequest::Add);
    packet.WriteString(loginName);
    SendPacket(packet);
    OnOK();
}

FrFriendInfoDlg::FrFriendInfoDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("id", m_id);
    on.Bind("nick", m_nick);
    on.Bind("sex", m_sex);
    on.Bind("server", m_server);
    on.Bind("channel", m_channel);
    on.Bind("ignore", m_ignore);
    on.Click("whisper", &FrFriendInfoDlg::Whisper);
    on.Click("ignore", &FrFriendInfoDlg::ToggleIgnore);
    on.Click("close", [this] { Close(FrResult::None, true); });
}

// Server and channel come as ids and are shown by the names in the lobby's lists; an id that is
// not listed leaves its edit untouched.
void FrFriendInfoDlg::SetFriend(const FriendRecord& record)
{
    SetLine(m_id, record.loginName.View());
    SetLine(m_nick, record.nickname.View());
    SetLine(m_sex, GetLocalText((record.flags & FriendRecord::kFemale) ? "여"_ko : "남"_ko));

    const LobbyState& lobby = m_game.lobby;
    const auto server = std::find_if(lobby.servers.begin(), lobby.servers.end(),
                                     [&](const ServerEntry& entry) { return entry.serverId == record.serverId; });
    if (server != lobby.servers.end())
        SetLine(m_server, server->name.View());
    const auto channel =
        std::find_if(lobby.channels.begin(), lobby.channels.end(),
                     [&](const LobbyChannelEntry& entry) { return entry.channelId == record.channelId; });
    if (channel != lobby.channels.end())
        SetLine(m_channel, channel->name.View());

    // Only the ignored state is set here; for other users the button keeps the pictures it already
    // has.
    if (m_game.chat.IsIgnored(record.nickname.View()))
        ShowIgnoreState(m_ignore, true);
}

void FrFriendInfoDlg::Whisper()
{
    const std::string nickname = m_nick ? m_nick->GetLineText(1) : std::string();
    Send<LM_WHISPER_TO>(kLobbyActor, std::string_view(nickname));
    Close(FrResult::None, true);
}

// Can be const because the ignore list lives in the game info behind a reference. The result of
// the toggle is the new state, which the button then shows.
void FrFriendInfoDlg::ToggleIgnore() const
{
    const std::string nickname = m_nick ? m_nick->GetLineText(1) : std::string();
    ShowIgnoreState(m_ignore, m_game.chat.ToggleIgnored(nickname));
}
