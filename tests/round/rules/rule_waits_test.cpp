// The rule's waits for the server on the manual clock: each wait's time, the report of one that runs out and the
// notice that leaves the round, and the upload of the round totals after a hole.
#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "net/network_manager.h"
#include "platform/clock.h"
#include "round/data/round_messages.h"
#include "round/rules/rule_rig.h"

#include <gmock/gmock.h>

// Checks how the rule waits for the server. RuleWait alone is given the seconds passed, the state
// of the link and files and a tick, and answers with what is to be done; the fixture's tests go
// through WaitFor, NetWait and messages while Run moves the time on. A wait starts under a name
// that sets its limit, and ends by an answer, by running out, by a lost link or by course files
// that failed. The names and ticks of the last start and the last end outlive the wait, because
// the report is built from them. The last test covers the upload of the totals.
REGISTER_CLASS(CRuleOnlyTask);
REGISTER_CLASS(CRuleRigRound);

namespace {

using RuleWaits = RuleRig;

TEST(RuleWait, ItsCountGoesOnUntilTheWaitRunsOutThenReportsItsTwoNamesAndTicksAndEndsIt)
{
    RuleWait wait;
    // No wait is running yet, so this only stores a name and a tick. The Start that follows must
    // not clear them, since they form the second half of the report.
    wait.End("PM_NET_NEXT_TURN", 1200);
    wait.Start("HitShot", 0.5f, 3400);
    EXPECT_EQ(wait.Count(0.4f, {}, 3800).outcome, RuleWait::Outcome::kGoOn);
    EXPECT_TRUE(wait.Waiting());
    // 0.5 - 0.4 leaves 0.1 s, which these 0.2 s exceed. The report carries the tick of the start,
    // 3400, and not the 4000 at which the wait ran out.
    const RuleWait::Actions ranOut = wait.Count(0.2f, {}, 4000);
    EXPECT_EQ(ranOut.outcome, RuleWait::Outcome::kRanOut);
    EXPECT_EQ(ranOut.lostReport, "HitShot(3400) / PM_NET_NEXT_TURN(1200)");
    EXPECT_EQ(ranOut.unanswered, "HitShot");
    EXPECT_FALSE(wait.Waiting());
    EXPECT_FALSE(wait.RoundLeft()) << "the notice leaves the round";

    // With a limit of 0 the first count runs out. A start without a name and an end that never
    // came are reported under substitute names, with tick 0.
    RuleWait never;
    never.Start({}, 0, 0);
    const RuleWait::Actions unnamed = never.Count(0.1f, {}, 10);
    EXPECT_EQ(unnamed.lostReport, "UnknownLock(0) / UnknownUnlock(0)");
}

TEST(RuleWait, ALostLinkLeavesTheRoundBeforeAnyCountAndALeftRoundStandsStill)
{
    RuleWait wait;
    wait.Start("DoScoreBoard", 40, 0);
    // Three reasons to end meet here: 50 s exceed the limit of 40, the link is lost and the files
    // are damaged. The lost link has to win, since it leaves the round without a notice of the
    // rule's own.
    EXPECT_EQ(wait.Count(50, {.linkLost = true, .courseFilesDamaged = true}, 0).outcome, RuleWait::Outcome::kLinkLost);
    EXPECT_TRUE(wait.RoundLeft());
    EXPECT_FALSE(wait.Waiting());
    EXPECT_EQ(wait.Count(1, {.courseFilesDamaged = true}, 0).outcome, RuleWait::Outcome::kStandStill);

    // A new wait is needed, because the first has left its round and answers every further count
    // with a standstill, even for damaged files.
    RuleWait damaged;
    damaged.Start("DoScoreBoard", 40, 0);
    EXPECT_EQ(damaged.Count(1, {.courseFilesDamaged = true}, 0).outcome, RuleWait::Outcome::kFilesDamaged);
    EXPECT_FALSE(damaged.Waiting());
    // A default string_view has a null pointer, so a pointer that is set with no text behind it
    // marks an end under an empty name.
    EXPECT_TRUE(damaged.EndName().data() && damaged.EndName().empty());
}

TEST_F(RuleWaits, EachWaitStartsWithItsTimeAndTheTournamentsSkipThePoseWaits)
{
    struct Case {
        GameMode mode;
        std::string_view name;
        float seconds; ///< 0: no wait starts.
    };
    // The limit depends on the name and the mode together: HitShot gets 20 s in stroke play and
    // none in a tournament, while DoScoreBoard keeps its 40 s in both. A name that is not known
    // starts no wait.
    for (const Case& c :
         {Case{GameMode::Stroke, "DoScoreBoard", 40}, Case{GameMode::Stroke, "HitShot", 20},
          Case{GameMode::Match, "DoToDefaultCamera", 20}, Case{GameMode::Tournament, "DoHoleInPose", 0},
          Case{GameMode::Tournament, "DoScoreBoard", 40}, Case{GameMode::Tournament, "HitShot", 0},
          Case{GameMode::GuildBattle, "GoStopDlgResult", 20}, Case{GameMode::TeamTournament, "PM_NET_CANCEL_SHOT", 20},
          Case{GameMode::Stroke, "NoSuchWait", 0}}) {
        SCOPED_TRACE(c.name);
        Rule().context.mode = c.mode;
        // Ends the wait of the case before. Otherwise a case that expects no wait would still find
        // the old one running.
        Rule().NetWait("PM_NET_NEXT_TURN", 0, true);
        Rule().WaitFor(c.name);
        EXPECT_EQ(Rule().wait.Waiting(), c.seconds > 0);
        if (c.seconds > 0) {
            EXPECT_EQ(Rule().wait.Remaining(), c.seconds);
        }
    }
}

TEST_F(RuleWaits, TheServersAnswerToTheOpeningEndsItsWait)
{
    Rule().WaitFor("DoPlayerPreview");
    Rule().OnMessage(MakeMessage<PM_NET_TEESHOT_READY_ACK>());
    EXPECT_FALSE(Rule().wait.Waiting());
    EXPECT_EQ(Rule().wait.EndName(), "PM_NET_TEESHOT_READY_ACK");
    // DoPlayerPreview has a limit of 20 s, so a wait still open would have run out and been
    // reported within these 25.
    Run(25);
    EXPECT_TRUE(SentOf(ToGame::ReportLostWait).empty());
}

TEST_F(RuleWaits, OnlineTheScoreBoardTellsTheServerTheNextHoleAndWaitsForItsStart)
{
    // The next hole comes from this order and not from counting up: hole 4 is followed by hole 2,
    // whose par of 3 must then appear in the packet.
    Rule().context.holeOrder = {4, 2, 9};
    Rule().context.holeCount = 3;
    round.holeNumber = 4;
    round.GetHole(2)->par = 3;
    Rule().SetState(RS_SCORE_BOARD);
    Run(3.1f);
    EXPECT_EQ(round.holeNumber, 2);
    EXPECT_TRUE(Rule().wait.Waiting());
    EXPECT_EQ(Rule().wait.StartName(), "DoScoreBoard");
    std::vector<CPacketReader> holes = SentOf(ToGame::HoleInfo);
    ASSERT_EQ(holes.size(), 1u) << "once, while the wait holds the step";
    EXPECT_EQ(holes[0].ReadU8(), 2);
    // Fields can only be read in the order they were written, so the two 32-bit values before the
    // par are read and dropped.
    holes[0].ReadU32();
    holes[0].ReadU32();
    EXPECT_EQ(holes[0].ReadU8(), 3) << "its par";
}

TEST_F(RuleWaits, AWaitThatRunsOutIsReportedAndItsNoticeLeavesForTheRoomListWithTheRoundsZel)
{
    // Taken before the wait starts, as the report names the tick of the start and not that of the
    // time-out.
    const uint32_t started = Clock::NowMs();
    Rule().WaitFor("HitShot");
    Run(19.9f);
    EXPECT_TRUE(Rule().wait.Waiting());
    EXPECT_TRUE(SentOf(ToGame::ReportLostWait).empty()) << "not before its time";

    // The Zel must not be carried over when the wait runs out. It stays out of the account until
    // the notice is closed, and then the full 750 is pending.
    round.players[0].roundZel.Set(750);
    Run(0.2f);
    EXPECT_FALSE(Rule().wait.Waiting());
    std::vector<CPacketReader> report = SentOf(ToGame::ReportLostWait);
    ASSERT_EQ(report.size(), 1u) << "reported once";
    EXPECT_EQ(report[0].ReadU8(), 1);
    EXPECT_EQ(report[0].ReadString(), FormatText("HitShot(%d) / UnknownUnlock(0)", started))
        << "no wait had ended before";
    EXPECT_TRUE(Rule().wait.EndName().data() && Rule().wait.EndName().empty()) << "ended with an empty name";

    FrForm* notice = rig.Manager().GetModalForm();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetName(), "notify");
    EXPECT_EQ(data.game.account.pendingZel, 0u) << "nothing is kept before the answer";
    notice->Close(FrResult::Ok, false);
    EXPECT_EQ(data.game.account.pendingZel, 750u) << "the lobby claims the round's Zel back";
    EXPECT_TRUE(data.game.aftermath.showResults);
    EXPECT_TRUE(manager.IsSwitchPending()) << "on the way to the lobby";
}

