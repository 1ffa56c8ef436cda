// The shot bonuses: what each shot earns, how the totals reach the records, and the settlement of match and ladder
// holes.
#include "round/data/round_document.h"
#include "round/scoring/shot_bonus.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using enum ShotBonusKind;

// Positions are kept in units of 0.3125 yards, so 10 yards become 32 units.
constexpr float Units(float yards)
{
    return yards / 0.3125f;
}

/// A shot from the origin towards a pin `pinYards` away along x, resting `restYards` from the start.
ShotFacts Shot(float pinYards, float restYards)
{
    ShotFacts f;
    f.pin = {Units(pinYards), 0, 0};
    f.rest = {Units(restYards), 0, 0};
    f.par = 4;
    // The count includes the shot being judged: an ace sets it to 1, and 3 on this par 4 is a
    // birdie.
    f.strokes = 2;
    f.clubKind = 1;
    f.startSurface = 1;
    f.restSurface = 1;
    f.ballLie = 1;
    f.lastSample = 100;
    f.ballRadius = 0.147f;
    return f;
}

// Moves the resting place onto the pin, which overrides the rest distance that was given to Shot.
ShotFacts Holed(ShotFacts f)
{
    f.holed = true;
    f.rest = f.pin;
    return f;
}

/// The cells that are not hidden, with their amounts.
std::vector<std::pair<ShotBonusKind, int>> Shown(const ShotBonus& bonus)
{
    // The pairs come out in the order of the enumeration, so an expected list must be written in
    // that order to match.
    std::vector<std::pair<ShotBonusKind, int>> shown;
    for (size_t i = 0; i < kShotBonusKinds; ++i)
        if (!bonus.cells[i].hidden)
            shown.emplace_back(static_cast<ShotBonusKind>(i), bonus.cells[i].amount);
    return shown;
}

using Shows = std::vector<std::pair<ShotBonusKind, int>>;

