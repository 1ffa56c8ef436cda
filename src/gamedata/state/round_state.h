// The rules of the round that is played next, and what came of the last one.
#pragma once

#include "gamedata/state/room_state.h"

#include <string>
#include <vector>

struct CourseData;

struct RoundSettings {
    /// Follows the eighteenth entry of the hole order, and is the number of no hole.
    static constexpr uint8_t kEndOfHoles = kCourseHoles + 1;
    static constexpr uint32_t kHoleVariants = 3;
    static constexpr uint32_t kEventCostumeBonus = 0x1; ///< In `eventBits`: doubles the bonus for a cleared course.

    PlayType playType = PlayType::Online;
    GameMode mode = GameMode::Stroke; ///< See CGameInfo::SetGameMode.
    std::string modeName;
    uint8_t course = 0; ///< See CGameInfo::SetCourse.
    const CourseData* courseData = nullptr;
    uint8_t holeCount = kCourseHoles;
    HoleSelection holeSelection = HoleSelection::Front;
    Weather weather = Weather::Fine;
    uint32_t shotTimeMs = 0; ///< 0 for no limit, here and below.
    uint32_t gameTimeMs = 0;
    uint32_t startTime = 0; ///< The frame stamp at which a thirty-player round began.
    ItemTypeId matchId = 0;
    uint32_t eventBits = 0;
    uint8_t watchByte = 0; ///< Sent to an observer who joins a running round.
    bool hasFastForwardItem = false;

    // In the order of play, from index 0.
    std::array<uint8_t, kCourseHoles> holeOrder{};
    std::array<uint32_t, kCourseHoles> holeSeeds{};
    std::array<uint8_t, kCourseHoles> holeVariants{}; ///< Which of its three pin positions a hole has.

    std::array<uint8_t, kCourseHoles> par{}; ///< Hole number h is at index h - 1.

    /// Also settles the hole's variant.
    void SetHoleSeed(size_t index, uint32_t seed)
    {
        holeSeeds.at(index) = seed;
        holeVariants.at(index) = static_cast<uint8_t>(seed % kHoleVariants);
    }
};

/// What a round leaves for the lobby to deal with.
struct RoundAftermath {
    static constexpr uint8_t kNoNewRecord = 255;

    bool showResults = false; ///< The round has handed back to the lobby, and its result windows are still to come.
    uint8_t newRecord = kNoNewRecord; ///< Below 16 a course record, else the grand slam.
    uint16_t kickReason = 0;
    RewardRates rewardRates;
};
