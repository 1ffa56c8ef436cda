/*
 * Builds the room pieces for the main actor and hands their ownership to the caller; the order of
 * the calls is the order of the vector, so moving a line changes who hears first.
 */
#include "myroom/rooms/rooms.h"

#include "myroom/rooms/collection_room.h"
#include "myroom/rooms/dress_room.h"
#include "myroom/rooms/gift_room.h"
#include "myroom/rooms/item_room.h"
#include "myroom/rooms/skin_room.h"

std::vector<std::unique_ptr<MyRoomPiece>> MakeRooms(CMyRoomMain& main)
{
    std::vector<std::unique_ptr<MyRoomPiece>> rooms;
    rooms.push_back(std::make_unique<DressRoom>(main));
    rooms.push_back(std::make_unique<ItemRoom>(main));
    rooms.push_back(std::make_unique<GiftRoom>(main));
    rooms.push_back(std::make_unique<SkinRoom>(main));
    rooms.push_back(std::make_unique<CollectionRoom>(main));
    return rooms;
}