TEST(ShotBonus, EachShotEarnsItsCellsTotalsAndFlags)
{
    // With a 250 yard club, 262.7 yards go 12.7 beyond it and pay 12, the fraction dropped.
    ShotFacts drive = Shot(400, 262.7f);
    drive.strokes = 1;
    drive.clubKind = 0;
    drive.clubYards = 250;
    ShotFacts superDrive = drive;
    // The super impact shows a factor of 2 and doubles the total: 12 * 2 = 24.
    superDrive.superImpact = superDrive.perfectImpact = superDrive.powerShotArmed = true;
    ShotFacts wet = drive;
    // The same drive earns nothing once the ball is out of play, although the distance is
    // unchanged.
    wet.outOfPlay = true;

    // Both approaches stop 3.4 yards from the pin. The one from 60 yards pays 14, twice the 7 of
    // the one from 45.
    ShotFacts approach = Shot(45, 45 - 3.4f);
    approach.strokes = 2;
    ShotFacts longApproach = Shot(60, 60 - 3.4f);

    // A holed first putt pays 2 per yard, 20 * 2 = 40, on top of 12 for the birdie. After an
    // earlier putt on the hole just the 12 remain.
    ShotFacts putt = Holed(Shot(20, 20));
    putt.clubKind = 3;
    putt.startSurface = putt.restSurface = putt.ballLie = 2;
    putt.strokes = 3;
    ShotFacts secondPutt = putt;
    secondPutt.alreadyPutted = true;

    ShotFacts chip = Holed(Shot(65, 65));
    // This category raises a chip-in from 2 to 4 per yard: 65 * 4 = 260, against 180 * 2 = 360 for
    // the ace below.
    chip.startDistanceCategory = 4;
    chip.strokes = 3;

    ShotFacts ace = Holed(Shot(180, 180));
    ace.strokes = 1;
    ace.par = 3;
    ace.clubYards = 200;
    ace.ballLie = 0;

    ShotFacts birdie = Holed(Shot(10, 10));
    birdie.strokes = 3;
    // Every touched object doubles the Zel: on course 2 a birdie pays 24, and two objects make it
    // 24 * 4 = 96. Rain doubles that again to 192.
    birdie.objectContacts = 2;
    ShotFacts rainyBirdie = birdie;
    rainyBirdie.extraPointFlag = rainyBirdie.perfectImpact = true;

    ShotFacts spinBirdie = Holed(Shot(10, 10));
    spinBirdie.strokes = 3;
    // Together with the shot kind below, the perfect impact turns 24 into 48. The kind by itself
    // does not show what triggers the bonus.
    spinBirdie.perfectImpact = true;
    spinBirdie.shotKind = 0x2;

    ShotFacts givenUp = Shot(100, 50);
    givenUp.holeEnded = true;
    // Ten strokes on a par 4 are six over, and the hole then costs 10 Zel instead of paying.
    givenUp.strokes = 10;

    ShotFacts special = Shot(300, 100);
    special.activeFlags = 0x20;
    special.itemInUse = 0x18000003;

    ShotFacts cupIn = Holed(Shot(80, 80));
    cupIn.strokes = 3;
    // The ball enters the cup at sample 60, before its first ground contact at sample 70, which
    // makes the chip-in a direct one worth 100 more.
    cupIn.cupEntrySample = 60;
    cupIn.firstGroundSample = 70;
    cupIn.cupEntryPosition = {cupIn.pin.x, 1.0f, 0};

    ShotFacts ball = Shot(200, 100);
    ball.ball = 0x14000005;
    ball.perfectImpact = true;
    // The bounces and the ball's own bonus go to the bonus counter, 60 + 20 = 80, and leave the
    // Zel at 0.
    ball.bounceCount = 27;
    ball.ballDouble = true;

    // The course selects the pay row: the same birdie is worth 12 on course 0 and 24 on course 2.
    const BonusContext stroke{.course = 0};
    const BonusContext course2{.course = 2};
    const BonusContext course3{.course = 3};
    const BonusContext rain{.course = 2, .weather = Weather::Rain};

    const struct Case {
        const char* name;
        ShotFacts facts;
        BonusContext context;
        // A cell listed with 0 is visible but unpaid, which is not the same as a hidden one. Zel
        // and bonus are separate counters, so the ace's 20 does not enter its 360 + 160 = 520 Zel.
        Shows shows;
        int zel, bonus;
        uint32_t flags;
    } cases[] = {
        {"long drive", drive, stroke, {{LongDrive, 12}, {ChipIn, 0}}, 12, 0, kBonusLongDrive},
        {"super impact",
         superDrive,
         stroke,
         {{LongDrive, 12}, {SuperImpact, 2}, {ChipIn, 0}},
         24,
         0,
         kBonusLongDrive | kBonusSuperImpact},
        {"into water", wet, stroke, {{ChipIn, 0}}, 0, 0, 0},
        {"approach from 45", approach, stroke, {{Approach, 7}, {ChipIn, 0}}, 7, 0, kBonusApproach},
        {"approach from 60", longApproach, stroke, {{Approach, 14}, {ChipIn, 0}}, 14, 0, kBonusApproach},
        {"first putt", putt, stroke, {{LongPutt, 40}, {HoleScore, 12}}, 52, 0, kBonusLongPutt | kBonusHoled},
        {"second putt", secondPutt, stroke, {{HoleScore, 12}}, 12, 0, kBonusHoled},
        {"chip-in from 65",
         chip,
         stroke,
         {{ChipIn, 260}, {HoleScore, 12}},
         272,
         0,
         kBonusChipInShort | kBonusChipInQuadruple | kBonusHoled},
        {"hole in one",
         ace,
         course3,
         {{ChipIn, 360}, {HoleScore, 160}, {HoleInOne, 20}},
         520,
         20,
         kBonusChipInShort | kBonusHoled | kBonusHoleInOne},
        {"birdie off two objects",
         birdie,
         course2,
         {{HoleScore, 24}, {ContactChain, 1}},
         96,
         0,
         kBonusHoled | kBonusContactChain},
        {"the same in rain",
         rainyBirdie,
         rain,
         {{HoleScore, 24}, {ContactChain, 1}, {RainDouble, 2}, {ExtraPoint, 1}},
         192,
         1,
         kBonusHoled | kBonusContactChain | kBonusExtraPoint},
        {"power spin birdie",
         spinBirdie,
         course2,
         {{HoleScore, 24}, {PowerSpinBonus, 2}},
         48,
         0,
         kBonusHoled | kBonusPowerSpin},
        {"given up six over", givenUp, stroke, {{HoleScore, -10}}, -10, 0, 0},
        {"cobra with a half item", special, stroke, {{ChipIn, 0}, {SpecialShot, 5}}, 5, 0, kBonusSpecialShot},
        {"direct cup-in",
         cupIn,
         stroke,
         {{ChipIn, 160}, {DirectCupIn, 100}, {HoleScore, 12}},
         272,
         0,
         kBonusChipInShort | kBonusDirectCupIn | kBonusHoled},
        {"bouncing ball",
         ball,
         stroke,
         {{ChipIn, 0}, {BallBonus, 60}, {BounceCount, 20}},
         0,
         80,
         kBonusBallBonus | kBonusBounceCount},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        const ShotBonus bonus = EvaluateShot(c.facts, c.context);
        EXPECT_EQ(Shown(bonus), c.shows);
        EXPECT_EQ(bonus.zel, c.zel);
        EXPECT_EQ(bonus.bonus, c.bonus);
        EXPECT_EQ(bonus.flags, c.flags);
    }
}

