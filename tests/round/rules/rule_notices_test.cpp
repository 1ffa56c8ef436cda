// The notices that stay open in a round, the answers of its questions, the course's music, the signature part and the
// round's chat report.
#include "base/encoding.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/files.h"
#include "round/data/round_messages.h"
#include "round/rules/round_reports.h"
#include "round/rules/rule_notices.h"
#include "round/rules/rule_rig.h"
#include "round/scene/shadow_manager.h"
#include "task/messages/actor_messages.h"
#include "tests/support/ui/ui_rig.h"
#include "ui/controls/static.h"
#include "ui/form.h"

#include <filesystem>

namespace {

using RuleAnswers = RuleRig;

// The three answers run against one rule, so each pass first takes back what the pass before it
// left behind. A yes or a no sends one packet, starts a wait for the server and marks the hole end
// as reported; a question closed without an answer leaves the rule idle.
TEST_F(RuleAnswers, TheGoStopAnswerSendsYesOrNoAndWaitsButAClosedQuestionSendsNothing)
{
    struct Case {
        FrResult answer;
        int sent; ///< The byte of packet 91, -1 none.
    };
    for (const Case& c : {Case{FrResult::None, -1}, Case{FrResult::Ok, 1}, Case{FrResult::Cancel, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Releases the wait that the previous answer started. The first case, which expects no
        // waiting afterwards, shows that nothing is waited for once this call has run.
        Rule().NetWait("PM_NET_NEXT_TURN", 0, true);
        Rule().shotView.ForgetHoleEndReport();
        EXPECT_TRUE(Rule().GoStopDlgResult(c.answer));
        std::vector<CPacketReader> sent = SentOf(ToGame::GoStopAnswer);
        EXPECT_EQ(Rule().wait.Waiting(), c.sent >= 0);
        ASSERT_EQ(sent.size(), c.sent >= 0 ? 1u : 0u);
        // No packet was sent in this case, so reading the first one below would index an empty
        // vector.
        if (c.sent < 0)
            continue;
        EXPECT_EQ(sent[0].ReadU8(), c.sent);
        // The wait starts with the full 20 seconds on it, and no frame has run since the answer to
        // take anything off.
        EXPECT_EQ(Rule().wait.Remaining(), 20.0f);
        EXPECT_TRUE(Rule().shotView.HoleEndReported());
    }
}

// The list depends on the low bits of the course number. 0x87 is 7 with the top bit set, 0x80 + 7,
// and has to give the same two files in the same order as plain 7.
TEST_F(RuleAnswers, EachCourseHasItsMusicAndTheVariantBitIsIgnored)
{
    struct Case {
        uint8_t course;
        std::vector<std::string> list;
    };
    for (const Case& c :
         {Case{7, {"navy_blue.mp3", "rising_sun.mp3"}}, Case{0x87, {"navy_blue.mp3", "rising_sun.mp3"}},
          Case{5, {"shiny.mp3", "bunny.mp3"}}, Case{6, {"samba3.mp3", "daydream.mp3", "frog.mp3", "spring.mp3"}}}) {
        SCOPED_TRACE(c.course);
        // The rule reads the course from the game's round data, so the test writes it there
        // instead of handing it to the call.
        data.game.round.course = c.course;
        Rule().BuildMusicList();
        EXPECT_EQ(Rule().music.List(), c.list);
    }
}

// The draw is passed in as a number, which fixes the expected files. The number outlives a rebuild
// of the list: after Build(1) the old pick of 5 selects a file from the new course's list without
// another Pick.
TEST(RuleMusic, TheDrawnTrackPlaysOffTheGreenThePuttingMusicOnItAndSomeStatesHaveTheirOwn)
{
    RuleMusic music;
    music.Build(9);
    music.Pick(5);
    EXPECT_EQ(music.ForRound(false, true).file, "winter_ride.mp3");
    EXPECT_FALSE(music.ForRound(false, false).once);
    EXPECT_EQ(music.ForRound(true, false).file, "putting.mp3");
    EXPECT_EQ(music.ForRound(true, true).file, "putting2.mp3");
    music.Build(1);
    EXPECT_EQ(music.ForRound(false, false).file, "daydream.mp3") << "the pick stands for the new list";

    struct Case {
        uint32_t state;
        bool overPar;
        std::string_view file; ///< Empty: the round's music.
        bool once;
    };
    // The par result matters for the holing pose, where it chooses between two files. The score
    // board and the game over share one file and differ in whether it plays once. The aim has no
    // music of its own, so the result is empty and the round's track stands.
    for (const Case& c : {Case{RS_HOLE_IN_POSE, true, "bgm_over_par.mp3", true},
                          Case{RS_HOLE_IN_POSE, false, "bgm_under_par.mp3", true},
                          Case{RS_SCORE_BOARD, false, "bgm_scoreboard.mp3", false},
                          Case{RS_GAME_OVER, false, "bgm_scoreboard.mp3", true}, Case{RS_AIM, true, "", false}}) {
        SCOPED_TRACE(c.state);
        const std::optional<RuleMusic::Track> track = RuleMusic::ForState(c.state, c.overPar);
        ASSERT_EQ(track.has_value(), !c.file.empty());
        if (track) {
            EXPECT_EQ(track->file, c.file);
            EXPECT_EQ(track->once, c.once);
        }
    }
}

// A part counts when it belongs to the character who wears it: 0x08180005 is found on character 6
// and not on character 0. Serials 0 to 6 have such a part, so 7 fails even with a part that is
// right for character 0.
TEST_F(RuleAnswers, OnlyTheFirstSevenCharactersHaveASignaturePartAndTheRoundsOutfitTellsIt)
{
    const struct {
        ItemTypeId serial, worn;
        bool found;
    } cases[] = {
        {0, 0x08000809, true}, {6, 0x08180005, true}, {0, 0x08180005, false}, {7, 0x08000809, false}, {200, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        // Clears the whole outfit first, so that a part worn in the previous case cannot be found
        // in this one.
        outfits[1] = {};
        outfits[1].characterId = MakeItemId(ItemType::Character, c.serial);
        outfits[1].slotCount = 7;
        outfits[1].parts[3] = c.worn;
        data.game.room.slots[1].character = {}; // the room's record is not what the round wears
        EXPECT_EQ(Rule().FindCharacterPart(1), c.found);
    }
    // The rig's hook answers null for slot 4 and above, because it holds four outfits. The search
    // has to say no for slot 9 without reading an outfit.
    EXPECT_FALSE(Rule().FindCharacterPart(9)) << "no such slot";
}

// The report passes two gates, the request and the presence of the reporting program, and then
// lists names by the round's mode: the room's slots in a small round, the room's player records in
// a tournament.
TEST_F(RuleAnswers, TheRoundsChatReportListsThePlayersOfItsModeOnlyWhenAsked)
{
    data.game.chat.history = {{"Ann: hi", 0}, {"Bob: hello", 0}};
    for (uint8_t slot = 0; slot < 2; ++slot) {
        data.game.room.slots[slot].info.loginName = slot ? "bob" : "ann";
        data.game.room.slots[slot].info.nickname = slot ? "Bob" : "Ann";
    }
    EXPECT_FALSE(WriteRoundChatReport(round, data.game));
    EXPECT_FALSE(FileExists("chat_history.txt")) << "no report was asked for";

    round.reportRequested = 1;
    EXPECT_FALSE(WriteRoundChatReport(round, data.game)) << "the reporting program is missing";
    // A small script takes the program's place and ends with success. It needs the execute
    // permission set below, because a freshly written file does not have to carry it.
    const std::string reporter = rig.Folder().Write("ZelTrace.exe", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(reporter, std::filesystem::perms::owner_all);
    ASSERT_TRUE(WriteRoundChatReport(round, data.game));
    std::string text = rig.Folder().ReadText("chat_history.txt");
    // Both lines are searched as one string, newline included, so the format "login : nickname"
    // and the slot order are checked together.
    EXPECT_NE(text.find("ann : Ann\nbob : Bob\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Ann: hi\nBob: hello\n"), std::string::npos);

    // From here the names come from the room's player list. The player count is lowered to 1
    // further down, and the three names must still appear, so that count does not limit the list.
    data.game.round.mode = GameMode::TeamTournament;
    for (const char* name : {"p1", "p2", "p3"}) {
        RoomPlayerRecord& player = data.game.room.players.emplace_back();
        player.loginName = name;
        player.nickname = name;
    }
    round.playerCount = 1;
    ASSERT_TRUE(WriteRoundChatReport(round, data.game));
    text = rig.Folder().ReadText("chat_history.txt");
    EXPECT_NE(text.find("p1 : p1\np2 : p2\np3 : p3\n"), std::string::npos) << "every player of the big round";
    // The slot names of the first report are gone, which shows that the file is written anew and
    // not appended to.
    EXPECT_EQ(text.find("ann : Ann"), std::string::npos);
}

// The practice is put on hole 9 with strokes, money, a locked swing and stale items, so that each
// reset can be seen. The Cancel half then runs on the same rule, which is why the pending switch
// is checked between the two answers.
TEST_F(RuleAnswers, APracticeAskedToContinueStartsOverOnTheFirstHoleOrLeavesForTheLobby)
{
    Rule().context.playType = PlayType::Practice;
    Rule().context.holeOrder[0] = 3;
    round.holeNumber = 9;
    PlayerRoundRecord& player = round.players[0];
    // Per-hole arrays count from 0, so hole 9 keeps its strokes at index 8.
    player.holeStrokes[8].Set(5);
    player.roundZel.Set(40);
    // Two values share this byte. 0x35 holds 3 in the high nibble and 5 in the low one; the
    // restart writes 1 to the high nibble and gives 0x15.
    player.turnNibbles = 0x35;
    Rule().swing.Lock(true);
    data.game.room.slots[0].selection.items = {};
    // Items at positions 1 and 3 with empty places between them. They are packed to positions 0
    // and 1 of the room's slot, so the count is 2.
    data.game.user.selection.items = {0, 0x18000002, 0, 0x18000007};
    CShadowManager& shadows =
        *(round.shadows = MakeSlot<CShadowManager>(Resources(), true)); // the ceremony took every group away
    EXPECT_TRUE(Rule().OnContinuePracticeAnswer(FrResult::Ok));
    for (const auto& [group, flags] : {std::pair("char", ShadowGroup::kNeverMerged), std::pair("club", 0u),
                                       std::pair("caddie", ShadowGroup::kNeverMerged)}) {
        const ShadowGroup* made = shadows.FindGroup(group);
        ASSERT_NE(made, nullptr) << group;
        EXPECT_EQ(made->flags, flags | ShadowGroup::kNoCasters) << group << " waits for its caster";
    }
    EXPECT_FALSE(Rule().swing.IsLocked());
    EXPECT_EQ(player.hasItems, 2) << "the items the user owns now, without the gaps";
    EXPECT_EQ(data.game.room.slots[0].selection.items[1], 0x18000007u);
    EXPECT_EQ(round.holeNumber, 3) << "the order's first hole";
    EXPECT_EQ(player.holeStrokes[8].GetInt(), 0);
    EXPECT_EQ(player.roundZel.GetInt(), 0);
    EXPECT_EQ(player.turnNibbles, 0x15) << "the low nibble stays";
    EXPECT_EQ(player.state, 2u);
    EXPECT_FALSE(manager.IsSwitchPending());

    EXPECT_TRUE(Rule().OnContinuePracticeAnswer(FrResult::Cancel));
    EXPECT_TRUE(manager.IsSwitchPending()) << "back to the lobby's top page";
    EXPECT_EQ(data.game.round.playType, PlayType::Online);
}

// One message carries several reasons. None changes nothing, while a departed opponent first opens
// a modal notice, and the switch of tasks hangs on the answer to it.
TEST_F(RuleAnswers, AnAbortedRoundLeavesAtOnceOrAfterTheOpponentsNoticeAndOtherReasonsStay)
{
    round.phase = 6;
    Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::None);
    EXPECT_FALSE(manager.IsSwitchPending());
    EXPECT_FALSE(rig.Manager().GetModalForm());

    Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::OpponentLeft);
    FrForm* notice = rig.Manager().GetModalForm();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetName(), "notify");
    EXPECT_FALSE(manager.IsSwitchPending()) << "not before the answer";
    // The answer alone drives the rest: closing the form marks the results to be shown and asks
    // for the switch, without another message.
    notice->Close(FrResult::Ok, false);
    EXPECT_TRUE(data.game.aftermath.showResults);
    EXPECT_TRUE(manager.IsSwitchPending());
}

TEST_F(RuleAnswers, AnAbortedRoundLeavesAtOnceWhenTheServerSaysSo)
{
    round.phase = 6;
    Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::Leave);
    EXPECT_FALSE(rig.Manager().GetModalForm());
    EXPECT_TRUE(manager.IsSwitchPending());
}

// The hand-out empties what it gives, so a second call for the same hole would find six zero items
// and a count of 0.
TEST_F(RuleAnswers, TheHolesPrizesAreHandedOutOnceAndACountBeyondTheListReadsNoFurther)
{
    PlayerRoundRecord& player = round.players[0];
    round.GetHole(round.holeNumber)->par = 4;
    player.prizes.prizeItems = {1, 2, 3, 4, 5, 6};
    player.prizes.extraValues.fill(0x74000001);
    // The count is separate from the array and can exceed it, so a loop over the extras has to
    // stop at the array's end as well as at the count.
    player.prizes.extraCount = 200; // more than the list holds
    Rule().AwardHolePrizes(-1);
    EXPECT_EQ(player.prizes.prizeItems, (std::array<ItemTypeId, 6>{})) << "the score's prizes are given once";
    EXPECT_EQ(player.prizes.extraCount, 0);
}

// The rig starts online. There the answer is a request, and the pause stands until the server's
// own message; offline nobody would send that message, so the rule clears the pause itself.
TEST_F(RuleAnswers, AnAnsweredPauseNoticeTellsTheServerOnlineAndEndsThePauseOffline)
{
    round.paused = 1;
    EXPECT_TRUE(Rule().OnPauseNoticeClosed(FrResult::None));
    EXPECT_TRUE(SentOf(ToGame::Pause).empty()) << "a notice closed without an answer sends nothing";
    EXPECT_TRUE(Rule().OnPauseNoticeClosed(FrResult::Ok));
    std::vector<CPacketReader> sent = SentOf(ToGame::Pause);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ReadU8(), 0);
    EXPECT_EQ(round.paused, 1) << "online the server ends the pause";

