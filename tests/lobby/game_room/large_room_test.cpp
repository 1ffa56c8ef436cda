// The thirty-player rooms: the guild battle's header and invitation, and the standings of a running round.
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "lobby/core/shown_page.h"
#include "lobby/pages/game_room/guild_header.h"
#include "lobby/pages/game_room/ranking_lists.h"
#include "platform/keys.h"
#include "round/score/score_card_dialog.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/list_box.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kOwnGuild = 5, kGuildA = 6, kGuildB = 7;

// With the defaults a member is free: in no room and with no look bit set. A room number makes it
// busy, and UserLook::kAway makes it away.
LobbyUserEntry Member(UserNumber number, uint32_t guild, uint8_t room = kNoRoom, uint8_t look = 0)
{
    LobbyUserEntry user;
    user.userNumber = number;
    user.guild.id = guild;
    user.roomNumber = room;
    user.look.bits = look;
    return user;
}

TEST(GuildInvitation, GoesToEveryMemberOfAGuildWithEnoughFreeMembers)
{
    // Guild A has two free members and one busy one; guild B one free and one away.
    const std::map<UserNumber, LobbyUserEntry> users = {
        {1, Member(1, kGuildA)},
        {2, Member(2, kGuildA, 4)},
        {3, Member(3, kGuildB)},
        {4, Member(4, kGuildA)},
        {5, Member(5, kOwnGuild)},
        {6, Member(6, 0)},
        {7, Member(7, kGuildB, kNoRoom, UserLook::kAway)},
    };
    // With two free members asked for, guild A passes through users 1 and 4, and its busy user 2
    // is invited along with them. Guild B has only user 3 free, because 7 is away.
    EXPECT_EQ(ChooseGuildInvitees(users, kOwnGuild, 2), (std::vector<UserNumber>{1, 2, 4}));
    // One free member is enough for guild B as well, and then the away user 7 comes along. User 5
    // of the own guild and user 6, who has guild 0, stay out at any threshold.
    EXPECT_EQ(ChooseGuildInvitees(users, kOwnGuild, 1), (std::vector<UserNumber>{1, 2, 3, 4, 7}));
    EXPECT_EQ(ChooseGuildInvitees(users, kOwnGuild, 3), std::vector<UserNumber>());
    // Seen from guild A, the own guild is just another guild, so user 5 is invited and the members
    // of A are not.
    EXPECT_EQ(ChooseGuildInvitees(users, kGuildA, 1), (std::vector<UserNumber>{3, 5, 7}));
}

TEST(RankingRows, TellTheHoleThatEachPlayerIsOn)
{
    // The third hole is played first here, so a player on hole 3 is shown on the 1st and one on
    // hole 2 on the 3rd. The rows show the place in this order, not the hole's own number. Hole 0
    // means the end and outweighs even Left, while Finished outweighs whatever hole is still
    // recorded.
    const std::array<uint8_t, kCourseHoles> order = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const struct {
        RoomPlayerStatus status;
        uint8_t hole;
        std::string shown;
    } cases[] = {
        {RoomPlayerStatus::Playing, 3, FormatLocal("%d홀"_ko, 1)},
        {RoomPlayerStatus::Playing, 2, FormatLocal("%d홀"_ko, 3)},
        {RoomPlayerStatus::Finished, 2, "Fim"},
        {RoomPlayerStatus::Playing, 0, "Fim"},
        {RoomPlayerStatus::Left, 1, "Fora"},
        {RoomPlayerStatus::Left, 0, "Fim"},
    };
    for (const auto& c : cases) {
        RoomPlayerRecord player;
        player.status = c.status;
        player.currentHole = c.hole;
        // The casts are needed for the message: a scoped enum has no stream output, and a uint8_t
        // would print as a character.
        EXPECT_EQ(RankingHoleStatus(player, order), c.shown) << int(c.status) << " " << int(c.hole);
    }
}

