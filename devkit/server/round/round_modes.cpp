#include "devkit/server/round/round_modes.h"

#include "devkit/server/round/round_start.h"
#include "gamedata/levels.h"
#include "gamedata/records/turn_relays.h"
#include "round/data/round_relays.h"

#include <algorithm>
#include <climits>
#include <map>

namespace stand_in {
namespace {

constexpr int32_t kNoWinner = -1;
constexpr uint8_t kFinished = 2;

bool InRound(const Room& room, const User* player)
{
    return !room.round->out.contains(player);
}

/// Each present player's strokes: of the hole in play, or of the whole card.
std::map<const User*, int> Strokes(const Room& room, bool wholeRound)
{
    RoundPlay& play = room.round->play;
    std::map<const User*, int> strokes;
    for (const User* player : room.players) {
        if (!InRound(room, player))
            continue;
        const User* holder = BallHolder(room, *player);
        int& total = strokes[player];
        if (wholeRound)
            for (const uint8_t hole : play.card[holder])
                total += hole;
        else
            total = play.balls[holder].strokes;
    }
    return strokes;
}

int32_t UniqueFewest(const std::map<const User*, int>& strokes)
{
    int fewest = INT_MAX;
    const User* best = nullptr;
    bool shared = false;
    for (const auto& [player, count] : strokes) {
        if (count < fewest) {
            fewest = count;
            best = player;
            shared = false;
        } else if (count == fewest && BallHolder(*player->room, *player) != BallHolder(*best->room, *best)) {
            shared = true;
        }
    }
    return best && !shared ? static_cast<int32_t>(best->Number()) : kNoWinner;
}

/// The experience of a place among `players` over `holes` holes, as the client's own table counts it offline: each
/// hole but the first is worth 2 and 1 to the two places of two players, 3, 2 and 1 with three, 4 to 1 with four.
int16_t ExperienceGain(size_t holes, size_t players, size_t place)
{
    if (holes < 2 || players < 2 || players > 4 || place < 1 || place > players)
        return 0;
    return static_cast<int16_t>((holes - 1) * (players + 1 - place));
}

/// 1 and one more for each player with fewer strokes.
uint8_t PlaceAmong(const std::map<const User*, int>& totals, int total)
{
    return static_cast<uint8_t>(
        1 + std::count_if(totals.begin(), totals.end(), [&](const auto& t) { return t.second < total; }));
}

/// As the award form counts a gain in: each level's bound that it passes lifts the level, and the table's last level
/// stops full.
void GainExperience(RoundStatsRecord& stats, int gain)
{
    if (gain <= 0)
        return;
    uint64_t experience = uint64_t{stats.experience} + static_cast<uint64_t>(gain);
    while (size_t{stats.level} + 1 < kPlayerLevels && experience >= GetPlayerLevel(stats.level).needed) {
        experience -= GetPlayerLevel(stats.level).needed;
        ++stats.level;
    }
    if (size_t{stats.level} + 1 >= kPlayerLevels)
        experience = std::min<uint64_t>(experience, GetPlayerLevel(stats.level).needed);
    stats.experience = static_cast<uint32_t>(experience);
}

/// The final results: u32 id, u8 rank, i8 strokes over par, u8 strokes, i16 experience gained, the round's Zel, its
/// second value (each as the player's last shot report had them) and the Zel gained (which the stand-in does not
/// settle), by the room's seats, after what the mode puts before them.
void WriteResults(CPacketWriter& packet, const Room& room)
{
    const RoundPlay& play = room.round->play;
    int par = 0;
    for (const uint8_t holePar : play.pars)
        par += holePar;
    const std::map<const User*, int> totals = Strokes(room, true);
    for (const User* player : room.players) {
        const auto found = totals.find(player);
        if (found == totals.end())
            continue;
        const int total = found->second;
        const uint8_t rank = PlaceAmong(totals, total);
        const auto reported = play.reportedZel.find(player);
        const auto [roundZel, roundValue] =
            reported != play.reportedZel.end() ? reported->second : std::pair<int32_t, int32_t>{};
        const FinalResultRecord result{
            .connectionId = player->Number(),
            .finalRank = rank,
            .totalScore = static_cast<int8_t>(total - par),
            .totalStrokes = static_cast<uint8_t>(std::min(total, 255)),
            .experienceGain = ExperienceGain(play.pars.size(), totals.size(), rank),
            .roundZel = roundZel,
            .roundValue = roundValue,
        };
        WriteFields(packet, result);
    }
}

uint8_t PlayersInRound(const Room& room)
{
    return static_cast<uint8_t>(
        std::count_if(room.players.begin(), room.players.end(), [&](const User* p) { return InRound(room, p); }));
}

CPacketWriter NamesTurn(const Room&, const User& next)
{
    return Packet(FromGame::NextTurn, NextTurnRelay{.player = next.Number()});
}

CPacketWriter NamesZelTurn(const Room& room, const User& next)
{
    return Packet(FromGame::NextTurn,
                  ZelTurnRelay{.player = next.Number(), .turnKind = static_cast<int16_t>(ZelTurnKind(room, next))});
}

CPacketWriter EndsHole(const Room&)
{
    return Packet(FromGame::NextHole);
}

CPacketWriter EndsZelHole(const Room& room)
{
    return Packet(FromGame::NextHole, ZelHoleEnd{.winner = HoleWinner(room)});
}

CPacketWriter EndsGame(const Room& room)
{
    CPacketWriter packet = Packet(FromGame::GameEnd, GameEndHead{.players = PlayersInRound(room)});
    WriteResults(packet, room);
    return packet;
}

CPacketWriter EndsZelGame(const Room& room)
{
    CPacketWriter packet = Packet(FromGame::GameEnd, GameEndHead{.players = PlayersInRound(room)},
                                  ZelGameEnd{.holeWinner = HoleWinner(room), .roundWinner = RoundWinner(room)});
    WriteResults(packet, room);
    return packet;
}

/// The match's end: the results, then the holes won by each side and the side that won more (2 on a tie).
CPacketWriter EndsMatch(const Room& room)
{
    constexpr uint8_t kHalved = 2;
    const std::array<uint8_t, 2>& won = room.round->play.holesWon;
    CPacketWriter packet = Packet(FromGame::MatchEnd, GameEndHead{.players = PlayersInRound(room)});
    WriteResults(packet, room);
    const uint8_t winner = won[0] > won[1] ? 0 : won[1] > won[0] ? 1 : kHalved;
    WriteFields(packet, MatchEndTail{.holesWon = won, .winner = winner});
    return packet;
}

/// In a tournament each player's status ends the round for them: finished.
CPacketWriter EndsTournament(const Room& room)
{
    const User* player = room.players.front();
    for (const User* other : room.players)
        if (InRound(room, other) && !other->IsRegular())
            player = other;
    return Packet(FromGame::TournamentPlayerState, PlayerStateRelay{.player = player->Number(), .status = kFinished});
}

using enum GameMode;

// clang-format off
constexpr ModeRules kModes[] = {
    // mode           guests                sides  turns  holes  play-off ask  48            52           end
    {Stroke,          1,                    false, true,  true,  false,   false, NamesTurn,    EndsHole,    EndsGame},
    {Match,           ModeRules::kUntilFull, true, true,  true,  false,   false, NamesTurn,    EndsHole,    EndsMatch},
    {Ladder,          1,                    false, true,  true,  false,   true,  NamesTurn,    EndsHole,    EndsGame},
    {Tournament,      0,                    false, false, false, false,   false, NamesTurn,    EndsHole,    EndsTournament},
    {TeamTournament,  0,                    false, false, false, false,   false, NamesTurn,    EndsHole,    EndsTournament},
    {GuildBattle,     0,                    false, false, false, false,   false, NamesTurn,    EndsHole,    EndsTournament},
    {ZelBattle,       1,                    false, true,  true,  true,    false, NamesZelTurn, EndsZelHole, EndsZelGame},
};
// clang-format on

} // namespace

const ModeRules& RulesOf(GameMode mode)
{
    for (const ModeRules& rules : kModes)
        if (rules.mode == mode)
            return rules;
    return kModes[0];
}

const ModeRules& RulesOf(const Room& room)
{
    return RulesOf(room.settings.mode);
}

const User* BallHolder(const Room& room, const User& player)
{
    if (!RulesOf(room).sidesShareBall)
        return &player;
    for (const User* seated : room.players)
        if (seated->team == player.team)
            return seated;
    return &player;
}

std::vector<const User*> PlayersOfBall(const Room& room, const User& holder)
{
    std::vector<const User*> players;
    for (const User* player : room.players)
        if (BallHolder(room, *player) == &holder)
            players.push_back(player);
    return players;
}

int32_t HoleWinner(const Room& room)
{
    return UniqueFewest(Strokes(room, false));
}

int32_t RoundWinner(const Room& room)
{
    return UniqueFewest(Strokes(room, true));
}

CPacketWriter RoundResultsFor(const Room& room, const User& player)
{
    const std::map<const User*, int> totals = Strokes(room, true);
    const auto found = totals.find(&player);
    const uint8_t place = PlaceAmong(totals, found == totals.end() ? INT_MAX : found->second);
    const RoundPlay& play = room.round->play;
    const std::array<uint8_t, 2>& won = play.holesWon;
    const uint8_t winningTeam = RulesOf(room).sidesShareBall && won[1] > won[0] ? 1 : 0;
    AwardTable awards;
    for (auto* list : {&awards.special, &awards.winners})
        for (AwardTable::Award& award : *list)
            award.userNumber = kNoUser;
    const auto experience = static_cast<uint32_t>(ExperienceGain(play.pars.size(), totals.size(), place));
    CPacketWriter packet = Packet(FromGame::RoundResults, RoundResultsHead{.experience = experience,
                                                                           .matchId = room.settings.matchId,
                                                                           .trophyPlace = place,
                                                                           .winningTeam = winningTeam});
    if (room.settings.mode == GameMode::GuildBattle)
        WriteFields(packet, GuildBattleResult{}); // no guild Zel, no contribution
    WriteFields(packet, awards);
    return packet;
}

void PayRound(Room& room)
{
    constexpr uint8_t kNoCourseRecord = 255;
    const RoundPlay& play = room.round->play;
    const std::map<const User*, int> totals = Strokes(room, true);
    for (User* player : room.players) {
        const auto found = totals.find(player);
        if (found == totals.end())
            continue;
        const int gain = ExperienceGain(play.pars.size(), totals.size(), PlaceAmong(totals, found->second));
        if (room.settings.mode == GameMode::Ladder)
            player->stats.ladderPoints += static_cast<uint32_t>(std::max(gain, 0));
        else
            GainExperience(player->stats, gain);
        // The Zel that the player's own last shot report counted for the round goes into his purse.
        if (const auto reported = play.reportedZel.find(player); reported != play.reportedZel.end())
            player->stats.zel += static_cast<uint32_t>(std::max(reported->second.first, 0));
        if (!player->IsRegular())
            player->Send(Packet(FromGame::OwnStats, player->stats, player->trophies, kNoCourseRecord));
    }
}

uint16_t ZelTurnKind(const Room& room, const User& next)
{
    constexpr uint16_t kOrdinary = 0, kSharesThePot = 1, kWinsThePot = 2;
    RoundPlay& play = room.round->play;
    const int holing = play.balls[BallHolder(room, next)].strokes + 1;
    uint16_t kind = kWinsThePot;
    for (const User* other : room.players) {
        if (other == &next || !InRound(room, other))
            continue;
        const BallOnHole& ball = play.balls[BallHolder(room, *other)];
        // One still out takes at least one more stroke.
        const int best = ball.finished ? ball.strokes : ball.strokes + 1;
        if (holing > best)
            return kOrdinary;
        if (holing == best)
            kind = kSharesThePot;
    }
    return kind;
}

} // namespace stand_in
