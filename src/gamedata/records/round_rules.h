// The rules of a round and the holes it plans, as the server sends them when it starts a round or lets an observer
// into a running one.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/basics/wire.h"

#include <vector>

struct RoundRules : WireRecord<RoundRules, 16> {
    uint8_t course = 0;
    GameMode mode = GameMode::Stroke;
    HoleSelection holeSelection = HoleSelection::Front;
    uint8_t holeCount = 0;
    ItemTypeId matchId = 0;
    uint32_t shotTimeMs = 0, gameTimeMs = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.course, r.mode, r.holeSelection, r.holeCount, r.matchId, r.shotTimeMs, r.gameTimeMs);
    }
};

/// A hole of the order, with the seed that also picks its pin.
struct PlannedHole : WireRecord<PlannedHole, 5> {
    uint32_t seed = 0;
    uint8_t number = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.seed, r.number); }
};

/// A hole count above 18 fails the reader.
inline RoundRules ReadRoundRules(ByteReader& in)
{
    const RoundRules rules = RoundRules::Read(in);
    if (rules.holeCount > kCourseHoles)
        in.Fail();
    return rules;
}

/// The round looks its holes up by these numbers, so one that names no hole of a course fails the reader.
inline std::vector<PlannedHole> ReadPlannedHoles(ByteReader& in, size_t count)
{
    std::vector<PlannedHole> holes = ReadRecords<PlannedHole>(in, count);
    for (const PlannedHole& hole : holes)
        if (hole.number < 1 || hole.number > kCourseHoles)
            in.Fail();
    return holes;
}
