// The rank boards of the thirty-player rounds, made by the score boards actor from the sample content's golf.xml over
// a room of thirty players.
#include "engine/core/images/dib.h"
#include "gamedata/lobby/lobby_state.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/score/rank_boards.h"
#include "round/widgets/round_overlays.h"
#include "support/packets/packet_trap.h"
#include "support/round_score/emblem_pictures.h"
#include "support/round_score/rank_rig.h"
#include "task/actor_registry.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/area.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/scroll_bar.h"

#include <gtest/gtest.h>

namespace {

// An item's data is a slot in the room, not a user number. Rows whose slot has no player are
// skipped, so the result can be shorter than the list; a test that relies on row positions should
// check its size first.
std::vector<UserNumber> RowUsers(RoomState& room, const FrListBox& list)
{
    std::vector<UserNumber> users;
    for (const FrListItem* item : list.GetItems())
        if (const RoomPlayerRecord* player = room.Player(static_cast<size_t>(item->data.AsInt())))
            users.push_back(player->userNumber);
    return users;
}

/// Pixels that differ from the first one of the row, across the rectangle.
int InkIn(const VDib& screen, const Rect& rect)
{
    // The top left pixel is taken as the background, so the rectangle has to start on empty
    // ground. Were that corner inside a letter, the count would be of the background instead.
    int ink = 0;
    const uint32_t ground = RgbAt(screen, static_cast<int>(rect.x), static_cast<int>(rect.y));
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            ink += RgbAt(screen, x, y) != ground;
    return ink;
}

/// The round's screen, which tells where the top-hole marker was last drawn.
class CMarkerScreen : public IActor {
    DECLARE_CLASS(CMarkerScreen, IActor);

public:
    // Static because the task creates the actor by its class name and the test holds no pointer to
    // it. The value outlives the test, so a test sets it before each run that depends on it.
    static inline int32_t markerX = 0;

    void OnMessage(const ActorMessage& message) override
    {
        if (message.code != SM_TOP_HOLE_VALUES)
            return;
        // The message carries pointers to the asker's variables, and writing through them is the
        // answer.
        const auto [x, y] = Unpack<SM_TOP_HOLE_VALUES>(message);
        *x = markerX;
        *y = 200;
    }
};
REGISTER_ACTOR(CMarkerScreen);

class CMarkerTask : public CTask {
    DECLARE_CLASS(CMarkerTask, CTask);

    // The class is looked up by name, which is why the actor has to be registered before a task
    // can create it.
    void OnCreate() override { CreateActor("CMarkerScreen", "Screen"); }
};
REGISTER_CLASS(CMarkerTask);

} // namespace