    Rule().context.online = false;
    EXPECT_TRUE(Rule().OnPauseNoticeClosed(FrResult::Ok));
    EXPECT_EQ(round.paused, 0);
    EXPECT_TRUE(SentOf(ToGame::Pause).empty());
}

// The pause notice is made from the first layout and the questions from the second. Both need an
// item called "message", since the text is shown in that label.
constexpr std::string_view kNoticeForms =
    R"(<element type="FORM" name="notify" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>
       <element type="FORM" name="notify_yesno" size="300 100"><item type="STATIC" name="message"/></element>)";

// A form without a message label gives an empty text, so a missing label fails the comparison
// instead of dereferencing null.
std::string MessageOf(const FrForm& form)
{
    return form.GetMessageLabel() ? std::string(form.GetMessageLabel()->GetText()) : std::string();
}

// A second call while the notice is open succeeds and changes the text of the form already there,
// so the caller need not check first whether one is open.
TEST(RuleNoticeForms, ThePauseNoticeOpensOnceShowsTheNewestTextAndIsGoneOnceClosed)
{
    UiRig rig{kNoticeForms};
    FrEventHandler owner;
    RuleNotices notices;
    std::vector<FrResult> heard;
    const auto closed = [&heard](FrResult result) {
        heard.push_back(result);
        return true;
    };
    ASSERT_TRUE(notices.ShowPause(owner, "Paused by Oak.", closed));
    // A window reference empties itself when its form is destroyed. A plain pointer could not be
    // tested for that below.
    const WindowRef<FrForm> first = notices.Pause();
    ASSERT_TRUE(first);
    ASSERT_TRUE(notices.ShowPause(owner, "Paused by Elm.", closed));
    EXPECT_EQ(notices.Pause(), first.Get()) << "one notice";
    EXPECT_EQ(MessageOf(*first), "Paused by Elm.");

    notices.ClosePause();
    rig.Settle();
    EXPECT_FALSE(first);
    // The callback was passed twice but heard one result, so replacing the text does not add a
    // second close report.
    EXPECT_EQ(heard, std::vector{FrResult::None});
    ASSERT_TRUE(notices.ShowPause(owner, "Paused again.", closed)) << "a closed notice opens anew";
    EXPECT_NE(notices.Pause(), nullptr);
}

