// The lobby's result windows, built from the sample content's lobby.xml over a room back from a thirty-player round.
#include "base/object_factory.h"
#include "gamedata/levels.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/score/final_rank_dialog.h"
#include "round/score/new_record_dialog.h"
#include "round/score/rank_boards.h"
#include "round/score/result_dialog.h"
#include "round/score/tournament_award_dialog.h"
#include "support/round_score/emblem_pictures.h"
#include "support/round_score/result_rig.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/skin_frame.h"
#include "ui/controls/static.h"

#include <gtest/gtest.h>

namespace {

// User numbers run upward from here with the slots: slot n holds 700 + n, so the own user is 701.
constexpr UserNumber kFirstUser = 700;

/// Ten players ranked 1 to 10, the own user (slot 1) second, at level 3 with `experience` points.
void FillRoom(CGameInfo& game, int experience = 40)
{
    // The mode is kept twice, in the round and in the lobby's current room. Tests that switch to a
    // team mode before opening a result window set both.
    game.round.mode = GameMode::Tournament;
    game.SetCourse(ResultRig::kStageCourse);
    game.lobby.currentRoom.mode = GameMode::Tournament;
    game.user.info.userNumber = kFirstUser + 1;
    game.user.stats.level = 3;
    game.user.stats.experience = static_cast<uint32_t>(experience);
    game.room.players.clear();
    // The map has to be emptied together with the players, because its values are indexes into
    // that list.
    game.room.slotOfUser.clear();
    for (size_t n = 0; n < 10; ++n) {
        RoomPlayerRecord& player = game.room.players.emplace_back();
        player.userNumber = kFirstUser + static_cast<UserNumber>(n);
        player.nickname = "Golfer" + std::to_string(n);
        player.rank = static_cast<uint8_t>(n + 1);
        // Scores run from -3 in slot 0 to 6 in slot 9, in the same order as the ranks. The own
        // user in slot 1 therefore has -2, and 100 Zel from the next line.
        player.scoreTotal = static_cast<int32_t>(n) - 3;
        player.zelTotal = 100 * static_cast<int32_t>(n);
        player.extraTotal = 50;
        // Even slots are on team 0 and odd slots on team 1, which puts the own user on team 1 with
        // slots 3, 5, 7 and 9.
        player.team = static_cast<uint8_t>(n % 2);
        game.room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
    }
}

/// Twenty players over 18 holes, which gives gold to the first, silver to the second and bronze to the third; an award
/// table with no winners yet.
void FillMedalRoom(CGameInfo& game)
{
    FillRoom(game);
    // Slots 10 to 19 continue the user numbers and ranks without a gap: slot 10 is user 710 with
    // rank 11. They get no nickname, score or team here.
    for (size_t n = 10; n < 20; ++n) {
        RoomPlayerRecord& player = game.room.players.emplace_back();
        player.userNumber = kFirstUser + static_cast<UserNumber>(n);
        player.rank = static_cast<uint8_t>(n + 1);
        game.room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
    }
    game.round.holeCount = 18;
    // Clearing the table is followed by writing kNoUser into each entry, so that a test fills in
    // just the winners it wants and the others count as missing.
    game.room.results.awards.winners = {};
    for (auto& award : game.room.results.awards.winners)
        award.userNumber = kNoUser;
}

int Need(int level)
{
    // The points the level asks for, as a signed number so that the tests can add and subtract
    // freely.
    return static_cast<int>(GetPlayerLevel(static_cast<size_t>(level)).needed);
}

} // namespace