TEST(RankBoards, TheTournamentBoardSortsItsRowsNamesTheLeaderAndFoldsByItsSizeButton)
{
    RankRig rig;
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetList(), nullptr);
    FrListBox& list = *board->GetList();
    ASSERT_EQ(list.GetItemCount(), 30);
    EXPECT_EQ(rig.score->GetSecondBoard(), nullptr);
    EXPECT_EQ(rig.score->GetGuildBoard(), nullptr);
    EXPECT_EQ(board->GetScreenRect().x + board->GetScreenRect().width, 800.0f) << "at the view's right edge";

    // Three players share the best score; the one with the most Zel leads alone and tops the list.
    const std::vector<UserNumber> users = RowUsers(rig.Game().room, list);
    // RowUsers drops rows without a player, so the full count shows that each of the 30 rows has
    // one and that positions in `users` are row numbers.
    ASSERT_EQ(users.size(), 30u);
    EXPECT_EQ(users.front(), RankRig::kFirstUser + 22);
    EXPECT_EQ(board->GetLeader(), RankRig::kFirstUser + 22);
    for (size_t i = 1; i < users.size(); ++i) {
        // User numbers run on from kFirstUser in slot order, so the difference is the player's
        // slot.
        const RoomPlayerRecord& above = rig.Player(users[i - 1] - RankRig::kFirstUser);
        const RoomPlayerRecord& below = rig.Player(users[i] - RankRig::kFirstUser);
        // Asks that the lower row does not belong before the upper one. Put this way round, two
        // rows that compare equal pass in either order.
        EXPECT_FALSE(CompareRankRows(below, above)) << "row " << i;
        EXPECT_LE(above.rank, below.rank);
    }
    rig.Run(0.2f);
    EXPECT_EQ(board->Billboard().GetText(), "Player22 leads with a score of -5");
    rig.KeepPicture("rank_board");

    // The rows carry their cells; in the folded board nothing is drawn.
    const Rect listRect = list.GetScreenRect();
    const VDib screen = rig.Capture();
    // The offsets are those of the cells within a row: the nickname starts 60 pixels in and the
    // progress 240. The thresholds only ask that text was drawn, not which text.
    EXPECT_GT(InkIn(screen, {listRect.x + 60, listRect.y + 2, 100, 14}), 20) << "the first row's nickname";
    EXPECT_GT(InkIn(screen, {listRect.x + 240, listRect.y + 2, 30, 14}), 5) << "its progress";

    // A tie at the top names nobody: the board counts the players instead.
    rig.Player(11).zelTotal = rig.Player(22).zelTotal;
    // The record was changed directly, without a message, so the ranks are recomputed by hand.
    // Player 11 already had the score of player 22 and now has its Zel too, which leaves no single
    // leader.
    board->RecomputeRanks();
    EXPECT_EQ(board->GetLeader(), kNoUser);
    board->Update(0.1f);
    EXPECT_EQ(board->Billboard().GetText(), "30 players are playing.");

    EXPECT_EQ(board->GetSizeMode(), 1);
    EXPECT_EQ(listRect.height, 90.0f);
    // The button goes round from 1 to 2, then 0, then back to 1. The list's rectangle is asked for
    // afresh after each press, since `listRect` is a copy taken before the first one.
    for (const auto& [mode, height] : {std::pair{2, 180.0f}, {0, 0.0f}, {1, 90.0f}}) {
        rig.Click("rank.size");
        rig.Wait(1.2f); // a button rests after each press
        EXPECT_EQ(board->GetSizeMode(), mode);
        EXPECT_EQ(list.GetScreenRect().height, height) << "size mode " << mode;
    }
}

TEST(RankBoards, CentreScrollsToTheOwnRowWithinTheList)
{
    RankRig rig;
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    rig.Run(0.1f);
    FrListBox& list = *board->GetList();
    const std::vector<UserNumber> users = RowUsers(rig.Game().room, list);
    // The position of the own user's row in the sorted list. std::find gives the end for a user
    // who is not there, which would make this 30.
    const auto own = static_cast<int>(std::find(users.begin(), users.end(), RankRig::kFirstUser + 4) - users.begin());
    rig.Click("rank.center");
    rig.Wait(1.2f);
    // Five of the 30 rows are in view, so the last scroll position is 30 - 5 = 25. Two rows above
    // the own one put it in the middle: row 10 gives position 8 and shows rows 8 to 12. Near
    // either end the clamp wins, and row 1 gives 0, not -1.
    EXPECT_EQ(list.GetScrollBar().GetPos(), std::clamp(own - 2, 0, 25));

    // The own user missing from the room: its index is the count, and the bar stops at the last page.
    rig.Game().user.info.userNumber = 9999;
    rig.Click("rank.center");
    EXPECT_EQ(list.GetScrollBar().GetPos(), 25);
}

