/*
 * Exercises the club set: its table of fifteen clubs, the distance, loft and launch power worked
 * out from them, the power range and the automatic choice of a club. ClubRig ties the set to a
 * round of one player and to a ball; the tests write stats, lie and position straight into those
 * and then question the set. The power shot, the distance category and the long putt change the
 * answers by kind of club. They stay set until changed, so the order of the checks within a test
 * matters.
 */
#include "round/sim/club_set.h"

#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

constexpr float kUnitsPerYard = 3.2f;

/// A round of one player on hole 1, whose pin is at the origin, and a ball on a world of no ground.
struct ClubRig {
    ClubRig()
    {
        round.AllocPlayers(1);
        round.AllocHoles();
        round.holeNumber = 1;
        round.CurrentHole()->pinPosition = {};
    }

    /// The ball `yards` from the pin, on a lie.
    void PlaceBall(float yards, uint8_t lie)
    {
        // The pin is at the origin, so 150 yards put the ball at z = -480.
        ball.position = {0, 0, -yards * kUnitsPerYard};
        ball.lie = lie;
    }

    PlayerRoundRecord& Player() { return round.players[0]; }

    // Members are built in the order of declaration: the world needs the ball, and the clubs need
    // the world and the round.
    TestRound round;
    CBallState ball;
    CCourseCollision world{ball};
    CClubSet clubs{&world, &round};
};

TEST(ClubSet, TheTableKeepsItsOrderNamesAndStrengths)
{
    const CClubSet clubs;
    struct Row {
        const char* name;
        float distance, loftDegrees, power, strength;
        ClubKind kind;
        uint8_t nameIndex;
    };
    // Distances are in yards and lofts in degrees, which the set holds as radians. The last column
    // is not the club's index: it skips 3 and 4, and the PW's 14 comes before the SW's 13.
    const Row rows[CClubSet::kClubs] = {
        {"1W", 230, 10, 236, 460, ClubKind::Wood, 0},  {"2W", 210, 13, 204, 460, ClubKind::Wood, 1},
        {"3W", 190, 16, 176, 460, ClubKind::Wood, 2},  {"2I", 180, 20, 161, 440, ClubKind::Iron, 5},
        {"3I", 170, 24, 149, 440, ClubKind::Iron, 6},  {"4I", 160, 28, 139, 410, ClubKind::Iron, 7},
        {"5I", 150, 32, 131, 410, ClubKind::Iron, 8},  {"6I", 140, 36, 124, 390, ClubKind::Iron, 9},
        {"7I", 130, 40, 118, 390, ClubKind::Iron, 10}, {"8I", 120, 44, 114, 390, ClubKind::Iron, 11},
        {"9I", 110, 48, 110, 390, ClubKind::Iron, 12}, {"PW", 100, 52, 107, 360, ClubKind::Wedge, 14},
        {"SW", 80, 56, 93, 360, ClubKind::Wedge, 13},  {"1PT", 20, 0, 30, 200, ClubKind::Putter, 15},
        {"2PT", 10, 0, 21, 200, ClubKind::Putter, 16},
    };
    for (int i = 0; i < int(CClubSet::kClubs); ++i) {
        const ClubInfo* club = clubs.GetClubByIndex(i);
        ASSERT_NE(club, nullptr);
        EXPECT_EQ(club->name.View(), rows[i].name);
        EXPECT_EQ(club->index, i);
        EXPECT_EQ(club->distance.GetFloat(), rows[i].distance) << rows[i].name;
        EXPECT_FLOAT_EQ(club->loft.GetFloat(), rows[i].loftDegrees * kPi / 180) << rows[i].name;
        EXPECT_EQ(club->power.GetFloat(), rows[i].power) << rows[i].name;
        EXPECT_EQ(club->strength.GetFloat(), rows[i].strength) << rows[i].name;
        EXPECT_EQ(club->kind, rows[i].kind) << rows[i].name;
        EXPECT_EQ(club->nameIndex, rows[i].nameIndex) << rows[i].name;
        EXPECT_EQ(club->choiceWeight, 1.0f);
    }
    EXPECT_EQ(clubs.GetClubByIndex(15), nullptr);
    EXPECT_EQ(clubs.GetClubKindByIndex(14), ClubKind::Putter);
    EXPECT_EQ(clubs.Current().name.View(), "1W");
    EXPECT_EQ(clubs.distanceCategory, 4);
}

TEST(ClubSet, AClubIndexPastTheLastIsRefused)
{
    CClubSet clubs;
    ASSERT_NE(clubs.SelectClub(12), nullptr);
    for (const int index : {15, 200, 255, -1}) {
        // A refused index returns null and keeps the club chosen before, as the unknown name "4W"
        // does below.
        EXPECT_EQ(clubs.SelectClub(index), nullptr) << index;
        EXPECT_EQ(clubs.currentIndex, 12);
    }
    clubs.SelectClubByName("4W");
    EXPECT_EQ(clubs.currentIndex, 12);
    clubs.SelectClubByName("1PT");
    EXPECT_EQ(clubs.currentIndex, 13);
}

