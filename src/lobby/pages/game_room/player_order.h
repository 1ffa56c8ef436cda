// The order in which a room's players are listed. It names them by their numbers, so that no row can outlive its entry
// in the lobby state's `roomPlayers`.
#pragma once

#include "gamedata/records/room_records.h"

#include <vector>

class CGameInfo;

class PlayerOrder {
public:
    /// A user number for each row, kNoUser for a free place. Two teams take turns, red first.
    std::vector<UserNumber> GetRows(const CGameInfo& game) const;
    size_t GetTeamSize(Team team) const { return m_teams[team].size(); }

    /// Lists the players by seat or by team; while results are due, only those who have finished, in that order.
    void Rebuild(CGameInfo& game);
    void Add(CGameInfo& game, const UserListEntry& player);
    void Remove(CGameInfo& game, UserNumber user);
    void ChangeTeam(const CGameInfo& game, UserNumber user, uint8_t team);

private:
    void Enter(const CGameInfo& game, const UserListEntry& player, bool byGuild);
    void Erase(UserNumber user);
    void ListFinishers(CGameInfo& game);
    void ForgetAbsentGuilds(CGameInfo& game) const;

    std::vector<UserNumber> m_players; ///< in a room without team lists
    std::array<std::vector<UserNumber>, kTeams> m_teams;
};

/// The room lists its players in two teams, side by side.
bool HasTeamLists(const CGameInfo& game);
/// Somebody of the room has not finished the tournament's round yet.
bool IsAnybodyStillPlaying(CGameInfo& game);
