#include "myroom/rooms/rooms.h"

#include "myroom/myroom_main.h"

std::vector<std::unique_ptr<MyRoomPiece>> MakeRooms(CMyRoomMain& /*main*/)
{
    std::vector<std::unique_ptr<MyRoomPiece>> rooms;
    // TODO(myroom): the dress room, item room, gift room, skin room and collection join here as they are built.
    return rooms;
}
