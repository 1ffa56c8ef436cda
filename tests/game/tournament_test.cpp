// The thirty-player rooms of the tournament channel with the regulars: the long list of the waiting room, a round
// played with the field until the game time runs out, and the lobby's ranking, results, awards, score card and new
// record.
#include "devkit/player/sample_game.h"

#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/score/result_dialog.h"
#include "round/score/score_card_dialog.h"
#include "round/score/tournament_award_dialog.h"
#include "round/widgets/running_round.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"
#include "ui/ui.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

/// A round of this many holes is the shortest whose places win medals.
constexpr uint8_t kMedalHoles = 9;
constexpr uint32_t kRoundPatienceMs = 3'600'000;

CGolfRule* Rule()
{
    CGolfTask* task = CurrentGolfTask();
    return task ? dynamic_cast<CGolfRule*>(task->GetMain()) : nullptr;
}

bool OwnTurnToAim()
{
    const CGolfRule* rule = Rule();
    const RoundDocument* round = RunningRound();
    return rule && round && round->stateBits == RS_AIM && round->currentSlot == rule->context.ownSlot &&
           !rule->wait.Waiting();
}

bool IsShown(std::string_view name)
{
    return GetUIManager()->FindVisibleControl(name) != nullptr;
}

/// All the experience of a level bar, in tenths: that of every level below it and the bar's own.
int64_t LifetimeTenths(int level, int tenths)
{
    return int64_t{level > 0 ? GetPlayerLevel(static_cast<size_t>(level - 1)).cumulative : 0} * 10 + tenths;
}

/// Whether `above` is drawn after `below`: among the children of their nearest common parent, its own line comes later.
bool IsDrawnOver(const FrWnd& above, const FrWnd& below)
{
    std::vector<const FrWnd*> belowLine;
    for (const FrWnd* window = &below; window; window = window->GetParent())
        belowLine.push_back(window);
    const FrWnd* child = &above;
    for (const FrWnd* window = above.GetParent(); window; child = window, window = window->GetParent()) {
        const auto common = std::find(belowLine.begin(), belowLine.end(), window);
        if (common == belowLine.end())
            continue;
        if (common == belowLine.begin())
            return true;
        const auto& children = window->GetChildren();
        const auto indexOf = [&](const FrWnd* wanted) {
            return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == wanted; });
        };
        return indexOf(child) > indexOf(*(common - 1));
    }
    return false;
}

class LargeRoom : public testing::Test {
protected:
    const RoomPlayerRecord* OwnCard()
    {
        const CGameInfo& game = player.Game();
        return FindBy(game.room.players, &RoomPlayerRecord::userNumber, game.user.info.userNumber);
    }

    /// Whether the own player has finished the first hole of the order, so that the field's standings have come.
    bool PastTheFirstHole() { return OwnCard() && OwnCard()->currentHole != player.Game().round.holeOrder[0]; }

    void Photograph(std::string_view name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(std::string(folder) + "/" + std::string(name) + ".png");
    }

    /// From the log-in to the waiting room of that room of the tournament channel.
    void EnterRoom(std::string_view title) { walk.ToTournamentRoom(title); }

    /// Ready: the regular who holds the room starts the round, which loads.
    void StartRound()
    {
        player.Click("start");
        player.WaitUntil("the round", [] { return CurrentGolfTask() && CurrentGolfTask()->IsStarted(); });
    }