TEST(RankBoards, MedalsAreWorkedOutWhenTheStatusChanges)
{
    RankRig rig;
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    // Thirty players over nine holes: gold for the first, silver for the second.
    EXPECT_EQ(board->GetPainter().MedalOf(22), AwardGrade::Gold);
    EXPECT_EQ(board->GetPainter().MedalOf(11), AwardGrade::Silver);
    // A slot that names no player is a valid question and gets no medal.
    EXPECT_EQ(board->GetPainter().MedalOf(kNoPlayerSlot), AwardGrade::None);

    rig.Player(3).scoreTotal = -20;
    EXPECT_EQ(board->GetPainter().MedalOf(3), AwardGrade::None) << "until the change is reported";
    // The painter answers from medals worked out earlier, so the new score counts only after this
    // message. At -20 player 3 passes the -5 of player 22, which drops to silver, and the list is
    // sorted again in the same step.
    rig.score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
    EXPECT_EQ(board->GetPainter().MedalOf(3), AwardGrade::Gold);
    EXPECT_EQ(board->GetPainter().MedalOf(22), AwardGrade::Silver);
    EXPECT_EQ(RowUsers(rig.Game().room, *board->GetList()).front(), RankRig::kFirstUser + 3);
}

TEST(RankBoards, ProgressWords)
{
    RankRig rig;
    RoomPlayerRecord player;
    struct Case {
        RoomPlayerStatus status;
        uint8_t hole;
        // The word for a player who left. When it is empty, as in the last case, the player's
        // progress is shown instead.
        std::string_view left;
        std::string expected;
    };
    // The order is 7, 2, 9, 4, ...: hole 9 is the third played.
    const Case cases[] = {
        {RoomPlayerStatus::Playing, 9, "Fora", "3"},   {RoomPlayerStatus::Finished, 9, "Fora", "Fim"},
        {RoomPlayerStatus::Playing, 0, "Fora", "Fim"}, {RoomPlayerStatus::Playing, 19, "Fora", "Fim"},
        {RoomPlayerStatus::Left, 200, "Fora", "Fim"},  {RoomPlayerStatus::Left, 9, "Fora", "Fora"},
        {RoomPlayerStatus::Left, 9, "", "3"},
    };
    for (const Case& c : cases) {
        player.status = c.status;
        player.currentHole = c.hole;
        EXPECT_EQ(ProgressText(rig.Game(), player, "Fim", c.left), c.expected)
            << "status " << static_cast<int>(c.status) << ", hole " << int{c.hole};
    }
}

TEST(RankBoards, TheBillboardHoldsAndScrollsTipsByPriorityAndReturnsToItsLine)
{
    RankRig rig;
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    rig.score->OnMessage(MakeMessage<SCORE_LAST_HOLE>());
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Hold);
    EXPECT_EQ(board->Billboard().GetText(), "The last hole: give it all you have!");
    // A larger number is a lower priority, so a tip of 3 is turned down while the last hole's line
    // holds the billboard.
    EXPECT_FALSE(board->ShowTip({"less important", 3, false}));
    for (int s = 0; s < 10; ++s)
        board->Update(1.0f);
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Hold) << "ten seconds are not yet over";
    // The hold ends only once its time has passed ten seconds, not on reaching them, so half a
    // second more is needed after the ten whole updates.
    board->Update(0.5f);
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Default);
    // One more update comes before the priority is checked, since putting up the default line is
    // what sets it free.
    board->Update(0.1f);
    EXPECT_EQ(board->Tips().priority, RankBoardTips::kFree) << "the default line frees the billboard";

    // A scrolling line passes twice from the screen's right edge until its end has gone past the board's left.
    ASSERT_TRUE(board->ShowTip({"a scrolling line", 2, true}));
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Scroll);
    int seconds = 0;
    // The limit of 200 stops the loop for a line that never finishes, and the mode check below
    // then fails.
    while (board->Billboard().GetMode() == BillboardMode::Scroll && seconds < 200) {
        board->Update(1.0f);
        ++seconds;
    }
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Default);
    const float width = rig.Manager().GetTextWidth("a scrolling line");
    // One pass covers 239 pixels and the text's own width. A text 90 pixels wide would need 2 x
    // 329 / 30, about 22 seconds. The loop counts whole seconds, which is why the tolerance is so
    // wide.
    EXPECT_NEAR(seconds, 2 * (239 + width) / 30, 2.5) << "two passes at 30 pixels a second";

    rig.score->OnMessage(MakeMessage<SCORE_LAST_HOLE>());
    rig.Run(0.2f);
    rig.KeepPicture("rank_tip");
}