TEST_F(RuleWaits, AShotThatCouldNotBePlayedIsAwaitedNoLongerThanAnyAnswer)
{
    Rule().OnMessage(MakeMessage<PM_NET_SHOT_REFUSED>());
    EXPECT_TRUE(Rule().wait.Waiting());
    EXPECT_EQ(Rule().wait.Remaining(), 20.0f);
    // The answer ends the wait, so the 25 s that follow, though longer than the limit of 20, bring
    // no report.
    Rule().NetWait("PM_NET_NEXT_TURN", 0, true);
    Run(25);
    EXPECT_TRUE(SentOf(ToGame::ReportLostWait).empty()) << "the server went on";

    // The same message starts a fresh wait with its full time. Nothing answers this one, so it
    // runs out after 20 s under the message's own name.
    Rule().OnMessage(MakeMessage<PM_NET_SHOT_REFUSED>());
    Run(20.1f);
    std::vector<CPacketReader> report = SentOf(ToGame::ReportLostWait);
    ASSERT_EQ(report.size(), 1u);
    report[0].ReadU8();
    EXPECT_THAT(report[0].ReadString(), testing::StartsWith("PM_NET_SHOT_REFUSED("));
    ASSERT_TRUE(rig.Manager().GetModalForm());
    EXPECT_EQ(rig.Manager().GetModalForm()->GetName(), "notify");
}

