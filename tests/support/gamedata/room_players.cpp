/*
 * Turns each letter into one player; a letter outside the five known ones becomes a red player who
 * is not ready.
 */
#include "support/gamedata/room_players.h"

RoomPlayerList PlayersFromLetters(std::string_view letters)
{
    RoomPlayerList players;
    for (const char letter : letters) {
        UserListEntry& player = players.emplace_back();
        // The new entry is already counted, so the first player gets 1.
        player.userNumber = player.seat = static_cast<uint8_t>(players.size());
        player.Set(UserListEntry::kMaster, letter == 'M');
        player.Set(UserListEntry::kReady, letter == 'R' || letter == 'B');
        player.SetField(UserListEntry::kTeamMask, letter == 'B' || letter == 'b');
    }
    return players;
}
