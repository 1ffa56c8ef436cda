// What is said in the lobby, and what the server tells about other users.
#include "app/options/options.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_filter.h"
#include "community/chat/received_chat.h"
#include "lobby/packets/handler_support.h"

namespace {

void OnChat(ByteReader& in)
{
    const ReceivedChat chat = ReceivedChat::Read(in);
    if (in.Failed())
        return;
    const ChatHistoryLine line = chat.ToLine();
    TellLobby<LM_CHAT_LINE>(line.text, line.colour);
    TellLobby<LM_CHAT_EXPRESSION>(chat.name, chat.text);
    GetGameInfo().chat.history.push_back(line);
}

void OnServerNotice(ByteReader& in)
{
    const std::string text = in.ReadString();
    if (!in.Failed())
        ShowNoticeLine(text);
}

bool MayWhisperToUs(std::string_view nickname)
{
    return COptions::Instance().IsWhisperAllowed() && !GetGameInfo().chat.IsIgnored(nickname);
}

/// Our own whispers come back to us too.
void OnWhisper(ByteReader& in)
{
    const bool incoming = in.ReadBool();
    const std::string other = in.ReadString();
    const std::string text = in.ReadString();
    if (in.Failed() || (incoming && !MayWhisperToUs(other)))
        return;

    if (incoming)
        TellLobby<LM_CHAT_TARGET_ADD>(other);
    const std::string own(GetOwnNickname());
    std::string line = incoming ? other + '>' + own : own + '>' + other;
    line.append(kSpeechMark).append('\'' + text + '\'');
    TellLobby<LM_CHAT_LINE>(CChatFilter::EscapeQuotes(line, false), kLobbyWhisperColour);
}

void OnTeamChat(ByteReader& in)
{
    const std::string name = in.ReadString();
    const std::string text = in.ReadString();
    if (!in.Failed() && MayWhisperToUs(name))
        TellLobby<LM_CHAT_LINE>(name + '>' + GetLocalText("팀에게"_ko) + " : " + text, kChatTeamColour);
}

void OnUserLocation(ByteReader& in)
{
    const std::string name = in.ReadString();
    const LobbyChannelEntry* channel = FindBy(GetLobbyState().channels, &LobbyChannelEntry::channelId, in.ReadU8());
    if (in.Failed())
        return;
    ShowNoticeLine(
        channel ? FormatLocal("%s님은 [%s]에 접속해 있습니다."_ko, name, channel->name.View())
                : FormatLocal("%s님은 [%s]에서 찾을 수 없습니다."_ko, name, GetLobbyState().currentServer.name.View()));
}

void OnOneLineReservation(ByteReader& in)
{
    const uint16_t waiting = in.ReadU16();
    const uint32_t time = in.ReadU32();
    if (!in.Failed())
        TellLobby<LM_ONELINE_RESERVE>(waiting, time);
}

void OnUserFormBlock(ByteReader& in)
{
    const UserFormBlock block = UserFormBlock::Read(in);
    if (in.Failed())
        return;
    GetGameInfo().social.userFormBlock = block;
    // TODO(community): refresh the user form, and handle UserFormGuild, which concerns only the user that it shows.
}

constexpr PacketRow kRows[] = {
    {FromGame::Chat, OnChat},
    {FromGame::ServerNotice, OnServerNotice},
    {FromGame::Whisper, OnWhisper},
    {FromGame::TeamChat, OnTeamChat},
    {FromGame::UserLocation, OnUserLocation},
    {FromGame::OneLineReservation, OnOneLineReservation},
    {FromGame::UserFormBlock, OnUserFormBlock},
};

} // namespace

const PacketTable kChatPackets = kRows;
