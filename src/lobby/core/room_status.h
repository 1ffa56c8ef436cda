// Where the own user stands in the game room.
#pragma once

#include "gamedata/basics/user_basics.h"

struct RoomStatus {
    UserNumber masterId = kNoUser;
    bool isReady = false;
    bool readyPending = false;   ///< a request to get ready, or to stop being so, is unanswered
    bool locked = false;         ///< a start is under way
    bool canStart = false;       ///< only the master works this out
    bool autoStartArmed = false; ///< the server has announced that a large room starts by itself
};
