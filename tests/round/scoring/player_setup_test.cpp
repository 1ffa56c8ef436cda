/*
 * Checks how a round's players are set up: the grade drawn from their levels, the record filled
 * for one slot, and the head count, character and parts used offline. The tests build a
 * RoundDocument by hand, let Context supply mode, link and room flags, call the set-up functions
 * and read the document back. Players, and sides for a match, must be allocated before a record is
 * filled, and a match also needs the teams written first. The round's grade stays in the document
 * between calls, so tests that expect a lower one reset it.
 */
#include "round/scoring/player_setup.h"
#include "round/scoring/swing_grading.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe an offline room without flags, so a test that names just a mode runs
// offline.
RoundContext Context(GameMode mode, bool online = false, uint32_t roomFlags = 0)
{
    RoundContext context;
    context.mode = mode;
    context.online = online;
    context.roomFlags = roomFlags;
    return context;
}

TEST(LevelGrade, OneUpToLevelFiveThenOneMoreEveryFiveLevels)
{
    // The grade steps up just after a multiple of five: level 5 gives 4 / 5 + 1 = 1, level 6 gives
    // 5 / 5 + 1 = 2, and level 100 gives 99 / 5 + 1 = 20. Level 0 is raised to grade 1.
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {100, 20}};
    for (const auto& [level, grade] : cases)
        EXPECT_EQ(LevelGrade(level), grade) << int(level);
}

TEST(LevelGrade, TheRoundTakesItsBestPresentPlayerOrItsBetterSideAndNeverDrops)
{
    RoundDocument document;
    document.AllocPlayers(4);
    // Slots 0 and 1 form side 0 with levels 12 and 3, slots 2 and 3 form side 1 with level 20
    // twice. The better side gives 19 / 5 + 1 = 4.
    const uint8_t levels[] = {12, 3, 20, 20};
    for (uint8_t slot = 0; slot < 4; ++slot) {
        document.players[slot].level = levels[slot];
        document.players[slot].team = slot / 2;
    }
    ComputeLevelGrade(document, Context(GameMode::Match));
    EXPECT_EQ(document.levelGrade, 4);

    // The stored grade does not go down, so without this reset the 4 from the match would hide the
    // 3 expected next.
    document.levelGrade = 0;
    // With both level 20 players gone, level 12 is the best one present and gives 11 / 5 + 1 = 3.
    document.players[2].state = document.players[3].state = PlayerRoundRecord::kLeft;
    ComputeLevelGrade(document, Context(GameMode::Stroke));
    EXPECT_EQ(document.levelGrade, 3);
    // The players still present now have levels 1 and 3, worth grade 1, yet the stored 3 must
    // survive.
    document.players[0].level = 1;
    ComputeLevelGrade(document, Context(GameMode::ZelBattle));
    EXPECT_EQ(document.levelGrade, 3);
    // Starting from 0 shows that a tournament leaves the grade alone.
    document.levelGrade = 0;
    ComputeLevelGrade(document, Context(GameMode::Tournament));
    EXPECT_EQ(document.levelGrade, 0);
}

TEST(InitPlayerRecord, CountsThePresentLowerSlotsAndColoursBySlot)
{
    RoundDocument document;
    document.AllocPlayers(4);
    document.players[1].state = PlayerRoundRecord::kLeft;
    const RoundContext context = Context(GameMode::Stroke, true);
    // Slot 1 has left and is not set up. Slot 3 therefore finds two present players below it,
    // slots 0 and 2.
    for (uint8_t slot : {0, 2, 3}) {
        PlayerSetupFacts facts{.connectionId = 100u + slot, .caddieValue = 12.5f, .level = 7};
        EXPECT_FALSE(InitPlayerRecord(document, context, slot, facts).has_value());
    }
    const PlayerRoundRecord& third = document.players[3];
    EXPECT_EQ(third.presentBefore, 2);
    // The low digit is the number of present lower slots plus one: 2 + 1 = 3 here, and 0 + 1 = 1
    // for slot 0. The high digit starts at 1 for both.
    EXPECT_EQ(third.turnNibbles, 0x13);
    EXPECT_EQ(third.playerColour, 0x2778D6u);
    EXPECT_EQ(third.connectionId, 103u);
    EXPECT_EQ(third.state, 2u);
    EXPECT_EQ(third.level, 7);
    EXPECT_FLOAT_EQ(third.powerGauge.GetFloat(), 12.5f);
    EXPECT_EQ(document.players[0].turnNibbles, 0x11);
    EXPECT_FALSE(InitPlayerRecord(document, context, 4, {}).has_value()); // beyond the player count
}

