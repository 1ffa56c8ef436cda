// The order in which a room's players are listed. It names them by their numbers, so that no row can outlive its entry
// in GetLobbyState().roomPlayers.
#pragma once

#include "gamedata/records/room_records.h"

#include <vector>

class PlayerOrder {
public:
    /// A user number for each row, kNoUser for a free place. Two teams take turns, red first.
    std::vector<UserNumber> GetRows() const;
    size_t GetTeamSize(Team team) const { return m_teams[team].size(); }

    /// Lists the players by seat or by team; while results are due, only those who have finished, in that order.
    void Rebuild();
    void Add(const UserListEntry& player);
    void Remove(UserNumber user);
    void ChangeTeam(UserNumber user, uint8_t team);

private:
    void Enter(const UserListEntry& player, bool byGuild);
    void Erase(UserNumber user);
    void ListFinishers();
    void ForgetAbsentGuilds() const;

    std::vector<UserNumber> m_players; ///< in a room without team lists
    std::array<std::vector<UserNumber>, kTeams> m_teams;
};

/// The room lists its players in two teams, side by side.
bool HasTeamLists();
/// Somebody of the room has not finished the tournament's round yet.
bool IsAnybodyStillPlaying();
