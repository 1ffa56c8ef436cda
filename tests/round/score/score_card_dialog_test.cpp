// The lobby's score card, built from the sample content's lobby.xml over the room of a thirty-player round.
#include "round/score/score_card_dialog.h"
#include "support/round_score/result_rig.h"
#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr UserNumber kFirstUser = 500;

/// `players` room players; player n scored `n % 3 - 1` against par on every hole in strokes of par 4, and the own
/// user is the first. The hole order runs backwards from 18.
void FillRoom(CGameInfo& game, size_t players, uint8_t holeCount, GameMode mode = GameMode::Tournament)
{
    game.round.mode = mode;
    game.round.holeCount = holeCount;
    game.user.info.userNumber = kFirstUser;
    for (uint8_t k = 0; k < kCourseHoles; ++k) {
        // The array is filled over the whole course whatever holeCount is: index 0 holds hole 18,
        // index 4 hole 14 and index 17 hole 1. No position matches its hole number, so code that
        // mixes the two shows up.
        game.round.holeOrder[k] = static_cast<uint8_t>(kCourseHoles - k);
        game.round.par[k] = 4;
    }
    game.room.players.clear();
    game.room.slotOfUser.clear();
    for (size_t n = 0; n < players; ++n) {
        RoomPlayerRecord& player = game.room.players.emplace_back();
        player.userNumber = kFirstUser + static_cast<UserNumber>(n);
        player.nickname = "Golfer" + std::to_string(n);
        player.status = RoomPlayerStatus::Finished;
        player.currentHole = RoundSettings::kEndOfHoles;
        const int score = static_cast<int>(n % 3) - 1;
        for (size_t hole = 0; hole < kCourseHoles; ++hole) {
            player.holeScore[hole] = score;
            player.holeStrokeCount[hole] = static_cast<uint8_t>(4 + score);
            player.holeZel[hole] = 120;
        }
        // The totals count holeCount holes although all eighteen hole entries are filled. The
        // largest stroke total, 5 * 18 = 90, fits the uint8_t.
        player.scoreTotal = score * holeCount;
        player.strokeTotal = static_cast<uint8_t>((4 + score) * holeCount);
        player.zelTotal = 120 * holeCount;
        game.room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
    }
}

} // namespace

