#include "lobby/packets/handlers.h"

#include "gamedata/find.h"

PacketHandler FindLobbyHandler(uint8_t id)
{
    // TODO(round): the progress of a running tournament, from TournamentPlayerState to PairStanding.
    for (const PacketTable topic :
         {kLoginPackets, kChannelPackets, kChannelListPackets, kRoomPackets, kRoomPlayerPackets, kRoundPackets,
          kChatPackets, kFriendPackets, kInventoryPackets, kAccountPackets})
        if (const PacketRow* row = FindBy(topic, &PacketRow::id, id))
            return row->handler;
    return nullptr;
}
