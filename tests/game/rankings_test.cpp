// The rankings against the stand-in's ranking server: from the room list through every page and search and back, and
// from a ladder channel to the ladder's page.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "net/network_manager.h"
#include "ranking/rank_lists.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The order of the members is part of the set-up: player is a reference into game and walk is
// built on player, so game has to be declared first. It is also destroyed last.
class Rankings : public testing::Test {
protected:
    // The sequence is fixed, since each step needs the page that the one before it leads to.
    void EnterChannel()
    {
        walk.LogIn(StandInServer::Accounts().front());
        walk.ChooseServer();
        walk.EnterChannel();
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(Rankings, BrowseEveryPageSearchRegisterASchoolAndComeBack)
{
    EnterChannel();
    walk.VisitTheRankings();
    EXPECT_EQ(walk.LayoutFaultCount(), 0u)
        << "texts cut or drawn over each other, or buttons out of place, logged above";
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    // The school registered during the tour must have reached the client's own user record, not
    // just the ranking pages.
    EXPECT_EQ(player.Game().user.info.schoolId, 300002u);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(Rankings, ALadderChannelOpensTheLaddersPage)
{
    EnterChannel();
    // The client goes by the flag of the channel that it is in.
    player.Game().lobby.currentChannel.flags |= LobbyChannelEntry::kLadder;
    player.Click("ranking");
    player.WaitUntil("the ladder's page", [] { return IsCurrentTask(kRankingTask) && IsPageShown("LRANK"); });
    // Both halves are needed: the frame's text tells which ranking is on show, and front() below
    // needs at least one entry in the list.
    player.WaitUntil("a page of ladder players", [] {
        const FrWnd* frame = GetUIManager()->FindVisibleControl("frame");
        return frame && frame->GetText().starts_with("Ladder points") && !GetRankLists().users.empty();
    });
    const UserRankEntry& first = GetRankLists().users.front();
    // Any of the three counts will do: a player with no wins, two losses and no draws passes,
    // while a record that never arrived adds up to 0.
    EXPECT_GT(first.wins + first.losses + first.draws, 0u) << "the ladder's record comes in its category";
    // The extra second is spent only when a picture is wanted.
    if (const char* folder = std::getenv("SCENE_PICTURES")) {
        player.Wait(1'000);
        player.SavePng(std::string(folder) + "/lrank.png");
    }
    player.Click("close");
    player.WaitForPage(Page::kRoomList);
}

TEST_F(Rankings, TheServerEndingTheSessionLeadsBackToTheRoomList)
{
    EnterChannel();
    player.Click("ranking");
    player.WaitUntil("the rankings", [] { return IsCurrentTask(kRankingTask) && IsPageShown("RANK"); });
    player.WaitUntil("a page of users", [] {
        const FrWnd* frame = GetUIManager()->FindVisibleControl("frame");
        return frame && frame->GetText().starts_with("Average strokes");
    });
    EXPECT_EQ(GetRankLists().users.size(), 22u);

    // Nothing is clicked from here on, so the client has to find its way back to the room list by
    // itself.
    game.Server().EndRankingSessions();
    player.WaitForPage(Page::kRoomList);
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_FALSE(IsLinkUp(Link::Ranking)) << "nothing more of the ranking server reaches the lobby";
}

} // namespace