TEST(ResultWindow, ShowsTheOwnResultAndCountsTheGainInAfterASecond)
{
    ResultRig rig;
    FillRoom(rig.Game());
    // The gain completes level 3 (the 40 points held plus Need(3) - 40), then the whole of level
    // 4, and leaves 5 points in level 5. It is read from stats[0] although the own user sits in
    // slot 1.
    rig.Game().room.results.stats[0].experience = static_cast<uint32_t>(Need(3) - 40 + Need(4) + 5); // two levels up
    FrResultDlg* window = rig.Open<FrResultDlg>("result");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rig.Find<FrStatic>("result.score").GetText(), "-2");
    EXPECT_EQ(rig.Find<FrStatic>("result.zel").GetText(), "100");
    EXPECT_EQ(rig.Find<FrStatic>("result.bonus").GetText(), "50");
    ASSERT_NE(window->GetWinner(), nullptr);
    ASSERT_NE(window->GetFrame(), nullptr);
    // The frame's text is the sentence behind 49 spaces, so the comparison needs the same padding.
    // Golfer0 is named because slot 0 has rank 1.
    EXPECT_EQ(window->GetFrame()->GetDescription(), std::string(49, ' ') + "Golfer0 takes the first place.");
    EXPECT_EQ(window->RankMotion(), 2) << "second of ten is in the upper six";

    // The bar holds its experience in tenths of a point: the 40 points at the start read as 400,
    // and the 5 left over at the end as 50.
    EXPECT_EQ(window->GetBar().level, 3);
    rig.Wait(0.6f); // with the opening, 0.9 s
    EXPECT_EQ(window->GetBar().experience, 400) << "nothing counts during the first second";
    EXPECT_EQ(rig.Manager().FindVisibleControl("result.levelup"), nullptr);
    rig.KeepPicture("result_window_start");
    // A minute is a generous bound for counting through two level changes. The check for
    // IsCounting below tells whether the count really came to its end.
    rig.Wait(60.0f);
    EXPECT_FALSE(window->IsCounting());
    EXPECT_EQ(window->GetBar().level, 5);
    EXPECT_EQ(window->GetBar().experience, 50);
    // The text shows whole points against the current level's need, unlike the bar's tenths.
    EXPECT_EQ(rig.Find<FrStatic>("result.exp").GetText(), FormatText("5 / %d", Need(5)));
    EXPECT_NE(rig.Manager().FindVisibleControl("result.levelup"), nullptr);
    rig.KeepPicture("result_window_counted");
    EXPECT_TRUE(rig.Game().room.results.statsSent);
}

TEST(ResultWindow, WaitsForTheServersResultInsteadOfCountingItsMarker)
{
    ResultRig rig;
    FillRoom(rig.Game(), 7);
    // No gain is written before the window opens, so the results still carry the marker for a
    // missing answer. The test depends on that starting state and therefore asserts it first.
    ASSERT_FALSE(rig.Game().room.results.HasArrived());
    FrResultDlg* window = rig.Open<FrResultDlg>("result");
    ASSERT_NE(window, nullptr);
    // Three seconds lie well past the one-second delay before counting, so a marker taken for a
    // gain would already have moved the bar from its 70 tenths.
    rig.Wait(3.0f);
    EXPECT_TRUE(window->IsAwaitingResult());
    EXPECT_EQ(window->GetBar().experience, 70) << "the marker is no loss of a point";

    // The result is written straight into the room while the window is open, and the window is not
    // told. It has to notice by itself during its frames: 7 + 20 points give 27, or 270 tenths.
    rig.Game().room.results.stats[0].experience = 20;
    rig.Wait(4.0f);
    EXPECT_FALSE(window->IsAwaitingResult());
    EXPECT_EQ(window->GetBar().experience, 270);
}

