// The bonus panel on the manual clock: cells appear during the replay, count into their readouts once the ball rests,
// and the panel finishes; and what it draws.
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "support/app/app_rig.h"
#include "tests/round/widgets/widget_pictures.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

using enum ShotBonusKind;

// Frames of 20 ms; the limit of 1500 frames used below is thus 30 seconds of panel time.
constexpr float kStep = 0.02f;

// Turns yards into world units: 10 yards are 10 / 0.3125 = 32 units.
constexpr float Units(float yards)
{
    return yards / 0.3125f;
}

// Each test follows the same order: BeginShot, then Shoot to lay down the ball's path, then
// Evaluate to work out the bonuses and write the records, and last the frames that play them out
// on the panel.
class BonusPanel : public testing::Test {
protected:
    BonusPanel()
    {
        // Two players, so that a gift to the others has someone to receive it.
        round.AllocPlayers(2);
        round.AllocHoles();
        round.holeNumber = 1;
        round.CurrentHole()->par = 4;
        round.stateBits = RS_BALL_FLIGHT;
        game.round.course = 2;
        WorldOf(round).clubs.currentIndex = 5; // an iron
        panel = std::make_unique<CHudShotBonus>(round, rig.TaskServices(), &ball, &world);
    }

    PlayerRoundRecord& Player() { return *round.GetPlayer(0); }

    /// A straight shot of `samples` steps from `from` to `to`, the last one at rest.
    void Shoot(const Vec3& from, const Vec3& to, bool holed, int samples = 60)
    {
        // The first sample is airborne, those after it roll, and the last one rests exactly at
        // `to`, because its t is samples / samples = 1. The panel waits for that rest before it
        // counts.
        ball.ResetShot(from);
        ball.GetSample(0)->position = from;
        ball.GetSample(0)->motion = kBallAirborne;
        for (int i = 1; i <= samples; ++i) {
            BallSample& sample = *ball.AppendSample();
            const float t = static_cast<float>(i) / static_cast<float>(samples);
            sample.position = from + (to - from) * t;
            sample.motion = i == samples ? kBallAtRest : kBallRolling;
        }
        ball.holed.Set(holed ? 1 : 0);
        // A holed shot moves the pin to where the ball ends. A missed one leaves the pin alone, so
        // such a test places it by itself, before or after this call.
        round.CurrentHole()->pinPosition = holed ? to : round.CurrentHole()->pinPosition;
    }

    /// Replays the shot one sample a frame, then lets the panel run until it finishes; the Zel readout's values on
    /// the way.
    std::vector<int> Replay()
    {
        std::vector<int> shown;
        for (int i = 0; i <= ball.sampleCount; ++i) {
            ball.replayIndex = i;
            panel->Update(kStep);
            shown.push_back(panel->ReadoutOf(0).shown);
        }
        // The replay index now stays at the end while the cells count and fade. The frame limit
        // keeps a panel that never finishes from hanging the test; callers check IsFinished
        // themselves.
        for (int frame = 0; frame < 1500 && !panel->IsFinished(); ++frame) {
            panel->Update(kStep);
            shown.push_back(panel->ReadoutOf(0).shown);
        }
        return shown;
    }

    // The panel's picture is one solid colour that is not black, so a pixel that was drawn on can
    // be told from the empty screen.
    AppRig rig{{{"data/[zel_bonus.jpg", EncodeJpeg(SolidImage(512, 512, 0xFF2060C0, 24), 100)}}};
    CGameInfo game;
    TestRound round{game};
    CBallState ball;
    CCourseCollision world{ball};
    // Declared after the ball, the world and the round it is given, so it is destroyed before
    // them. It is made in the constructor's body, once the round has its players and holes.
    std::unique_ptr<CHudShotBonus> panel;
};