TEST(ClubSet, DistancesTakeThePlayersPowerThePowerShotAndTheCategory)
{
    ClubRig rig;
    CClubSet& clubs = rig.clubs;
    rig.Player().statPower.Set(10);

    // Ten points of power add 20 yards to the wood's 230 and nothing to the iron.
    EXPECT_EQ(clubs.GetClubDistance("1W"), 250);
    EXPECT_EQ(clubs.GetClubDistance("5I"), 150);
    EXPECT_EQ(clubs.GetClubDistance(), 250);     // the current club
    EXPECT_EQ(clubs.GetClubDistance("XX"), 250); // an unknown name too
    EXPECT_EQ(clubs.GetClubDistance("PW"), 100); // a full wedge
    EXPECT_EQ(clubs.GetClubDistance("2PT"), 10);

    clubs.SetPowerShot(true);
    // The power shot is worth ten yards more to a wood, an iron and a full wedge alike.
    EXPECT_EQ(clubs.GetClubDistance("1W"), 260);
    EXPECT_EQ(clubs.GetClubDistance("5I"), 160);
    EXPECT_EQ(clubs.GetClubDistance("SW"), 90);

    struct Case {
        uint8_t category;
        float unarmed, armed;
    };
    // Below category 4 a wedge's distance follows the category and the power shot: 30 yards, or 60
    // armed, in 0 and 2, and 60, or 80 armed, in 3.
    for (const Case& c : {Case{0, 30, 60}, Case{2, 30, 60}, Case{3, 60, 80}}) {
        clubs.distanceCategory = c.category;
        clubs.SetPowerShot(false);
        EXPECT_EQ(clubs.GetClubDistance("SW"), c.unarmed) << int(c.category);
        clubs.SetPowerShot(true);
        EXPECT_EQ(clubs.GetClubDistance("PW"), c.armed) << int(c.category);
    }

    // A long putt adds 20 yards to either putter. The power shot is still armed from the loop and
    // adds nothing here.
    clubs.longPutt = 1;
    EXPECT_EQ(clubs.GetClubDistance("1PT"), 40);
    EXPECT_EQ(clubs.GetClubDistance("2PT"), 30);
}

TEST(ClubSet, LaunchPowerFollowsTheClubKind)
{
    ClubRig rig;
    CClubSet& clubs = rig.clubs;
    rig.Player().statPower.Set(10);

    clubs.SelectClubByName("1W");
    // The stat's 20 yards count 1.5 times against the wood's 230: 236 × (30 / 230 + 1) = 266.8.
    // Armed, the shot's ten yards and the extra 5 join them, and 236 × (52.5 / 230 + 1) = 289.9.
    EXPECT_FLOAT_EQ(clubs.GetCurrentClubPower(), 236 * (20 * 1.5f / 230 + 1));
    clubs.SetPowerShot(true);
    clubs.powerShotExtra = 5;
    EXPECT_FLOAT_EQ(clubs.GetCurrentClubPower(), 236 * ((20 + 15) * 1.5f / 230 + 1));
    clubs.SelectClubByName("7I");
    // An iron takes neither the stat's yards nor the factor of 1.5, just the 15 yards of the power
    // shot: 118 × (15 / 130 + 1) = 131.6.
    EXPECT_FLOAT_EQ(clubs.GetCurrentClubPower(), 118 * (15.0f / 130 + 1));

    clubs.SetPowerShot(false);
    clubs.SelectClubByName("SW");
    clubs.distanceCategory = 3;
    rig.ball.backSpin = 0;
    EXPECT_FLOAT_EQ(clubs.GetCurrentClubPower(), 1.0f * 80); // its loft is the 56 degrees of the share
    rig.ball.backSpin = 1;                                   // four degrees more loft off a full shot
    EXPECT_FLOAT_EQ(clubs.GetClubLoft(), 60 * kPi / 180);
    clubs.distanceCategory = 4;
    EXPECT_FLOAT_EQ(clubs.GetClubLoft(), 56 * kPi / 180);
    // In category 4 the wedge has its table power again, whatever the back spin.
    EXPECT_FLOAT_EQ(clubs.GetCurrentClubPower(), 93);

    clubs.SelectClubByName("1PT");
    EXPECT_EQ(clubs.GetCurrentClubPower(), 30);
    clubs.longPutt = 1;
    // The power of a long putt does not grow in step with its distance: the 1PT goes from 30 to 42
    // while its carry doubles from 20 to 40.
    EXPECT_EQ(clubs.GetCurrentClubPower(), 42);
    clubs.SelectClubByName("2PT");
    EXPECT_EQ(clubs.GetCurrentClubPower(), 36);
}