TEST(ResultWindow, WildValuesCountAndDrawWithinTheTable)
{
    struct Case {
        int level;
        // Signed here but stored through a cast to uint32_t, so a loss of 1000 reaches the results
        // as a large unsigned number and has to be read back as negative.
        int32_t gain;
        int expectedLevel;
        // The default of 40 leaves the first four rows short; the last two override it with the
        // largest unsigned value.
        uint32_t experience = 40;
    };
    // Levels count from 0, so the last valid one is the table's size less one.
    const int top = static_cast<int>(kPlayerLevels) - 1;
    const Case cases[] = {
        {3, -1000, 3},      // a loss stops at 0
        {top, 100000, top}, // the table's last level stays full
        {200, 5, top},      // a level beyond the table
        {0, 0, 0},          // nothing to count
        // Gains and experience past what tenths of a point can hold.
        {top, INT32_MAX, top, UINT32_MAX},
        {3, INT32_MIN, 3, UINT32_MAX},
    };
    for (const Case& c : cases) {
        // A fresh rig for each row keeps one row's results, sent mark and open window from
        // reaching the next.
        ResultRig rig;
        FillRoom(rig.Game());
        rig.Game().user.stats.level = static_cast<uint8_t>(c.level);
        rig.Game().user.stats.experience = c.experience;
        rig.Game().room.results.stats[0].experience = static_cast<uint32_t>(c.gain);
        // The own user missing from the room, rank 0 and 255, and items without records.
        rig.Game().room.players[0].rank = 0;
        rig.Game().room.players[2].rank = 255;
        rig.Game().room.results.awards.winners[0] = {kFirstUser + 1, 0x1234567};
        rig.Game().room.results.questDrops = {0xFFFFFFFF};
        // The row with gain 0 also gives the own user a number that no slot has, so the window
        // must open without a player record to show.
        if (c.gain == 0)
            rig.Game().user.info.userNumber = 9999;
        FrResultDlg* window = rig.Open<FrResultDlg>("result");
        ASSERT_NE(window, nullptr);
        rig.Wait(30.0f);
        // Tenths of a point overflow 32 bits long before the values in the last two rows end, and
        // an overflow could show up here as a negative bar.
        EXPECT_GE(window->GetBar().experience, 0) << "gain " << c.gain;
        EXPECT_LE(window->GetBar().level, top);
        // For a starting level beyond the table just the upper bound is checked, since the row's
        // level is no valid index to begin with.
        if (c.level <= top) {
            EXPECT_EQ(window->GetBar().level, c.expectedLevel) << "gain " << c.gain;
        }
        if (c.gain == 0) {
            EXPECT_EQ(window->RankMotion(), 3) << "no record of the shown player";
            rig.KeepPicture("result_window_wild");
        }
    }
}

TEST(ResultWindow, OnlyTheFirstWindowOfARoundSendsTheTotalsAndASpectatorNone)
{
    ResultRig rig;
    FillRoom(rig.Game());
    // The own user keeps the record in slot 1, but the observer flag turns the window to the
    // watched user, number 706 in slot 6 with rank 7.
    rig.Game().user.info.flags.bits = UserFlags::kObserver;
    rig.Game().user.info.observedUserNumber = kFirstUser + 6;
    rig.Game().room.results.stats[0].experience = 0;
    FrResultDlg* window = rig.Open<FrResultDlg>("result");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownPlayer(), &rig.Game().room.players[6]) << "the watched player";
    EXPECT_EQ(window->RankMotion(), 3) << "seventh of ten";
    EXPECT_TRUE(rig.Game().room.results.statsSent) << "a spectator only marks the totals sent";
}