TEST_F(BonusPanel, AHoledBirdieCountsItsHoleScoreIntoTheZelAndFinishes)
{
    Player().roundZel.Set(100);
    // Three strokes on a par of 4 make the birdie, worth 24 on this course, so the total goes from
    // 100 to 124.
    Player().holeStrokes[0].Set(3);
    panel->BeginShot();
    Shoot({0, 0, 0}, {Units(10), 0, 0}, true);
    panel->Evaluate(false);
    EXPECT_EQ(Player().roundZel.GetInt(), 124) << "the records take the total at once";
    EXPECT_EQ(panel->CellOf(HoleScore).state, CHudShotBonus::kCandidate);

    const std::vector<int> shown = Replay();
    ASSERT_TRUE(panel->IsFinished());
    EXPECT_EQ(panel->ReadoutOf(0).shown, 124);
    EXPECT_EQ(panel->CellOf(HoleScore).state, CHudShotBonus::kDone);
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << "counted up, never back";
    EXPECT_GT(std::ranges::count_if(shown, [](int v) { return v > 100 && v < 124; }), 0) << "counted in steps";

    // Skipping shows the end at once; a restart counts it again from the start.
    panel->Restart();
    // The readout goes back to the 100 from before the shot, although the record already holds
    // 124.
    EXPECT_EQ(panel->ReadoutOf(0).shown, 100);
    Replay();
    EXPECT_EQ(panel->ReadoutOf(0).shown, 124);
    EXPECT_EQ(Player().roundZel.GetInt(), 124) << "a restart writes nothing";

    // A play-off hides every cell and keeps the records as they are; so does the special-shot practice's shot.
    Player().shotEventFlags = kBonusHoled;
    round.playOff = 1;
    panel->BeginShot();
    panel->Evaluate(false);
    EXPECT_EQ(panel->CellOf(HoleScore).state, CHudShotBonus::kHidden);
    EXPECT_EQ(Player().roundZel.GetInt(), 124);
    EXPECT_EQ(Player().shotEventFlags, kBonusHoled);
    round.playOff = 0;
    game.round.playType = PlayType::SpecialShotPractice;
    panel->BeginShot();
    panel->Evaluate(false);
    // The ball's path is still the holed shot from above, so the total comes to 24 again; in this
    // play type it is worked out but not added to the record.
    EXPECT_EQ(panel->ZelTotal(), 24);
    EXPECT_EQ(Player().roundZel.GetInt(), 124);
}

TEST_F(BonusPanel, AHoleGivenUpFarOverParNeverCountsTheReadoutBelowZero)
{
    game.round.course = 0;
    Player().roundZel.Set(5);
    Player().holeStrokes[0].Set(10);
    panel->BeginShot();
    Shoot({0, 0, 0}, {Units(30), 0, 0}, false);
    // Set after Shoot, which left the pin alone for a missed shot. The ball stops at 30 yards, 170
    // short of it.
    round.CurrentHole()->pinPosition = {Units(200), 0, 0};
    round.stateBits = RS_DESPAIR_POSE;
    panel->Evaluate(true);
    EXPECT_EQ(panel->CellOf(HoleScore).amount, -10);
    CHudShotBonus::NumberText text;
    EXPECT_EQ(panel->CellText(HoleScore, text), "-10");
    // 5 - 10 would be -5, and the record is held at 0. The cell still shows the full -10, so the
    // text and the change in the record differ here.
    EXPECT_EQ(Player().roundZel.GetInt(), 0);
    const std::vector<int> shown = Replay();
    EXPECT_TRUE(panel->IsFinished());
    EXPECT_GE(*std::ranges::min_element(shown), 0);
    EXPECT_EQ(panel->ReadoutOf(0).shown, 0);
    panel->SkipToEnd();
    EXPECT_EQ(panel->ReadoutOf(0).shown, 0);
}

TEST_F(BonusPanel, TheGiftShowsAQuestionMarkThenFiftyFiveAsItFadesAndNeverCounts)
{
    game.room.slots[0].info.appearance = UserInfoBlock::kAngel;
    round.gauge.impactGrade = 4;
    Player().roundZel.Set(70);
    Player().holeStrokes[0].Set(1);
    panel->BeginShot();
    round.CurrentHole()->pinPosition = {Units(300), 0, 0};
    Shoot({0, 0, 0}, {Units(100), 0, 0}, false);
    panel->Evaluate(false);
    CHudShotBonus::NumberText text;
    EXPECT_EQ(panel->CellText(GiftToOthers, text), "?");
    std::string whileFading;
    // Replay is written out here because the gift's cell has to be looked at after every frame of
    // the second loop. If it never faded, whileFading would stay empty and the comparison with 55
    // would fail.
    for (int i = 0; i <= ball.sampleCount; ++i) {
        ball.replayIndex = i;
        panel->Update(kStep);
    }
    for (int frame = 0; frame < 1500 && !panel->IsFinished(); ++frame) {
        panel->Update(kStep);
        if (panel->CellOf(GiftToOthers).state == CHudShotBonus::kFading)
            whileFading = panel->CellText(GiftToOthers, text);
        EXPECT_EQ(panel->ReadoutOf(0).shown, 70);
    }
    EXPECT_TRUE(panel->IsFinished());
    EXPECT_EQ(whileFading, "55");
    EXPECT_EQ(panel->CellOf(GiftToOthers).state, CHudShotBonus::kGone);
    EXPECT_EQ(round.GetPlayer(1)->roundValue.GetInt(), GiftByLevel(0)) << "the other player receives the gift";
}

