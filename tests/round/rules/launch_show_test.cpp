/*
 * Checks what ChooseLaunchShow returns for hand-made LaunchFacts. The first test walks a table of
 * swings, each with the trail and flags it must give; the second changes one set of facts step by
 * step to find when the skid mark appears. Both start from Drive, so a case names only what sets
 * it apart.
 */
#include "round/rules/launch_show.h"

#include "round/sim/ball_state.h"

#include <gtest/gtest.h>

namespace {

LaunchFacts Drive(ClubKind club, float ratio, int32_t grade = 3)
{
    // Members not named here keep the defaults of LaunchFacts.
    return {.club = club, .powerRatio = ratio, .grade = grade};
}

} // namespace

TEST(LaunchShow, AFullSwingShowsItsSpecialShotOrItsGradeAndALesserOneARibbon)
{
    using enum LaunchTrail;
    // The facts come in by value, so the change works on a copy and a table row can set one more
    // field inside an expression.
    const auto with = [](LaunchFacts facts, auto change) {
        change(facts);
        return facts;
    };
    // The limit of a full swing lies above 0.8 and no higher than 0.9: a wood of grade 4 gives
    // kStardust and perfect at 0.9, but a plain kRibbon at 0.8. The club settles ballEffects,
    // which is false in the wedge rows and true in the others.
    const struct {
        const char* what;
        LaunchFacts facts;
        LaunchTrail trail;
        bool perfect, shock, sparks, ballEffects;
    } cases[] = {
        {"a wood's tomahawk", with(Drive(ClubKind::Wood, 0.9f), [](auto& f) { f.flightFlags = kShotTomahawk; }),
         kTomahawk, false, false, true, true},
        {"an iron's cobra", with(Drive(ClubKind::Iron, 0.9f), [](auto& f) { f.flightFlags = kShotCobra; }), kCobra,
         false, false, true, true},
        {"a perfect power shot", with(Drive(ClubKind::Wood, 0.9f, 4), [](auto& f) { f.powerShot = true; }), kComet,
         true, true, true, true},
        {"a perfect drive", Drive(ClubKind::Wood, 0.9f, 4), kStardust, true, false, true, true},
        {"into a strong wind", with(Drive(ClubKind::Iron, 0.9f, 2), [](auto& f) { f.strongWind = true; }), kWindStreaks,
         false, false, false, true},
        {"a good drive", Drive(ClubKind::Wood, 0.9f), kRibbon, false, false, true, true},
        {"a wedge's tomahawk", with(Drive(ClubKind::Wedge, 0.9f), [](auto& f) { f.flightFlags = kShotTomahawk; }),
         kTomahawk, false, false, false, false},
        {"a perfect wedge", Drive(ClubKind::Wedge, 0.9f, 4), kNone, true, false, true, false},
        {"a wedge's full swing", Drive(ClubKind::Wedge, 0.9f), kRibbon, false, false, true, false},
        {"a wood at 0.8", Drive(ClubKind::Wood, 0.8f, 4), kRibbon, false, false, false, true},
        {"a chip", Drive(ClubKind::Wedge, 0.5f, 4), kRibbon, false, false, false, false},
        {"a tap", Drive(ClubKind::Iron, 0.2f), kNone, false, false, false, true},
    };
    for (const auto& c : cases) {
        const LaunchShow show = ChooseLaunchShow(c.facts);
        EXPECT_EQ(show.trail, c.trail) << c.what;
        EXPECT_EQ(show.perfect, c.perfect) << c.what;
        EXPECT_EQ(show.powerShock, c.shock) << c.what;
        EXPECT_EQ(show.sparks, c.sparks) << c.what;
        EXPECT_EQ(show.ballEffects, c.ballEffects) << c.what;
        EXPECT_FALSE(show.skidMark) << c.what;
    }
}

TEST(LaunchShow, ASpinShotThatChecksLeavesAMark)
{
    LaunchFacts facts = Drive(ClubKind::Iron, 0.5f);
    facts.shotFlags = kShotBackSpin;
    EXPECT_FALSE(ChooseLaunchShow(facts).skidMark) << "no check in the flight";
    facts.checks = true;
    EXPECT_TRUE(ChooseLaunchShow(facts).skidMark);
    // This replaces the back spin while checks stays true, so the mark needs both.
    facts.shotFlags = kShotTomahawk;
    EXPECT_FALSE(ChooseLaunchShow(facts).skidMark);
}
