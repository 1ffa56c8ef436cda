#include "lobby/pages/game_room/player_order.h"

#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

/// A large room shows this many places even when they are free.
constexpr size_t kLargeRoomRows = 24;

bool AreResultsDue()
{
    return IsTournamentMode(GetLobbyState().currentRoom.mode) && GetGameInfo().aftermath.showResults;
}

const RoomPlayerRecord* FindScoreCard(UserNumber user)
{
    CGameInfo& game = GetGameInfo();
    return game.room.Player(game.GetSlotOfUser(user, kNoPlayerSlot, IsOnlineSession()));
}

bool HasStatus(const UserListEntry& player, RoomPlayerStatus status)
{
    const RoomPlayerRecord* card = FindScoreCard(player.userNumber);
    return card && card->status == status;
}

Team SideOf(uint8_t teamBits)
{
    return teamBits == kRedTeam ? kRedTeam : kBlueTeam;
}

void SortBy(std::vector<UserNumber>& users, auto key)
{
    std::stable_sort(users.begin(), users.end(), [&](UserNumber a, UserNumber b) { return key(a) < key(b); });
}

uint8_t SeatOf(UserNumber user)
{
    const UserListEntry* player = FindRoomPlayer(user);
    return player ? player->seat : UINT8_MAX;
}

uint8_t FinishRankOf(UserNumber user)
{
    return FindScoreCard(user)->finishRank;
}

} // namespace

bool HasTeamLists()
{
    return GetLobbyState().currentRoom.mode == GameMode::TeamTournament ||
           GetLobbyState().currentRoom.mode == GameMode::GuildBattle;
}

bool IsAnybodyStillPlaying()
{
    return std::any_of(GetLobbyState().roomPlayers.begin(), GetLobbyState().roomPlayers.end(),
                       [](const UserListEntry& player) { return HasStatus(player, RoomPlayerStatus::Playing); });
}

std::vector<UserNumber> PlayerOrder::GetRows() const
{
    std::vector<UserNumber> rows;
    if (HasTeamLists()) {
        const size_t pairs = std::max(GetTeamSize(kRedTeam), GetTeamSize(kBlueTeam));
        for (size_t pair = 0; pair < pairs; ++pair) {
            for (const std::vector<UserNumber>& team : m_teams)
                rows.push_back(pair < team.size() ? team[pair] : kNoUser);
        }
    } else {
        rows = m_players;
    }
    const size_t fewest = IsTournamentMode(GetLobbyState().currentRoom.mode) ? kLargeRoomRows : kRoomSlots;
    rows.resize(std::max(rows.size(), fewest), kNoUser);
    return rows;
}

void PlayerOrder::Rebuild()
{
    m_players.clear();
    m_teams = {};
    if (AreResultsDue())
        return ListFinishers();

    for (const UserListEntry& player : GetLobbyState().roomPlayers)
        Enter(player, IsGuildBattleMode());
    SortBy(m_players, SeatOf);
    ForgetAbsentGuilds();
}

void PlayerOrder::ListFinishers()
{
    for (const UserListEntry& player : GetLobbyState().roomPlayers) {
        if (HasStatus(player, RoomPlayerStatus::Finished))
            Enter(player, GetLobbyState().currentRoom.mode == GameMode::GuildBattle);
    }
    SortBy(m_players, FinishRankOf);
    for (std::vector<UserNumber>& team : m_teams)
        SortBy(team, FinishRankOf);
}

void PlayerOrder::Add(const UserListEntry& player)
{
    if (HasTeamLists() && !AreResultsDue())
        return Rebuild();
    Enter(player, /*byGuild=*/false);
    SortBy(m_players, SeatOf);
}

void PlayerOrder::Remove(UserNumber user)
{
    if (HasTeamLists() && !AreResultsDue())
        Rebuild();
    else
        Erase(user);
}

void PlayerOrder::ChangeTeam(UserNumber user, uint8_t team)
{
    if (GetLobbyState().currentRoom.mode != GameMode::TeamTournament)
        return;
    Erase(user);
    m_teams[SideOf(team)].push_back(user);
}

/// A player of neither guild is not listed.
void PlayerOrder::Enter(const UserListEntry& player, bool byGuild)
{
    if (!HasTeamLists())
        m_players.push_back(player.userNumber);
    else if (!byGuild)
        m_teams[SideOf(player.GetTeam())].push_back(player.userNumber);
    else if (player.guild.id == GetLobbyState().currentRoom.guildIds[kRedTeam])
        m_teams[kRedTeam].push_back(player.userNumber);
    else if (player.guild.id == GetLobbyState().currentRoom.guildIds[kBlueTeam])
        m_teams[kBlueTeam].push_back(player.userNumber);
}

void PlayerOrder::Erase(UserNumber user)
{
    std::erase(m_players, user);
    for (std::vector<UserNumber>& team : m_teams)
        std::erase(team, user);
}

/// A side without members is open to any guild again.
void PlayerOrder::ForgetAbsentGuilds() const
{
    for (const Team team : {kRedTeam, kBlueTeam}) {
        if (HasTeamLists() && m_teams[team].empty()) {
            GetLobbyState().currentRoom.guildIds[team] = 0;
            GetLobbyState().currentRoom.emblemVersions[team] = 0;
            GetLobbyState().currentRoom.guildNames[team] = "";
        }
    }
}
