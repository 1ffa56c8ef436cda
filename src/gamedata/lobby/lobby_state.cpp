/*
 * Searches the lobby's rooms, users and room players. Rooms and room players lie in lists and are
 * found by comparing a field, whereas users are keyed by their number; the const overloads repeat
 * the same searches for read-only callers.
 */
#include "gamedata/lobby/lobby_state.h"

#include "gamedata/find.h"

LobbyRoomEntry* LobbyState::FindRoom(uint8_t roomNumber)
{
    return FindBy(rooms, &LobbyRoomEntry::roomNumber, roomNumber);
}

LobbyUserEntry* LobbyState::FindUser(UserNumber user)
{
    return FindValue(users, user);
}

UserListEntry* LobbyState::FindRoomPlayer(UserNumber user)
{
    return FindBy(roomPlayers, &UserListEntry::userNumber, user);
}

const LobbyRoomEntry* LobbyState::FindRoom(uint8_t roomNumber) const
{
    return FindBy(rooms, &LobbyRoomEntry::roomNumber, roomNumber);
}

const LobbyUserEntry* LobbyState::FindUser(UserNumber user) const
{
    return FindValue(users, user);
}

const UserListEntry* LobbyState::FindRoomPlayer(UserNumber user) const
{
    return FindBy(roomPlayers, &UserListEntry::userNumber, user);
}