TEST(RankBoards, ASpectatorsCaddieLinesAreAboutTheWatchedPlayer)
{
    RankRig rig;
    PacketTrap server{rig.Folder()};
    server.Connect(Link::Game); // the room's map finds the players online
    CGameInfo& game = rig.Game();
    game.user.info.userNumber = 9999; // watching: not among the room's players
    game.user.info.flags.bits = UserFlags::kObserver;
    // The watched player is set before Load and differs from the own user, so a line naming
    // Player3 can only have come from this number.
    game.user.info.observedUserNumber = RankRig::kFirstUser + 3; // score 5 with the least Zel: the last
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);

    rig.score->OnMessage(MakeMessage<SCORE_RANKS_CHANGED>());
    EXPECT_EQ(board->Billboard().GetText(), "Player3, you are last. Keep going!");
    // Frees the billboard by hand. The line about the last place would otherwise still hold it,
    // and the next tip could be turned down for its priority.
    board->Tips().priority = RankBoardTips::kFree;
    // Holing out at 10 under would leave only the two of -5 with more Zel ahead of the 30th.
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_IN_CHANCE>(-10));
    // The watched player's 5 and the -10 make -5, equal to the best score in the room. With two
    // players still ahead the place goes from 30th to 3rd, and 30 - 3 = 27.
    EXPECT_EQ(board->Billboard().GetText(), "Own, hole this one and you pass 27 players!");
    EXPECT_EQ(board->Billboard().GetMode(), BillboardMode::Scroll);
}

TEST(RankBoards, ThePointerOverABoardOrAnOpenCardKeepsClicksOffTheCourse)
{
    RankRig rig;
    rig.Load();
    const FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    const auto over = [&rig] {
        // Starts at 7, neither of the two answers, so a message that nobody handles cannot pass
        // for a 0 or a 1.
        uint8_t answer = 7;
        rig.score->OnMessage(MakeMessage<SCORE_POINTER_OVER_BOARD>(&answer));
        return answer;
    };
    const Rect rect = board->GetScreenRect();
    // Two pixels left of the board and two below it, outside on both axes. The same point is used
    // again further down, where only the open card can turn the answer to 1.
    rig.MoveTo({rect.x - 2, rect.Bottom() + 2});
    EXPECT_EQ(over(), 0);
    rig.MoveTo({rect.x, rect.y}); // the corner counts
    EXPECT_EQ(over(), 1);

    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(1)); // hides the board and fades the wallpaper in
    EXPECT_FALSE(board->IsVisible());
    EXPECT_EQ(over(), 1) << "a hidden board still counts";
    rig.MoveTo({rect.x - 2, rect.Bottom() + 2});
    EXPECT_EQ(over(), 1) << "while the card's wallpaper is up";
    rig.score->OnMessage(MakeMessage<SCORE_HOLE_CARD>(0));
    EXPECT_EQ(over(), 0);
}

