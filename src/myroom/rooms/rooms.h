// The five rooms of my room, each a piece of the main actor.
#pragma once

#include <memory>
#include <vector>

class CMyRoomMain;
class MyRoomPiece;

/// In the order in which they hear of things, after the shared panels.
std::vector<std::unique_ptr<MyRoomPiece>> MakeRooms(CMyRoomMain& main);