TEST(LobbyScoreCardRules, ColoursComparisonsStopsAndReveal)
{
    // The rows sit at the edges of the colour bands: -4 and -2 share one colour, -1, 0 and 1 have
    // their own, and -5 gets the same grey as 2 and 5.
    const struct {
        int score;
        uint32_t colour;
    } colours[] = {{-5, 0xFF6F6F71}, {-4, 0xFFFF4F4F}, {-2, 0xFFFF4F4F}, {-1, 0xFFFFBD42},
                   {0, 0xFFFFFFFF},  {1, 0xFFB9B9B9},  {2, 0xFF6F6F71},  {5, 0xFF6F6F71}};
    for (const auto& c : colours)
        EXPECT_EQ(CardStrokeColour(c.score), c.colour) << c.score;

    const auto player = [](RoomPlayerStatus status, uint8_t strokes) {
        RoomPlayerRecord record;
        record.status = status;
        record.holeStrokeCount[2] = strokes;
        return record;
    };
    constexpr auto kDone = RoomPlayerStatus::Finished, kPlaying = RoomPlayerStatus::Playing;
    // Fewer strokes win the hole, and 0 strokes means it was not played. An unplayed hole loses to
    // a played one once both players are finished; while one of them is still playing, a 0 settles
    // nothing.
    const struct {
        RoomPlayerRecord mine, theirs;
        HoleOutcome outcome;
    } holes[] = {
        {player(kDone, 3), player(kDone, 4), HoleOutcome::Win},
        {player(kDone, 5), player(kDone, 4), HoleOutcome::Lose},
        {player(kDone, 4), player(kDone, 4), HoleOutcome::Draw},
        {player(kDone, 4), player(kDone, 0), HoleOutcome::Win}, // only one of two finished players played it
        {player(kDone, 0), player(kDone, 4), HoleOutcome::Lose},
        {player(kDone, 0), player(kDone, 0), HoleOutcome::NoResult},
        {player(kPlaying, 4), player(kDone, 0), HoleOutcome::NoResult}, // not yet settled
        {player(kDone, 0), player(kPlaying, 4), HoleOutcome::NoResult},
    };
    for (const auto& c : holes)
        EXPECT_EQ(CompareHole(c.mine, c.theirs, 3), c.outcome);
    EXPECT_EQ(CompareHole(holes[0].mine, holes[0].theirs, 19), HoleOutcome::NoResult) << "no hole 19";

    // CurrentHoleStop gives the zero-based position of a hole in the order: hole 5 stands at index
    // 4 and hole 7 at index 0. A hole missing from the order gives the order's size, 18.
    const std::array<uint8_t, kCourseHoles> order{7, 3, 9, 1, 5, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_EQ(CurrentHoleStop(order, 5), 4u) << "on the fifth hole of the order, four columns show";
    EXPECT_EQ(CurrentHoleStop(order, 7), 0u);
    for (const uint8_t outside : {uint8_t{0}, uint8_t{19}, uint8_t{200}})
        EXPECT_EQ(CurrentHoleStop(order, outside), order.size()) << int{outside};

    // The result is one past the last shown column. One column shows at once and the values fit
    // one more per 0.05 seconds, so from column 9 the end is 10 at 0.049 and 11 at 0.051. After
    // 4.9 seconds the front half is held at 9.
    EXPECT_EQ(RevealEnd(0, 0), 1u);
    EXPECT_EQ(RevealEnd(9, 0.049f), 10u);
    EXPECT_EQ(RevealEnd(9, 0.051f), 11u);
    EXPECT_EQ(RevealEnd(0, 4.9f), 9u) << "never beyond the half";
    EXPECT_EQ(SignedTotal(3), "+3");
    EXPECT_EQ(SignedTotal(0), "0");
    EXPECT_EQ(SignedTotal(-2), "-2");
}

TEST(LobbyScoreCard, AnEighteenHoleRoundOpensOnTheBackNineAndTheFrontNineRevealsAgain)
{
    ResultRig rig;
    FillRoom(rig.Game(), 10, 18);
    rig.Game().room.players[1].status = RoomPlayerStatus::Playing;
    rig.Game().room.players[1].currentHole = rig.Game().round.holeOrder[4];
    auto* card = rig.Open<FrScoreDlg>("score");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPage(), CardPage::Shot);
    card->ShowPlayer(kFirstUser + 1);
    EXPECT_EQ(card->ShownUsers(), std::vector<UserNumber>{kFirstUser + 1});
    EXPECT_FALSE(card->IsFrontNine());
    // The click goes to front9 or back9, while the child with the btn suffix is visible for the
    // half now shown. The page buttons further down follow the same pattern.
    EXPECT_TRUE(rig.Find<FrButton>("score.back9btn").IsVisible());
    EXPECT_FALSE(card->FindChild("front9btn")->IsVisible());
    rig.Wait(1.0f);
    rig.KeepPicture("score_card_back_nine");

    rig.Click("score.front9");
    EXPECT_TRUE(card->IsFrontNine());
    EXPECT_LT(card->GetPageSeconds(), 0.1f) << "the columns are revealed again";
    rig.Wait(1.0f);
    rig.KeepPicture("score_card_front_nine_on_hole_5");
    for (const std::string_view page : {"graph", "zel"}) {
        rig.Click(FormatText("score.%s", page));
        rig.Wait(1.0f);
        rig.KeepPicture(FormatText("score_card_%s", page));
    }
    EXPECT_EQ(card->GetPage(), CardPage::Zel);
    EXPECT_TRUE(rig.Find<FrButton>("score.zelbtn").IsVisible());
    EXPECT_FALSE(card->FindChild("shotbtn")->IsVisible());
    rig.Wait(6.0f);
    EXPECT_GE(card->GetPageSeconds(), FrScoreDlg::kRevealSeconds - 0.1f) << "the card stays open past its reveal";
}

TEST(LobbyScoreCard, ANineHoleRoundKeepsToTheFrontNine)
{
    ResultRig rig;
    FillRoom(rig.Game(), 3, 9);
    auto* card = rig.Open<FrScoreDlg>("score");
    ASSERT_NE(card, nullptr);
    card->ShowPlayer(kFirstUser);
    EXPECT_TRUE(card->IsFrontNine());
    EXPECT_FALSE(card->FindChild("back9")->IsVisible());
    EXPECT_FALSE(card->FindChild("back9btn")->IsVisible());
    // The hidden control is shown by force so that the click can land on it, which tests the
    // card's own guard and not just the visibility.
    card->FindChild("back9")->Show(true); // a click that reaches it anyway changes nothing
    rig.Click("score.back9");
    EXPECT_TRUE(card->IsFrontNine());
}

