/*
 * Checks the decisions behind the quit form: which question is asked on leaving or exiting, what a
 * yes then does, which buttons show and how dark the screen gets. Each test builds QuitFacts from
 * Online, changes the field in question and compares the answer. The fixture resets the local
 * texts first, because the questions are compared word for word.
 */
#include "base/encoding.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/text/local_text.h"
#include "round/rules/quit_choices.h"

#include <gtest/gtest.h>

namespace {

// The questions are compared in the game's own words, so no translation from an earlier test may be in place.
class QuitChoices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The archives go first, so that the reload cannot pick up a translation from one that is
        // still mounted.
        VUnmountAllArchives();
        ReloadLocalTexts();
    }
};

// The starting point is a player in a running online round with two others, which is the case that
// gets the full warning.
QuitFacts Online(GameMode mode = GameMode::Stroke, uint8_t players = 3)
{
    return {.linkUp = true, .playType = PlayType::Online, .mode = mode, .activePlayers = players};
}

TEST_F(QuitChoices, LeavingAsksInTheWordsOfTheRoundAndGoesWhereItShould)
{
    QuitFacts family = Online();
    family.playType = PlayType::Family;
    QuitFacts spectator = Online();
    spectator.spectator = true;
    QuitFacts practice = Online();
    practice.playType = PlayType::Practice;
    // Two rules meet here, a spectator and a single active player. The spectator's question and
    // action must win.
    QuitFacts aloneWatching = Online(GameMode::Stroke, 1);
    aloneWatching.spectator = true;

    // Only the start of each text is compared, but a blank at the end of textStart counts. The
    // match row has a single active player and still gets the warning, so the question for a
    // player left alone does not extend to match play.
    const struct {
        const char* name;
        QuitFacts facts;
        std::string_view layout;
        std::string_view textStart;
        LeaveAction action;
    } cases[] = {
        {"family", family, "notify_yesno", "게임을 끝내고 준비방으로"_ko, LeaveAction::ToFamily},
        {"spectator", spectator, "notify_yesno", "갤러리를 끝내고 로비로"_ko, LeaveAction::GiveUpToRooms},
        {"tutorial", Online(GameMode::FirstStart), "notify_yesno", "게임을 포기하고 로비로 나가시겠습니까? "_ko,
         LeaveAction::ToLobbyTop},
        {"practice", practice, "notify_yesno", "게임을 포기하고 로비로 나가시겠습니까? "_ko, LeaveAction::ToLobbyTop},
        {"alone", Online(GameMode::Stroke, 1), "notify_yesno", "게임을 중단하고 대기방으로"_ko,
         LeaveAction::StopStrokeGame},
        {"watching the last player", aloneWatching, "notify_yesno", "갤러리를 끝내고"_ko, LeaveAction::GiveUpToRooms},
        {"match", Online(GameMode::Match, 1), "tolobby", "게임이 "_ko, LeaveAction::GiveUpToRooms},
        {"stroke", Online(), "tolobby", "게임이 "_ko, LeaveAction::GiveUpToRooms},
    };
    for (const auto& c : cases) {
        const auto question = LeaveQuestion(c.facts);
        // A missing question has to stop the test here, as the next lines read through it.
        ASSERT_TRUE(question) << c.name;
        EXPECT_EQ(question->layout, c.layout) << c.name;
        EXPECT_TRUE(question->text.starts_with(c.textStart)) << c.name;
        EXPECT_EQ(LeaveOnYes(c.facts), c.action) << c.name;
    }

    // The table saw only the start of the warning; this looks at its middle and its end, where
    // line breaks set the question apart.
    const std::string warning = LeaveQuestion(Online())->text;
    EXPECT_TRUE(warning.ends_with(std::string(8, '\n') + "게임을 포기하고 로비로 나가시겠습니까?"_ko));
    EXPECT_NE(warning.find("됩니다.\n\n 또한"_ko), std::string::npos) << "a blank line, then the leading blank";
}

TEST_F(QuitChoices, WithTheLinkDownLeavingDoesNothingAndQuittingAsksNothing)
{
    QuitFacts down = Online();
    down.linkUp = false;
    EXPECT_FALSE(LeaveQuestion(down));
    EXPECT_FALSE(ExitQuestion(down));
    // The play type is still Online, so the link alone turns this false.
    EXPECT_FALSE(down.IsOnlineRound());
}

TEST_F(QuitChoices, QuittingWarnsOnlyAPlayerWhoGivesUpARunningRound)
{
    QuitFacts practice = Online();
    practice.playType = PlayType::SpecialShotPractice;
    QuitFacts spectator = Online();
    spectator.spectator = true;
    EXPECT_EQ(ExitQuestion(practice)->text, "게임을 포기하고 젤보를 종료하시겠습니까?"_ko);
    EXPECT_EQ(ExitQuestion(Online(GameMode::CaddieLessons))->layout, "notify_yesno");
    EXPECT_EQ(ExitQuestion(spectator)->text, "갤러리를 끝내고 젤보를 종료하시겠습니까?"_ko);
    const auto warning = ExitQuestion(Online());
    EXPECT_EQ(warning->layout, "tolobby");
    EXPECT_TRUE(warning->text.ends_with("게임을 포기하고 젤보를 종료하시겠습니까?"_ko));
}

TEST_F(QuitChoices, TheOrdinaryRoundShowsOptionsAndTheTutorialItsNextStep)
{
    QuitFacts round = Online();
    EXPECT_TRUE(ShowsOptionButton(round));
    EXPECT_FALSE(ShowsNextButton(round));

    QuitFacts lesson = Online(GameMode::CaddieLessons);
    lesson.phase = 3;
    EXPECT_FALSE(ShowsOptionButton(lesson));
    EXPECT_TRUE(ShowsNextButton(lesson));
    lesson.optionsDialogOpen = true;
    EXPECT_FALSE(ShowsNextButton(lesson));

    QuitFacts firstStart = Online(GameMode::FirstStart);
    firstStart.phase = 2;
    EXPECT_FALSE(ShowsNextButton(firstStart)) << "never in the first start";
    // The dialog flag is cleared again, so that phase 5 is the only reason left for the button to
    // be hidden.
    lesson.optionsDialogOpen = false;
    lesson.phase = 5;
    EXPECT_FALSE(ShowsNextButton(lesson));
}

TEST_F(QuitChoices, TheScreenDarkensToHalfOpacityInTwoSeconds)
{
    // The values fit a rise of 64 a second that stops at 128: one second gives 64, two give 128,
    // and thirty still give 128.
    EXPECT_EQ(QuitShadeAlpha(0), 0);
    EXPECT_EQ(QuitShadeAlpha(1), 64);
    EXPECT_EQ(QuitShadeAlpha(2), 128);
    EXPECT_EQ(QuitShadeAlpha(30), 128);
}

} // namespace
