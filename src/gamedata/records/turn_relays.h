// What the game server tells a round's players of a turn: the wind that blows for it, and what the other players do,
// each relay led by that player's connection id. The fields are listed once, for the server that writes them and the
// client that reads them.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/basics/wire.h"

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