TEST(ResultWindow, TheRankIsInBigDigitsAndTheTrophyFollowsThem)
{
    struct Case {
        // The place the own user took for the trophy: 1 to 3 have one, and the rows with 0 and 4
        // test just outside both ends.
        uint8_t place;
        ItemTypeId match;
        bool shown;
    };
    const ItemTypeId club6 = TrophyMatchId(0);
    // The last row pairs a valid place with a match id that yields no trophy, so the place alone
    // must not make the picture show.
    const Case cases[] = {
        {1, club6, true}, {3, club6, true}, {0, club6, false}, {4, club6, false}, {2, 0x2C00FFFF, false}};
    for (const Case& c : cases) {
        std::array<float, 2> trophyX{};
        // Rank 2 takes one big digit and rank 12 takes two, which is what moves the trophy
        // sideways. A hidden trophy has no position to compare, so those rows stop after rank 2.
        for (const uint8_t rank : {uint8_t{2}, uint8_t{12}}) {
            if (!c.shown && rank != 2)
                break;
            ResultRig rig;
            FillRoom(rig.Game());
            rig.Game().room.players[1].rank = rank;
            rig.Game().room.results.stats[0].experience = 0;
            rig.Game().room.results.trophyPlace = c.place;
            rig.Game().round.matchId = c.match;
            FrResultDlg* window = rig.Open<FrResultDlg>("result");
            ASSERT_NE(window, nullptr);
            // The trophy is looked up among the window's own children by its short name, and the
            // cast also checks its type.
            const auto* found = dynamic_cast<const FrArea*>(window->FindChild("trophy"));
            ASSERT_NE(found, nullptr);
            const FrArea& trophy = *found;
            EXPECT_EQ(trophy.IsVisible(), c.shown) << int{c.place};
            if (!c.shown)
                continue;
            const MatchData* match = rig.Game().GetDataTables().FindMatch(c.match);
            ASSERT_NE(match, nullptr);
            // Places count from 1 and the picture names from 0, so first place takes
            // trophyNames[0].
            EXPECT_EQ(trophy.GetImage(), rig.Manager().GetImage("TROPHY", match->trophyNames[c.place - 1].View()));
            // Measured from the window's left edge, so the result does not depend on where the
            // window stands on the screen.
            trophyX[rank == 2 ? 0 : 1] = trophy.GetScreenRect().x - window->GetScreenRect().x;
            EXPECT_EQ(trophy.GetScreenRect().y - window->GetScreenRect().y, 40);
            if (c.place == 1 && rank == 12)
                rig.KeepPicture("result_window_trophy");
        }
        if (c.shown) {
            EXPECT_GT(trophyX[0], 340 + 10) << "after the rank's digit";
            EXPECT_GT(trophyX[1], trophyX[0] + 10) << "one big digit more";
        }
    }
}

TEST(NewRecordNote, TitlesAndCourseTints)
{
    ResultRig rig;
    auto& records = rig.Game().user.courseRecords;
    records[0].bestScore = -1;
    records[1].bestScore = 0;
    records[2].bestScore = kNoBestScore;
    records[3].bestScore = -12;
    records[4].bestScore = -2; // the first with a picture in these tables
    // The tints come from the game's records and need no open window, so a dialog made directly is
    // enough to ask for them.
    const FrNewRecordDlg tints(rig.Game());
    EXPECT_EQ(tints.CourseTint(0), kWhite);
    EXPECT_EQ(tints.CourseTint(1), FrNewRecordDlg::kDimmed);
    EXPECT_EQ(tints.CourseTint(2), FrNewRecordDlg::kDimmed) << "no record is not under par";
    // Index 40 has no record set here and must give the dimmed tint as well.
    EXPECT_EQ(tints.CourseTint(40), FrNewRecordDlg::kDimmed);

    // The two values lie on either side of the change of caption: 3 gives the new record's
    // pictures, 16 the grand slam's. The value is stored before the note is opened.
    for (const uint8_t value : {uint8_t{3}, uint8_t{16}}) {
        rig.Game().aftermath.newRecord = value;
        FrNewRecordDlg* note = rig.Open<FrNewRecordDlg>("new_record");
        ASSERT_NE(note, nullptr);
        rig.Wait(0.5f);
        const FrArea& title = rig.Find<FrArea>("new_record.caption");
        const FrArea& info = rig.Find<FrArea>("new_record.info1");
        const FrManager& manager = rig.Manager();
        EXPECT_EQ(title.GetImage(), manager.GetImage("CAPTION", value < 16 ? "new_record" : "grand_slam"));
        // Both sides are truth values: the first info picture must be there below 16 and must not
        // be there from 16 on.
        EXPECT_EQ(info.GetImage() == manager.GetImage("CAPTION", "new_record_info01"), value < 16);
        rig.KeepPicture(value < 16 ? "new_record" : "grand_slam");
        // Closing and waiting clears the first note away before the second opens under the same
        // control names, which Find looks up.
        note->Close(FrResult::Ok, false);
        rig.Wait(0.5f);
    }
}

