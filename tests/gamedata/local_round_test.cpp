/*
 * Checks how a local round is set up: PlanHoles lays out holes and pins, FillSeats turns seat
 * settings into user list entries, SetUpFamilyTable resets room and round, and FitOutfitToLevel
 * takes off what a player may not use. Random numbers come from a script, so each draw can be
 * traced to its result.
 */
#include "gamedata/local_round.h"

#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

/// Gives its numbers in turn, then zeros.
RandomSource Script(std::deque<int> numbers)
{
    // The lambda owns the queue and is mutable, as each call removes a number. Zeros at the end
    // let a row list just the draws it cares about.
    return [numbers]() mutable {
        if (numbers.empty())
            return 0;
        const int next = numbers.front();
        numbers.pop_front();
        return next;
    };
}

std::vector<uint8_t> Order(const RoundSettings& round)
{
    return {round.holeOrder.begin(), round.holeOrder.begin() + round.holeCount};
}

} // namespace

TEST(LocalRound, HolesComeFromTheFrontTheBackOrARandomRunAndEachDrawsAPin)
{
    // A pin is the draw modulo 3: 4, 5 and 32767 give 1, 2 and 1. The back starts at hole 10 and
    // runs forward, so six holes are 10 to 15, not 13 to 18. A random run of 9 starts at its first
    // draw modulo 10, plus 1: 19 gives hole 10 and 22 gives hole 3. Rows without pins check the
    // order alone.
    const struct {
        uint8_t count;
        HoleSelection selection;
        std::deque<int> random;
        std::vector<uint8_t> order;
        HoleSelection written;
        std::vector<uint8_t> pins;
    } cases[] = {
        {3, HoleSelection::Front, {4, 5, 32767}, {1, 2, 3}, HoleSelection::Front, {1, 2, 1}},
        {6, HoleSelection::Back, {0, 1, 2, 3, 4, 5}, {10, 11, 12, 13, 14, 15}, HoleSelection::Back, {0, 1, 2, 0, 1, 2}},
        // The run's start is drawn first: 9 holes may start at any of holes 1 to 10.
        {9, HoleSelection::Random, {19, 2}, {10, 11, 12, 13, 14, 15, 16, 17, 18}, HoleSelection::Random, {2}},
        {9, HoleSelection::Random, {22}, {3, 4, 5, 6, 7, 8, 9, 10, 11}, HoleSelection::Random, {}},
        // Eighteen holes are always the whole course from its first.
        {18,
         HoleSelection::Random,
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         HoleSelection::Front,
         {}},
    };
    for (const auto& c : cases) {
        RoundSettings round;
        // 99 is no hole, so an entry written past the count would show.
        round.holeOrder.fill(99);
        PlanHoles(round, c.count, c.selection, Script(c.random));
        EXPECT_EQ(Order(round), c.order) << int(c.count);
        EXPECT_EQ(round.holeSelection, c.written);
        for (size_t i = 0; i < c.pins.size(); ++i)
            EXPECT_EQ(round.holeVariants[i], c.pins[i]) << int(c.count) << " hole " << i;
        if (c.count < kCourseHoles) {
            EXPECT_EQ(round.holeOrder[c.count], 99) << "the rest of the order is left";
        }
    }
}

TEST(LocalRound, SeatsCarryTheSlotTheNameTheTeamAndTheLevelAsTheRoundReadsThem)
{
    std::list<UserListEntry> players(2);
    const std::string longName(30, 'x');
    // The list comes in with two entries and must leave with four. User numbers follow the place
    // in the list from 0, while the first place has seat 1 and an empty one has seat 0.
    FillSeats(players, {{{true, "Ana", 1, 12}, {}, {true, longName, 2, 77}, {}}});
    ASSERT_EQ(players.size(), 4u);
    const std::vector<UserListEntry> seats(players.begin(), players.end());

    EXPECT_EQ(seats[0].userNumber, 0u);
    EXPECT_EQ(seats[0].loginName, "Ana");
    EXPECT_EQ(seats[0].nickname, "Ana");
    EXPECT_EQ(seats[0].seat, 1);
    EXPECT_EQ(seats[0].titleId, kNoTitleId);
    EXPECT_EQ(seats[0].state, 1u | 12u << 9) << "team in the low bits, level in bits 9 to 14";
    EXPECT_EQ(seats[0].GetTeam(), 1);
    EXPECT_EQ(seats[0].Level(), 12);

    EXPECT_EQ(seats[1].userNumber, kNoUser) << "an empty seat is no user, which the round marks as gone";
    EXPECT_EQ(seats[1].seat, 0);
    EXPECT_TRUE(seats[1].loginName.Empty());
    EXPECT_EQ(seats[1].state, 0u);

    EXPECT_EQ(seats[2].userNumber, 2u);
    // The level has six bits: 77 is 64 + 13, so 13 remains.
    EXPECT_EQ(seats[2].Level(), 77 & 0x3F);
    EXPECT_EQ(seats[2].GetTeam(), 2);
}

