// A practice alone, from the top page's training dialog: the round runs offline on the whole first course, and at its
// end the player is asked whether to go on; yes starts over on the first hole, no goes back to the top page.
#include "base/object.h"

#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/widgets/running_round.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

namespace {

/// The second of the dialog's two choices.
bool IsPracticeAlone(const FrListItem& row)
{
    return row.viewIndex == 1;
}

class PracticeAlone : public testing::Test {
protected:
    void StartPractice()
    {
        walk.ToTopPage();
        player.Click("TOPPAGE.training");
        player.ClickRow("training.training", IsPracticeAlone);
        player.WaitUntil("the practice round", [] {
            const CGolfTask* round = CurrentGolfTask();
            return round && round->IsStarted() && RunningRound();
        });
    }

    CGolfRule& Rule() { return *ObjectCast<CGolfRule>(CurrentGolfTask()->FindActor("GolfRule")); }

    /// Ends the round as its last hole would, and waits for the question.
    void EndTheRound()
    {
        Rule().SetState(RS_GAME_OVER);
        player.WaitFor("notify_yesno.yes");
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(PracticeAlone, RunsTheWholeFirstCourseOfflineAndAsksToGoOnAtItsEnd)
{
    StartPractice();
    const RoundSettings& settings = player.Game().round;
    EXPECT_EQ(settings.playType, PlayType::Practice);
    EXPECT_EQ(settings.mode, GameMode::Stroke);
    EXPECT_EQ(settings.holeCount, kCourseHoles);
    EXPECT_EQ(settings.shotTimeMs, 0u);
    std::array<uint8_t, kCourseHoles> inOrder{};
    std::iota(inOrder.begin(), inOrder.end(), uint8_t{1});
    EXPECT_EQ(settings.holeOrder, inOrder);
    for (uint8_t variant : settings.holeVariants)
        EXPECT_LT(variant, RoundSettings::kHoleVariants);
    EXPECT_FALSE(Rule().context.ServerOrdersTurns()) << "nobody on the server plays this round";
    EXPECT_EQ(game.Server().GetWorld().offlineRounds, std::vector<uint8_t>{0})
        << "the server hears of a practice alone";
    EXPECT_EQ(RunningRound()->holeNumber, 1);
    player.WaitUntil("the own aim on the first tee", [] { return RunningRound()->stateBits == RS_AIM; });

    // Yes: the same practice from its first hole.
    RunningRound()->holeNumber = 3;
    RunningRound()->players[0].totalScore = 5;
    EndTheRound();
    player.Click("notify_yesno.yes");
    player.WaitUntil("the own aim on the first tee again", [] {
        const RoundDocument* round = RunningRound();
        return round && round->holeNumber == 1 && round->stateBits == RS_AIM;
    });
    EXPECT_EQ(RunningRound()->players[0].totalScore, 0);

    // No: back to the page it came from.
    EndTheRound();
    player.Click("notify_yesno.no");
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
    EXPECT_EQ(player.Game().round.playType, PlayType::Online);
    EXPECT_EQ(game.Server().GetWorld().offlineRounds.size(), 1u) << "going on is the same practice";
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// What the HUD shows of a practice alone, each picture held against what it must show: the options and a page of the
/// guide book.
TEST_F(PracticeAlone, ShowsItsOptionsAndAGuideBookPage)
{
    const char* folder = std::getenv("SCENE_PICTURES");
    Walk photographer{player, folder ? folder : ""};
    StartPractice();
    player.WaitUntil("the own aim on the first tee", [] {
        const CGolfRule* rule = ObjectCast<CGolfRule>(CurrentGolfTask()->FindActor("GolfRule"));
        return RunningRound()->stateBits == RS_AIM && rule && rule->swing.IsReady();
    });
    photographer.TourThePractice();
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{}) << "the options name the weather and the wind";
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