TEST(LobbyScoreCard, TheGuildBattleShowsThePairOnTheVersusPage)
{
    ResultRig rig;
    CGameInfo& game = rig.Game();
    FillRoom(game, 6, 18, GameMode::GuildBattle);
    // Slot 3 is the second member of the own pair. In CompareHole a finished player with 0 strokes
    // loses to one who played, so the versus page meets that case here.
    game.room.players[3].holeStrokeCount.fill(0); // played none of it, and finished
    game.room.guildBattle.ownPair = {.number = 2, .first = kFirstUser, .second = kFirstUser + 3};
    // The own pair is listed here too, under the same number 2. The third pair names user 9999,
    // who is not among the six players 500 to 505.
    game.room.guildBattle.pairs = {{.number = 1, .first = kFirstUser + 1, .second = kFirstUser + 2},
                                   {.number = 2, .first = kFirstUser, .second = kFirstUser + 3},
                                   {.number = 3, .first = kFirstUser + 4, .second = 9999}};
    auto* card = rig.Open<FrScoreDlg>("score");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetPage(), CardPage::Versus);
    EXPECT_FALSE(card->FindChild("graph")->IsVisible());
    EXPECT_TRUE(card->FindChild("versus")->IsVisible());
    card->ShowVersus(FrScoreDlg::kOwnPair);
    EXPECT_EQ(card->ShownUsers(), (std::vector<UserNumber>{kFirstUser, kFirstUser + 3}));
    EXPECT_EQ(card->GetScreenRect().height, 280);
    rig.Wait(1.0f);
    rig.KeepPicture("score_card_versus");

    // The argument is the pair's number and not its index: index 1 would be the own pair, but
    // number 1 gives users 501 and 502.
    card->ShowVersus(1);
    EXPECT_EQ(card->ShownUsers(), (std::vector<UserNumber>{kFirstUser + 1, kFirstUser + 2}));
    card->ShowVersus(77); // no such pair
    EXPECT_EQ(card->ShownUsers(), (std::vector<UserNumber>{kFirstUser + 1, kFirstUser + 2}));
    card->ShowVersus(3); // a member without a record keeps an empty row
    EXPECT_EQ(card->GetVersusPair(), (std::array<UserNumber, 2>{kFirstUser + 4, 9999}));
    rig.Wait(1.0f);
}

// Little is asserted here: the test passes mainly by opening, switching and drawing the card over
// bad data without a crash.
TEST(LobbyScoreCard, WildRoomsDrawWithoutReadingOutsideTheList)
{
    const struct {
        size_t players;
        uint8_t holeCount;
        GameMode mode;
    } rooms[] = {{0, 18, GameMode::Tournament},
                 {30, 18, GameMode::Tournament},
                 {30, 9, GameMode::TeamTournament},
                 {1, 18, GameMode::GuildBattle}};
    for (const auto& room : rooms) {
        ResultRig rig;
        CGameInfo& game = rig.Game();
        FillRoom(game, room.players, room.holeCount, room.mode);
        // Index 3 lies in the first nine positions and index 12 in the second nine, so both halves
        // meet a bad hole number.
        game.round.holeOrder[3] = 0;
        game.round.holeOrder[12] = 200; // holes outside the course
        // The cast wraps: user 500 gives 18500, which is 68 as a byte, and user 512 gives 18944,
        // which is 0.
        for (RoomPlayerRecord& player : game.room.players)
            player.currentHole = static_cast<uint8_t>(player.userNumber * 37); // anything, 0 and 255 among them
        game.room.slotOfUser[kFirstUser + 100] = kNoPlayerSlot;
        // Slot 29 is the last record in a room of thirty, so user 601 leads there to a record
        // whose own number is 529. In the rooms of 0 and 1 players it points past the end.
        game.room.slotOfUser[kFirstUser + 101] = 29; // a slot beyond a short list
        game.room.guildBattle.ownPair = {.number = 0, .first = kFirstUser, .second = kFirstUser + 101};
        auto* card = rig.Open<FrScoreDlg>("score");
        ASSERT_NE(card, nullptr);
        for (const UserNumber user : {kFirstUser + 100, kFirstUser + 101, UserNumber{kNoUser}})
            card->ShowPlayer(user);
        // The short rooms must show nobody, since none of the three users leads to a record. In a
        // room of thirty slot 29 exists and may be shown.
        EXPECT_TRUE(card->ShownUsers().empty() || room.players == 30) << room.players;
        card->ShowPlayer(kFirstUser + 29);
        card->ShowVersus(FrScoreDlg::kOwnPair);
        for (const std::string_view page : {"shot", "graph", "zel", "versus"}) {
            if (card->FindChild(page)->IsVisible())
                rig.Click(FormatText("score.%s", page));
            // By the rate checked in RevealEnd the ninth column appears after 0.4 seconds, so this
            // wait reaches the whole half on each page.
            rig.Wait(0.6f);
        }
        if (room.players == 30 && room.holeCount == 18)
            rig.KeepPicture("score_card_wild");
    }
}