TEST(ShotBonus, CandidatesWaitForTheReplayAndPicturesFollowTheScore)
{
    // The putt stops a yard short, so its cell stays visible with amount 0 and pays nothing.
    ShotFacts missedPutt = Shot(20, 19);
    missedPutt.clubKind = 3;
    missedPutt.startSurface = missedPutt.restSurface = missedPutt.ballLie = 2;
    const ShotBonus putt = EvaluateShot(missedPutt, {});
    EXPECT_EQ(Shown(putt), (Shows{{LongPutt, 0}}));
    EXPECT_EQ(putt.zel, 0);

    ShotFacts cobra = Shot(300, 100);
    cobra.activeFlags = 0x30;
    EXPECT_EQ(CellOf(EvaluateShot(cobra, {}).cells, SpecialShot).sheetRow, 8) << "the Tomahawk's row";
    const ShotBonus ace = EvaluateShot(Holed([] {
                                           ShotFacts f = Shot(150, 150);
                                           f.strokes = 1;
                                           return f;
                                       }()),
                                       {});
    EXPECT_EQ(CellOf(ace.cells, HoleScore).sheetRow, 9);
    // On a par 4 an ace has a row to itself, and from one over par on the scores share the last
    // row, as 5 and 8 strokes do.
    for (const auto& [strokes, row] : {std::pair{1, 9}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {8, 14}})
        EXPECT_EQ(ScoreSheetRow(strokes, 4), row) << strokes;
    // The gift shrinks as the level of the player who receives it grows, from 7 at level 5 to 1 at
    // level 30.
    for (const auto& [level, gift] : {std::pair{4, 7}, {5, 7}, {8, 5}, {15, 3}, {20, 3}, {30, 1}})
        EXPECT_EQ(GiftByLevel(level), gift) << level;
    // Counts distinct objects and skips -1. Object 4 is met again after a gap but counts once, so
    // 4 and 7 make 2.
    EXPECT_EQ(CountTouchedObjects(std::vector<int32_t>{-1, 4, 4, -1, 4, 7, -1}), 2);
}

TEST(ShotBonus, ThePlayOffThePhaseAndUnknownCoursesChooseTheRowOrNothing)
{
    ShotFacts birdie = Holed(Shot(10, 10));
    birdie.strokes = 3;
    // A play-off hides every cell, even for a holed birdie.
    const ShotBonus playOff = EvaluateShot(birdie, {.playOff = true});
    EXPECT_TRUE(Shown(playOff).empty());
    EXPECT_EQ(playOff.zel, 0);

    // The top bit of the course is ignored, so 0x83 is read as 3. Phase 5 and courses outside the
    // table, such as 12 and 0x8C, fall back to row 0.
    for (const auto& [course, phase, row] : {std::tuple{3, 6u, 3},
                                             {0x83, 6u, 3},
                                             {3, 5u, 0},
                                             {253, 6u, 0},
                                             {253, 2u, 0},
                                             {12, 6u, 0},
                                             {0x8C, 6u, 0},
                                             {200, 6u, 0}})
        EXPECT_EQ(CourseRow(static_cast<uint8_t>(course), phase), row) << course << " " << phase;
    EXPECT_EQ(EvaluateShot(birdie, {.course = 253}).zel, 12) << "the lessons' course pays row 0";
}

