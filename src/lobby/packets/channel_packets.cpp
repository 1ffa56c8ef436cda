// A game server's channels: their list, entering one and leaving it.
#include "community/oneline_board.h"
#include "lobby/core/shown_page.h"
#include "lobby/packets/handler_support.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"

namespace {

void OnChannelList(CGameInfo& game, ByteReader& in)
{
    // The list is read completely first: a damaged packet neither releases the log-in server nor
    // touches the channels held so far.
    auto channels = ReadRecords<LobbyChannelEntry, std::list>(in, in.ReadU8());
    if (in.Failed())
        return;

    // The game server has let us in, so the log-in server may let go.
    if (IsLinkUp(Link::Login)) {
        CPacketWriter packet(ToLogin::GameServerChosen);
        packet.WriteU32(game.server.gameServerId);
        SendPacket(packet);
    }
    ReplaceAndTell<LM_CHANNELS_REFRESH>(game.lobby.channels, std::move(channels));
}

void OnEnterChannelResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kEntered = 0;
    const ResultText refusals[] = {
        {1, "채널의 정원수가 초과되었습니다"_ko},
        {2, "채널을 찾을수 없습니다"_ko},
        {3, "채널 정보가 잘못 전달되었습니다"_ko},
    };

    const uint8_t result = in.ReadU8();
    if (in.Failed())
        return;

    EndWait();
    // Result 0 enters the channel. Results 1 to 3 show their text and make the channel list usable
    // again. Another code, such as 4, has no text and does no more than end the wait.
    if (result == kEntered) {
        TellLobby<LM_CHANNEL_ENTERED>();
        ShowNoticeLine(FormatLocal("[%s]에 입장했습니다."_ko, game.lobby.currentChannel.name.View()));
        if (game.lobby.ChannelHas(LobbyChannelEntry::kZelBattle))
            Announce("[EVENT]젤배틀 5경기를 하실 때마다 1000젤을 드립니다."_ko);
    } else if (const char* refusal = FindResultText(refusals, result)) {
        Notify(refusal);
        TellLobby<LM_CHANNEL_LIST_ENABLE>();
    }
}

void OnChannelLeft(CGameInfo& game, ByteReader&)
{
    // Only the name is emptied; the channel's other fields keep their values.
    game.lobby.currentChannel.name = "";
    EndWait();
    TellLobby<LM_SHOW_PAGE>(Page::kTop);
    // This follows LM_SHOW_PAGE because the channels are to open on the top page, which has to be
    // asked for first.
    TellLobby<LM_OPEN_CHANNELS>();
    ReplaceAndTell<LM_ROOM_LIST_CLEAR>(game.lobby.rooms, {});
    // The board may not exist, in which case there is nothing to clear.
    if (COneLineBoard* board = COneLineBoard::Find())
        board->Clear();
}

constexpr PacketRow kRows[] = {
    {FromGame::ChannelList, OnChannelList},
    {FromGame::EnterChannelResult, OnEnterChannelResult},
    {FromGame::ChannelLeft, OnChannelLeft},
};

} // namespace

const PacketTable kChannelPackets = kRows;