// The kinds of question are independent: each can be open once, and two different ones can be open
// together. An answer frees its kind to be asked again.
TEST(RuleNoticeForms, AQuestionIsAskedOnceHearsItsAnswerAndIsGoneWhenAnsweredOrClosed)
{
    UiRig rig{kNoticeForms};
    FrEventHandler owner;
    RuleNotices notices;
    using Question = RuleNotices::Question;
    std::vector<std::pair<Question, FrResult>> heard;
    // Builds a callback that records which question it belongs to. The question is captured by
    // value, because the parameter of this outer call is gone when the answer arrives.
    const auto answered = [&heard](Question question) {
        return [&heard, question](FrResult result) {
            heard.emplace_back(question, result);
            return true;
        };
    };
    FrForm* goStop = notices.Ask(Question::GoStop, owner, "Play on?", answered(Question::GoStop));
    ASSERT_NE(goStop, nullptr);
    EXPECT_EQ(MessageOf(*goStop), "Play on?");
    EXPECT_EQ(notices.Ask(Question::GoStop, owner, "Again?", answered(Question::GoStop)), nullptr) << "asked once";
    EXPECT_EQ(notices.Asked(Question::GoStop), goStop);
    EXPECT_FALSE(notices.IsAsking(Question::LeaveBallMoving));

    goStop->Close(FrResult::Ok);
    rig.Settle();
    EXPECT_FALSE(notices.IsAsking(Question::GoStop)) << "answered";
    ASSERT_NE(notices.Ask(Question::GoStop, owner, "Play on?", answered(Question::GoStop)), nullptr);
    ASSERT_NE(notices.Ask(Question::LeaveBallMoving, owner, "Stop?", answered(Question::LeaveBallMoving)), nullptr);
    // Closing from outside reports None to both callbacks, GoStop's before LeaveBallMoving's, so
    // an owner can tell it from a real answer.
    notices.CloseQuestions();
    rig.Settle();
    EXPECT_FALSE(notices.IsAsking(Question::GoStop));
    EXPECT_FALSE(notices.IsAsking(Question::LeaveBallMoving));
    EXPECT_EQ(heard, (std::vector<std::pair<Question, FrResult>>{{Question::GoStop, FrResult::Ok},
                                                                 {Question::GoStop, FrResult::None},
                                                                 {Question::LeaveBallMoving, FrResult::None}}));
}