TEST(ShotBonus, ManyContactsSaturateInsteadOfOverflowing)
{
    ShotFacts birdie = Holed(Shot(10, 10));
    birdie.strokes = 3;
    // 2 to the power of 30 still fits an int, but multiplied by a birdie's pay it does not, so the
    // total stops at the largest int.
    for (const int contacts : {30, 31, 40, 1000}) {
        birdie.objectContacts = contacts;
        EXPECT_EQ(EvaluateShot(birdie, {.course = 3}).zel, std::numeric_limits<int>::max()) << contacts;
        // The doubling for rain comes on top of a total that is already at the limit and must not
        // wrap it round.
        EXPECT_EQ(EvaluateShot(birdie, {.course = 3, .weather = Weather::Rain}).zel, std::numeric_limits<int>::max());
    }
    // 1 << 30 is the largest power of two that an int can hold; larger exponents give the maximum
    // instead.
    EXPECT_EQ(PowerOfTwo(30), 1 << 30);
    EXPECT_EQ(PowerOfTwo(64), std::numeric_limits<int>::max());
}

TEST(ShotBonus, TheLastHoleClearsTheCourseIntoTheBonusCounterHoledOrNot)
{
    std::vector<uint8_t> grades;
    // Six holes each of grades 2, 3 and 4 make up a course of eighteen.
    for (const uint8_t grade : {2, 3, 4})
        grades.insert(grades.end(), 6, grade);
    ShotFacts last = Holed(Shot(10, 10));
    last.strokes = 4;
    BonusContext context{.course = 3, .lastHoleOfOrder = true, .holeGrades = grades};
    ShotBonus bonus = EvaluateShot(last, context);
    EXPECT_EQ(CellOf(bonus.cells, CourseClear), (BonusCell{false, 1152}));
    EXPECT_EQ(bonus.bonus, 1152);
    // The doubling applies to the cleared course: 2 * 1152 = 2304.
    context.doubleCourseClear = true;
    EXPECT_EQ(EvaluateShot(last, context).bonus, 2304);

    ShotFacts givenUp = Shot(100, 50);
    givenUp.holeEnded = true;
    // The context still asks for the doubling, so the hole given up earns 2304 as well. A Zel
    // battle also reports that amount in a field of its own.
    context.mode = GameMode::ZelBattle;
    bonus = EvaluateShot(givenUp, context);
    EXPECT_EQ(bonus.bonus, 2304);
    EXPECT_EQ(bonus.zelBattleCourseBonus, 2304);

    // Rain doubles only what came before the cleared course.
    context = {.course = 3, .weather = Weather::Rain, .lastHoleOfOrder = true, .holeGrades = grades};
    EXPECT_EQ(EvaluateShot(last, context).bonus, 1152);
    // A par on course 3 pays 16, and rain doubles it. Assigning a whole new context above has
    // dropped the doubled course.
    EXPECT_EQ(EvaluateShot(last, context).zel, 2 * 16);

    // A match does not pay the cleared course with the shot; its holes are settled separately by
    // SettleSideHole.
    context.mode = GameMode::Match;
    EXPECT_TRUE(CellOf(EvaluateShot(last, context).cells, CourseClear).hidden);
    // Outside a match it is the phase that withholds the cleared course.
    context = {.phase = 5, .lastHoleOfOrder = true, .holeGrades = grades};
    EXPECT_TRUE(CellOf(EvaluateShot(last, context).cells, CourseClear).hidden);
}

