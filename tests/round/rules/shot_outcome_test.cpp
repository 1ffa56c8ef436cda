/*
 * Hands made-up facts about a resting or holed ball to the outcome rules and checks the reactions,
 * with no course or round behind them. Putt builds the shared starting point, a putt from the
 * green that missed, and the tests change a few fields so that a different reaction can be traced
 * to them. The last test covers timing: a PoseHold is asked with the time passed and a callback
 * that tells whether the bonus panel is done.
 */
#include "round/rules/shot_outcome.h"

#include "base/encoding.h"
#include "round/sim/course_collision.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kFairway = 1, kGreen = 2, kBunker = 3;

// The round time of 60000 ms is well past the first ten seconds, so a putt built here does not
// despair for being early unless a test lowers it.
RestFacts Putt(float restToPin, int strokes = 2)
{
    RestFacts facts;
    facts.putter = true;
    facts.startLie = facts.restLie = kGreen;
    facts.restToPin = restToPin;
    facts.strokes = strokes;
    facts.missedCup = true;
    facts.roundTimeMs = 60000;
    return facts;
}

} // namespace

TEST(ShotOutcome, TheGalleryCallsWhatItSawOfTheRest)
{
    struct Case {
        const char* what;
        RestFacts facts;
        GalleryCall call;
        bool nearMiss;
    };
    RestFacts bunker;
    bunker.restLie = kBunker;
    RestFacts fairway;
    fairway.restLie = kFairway;
    RestFacts touchedCup = Putt(1.0f);
    touchedCup.missedCup = false;
    // At the same two strokes, 30 from the pin earns applause and 10 an "Oh". The ball that
    // touched the cup lies nearer than the near miss, 1 against 3, yet is none, because missedCup
    // is false; a third stroke silences the applause.
    const Case cases[] = {
        {"a long putt in two", Putt(30.0f), GalleryCall::kApplause, false},
        {"a short one in two", Putt(10.0f), GalleryCall::kOh, false},
        {"a putt that missed close by", Putt(3.0f), GalleryCall::kOh, true},
        {"one that lipped out", touchedCup, GalleryCall::kOh, false},
        {"on the green in three", Putt(30.0f, 3), GalleryCall::kNone, false},
        {"in the sand", bunker, GalleryCall::kBunker, false},
        {"on the fairway", fairway, GalleryCall::kNone, false},
    };
    for (const Case& c : cases) {
        const RestReaction reaction = ReactToRest(c.facts);
        EXPECT_EQ(reaction.gallery, c.call) << c.what;
        EXPECT_EQ(reaction.nearMiss, c.nearMiss) << c.what;
        EXPECT_FALSE(reaction.penaltyStroke) << c.what;
        EXPECT_TRUE(reaction.letter.empty()) << c.what;
    }
}

TEST(ShotOutcome, ALostOrUnplayableBallCostsAStrokeAndSaysWhy)
{
    struct Case {
        int32_t hazard;
        uint8_t stances;
        bool lost;
        std::string_view letter, cue;
    };
    // The hazard only picks the words for a lost ball. The sea mixes them: it has the letter of a
    // ball out of bounds but the water's cue. The last row is not lost; its 0 stances alone make
    // it cost a stroke.
    const Case cases[] = {
        {WaterBox::kRiver, 3, true, "워터해저드"_ko, "ball_fall_into_water"},
        {WaterBox::kPond, 3, true, "워터해저드"_ko, "ball_fall_into_water"},
        {WaterBox::kSea, 3, true, "OB", "ball_fall_into_water"},
        {0, 3, true, "OB", "ball_OB_area"},
        {0, 0, false, "Retry", "ball_OB_area"},
    };
    for (const Case& c : cases) {
        RestFacts facts;
        facts.lost = c.lost;
        facts.hazardKind = c.hazard;
        facts.stanceCount = c.stances;
        const RestReaction reaction = ReactToRest(facts);
        EXPECT_TRUE(reaction.penaltyStroke) << c.letter;
        EXPECT_EQ(reaction.letter, c.letter);
        EXPECT_EQ(reaction.cue, c.cue) << c.letter;
        // Gone and unplayable exclude each other: a ball that lies where nobody can stand is still
        // there to be seen.
        EXPECT_EQ(reaction.ballGone, c.lost) << c.letter;
        EXPECT_EQ(reaction.unplayable, !c.lost) << c.letter;
    }
}

