/*
 * Finds the handler for a packet id by searching the topic tables in turn; the first table with a
 * row for it wins.
 */
#include "lobby/packets/handlers.h"

#include "gamedata/find.h"

PacketHandler FindLobbyHandler(uint8_t id)
{
    for (const PacketTable topic :
         {kLoginPackets, kChannelPackets, kChannelListPackets, kRoomPackets, kRoomPlayerPackets, kRoundPackets,
          kTournamentPackets, kChatPackets, kFriendPackets, kInventoryPackets, kAccountPackets})
        if (const PacketRow* row = FindBy(topic, &PacketRow::id, id))
            return row->handler;
    return nullptr;
}
