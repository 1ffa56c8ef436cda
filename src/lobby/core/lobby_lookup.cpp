#include "lobby/core/lobby_lookup.h"
#include "gamedata/tables/game_data_tables.h"

#include "gamedata/find.h"
#include "gamedata/game_info.h"

LobbyRoomEntry* FindLobbyRoom(uint8_t roomNumber)
{
    return GetLobbyState().FindRoom(roomNumber);
}

LobbyUserEntry* FindLobbyUser(UserNumber user)
{
    return GetLobbyState().FindUser(user);
}

UserListEntry* FindRoomPlayer(UserNumber user)
{
    return GetLobbyState().FindRoomPlayer(user);
}

UserListEntry* FindOwnRoomPlayer()
{
    return FindRoomPlayer(GetOwnUserId());
}

bool IsOwnUserPrivileged()
{
    return GetGameInfo().user.info.flags.IsPrivileged();
}

bool DoesOwnUserQuitOften()
{
    const LobbyUserEntry* own = FindLobbyUser(GetOwnUserId());
    return own && own->look.QuitsOften();
}

bool AreRookieRulesInForce()
{
    return ChannelHas(LobbyChannelEntry::kRookie) && !IsOwnUserPrivileged();
}

const CourseData* FindRoomCourse()
{
    return GetGameDataTables().FindCourse(CourseId(CourseNumberOf(GetLobbyState().currentRoom.course)));
}