TEST(ShotOutcome, APuttMissedFromTheGreenDespairsOnceEarlyOrFromAfar)
{
    RestFacts early = Putt(5.0f);
    // 9000 ms is under the limit of 10000, and the other fields are those of an ordinary missed
    // putt, so the time alone brings the despair.
    early.roundTimeMs = 9000;
    EXPECT_TRUE(ReactToRest(early).despair) << "in the round's first ten seconds";
    early.despairShown = true;
    EXPECT_FALSE(ReactToRest(early).despair) << "once a hole";

    RestFacts far = Putt(5.0f);
    // The round time is still 60000 here, so only the long start distance together with the second
    // putt can cause the despair.
    far.startToPin = 32.0f;
    far.holePutts = 2;
    EXPECT_TRUE(ReactToRest(far).despair);
    far.holePutts = 1;
    EXPECT_FALSE(ReactToRest(far).despair) << "the first putt from afar may miss";

    RestFacts finished = Putt(5.0f);
    // Time 0 would bring the despair as an early miss; it is set so that puttFinished is what
    // holds it back. The putt from the fairway below uses the same trick for startLie.
    finished.roundTimeMs = 0;
    finished.puttFinished = true;
    const RestReaction reaction = ReactToRest(finished);
    EXPECT_FALSE(reaction.despair) << "a finished putting motion shows its own failure";
    EXPECT_TRUE(reaction.missedPutt);

    RestFacts fromFairway = Putt(5.0f);
    fromFairway.roundTimeMs = 0;
    fromFairway.startLie = kFairway;
    EXPECT_FALSE(ReactToRest(fromFairway).despair);
}

TEST(ShotOutcome, AHoledBallBurstsIntoCoinsAtParOrBetter)
{
    // The first argument is the score against par, the second whether there is a pot. The pot is
    // paid at exactly par here, and one stroke over loses it.
    EXPECT_EQ(CoinsOfHoledBall(-1, false), HoledCoins::kUnderPar);
    EXPECT_EQ(CoinsOfHoledBall(0, false), HoledCoins::kPar);
    EXPECT_EQ(CoinsOfHoledBall(0, true), HoledCoins::kPot);
    EXPECT_EQ(CoinsOfHoledBall(1, true), HoledCoins::kNone) << "over par the pot stays";
}

TEST(ShotOutcome, ThePoseWaitsForTheBonusPanelUpToItsLimit)
{
    int asked = 0;
    // Stands for a panel that is still moving and counts how often it is asked.
    const auto moving = [&] {
        ++asked;
        return false;
    };
    const PoseHold holed = HoledPoseHold(false);
    // The count must be checked right after this call, since the later ones do ask the panel. Past
    // the least time a finished panel ends the hold at once, as at 2.1, while a moving one keeps
    // it until 6.0.
    EXPECT_TRUE(holed.Holds(2.0f, moving));
    EXPECT_EQ(asked, 0) << "the panel is not asked during the least time";
    EXPECT_TRUE(holed.Holds(5.9f, moving));
    EXPECT_FALSE(holed.Holds(6.0f, moving));
    EXPECT_FALSE(holed.Holds(2.1f, [] { return true; }));
    EXPECT_TRUE(HoledPoseHold(true).Holds(3.0f, [] { return true; })) << "a match holds longer";
    EXPECT_TRUE(RestPoseHold(false).Holds(3.5f, [] { return true; }));
    EXPECT_FALSE(RestPoseHold(true).Holds(2.1f, [] { return true; })) << "a lost ball's pose is short";
    EXPECT_TRUE(RestPoseHold(true).Holds(5.9f, moving));
    EXPECT_FALSE(RestPoseHold(false).Holds(7.5f, moving));
}