TEST(TeamResultWindow, TheTeamTournamentsBonusFollowsTheServersWinnerAndTheMotionTheSums)
{
    struct Case {
        uint8_t winner;
        std::string bonus; ///< Of the own user, who plays for blue.
    };
    // The own user has 50 extra Zel and plays for blue. A win appends +100, a defeat -50, and a
    // draw leaves the 50 alone.
    for (const Case& c : {Case{kBlueTeam, "50+100"}, Case{kRedTeam, "50-50"}, Case{RoundResults::kDraw, "50"}}) {
        ResultRig rig;
        FillRoom(rig.Game());
        rig.Game().round.mode = GameMode::TeamTournament;
        rig.Game().lobby.currentRoom.mode = GameMode::TeamTournament;
        rig.Game().room.results.winningTeam = c.winner;
        rig.Game().room.results.stats[0].experience = 12;
        FrResultTeamDlg* window = rig.Open<FrResultTeamDlg>("result_team");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(rig.Find<FrStatic>("result_team.bonus").GetText(), c.bonus);
        // Red's ranks 1, 3, ... 9 sum 25 against blue's 30: red's stage motion is the winner's whatever the server
        // says.
        EXPECT_EQ(rig.Find<FrStatic>("result_team.red_score").GetText(), "25");
        // Blue holds slots 1, 3, 5, 7 and 9 with 100 Zel per slot number: 100 + 300 + 500 + 700 +
        // 900 = 2500.
        EXPECT_EQ(rig.Find<FrStatic>("result_team.blue_zel").GetText(), "2500z");
        EXPECT_EQ(window->RankMotion(), 3) << "the own user is on blue";
        EXPECT_EQ(rig.Find<FrStatic>("result_team.matchtype").GetText(), "Match:");
        rig.Wait(3.0f);
        if (c.winner == kBlueTeam)
            rig.KeepPicture("result_team_window");
    }
}

TEST(TeamResultWindow, TheGuildBattleNamesTheWinningGuildOrTheDraw)
{
    ResultRig rig;
    FillRoom(rig.Game());
    rig.Game().round.mode = GameMode::GuildBattle;
    rig.Game().lobby.currentRoom.mode = GameMode::GuildBattle;
    rig.Game().lobby.currentRoom.guildNames[kRedTeam] = "Eagles";
    rig.Game().lobby.currentRoom.guildNames[kBlueTeam] = "Herons";
    rig.Game().room.players[1].guildName = "Herons";
    rig.Game().room.players[2].guildName = "Eagles";
    // The own pair sets user 701 of blue against user 702 in slot 2, who is on red. Their guild
    // names match the room's names for the two teams.
    rig.Game().room.guildBattle.ownPair.first = kFirstUser + 1;
    rig.Game().room.guildBattle.ownPair.second = kFirstUser + 2;
    // Indexed by team, red first: blue's 7 is the number expected in blue_score below.
    rig.Game().room.guildBattle.scores = {4, 7};
    rig.Game().room.results.guildZel = 300;
    rig.Game().room.results.guildContribution = 12;
    rig.Game().room.results.winningTeam = kBlueTeam;
    FrResultTeamDlg* window = rig.Open<FrResultTeamDlg>("result_team");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetFrame(), nullptr);
    // The guild sentences bring a leading space of their own, so the text starts after 50 spaces
    // here and after 49 for a single winner.
    EXPECT_EQ(window->GetFrame()->GetDescription(), std::string(49, ' ') + " The guild Herons has won.");
    // In a guild battle the same two controls carry other values: the bonus field shows the
    // guild's Zel and the match field its contribution.
    EXPECT_EQ(rig.Find<FrStatic>("result_team.bonus").GetText(), "300 Zel");
    EXPECT_EQ(rig.Find<FrStatic>("result_team.match").GetText(), "12 points");
    EXPECT_EQ(rig.Find<FrStatic>("result_team.blue_score").GetText(), "7");
    EXPECT_EQ(rig.Find<FrArea>("result_team.win_lose").GetImage(), rig.Manager().GetImage("SCORECARD", "win2"));
    rig.KeepPicture("result_team_guild");
    window->Close(FrResult::Ok, false);

    // The window is closed and opened anew for each winner, so the text and picture are checked as
    // they are built on opening.
    rig.Game().room.results.winningTeam = RoundResults::kDraw;
    window = rig.Open<FrResultTeamDlg>("result_team");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFrame()->GetDescription(), std::string(49, ' ') + " A draw: settle it another time!");
    EXPECT_EQ(rig.Find<FrArea>("result_team.win_lose").GetImage(), rig.Manager().GetImage("SCORECARD", "draw2"));
    window->Close(FrResult::Ok, false);

    // The opponent's guild has won: it is named, and the own player lost.
    rig.Game().room.results.winningTeam = kRedTeam;
    window = rig.Open<FrResultTeamDlg>("result_team");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetFrame()->GetDescription(), std::string(49, ' ') + " The guild Eagles has won.");
    EXPECT_EQ(rig.Find<FrArea>("result_team.win_lose").GetImage(), rig.Manager().GetImage("SCORECARD", "lose2"));
}

