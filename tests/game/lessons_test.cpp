// The lessons as a person plays them: a new account's first lesson from its log-in to the top page, and the caddie's
// lessons from the top page's training dialog. The swing and the bunker lessons are played until their shots land near
// the targets; the others are skipped through the quit form, as a player in a hurry does.
#include "app/app_state.h"
#include "base/object.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/stand_in_server.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/rules/golf_task.h"
#include "round/rules/tutorial.h"
#include "round/sim/ball_state.h"
#include "round/sim/sim_math.h"
#include "ui/controls/list_box.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Lessons : public testing::Test {
protected:
    static CTutorial* Tutorial()
    {
        CGolfTask* round = CurrentGolfTask();
        return round ? ObjectCast<CTutorial>(round->FindActor("Tutorial")) : nullptr;
    }

    void WaitForLesson(uint32_t lesson)
    {
        player.WaitUntil("the lesson", [lesson] {
            const CGolfTask* task = CurrentGolfTask();
            const RoundDocument* round = CurrentRound();
            return task && task->IsStarted() && round && round->phase == lesson && Tutorial();
        });
    }

    /// One shot of the lesson: its hints read, the swing started from the aim, and, once the lesson lets the player
    /// swing alone, the power clicked at `power` and the impact near the ideal point. Where the ball came to rest,
    /// once the lesson is over or the ball is back for the next shot.
    Vec3 Shoot(float power)
    {
        Vec3 rest;
        for (int frame = 0; frame < 6000; ++frame) {
            const RoundDocument* round = CurrentRound();
            CTutorial* tutorial = Tutorial();
            if (!round || !tutorial)
                break;
            const uint32_t bits = round->stateBits;
            const bool alone = tutorial->GetState() == CTutorial::State::AwaitGoal;
            if (bits == RS_TO_DEFAULT_CAMERA)
                rest = CBallState::Instance().position;
            if (tutorial->GetLessonDialog() || (alone && bits == RS_AIM && rest != Vec3{}))
                return rest;
            if (FrForm* hint = tutorial->GetHintForm()) {
                player.Wait(300);
                player.Click(hint->GetName() + ".ok");
                continue;
            }
            if (((bits == RS_AIM || bits == RS_LOOK_AROUND) && frame % 20 == 19) ||
                (alone && bits == RS_SWING && round->swingStep == 1 && round->gaugeCursor >= power) ||
                (alone && bits == RS_SWING && round->swingStep == 2 && round->gaugeCursor <= 141)) {
                player.Tap(Key::kSpace, kSwingFrameMs);
                continue;
            }
            player.Frame(bits == RS_SWING ? kSwingFrameMs : kFrameMs);
        }
        ADD_FAILURE() << "the shot never ended";
        return rest;
    }

    /// Shots from the same place until the lesson is over, each with the power that the last one's carry calls for;
    /// false when five were not enough.
    bool ShootUntilNear(float power)
    {
        const Vec3 start = CBallState::Instance().position;
        for (int shot = 0; shot < 5; ++shot) {
            const Vec3 rest = Shoot(power);
            if (Tutorial() && Tutorial()->GetLessonDialog())
                return true;
            const float carry = sim::FlatDistance(start, rest);
            const float wanted = sim::FlatDistance(start, CurrentRound()->tutorialTarget);
            if (carry > 1)
                power = std::clamp(kGaugeStart + (power - kGaugeStart) * wanted / carry, kGaugeStart + 10, 495.0f);
        }
        return false;
    }

    /// Through the quit form's button for the next lesson: the question whether to go on follows.
    void Skip()
    {
        player.Tap(Key::kEscape);
        player.Click("quit.next");
    }

    /// The screen's tour: its hints read, then the lesson's banner in the top right corner clicked to go on.
    void TourTheScreen()
    {
        for (int frame = 0; frame < 2000 && Tutorial() && !Tutorial()->GetLessonDialog(); ++frame) {
            if (FrForm* hint = Tutorial()->GetHintForm()) {
                player.Wait(300);
                player.Click(hint->GetName() + ".ok");
            } else if (Tutorial()->GetState() == CTutorial::State::AwaitGoal) {
                player.ClickAt({static_cast<float>(GetAppState().GetScreenWidth()) - 128, 90});
            } else {
                player.Frame();
            }
        }
    }

    static constexpr uint32_t kSwingFrameMs = 5, kFrameMs = 50;
    static constexpr float kGaugeStart = 105; ///< Where the cursor starts for a club.

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(Lessons, ANewAccountsFirstLessonIsPlayedToItsEndAndLeavesForTheTopPage)
{
    walk.LogIn(StandInServer::Accounts().back());
    walk.CreateCharacter();
    walk.ChooseServer();
    WaitForLesson(2);
    EXPECT_EQ(GetGameInfo().round.mode, GameMode::FirstStart);

    Shoot(0); // the lesson swings for the player the first time
    ASSERT_EQ(Tutorial()->GetLessonDialog(), nullptr) << "the shown swing ends nothing";
    ASSERT_TRUE(ShootUntilNear(370)) << "the player's own shots never came near the target";
    EXPECT_GT(CurrentRound()->players[0].roundZel.GetInt(), 0);
    player.Click("tutorial.ok"); // the invitation to the caddie's lessons
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
    EXPECT_EQ(GetGameInfo().round.mode, GameMode::Stroke) << "the lessons' mode is given back";
    EXPECT_FALSE(GetGameInfo().account.tutorialPending);
}

TEST_F(Lessons, TheCaddiesFiveLessonsRunFromTheTrainingDialogBackToTheTopPage)
{
    walk.ToTopPage();
    player.Click("TOPPAGE.training");
    player.ClickRow("training.training", [](const FrListItem& row) { return row.viewIndex == 0; });
    WaitForLesson(1);
    EXPECT_EQ(GetGameInfo().round.mode, GameMode::CaddieLessons);

    Skip(); // the clubs and the views
    player.Click("complete.ok");
    WaitForLesson(2);
    Shoot(0);
    ASSERT_TRUE(ShootUntilNear(370));
    EXPECT_GT(CurrentRound()->players[0].roundZel.GetInt(), 0);
    player.Click("complete.ok");

    WaitForLesson(3);
    EXPECT_EQ(CurrentRound()->players[0].roundZel.GetInt(), 0) << "each lesson counts afresh";
    ASSERT_TRUE(ShootUntilNear(410)) << "out of the sand near the target";
    EXPECT_GT(CurrentRound()->players[0].roundZel.GetInt(), 0);
    player.Click("complete.ok");

    WaitForLesson(4);
    Skip(); // the putting
    player.Click("complete.ok");
    WaitForLesson(5);
    TourTheScreen();
    player.Click("complete.ok");
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
    EXPECT_EQ(GetGameInfo().round.mode, GameMode::Stroke);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