TEST(ClubSet, ThePowerRangeGrowsWithTheLieAndShrinksWithThePowerShot)
{
    ClubRig rig;
    CClubSet& clubs = rig.clubs;
    rig.Player().statImpact.Set(30);

    struct Case {
        uint8_t lie;
        float range, padded;
    };
    // With an impact stat of 30 these lies add 0, 5, 1 and 8 to the range, while the padded one
    // stays at 30 + 5.
    for (const Case& c : {Case{2, 30, 35}, Case{4, 35, 35}, Case{3, 31, 35}, Case{0, 38, 35}}) {
        rig.ball.lie = c.lie;
        clubs.UpdatePowerRange();
        EXPECT_EQ(clubs.powerRange, c.range) << int(c.lie);
        EXPECT_EQ(clubs.paddedPowerRange, c.padded) << int(c.lie);
    }

    rig.ball.lie = 2;
    clubs.UpdatePowerRange();
    EXPECT_EQ(clubs.GetScaledPowerRange(), 30);
    EXPECT_EQ(clubs.GetPaddedPowerRange(), 35);
    clubs.SetPowerShot(true);
    // Arming cuts 30 to 18 and 35 to 28, so the padded range loses less.
    EXPECT_EQ(clubs.GetScaledPowerRange(), 18);
    EXPECT_EQ(clubs.GetPaddedPowerRange(), 28);
    rig.Player().statImpact.Set(0);
    // The range is a stored figure, so the new stat is brought in by an update.
    clubs.UpdatePowerRange();
    EXPECT_EQ(clubs.GetScaledPowerRange(), 2); // at least 2
    clubs.SelectClubByName("2PT");
    // The minimum of 2 does not hold for a putter, which has no range at all.
    EXPECT_EQ(clubs.GetScaledPowerRange(), 0);
    EXPECT_EQ(clubs.GetPaddedPowerRange(), 0);
}

/// The game outside the round, as a test sets it.
struct FixedClubGame final : ClubGame {
    // Just one slot has yards, so a sum over the slots counts them once.
    float AccessoryYards(size_t slot) const override { return slot == 0 ? yards : 0.0f; }
    std::optional<uint8_t> PowerRangeItemLevel() const override { return itemLevel; }
    std::optional<uint8_t> CourseDifficulty() const override { return std::nullopt; }

    float yards = 0;
    std::optional<uint8_t> itemLevel;
};

TEST(ClubSet, ALentGameGivesTheAccessoryYardsAndThePowerRangeItem)
{
    ClubRig rig;
    CClubSet& clubs = rig.clubs;
    rig.Player().statImpact.Set(20);
    rig.Player().level = 5;
    rig.ball.lie = 2;
    FixedClubGame game;
    game.yards = 7;
    clubs.SetGame(&game);

    EXPECT_EQ(clubs.GetClubDistance("5I"), 157);
    struct Case {
        std::optional<uint8_t> itemLevel;
        float range;
    };
    // The item works when its level is at least the player's, here 5: level 4 leaves the range at
    // 20, while 5 and 9 both give 26.
    for (const Case& c : {Case{std::nullopt, 20}, Case{4, 20}, Case{5, 26}, Case{9, 26}}) {
        game.itemLevel = c.itemLevel;
        clubs.UpdatePowerRange();
        EXPECT_EQ(clubs.powerRange, c.range) << int(c.itemLevel.value_or(0));
    }

    // The game is optional, and the distance is worked out anew at each question: without it the
    // seven yards are gone at once.
    clubs.SetGame(nullptr);
    EXPECT_EQ(clubs.GetClubDistance("5I"), 150);
}

TEST(ClubSet, TheAutomaticChoiceOnTheGreenTakesAPutter)
{
    struct Case {
        float yards;
        const char* club;
        uint8_t longPutt;
    };
    // The 2PT and 1PT carry 10 and 20 yards, or 30 and 40 as long putts. At 20 yards the choice
    // already turns to the long 2PT, and at 90 it takes the long 1PT although that falls short.
    for (const Case& c :
         {Case{9, "2PT", 0}, Case{12, "1PT", 0}, Case{20, "2PT", 1}, Case{40, "1PT", 1}, Case{90, "1PT", 1}}) {
        ClubRig rig;
        rig.PlaceBall(c.yards, 2);
        rig.clubs.AutoSelectForCurrentPlayer();
        EXPECT_EQ(rig.clubs.Current().name.View(), c.club) << c.yards;
        EXPECT_EQ(rig.clubs.longPutt, c.longPutt) << c.yards;
        // 13 is the first putter's index, so the clubs before it are closed on the green.
        EXPECT_EQ(rig.clubs.lowestIndex, 13);
        EXPECT_EQ(rig.clubs.previousIndex, rig.clubs.currentIndex);
        EXPECT_EQ(rig.round.clubGaugeA, 140);
        EXPECT_EQ(rig.round.clubGaugeB, 140);
    }
    ClubRig rig;
    rig.PlaceBall(20, 2);
    rig.clubs.AutoSelectForCurrentPlayer();
    EXPECT_EQ(rig.clubs.GetClubDistance(), 30);
}

