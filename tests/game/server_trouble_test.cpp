// The whole game against servers that refuse it, are not there, or go away. It must say so, and stay usable.
#include "app/app_state.h"

#include "base/text.h"
#include "client/session_notices.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/widgets/running_round.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

constexpr std::string_view kGameLinkLost = "game server has been lost";
constexpr std::string_view kLoginLinkLost = "log-in server has been lost";
/// Two presses at one place within this time are one double click.
constexpr uint32_t kPastADoubleClickMs = 600;

class ServerTrouble : public testing::Test {
protected:
    /// With its lines joined.
    std::string TextOf(std::string_view editPath)
    {
        const auto& edit = dynamic_cast<const FrEdit&>(player.WaitFor(editPath));
        std::string text;
        for (int line = 1; line <= edit.GetLineCount(); ++line)
            text += std::string(TrimChars(edit.GetLineText(line))) + ' ';
        return text;
    }

    void WaitForVerdict(std::string_view words)
    {
        player.WaitUntil(words, [&] { return Contains(TextOf("login.view"), words); });
    }

    void ConfirmNotice(std::string_view words)
    {
        EXPECT_THAT(TextOf("notify.message"), HasSubstr(words));
        player.Click("notify.ok");
    }

    /// Ends on the log-in page.
    void LoseLinks(std::string_view notice)
    {
        SCOPED_TRACE(std::string(GetShownPage()));
        server.CutLinks();
        ConfirmNotice(notice);
        WaitForNewLogIn();
    }

    void WaitForNewLogIn()
    {
        player.Frame();
        EXPECT_EQ(TrimChars(TextOf("login.id")), "");
    }

    void GoToMenu()
    {
        walk.LogIn(golfer);
        walk.ChooseServer();
        player.WaitForPage(Page::kTop);
        walk.ReadTheGuildsNews();
    }

    const SampleAccount& golfer = StandInServer::Accounts().front();
    const SampleAccount& newcomer = StandInServer::Accounts().back();

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    StandInServer& server = game.Server();
    Walk walk{player, ""};
};

TEST_F(ServerTrouble, AWrongPasswordAndAFullServerLeaveAnotherTry)
{
    server.SetCapacity(150);
    walk.LogIn({golfer.loginName, "bogey"});
    WaitForVerdict("The ID or the password is wrong.");
    player.Type(golfer.password);
    player.Tap(Key::kEnter);

    for (int attempt = 0; attempt < 2; ++attempt) {
        walk.ChooseServer();
        ConfirmNotice("This server is full.");
        player.Wait(kPastADoubleClickMs); // the next attempt presses the same row
    }
    EXPECT_TRUE(player.Game().lobby.currentServer.name.Empty());
}

TEST_F(ServerTrouble, ServersThatCannotBeReachedLeadBackToTheLogIn)
{
    walk.LogIn(golfer);
    player.WaitForPage(Page::kServer);
    server.StopListening();
    walk.ChooseServer();
    player.Click("login_gs.cancel");

    walk.LogIn(golfer);
    WaitForVerdict("The log-in server cannot be reached.");
    player.Type("x");
    EXPECT_NO_THROW(player.WaitFor("login.login"));
}

TEST_F(ServerTrouble, ALostLogInServerLeadsBackFromEveryPage)
{
    walk.LogIn({golfer.loginName, "bogey"});
    WaitForVerdict("wrong");
    LoseLinks(kLoginLinkLost);

    walk.LogIn(golfer);
    player.WaitForPage(Page::kServer);
    LoseLinks(kLoginLinkLost);

    walk.LogIn(newcomer);
    player.WaitForPage(Page::kCreate);
    LoseLinks(kLoginLinkLost);

    GoToMenu();
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(ServerTrouble, ALostGameServerLeadsBackFromEveryPage)
{
    GoToMenu();
    player.Click("gameplay");
    player.WaitFor("channel.channel");
    LoseLinks(kGameLinkLost);

    GoToMenu();
    walk.EnterChannel();
    LoseLinks(kGameLinkLost);

    walk.ToGameRoom();
    LoseLinks(kGameLinkLost);

    // Nothing of the old room may be in the way of a new one.
    walk.ToGameRoom();
    EXPECT_EQ(player.Game().lobby.roomPlayers.size(), 2u);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

// The round stands still without its server: one notice, and its OK leads to the log-in page, never out of the game.
TEST_F(ServerTrouble, AGameLinkLostInTheMiddleOfAShotLeadsBackToTheLogInAndTheGameGoesOn)
{
    walk.ToGameRoom();
    walk.StartTheRound();
    walk.Shoot();
    ASSERT_TRUE(RunningRound());
    const uint32_t shotState = RunningRound()->stateBits;
    EXPECT_TRUE(shotState == RS_IMPACT || shotState == RS_BALL_FLIGHT) << shotState;
    LoseLinks(kGameLinkLost);
    player.Wait(45'000); // longer than any of the round's waits
    EXPECT_FALSE(GetAppState().quitRequested);
    EXPECT_FALSE(GetUIManager()->FindVisibleControl("notify")) << "no second notice";

    GoToMenu();
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

// The lobby's new start takes the second notice away, and the page that the first loss has asked for closes it again:
// it comes back each time until it is answered.
TEST_F(ServerTrouble, ASecondLossWhileTheLobbyLoadsAnewStillEndsAtTheLogIn)
{
    walk.LogIn(golfer);
    player.WaitForPage(Page::kServer);
    ShowNotice("The other link is lost.");
    player.WaitFor("notify.ok");
    player.Tap(Key::kEnter);
    ASSERT_FALSE(CTaskManager::Instance().GetCurrentTask()->IsStarted());

    server.CutLinks();
    player.Wait(1000);
    ConfirmNotice("server has been lost");
    WaitForNewLogIn();
}

} // namespace