TEST_F(RuleWaits, ARoundThatTimedOutStandsStillAndItsNoticeIsAnsweredOnce)
{
    Rule().WaitFor("HitShot");
    Run(20.1f);
    ASSERT_TRUE(rig.Manager().GetModalForm());
    Rule().context.holeOrder = {4, 2, 9};
    Rule().context.holeCount = 3;
    round.holeNumber = 4;
    Rule().SetState(RS_SCORE_BOARD);
    // In a live round the score board's step sends the next hole within 3.1 s, so 45 s without a
    // HoleInfo packet show that the state was set but its step did not run.
    Run(45);
    EXPECT_TRUE(SentOf(ToGame::HoleInfo).empty()) << "the score board's step never ran";
    EXPECT_TRUE(SentOf(ToGame::ReportLostWait).empty()) << "reported once, with the first time-out";
    EXPECT_FALSE(manager.IsSwitchPending()) << "only the notice's answer leaves";
}

TEST_F(RuleWaits, ALostLinkFreezesTheRoundWithoutASecondNoticeAndLeavesForTheLogInPage)
{
    Rule().WaitFor("HitShot");
    GetServerLinks().Disconnect(Link::Game);
    // HitShot would have run out after 20 s and opened the rule's notice. The lost link ends the
    // wait first, so a full minute passes without one.
    Run(60);
    EXPECT_FALSE(Rule().wait.Waiting());
    EXPECT_FALSE(rig.Manager().GetModalForm()) << "the client's own notice of the lost link is the only one";
    EXPECT_FALSE(GetAppState().quitRequested);
    EXPECT_FALSE(manager.IsSwitchPending()) << "the client's notice leads back to the log-in page";
}

TEST_F(RuleWaits, ANoticeAnsweredAfterTheLinkWentDownLeavesForTheLogInPageAndTheProgramGoesOn)
{
    // No wait has been started: the damage alone opens the notice on the next step. The link goes
    // down only while that notice is open, so its answer has to work without a server.
    Rule().turns.MarkCourseDamaged();
    Run(0.1f);
    FrForm* notice = rig.Manager().GetModalForm();
    ASSERT_TRUE(notice);
    GetServerLinks().Disconnect(Link::Game);
    notice->Close(FrResult::Ok, false);
    EXPECT_FALSE(GetAppState().quitRequested) << "the program goes on";
    EXPECT_TRUE(manager.IsSwitchPending()) << "on the way to the lobby's log-in page";
}