TEST(ClubSet, TheAutomaticChoiceOffTheGreenScoresTheClubs)
{
    struct Case {
        float yards;
        uint8_t lie;
        int strokes;
        const char* club;
        uint8_t lowest;
    };
    // The scores noted here are half the club's strength, less the yards between its distance and
    // the pin, plus 10 if it carries that far: for the 2W at 200 yards, 460 / 2 - 10 + 10 = 230.
    const Case cases[] = {
        {200, 1, 1, "2W", 0},                       // 230 - 10 + 10 beats the 3W's 230 - 10
        {150, 1, 1, "3I", 0},                       // 220 - 20 + 10 beats the 4I's 205 - 10 + 10
        {40, 1, 1, "PW", 7},                        // short: the pitching wedge whatever the scores
        {40, 3, 1, "SW", 7},                        // from the bunker: the sand wedge
        {200, 3, 1, "SW", 0}, {150, 0, 0, "3W", 0}, // the first stroke from the tee: no iron
        {150, 0, 2, "3I", 0},                       // a later one may
        {200, 0, 0, "2W", 0},                       // a wood stays
    };
    for (const Case& c : cases) {
        ClubRig rig;
        rig.Player().level = 10; // no hazard test
        rig.Player().holeStrokes[0].Set(c.strokes);
        rig.PlaceBall(c.yards, c.lie);
        // No row expects this putter, so a choice that changed nothing would fail.
        rig.clubs.SelectClubByName("2PT");
        rig.clubs.AutoSelectForCurrentPlayer();
        EXPECT_EQ(rig.clubs.Current().name.View(), c.club) << c.yards << " lie " << int(c.lie);
        // At 40 yards the lowest club allowed is index 7, the 6I, which shuts out the woods and
        // the longer irons.
        EXPECT_EQ(rig.clubs.lowestIndex, c.lowest) << c.yards;
        EXPECT_EQ(rig.clubs.longPutt, 1);
        EXPECT_EQ(rig.clubs.previousIndex, rig.clubs.currentIndex);
    }
}

TEST(ClubSet, AChoiceWeightBelowOneGivesTheNextClubItsChance)
{
    ClubRig rig;
    rig.Player().level = 10;
    rig.PlaceBall(200, 1);
    rig.clubs.SelectClubByName("2W");
    // The weight lowers the 2W's score from 230 to 207, below the 3W's 220.
    rig.clubs.SetCurrentClubWeight(0.9f);
    rig.clubs.AutoSelectForCurrentPlayer();
    EXPECT_EQ(rig.clubs.Current().name.View(), "3W");
    rig.clubs.ResetClubWeights();
    rig.clubs.AutoSelectForCurrentPlayer();
    EXPECT_EQ(rig.clubs.Current().name.View(), "2W");
}

TEST(ClubSet, ResetSelectionTakesTheShortestClubThatCarries)
{
    ClubRig rig;
    CClubSet& clubs = rig.clubs;
    clubs.lowestIndex = 0;
    clubs.longPutt = 1;

    // The 7I carries 130 yards, while the 8I stops at 120.
    clubs.ResetSelection(125);
    EXPECT_EQ(clubs.Current().name.View(), "7I");
    clubs.ResetSelection(25);
    EXPECT_EQ(clubs.Current().name.View(), "2PT"); // a long putt carries 30
    // No club reaches this far, so the choice falls back to the 1W.
    clubs.ResetSelection(1000);
    EXPECT_EQ(clubs.Current().name.View(), "1W");

    clubs.SetPowerShot(true); // ten yards more, and no putter
    clubs.ResetSelection(125);
    // With ten yards more the 8I carries 130 and takes the 7I's place.
    EXPECT_EQ(clubs.Current().name.View(), "8I");
    clubs.ResetSelection(25);
    EXPECT_EQ(clubs.Current().name.View(), "SW");

    clubs.SetPowerShot(false);
    // Index 7 is the 6I, whose 140 yards are 5 short of the 145 asked. The fallback is still the
    // 1W, although its index 0 is below the lowest allowed.
    clubs.lowestIndex = 7;
    clubs.ResetSelection(145);
    EXPECT_EQ(clubs.Current().name.View(), "1W"); // nothing from the 6I down carries it
}

} // namespace
