// The own game room: being invited, entering it, its settings, and leaving it.
#include "base/bits.h"
#include "community/chat/chat_filter.h"
#include "lobby/core/shown_page.h"
#include "lobby/packets/handler_support.h"
#include "lobby/packets/room_roster.h"
#include "net/packet_writer.h"

namespace {

void OnInvitation(CGameInfo&, ByteReader& in)
{
    const uint8_t room = in.ReadU8();
    const UserNumber inviter = in.ReadU32();
    if (!in.Failed())
        TellLobby<LM_INVITATION>(room, inviter);
}

void OnRoomJoined(CGameInfo& game, ByteReader& in)
{
    const bool observing = in.ReadBool();
    const UserNumber observed = observing ? in.ReadU32() : kNoUser;
    LobbyRoomEntry room = LobbyRoomEntry::Read(in);
    if (in.Failed())
        return;
    room.title = CChatFilter::EscapeQuotes(room.title, false);

    EndWait();
    SetFlagBits(game.user.info.flags.bits, UserFlags::kObserver, observing);
    game.user.info.observedUserNumber = observed;
    game.user.roomNumber = room.roomNumber;
    // Nothing of the room that was left carries over: a stale seat would put its user in a new player's slot.
    game.ClearRoom();
    game.aftermath.showResults = false;
    game.chat.history.clear();

    // They live until the new page has replaced any rows that show them.
    const auto formerPlayers = std::exchange(game.lobby.roomPlayers, {});
    game.lobby.currentRoom = room;

    const bool large = IsTournamentMode(room.mode);
    if (large)
        TellLobby<LM_EXT_JOINED>();
    TellLobby<LM_SHOW_PAGE>(large ? Page::kLargeRoom : Page::kGameRoom);
}

void OnJoinResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kJoined = 0;

    const uint8_t result = in.ReadU8();
    if (result == kJoined) {
        OnRoomJoined(game, in);
    } else {
        EndWait();
        TellLobby<LM_JOIN_FAILED>(result);
    }
}

/// Leaves room for the terminator.
template <size_t Width>
void AssignCut(FixedText<Width>& field, std::string_view text)
{
    field = text.substr(0, Width - 1);
}

void OnRoomSettings(CGameInfo& game, ByteReader& in)
{
    RoomSettingsPacket settings;
    ReadFields(in, settings);
    if (in.Failed())
        return;
    LobbyRoomEntry& room = game.lobby.currentRoom;
    room.mode = settings.mode;
    room.course = settings.course;
    room.holeCount = settings.holeCount;
    room.holeSelection = settings.holeSelection;
    room.maxPlayers = settings.maxPlayers;
    room.gallery = settings.gallery;
    room.isIdle = settings.idle == 1;
    room.shotTimeMs = settings.shotTimeMs;
    room.gameTimeMs = settings.gameTimeMs;
    room.matchId = settings.matchId;
    AssignCut(room.password, settings.password);
    AssignCut(room.title, CChatFilter::EscapeQuotes(settings.title, false));
    room.isPublic = room.password.Empty();

    // The settings of a room that is being made come before its page; the wait for that goes on.
    std::string page;
    bool creatingRoom = false;
    TellLobby<LM_GET_PAGE>(&page);
    TellLobby<LM_GET_CREATING_ROOM>(&creatingRoom);
    if (creatingRoom && !IsWaitingPage(page))
        return;

    EndWait();
    TellLobby<LM_ROOM_TITLE>(std::nullopt);
    TellLobby<LM_COURSE_CHANGED>(room.course);
    TellLobby<LM_TEAM_CONTROLS>();
}

void OnBanishVote(CGameInfo&, ByteReader& in)
{
    const std::string nickname = in.ReadString();
    const UserNumber user = in.ReadU32();
    if (!in.Failed())
        TellLobby<LM_BANISH_VOTE>(nickname + GetLocalText("님을 강제 퇴장시키려 합니다.\n찬성하십니까?"_ko), user);
}

/// Back in the channel: the room's seats and results go with it.
void ShowRoomListAgain(CGameInfo& game)
{
    game.ClearRoom();
    Post<LM_WAIT_END>(kLobbyActor);
    Post<LM_SHOW_PAGE>(kLobbyActor, Page::kRoomList);
}

void OnRoomLeft(CGameInfo& game, ByteReader&)
{
    SendPacket(ToGame::BackInChannel);
    game.user.roomNumber = kNoRoom;
    game.user.info.observedUserNumber = kNoUser;
    ShowRoomListAgain(game);
}

void OnUserLeftRoom(CGameInfo& game, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    if (in.Failed() || user == kNoUser)
        return;
    if (user == game.OwnUserId())
        ShowRoomListAgain(game);
    else if (UserListEntry* player = game.lobby.FindRoomPlayer(user))
        RemoveRoomPlayer(game, *player);
}

constexpr PacketRow kRows[] = {
    {FromGame::Invitation, OnInvitation},     {FromGame::JoinResult, OnJoinResult},
    {FromGame::RoomSettings, OnRoomSettings}, {FromGame::BanishVote, OnBanishVote},
    {FromGame::RoomLeft, OnRoomLeft},         {FromGame::Banished, OnRoomLeft},
    {FromGame::UserLeftRoom, OnUserLeftRoom},
};

} // namespace

const PacketTable kRoomPackets = kRows;