TEST(ShotBonus, MatchAndLadderKeepTheHoleScoreForTheSettlement)
{
    ShotFacts birdie = Holed(Shot(10, 10));
    birdie.strokes = 3;
    ShotFacts spin = birdie;
    spin.perfectImpact = true;
    // The kind separates the two power shots: 0x8 is reported as a curve, while 0x2 earned the
    // spin bonus above.
    spin.shotKind = 0x8;
    ShotFacts touched = birdie;
    touched.objectContacts = 3;
    // The winner is not known until both sides are done, so the shot pays nothing and leaves a
    // result kind behind. For contacts it also passes on their number, here 3.
    for (const GameMode mode : {GameMode::Match, GameMode::Ladder}) {
        const BonusContext context{.mode = mode};
        const ShotBonus plain = EvaluateShot(birdie, context);
        EXPECT_TRUE(Shown(plain).empty());
        EXPECT_EQ(plain.zel, 0);
        EXPECT_EQ(plain.holeResult, kHoleResultHoled);
        EXPECT_EQ(EvaluateShot(spin, context).holeResult, kHoleResultPowerCurve);
        const ShotBonus chain = EvaluateShot(touched, context);
        EXPECT_EQ(chain.holeResult, kHoleResultContacts);
        EXPECT_EQ(chain.contactByte, 3);
    }
}

// Four players on hole 5, so the hole's values sit at index 4. The teams alternate: slots 0 and 2
// against slots 1 and 3.
class BonusRecords : public testing::Test {
protected:
    BonusRecords()
    {
        round.AllocPlayers(4);
        round.AllocSides();
        round.AllocHoles();
        round.holeNumber = 5;
        round.currentSlot = 0;
        for (uint8_t slot = 0; slot < 4; ++slot)
            round.GetPlayer(slot)->team = slot % 2;
    }

    // Dereferences the lookup directly, so the slot must be one that was allocated.
    PlayerRoundRecord& Player(uint8_t slot) { return *round.GetPlayer(slot); }

    RoundDocument round;
};

TEST_F(BonusRecords, ZelNeverGoesBelowZeroAndTheShotsGiftsReachThePresentOthers)
{
    Player(0).roundZel.Set(30);
    Player(0).holeValues[4].Set(5);
    // Taking 50 from a balance of 30 stops at 0 and sets the hole's value to -30, with the earlier
    // 5 gone. The next payment adds to that: -30 + 40 = 10.
    ApplyBonusTotals(round, GameMode::Stroke, 0, -50, 0);
    EXPECT_EQ(Player(0).roundZel.GetInt(), 0);
    EXPECT_EQ(Player(0).holeValues[4].GetInt(), -30) << "only what was taken";
    ApplyBonusTotals(round, GameMode::Stroke, 0, 40, 3);
    EXPECT_EQ(Player(0).roundZel.GetInt(), 40);
    EXPECT_EQ(Player(0).holeValues[4].GetInt(), 10);

    Player(2).state = PlayerRoundRecord::kLeft;
    Player(1).level = 8;
    Player(3).level = 30;
    ShotBonus ace;
    // Two separate reasons let the others share: the hole in one and the gift by level.
    ace.flags = kBonusHoleInOne | kBonusGiftToOthers;
    ace.bonus = 20;
    RecordShotBonus(round, GameMode::Stroke, 0, ace);
    EXPECT_EQ(Player(0).roundValue.GetInt(), 23);
    EXPECT_EQ(Player(0).shotEventFlags, ace.flags);
    // Each present player gets 20 plus the gift for the own level, 5 at level 8 and 1 at level 30.
    // The shooter has 3 + 20 = 23.
    EXPECT_EQ(Player(1).roundValue.GetInt(), 20 + 5);
    EXPECT_EQ(Player(2).roundValue.GetInt(), 0) << "left the round";
    EXPECT_EQ(Player(3).roundValue.GetInt(), 20 + 1);

    // In a match the team and the partner carry the same figures.
    Player(0).partner = 2;
    Player(0).shotEventFlags = 0;
    // The side and the partner had nothing before, yet end up with 40 + 7 = 47 Zel. The player's
    // new figures are copied to them, not just the 7 added.
    ApplyBonusTotals(round, GameMode::Match, 0, 7, 1);
    EXPECT_EQ(round.GetPlayerInfo(0)->roundZel.GetInt(), 47);
    EXPECT_EQ(round.GetPlayerInfo(0)->roundValue.GetInt(), 24);
    EXPECT_EQ(Player(2).roundZel.GetInt(), 47);
    EXPECT_EQ(Player(2).holeValues[4].GetInt(), 17);
}