TEST_F(BonusPanel, CandidatesThatTheReplayNeverRevealsAreHiddenAtRestSoThePanelFinishes)
{
    // A long putt that heads away from the pin and stops short: its candidate never appears.
    WorldOf(round).clubs.currentIndex = CClubSet::kFirstPutter;
    Player().holeStrokes[0].Set(2);
    panel->BeginShot();
    round.CurrentHole()->pinPosition = {Units(20), 0, 0};
    // The ball rolls at right angles to the line to the pin: it starts 20 yards away and ends
    // about 20.6 away, so it never comes nearer. A candidate left waiting at rest would keep the
    // panel from finishing.
    Shoot({0, 0, 0}, {0, 0, Units(5)}, false);
    panel->Evaluate(false);
    ASSERT_EQ(panel->CellOf(LongPutt).state, CHudShotBonus::kCandidate);
    Replay();
    EXPECT_EQ(panel->CellOf(LongPutt).state, CHudShotBonus::kHidden);
    EXPECT_TRUE(panel->IsFinished());
}

TEST_F(BonusPanel, CellsAndReadoutsAreDrawnAtTheBottomRight)
{
    AppRig& drawn = rig;
    CHudShotBonus shown(round, rig.TaskServices(), &ball, &world);
    Player().roundZel.Set(100);
    Player().holeStrokes[0].Set(3);
    shown.BeginShot();
    Shoot({0, 0, 0}, {Units(10), 0, 0}, true);
    shown.Evaluate(false);
    for (int i = 0; i <= ball.sampleCount; ++i) {
        ball.replayIndex = i;
        shown.Update(kStep);
    }
    const auto& cell = shown.CellOf(HoleScore);
    // Stops while the cell is settling, late enough to be drawn. The ASSERT below tells this stop
    // from one caused by the limit of 100 frames.
    for (int frame = 0; frame < 100 && !(cell.state == CHudShotBonus::kSettling && cell.timer > 0.45f); ++frame)
        shown.Update(kStep);
    ASSERT_EQ(cell.state, CHudShotBonus::kSettling);
    shown.Draw(drawn.View());
    const VDib screen = drawn.Capture();
    KeepPicture(drawn, "shot_bonus_panel");
    const int width = drawn.View().Width();
    // 32 x 0.6 x 0.7 is 13.44, so the sampled row lies about 5 pixels above the cell's y. The
    // readout is sampled at the same offset from its own y.
    const int cellY = static_cast<int>(shown.CellOf(HoleScore).y - 32 * 0.6f * 0.7f) + 8;
    EXPECT_NE(RgbAt(screen, width - 100, cellY), 0u) << "the hole score's cell";
    EXPECT_EQ(RgbAt(screen, width - 100, cellY - 40), 0u) << "nothing above the one cell";
    const int readoutY = static_cast<int>(shown.ReadoutOf(0).y - 32 * 0.6f * 0.7f) + 8;
    EXPECT_NE(RgbAt(screen, width - 100, readoutY), 0u) << "the Zel readout";
    // The width grows by 20 just past a power of ten, not on it: 1000 still takes 65, and 1001
    // takes 85.
    EXPECT_EQ(CHudShotBonus::DigitWidth(1000), 65);
    EXPECT_EQ(CHudShotBonus::DigitWidth(1001), 85);
    EXPECT_EQ(CHudShotBonus::DigitWidth(10001), 105);
}

} // namespace