// There is nothing to expect here: the test passes when each mode and player count gets through
// loading, the messages and the drawing. The values lie at or beyond the ends of their ranges,
// where indexes, sums and texts are most likely to go wrong.
TEST(RankBoards, WildRoomValuesDrawWithoutFault)
{
    for (GameMode mode : {GameMode::Tournament, GameMode::TeamTournament, GameMode::GuildBattle})
        for (size_t count : {size_t{0}, size_t{1}, size_t{30}}) {
            RankRig rig(mode, count);
            for (size_t slot = 0; slot < count; ++slot) {
                RoomPlayerRecord& player = rig.Player(slot);
                // 0, 19 and 255 are no holes of a course, while 7 and 9 are in the order of play,
                // so both paths are drawn in the same list.
                player.currentHole = std::array<uint8_t, 5>{0, 19, 255, 7, 9}[slot % 5];
                player.status = slot % 4 == 1 ? RoomPlayerStatus::Left : static_cast<RoomPlayerStatus>(slot % 4);
                player.giveUpRank = static_cast<uint8_t>(slot % 2 ? 0 : 255); // ranks of 30 and wrapped ones
                // Both ends of the 32-bit range, so that the sorting and the team sums meet
                // extreme values in one room.
                player.zelTotal = slot % 3 ? INT32_MIN : INT32_MAX;
                // 7 is neither of the two teams. Code that uses the team as an index has to cope
                // with it.
                player.team = static_cast<uint8_t>(slot % 3 == 2 ? 7 : slot % 2);
                player.rankValue = slot % 6 == 0 ? 255 : 0;
                if (slot == 5)
                    player.nickname = std::string(21, 'W');
            }
            // An empty room may have no pairs, and front() needs at least one.
            if (count)
                rig.Game().room.guildBattle.pairs.front().second = 424242; // a user not in the room
            rig.Load();
            rig.score->OnMessage(MakeMessage<SCORE_GUILD_SCORES>(uint16_t{65535}, uint16_t{0}));
            rig.score->OnMessage(MakeMessage<SCORE_GAVE_UP>(-3));
            rig.score->OnMessage(MakeMessage<SCORE_GAVE_UP>(200));
            for (uint8_t hole : {0, 19, 255})
                rig.score->OnMessage(MakeMessage<SCORE_HOLE_FINISHED>(hole));
            rig.score->OnMessage(MakeMessage<SCORE_HOLE_IN_CHANCE>(-100));
            rig.score->OnMessage(MakeMessage<SCORE_RANKS_CHANGED>());
            rig.Run(0.1f);
            // Players gone from the room leave rows without records, which draw nothing.
            rig.Fill(count / 2);
            rig.score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
            // The two names belong to different boards. Clicking only what is visible lets one
            // loop serve the three modes.
            for (const char* size : {"rank.size", "rank.size", "rank3.size"})
                if (rig.Manager().FindVisibleControl(size)) {
                    rig.Click(size);
                    rig.Run(0.05f);
                }
            if (mode == GameMode::TeamTournament && count == 30)
                rig.KeepPicture("rank_board_team_wild");
        }
}

TEST(RankBoards, TheTeamBoardsSumsTakeInTheLeavers)
{
    RankRig rig(GameMode::TeamTournament, 12);
    rig.Player(0).status = RoomPlayerStatus::Left;
    // For a player who left, the rank comes from this value and the number of players: 12 - 11 =
    // 1.
    rig.Player(0).giveUpRank = 11;
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    // Summed here from the records after Load, which has set the ranks by then. The leaver in slot
    // 0 is included, so a board that left it out would differ in its points.
    TeamSums sums{};
    for (const RoomPlayerRecord& player : rig.Game().room.players) {
        sums[player.team].points += player.rank;
        // Added as unsigned, where a sum past the range wraps round; in signed numbers that would
        // be undefined.
        sums[player.team].zel += static_cast<uint32_t>(player.zelTotal);
    }
    EXPECT_EQ(rig.Player(0).rank, 1) << "12 players less its place key";
    EXPECT_EQ(rig.Game().room.results.teamTotals[kRedTeam].points, sums[kRedTeam].points);
    board->Update(0.1f);
    EXPECT_EQ(board->Billboard().GetText(),
              FormatText("RED %d pts/%d Zel  vs  BLUE %d pts/%d Zel", static_cast<int32_t>(sums[kRedTeam].points),
                         sums[kRedTeam].zel, static_cast<int32_t>(sums[kBlueTeam].points), sums[kBlueTeam].zel));
}