    /// The own holes until `done`, each shot as a person plays it; the rank board once, after a hole.
    void PlayUntil(std::string_view what, const std::function<bool()>& done)
    {
        player.WaitUntil(
            what,
            [&] {
                if (done())
                    return true;
                if (!CurrentGolfTask())
                    throw std::runtime_error("the round ended early");
                if (RunningRound()->stateBits == RS_SCORE_BOARD && IsShown("rankex") && !m_sawPodium) {
                    m_sawPodium = true;
                    player.Wait(1'000);
                    Photograph(m_name + "-podium");
                }
                if (OwnTurnToAim() && IsShown("rank") && !m_sawRankBoard && PastTheFirstHole()) {
                    m_sawRankBoard = true;
                    player.Wait(1'500);
                    Photograph(m_name + "-rank-board");
                }
                if (OwnTurnToAim())
                    walk.Shoot();
                return false;
            },
            kRoundPatienceMs);
    }

    /// The result window shows the own card, and its bar counts in the experience of the lobby's result (80).
    void ExpectOwnResultCounted()
    {
        const auto* window = dynamic_cast<const FrResultDlg*>(GetUIManager()->FindVisibleControl(
            player.Game().round.mode == GameMode::Tournament ? "result" : "result_team"));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->ShownPlayer(), nullptr);
        EXPECT_EQ(window->ShownPlayer()->userNumber, player.Game().user.info.userNumber);
        player.WaitUntil("the experience counted in", [&] {
            return (!IsShown("result") && !IsShown("result_team")) ||
                   (!window->IsAwaitingResult() && !window->IsCounting());
        });
        ASSERT_TRUE(IsShown("result") || IsShown("result_team")) << "the window stays while it counts";
        const RoundStatsRecord& own = player.Game().user.stats;
        const int64_t gain = player.Game().room.results.stats[0].experience;
        EXPECT_GT(gain, 0);
        const ExperienceBar& bar = window->GetBar();
        EXPECT_EQ(LifetimeTenths(bar.level, bar.experience),
                  LifetimeTenths(window->GetStartLevel(), static_cast<int>(own.experience) * 10) + gain * 10);
    }

    /// The award window names six winners, each of the room.
    void ExpectSixWinners()
    {
        ASSERT_TRUE(IsShown("award"));
        const auto* window = dynamic_cast<const FrAwardDlg*>(GetUIManager()->FindVisibleControl("award"));
        ASSERT_NE(window, nullptr);
        std::set<UserNumber> winners;
        for (const AwardTable::Award& award : player.Game().room.results.awards.winners) {
            const RoomPlayerRecord* card =
                FindBy(player.Game().room.players, &RoomPlayerRecord::userNumber, award.userNumber);
            ASSERT_NE(card, nullptr) << award.userNumber;
            EXPECT_EQ(window->WinnerText(award.userNumber), card->nickname.View());
            winners.insert(award.userNumber);
        }
        EXPECT_EQ(winners.size(), 6u) << "the first six places";
        // Thirty players over nine holes give the first place gold and the second silver, whose labels stand by them
        // however late the server's table came.
        EXPECT_TRUE(IsShown("award.sgold"));
        EXPECT_TRUE(IsShown("award.ssilver"));
    }

    /// The lobby's score card, once it is open.
    FrScoreDlg& ScoreCard()
    {
        // The card holds its close button; the page has a button of the card's name.
        for (FrWnd* window = &player.WaitFor("score.cancel"); window; window = window->GetParent())
            if (auto* card = dynamic_cast<FrScoreDlg*>(window))
                return *card;
        throw std::runtime_error("no score card");
    }

    /// The own pair's card from the results page's pairs: both of its players.
    void LookAtOwnPairsCard(std::string_view picture)
    {
        const MatchPair& own = player.Game().room.guildBattle.ownPair;
        const MatchPair* pair = nullptr;
        for (const MatchPair& each : player.Game().room.guildBattle.pairs)
            if (each.first == own.first || each.second == own.first)
                pair = &each;
        ASSERT_NE(pair, nullptr) << "the own pair is listed";
        player.ClickRow("guildranking", [&](const FrListItem& row) { return row.data.AsUint() == pair->number; });
        player.Click("score");
        EXPECT_EQ(ScoreCard().ShownUsers(), (std::vector<UserNumber>{pair->first, pair->second}));
        player.Wait(1'000);
        Photograph(m_name + "-" + std::string(picture));
        player.Click("score.cancel");
        player.WaitUntil("the card to close", [] { return !IsShown("score.cancel"); });
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    StandInServer& server = game.Server();
    Walk walk{player, "", &server};
    std::string m_name = "tournament";
    bool m_sawRankBoard = false, m_sawPodium = false;
};

TEST_F(LargeRoom, ATournamentWithTheRegularsEndsWhenTheTimeRunsOutWithTheResultsInTheLobby)
{
    EnterRoom("Saturday Cup");
    player.WaitUntil("the field", [&] { return player.Game().lobby.roomPlayers.size() == 30; });
    player.Wait(1'500);
    Photograph(m_name + "-waiting-room");
    StartRound();
    ASSERT_EQ(player.Game().round.holeCount, kMedalHoles);
    EXPECT_EQ(player.Game().room.players.size(), 30u) << "a card for everybody";

    // Two holes, so that the regulars have finished one.
    const uint8_t thirdHole = player.Game().round.holeOrder[2];
    PlayUntil("two holes finished", [&] { return OwnCard() && OwnCard()->currentHole == thirdHole; });
    const auto regularsOnTheirWay = std::count_if(player.Game().room.players.begin(), player.Game().room.players.end(),
                                                  [](const RoomPlayerRecord& card) { return card.rankValue != 0; });
    EXPECT_GT(regularsOnTheirWay, 0) << "the field's standings came";

    server.RunOutTournamentTime();
    player.WaitUntil(
        "the round's end", [] { return !CurrentGolfTask() || IsShown("award"); }, kRoundPatienceMs);
    if (CurrentGolfTask()) {
        player.Wait(1'000);
        Photograph(m_name + "-award-form");
    }
    player.WaitForPage(Page::kLargeRoomResults);
    for (const RoomPlayerRecord& card : player.Game().room.players)
        EXPECT_NE(card.status, RoomPlayerStatus::Playing) << card.nickname.View();
    EXPECT_EQ(OwnCard()->holeStrokeCount[thirdHole - 1], player.Game().round.par[thirdHole - 1] + 5)
        << "the holes left count five over par";

    try {
        player.WaitUntil("the results", [] { return IsShown("result") && IsShown("award"); });
    } catch (...) {
        Photograph(m_name + "-stuck");
        std::fprintf(stderr, "No results: arrived %d, to be shown %d, result window %d, award window %d\n",
                     player.Game().room.results.HasArrived(), player.Game().aftermath.showResults, IsShown("result"),
                     IsShown("award"));
        throw;
    }
    player.Wait(1'500);
    Photograph(m_name + "-results");
    EXPECT_TRUE(player.Game().room.results.HasArrived());
    ExpectOwnResultCounted();
    ExpectSixWinners();

    // Under the result windows the ranking, with the medals; the score card of a chosen player.
    player.Click("result.ok");
    player.Click("award.ok");
    player.WaitUntil("the windows to close", [] { return !IsShown("result") && !IsShown("award"); });
    player.Wait(1'000);
    Photograph(m_name + "-ranking");
    // The own card, with the whole round on it.
    const UserNumber own = player.Game().user.info.userNumber;
    player.ClickRow("ranking", [&](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == own; });
    player.Click("score");
    EXPECT_EQ(ScoreCard().ShownUsers(), std::vector<UserNumber>{own});
    player.Wait(1'000);
    Photograph(m_name + "-score-card");

    player.WaitForPage(Page::kLargeRoom);
    player.WaitFor("new_record");
    player.Wait(2'500);
    Photograph(m_name + "-new-record");
    const FrWnd* list = GetUIManager()->FindVisibleControl("user");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsDrawnOver(player.WaitFor("new_record"), *list)) << "over the waiting room's list";
    // The note tells of the best that the server now keeps, which the own record holds.
    const uint8_t course = player.Game().round.course;
    const int8_t* best = nullptr;
    for (const stand_in::User& user : server.GetWorld().users)
        if (user.info.userNumber == player.Game().user.info.userNumber)
            best = FindValue(user.courseBests, course);
    ASSERT_NE(best, nullptr) << "a first best on the course";
    ASSERT_LT(course, player.Game().user.courseRecords.size());
    EXPECT_EQ(player.Game().user.courseRecords[course].bestScore, *best);
    player.Click("new_record.ok");
    player.WaitUntil("the note to close", [] { return !IsShown("new_record"); });
}

TEST_F(LargeRoom, AGuildBattlePlayedToItsEndShowsThePairsWhileTheOthersPlayOnAndThenTheTeamResult)
{
    m_name = "guild-battle";
    EnterRoom("Guild clash");
    player.WaitUntil("both guilds", [&] { return player.Game().lobby.roomPlayers.size() == 6; });
    player.Wait(1'500);
    Photograph(m_name + "-waiting-room");
    StartRound();
    ASSERT_EQ(player.Game().room.guildBattle.pairs.size(), 3u);
    EXPECT_NE(player.Game().room.guildBattle.ownPair.second, 0u) << "Alex has a partner of the other guild";

    PlayUntil("the round's end", [] { return !CurrentGolfTask(); });
    player.WaitForPage(Page::kLargeRoomResults);
    player.Wait(1'500);
    Photograph(m_name + "-pairs");
    const auto& cards = player.Game().room.players;
    const auto playing = std::count_if(cards.begin(), cards.end(), [](const RoomPlayerRecord& card) {
        return card.status == RoomPlayerStatus::Playing;
    });
    if (playing > 0) {
        // The own pair's score card, while the others play on.
        LookAtOwnPairsCard("pair-card");
        server.RunOutTournamentTime();
    }
    player.WaitUntil("the results", [] { return IsShown("result_team") && IsShown("award"); });
    player.Wait(1'500);
    Photograph(m_name + "-results");
    for (const RoomPlayerRecord& card : cards)
        EXPECT_NE(card.status, RoomPlayerStatus::Playing) << card.nickname.View();
    ExpectOwnResultCounted();

    // Under the result windows, the own pair's card with the round's last holes.
    player.Click("result_team.ok");
    player.Click("award.ok");
    player.WaitUntil("the windows to close", [] { return !IsShown("result_team") && !IsShown("award"); });
    LookAtOwnPairsCard("pair-card-at-the-end");
}

TEST_F(LargeRoom, ATeamTournamentsWaitingRoomCountsBothTeams)
{
    m_name = "team-tournament";
    EnterRoom("Red against blue");
    player.WaitUntil("both teams", [&] { return player.Game().lobby.roomPlayers.size() == 6; });
    EXPECT_TRUE(IsShown("30_team_num"));
    EXPECT_FALSE(IsShown("30_guild_num"));
    player.Wait(1'500);
    Photograph(m_name + "-waiting-room");
}

} // namespace
