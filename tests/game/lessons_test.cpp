// The lessons as a person plays them: a new account's first lesson from its log-in to the top page, and the caddie's
// five lessons from the top page's training dialog, each played to its end: the club that carries to the mark taken
// and aimed, the swing and the bunker shot until they land near their targets, the putt until it drops, and the tour
// of the screen to its last hint, the caddie promised to who skipped nothing.
#include "app/app_state.h"

#include "base/object.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/stand_in_server.h"
#include "devkit/server/world/world.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_task.h"
#include "round/rules/tutorial.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "round/widgets/running_round.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace {

/// The aim's yaw from the ball towards the point: 0 along z, growing to the left.
float YawTowards(const Vec3& ball, const Vec3& point)
{
    return std::atan2(ball.x - point.x, point.z - ball.z);
}

float WrapAngle(float angle)
{
    constexpr float pi = std::numbers::pi_v<float>;
    return std::remainder(angle, 2 * pi);
}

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
            const RoundDocument* round = RunningRound();
            return task && task->IsStarted() && round && round->phase == lesson && Tutorial();
        });
    }

    void Picture(std::string_view name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(std::string(folder) + "/lesson_" + std::string(name) + ".png");
    }

    /// The hint's text read, and its OK clicked.
    void ReadHint(FrForm& hint)
    {
        std::string text;
        if (const FrEdit* message = hint.GetMessageEdit())
            for (int line = 1; line <= message->GetLineCount(); ++line)
                text += message->GetLineText(line);
        hintsRead.push_back(WithoutSpaces(text));
        player.Wait(300);
        player.Click(hint.GetName() + ".ok");
    }

    /// The words of a text as they stand, however its lines were broken.
    static std::string WithoutSpaces(std::string text)
    {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    }

    /// The texts of the hints with these numbers, as the lesson has them.
    static std::vector<std::string> HintTexts(std::initializer_list<int32_t> numbers)
    {
        std::vector<std::string> texts;
        for (const int32_t number : numbers)
            texts.push_back(WithoutSpaces(Tutorial()->Text(number)));
        return texts;
    }

    /// One shot of the lesson: its hints read, the swing started from the aim, and, once the lesson lets the player
    /// swing alone, the power clicked at `power` and the impact near the ideal point. Where the ball came to rest,
    /// once the lesson is over or the ball is back for the next shot.
    Vec3 Shoot(float power)
    {
        Vec3 rest;
        for (int frame = 0; frame < 6000; ++frame) {
            const RoundDocument* round = RunningRound();
            CTutorial* tutorial = Tutorial();
            if (!round || !tutorial)
                break;
            const uint32_t bits = round->stateBits;
            const bool alone = tutorial->GetState() == CTutorial::State::AwaitGoal;
            if (bits == RS_TO_DEFAULT_CAMERA)
                rest = WorldOf(*RunningRound()).ball.position;
            if (tutorial->GetLessonDialog() || (alone && bits == RS_AIM && rest != Vec3{}))
                return rest;
            if (FrForm* hint = tutorial->GetHintForm()) {
                ReadHint(*hint);
                continue;
            }
            // The player starts the swing when the lesson waits for it, not while it presses the keys itself.
            const bool waiting = alone || tutorial->GetDelay() < 0;
            if (((bits == RS_AIM || bits == RS_LOOK_AROUND) && waiting && frame % 20 == 19) ||
                (alone && bits == RS_SWING && round->swingStep == 1 && round->gauge.gaugeCursor >= power) ||
                (alone && bits == RS_SWING && round->swingStep == 2 && round->gauge.gaugeCursor <= 141)) {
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
        const Vec3 start = WorldOf(*RunningRound()).ball.position;
        for (int shot = 0; shot < 5; ++shot) {
            const Vec3 rest = Shoot(power);
            if (Tutorial() && Tutorial()->GetLessonDialog())
                return true;
            power = PowerFor(start, rest, RunningRound()->tutorialTarget, power);
        }
        return false;
    }

    /// The power that takes the ball as far as the target, after one that took it to the rest.
    static float PowerFor(const Vec3& start, const Vec3& rest, const Vec3& target, float power)
    {
        const float carry = sim::FlatDistance(start, rest);
        if (carry <= 1)
            return power;
        const float wanted = sim::FlatDistance(start, target);
        return std::clamp(kGaugeStart + (power - kGaugeStart) * wanted / carry, kGaugeStart + 10, 495.0f);
    }

    /// The clubs' lesson: its hints read, then the club whose carry lands by the target taken with PAGE UP and PAGE
    /// DOWN and the aim turned onto it, until the question whether to go on. Whether the aim was on the mark then.
    bool AimAtTheClubsTarget()
    {
        for (int frame = 0; frame < 6000; ++frame) {
            const RoundDocument* round = RunningRound();
            CTutorial* tutorial = Tutorial();
            if (!round || !tutorial)
                break;
            const Vec3 ball = WorldOf(*RunningRound()).ball.position, target = round->tutorialTarget;
            if (tutorial->GetLessonDialog()) {
                const CGolfDoc* doc = dynamic_cast<CGolfDoc*>(RunningRound());
                return doc && AimLandsNear(ball, WorldOf(*RunningRound()).clubs.GetClubDistance(),
                                           doc->GetAimMatrix().zAxis, target);
            }
            if (FrForm* hint = tutorial->GetHintForm()) {
                ReadHint(*hint);
            } else if (tutorial->GetState() == CTutorial::State::AwaitGoal && round->stateBits == RS_AIM) {
                walk.TakeClub(ClubFor(sim::FlatDistance(ball, target) / CClubSet::kUnitsPerYard));
                walk.TurnAimTo(YawTowards(ball, target));
                player.Frame();
            } else {
                player.Frame();
            }
        }
        ADD_FAILURE() << "the aim never reached the clubs' target";
        return false;
    }

    /// The club whose carry comes nearest the yards.
    static uint8_t ClubFor(float yards)
    {
        const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
        uint8_t best = clubs.currentIndex;
        for (uint8_t index = clubs.lowestIndex; index < CClubSet::kClubs; ++index) {
            const auto* club = clubs.GetClubByIndex(index);
            const auto* chosen = clubs.GetClubByIndex(best);
            if (club && (!chosen || std::fabs(clubs.GetClubDistance(club->name.View()) - yards) <
                                        std::fabs(clubs.GetClubDistance(chosen->name.View()) - yards)))
                best = index;
        }
        return best;
    }

    /// The putting: the lesson's own putt watched with its hints, then putts from the same place until one drops, each
    /// read from the last as a person reads a green: the aim turned by the angle that the ball ended off the cup, and
    /// the power by how far it rolled against how far the cup is. False when eight were not enough.
    bool PuttUntilHoled(float power)
    {
        const Vec3 start = WorldOf(*RunningRound()).ball.position;
        Shoot(0); // the lesson's putt
        Picture("putting_aim");
        const Vec3 cup = RunningRound()->CurrentHole()->pinPosition;
        float yaw = RunningRound()->aimYaw; // first as the lesson turned it
        for (int putt = 0; putt < 8; ++putt) {
            if (Tutorial() && Tutorial()->GetLessonDialog())
                return true;
            walk.TurnAimTo(yaw);
            const Vec3 rest = Shoot(power);
            if (Tutorial() && Tutorial()->GetLessonDialog())
                return true;
            if (sim::FlatDistance(start, rest) > 1) {
                yaw = WrapAngle(yaw + YawTowards(start, cup) - YawTowards(start, rest));
                power = PowerFor(start, rest, cup, power);
            }
        }
        return false;
    }

    /// The screen's tour: its hints read, until the round is over.
    void TourTheScreen()
    {
        for (int frame = 0; frame < 2000 && Tutorial() && !Tutorial()->GetLessonDialog(); ++frame) {
            if (FrForm* hint = Tutorial()->GetHintForm()) {
                if (hint->GetName() == "tip_img") {
                    player.Wait(1000);
                    Picture("picture_hint_" + std::to_string(hintsRead.size()));
                }
                ReadHint(*hint);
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
    std::vector<std::string> hintsRead;
};

TEST_F(Lessons, ANewAccountsFirstLessonIsPlayedToItsEndAndLeavesForTheTopPage)
{
    walk.LogIn(StandInServer::Accounts().back());
    walk.CreateCharacter();
    walk.ChooseServer();
    WaitForLesson(2);
    EXPECT_EQ(player.Game().round.mode, GameMode::FirstStart);

    Shoot(0); // the lesson swings for the player the first time
    ASSERT_EQ(Tutorial()->GetLessonDialog(), nullptr) << "the shown swing ends nothing";
    ASSERT_TRUE(ShootUntilNear(370)) << "the player's own shots never came near the target";
    EXPECT_GT(RunningRound()->players[0].roundZel.GetInt(), 0);
    player.Click("tutorial.ok"); // the invitation to the caddie's lessons
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
    EXPECT_EQ(player.Game().round.mode, GameMode::Stroke) << "the lessons' mode is given back";
    EXPECT_FALSE(player.Game().account.tutorialPending);
}

TEST_F(Lessons, TheCaddiesFiveLessonsArePlayedFromTheTrainingDialogToTheirRewardAndTheTopPage)
{
    // A newcomer, who has no caddie yet and leaves the first lesson for later.
    walk.LogIn(StandInServer::Accounts().back());
    walk.CreateCharacter();
    walk.ChooseServer();
    WaitForLesson(2);
    walk.LeaveTheFirstLesson();
    player.WaitForPage(Page::kTop);
    walk.ReadTheGuildsNews();
    player.Click("TOPPAGE.training");
    player.ClickRow("training.training", [](const FrListItem& row) { return row.viewIndex == 0; });
    WaitForLesson(1);
    EXPECT_EQ(player.Game().round.mode, GameMode::CaddieLessons);

    EXPECT_TRUE(AimAtTheClubsTarget()) << "the lesson ends with the aim on its mark";
    Picture("clubs");
    player.Click("complete.ok");

    WaitForLesson(2);
    Shoot(0);
    ASSERT_TRUE(ShootUntilNear(370));
    EXPECT_GT(RunningRound()->players[0].roundZel.GetInt(), 0);
    player.Click("complete.ok");

    WaitForLesson(3);
    EXPECT_EQ(RunningRound()->players[0].roundZel.GetInt(), 0) << "each lesson counts afresh";
    ASSERT_TRUE(ShootUntilNear(410)) << "out of the sand near the target";
    EXPECT_GT(RunningRound()->players[0].roundZel.GetInt(), 0);
    player.Click("complete.ok");

    WaitForLesson(4);
    ASSERT_TRUE(PuttUntilHoled(200)) << "the putt never dropped";
    EXPECT_EQ(WorldOf(*RunningRound()).ball.holed.GetInt(), 1);
    Picture("putting");
    player.Click("complete.ok");

    WaitForLesson(5);
    const std::vector<std::string> last = HintTexts({604, 605, 606});
    hintsRead.clear();
    TourTheScreen();
    ASSERT_GE(hintsRead.size(), 3u);
    EXPECT_EQ(std::vector(hintsRead.end() - 3, hintsRead.end()), last)
        << "the wind, the closing words and the caddie promised to who skipped nothing, in turn";
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
    EXPECT_EQ(player.Game().round.mode, GameMode::Stroke);
    const auto& users = game.Server().GetWorld().users;
    const auto me = std::ranges::find(users, player.Game().user.info.userNumber, &stand_in::User::Number);
    ASSERT_NE(me, users.end());
    EXPECT_EQ(me->lessonsDone, 1u) << "the server hears that every lesson was done";
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