TEST(RankBoards, TheGuildBattleBoardListsThePairsAndTheGuildScores)
{
    RankRig rig(GameMode::GuildBattle);
    rig.Player(4).guildValue = 12;
    rig.Load();
    FrRankForm3* board = rig.score->GetGuildBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->GetList(), nullptr);
    // A row holds two players, so 30 players make 15 rows.
    EXPECT_EQ(board->GetList()->GetItemCount(), 15);
    EXPECT_EQ(board->GetPlayerCount(), 30);
    EXPECT_EQ(board->GetSizeMode(), 1) << "opened with three rows";
    EXPECT_EQ(board->GetList()->GetScreenRect().height, 3.0f * 38);

    rig.score->OnMessage(MakeMessage<SCORE_GUILD_SCORES>(uint16_t{3}, uint16_t{7}));
    EXPECT_EQ(board->GetGuildScores(), (std::array<int32_t, 2>{3, 7}));
    rig.Run(0.3f);
    rig.KeepPicture("rank_guild_board");
    // The own user is in the third pair, whose row is selected.
    const FrListItem* own = board->GetList()->GetItem(2);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->selected);
    EXPECT_EQ(board->Billboard().GetText(), "30 players are playing.");

    // This board folds on the first press from size mode 1, where the tournament board first opens
    // further.
    rig.Click("rank3.size");
    EXPECT_EQ(board->GetList()->GetScreenRect().height, 0.0f);
}

TEST(RankBoards, RowsAndTheGuildLineShowTheGuildsEmblems)
{
    {
        RankRig rig;
        // Made before Load and kept to the end of the block, so that the pictures are in the rig's
        // folder when the boards draw.
        const EmblemPictures emblems(rig.Folder());
        // The guild's id and the version of its emblem. The second rig gives the same pair, 8 and
        // 3, to the second guild, which is why both places expect the colour 0x0000FF.
        rig.Player(22).guild = {8, 3}; // the leader, in the first row
        rig.Load();
        rig.Run(0.3f);
        const VDib screen = rig.Capture();
        const Rect list = rig.score->GetRankBoard()->GetList()->GetScreenRect();
        // The emblem starts 40 pixels right of the list's corner and 3 above it. The further 10
        // and 12 pixels move the sample well inside the picture, away from its edges.
        EXPECT_EQ(RgbAt(screen, static_cast<int>(list.x) + 40 + 10, static_cast<int>(list.y) - 3 + 12), 0x0000FFu)
            << "the first row's guild";
    }
    RankRig rig(GameMode::GuildBattle);
    const EmblemPictures emblems(rig.Folder());
    LobbyRoomEntry& room = rig.Game().lobby.currentRoom;
    room.guildIds = {7, 8};
    room.emblemVersions = {2, 3};
    rig.Load();
    rig.Run(0.3f);
    rig.KeepPicture("rank_emblems");
    const VDib screen = rig.Capture();
    const Rect line = rig.Find<FrArea>("rank3.score_info").GetScreenRect();
    // The guild line has one emblem at 10 pixels and the other at 260, in the order of `guildIds`.
    EXPECT_EQ(RgbAt(screen, static_cast<int>(line.x) + 10 + 10, static_cast<int>(line.y) + 1 + 9), 0xFF0000u);
    EXPECT_EQ(RgbAt(screen, static_cast<int>(line.x) + 260 + 10, static_cast<int>(line.y) + 1 + 9), 0x0000FFu);
    const FrListBox& pairs = *rig.score->GetGuildBoard()->GetList();
    const Rect first = pairs.GetScreenRect();
    EXPECT_EQ(RgbAt(screen, static_cast<int>(first.x) + 45 + 4, static_cast<int>(first.y) + 2 + 4), 0xFF0000u)
        << "the first guild's emblem at half its size beside the first player";
    // Only 18 pixels below the sample before it. Rows are 38 high, so this is still the first row,
    // on its second player's line.
    EXPECT_EQ(RgbAt(screen, static_cast<int>(first.x) + 45 + 4, static_cast<int>(first.y) + 20 + 4), 0x0000FFu);
    room = {};
}