TEST_F(BonusRecords, AMatchHoleSettlesForBothSidesAndALeadBeyondTheHolesLeftClinches)
{
    // The holes left are counted along this order: hole 5 is the fifth of eight.
    const std::vector<uint8_t> order = {1, 2, 3, 4, 5, 6, 7, 8};
    PlayerInfoRecord& own = *round.GetPlayerInfo(0);
    PlayerInfoRecord& other = *round.GetPlayerInfo(1);
    round.GetHole(5)->par = 4;
    own.holeStrokes[4].Set(3);
    other.holeStrokes[4].Set(4);
    // The kind and the flag are what the shot left for the settlement. Two contacts give a factor
    // of 4, which the chain's cell shows.
    own.shotBonusKind = kHoleResultContacts;
    own.shotBonusFlag = 2;
    // The hole being settled adds one win to these 3.
    own.holesWon = 3;
    own.roundZel.Set(100);
    Player(0).roundZel.Set(100);
    other.shotBonusKind = kHoleResultHoled;
    // Three holes are left after hole 5: a lead of 4 clinches.
    const BonusContext context{.mode = GameMode::Match, .phase = 6, .course = 2};
    const HoleSettlement settled = SettleSideHole(round, context, 0, order);
    EXPECT_EQ(settled.startZel, 100);
    EXPECT_EQ(Shown({settled.cells}), (Shows{{MatchClinch, 60}, {HoleScore, 24}, {ContactChain, 4}, {CourseClear, 0}}));
    EXPECT_TRUE(settled.clinched);
    // The birdie's 24 is raised fourfold, 24 + 72 = 96, and the clinch adds 60. That makes 156,
    // which takes the balance from 100 to 256.
    EXPECT_EQ(settled.zel, 24 + 3 * 24 + 60);
    EXPECT_EQ(Player(0).roundZel.GetInt(), 256);
    EXPECT_EQ(own.roundZel.GetInt(), 256);
    EXPECT_EQ(Player(1).roundZel.GetInt(), 0) << "the other side scored worse";

    // With this win the lead is 3, which equals the holes left and does not exceed them, so
    // nothing is clinched.
    own.holesWon = 2;
    const HoleSettlement level = SettleSideHole(round, context, 0, order);
    EXPECT_FALSE(level.clinched);
    EXPECT_TRUE(CellOf(level.cells, MatchClinch).hidden);
    EXPECT_TRUE(CellOf(level.cells, CourseClear).hidden);
}

TEST_F(BonusRecords, ALadderEndingOnTheLastHoleCountsItsGradeTwoHolesForBoth)
{
    // A ladder has two players, so the four from the fixture are replaced.
    round.AllocPlayers(2);
    // The order ends on hole 5, the fixture's current hole, which agrees with the last-hole flag
    // in the context.
    const std::vector<uint8_t> order = {3, 4, 5};
    const std::vector<uint8_t> grades = {2, 2, 4};
    round.GetHole(5)->par = 4;
    Player(0).holeStrokes[4].Set(5);
    Player(1).holeStrokes[4].Set(4);
    Player(1).shotBonusKind = kHoleResultPowerSpin;
    const BonusContext context{
        .mode = GameMode::Ladder, .phase = 6, .course = 1, .lastHoleOfOrder = true, .holeGrades = grades};
    // One call made for slot 0 settles both players, and the opponent's winnings are read from the
    // same document below.
    const HoleSettlement settled = SettleSideHole(round, context, 0, order);
    EXPECT_EQ(Shown({settled.cells}), (Shows{{CourseClear, 40}}));
    EXPECT_EQ(Player(0).roundValue.GetInt(), 40);
    EXPECT_EQ(Player(0).roundZel.GetInt(), 0) << "lost the hole";
    EXPECT_EQ(Player(1).roundZel.GetInt(), 2 * 7) << "the winner's par with a power spin";
    EXPECT_EQ(Player(1).roundValue.GetInt(), 40);

    // Stroke play has nothing to settle, as the hole score is paid with the shot, so all cells
    // stay hidden.
    EXPECT_TRUE(Shown({SettleSideHole(round, {.mode = GameMode::Stroke}, 0, order).cells}).empty());
}

} // namespace