// The rig is a protected base, so each test, which is a class derived from this fixture, calls the
// rig's methods as its own.
class LargeRoomResults : public testing::Test, protected LobbyRig {
protected:
    /// Twelve players, the own one among them, each a little further behind.
    void EnterRound(GameMode mode)
    {
        EnterRoom(1, mode);
        CGameInfo& game = Game();
        game.round.mode = mode;
        game.round.holeCount = 9;
        game.round.holeOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // Emptied first, so that player n stands at index n and the slot stored below for that
        // user is right.
        game.room.players.clear();
        for (UserNumber n = 0; n < 12; ++n) {
            RoomPlayerRecord& player = game.room.players.emplace_back();
            player.userNumber = kOwnUser + n;
            player.nickname = FormatText("golfer%d", n);
            player.giveUpRank = 30;
            // The scores run from 12 for the own player down to 1 for the last, and the lowest
            // score leads.
            player.scoreTotal = static_cast<int32_t>(12 - n); // the last is ahead
            player.currentHole = 4;
            // Players 2, 5, 8 and 11 get team 7, so the leader is among those with the odd byte;
            // the others get 0 or 1.
            player.team = static_cast<uint8_t>(n % 3 == 2 ? 7 : n % 2); // a team byte out of range too
            game.room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
        }
        // With a score of 9 this player would stand ninth of the twelve; having left must put the
        // row last instead.
        game.room.players[3].status = RoomPlayerStatus::Left;
        game.room.players[3].giveUpRank = 20; // as leaving makes it
        // Shown only once the round, the players and their slots are in place, so the page opens
        // on the complete state.
        ShowPage(Page::kLargeRoomResults);
        // Drops what entering the room and opening the page sent, so that a test's own TakeSent()
        // sees only what it caused.
        TakeSent();
    }

    bool IsInSight(std::string_view path) { return Manager().FindVisibleControl(path) != nullptr; }

    // Each row carries its user number as data. Less kOwnUser, that is the n of EnterRound: 0 for
    // the own player, 11 for the leader.
    std::vector<int> Ranking()
    {
        std::vector<int> users;
        for (const FrListItem* row : Find<FrListBox>("ranking").GetItems())
            users.push_back(static_cast<int>(row->data.AsUint() - kOwnUser));
        return users;
    }

    void Keep(std::string_view name)
    {
        // Pictures are written only when the environment variable names a folder; otherwise this
        // does nothing, and no check depends on it.
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            SavePng(FormatText("%s/%s.png", folder, name));
    }
};

TEST_F(LargeRoomResults, RanksThePlayersAndOpensTheScoreCardOfTheChosenOne)
{
    EnterRound(GameMode::TeamTournament);
    ASSERT_TRUE(IsInSight("ranking"));
    const std::vector<int> ranking = Ranking();
    ASSERT_EQ(ranking.size(), 12u);
    EXPECT_EQ(ranking.front(), 11) << "the lowest score";
    EXPECT_EQ(ranking.back(), 3) << "who left loses the place";
    EXPECT_FALSE(Find("score").IsEnabled());
    Keep("large_room_results");

    const auto& list = Find<FrListBox>("ranking");
    const Rect first = list.GetItemRect(*list.GetItem(0));
    Frame(0.6f);
    ClickAt({first.x + first.width / 2, first.y + first.height / 2});
    Settle();
    ASSERT_TRUE(Find("score").IsEnabled());
    Frame(1.3f);
    Click("score");
    Settle();
    // The card is reached as the parent of its cancel button; the cast gives null if that button
    // belongs to another kind of form.
    const auto* card = dynamic_cast<const FrScoreDlg*>(Find("score.cancel").GetParent());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShownUsers(), std::vector<UserNumber>{kOwnUser + 11});
}