TEST(RankBoards, FlaggedUsersGetTheSecondBoardHiddenUntilAsked)
{
    RankRig rig;
    rig.Game().user.info.flags.bits = 0x02 | 0x04 | 0x08;
    rig.Load();
    EXPECT_EQ(rig.score->GetRankBoard(), nullptr);
    FrRankForm2* board = rig.score->GetSecondBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->IsVisible());
    // -1 switches the board to its other state: the first message shows it and the same message
    // later hides it.
    rig.score->OnMessage(MakeMessage<SCORE_SECOND_BOARD>(-1));
    EXPECT_TRUE(board->IsVisible());
    rig.Run(0.2f);
    rig.KeepPicture("rank_second_board");
    rig.score->OnMessage(MakeMessage<SCORE_SECOND_BOARD>(-1));
    EXPECT_FALSE(board->IsVisible());

    rig.score->OnRelease();
    EXPECT_EQ(rig.score->GetSecondBoard(), nullptr) << "the boards go with the round";
}

TEST(RankBoards, WhileThePlayerAimsTheBoardMakesWayForTheTopHoleMarker)
{
    RankRig rig;
    CTaskManager tasks;
    // The board learns the marker's position by a message, so a task with an actor that answers it
    // has to be running before the rig loads.
    tasks.SwitchTask("CMarkerTask");
    while (!tasks.GetCurrentTask()->IsLoaded())
        tasks.Update(0);
    tasks.Update(0);
    rig.Load();
    FrRankForm* board = rig.score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    // Where the board's left edge rests when it is fully in the 800-pixel view.
    const float limit = 800 - board->GetScreenRect().width;
    // Places the marker, lets the given time pass and returns the board's left edge. The board
    // stays where it is between calls, so the checks below build on each other and their order
    // matters.
    const auto aimFor = [&](int32_t marker, float seconds) {
        CMarkerScreen::markerX = marker;
        rig.Run(seconds);
        return board->GetScreenRect().x;
    };
    EXPECT_EQ(aimFor(100, 0.5f), limit) << "the marker far from the board";
    // 59 pixels is just inside the border of 60, and the 61 further down is just outside. A single
    // frame is run so that the speed can be read from the distance moved.
    const float first = aimFor(static_cast<int32_t>(limit) - 59, UiRig::kFrameSeconds);
    EXPECT_FLOAT_EQ(first, limit + 600 * UiRig::kFrameSeconds) << "within 60 px of the marker: 600 px a second out";
    // Two seconds would carry the board 1200 pixels, so it is the stop at 800 that is checked. The
    // board goes on although its own edge is soon more than 60 pixels from the marker, so the
    // distance is not taken from where the board is at the moment.
    EXPECT_EQ(aimFor(static_cast<int32_t>(limit), 2), 800.0f) << "out to the view's edge, no further";
    EXPECT_EQ(aimFor(static_cast<int32_t>(limit) - 61, 2), limit) << "back in, and no further";
    tasks.ReleaseCurrent();
}

TEST(RankBoards, RankTogglesTheGuildBoardWithTheKeysFree)
{
    RankRig rig(GameMode::GuildBattle);
    rig.Load();
    FrRankForm3* board = rig.score->GetGuildBoard();
    ASSERT_NE(board, nullptr);
    // One whole press: down and up again, each followed by an update of the actor. Without the
    // release the next call would find the key already held and there would be no new press.
    const auto rank = [&] {
        rig.PressKey('Q');
        rig.Step();
        rig.score->Update(UiRig::kFrameSeconds);
        rig.ReleaseKey('Q');
        rig.Step();
        rig.score->Update(UiRig::kFrameSeconds);
        return rig.score->IsGuildBoardOn();
    };
    EXPECT_FALSE(rank());
    EXPECT_FALSE(board->IsVisible());
    // The board is off from here on, so a press that is taken by mistake would turn it on and the
    // result would be true.
    rig.round.stateBits = RS_HOLE_SETUP;
    EXPECT_FALSE(rank()) << "only a round under way brings it back";
    rig.round.stateBits = RS_AIM;
    SetQuitMenuOpen(&rig.round, true);
    EXPECT_FALSE(rank()) << "the quit menu has the keys";
    SetQuitMenuOpen(&rig.round, false);
    EXPECT_TRUE(rank());
    EXPECT_TRUE(board->IsVisible());
}
