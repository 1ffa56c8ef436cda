#include "devkit/server/round/round_play.h"

#include "devkit/server/round/round_clock.h"
#include "devkit/server/round/round_modes.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/round/round_watch.h"

#include "base/format.h"
#include "gamedata/records/turn_relays.h"
#include "platform/log.h"
#include "round/data/round_relays.h"
#include "round/data/shot_records.h"

#include <algorithm>
#include <cmath>

namespace stand_in {
namespace {

/// What a guest shows over its golfer when it holes out.
constexpr uint16_t kGuestHoledEmoticon = 5;
/// A guest addresses the ball this long after its turn is named, and its ball comes to rest this long after the shot:
/// its result goes out with the shot, but its turn is not over before.
constexpr uint32_t kGuestAddressMs = 2'000;
constexpr uint32_t kGuestFlightMs = 5'000;

constexpr size_t kShotRecordSize = 46;
constexpr size_t kShotEndSize = 33;
constexpr uint8_t kNoShot = 0, kPlayable = 2, kPenaltyArea = 3, kHoled = 4, kUnplayable = 5;
/// A player who has not holed out after par + 4 strokes gives the hole up at par + 5.
constexpr int kStrokeLimitOverPar = 4;

RoundInPlay* RoundOf(const User& player)
{
    if (!player.room || !player.room->round || player.room->round->out.contains(&player))
        return nullptr;
    return player.room->round.get();
}

bool InRound(const Room& room, const User* player)
{
    return !room.round->out.contains(player);
}

void SendToOthers(const User& player, const CPacketWriter& packet)
{
    for (const User* other : player.room->players)
        if (other != &player && InRound(*player.room, other))
            other->Send(packet);
}

/// The turn holder, while the shot is still to come.
RoundInPlay* ShooterRound(const User& player)
{
    RoundInPlay* round = RoundOf(player);
    if (!round || round->play.step != RoundPlay::Step::Turn || round->play.shooter != &player || round->play.struck)
        return nullptr;
    return round;
}

uint8_t HoleNumber(const RoundInPlay& round)
{
    return HoleInPlayNumber(round);
}

const KnownHole& HoleInPlay(RoundInPlay& round)
{
    return round.holes[HoleNumber(round)];
}

size_t HolesOfRound(const Room& room)
{
    return static_cast<size_t>(std::clamp<int>(room.settings.holeCount, 1, kCourseHoles));
}

/// Which of the two rivals of a match or ladder hole the player plays for: a match's side by team, the ladder's two
/// players by seat. None in the other modes.
std::optional<size_t> RivalOf(const Room& room, const User& player)
{
    switch (RulesOf(room).mode) {
    case GameMode::Match: return BallHolder(room, player)->team & 1;
    case GameMode::Ladder: {
        const auto seat = std::find(room.players.begin(), room.players.end(), &player);
        const auto index = static_cast<size_t>(seat - room.players.begin());
        return index < 2 ? std::optional(index) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

void PlanGuestShot(World& world, Room& room, const User& guest);

/// Names the turn's shooter, whose shot is awaited; a guest's is made up.
void GiveTurn(World& world, Room& room, const User& shooter, const std::optional<CPacketWriter>& naming)
{
    RoundPlay& play = room.round->play;
    play.step = RoundPlay::Step::Turn;
    play.shooter = &shooter;
    play.struck = false;
    play.seenShot.clear();
    ++play.turnSerial;
    SendToRound(room, WindBeforeTurn(room.round->turns));
    if (naming)
        SendToRound(room, *naming);
    if (shooter.IsRegular())
        PlanGuestShot(world, room, shooter);
    else if (!play.firstTurnOfHole)
        StartShotClock(world, room);
}

/// Of the players of a ball, the one whose stroke is next: partners take turns from the one who tees off, and one who
/// left is passed over.
const User* PlayerOfNextStroke(const Room& room, const User& holder)
{
    std::vector<const User*> players = PlayersOfBall(room, holder);
    std::erase_if(players, [&](const User* player) { return !InRound(room, player); });
    if (players.empty())
        return nullptr;
    const RoundPlay& play = room.round->play;
    const auto partner = play.teePartner.find(&holder);
    const auto ball = play.balls.find(&holder);
    const size_t first = partner == play.teePartner.end() ? 0 : partner->second;
    const size_t strokes = ball == play.balls.end() ? 0 : ball->second.strokes;
    return players[(first + strokes) % players.size()];
}

/// The holders of the balls still in the round, in the order they tee off; one new to the order follows by seat.
const std::vector<const User*>& TeeOrder(Room& room)
{
    std::vector<const User*>& order = room.round->play.teeOrder;
    std::erase_if(order, [&](const User* holder) { return !PlayerOfNextStroke(room, *holder); });
    for (const User* player : room.players)
        if (BallHolder(room, *player) == player && PlayerOfNextStroke(room, *player) &&
            std::find(order.begin(), order.end(), player) == order.end())
            order.push_back(player);
    return order;
}

/// Orders the next hole's tees as the clients order them after a hole. Stroke play: fewer strokes on the hole first,
/// a tie in the order of this hole. A match: the side that teed off first keeps the honour unless it took more
/// strokes than the other, and each side's partners take turns at teeing off. Other modes keep the seats' order.
void OrderNextTees(Room& room)
{
    RoundPlay& play = room.round->play;
    std::vector<const User*> order = TeeOrder(room);
    const auto strokes = [&](const User* holder) { return play.balls[holder].strokes; };
    switch (RulesOf(room).mode) {
    case GameMode::Stroke:
        std::stable_sort(order.begin(), order.end(),
                         [&](const User* a, const User* b) { return strokes(a) < strokes(b); });
        break;
    case GameMode::Match:
        if (order.size() == 2 && strokes(order[0]) > strokes(order[1]))
            std::swap(order[0], order[1]);
        for (const User* holder : order)
            play.teePartner[holder] ^= 1;
        break;
    default: break;
    }
    play.teeOrder = std::move(order);
}

/// Whoever has not teed off, in the hole's order of tees; then the farthest from the pin of those still playing.
const User* NextShooter(Room& room)
{
    RoundInPlay& round = *room.round;
    for (const User* holder : TeeOrder(room))
        if (!round.play.balls[holder].teedOff)
            return PlayerOfNextStroke(room, *holder);
    const KnownHole& hole = HoleInPlay(round);
    const User* farthest = nullptr;
    float farthestDistance = -1;
    for (const User* player : room.players) {
        const User* holder = BallHolder(room, *player);
        if (holder != player || !PlayerOfNextStroke(room, *holder))
            continue;
        const BallOnHole& ball = round.play.balls[holder];
        const float distance = std::hypot(ball.x - hole.pinX, ball.z - hole.pinZ);
        if (!ball.finished && distance > farthestDistance) {
            farthest = holder;
            farthestDistance = distance;
        }
    }
    return farthest ? PlayerOfNextStroke(room, *farthest) : nullptr;
}

/// Keeps and logs the cards of the round that ends.
void KeepCards(World& world, const Room& room)
{
    world.lastCards.clear();
    for (const User* player : room.players) {
        if (!InRound(room, player))
            continue;
        const std::vector<uint8_t>& card = room.round->play.card[player];
        world.lastCards[player->Number()] = card;
        std::string strokes;
        for (uint8_t hole : card)
            strokes += FormatText(" %d", hole);
        Log("stand-in server: %s played the round in%s", player->info.nickname.Str(), strokes);
    }
}

/// Everybody has seen the shot out: the next turn, the next hole, or the end of the game.
/// The game's end, then each player's gain in their record.
void EndGame(Room& room)
{
    SendToRound(room, RulesOf(room).gameEnd(room));
    PayRound(room);
}

void GoOn(World& world, Room& room)
{
    RoundInPlay& round = *room.round;
    RoundPlay& play = round.play;
    const ModeRules& rules = RulesOf(room);
    SendOutQuitters(room);
    if (play.awaitingGoStop)
        return;
    if (const User* next = NextShooter(room)) {
        play.firstTurnOfHole = false;
        GiveTurn(world, room, *next, rules.namesTurns ? std::optional(rules.nextTurn(room, *next)) : std::nullopt);
        return;
    }
    // The hole is over.
    const int32_t winner = HoleWinner(room);
    play.pars.push_back(HoleInPlay(round).par);
    for (const auto& [holder, ball] : play.balls) {
        play.card[holder].push_back(ball.strokes);
        if (IsTournamentMode(room.settings.mode))
            FieldHoleDone(room, *holder, HoleNumber(round), ball.strokes, HoleInPlay(round).par);
    }
    OrderNextTees(room);
    if (winner != -1)
        for (const User* player : room.players)
            if (const std::optional<size_t> rival = RivalOf(room, *player);
                rival && player->Number() == static_cast<UserNumber>(winner))
                ++play.holesWon[*rival];
    play.shooter = nullptr;
    play.timeOuts.clear();
    const bool lastHole = play.playOff || play.holeIndex + 1 >= HolesOfRound(room);
    const bool playOff = lastHole && !play.playOff && rules.playsOffCarriedPot && winner == -1;
    if (!lastHole || playOff) {
        if (playOff)
            play.playOff = true;
        else
            ++play.holeIndex;
        play.step = RoundPlay::Step::HoleStart;
        if (rules.reportsHoles)
            SendToRound(room, rules.nextHole(room));
        return;
    }
    play.step = RoundPlay::Step::Over;
    KeepCards(world, room);
    if (IsTournamentMode(room.settings.mode))
        FieldRoundDone(world, room);
    else
        EndGame(room);
}

/// A match or ladder hole is decided as every client decides it after each shot, before both rivals have finished:
/// when the one who has finished has played no more strokes than the other, or one more while he leads by more holes
/// than are left after this one. The one still out is then given his last stroke and finishes, so that a finisher a
/// stroke behind whose lead cannot be caught halves the hole.
void DecideHoleEarly(Room& room)
{
    RoundPlay& play = room.round->play;
    std::array<BallOnHole*, 2> rivals{};
    for (const User* player : room.players)
        if (const std::optional<size_t> rival = RivalOf(room, *player); rival && InRound(room, player))
            rivals[*rival] = &play.balls[BallHolder(room, *player)];
    if (!rivals[0] || !rivals[1] || rivals[0]->finished == rivals[1]->finished)
        return;
    const size_t finisher = rivals[0]->finished ? 0 : 1, other = 1 - finisher;
    const int holesLeft = static_cast<int>(HolesOfRound(room)) - static_cast<int>(play.holeIndex + 1);
    const int strokes = rivals[finisher]->strokes, otherStrokes = rivals[other]->strokes;
    const bool uncatchable = play.holesWon[finisher] > play.holesWon[other] + holesLeft;
    if (strokes <= otherStrokes || (strokes == otherStrokes + 1 && uncatchable)) {
        ++rivals[other]->strokes;
        rivals[other]->teedOff = rivals[other]->finished = true;
    }
}

/// Counts the shot's strokes and the ball's rest; the shot is then seen out by each player.
void CountShotEnd(Room& room, const User& shooter, float x, float z, uint8_t result)
{
    RoundInPlay& round = *room.round;
    RoundPlay& play = round.play;
    BallOnHole& ball = play.balls[BallHolder(room, shooter)];
    const int par = HoleInPlay(round).par;
    if (result != kNoShot) {
        ball.teedOff = true;
        ball.x = x;
        ball.z = z;
    }
    ball.strokes += result == kPenaltyArea || result == kUnplayable ? 2 : 1;
    if (result == kHoled) {
        ball.finished = true;
    } else if (ball.strokes >= par + kStrokeLimitOverPar) {
        ball.finished = true;
        ball.strokes = static_cast<uint8_t>(par + kStrokeLimitOverPar + 1);
        ++play.givenUp[&shooter];
    }
    // The clients decide after every shot that ends, and after a lost stroke only when it gives the hole up.
    if (result != kNoShot || ball.finished)
        DecideHoleEarly(room);
    play.step = RoundPlay::Step::AfterShot;
    play.seenShot.clear();
}

bool AllSeenShot(const Room& room)
{
    return std::all_of(room.players.begin(), room.players.end(), [&](const User* player) {
        return player->IsRegular() || !InRound(room, player) || room.round->play.seenShot.contains(player);
    });
}

/// A guest holes out in the strokes planned at the hole's start, each shot a like part of the way from the tee to the
/// pin.
void PlanGuestShot(World& world, Room& room, const User& guest)
{
    const std::weak_ptr<RoundInPlay> weak = room.round;
    const auto stillTurn = [weak, &guest](Room*& where) -> RoundInPlay* {
        const std::shared_ptr<RoundInPlay> round = weak.lock();
        where = guest.room;
        if (!round || !where || where->round != round || round->play.step != RoundPlay::Step::Turn ||
            round->play.shooter != &guest)
            return nullptr;
        return round.get();
    };
    world.agenda.After(kGuestAddressMs, [&world, stillTurn, &guest] {
        Room* room = nullptr;
        RoundInPlay* round = stillTurn(room);
        if (!round || round->play.struck)
            return;
        const KnownHole& hole = HoleInPlay(*round);
        const BallOnHole& ball = round->play.balls[BallHolder(*room, guest)];
        const int stroke = ball.strokes + 1;
        const bool last = stroke >= ball.plan;
        const float part = last ? 1.0f : static_cast<float>(stroke) / static_cast<float>(ball.plan);
        const float fromX = ball.teedOff ? ball.x : hole.teeX, fromZ = ball.teedOff ? ball.z : hole.teeZ;
        const float toX = hole.teeX + (hole.pinX - hole.teeX) * part, toZ = hole.teeZ + (hole.pinZ - hole.teeZ) * part;
        const float left = std::hypot(hole.pinX - fromX, hole.pinZ - fromZ);
        const float length = std::max(std::hypot(hole.pinX - hole.teeX, hole.pinZ - hole.teeZ), 1.0f);
        const float power = 140.0f + 60.0f * std::min(left / length, 1.0f);
        const uint8_t club = !ball.teedOff ? 0 : last ? kLastClub : 7;
        round->play.struck = true;
        const ShotRecord shot{.gaugePower = power,
                              .facing = std::atan2(fromX - toX, toZ - fromZ),
                              .timeUsedMs = kGuestAddressMs,
                              .clubIndex = club};
        SendToRound(*room, Packet(FromGame::ShotData, guest.Number(), shot));
        // The result follows the shot at once, as a shooter's client reports it as soon as it has simulated the shot:
        // the clients take it only while they still show the impact, and a later one would leave the hole uncounted.
        const uint8_t result = last ? kHoled : kPlayable;
        const ShotEndReport end{.connectionId = guest.Number(), .restingPosition = {toX, 0, toZ}, .result = result};
        SendToRound(*room, Packet(FromGame::ShotResult, end));
        CountShotEnd(*room, guest, toX, toZ, result);
        const uint32_t turn = round->play.turnSerial;
        world.agenda.After(kGuestFlightMs, [&world, weak = std::weak_ptr(room->round), &guest, turn, last] {
            const std::shared_ptr<RoundInPlay> round = weak.lock();
            Room* room = guest.room;
            if (!round || !room || room->round != round)
                return;
            // Now and then a guest shows an emoticon of its own: when it holes out.
            if (last)
                SendToRound(*room, Packet(FromGame::Emoticon,
                                          EmoticonRelay{.player = guest.Number(), .emoticon = kGuestHoledEmoticon}));
            if (round->play.turnSerial == turn && round->play.step == RoundPlay::Step::AfterShot && AllSeenShot(*room))
                GoOn(world, *room);
        });
    });
}

} // namespace

void StartHoleIfReady(World& world, Room& room)
{
    RoundInPlay& round = *room.round;
    RoundPlay& play = round.play;
    if (!round.started || play.step != RoundPlay::Step::HoleStart)
        return;
    for (const User* player : room.players) {
        if (!InRound(room, player))
            continue;
        const size_t holesBegun = play.holeIndex + (play.playOff ? 2 : 1);
        const bool ready = player->IsRegular() ? round.loaded.contains(player)
                                               : play.holesLoaded[player] >= holesBegun &&
                                                     play.holeKnown[HoleNumber(round)].contains(player);
        if (!ready)
            return;
    }
    const int par = HoleInPlay(round).par;
    play.balls.clear();
    for (const User* player : room.players)
        if (InRound(room, player))
            play.balls[BallHolder(room, *player)].plan =
                static_cast<uint8_t>(std::max(1, par + static_cast<int>(round.turns.Draw(3)) - 1));
    round.turns.holeHadATurn = false;
    play.firstTurnOfHole = true;
    play.holeKnown.erase(HoleNumber(round)); // a play-off on a hole played before waits for its packet again
    if (const User* first = NextShooter(room))
        GiveTurn(world, room, *first, Packet(FromGame::GameSyncStart, first->Number()));
}

void HoleLoadedBy(World& world, const User& player)
{
    if (RoundInPlay* round = RoundOf(player)) {
        ++round->play.holesLoaded[&player];
        StartHoleIfReady(world, *player.room);
    }
}

void HoleKnownBy(World& world, const User& player, uint8_t hole)
{
    RoundInPlay* round = RoundOf(player);
    if (!round)
        return;
    round->play.holeKnown[hole].insert(&player);
    StartHoleIfReady(world, *player.room);
}

bool RelaySwingClick(const User& player, CPacketReader& report)
{
    // The click reaches the others as it came: which of the gauge's steps, and where its cursor stood.
    const ShooterEvent click = ShooterEvent::Read(report);
    if (report.Failed() || !std::isfinite(click.value))
        return false;
    if (ShooterRound(player))
        SendToOthers(player, Packet(FromGame::ShooterEvent, player.Number(), click));
    return true;
}

bool RelayPowerShot(const User& player, CPacketReader& report)
{
    const uint8_t armed = report.ReadU8();
    if (report.Failed() || armed > 1)
        return false;
    if (ShooterRound(player))
        SendToOthers(player, Packet(FromGame::PowerShot, PowerShotRelay{.player = player.Number(), .armed = armed}));
    return true;
}

bool RelayShotClub(const User& player, CPacketReader& report)
{
    const std::optional<CPacketWriter> relay = RelayedClub(player, report);
    if (relay && ShooterRound(player))
        SendToOthers(player, *relay);
    return relay.has_value();
}

bool RelayShotAim(const User& player, CPacketReader& report)
{
    const std::optional<CPacketWriter> relay = RelayedAim(player, report);
    if (relay && ShooterRound(player))
        SendToOthers(player, *relay);
    return relay.has_value();
}

bool TakeShot(const User& player, CPacketReader& shot)
{
    const ByteSpan record = shot.ReadBytes(kShotRecordSize);
    if (shot.Failed())
        return false;
    if (RoundInPlay* round = ShooterRound(player)) {
        round->play.struck = true;
        SendToRound(*player.room, Packet(FromGame::ShotData, player.Number(), Bytes(record.begin(), record.end())));
    }
    return true;
}

bool UseItem(const User& player, CPacketReader& request)
{
    const ItemTypeId item = request.ReadU32();
    if (request.Failed())
        return false;
    // Only the turn holder uses items, before the shot.
    if (RoundInPlay* round = ShooterRound(player))
        SendToRound(*player.room,
                    Packet(FromGame::ItemUsed,
                           ItemUseRelay{.item = item, .value = round->turns.Value(), .player = player.Number()}));
    return true;
}

bool RelaySwingKeys(const User& player, CPacketReader& keys)
{
    const uint8_t count = keys.ReadU8();
    const ByteSpan codes = keys.ReadBytes(size_t{count} * sizeof(uint32_t));
    if (keys.Failed())
        return false;
    const RoundInPlay* round = RoundOf(player);
    if (round && round->play.step == RoundPlay::Step::Turn && round->play.shooter == &player && round->play.struck)
        SendToOthers(player, Packet(FromGame::SwingCommands, count, Bytes(codes.begin(), codes.end())));
    return true;
}

bool DropBall(World& world, const User& player, CPacketReader& place)
{
    float x = 0, y = 0, z = 0;
    ReadFields(place, x, y, z);
    if (place.Failed() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return false;
    RoundInPlay* round = ShooterRound(player);
    if (!round)
        return true; // not the turn holder's, or after the shot
    Room& room = *player.room;
    RoundPlay& play = round->play;
    BallOnHole& ball = play.balls[BallHolder(room, player)];
    ++ball.strokes;
    ball.teedOff = true;
    ball.x = x;
    ball.z = z;
    SendToRound(room, Packet(FromGame::DropBall, x, y, z));
    // The clock of the turn starts again for the shot from the new place.
    ++play.turnSerial;
    play.firstTurnOfHole = false;
    StartShotClock(world, room);
    return true;
}

bool TakeShotEnd(const User& player, CPacketReader& report)
{
    const ByteSpan bytes = report.ReadBytes(kShotEndSize);
    if (report.Failed())
        return false;
    ByteReader in(bytes);
    uint32_t id = 0;
    float x = 0, y = 0, z = 0;
    uint8_t result = 0, lie = 0, replays = 0;
    int32_t roundZel = 0, roundValue = 0;
    ReadFields(in, id, x, y, z, result, lie, replays, roundZel, roundValue);
    RoundInPlay* round = RoundOf(player);
    // Only the shooter's report of the shot that went out counts; the others' are the same shot seen from elsewhere.
    if (!round || round->play.step != RoundPlay::Step::Turn || round->play.shooter != &player || !round->play.struck)
        return true;
    if (id != player.Number() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || result < kPlayable ||
        result > kUnplayable)
        return false;
    SendToRound(*player.room, Packet(FromGame::ShotResult, Bytes(bytes.begin(), bytes.end())));
    round->play.reportedZel[&player] = {roundZel, roundValue};
    CountShotEnd(*player.room, player, x, z, result);
    return true;
}

void ShotSeenBy(World& world, const User& player)
{
    RoundInPlay* round = RoundOf(player);
    if (!round || round->play.step != RoundPlay::Step::AfterShot || !round->play.seenShot.insert(&player).second)
        return;
    if (AllSeenShot(*player.room))
        GoOn(world, *player.room);
}

void GoOnWithout(World& world, Room& room, const User& leaver)
{
    RoundPlay& play = room.round->play;
    if (RulesOf(room).asksToGoOnAlone && play.step != RoundPlay::Step::Over && !leaver.IsRegular()) {
        // The one left is asked whether to play the round out alone; it waits for the answer.
        bool asked = false;
        for (const User* player : room.players)
            if (player != &leaver && InRound(room, player) && !player->IsRegular()) {
                player->Send(Packet(FromGame::OpponentLeftGoStop));
                asked = true;
            }
        if (asked) {
            play.awaitingGoStop = true;
            return;
        }
    }
    Resume(world, room);
}

void Resume(World& world, Room& room)
{
    RoundPlay& play = room.round->play;
    switch (play.step) {
    case RoundPlay::Step::HoleStart: StartHoleIfReady(world, room); break;
    case RoundPlay::Step::Turn:
        if (!play.shooter || !InRound(room, play.shooter))
            GoOn(world, room);
        break;
    case RoundPlay::Step::AfterShot:
        if (AllSeenShot(room))
            GoOn(world, room);
        break;
    case RoundPlay::Step::Over: break;
    }
}

uint8_t HoleInPlayNumber(const RoundInPlay& round)
{
    constexpr uint8_t kPlayOffHole = 1;
    return round.play.playOff ? kPlayOffHole : round.turns.holeOrder[round.play.holeIndex];
}

void SendToRound(const Room& room, const CPacketWriter& packet)
{
    for (const User* player : room.players)
        if (InRound(room, player))
            player->Send(packet);
    for (const User* watcher : room.round->watchers)
        watcher->Send(packet);
}

void CountTimeOut(World& world, Room& room)
{
    RoundPlay& play = room.round->play;
    const User& shooter = *play.shooter;
    CountShotEnd(room, shooter, 0, 0, kNoShot);
    const User* next = NextShooter(room);
    SendToRound(room, Packet(FromGame::TimeOver, (next ? next : &shooter)->Number()));
    if (AllSeenShot(room))
        GoOn(world, room);
}

void GoOnOrStop(World& world, User& player, bool goOn)
{
    Room& room = *player.room;
    RoundPlay& play = room.round->play;
    if (!play.awaitingGoStop)
        return;
    play.awaitingGoStop = false;
    if (!goOn) {
        play.step = RoundPlay::Step::Over;
        EndGame(room);
        return;
    }
    // The client that answered waits for the round's next word, and sees no shot out again.
    play.seenShot.insert(&player);
    if (play.step == RoundPlay::Step::Turn && !play.struck)
        GoOn(world, room); // the turn is named again
    else
        Resume(world, room);
}

void LeaveRoundInPlay(World& world, User& player)
{
    StopWatching(player);
    Room* room = player.room;
    if (!room || !room->round)
        return;
    LeaveRound(player);
    GoOnWithout(world, *room, player);
}

} // namespace stand_in
