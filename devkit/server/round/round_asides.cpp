/*
 * Serves the requests that leave the turn order alone, and the one that decides whether a lone
 * player goes on. Each function finds the player's round through `RoundOf` and returns false,
 * sending nothing, when there is none or a value read is unfit. Pause and time scale go to the
 * round through `SendToRound`, while replay and report answers go to the asker alone. What must be
 * remembered, the replays left and who has reported, is kept in `round->play` and so lasts as long
 * as the round.
 */
#include "devkit/server/round/round_asides.h"

#include "devkit/server/round/round_start.h"
#include "gamedata/records/turn_relays.h"

#include <cmath>

namespace stand_in {
namespace {

/// Replays that a round allows each player.
constexpr uint8_t kReplays = 3;

// Null without a room, without a round, or once the player is out of it. A result other than null
// therefore also promises that `player.room` may be dereferenced. The room keeps ownership of the
// round.
RoundInPlay* RoundOf(const User& player)
{
    if (!player.room || !player.room->round || player.room->round->out.contains(&player))
        return nullptr;
    return player.room->round.get();
}

} // namespace

bool PauseRound(const User& player, CPacketReader& request)
{
    const uint8_t paused = request.ReadU8();
    if (request.Failed() || paused > 1 || !RoundOf(player))
        return false;
    SendToRound(*player.room, Packet(FromGame::PauseChanged, PauseRelay{.player = player.Number(), .paused = paused}));
    return true;
}

bool FastForward(const User& player, CPacketReader& request)
{
    const float scale = request.Read<float>();
    // NaN would slip through `scale <= 0`, and so would infinity; hence the test for a finite
    // value.
    if (request.Failed() || !std::isfinite(scale) || scale <= 0 || !RoundOf(player))
        return false;
    SendToRound(*player.room, Packet(FromGame::TimeScale, TimeScaleRelay{.scale = scale, .player = player.Number()}));
    return true;
}

bool ReplayShot(const User& player)
{
    RoundInPlay* round = RoundOf(player);
    if (!round)
        return false;
    // The first request enters the full 3, later ones find what is left, so the answers run 2, 1,
    // 0 and then stay at 0. The test below keeps the unsigned count from wrapping to 255.
    uint8_t& left = round->play.replaysLeft.try_emplace(&player, kReplays).first->second;
    if (left > 0)
        --left;
    player.Send(Packet(FromGame::ReplayShot, left));
    return true;
}

bool ReportRoundChat(const User& player)
{
    RoundInPlay* round = RoundOf(player);
    if (!round)
        return false;
    // `insert` reports whether the player was new to the set, so the first report answers 0 and
    // each later one 1.
    const bool before = !round->play.reportedChat.insert(&player).second;
    player.Send(Packet(FromGame::ReportAnswer, uint8_t{before}));
    return true;
}

bool RelayEmoticon(const User& player, CPacketReader& request)
{
    const uint16_t emoticon = request.ReadU16();
    const RoundInPlay* round = RoundOf(player);
    if (request.Failed() || !round)
        return false;
    const CPacketWriter packet =
        Packet(FromGame::Emoticon, EmoticonRelay{.player = player.Number(), .emoticon = emoticon});
    // The sender is skipped, as are players who are out; watchers are kept in a list of their own
    // and need a second loop.
    for (const User* other : player.room->players)
        if (other != &player && !round->out.contains(other))
            other->Send(packet);
    for (const User* watcher : round->watchers)
        watcher->Send(packet);
    return true;
}

bool AnswerGoStop(World& world, User& player, CPacketReader& request)
{
    const uint8_t goOn = request.ReadU8();
    if (request.Failed() || goOn > 1 || !RoundOf(player))
        return false;
    GoOnOrStop(world, player, goOn == 1);
    return true;
}

} // namespace stand_in
