// What the round's rules read besides the document: the round's settings as a value, and the few facts that the rule
// object keeps between its steps. Every function of this folder takes these two, so that a test can play a hole with
// no window, course, actor or game state.
#pragma once

#include "gamedata/basics/game_mode.h"

#include <array>
#include <cstdint>
#include <span>

struct RoomPlayerRecord;

/// The room flags that decide a hole's pot, and the one that levels every player's items and caddie.
enum RoomFlag : uint32_t {
    kRoomLevelled = 0x8, ///< No items and no caddie bonus.
    kRoomPotBase1 = 0x800,
    kRoomPotBase2_5 = 0x1000,
    kRoomPotBase5 = 0x2000,
};

struct RoundContext {
    static constexpr uint8_t kNotInOrder = kCourseHoles + 1;

    GameMode mode = GameMode::Stroke;
    PlayType playType = PlayType::Online;
    bool online = false;
    std::array<uint8_t, kCourseHoles> holeOrder{}; ///< Hole numbers, in the order of play.
    uint8_t holeCount = kCourseHoles;
    uint32_t roomFlags = 0;
    uint8_t ownSlot = 0;
    /// The game state's random numbers by position of the hole order, from the round's start.
    std::span<const uint32_t> positionRandoms;
    /// A guild battle's two team representatives' score cards; both null outside one.
    std::array<const RoomPlayerRecord*, 2> guildSeats{};

    /// The server orders the turns itself.
    bool ServerOrdersTurns() const { return online && playType == PlayType::Online && !IsLessonMode(mode); }
    /// The 1-based position of a hole in the order, or kNotInOrder.
    uint8_t PositionOf(uint8_t holeNumber) const
    {
        for (uint8_t i = 0; i < holeCount && i < holeOrder.size(); ++i)
            if (holeOrder[i] == holeNumber)
                return i + 1;
        return kNotInOrder;
    }
};

/// What the rule object keeps between the steps that call these functions.
struct RuleFacts {
    bool roundFinished = false;    ///< The game has ended: the win counters stay as they are.
    uint8_t firstSide = 0;         ///< The match side that tees off first on the next hole.
    bool holeTallied = false;      ///< The current hole's win is counted; cleared when a hole (or a play-off) starts.
    bool standingsChanged = false; ///< The standings ran; the rule tells the score board and clears it.
};