TEST(TeamResultWindow, WildTeamsAndWinnersDrawWithoutFault)
{
    for (const GameMode mode : {GameMode::TeamTournament, GameMode::GuildBattle})
        for (const uint8_t winner : {uint8_t{7}, uint8_t{255}}) {
            ResultRig rig;
            FillRoom(rig.Game());
            rig.Game().round.mode = mode;
            rig.Game().lobby.currentRoom.mode = mode;
            // Team 200 is neither red nor blue, so no player may be added to a team's sums and
            // none may be used as an index by team.
            for (RoomPlayerRecord& player : rig.Game().room.players)
                player.team = 200;
            // The own pair names one user who is not in the room and one marked as nobody, so
            // looking up either side finds no record.
            rig.Game().room.guildBattle.ownPair = {.number = 1, .first = 12345, .second = kNoUser};
            rig.Game().room.results.winningTeam = winner;
            rig.Game().room.results.stats[0].experience = 5;
            FrResultTeamDlg* window = rig.Open<FrResultTeamDlg>("result_team");
            ASSERT_NE(window, nullptr);
            rig.Wait(2.0f);
            // A motion has to be chosen even though neither team has a member: 3 in the guild
            // battle, 2 in the team tournament.
            EXPECT_EQ(window->RankMotion(), mode == GameMode::GuildBattle ? 3 : 2) << int{winner};
            EXPECT_EQ(rig.Find<FrStatic>("result_team.red_zel").GetText(), "0z") << "no player of a real team";
            // Winner values of 7 and 255 are neither a team nor the draw. No win, lose or draw
            // picture is set, and the frame falls back to naming the player of rank 1.
            if (mode == GameMode::GuildBattle) {
                EXPECT_EQ(rig.Find<FrArea>("result_team.win_lose").GetImage(), nullptr);
                EXPECT_EQ(window->GetFrame()->GetDescription(),
                          std::string(49, ' ') + "Golfer0 takes the first place.");
            }
        }
}