TEST(InitPlayerRecord, InAMatchPairsTheSidesAndRaisesTheSidesCaddieValueWithinItsRange)
{
    RoundDocument document;
    document.AllocPlayers(4);
    document.AllocSides();
    // The side's colour is set before the records are filled, because players in a match take it
    // instead of a colour by slot.
    document.sides[0].colour = 0x123456;
    // Side 0 is offered 40 and 150, and the higher is cut to 99. Side 1 is offered -5 and 30 and
    // keeps 30.
    const float values[] = {40.0f, 150.0f, -5.0f, 30.0f};
    for (uint8_t slot = 0; slot < 4; ++slot) {
        document.players[slot].team = slot / 2;
        InitPlayerRecord(document, Context(GameMode::Match), slot, {.caddieValue = values[slot]});
    }
    EXPECT_EQ(document.players[0].partner, 1);
    EXPECT_EQ(document.players[1].partner, 0);
    EXPECT_EQ(document.players[2].partner, 3);
    EXPECT_EQ(document.players[3].partner, 2);
    EXPECT_EQ(document.players[1].playerColour, 0x123456u);
    EXPECT_FLOAT_EQ(document.sides[0].powerGauge.GetFloat(), 99.0f);
    EXPECT_FLOAT_EQ(document.sides[1].powerGauge.GetFloat(), 30.0f);
    // In a match the caddie value goes to the side's gauge, and the player's own stays at 0.
    EXPECT_FLOAT_EQ(document.players[0].powerGauge.GetFloat(), 0.0f);
}

TEST(InitPlayerRecord, RoomItemsByModeRoomAndLink)
{
    // An empty item means that no item list comes back at all, which differs from a list filled
    // with item 0.
    struct Case {
        GameMode mode;
        bool online;
        uint32_t flags;
        std::optional<ItemTypeId> item;
        float gauge;
    };
    // The levelled room returns a list of zeros and also empties the gauge, while the other rows
    // keep the caddie value of 20.
    const Case cases[] = {
        {GameMode::Stroke, true, 0, std::nullopt, 20.0f},
        {GameMode::Ladder, true, 0, kLadderRewardPlaceholder, 20.0f},
        {GameMode::Stroke, true, kRoomLevelled, 0, 0.0f},
        {GameMode::Stroke, false, 0, kOfflineItem, 20.0f},
    };
    for (const Case& c : cases) {
        RoundDocument document;
        document.AllocPlayers(1);
        const auto items = InitPlayerRecord(document, Context(c.mode, c.online, c.flags), 0, {.caddieValue = 20.0f});
        // This has to stop the test on a mismatch, since the lines below read the expected item.
        ASSERT_EQ(items.has_value(), c.item.has_value());
        if (items) {
            EXPECT_EQ((*items)[0], *c.item);
            EXPECT_EQ((*items)[7], *c.item);
        }
        EXPECT_FLOAT_EQ(document.players[0].powerGauge.GetFloat(), c.gauge);
    }
}

TEST(OfflinePlayers, CountsByModeAndACharacterTableThatIsEmptyOrShort)
{
    // A Zel battle holds the requested count between 2 and 4, while the other modes here ignore
    // the request.
    EXPECT_EQ(OfflinePlayerCount(GameMode::ZelBattle, 1), 2);
    EXPECT_EQ(OfflinePlayerCount(GameMode::ZelBattle, 6), 4);
    EXPECT_EQ(OfflinePlayerCount(GameMode::Match, 1), 4);
    EXPECT_EQ(OfflinePlayerCount(GameMode::Ladder, 4), 2);
    EXPECT_EQ(OfflinePlayerCount(GameMode::CaddieLessons, 4), 1);

    // Without characters there is nothing to draw from, so the answer is empty. With five of them,
    // a companion's random 7 gives 7 % 5 = 2.
    EXPECT_EQ(OfflineCharacterIndex(1, 0, 7, 0), std::nullopt);
    EXPECT_EQ(OfflineCharacterIndex(1, 0, 7, 5), 2);
    EXPECT_EQ(OfflineCharacterIndex(0, 9, 7, 5), 4); // the options' character, clamped

    PartList parts;
    // Filling with 1 tells the three outcomes apart: entry 3 is replaced, entry 6 is cleared and
    // entry 4 is left as it was.
    parts.fill(1);
    ApplyOfflineParts(0, parts);
    EXPECT_EQ(parts[3], 0x8006001u);
    EXPECT_EQ(parts[6], 0u);
    EXPECT_EQ(parts[4], 1u);
    ApplyOfflineParts(5, parts); // no such character
    EXPECT_EQ(parts[4], 1u);
}

} // namespace
