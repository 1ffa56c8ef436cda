// What the game server tells a round's players of a turn and of each other: the wind that blows for the turn, and what
// a player does, each relay led by that player's connection id. The fields are listed once, for the server that writes
// them and the client that reads them.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"
#include "gamedata/basics/wire.h"

#include <array>
#include <cstdint>

/// A wind for the turn: absolute (1) sets it, else the bytes step the wind that blows.
struct WindPacket : WireRecord<WindPacket, 3> {
    static constexpr uint8_t kStep = 0, kAbsolute = 1;

    uint8_t strength = 0;
    uint8_t direction = 0;
    uint8_t absolute = kStep;

    static constexpr void Layout(auto& r, auto& io) { io(r.strength, r.direction, r.absolute); }
};

/// How far a player's round has loaded, in percent.
struct PeerLoadingRelay : WireRecord<PeerLoadingRelay, 5> {
    UserNumber player = 0;
    uint8_t progress = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.progress); }
};

/// The aim of the player whose turn it is, in radians.
struct AimRelay : WireRecord<AimRelay, 8> {
    UserNumber player = 0;
    float aim = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.aim); }
};

/// The club that the player whose turn it is has taken: an index of the club set.
struct ClubRelay : WireRecord<ClubRelay, 5> {
    UserNumber player = 0;
    uint8_t club = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.club); }
};

/// A player's power shot, armed (1) or not (0).
struct PowerShotRelay : WireRecord<PowerShotRelay, 5> {
    UserNumber player = 0;
    uint8_t armed = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.armed); }
};

/// An emoticon that a player shows, by its number.
struct EmoticonRelay : WireRecord<EmoticonRelay, 6> {
    UserNumber player = 0;
    uint16_t emoticon = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.emoticon); }
};

/// A player paused the round (1) or went on with it (0).
struct PauseRelay : WireRecord<PauseRelay, 5> {
    UserNumber player = 0;
    uint8_t paused = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.paused); }
};

/// The round's pace, which a player's item changed; the scale comes first.
struct TimeScaleRelay : WireRecord<TimeScaleRelay, 8> {
    float scale = 1;
    UserNumber player = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.scale, r.player); }
};

/// Of a tournament: a player's state in the field (`RoomPlayerStatus`).
struct PlayerStateRelay : WireRecord<PlayerStateRelay, 5> {
    UserNumber player = 0;
    uint8_t status = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.status); }
};

/// Of a tournament: a player's standing, by which the rank boards give their medals.
struct RankValueRelay : WireRecord<RankValueRelay, 8> {
    UserNumber player = 0;
    uint32_t value = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.value); }
};

/// Of a tournament: a player has finished a hole, with the round's totals so far.
struct HoleFinishedRelay : WireRecord<HoleFinishedRelay, 18> {
    UserNumber player = 0;
    uint8_t hole = 0;
    uint8_t totalStrokes = 0;
    int32_t score = 0; ///< Over par.
    int32_t zel = 0;
    int32_t extra = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.hole, r.totalStrokes, r.score, r.zel, r.extra); }
};

/// Of a tournament: where a player's ball lies now on the hole that it plays.
struct BallPositionRelay : WireRecord<BallPositionRelay, 13> {
    UserNumber player = 0;
    uint8_t hole = 0;
    float x = 0;
    float z = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.hole, r.x, r.z); }
};

/// Of a guild battle: the guilds' scores and the points of a pair's two players, led by the pair's first.
struct PairStandingRelay : WireRecord<PairStandingRelay, 10> {
    UserNumber player = 0;
    uint16_t firstScore = 0;
    uint16_t secondScore = 0;
    uint8_t firstPoints = 0;
    uint8_t secondPoints = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.player, r.firstScore, r.secondScore, r.firstPoints, r.secondPoints);
    }
};

/// The turn that the server gives to a player.
struct NextTurnRelay : WireRecord<NextTurnRelay, 4> {
    UserNumber player = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player); }
};

/// A Zel battle's turn, with its kind: 2 when the player who took the last hole's pot plays it.
struct ZelTurnRelay : WireRecord<ZelTurnRelay, 6> {
    UserNumber player = 0;
    int16_t turnKind = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.player, r.turnKind); }
};

/// A Zel battle's hole is over: the connection id of the player who won its pot, or a number of no player.
struct ZelHoleEnd : WireRecord<ZelHoleEnd, 4> {
    int32_t winner = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.winner); }
};

/// The head of the game's end: how many players' results follow it (after a Zel battle's winners).
struct GameEndHead : WireRecord<GameEndHead, 1> {
    uint8_t players = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.players); }
};

/// A Zel battle's end, between the head and the results: who won the last hole's pot and who won the round.
struct ZelGameEnd : WireRecord<ZelGameEnd, 8> {
    int32_t holeWinner = 0;
    int32_t roundWinner = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.holeWinner, r.roundWinner); }
};

/// A match's end, after the results: the holes that each side won, and the side that won more (2 when halved).
struct MatchEndTail : WireRecord<MatchEndTail, 3> {
    std::array<uint8_t, 2> holesWon{};
    uint8_t winner = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.holesWon, r.winner); }
};

/// An item that a player of the round used, with the value that it leaves; a round that no server runs has no player
/// to name, and ends the record after the value.
struct ItemUseRelay : WireRecord<ItemUseRelay, 12> {
    ItemTypeId item = 0;
    uint32_t value = 0;
    UserNumber player = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.item, r.value, r.player); }
};

/// The head of a running round's snapshot for an observer: the weather, the wind in a wind packet's absolute bytes,
/// the server's clock and whose turn it is. The count of the players' records and the records follow.
struct WatchSnapshotHead : WireRecord<WatchSnapshotHead, 13> {
    uint8_t weather = 0;
    uint8_t spare1 = 0, spare2 = 0;
    uint8_t windStrength = 0;
    uint8_t windDirection = 0;
    uint32_t serverTimeMs = 0;
    UserNumber current = 0; ///< The player whose turn it is.

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.weather, r.spare1, r.spare2, r.windStrength, r.windDirection, r.serverTimeMs, r.current);
    }
};