TEST(LocalRound, TheFamilyTableStartsWithTwoNamedPlayersAtTheAccountsLevel)
{
    GameDataRig rig;
    CGameInfo& game = rig.game;
    game.user.stats.level = 9;
    game.user.selection.titleId = kNoTitleId + 4;
    // Leftovers of an earlier game, which the setup has to overwrite.
    game.room.slots[3].info.loginName = "stale";
    game.room.familyItems[2][0] = 0x18000001;
    game.SetTimeLimit(40'000);
    game.aftermath.showResults = true;

    SetUpFamilyTable(game);
    EXPECT_EQ(game.room.slots[0].info.loginName, "Jogador1");
    EXPECT_EQ(game.room.slots[1].info.nickname, "Jogador2");
    EXPECT_TRUE(game.room.slots[2].info.loginName.Empty());
    EXPECT_TRUE(game.room.slots[3].info.loginName.Empty());
    // Slots without a name get the account's level and title as well.
    for (const UserInfoRecord& slot : game.room.slots) {
        EXPECT_EQ(slot.stats.level, 9);
        EXPECT_EQ(slot.selection.titleId, kNoTitleId + 4);
    }
    EXPECT_EQ(game.room.familyItems[2][0], 0u);
    EXPECT_EQ(game.GetTimeLimit(), 0u);
    EXPECT_EQ(game.round.course, 0);
    EXPECT_EQ(game.round.mode, GameMode::Stroke);
    EXPECT_EQ(game.GetHoleCount(), 3);
    EXPECT_EQ(game.round.holeSelection, HoleSelection::Front);
    EXPECT_FALSE(game.aftermath.showResults);
}

TEST(LocalRound, AnOutfitAboveTheLevelIsLeftAtHome)
{
    constexpr ItemTypeId kSeniorCaddie = 0x1C000002, kRestingCaddie = 0x1C000003, kProClubs = 0x10000001;
    DataArchiveWriter tables = SampleTables();
    tables.Add<CaddieData>(kSeniorCaddie).level = 20;
    tables.Add<CaddieData>(kRestingCaddie).rehireFee = 100;
    tables.Add<ClubSetData>(kProClubs).level = 20;
    GameDataRig rig(tables);

    // The level asked for is itself enough: 20 keeps what 19 loses. Refused clubs become the
    // default set, a refused caddie becomes 0. With a rehire fee the contract counts too: at level
    // 50, zero days drop the caddie but not the clubs, while 1 << 2, one day, keeps him.
    const struct {
        uint8_t level;
        ItemTypeId caddie;
        uint8_t contract;
        ItemTypeId clubSet;
        ItemTypeId keptCaddie, keptClubSet;
    } cases[] = {
        {20, kSeniorCaddie, 0, kProClubs, kSeniorCaddie, kProClubs},
        {19, kSeniorCaddie, 0, kProClubs, 0, kDefaultClubSetId},
        {50, kRestingCaddie, OwnedCaddieRecord::kUnderContract, kProClubs, 0, kProClubs},
        {50, kRestingCaddie, OwnedCaddieRecord::kUnderContract | 1 << 2, kProClubs, kRestingCaddie, kProClubs},
    };
    for (const auto& c : cases) {
        UserInfoRecord slot;
        slot.stats.level = c.level;
        slot.caddie.caddieId = c.caddie;
        slot.caddie.contract = c.contract;
        slot.selection.clubSetId = slot.clubSet.clubSetId = c.clubSet;
        FitOutfitToLevel(rig.game, slot);
        EXPECT_EQ(slot.caddie.caddieId, c.keptCaddie) << int(c.level);
        EXPECT_EQ(slot.selection.clubSetId, c.keptClubSet) << int(c.level);
    }
}