TEST_F(RuleWaits, ARestartTakesTheNewTimeAndTheReportNamesTheLastEndEvenFromAnotherName)
{
    Rule().WaitFor("DoScoreBoard");
    Run(30);
    rig.Time().Advance(1000);
    const uint32_t ended = Clock::NowMs();
    // Two ends follow each other at the same tick. The first ends the wait and the second still
    // replaces its name, so the report below must show PM_NET_NEXT_TURN.
    Rule().NetWait("PM_NET_GAMESYNC_START", 0, true);
    Rule().NetWait("PM_NET_NEXT_TURN", 0, true);
    EXPECT_EQ(Rule().wait.EndName(), "PM_NET_NEXT_TURN") << "an end without a wait only notes its name";
    EXPECT_EQ(Rule().wait.StartName(), "DoScoreBoard");

    Rule().WaitFor("DoGameOver");
    Run(10);
    const uint32_t restarted = Clock::NowMs();
    // Starts over while DoGameOver is still awaited. The 10 s already counted must not weigh on
    // the new limit, as 10 + 19.9 = 29.9 s would be well past its 20.
    Rule().WaitFor("DoPlayerPreview");
    Run(19.9f);
    EXPECT_TRUE(Rule().wait.Waiting()) << "the second start restarted the time";
    Run(0.2f);
    std::vector<CPacketReader> report = SentOf(ToGame::ReportLostWait);
    ASSERT_EQ(report.size(), 1u);
    report[0].ReadU8();
    EXPECT_EQ(report[0].ReadString(), FormatText("DoPlayerPreview(%d) / PM_NET_NEXT_TURN(%d)", restarted, ended));
}

// A hole that did not load ends the wait and opens the notice but leaves the course's damage mark
// unset, so the two causes share one way out and can still be told apart.
TEST_F(RuleWaits, DamagedCourseFilesOrAHoleThatDidNotLoadEndTheWaitAndOpenTheLeavingNotice)
{
    Rule().WaitFor("HitShot");
    Rule().OnMessage(MakeMessage<PM_HOLE_NOT_LOADED>());
    Run(0.1f);
    EXPECT_FALSE(Rule().wait.Waiting());
    EXPECT_FALSE(Rule().turns.IsCourseDamaged());
    EXPECT_TRUE(SentOf(ToGame::ReportLostWait).empty()) << "not a lost wait";
    ASSERT_TRUE(rig.Manager().GetModalForm());
}

TEST_F(RuleWaits, TheTotalsGoUpAfterTheOwnHoleOrTheOwnSidesAndNeverForAnObserver)
{
    struct Case {
        std::string_view name;
        GameMode mode;
        uint8_t ownSlot, currentSlot, partner;
        bool observer;
        int uploaded; ///< The slot whose record is sent, -1 none.
    };
    const uint8_t none = PlayerRoundRecord::kNoPartner;
    // The own hole counts in stroke play, and in a match the partner's hole does too, though the
    // record sent is then that of the own slot. In the tournament case slot 0 is current and its
    // record is sent, not that of own slot 1. Observers and the first start send nothing, even
    // when the own slot has just played.
    for (const Case& c : {Case{"own stroke hole", GameMode::Stroke, 1, 1, none, false, 1},
                          Case{"another's hole", GameMode::Stroke, 1, 0, none, false, -1},
                          Case{"the partner's hole", GameMode::Match, 0, 1, 1, false, 0},
                          Case{"a rival's hole in a match", GameMode::Match, 0, 1, none, false, -1},
                          Case{"a tournament", GameMode::Tournament, 1, 0, none, false, 0},
                          Case{"an observer", GameMode::Stroke, 1, 1, none, true, -1},
                          Case{"the first start", GameMode::FirstStart, 0, 0, none, false, -1}}) {
        SCOPED_TRACE(c.name);
        Rule().context.mode = c.mode;
        Rule().context.ownSlot = c.ownSlot;
        round.currentSlot = c.currentSlot;
        round.players[c.ownSlot].partner = c.partner;
        // Written in both directions, so that the observer's flag does not carry over into the
        // case after it.
        data.game.user.info.flags.bits = c.observer ? uint32_t{UserFlags::kObserver} : 0u;
        for (uint8_t slot = 0; slot < 2; ++slot) {
            // The two slots get different values, so the record shows whose it is: slot 0 has 10
            // shots and 61 s, slot 1 has 11 shots and 71 s. The 999 ms on top are cut off by the
            // whole division, where rounding would give 62 and 72.
            round.players[slot].playTimeMs = 61'999u + slot * 10'000u;
            data.game.room.results.stats[slot].shots = 10u + slot;
        }
        Rule().UploadPlayerResult();
        std::vector<CPacketReader> sent = SentOf(ToGame::HoleStats);
        if (c.uploaded < 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The size is compared before Read, which moves the reader on through the packet.
        EXPECT_EQ(sent[0].Remaining(), RoundStatsRecord::kWireSize);
        const RoundStatsRecord record = RoundStatsRecord::Read(sent[0]);
        EXPECT_EQ(record.shots, 10u + c.uploaded);
        EXPECT_EQ(record.shotSeconds, (61'999u + c.uploaded * 10'000u) / 1000) << "the time used, in whole seconds";
    }
}

} // namespace