TEST(AwardWindow, SectionLabelsFollowTheMedalsAndMissingWinnersShowADash)
{
    ResultRig rig;
    FillMedalRoom(rig.Game());
    auto& winners = rig.Game().room.results.awards.winners;
    winners[0].userNumber = kFirstUser;     // gold
    winners[1].userNumber = kFirstUser + 1; // silver, the own user
    winners[2].userNumber = 4242;           // not in the room
    // This dialog is never opened. It answers grades and names from the room, and the window for
    // the layout is opened separately below.
    const FrAwardDlg awards(rig.Game());
    EXPECT_EQ(awards.AwardGradeOf(kFirstUser), AwardGrade::Gold);
    EXPECT_EQ(awards.AwardGradeOf(kFirstUser + 1), AwardGrade::Silver);
    EXPECT_EQ(awards.AwardGradeOf(4242), AwardGrade::None);
    // A user number that is not in the room has no nickname to show, so the text is a padded dash.
    EXPECT_EQ(awards.WinnerText(4242), "    -    ");
    EXPECT_EQ(awards.WinnerText(kFirstUser + 1), "Golfer1");

    // The pictures are set up in the rig's folder before the window opens and stay in scope while
    // it is drawn and captured.
    const EmblemPictures emblems(rig.Folder());
    rig.Game().room.players[0].guild = {7, 2};
    FrAwardDlg* window = rig.Open<FrAwardDlg>("award");
    ASSERT_NE(window, nullptr);
    rig.Frame();
    const Rect gold = rig.Find<FrArea>("award.winner1").GetScreenRect();
    // The probed pixel lies 10 to the right of the winner's area and 3 below its top (-6 + 9),
    // inside the emblem.
    EXPECT_EQ(RgbAt(rig.Capture(), static_cast<int>(gold.x) + 10, static_cast<int>(gold.y) - 6 + 9), 0xFF0000u)
        << "the gold winner's guild emblem before the name";
    // The labels are measured against the gold one. Each section above adds its one winner line of
    // 25 pixels, so silver stands at 25 and bronze at 50.
    const float top = rig.Find<FrStatic>("award.sgold").GetScreenRect().y;
    EXPECT_EQ(rig.Find<FrStatic>("award.ssilver").GetScreenRect().y, top + 25) << "below the one gold line";
    EXPECT_EQ(rig.Find<FrStatic>("award.sbronze").GetScreenRect().y, top + 50) << "below gold and silver";
    rig.KeepPicture("award_window");
    window->Close(FrResult::Ok, false);
    rig.Wait(0.3f);

    // Without a gold winner neither the gold nor the silver label shows; a guild battle names its places.
    winners[0].userNumber = kNoUser;
    rig.Game().round.mode = GameMode::GuildBattle;
    ASSERT_NE(rig.Open<FrAwardDlg>("award"), nullptr);
    EXPECT_EQ(rig.Manager().FindVisibleControl("award.sgold"), nullptr);
    EXPECT_EQ(rig.Manager().FindVisibleControl("award.ssilver"), nullptr);
    // The third entry still names user 4242, who is not in the room. The bronze label shows
    // nevertheless, with the guild battle's wording.
    EXPECT_EQ(rig.Find<FrStatic>("award.sbronze").GetText(), "Guild points, 3rd:");
}

TEST(AwardWindow, TheSectionLabelsFollowAnAwardTableThatComesAfterTheWindow)
{
    // The lobby opens the window at its place with the result window, when the last player has finished; the
    // server's table of the winners may come later.
    ResultRig rig;
    FillMedalRoom(rig.Game());
    // Created and opened by hand because this test needs OpenAt with a fixed place, as the lobby
    // does it.
    FrAwardDlg* window = CreateDialog<FrAwardDlg>(nullptr, "award", rig.Game());
    ASSERT_NE(window, nullptr);
    window->OpenAt(nullptr, {26, 363}, FrOpen::kModeless | FrOpen::kSilent);
    rig.Wait(0.3f);
    for (const char* label : {"award.sgold", "award.ssilver", "award.sbronze"})
        EXPECT_EQ(rig.Manager().FindVisibleControl(label), nullptr) << label << " without winners";

    auto& winners = rig.Game().room.results.awards.winners;
    winners[0].userNumber = kFirstUser;
    winners[1].userNumber = kFirstUser + 1;
    winners[2].userNumber = kFirstUser + 2;
    // The window gets no message about the winners. This one frame must be enough for it to find
    // the changed table, show the labels and lay out the lines again.
    rig.Frame();
    for (const char* label : {"award.sgold", "award.ssilver", "award.sbronze"})
        ASSERT_NE(rig.Manager().FindVisibleControl(label), nullptr) << label << " once the winners came";
    const float top = rig.Find<FrStatic>("award.sgold").GetScreenRect().y;
    EXPECT_EQ(rig.Find<FrArea>("award.winner1").GetScreenRect().y, top) << "level with the gold line";
    EXPECT_EQ(rig.Find<FrStatic>("award.ssilver").GetScreenRect().y, top + 25);
    EXPECT_EQ(rig.Find<FrStatic>("award.sbronze").GetScreenRect().y, top + 50);

    // A later frame with the same winners moves nothing further.
    rig.Frame();
    EXPECT_EQ(rig.Find<FrStatic>("award.sbronze").GetScreenRect().y, top + 50);
}