TEST_F(LargeRoomResults, APairsScoreCardWithNoPairChosenShowsTheOwnPair)
{
    Game().lobby.currentRoom.mode = GameMode::GuildBattle;
    GuildBattleState& battle = Game().room.guildBattle;
    // The pairs are filled in before EnterRound opens the page, so that the list has a second row
    // to click later.
    battle.pairs = {{{}, 1, kOwnUser + 2, kOwnUser + 3}, {{}, 2, kOwnUser + 4, kOwnUser + 5}};
    // The own pair is number 3 and is not among the pairs of the table, so the card below can only
    // have it from here.
    battle.ownPair = {{}, 3, kOwnUser, kOwnUser + 1};
    EnterRound(GameMode::GuildBattle);
    EXPECT_FALSE(Find("score").IsEnabled()) << "until a pair is clicked";

    // The second row's pair has left the table: the right click chooses nothing, and the card still opens.
    std::next(battle.pairs.begin())->number = 9;
    const auto& list = Find<FrListBox>("guildranking");
    const Rect second = list.GetItemRect(*list.GetItem(1));
    Frame(0.6f);
    ClickAt({second.x + second.width / 2, second.y + second.height / 2}, MouseButton::kRight);
    Settle();
    const auto* card = dynamic_cast<const FrScoreDlg*>(Find("score.cancel").GetParent());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ShownUsers(), (std::vector<UserNumber>{kOwnUser, kOwnUser + 1}));
}

TEST_F(LargeRoomResults, TheResultWindowCloses20SecondsAfterOpeningHoweverOftenTheResultComes)
{
    EnterRound(GameMode::Tournament);
    Game().aftermath.showResults = true;
    TellLobby<LM_SHOW_RESULTS>();
    Settle();
    ASSERT_TRUE(IsInSight("result"));
    // The window is 15 seconds old when the second message comes. It is still there at 19 and gone
    // at 21; if the message restarted the time, it would stay until 35.
    Wait(15.0f);
    TellLobby<LM_SHOW_RESULTS>(); // the room's list finds nobody playing any more
    Wait(4.0f);
    EXPECT_TRUE(IsInSight("result"));
    Wait(2.0f);
    EXPECT_FALSE(IsInSight("result"));
    EXPECT_TRUE(IsPageShown(Page::kLargeRoom)) << "back in the waiting room";
}

TEST_F(LargeRoomResults, AGuildBattleShowsItsPairsAndItsGaugeAndGivingUpIsConfirmed)
{
    Game().lobby.currentRoom.mode = GameMode::GuildBattle;
    GuildBattleState& battle = Game().room.guildBattle;
    battle.pairs = {{{}, 1, kOwnUser, kOwnUser + 1}, {{}, 2, kOwnUser + 2, 999}}; // 999 has no slot
    battle.scores = {3, 5};
    EnterRound(GameMode::GuildBattle);
    EXPECT_FALSE(IsInSight("ranking"));
    ASSERT_TRUE(IsInSight("guildranking"));
    // The pair with the unknown user 999 still gets its row.
    EXPECT_EQ(Find<FrListBox>("guildranking").GetItemCount(), 2);
    const auto& gauge = Find<FrGaugeBar>("score_gb");
    // Each side counts one point more than it has, so 3 to 5 fills 4 parts of 10. By the same sum
    // 0 to 0 would stand at 1 of 2, the middle.
    EXPECT_EQ(gauge.GetTargetValue(), 3 + 1) << "of 3 + 5 + 2";
    TellLobby<LM_GUILD_SCORE>(int16_t{4}, int16_t{1});
    EXPECT_EQ(gauge.GetTargetValue(), 4 + 1) << "of 4 + 1 + 2";
    Frame();
    Keep("guild_battle_results");

    Frame(1.3f);
    Click("close");
    Settle();
    // Closing has only raised the question. Enter must not answer it with yes, so the question is
    // still open and nothing has been sent.
    Tap(Key::kEnter);
    Settle();
    EXPECT_TRUE(IsInSight("tolobby.yes")) << "Enter alone gives nothing up";
    EXPECT_EQ(TakeSent(), Sent()) << "not before the player confirms";
    Frame(1.3f);
    Click("tolobby.yes");
    Settle();
    // The whole list is compared, so leaving is sent exactly once and with nothing beside it.
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::LeaveRoom, {0}}}));
}

} // namespace
