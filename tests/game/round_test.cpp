// The whole game into a round of the sample room and out of it again, as the server ends it or sends the player away.
#include "base/text.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "lobby/core/shown_page.h"
#include "round/rules/golf_task.h"
#include "ui/controls/edit.h"

#include <gmock/gmock.h>

namespace {

// game comes first because player and server are references into it and walk is built on player. A
// SampleGame made without arguments has its server in this process, which server.EndRounds() and
// the other direct calls depend on.
class RoundFromTheRoom : public testing::Test {
protected:
    /// The master starts the round with the guest and waits until it has loaded.
    void StartRound()
    {
        walk.ToGameRoom();
        player.Click("start");
        // The task can be there before it has loaded, so the pointer is tested first and
        // IsStarted() after it.
        player.WaitUntil("the round", [] {
            const CGolfTask* round = CurrentGolfTask();
            return round && round->IsStarted();
        });
    }

    // Each line is trimmed and followed by one space, so that a phrase broken over two lines is
    // still found: "connection was" and "unsteady" become "connection was unsteady ". A control
    // that is not an edit makes the cast throw.
    std::string NoticeText()
    {
        const auto& edit = dynamic_cast<const FrEdit&>(player.WaitFor("notify.message"));
        std::string text;
        for (int line = 1; line <= edit.GetLineCount(); ++line)
            text += std::string(TrimChars(edit.GetLineText(line))) + ' ';
        return text;
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    StandInServer& server = game.Server();
    Walk walk{player, ""};
};

TEST_F(RoundFromTheRoom, TheEndOfTheRoundBringsThePlayerBackToTheRoomList)
{
    StartRound();
    server.EndRounds();
    player.WaitForPage(Page::kRoomList);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
}

TEST_F(RoundFromTheRoom, AKickBringsThePlayerBackToTheRoomListWithTheLobbysNotice)
{
    StartRound();
    server.KickFromRounds(1);
    player.WaitForPage(Page::kRoomList);
    EXPECT_THAT(NoticeText(), testing::HasSubstr("connection was unsteady"));
    player.Click("notify.ok");
}

TEST_F(RoundFromTheRoom, ALostLinkInTheRoundShowsTheNoticeAndThenTheLogIn)
{
    StartRound();
    server.CutLinks();
    EXPECT_THAT(NoticeText(), testing::HasSubstr("game server has been lost"));
    player.Click("notify.ok");
    player.WaitForPage(Page::kLogin);
    EXPECT_EQ(CurrentGolfTask(), nullptr);
}

TEST_F(RoundFromTheRoom, ALostLinkWhileTheRoundLoadsShowsTheNoticeOnceItHasLoaded)
{
    walk.ToGameRoom();
    player.Click("start");
    // Unlike StartRound(), this stops as soon as the task exists and does not ask for IsStarted(),
    // so that the links are cut while the round is loading.
    player.WaitUntil("the round to load", [] { return CurrentGolfTask() != nullptr; });
    server.CutLinks();
    // NoticeText() waits for the notice to appear, which covers the rest of the loading.
    EXPECT_THAT(NoticeText(), testing::HasSubstr("game server has been lost"));
    player.Click("notify.ok");
    player.WaitForPage(Page::kLogin);
}

} // namespace
