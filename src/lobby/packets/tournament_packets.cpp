// How a running thirty-player round goes, as the lobby hears of it while the player waits on the result page: who plays
// and who has finished, every player's holes, the end of the round's time, and the pairs of a guild battle.
#include "lobby/packets/handler_support.h"
#include "task/session_query.h"

namespace {

constexpr int32_t kLostHoleOverPar = 5;

bool IsHoleNumber(uint8_t hole)
{
    return hole >= 1 && hole <= kCourseHoles;
}

RoomPlayerRecord* RecordOf(CGameInfo& game, UserNumber user)
{
    RoomState& room = game.room;
    const uint8_t* slot = FindValue(room.slotOfUser, user);
    return slot ? room.Player(*slot) : nullptr;
}

/// The hole after `hole` in the order of play; 0, which no order holds, after the round's last one.
uint8_t NextHole(CGameInfo& game, uint8_t hole)
{
    const uint8_t position = game.FindSlot18(hole);
    const uint8_t next = position < game.GetHoleCount() ? game.GetHoleAt(position + 1u) : 0;
    return IsHoleNumber(next) ? next : 0;
}

void OnPlayerState(CGameInfo& game, ByteReader& in)
{
    if (!IsTournamentMode(game.round.mode))
        return;
    const UserNumber user = in.ReadU32();
    const auto state = static_cast<RoomPlayerStatus>(in.ReadU8());
    RoomPlayerRecord* record = in.Failed() || !game.IsPlayerInRoom(user) ? nullptr : RecordOf(game, user);
    if (!record)
        return;

    UserListEntry* entry = game.lobby.FindRoomPlayer(user);
    if (state == RoomPlayerStatus::Finished && entry)
        TellLobby<LM_ROOM_PLAYER_ADDED>(entry, nullptr);
    if (state == RoomPlayerStatus::Left) {
        for (const RoomPlayerRecord& other : game.room.players)
            if (!other.HasLeft())
                --record->giveUpRank;
        if (entry && record->status == RoomPlayerStatus::Finished)
            TellLobby<LM_ROOM_PLAYER_REMOVED>(entry);
    }
    record->status = state;
    TellLobby<LM_TEAM_SCORE>();
}

struct HoleNews {
    UserNumber user = 0;
    uint8_t hole = 0, strokeTotal = 0;
    int32_t scoreTotal = 0, zelTotal = 0, extraTotal = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.user, r.hole, r.strokeTotal, r.scoreTotal, r.zelTotal, r.extraTotal);
    }
};

void OnHoleFinished(CGameInfo& game, ByteReader& in)
{
    if (!IsTournamentMode(game.round.mode))
        return;
    HoleNews news;
    ReadFields(in, news);
    RoomPlayerRecord* record = in.Failed() || !game.IsPlayerInRoom(news.user) ? nullptr : RecordOf(game, news.user);
    // A hole number outside the course would index past the score card.
    if (!record || !IsHoleNumber(news.hole) || record->currentHole != news.hole)
        return;

    const size_t index = news.hole - 1u;
    record->holeStrokeCount[index] = static_cast<uint8_t>(news.strokeTotal - record->strokeTotal);
    record->holeScore[index] = news.scoreTotal - record->scoreTotal;
    record->holeZel[index] = news.zelTotal - record->zelTotal;
    record->strokeTotal = news.strokeTotal;
    record->scoreTotal = news.scoreTotal;
    record->zelTotal = news.zelTotal;
    record->extraTotal = news.extraTotal;
    record->currentHole = NextHole(game, news.hole);
    if ((game.round.mode == GameMode::GuildBattle))
        TellLobby<LM_MATCH_HOLE_RESULT>(news.user, int{news.hole});
    TellLobby<LM_TEAM_SCORE>();
}

/// Every hole that the player has not played yet counts five over par.
void ScoreHolesLeftAsLost(CGameInfo& game, RoomPlayerRecord& record)
{
    for (size_t guard = 0; IsHoleNumber(record.currentHole) && guard < kCourseHoles; ++guard) {
        const size_t index = record.currentHole - 1u;
        record.holeZel[index] = 0;
        record.holeStrokeCount[index] = static_cast<uint8_t>(game.round.par[index] + kLostHoleOverPar);
        record.holeScore[index] = kLostHoleOverPar;
        record.scoreTotal += kLostHoleOverPar;
        record.currentHole = NextHole(game, record.currentHole);
    }
}

void OnTimeUp(CGameInfo& game, ByteReader&)
{
    auto& players = game.room.players;
    auto place = static_cast<uint8_t>(players.size());
    for (RoomPlayerRecord& record : players) {
        if (record.status != RoomPlayerStatus::Playing)
            continue;
        record.status = RoomPlayerStatus::Finished;
        record.finishRank = place--;
        ScoreHolesLeftAsLost(game, record);
    }
    TellLobby<LM_TEAM_SCORE>();
}

void OnMatchPairs(CGameInfo& game, ByteReader& in)
{
    const auto pairs = ReadRecords<MatchPair>(in, in.ReadU8());
    // A room of thirty holds fifteen pairs: more are no pairs of this room.
    if (in.Failed() || pairs.size() > kMaxRoomPlayers / 2)
        return;
    const UserNumber own = game.OwnUserId();
    GuildBattleState& battle = game.room.guildBattle;
    for (const MatchPair& pair : pairs) {
        battle.pairs.push_back(pair);
        if (pair.first != own && pair.second != own)
            continue;
        battle.ownPair = pair;
        if (pair.first != own)
            std::swap(battle.ownPair.first, battle.ownPair.second);
    }
}

struct PairNews {
    UserNumber user = 0;
    int16_t firstScore = 0, secondScore = 0;
    uint8_t userValue = 0, partnerValue = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.user, r.firstScore, r.secondScore, r.userValue, r.partnerValue);
    }
};

void OnPairStanding(CGameInfo& game, ByteReader& in)
{
    PairNews news;
    ReadFields(in, news);
    if (in.Failed())
        return;
    RoomPlayerRecord* record = RecordOf(game, news.user);
    RoomPlayerRecord* partner = game.FindRoomUser(news.user, IsOnlineSession(game));
    // The standing of a pair that the room does not know is no standing of its guilds either.
    if (!record || !partner)
        return;
    game.room.guildBattle.scores = {news.firstScore, news.secondScore};
    TellLobby<LM_GUILD_SCORE>(news.firstScore, news.secondScore);
    record->guildValue = news.userValue;
    partner->guildValue = news.partnerValue;
}

constexpr PacketRow kRows[] = {
    {FromGame::TournamentPlayerState, OnPlayerState}, {FromGame::TournamentHoleFinished, OnHoleFinished},
    {FromGame::TournamentTimeUp, OnTimeUp},           {FromGame::MatchPairs, OnMatchPairs},
    {FromGame::PairStanding, OnPairStanding},
};

} // namespace

const PacketTable kTournamentPackets = kRows;