TEST(FinalRanking, MadeByItsClassNameItRanksTheRoomIntoTwoLists)
{
    ResultRig rig;
    FillRoom(rig.Game());
    // With these ten the room has 20 players. Their scores are 10 to 19, behind the first ten's -3
    // to 6, so no two are level until slots 18 and 19 are changed below.
    for (size_t n = 10; n < 20; ++n) {
        RoomPlayerRecord& player = rig.Game().room.players.emplace_back();
        player.userNumber = kFirstUser + static_cast<UserNumber>(n);
        player.nickname = "Golfer" + std::to_string(n);
        player.scoreTotal = static_cast<int32_t>(n);
        player.turnOrder = static_cast<uint8_t>(20 - n);
        rig.Game().room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
    }
    auto& players = rig.Game().room.players;
    for (RoomPlayerRecord& player : players)
        player.giveUpRank = 20; // the server's: the number of players
    // Two things mark the leaver: the status and a giveUpRank one below everybody else's.
    players[3].status = RoomPlayerStatus::Left;
    players[3].giveUpRank = 19; // lowered by leaving
    players[5].status = RoomPlayerStatus::Finished;
    players[6].currentHole = 7;
    rig.Game().round.holeOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    rig.Game().round.holeCount = 9;
    // Two players level on score and Zel share a rank; the lower turn order comes first.
    players[18].scoreTotal = players[19].scoreTotal = 30;
    // Equal score and equal Zel leave the turn order to decide, so slot 19 with turn 2 is listed
    // before slot 18 with turn 5.
    players[18].turnOrder = 5;
    players[19].turnOrder = 2;

    std::unique_ptr<IObject> made =
        CObjectFactory::Instance().Create("FrFinalRankDlg", CreationContext::Of(rig.Game()));
    // The type is asserted before ownership moves on, because the static_cast below relies on it.
    ASSERT_NE(dynamic_cast<FrFinalRankDlg*>(made.get()), nullptr);
    // release() hands the object from one unique_ptr to the other, and Create then takes it over.
    // The raw pointer kept in `window` is all the test holds from there on.
    std::unique_ptr<FrForm> form(static_cast<FrForm*>(made.release()));
    FrForm* window = form.get();
    ASSERT_TRUE(FrForm::Create(std::move(form), rig.Manager(), nullptr, "final_rank"));
    window->Open(nullptr, FrOpen::kModeless);
    rig.Wait(0.3f);

    const auto& left = rig.Find<FrListBox>("final_rank.list_left");
    const auto& right = rig.Find<FrListBox>("final_rank.list_right");
    // The left list takes the first 15 of the order and the right list the rest. Sorted by score,
    // the right one holds slots 16, 17, 19, 18 and, last, the leaver 3.
    EXPECT_EQ(left.GetItemCount(), 15);
    EXPECT_EQ(right.GetItemCount(), 5);
    EXPECT_EQ(players[3].rank, FrFinalRankDlg::kLeftRank);
    // Each item's data is the player's slot in the room, not the rank.
    EXPECT_EQ(right.GetItems().back()->data.AsInt(), 3) << "the leaver ends the right list";
    EXPECT_EQ(players[18].rank, players[19].rank);
    const auto rightSlots = [&] {
        std::vector<int> slots;
        for (const FrListItem* item : right.GetItems())
            slots.push_back(item->data.AsInt());
        return slots;
    }();
    EXPECT_LT(std::find(rightSlots.begin(), rightSlots.end(), 19), std::find(rightSlots.begin(), rightSlots.end(), 18));
    EXPECT_EQ(ProgressText(rig.Game(), players[5], "Fim", ""), "Fim");
    // The hole order runs 1 to 9 here, so the current hole 7 and its position in the round are the
    // same number.
    EXPECT_EQ(ProgressText(rig.Game(), players[6], "Fim", ""), "7");
    rig.KeepPicture("final_ranking");
}
