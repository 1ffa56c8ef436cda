#include "devkit/server/round/round_clock.h"

#include "devkit/server/round/round_start.h"

#include <algorithm>

namespace stand_in {
namespace {

/// The client shows the clock itself; the server gives it a moment longer before it counts the turn as lost.
constexpr uint32_t kClockGraceMs = 5'000;
constexpr uint8_t kTimeOutLimit = 3;
constexpr uint16_t kTooManyTimeOuts = 2, kTooManyGiveUps = 4;

void SendOut(User& player, uint16_t reason)
{
    player.Send(Packet(FromGame::Banished, reason));
    LeaveRound(player);
}

/// Holes that a player may give up in a round of so many, as the client counts them: 3 up to six holes, else half.
int GiveUpLimit(int holeCount)
{
    return holeCount > 6 ? (holeCount + 1) / 2 : 3;
}

} // namespace

void StartShotClock(World& world, Room& room)
{
    if (!room.round || room.settings.shotTimeMs == 0 || !room.round->play.shooter)
        return;
    const RoundPlay& play = room.round->play;
    const std::weak_ptr<RoundInPlay> weak = room.round;
    const uint32_t serial = play.turnSerial;
    User& shooter = const_cast<User&>(*play.shooter);
    world.agenda.After(room.settings.shotTimeMs + kClockGraceMs, [&world, weak, serial, &shooter] {
        const std::shared_ptr<RoundInPlay> round = weak.lock();
        Room* room = shooter.room;
        if (!round || !room || room->round != round || round->out.contains(&shooter))
            return;
        RoundPlay& play = round->play;
        if (play.step != RoundPlay::Step::Turn || play.turnSerial != serial || play.shooter != &shooter || play.struck)
            return;
        if (++play.timeOuts[&shooter] >= kTimeOutLimit) {
            SendOut(shooter, kTooManyTimeOuts);
            Resume(world, *room);
            return;
        }
        CountTimeOut(world, *room);
    });
}

void OpeningSeenBy(World& world, const User& player)
{
    Room* room = player.room;
    if (!room || !room->round)
        return;
    RoundPlay& play = room->round->play;
    if (play.step == RoundPlay::Step::Turn && play.firstTurnOfHole && play.shooter == &player && !play.struck) {
        play.firstTurnOfHole = false;
        StartShotClock(world, *room);
    }
}

void SendOutQuitters(Room& room)
{
    if (!room.round || room.settings.shotTimeMs == 0)
        return;
    const int limit = GiveUpLimit(std::clamp<int>(room.settings.holeCount, 1, kCourseHoles));
    for (User* player : room.players)
        if (!player->IsRegular() && !room.round->out.contains(player) && room.round->play.givenUp[player] >= limit)
            SendOut(*player, kTooManyGiveUps);
}

} // namespace stand_in
