// What is said in the lobby, and what the server tells about other users. The chat, whisper and notice packets are
// shared with every other screen (community/chat/incoming_chat.h).
#include "community/chat/chat_colours.h"
#include "community/chat/incoming_chat.h"
#include "community/user_info/user_info_manager.h"
#include "lobby/packets/handler_support.h"

namespace {

void OnTeamChat(CGameInfo& game, ByteReader& in)
{
    const std::string name = in.ReadString();
    const std::string text = in.ReadString();
    // Team chat obeys the same filter as whispers. Name and text are joined into one line, as in
    // "name>" followed by the translated label, " : " and the text.
    if (!in.Failed() && AcceptsWhisperFrom(game, name))
        TellLobby<LM_CHAT_LINE>(name + '>' + GetLocalText("팀에게"_ko) + " : " + text, kChatTeamColour);
}

void OnUserLocation(CGameInfo& game, ByteReader& in)
{
    const std::string name = in.ReadString();
    // Null if the id is not among the channels that the lobby currently lists. The notice then
    // names the current server instead of a channel.
    const LobbyChannelEntry* channel = FindBy(game.lobby.channels, &LobbyChannelEntry::channelId, in.ReadU8());
    if (in.Failed())
        return;
    ShowNoticeLine(
        channel ? FormatLocal("%s님은 [%s]에 접속해 있습니다."_ko, name, channel->name.View())
                : FormatLocal("%s님은 [%s]에서 찾을 수 없습니다."_ko, name, game.lobby.currentServer.name.View()));
}

void OnOneLineReservation(CGameInfo&, ByteReader& in)
{
    const uint16_t waiting = in.ReadU16();
    const uint32_t time = in.ReadU32();
    if (!in.Failed())
        TellLobby<LM_ONELINE_RESERVE>(waiting, time);
}

void RefreshUserForm()
{
    // There may be no manager, and then there is nothing to redraw.
    if (CUserInfoManager* userInfo = CUserInfoManager::Find())
        userInfo->Refresh();
}

void OnUserFormBlock(CGameInfo& game, ByteReader& in)
{
    const UserFormBlock block = UserFormBlock::Read(in);
    if (in.Failed())
        return;
    // Stored before the refresh, so that the form is redrawn with the new block. It is kept even
    // if no form exists.
    game.social.userFormBlock = block;
    RefreshUserForm();
}

// Only about the user whom the form shows, while the lobby lists them in that guild.
void OnUserFormGuild(CGameInfo& game, ByteReader& in)
{
    constexpr uint16_t kMaxMembers = 10;
    const uint32_t guildId = in.ReadU32();
    const CUserInfoManager* userInfo = CUserInfoManager::Find();
    // Null without a manager or if the lobby does not list the user; both end the handler before
    // any member is read.
    const LobbyUserEntry* shown = userInfo ? FindValue(game.lobby.users, userInfo->GetRequestedUser()) : nullptr;
    if (in.Failed() || !shown || shown->guild.id != guildId)
        return;
    // At most 10 members are read. If the packet announces 14, the last 4 stay unread.
    const uint16_t count = std::min(in.ReadU16(), kMaxMembers);
    auto members = ReadRecords<GuildMemberEntry, std::list>(in, count);
    if (in.Failed())
        return;
    // Moves the list nodes over without copying them, behind the members already there.
    game.social.guildMembers.splice(game.social.guildMembers.end(), members);
    RefreshUserForm();
}

// The shared receivers also need to know where the chat arrived, so small lambdas supply that.
// They capture nothing, which is what lets them convert to the plain function pointer of a row.
constexpr PacketRow kRows[] = {
    {FromGame::Chat, [](CGameInfo& game, ByteReader& in) { ReceiveChat(game, in, ChatArrival::Lobby); }},
    {FromGame::ServerNotice, [](CGameInfo&, ByteReader& in) { ReceiveServerNotice(in, ChatArrival::Lobby); }},
    {FromGame::Whisper, [](CGameInfo& game, ByteReader& in) { ReceiveWhisper(game, in, ChatArrival::Lobby); }},
    {FromGame::TeamChat, OnTeamChat},
    {FromGame::UserLocation, OnUserLocation},
    {FromGame::OneLineReservation, OnOneLineReservation},
    {FromGame::UserFormBlock, OnUserFormBlock},
    {FromGame::UserFormGuild, OnUserFormGuild},
};

} // namespace

const PacketTable kChatPackets = kRows;
