// The forms that any page may open: the wait box, notices, the vote and the information pop-ups.
#include "lobby/panels/information_popups.h"
#include "support/lobby/lobby_rig.h"

#include <gtest/gtest.h>

namespace {

// Looks only at the desktop's direct children. A window that is closing may still be in that list,
// so it is left out; each match adds 1 to the count.
int CountForms(LobbyRig& rig, std::string_view name)
{
    int count = 0;
    for (const auto& window : rig.Desktop().GetChildren())
        count += window->GetName() == name && !window->IsClosing();
    return count;
}

TEST(AnswerWait, ALateAnswerOpensTheBoxAndItsArrivalClosesIt)
{
    LobbyRig rig;
    BeginWait();
    // Just short of three seconds the lobby is already busy but shows no box, so quick answers
    // pass without a flicker. After 13.9 seconds in all the box is there, though its cancel button
    // is still disabled.
    rig.Wait(2.9f);
    EXPECT_FALSE(rig.Lobby().IsIdle());
    EXPECT_EQ(CountForms(rig, "wait"), 0);
    rig.Wait(11);
    EXPECT_EQ(CountForms(rig, "wait"), 1);
    EXPECT_FALSE(rig.Find("wait.cancel").IsEnabled());

    EndWait();
    EXPECT_TRUE(rig.Lobby().IsIdle());
    // A long wait after the answer shows that no box is still due to open.
    rig.Wait(20);
    EXPECT_EQ(CountForms(rig, "wait"), 0);
}

TEST(AnswerWait, AfterFifteenSecondsThePlayerMayGiveUp)
{
    LobbyRig rig;
    rig.EnterRoom();
    BeginWait();
    // The click works only because the cancel button has been enabled by now. Giving up leads back
    // to the log-in page and also ends the wait.
    rig.Wait(15.1f);
    rig.Click("wait.cancel");
    EXPECT_TRUE(IsPageShown(Page::kLogin));
    EXPECT_TRUE(rig.Lobby().IsIdle());
}

TEST(Notices, EachClosesByItselfButAFatalOneEndsTheProgram)
{
    LobbyRig rig;
    Notify("first");
    rig.Wait(3);
    Notify("second");
    EXPECT_EQ(CountForms(rig, "notify"), 2);
    // By now the first notice is six seconds old and the second only three, so exactly one is
    // left.
    rig.Wait(3);
    EXPECT_EQ(CountForms(rig, "notify"), 1);
    EXPECT_EQ(rig.TakeNotice(), "second");

    TellLobby<LM_NOTIFY_QUIT>("last");
    // Ten seconds would have closed a brief notice. This one stays until its button is pressed,
    // and only that press asks the program to quit.
    rig.Wait(10);
    EXPECT_FALSE(GetAppState().quitRequested);
    rig.Click("notify.ok");
    EXPECT_TRUE(GetAppState().quitRequested);
}

TEST(Notices, ThoseUnansweredWhenThePageChangesAreShownOnTheNextPage)
{
    LobbyRig rig;
    rig.ShowPage(Page::kCreate);
    Notify("first");
    Notify("second");
    TellLobby<LM_NOTIFY_QUIT>("fatal");
    rig.Frame();
    TellLobby<LM_SHOW_PAGE>(Page::kServer);
    rig.Settle();
    EXPECT_TRUE(IsPageShown(Page::kServer));
    EXPECT_EQ(CountForms(rig, "notify"), 3);
    EXPECT_FALSE(GetAppState().quitRequested) << "nobody has answered the fatal notice";

    rig.Wait(6);
    EXPECT_EQ(CountForms(rig, "notify"), 1) << "the brief ones have closed by themselves";
    EXPECT_EQ(rig.TakeNotice(), "fatal");
    // Taking the fatal notice has also answered it, which raises the flag. The exchange reads the
    // flag and lowers it again in one step.
    EXPECT_TRUE(std::exchange(GetAppState().quitRequested, false));
}

TEST(Notices, BystandersVoteOnABanishmentAndSilenceIsNo)
{
    constexpr UserNumber kAccused = 99;
    LobbyRig rig;
    rig.LogIn();
    TellLobby<LM_BANISH_VOTE>("Out?", kAccused);
    rig.Settle();
    rig.Click("yes");
    // The vote is a single byte, 0 for yes and 1 for no.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::BanishVote, {0}}}));
    TellLobby<LM_BANISH_VOTE>("Out?", kAccused);
    // Nobody clicks this time: when the form's time runs out it sends the no by itself.
    rig.Wait(6);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::BanishVote, {1}}}));

    // Neither the accused nor the room's master is asked. The first message accuses the player;
    // the second accuses somebody else while the player is master.
    TellLobby<LM_BANISH_VOTE>("Out?", LobbyRig::kOwnUser);
    rig.Lobby().Room().masterId = LobbyRig::kOwnUser;
    TellLobby<LM_BANISH_VOTE>("Out?", kAccused);
    EXPECT_EQ(CountForms(rig, "banish_vote"), 0);
}

TEST(CheckVersion, RefusesAClientOlderThanTheServerOrBadlyInstalled)
{
    LobbyRig rig;
    // The letters and digits after the number count too: "2.15a" still passes, but the longer
    // "2.15a1" is already newer than the client.
    const struct {
        const char* server;
        bool passes;
    } cases[] = {{"2.15a", true}, {"2.15", true}, {"2.14z", true}, {"2.15a1", false}, {"2.16", false}};
    for (const auto& c : cases) {
        rig.Game().server.version = c.server;
        EXPECT_EQ(CheckVersion(rig.Game(), &rig.Options()), c.passes) << c.server;
        // A refusal must come with a notice, and a pass must come without one.
        EXPECT_EQ(rig.TakeNotice().empty(), c.passes) << c.server;
    }

    // This server version passed above, so only the installed version can cause the refusal.
    rig.Game().server.version = "2.15a";
    rig.InstallVersion("2.14");
    EXPECT_FALSE(CheckVersion(rig.Game(), &rig.Options()));
    EXPECT_EQ(rig.TakeNotice(), "The game is not fully installed. Please run the updater again.");
}

TEST(InformationPopups, DescribeAnItemOneAtATimeOrSayThatItIsUnknown)
{
    LobbyRig rig;
    InformationPopups& popups = rig.Lobby().Information();
    popups.ShowInformation(CharacterId(1));
    popups.ShowInformation(CharacterId(0));
    rig.Settle();
    EXPECT_EQ(CountForms(rig, "information"), 1);
    EXPECT_TRUE(rig.TextOf("information.name").starts_with("Name: Mia"));
    EXPECT_FALSE(rig.TextOf("information.message").empty());

    rig.Tap(Key::kEscape);
    popups.ShowInformation(CharacterId(77));
    rig.Settle();
    EXPECT_EQ(rig.TextOf("information.message"), "Something shrouded in mystery.");
    // An unknown item gets its stock text without being recorded as missing content.
    EXPECT_EQ(rig.MissingContent(), std::vector<std::string>{});
}

} // namespace
