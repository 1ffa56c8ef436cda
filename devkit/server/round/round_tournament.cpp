#include "devkit/server/round/round_tournament.h"

#include "base/name_map.h"
#include "devkit/server/round/round_play.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/world/actions.h"
#include "gamedata/records/turn_relays.h"
#include "platform/clock.h"

#include <algorithm>
#include <numeric>

namespace stand_in {
namespace {

constexpr uint8_t kPlaying = 0, kFinished = 2, kGaveUp = 3;
constexpr int kLostHoleOverPar = 5;
/// The field looks at its regulars this often.
constexpr uint32_t kFieldStepMs = 1'000;
/// A regular takes this long for a hole, and a little more drawn from the round's sequence.
constexpr uint32_t kLeastHoleMs = 60'000, kMoreHoleMs = 120'000;
/// Of the strokes over par on a hole, drawn alike.
constexpr int8_t kOverPar[] = {-1, 0, 0, 0, 1, 1, 2};
/// Of the standing values: above 3 a regular wins no medal.
constexpr uint32_t kStandings[] = {0, 1, 2, 3, 4, 5};
constexpr uint16_t kLeastHoleZel = 10, kMoreHoleZel = 50;
/// One regular in this many gives up after a hole or two.
constexpr uint32_t kOneGivesUpIn = 9;
/// The master of a room of regulars starts its round this long after the last real player got ready.
constexpr uint32_t kStartDelayMs = 2'000;
/// The experience of a thirty-player round: for each hole, and for each player behind one's place.
constexpr uint32_t kExperiencePerHole = 2, kExperiencePerPlayerBehind = 1;
/// The items that the first places of a tournament win, and the one of each special award.
constexpr uint32_t kPlaceItems[] = {3, 2, 1, 0, 0, 0};
constexpr uint32_t kSpecialItem = 4;

bool InRound(const Room& room, const User* player)
{
    return room.round && !room.round->out.contains(player);
}

size_t HolesOf(const Room& room)
{
    return static_cast<size_t>(std::clamp<int>(room.settings.holeCount, 1, kCourseHoles));
}

std::optional<KnownHole> Known(const RoundInPlay& round, uint8_t hole)
{
    const auto found = round.holes.find(hole);
    return found == round.holes.end() ? std::nullopt : std::optional(found->second);
}

void PlanRegular(RoundTurns& turns, FieldEntry& entry, size_t holes)
{
    for (size_t hole = 0; hole < holes; ++hole) {
        entry.plannedOverPar.push_back(kOverPar[turns.Draw(std::size(kOverPar))]);
        entry.plannedZel.push_back(static_cast<uint16_t>(kLeastHoleZel + turns.Draw(kMoreHoleZel)));
    }
    entry.holeMs = kLeastHoleMs + turns.Draw(kMoreHoleMs);
    entry.standing = kStandings[turns.Draw(std::size(kStandings))];
    if (holes > 2 && turns.Draw(kOneGivesUpIn) == 0)
        entry.givesUpAfter = 1 + turns.Draw(2);
}

/// The side of a player: in a guild battle 0 or 1 by the room's guilds, elsewhere the team.
uint8_t SideOf(const Room& room, const User& player)
{
    if (room.settings.mode == GameMode::GuildBattle)
        for (uint8_t side = 0; side < kTeams; ++side)
            if (room.settings.guildIds[side] != 0 && player.info.guild.id == room.settings.guildIds[side])
                return side;
    return static_cast<uint8_t>(player.team & 1);
}

/// A guild battle's pairs: the players of the first guild by seat, each with the player of the other guild in the
/// same place.
std::vector<MatchPair> PairsOf(const Room& room)
{
    std::array<std::vector<const User*>, kTeams> sides;
    for (const User* player : room.players)
        sides[SideOf(room, *player)].push_back(player);
    std::vector<MatchPair> pairs;
    for (size_t k = 0; k < std::min(sides[0].size(), sides[1].size()); ++k) {
        MatchPair& pair = pairs.emplace_back();
        pair.number = static_cast<uint8_t>(k + 1);
        pair.first = sides[0][k]->Number();
        pair.second = sides[1][k]->Number();
    }
    return pairs;
}

FieldEntry* EntryOf(TournamentField& field, UserNumber user)
{
    const auto found = std::find_if(field.entries.begin(), field.entries.end(),
                                    [user](const FieldEntry& entry) { return entry.user->Number() == user; });
    return found == field.entries.end() ? nullptr : &*found;
}

/// Packet 65 with the player's totals after the hole.
void CountHole(const Room& room, FieldEntry& entry, uint8_t hole, int strokes, int par, int zel)
{
    entry.overParByHole.push_back(static_cast<int8_t>(strokes - par));
    entry.strokeTotal = static_cast<uint8_t>(std::min(entry.strokeTotal + strokes, 255));
    entry.scoreTotal += strokes - par;
    entry.zelTotal += zel;
    SendToRound(room, Packet(FromGame::TournamentHoleFinished, HoleFinishedRelay{.player = entry.user->Number(),
                                                                                 .hole = hole,
                                                                                 .totalStrokes = entry.strokeTotal,
                                                                                 .score = entry.scoreTotal,
                                                                                 .zel = entry.zelTotal}));
}

void SetStatus(const Room& room, TournamentField& field, FieldEntry& entry, uint8_t status)
{
    entry.status = status;
    if (status == kFinished)
        field.finishers.push_back(entry.user->Number());
    SendToRound(room, Packet(FromGame::TournamentPlayerState,
                             PlayerStateRelay{.player = entry.user->Number(), .status = status}));
}

/// Each pair's holes that both of its players have finished: the fewer strokes win the hole for the guild, and
/// everybody hears the guilds' scores and the pair's points (168).
void ScorePairs(const Room& room, TournamentField& field)
{
    for (size_t k = 0; k < field.pairs.size(); ++k) {
        FieldEntry* first = EntryOf(field, field.pairs[k].first);
        FieldEntry* second = EntryOf(field, field.pairs[k].second);
        if (!first || !second)
            continue;
        size_t& scored = field.pairHolesScored[k];
        for (; scored < first->overParByHole.size() && scored < second->overParByHole.size(); ++scored) {
            const int a = first->overParByHole[scored], b = second->overParByHole[scored];
            if (a == b)
                continue;
            FieldEntry& winner = a < b ? *first : *second;
            ++winner.pairPoints;
            ++field.guildScores[a < b ? 0 : 1];
            SendToRound(room, Packet(FromGame::PairStanding, PairStandingRelay{.player = first->user->Number(),
                                                                               .firstScore = field.guildScores[0],
                                                                               .secondScore = field.guildScores[1],
                                                                               .firstPoints = first->pairPoints,
                                                                               .secondPoints = second->pairPoints}));
        }
    }
}

bool EverybodyFinished(const TournamentField& field)
{
    return std::none_of(field.entries.begin(), field.entries.end(),
                        [](const FieldEntry& entry) { return entry.status == kPlaying; });
}

/// 0 or 1 for the side that did better, 2 when neither did: in a guild battle the guild with more holes won, in a
/// team tournament the team with the lower score.
uint8_t WinningSide(const Room& room, const TournamentField& field)
{
    constexpr uint8_t kDraw = 2;
    if (room.settings.mode == GameMode::GuildBattle) {
        const auto [a, b] = field.guildScores;
        return a > b ? 0 : b > a ? 1 : kDraw;
    }
    if (room.settings.mode != GameMode::TeamTournament)
        return 0;
    std::array<int, kTeams> scores{};
    for (const FieldEntry& entry : field.entries)
        scores[SideOf(room, *entry.user)] += entry.scoreTotal;
    return scores[0] < scores[1] ? 0 : scores[1] < scores[0] ? 1 : kDraw;
}

AwardTable::Award Award(const User& winner, uint32_t item)
{
    AwardTable::Award award;
    award.userNumber = winner.Number();
    award.itemId = MakeItemId(ItemType::Item, item);
    return award;
}

/// Packet 80: the experience of the place, the room's match, the place of the first three, the winning side, in a
/// guild battle the Zel and the holes won, and the awards: the first six places, and the chip-in to the winner.
CPacketWriter FieldResults(const Room& room, const TournamentField& field, const User& player)
{
    constexpr uint8_t kPodium = 3;
    constexpr size_t kChipIn = 3;
    const std::map<const User*, uint8_t> places = FieldPlaces(field);
    const auto found = places.find(&player);
    const uint8_t place = found == places.end() ? static_cast<uint8_t>(field.entries.size()) : found->second;
    const auto players = static_cast<uint32_t>(field.entries.size());
    const uint32_t experience =
        kExperiencePerHole * static_cast<uint32_t>(HolesOf(room)) + kExperiencePerPlayerBehind * (players - place);

    AwardTable awards;
    for (auto* list : {&awards.special, &awards.winners})
        for (AwardTable::Award& award : *list)
            award.userNumber = kNoUser;
    for (const auto& [user, rank] : places) {
        if (rank > awards.winners.size())
            continue;
        awards.winners[rank - 1u] = Award(*user, kPlaceItems[rank - 1u]);
        if (rank == 1)
            awards.special[kChipIn] = Award(*user, kSpecialItem);
    }
    CPacketWriter packet = Packet(FromGame::RoundResults,
                                  RoundResultsHead{.experience = experience,
                                                   .matchId = room.settings.matchId,
                                                   .trophyPlace = static_cast<uint8_t>(place <= kPodium ? place : 0),
                                                   .winningTeam = WinningSide(room, field)});
    if (room.settings.mode == GameMode::GuildBattle) {
        const FieldEntry* own = nullptr;
        for (const FieldEntry& entry : field.entries)
            if (entry.user == &player)
                own = &entry;
        WriteFields(packet, GuildBattleResult{.zel = static_cast<uint32_t>(own ? std::max(own->zelTotal, 0) : 0),
                                              .contribution = uint32_t{own ? own->pairPoints : 0u}});
    }
    WriteFields(packet, awards);
    return packet;
}

/// Once the whole field has finished, each real player back in the room gets the results, once; when all of them
/// have, the room is free for another round.
void SendResultsIfDone(Room& room)
{
    RoundInPlay& round = *room.round;
    TournamentField& field = round.field;
    if (!EverybodyFinished(field))
        return;
    for (const User* player : room.players)
        if (!player->IsRegular() && round.play.back.contains(player) && field.resultsTo.insert(player).second)
            player->Send(FieldResults(room, field, *player));
    const bool allHaveThem = std::all_of(room.players.begin(), room.players.end(), [&](const User* player) {
        return player->IsRegular() || field.resultsTo.contains(player);
    });
    if (!allHaveThem)
        return;
    MarkPlaying(room, false);
    for (User* player : room.players)
        if (player->IsRegular())
            SetReady(*player, true);
}

/// A regular's next stroke, once its time has come and a client has told what the hole is: its ball along the way
/// (66), or the hole finished (65), and after its last hole, or the hole at which it gives up, its status (64).
void PlayRegular(Room& room, TournamentField& field, FieldEntry& entry, uint64_t nowUs)
{
    if (entry.status != kPlaying || nowUs < entry.nextStrokeUs)
        return;
    RoundInPlay& round = *room.round;
    const size_t position = entry.overParByHole.size();
    const uint8_t hole = round.turns.holeOrder[position];
    const std::optional<KnownHole> known = Known(round, hole);
    const uint64_t stepUs = uint64_t{kFieldStepMs} * 1000;
    if (!known) {
        entry.nextStrokeUs = nowUs + stepUs;
        return;
    }
    const int strokes = std::max(1, known->par + entry.plannedOverPar[position]);
    entry.nextStrokeUs = nowUs + uint64_t{entry.holeMs} * 1000 / static_cast<uint64_t>(strokes);
    if (++entry.strokeOnHole < strokes) {
        const float part = static_cast<float>(entry.strokeOnHole) / static_cast<float>(strokes);
        SendToRound(room, Packet(FromGame::TournamentBallPosition,
                                 BallPositionRelay{.player = entry.user->Number(),
                                                   .hole = hole,
                                                   .x = known->teeX + (known->pinX - known->teeX) * part,
                                                   .z = known->teeZ + (known->pinZ - known->teeZ) * part}));
        return;
    }
    entry.strokeOnHole = 0;
    CountHole(room, entry, hole, strokes, known->par, entry.plannedZel[position]);
    if (entry.overParByHole.size() >= HolesOf(room))
        SetStatus(room, field, entry, kFinished);
    else if (entry.givesUpAfter != 0 && entry.overParByHole.size() >= entry.givesUpAfter)
        SetStatus(room, field, entry, kGaveUp);
}

void Step(World& world, const std::weak_ptr<RoundInPlay>& weak)
{
    const std::shared_ptr<RoundInPlay> round = weak.lock();
    if (!round || !round->room || round->room->round != round)
        return;
    Room& room = *round->room;
    TournamentField& field = round->field;
    const uint64_t now = Clock::NowUs();
    for (FieldEntry& entry : field.entries)
        if (entry.IsRegular())
            PlayRegular(room, field, entry, now);
    ScorePairs(room, field);
    if (EverybodyFinished(field)) {
        SendResultsIfDone(room);
        return;
    }
    world.agenda.After(kFieldStepMs, [&world, weak] { Step(world, weak); });
}

/// The round is over for the real player, who goes back to the lobby: finished (64), perhaps a new record on the
/// course (157), and the game's end (53), which the client takes only as the word to leave.
void EndForPlayer(World& world, Room& room, TournamentField& field, FieldEntry& entry)
{
    if (entry.status == kPlaying)
        SetStatus(room, field, entry, kFinished);
    const User& player = *entry.user;
    User* const own = world.FindByLoginName(player.info.loginName.View()); // the field holds its users read-only
    const uint8_t course = room.settings.course;
    const int8_t score = static_cast<int8_t>(std::reduce(entry.overParByHole.begin(), entry.overParByHole.end(), 0));
    const int8_t* best = FindValue(player.courseBests, course);
    if (own && entry.overParByHole.size() == HolesOf(room) && (!best || score < *best)) {
        own->courseBests[course] = score;
        CourseRecordEntry record;
        record.course = course;
        record.bestScore = score;
        player.Send(Packet(FromGame::OwnStats, player.stats, player.trophies, course, record));
        player.Send(Packet(FromGame::NewRecord, course));
    }
    player.Send(Packet(FromGame::GameEnd, GameEndHead{.players = 0}));
}

} // namespace

bool FieldEntry::IsRegular() const
{
    return user->IsRegular();
}

FieldEntry* TournamentField::Find(const User& user)
{
    return EntryOf(*this, user.Number());
}

std::map<const User*, uint8_t> FieldPlaces(const TournamentField& field)
{
    std::vector<const FieldEntry*> order;
    for (const FieldEntry& entry : field.entries)
        order.push_back(&entry);
    const auto finishedAt = [&](const FieldEntry* entry) {
        return std::find(field.finishers.begin(), field.finishers.end(), entry->user->Number()) -
               field.finishers.begin();
    };
    std::stable_sort(order.begin(), order.end(), [&](const FieldEntry* a, const FieldEntry* b) {
        if ((a->status == kGaveUp) != (b->status == kGaveUp))
            return b->status == kGaveUp;
        if (a->scoreTotal != b->scoreTotal)
            return a->scoreTotal < b->scoreTotal;
        if (a->zelTotal != b->zelTotal)
            return a->zelTotal > b->zelTotal;
        return finishedAt(a) < finishedAt(b);
    });
    std::map<const User*, uint8_t> places;
    for (size_t k = 0; k < order.size(); ++k)
        places[order[k]->user] = static_cast<uint8_t>(k + 1);
    return places;
}

void StartField(World& world, Room& room)
{
    RoundInPlay& round = *room.round;
    TournamentField& field = round.field;
    const uint64_t now = Clock::NowUs();
    for (const User* player : room.players) {
        FieldEntry& entry = field.entries.emplace_back();
        entry.user = player;
        if (!player->IsRegular())
            continue;
        PlanRegular(round.turns, entry, HolesOf(room));
        entry.nextStrokeUs = now + uint64_t{entry.holeMs} * 1000 / 4;
        round.out.insert(player); // it plays off the clients' courses, and takes no turns
    }
    for (const FieldEntry& entry : field.entries)
        SendToRound(
            room, Packet(FromGame::RankValue, RankValueRelay{.player = entry.user->Number(), .value = entry.standing}));

    const std::weak_ptr<RoundInPlay> weak = room.round;
    world.agenda.After(kFieldStepMs, [&world, weak] { Step(world, weak); });
    if (room.settings.gameTimeMs != 0)
        world.agenda.After(room.settings.gameTimeMs, [&world, weak] {
            if (const std::shared_ptr<RoundInPlay> round = weak.lock(); round && round->room->round == round)
                RunOutFieldTime(world, *round->room);
        });
}

void AnnouncePairs(Room& room)
{
    if (room.settings.mode != GameMode::GuildBattle)
        return;
    TournamentField& field = room.round->field;
    field.pairs = PairsOf(room);
    field.pairHolesScored.assign(field.pairs.size(), 0);
    CPacketWriter pairs = Packet(FromGame::MatchPairs, static_cast<uint8_t>(field.pairs.size()));
    for (const MatchPair& pair : field.pairs)
        WriteFields(pairs, pair);
    room.Send(pairs);
}

void FieldHoleDone(Room& room, const User& player, uint8_t hole, uint8_t strokes, int par)
{
    TournamentField& field = room.round->field;
    FieldEntry* entry = field.Find(player);
    if (!entry || entry->status != kPlaying)
        return;
    CountHole(room, *entry, hole, strokes, par, 0);
    ScorePairs(room, field);
}

void FieldRoundDone(World& world, Room& room)
{
    TournamentField& field = room.round->field;
    for (FieldEntry& entry : field.entries)
        if (!entry.IsRegular() && InRound(room, entry.user))
            EndForPlayer(world, room, field, entry);
    SendResultsIfDone(room);
}

void FieldPlayerLeft(Room& room, const User& player)
{
    TournamentField& field = room.round->field;
    FieldEntry* entry = field.Find(player);
    if (!entry || entry->status != kPlaying)
        return;
    SetStatus(room, field, *entry, kGaveUp); // the field's next step sees whether everybody is done
}

void RunOutFieldTime(World& world, Room& room)
{
    if (!room.round)
        return;
    RoundInPlay& round = *room.round;
    TournamentField& field = round.field;
    if (field.timeUp || EverybodyFinished(field))
        return;
    field.timeUp = true;
    SendToRound(room, Packet(FromGame::TournamentTimeUp));
    // As every client counts it: those still playing finish in seat order, five over par on each hole left.
    for (FieldEntry& entry : field.entries) {
        if (entry.status != kPlaying)
            continue;
        while (entry.overParByHole.size() < HolesOf(room)) {
            entry.overParByHole.push_back(kLostHoleOverPar);
            entry.scoreTotal += kLostHoleOverPar;
        }
        if (entry.IsRegular()) {
            entry.status = kFinished;
            field.finishers.push_back(entry.user->Number());
        }
    }
    ScorePairs(room, field);
    if (round.play.step != RoundPlay::Step::Over) {
        round.play.step = RoundPlay::Step::Over;
        for (FieldEntry& entry : field.entries)
            if (!entry.IsRegular() && InRound(room, entry.user))
                EndForPlayer(world, room, field, entry);
    }
    SendResultsIfDone(room);
}

void FieldPlayerBack(Room& room, User& player)
{
    if (room.round->play.step != RoundPlay::Step::Over)
        return;
    room.round->play.back.insert(&player);
    SendResultsIfDone(room);
}

void StartWhenReady(World& world, Room& room)
{
    const auto allReady = [](const Room& room) {
        return !room.round && room.master && room.master->IsRegular() &&
               std::all_of(room.players.begin(), room.players.end(),
                           [&](const User* player) { return player->ready || player == room.master; }) &&
               std::any_of(room.players.begin(), room.players.end(), [](const User* p) { return !p->IsRegular(); });
    };
    if (!allReady(room))
        return;
    world.agenda.After(kStartDelayMs,
                       [&world, &room, channel = room.master->channel, number = room.settings.roomNumber, allReady] {
                           if (channel->FindRoom(number) == &room && allReady(room))
                               PrepareRound(world, room);
                       });
}

} // namespace stand_in
