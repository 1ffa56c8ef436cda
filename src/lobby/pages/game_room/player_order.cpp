/*
 * Keeps the order of a room's players as user numbers, in one plain list or in two team lists.
 * Rebuild starts afresh from the lobby's roomPlayers; once a tournament's results are due it takes
 * only the finishers and sorts them by finishing rank. Add, Remove and ChangeTeam adjust the lists
 * for one user, the first two by a full rebuild while team lists are shown without results.
 * GetRows turns the lists into rows and fills up with kNoUser.
 */
#include "lobby/pages/game_room/player_order.h"

#include "gamedata/game_info.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

/// A large room shows this many places even when they are free.
constexpr size_t kLargeRoomRows = 24;

bool AreResultsDue(const CGameInfo& game)
{
    return IsTournamentMode(game.lobby.currentRoom.mode) && game.aftermath.showResults;
}

const RoomPlayerRecord* FindScoreCard(CGameInfo& game, UserNumber user)
{
    return game.room.Player(game.GetSlotOfUser(user, kNoPlayerSlot, IsOnlineSession(game)));
}

bool HasStatus(CGameInfo& game, const UserListEntry& player, RoomPlayerStatus status)
{
    const RoomPlayerRecord* card = FindScoreCard(game, player.userNumber);
    return card && card->status == status;
}

// Anything but red counts as blue, so the result is always a valid index into the two team lists.
Team SideOf(uint8_t teamBits)
{
    return teamBits == kRedTeam ? kRedTeam : kBlueTeam;
}

void SortBy(std::vector<UserNumber>& users, auto key)
{
    // The sort is stable: users with equal keys stay in the order in which they were entered.
    std::stable_sort(users.begin(), users.end(), [&](UserNumber a, UserNumber b) { return key(a) < key(b); });
}

/// The player's seat in the room.
auto SeatIn(LobbyState& lobby)
{
    // A user who is no longer in the room gets the highest value and sorts last.
    return [&lobby](UserNumber user) {
        const UserListEntry* player = lobby.FindRoomPlayer(user);
        return player ? player->seat : UINT8_MAX;
    };
}

/// The order in which the player finished.
auto FinishRankIn(CGameInfo& game)
{
    // There is no null check here: only users who passed HasStatus, and so have a score card, may
    // be sorted by this key.
    return [&game](UserNumber user) { return FindScoreCard(game, user)->finishRank; };
}

} // namespace

bool HasTeamLists(const CGameInfo& game)
{
    return game.lobby.currentRoom.mode == GameMode::TeamTournament ||
           game.lobby.currentRoom.mode == GameMode::GuildBattle;
}

bool IsAnybodyStillPlaying(CGameInfo& game)
{
    return std::ranges::any_of(game.lobby.roomPlayers, [&game](const UserListEntry& player) {
        return HasStatus(game, player, RoomPlayerStatus::Playing);
    });
}

std::vector<UserNumber> PlayerOrder::GetRows(const CGameInfo& game) const
{
    std::vector<UserNumber> rows;
    if (HasTeamLists(game)) {
        const size_t pairs = std::max(GetTeamSize(kRedTeam), GetTeamSize(kBlueTeam));
        // The teams alternate and the shorter one is filled up: red {5, 7} and blue {6} give the
        // rows 5, 6, 7, kNoUser.
        for (size_t pair = 0; pair < pairs; ++pair) {
            for (const std::vector<UserNumber>& team : m_teams)
                rows.push_back(pair < team.size() ? team[pair] : kNoUser);
        }
    } else {
        rows = m_players;
    }
    const size_t fewest = IsTournamentMode(game.lobby.currentRoom.mode) ? kLargeRoomRows : kRoomSlots;
    // This only lengthens the rows; a list above the minimum is not cut.
    rows.resize(std::max(rows.size(), fewest), kNoUser);
    return rows;
}

void PlayerOrder::Rebuild(CGameInfo& game)
{
    m_players.clear();
    m_teams = {};
    // Returning here also skips ForgetAbsentGuilds: a guild of which nobody has finished yet has
    // an empty list, but is still in the room.
    if (AreResultsDue(game))
        return ListFinishers(game);

    for (const UserListEntry& player : game.lobby.roomPlayers)
        Enter(game, player, game.round.mode == GameMode::GuildBattle);
    SortBy(m_players, SeatIn(game.lobby));
    ForgetAbsentGuilds(game);
}

void PlayerOrder::ListFinishers(CGameInfo& game)
{
    for (const UserListEntry& player : game.lobby.roomPlayers) {
        if (HasStatus(game, player, RoomPlayerStatus::Finished))
            Enter(game, player, game.lobby.currentRoom.mode == GameMode::GuildBattle);
    }
    SortBy(m_players, FinishRankIn(game));
    for (std::vector<UserNumber>& team : m_teams)
        SortBy(team, FinishRankIn(game));
}

void PlayerOrder::Add(CGameInfo& game, const UserListEntry& player)
{
    if (HasTeamLists(game) && !AreResultsDue(game))
        return Rebuild(game);
    Enter(game, player, /*byGuild=*/false);
    SortBy(m_players, SeatIn(game.lobby));
}

void PlayerOrder::Remove(CGameInfo& game, UserNumber user)
{
    // The rebuild reads roomPlayers, so the user's entry has to be gone from there by now, or he
    // is listed again.
    if (HasTeamLists(game) && !AreResultsDue(game))
        Rebuild(game);
    else
        Erase(user);
}

void PlayerOrder::ChangeTeam(const CGameInfo& game, UserNumber user, uint8_t team)
{
    if (game.lobby.currentRoom.mode != GameMode::TeamTournament)
        return;
    // Leaves the old list first, so that the user is never in both; he joins the new team at its
    // end.
    Erase(user);
    m_teams[SideOf(team)].push_back(user);
}

/// A player of neither guild is not listed.
void PlayerOrder::Enter(const CGameInfo& game, const UserListEntry& player, bool byGuild)
{
    const LobbyRoomEntry& room = game.lobby.currentRoom;
    if (!HasTeamLists(game))
        m_players.push_back(player.userNumber);
    else if (!byGuild)
        m_teams[SideOf(player.GetTeam())].push_back(player.userNumber);
    else if (player.guild.id == room.guildIds[kRedTeam])
        m_teams[kRedTeam].push_back(player.userNumber);
    else if (player.guild.id == room.guildIds[kBlueTeam])
        m_teams[kBlueTeam].push_back(player.userNumber);
}

void PlayerOrder::Erase(UserNumber user)
{
    std::erase(m_players, user);
    for (std::vector<UserNumber>& team : m_teams)
        std::erase(team, user);
}

/// A side without members is open to any guild again.
void PlayerOrder::ForgetAbsentGuilds(CGameInfo& game) const
{
    LobbyRoomEntry& room = game.lobby.currentRoom;
    for (const Team team : {kRedTeam, kBlueTeam}) {
        // The team lists of a room without teams are always empty, so the mode has to be tested as
        // well.
        if (HasTeamLists(game) && m_teams[team].empty()) {
            room.guildIds[team] = 0;
            room.emblemVersions[team] = 0;
            room.guildNames[team] = "";
        }
    }
}