// A missing layout is reported as false or null, and the question does not count as being asked,
// so a later attempt is not blocked by the failed one.
TEST(RuleNoticeForms, WithoutTheirLayoutsNoNoticeOpens)
{
    UiRig rig{R"(<element type="FORM" name="other" size="300 100"/>)"};
    FrEventHandler owner;
    RuleNotices notices;
    EXPECT_FALSE(notices.ShowPause(owner, "Paused.", nullptr));
    EXPECT_EQ(notices.Ask(RuleNotices::Question::GoStop, owner, "Play on?", nullptr), nullptr);
    EXPECT_FALSE(notices.IsAsking(RuleNotices::Question::GoStop));
}

// The same message opens and ends the pause. Closing the notice on the server's word must not pass
// for the player's answer, which would send a pause packet back.
TEST_F(RuleAnswers, ThePauseNoticePausesTheRoundUntilTheServerEndsThePause)
{
    Rule().OnMessage(MakeMessage<PM_PAUSE_NOTICE>(true, "Paused by Oak."));
    EXPECT_EQ(round.paused, 1);
    const WindowRef<FrForm> notice = Rule().notices.Pause();
    ASSERT_TRUE(notice);
    EXPECT_EQ(MessageOf(*notice), "Paused by Oak.");
    Rule().OnMessage(MakeMessage<PM_PAUSE_NOTICE>(false, ""));
    rig.Settle();
    EXPECT_EQ(round.paused, 0);
    EXPECT_FALSE(notice);
    EXPECT_TRUE(SentOf(ToGame::Pause).empty()) << "the server's end of the pause is not answered";
}

} // namespace
