/*
 * Checks how HandleInput, called once per frame, turns input into club changes, cues and club
 * reports. The tests put the club set at rest, pass in frames with a chosen time step, then look
 * at the index and change flags in the set, the gauges in the round, the report state in the
 * control and the calls kept by the recording output. Report state and timers carry over from call
 * to call, so the order of the frames within a test matters.
 */
#include "round/shot/club_control.h"

#include "base/encoding.h"
#include "round/data/round_document.h"
#include "round/sim/club_set.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps what the control sends out, in order, so that a test can also prove that nothing was sent.
struct RecordingOutput : IClubControlOutput {
    std::vector<std::string> cues;
    std::vector<int> reports;
    // A string_view does not own its text, so the name is copied into a string that stays valid
    // after the call.
    void PlayCue(std::string_view name) override { cues.emplace_back(name); }
    void ReportClub(uint8_t index) override { reports.push_back(index); }
};

struct ClubControlTest : testing::Test {
    // The round and the output stand before the control that is built from them, so both outlive
    // it.
    TestRound round;
    CClubSet clubs{nullptr, &round};
    RecordingOutput output;
    CClubControl control{round, &output};

    // The quiet frame: the club is the player's own and the round is online, but no key or wheel
    // is set. Sent by itself it just lets time pass, which the report tests rely on.
    static ClubInputFrame Own()
    {
        ClubInputFrame frame;
        frame.ownsClub = true;
        frame.online = true;
        return frame;
    }
    static ClubInputFrame Next()
    {
        ClubInputFrame frame = Own();
        frame.nextPressed = true;
        return frame;
    }
    static ClubInputFrame Previous()
    {
        ClubInputFrame frame = Own();
        frame.previousPressed = true;
        return frame;
    }
    // Moves previousIndex along too, because a change is found by comparing the two indices. After
    // SelectClub alone, the next HandleInput would count the setup itself as a change.
    void Hold(int index)
    {
        clubs.SelectClub(index);
        clubs.previousIndex = clubs.currentIndex;
    }
};

TEST_F(ClubControlTest, EveryNextAndPreviousInputTurnsTheClubOnce)
{
    struct Case {
        const char* what;
        ClubInputFrame frame;
        int after;
    };
    // Wheel down and Shift with left step up the set, from 5 to 6; wheel up and Shift with right
    // step down to 4. Without Shift, or with Control added, left does nothing.
    ClubInputFrame wheelDown = Own(), wheelUp = Own(), left = Own(), right = Own(), leftWithControl = Own(),
                   leftAlone = Own();
    wheelDown.wheel = -120;
    wheelUp.wheel = 120;
    left.leftPressed = left.shiftHeld = true;
    right.rightPressed = right.shiftHeld = true;
    leftWithControl.leftPressed = leftWithControl.shiftHeld = leftWithControl.controlHeld = true;
    leftAlone.leftPressed = true;
    const Case cases[] = {
        {"wheel down", wheelDown, 6},         {"wheel up", wheelUp, 4},    {"page down", Next(), 6},
        {"page up", Previous(), 4},           {"shift left", left, 6},     {"shift right", right, 4},
        {"control left", leftWithControl, 5}, {"bare left", leftAlone, 5},
    };
    for (const Case& c : cases) {
        Hold(5);
        // The output is shared by all cases, so without this the expected count of one cue would
        // include earlier ones.
        output.cues.clear();
        control.HandleInput(0.016f, c.frame, clubs);
        EXPECT_EQ(clubs.currentIndex, c.after) << c.what;
        EXPECT_EQ(output.cues.size(), c.after == 5 ? 0u : 1u) << c.what;
        if (c.after != 5) {
            EXPECT_EQ(output.cues[0], "클럽교체"_ko) << c.what;
        }
    }
}

TEST_F(ClubControlTest, TheKeysStayWithinTheSetAndTheLowestAllowedClub)
{
    Hold(CClubSet::kLastIndex); // "2PT"
    control.HandleInput(0.016f, Next(), clubs);
    EXPECT_EQ(clubs.currentIndex, CClubSet::kLastIndex);
    EXPECT_TRUE(output.cues.empty());

    // The step back would give 12, below the lowest club allowed, so it is refused with a cue,
    // unlike the silent stop at either end of the set.
    clubs.lowestIndex = 13;
    Hold(13);
    control.HandleInput(0.016f, Previous(), clubs);
    EXPECT_EQ(clubs.currentIndex, 13);
    ASSERT_EQ(output.cues.size(), 1u);
    EXPECT_EQ(output.cues[0], "play_unplayable");

    output.cues.clear();
    clubs.lowestIndex = 0;
    Hold(0);
    control.HandleInput(0.016f, Previous(), clubs); // the driver is the end, and nothing is said
    EXPECT_EQ(clubs.currentIndex, 0);
    EXPECT_TRUE(output.cues.empty());
}

TEST_F(ClubControlTest, AnArmedPowerShotRefusesThePutter)
{
    clubs.SetPowerShot(true);
    // The next club up is a putter. Without the power shot the same step from 12 to 13 goes
    // through, as the test of the flags shows.
    Hold(CClubSet::kSandWedge);
    control.HandleInput(0.016f, Next(), clubs);
    EXPECT_EQ(clubs.currentIndex, CClubSet::kSandWedge);
    ASSERT_EQ(output.cues.size(), 1u);
    EXPECT_EQ(output.cues[0], "play_unplayable");
}

TEST_F(ClubControlTest, NothingTurnsTheClubWhenTheFrameHoldsItBack)
{
    // Each frame asks for the next club and differs from Next in one field, so a club still at 5
    // is held back by that field alone.
    ClubInputFrame typing = Next(), alt = Next(), busy = Next(), other = Next(), blocked = Next();
    typing.chatTyping = true;
    alt.altHeld = true;
    busy.playerBusy = true;
    other.ownsClub = false;
    blocked.playModeBlocks = true;
    for (const ClubInputFrame& frame : {typing, alt, busy, other, blocked}) {
        Hold(5);
        control.HandleInput(0.016f, frame, clubs);
        EXPECT_EQ(clubs.currentIndex, 5);
    }
    // Set only after the loop, since this phase would hold back those frames as well and hide
    // which field did it. The cues are not cleared in between, so the empty list covers all six
    // calls.
    round.phase = 0; // a tutorial stage
    control.HandleInput(0.016f, Next(), clubs);
    EXPECT_EQ(clubs.currentIndex, 5);
    EXPECT_TRUE(output.cues.empty());
}

TEST_F(ClubControlTest, AChangeSetsTheFlagsAndTheGaugesForOneFrame)
{
    Hold(12);
    control.HandleInput(0.016f, Next(), clubs); // "SW" to "1PT": the kind changes too
    // Bit 1 marks a change and bit 2 a change of kind: 12 to 13 gives 3, while 3 to 4 below gives
    // 1. The gauge follows the new club, 140 for 13 and 105 for 4.
    EXPECT_EQ(clubs.changeFlags, 3u);
    EXPECT_EQ(round.clubGaugeA, 140.0f);
    EXPECT_EQ(round.clubGaugeB, 140.0f);
    EXPECT_EQ(clubs.previousIndex, 13);

    // A frame without a change clears the flags, so they must be read before the next HandleInput.
    control.HandleInput(0.016f, Own(), clubs);
    EXPECT_EQ(clubs.changeFlags, 0u);

    Hold(3);
    control.HandleInput(0.016f, Next(), clubs); // iron to iron
    EXPECT_EQ(clubs.changeFlags, 1u);
    EXPECT_EQ(round.clubGaugeA, 105.0f);

    // Another player's change, from the automatic choice or a peer's report, is tracked without keys.
    clubs.SelectClub(0);
    // SelectClub left previousIndex at 4, so the move to 0 is still noticed although this frame
    // presses no key.
    control.HandleInput(0.016f, ClubInputFrame{}, clubs);
    EXPECT_EQ(clubs.changeFlags, 3u);
    EXPECT_EQ(clubs.previousIndex, 0);
}

TEST_F(ClubControlTest, ASettledChangeIsReportedOnceAfterTheCountdown)
{
    Hold(5);
    control.HandleInput(0.016f, Next(), clubs); // reported state, off the green: the change cancels
    EXPECT_EQ(control.reportState, ClubReportState::Fading);
    EXPECT_EQ(control.countdown, 456.0f);
    EXPECT_TRUE(output.reports.empty());

    // The fade gains 765 a second. After 0.4 s it would be 306, but it stops at 255, and reaching
    // that moves the state on to Settling.
    control.HandleInput(0.2f, Own(), clubs); // 153 of 255
    EXPECT_EQ(control.reportState, ClubReportState::Fading);
    control.HandleInput(0.2f, Own(), clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Settling);
    EXPECT_EQ(control.fade, 255.0f);

    control.HandleInput(0.5f, Own(), clubs);
    // Without the restart, 1.1 s would have gathered by the second check below, more than the 0.85
    // s at most that then ends the settling.
    control.HandleInput(0.1f, Next(), clubs); // a change restarts the settling
    EXPECT_EQ(control.reportState, ClubReportState::Settling);
    control.HandleInput(0.5f, Own(), clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Settling);
    control.HandleInput(0.25f, Own(), clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Counting);

    control.HandleInput(0.4f, Own(), clubs);
    EXPECT_TRUE(output.reports.empty());
    control.HandleInput(0.1f, Own(), clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Reported);
    EXPECT_EQ(control.countdown, 0.0f);
    // The club went from 5 to 6 to 7, and only the one it settled on is reported.
    EXPECT_EQ(output.reports, std::vector<int>{7});

    control.HandleInput(1.0f, Own(), clubs);
    EXPECT_EQ(output.reports.size(), 1u);
}

TEST_F(ClubControlTest, OnTheGreenAChangeIsReportedAtOnceAndOfflineNothingIsSent)
{
    Hold(13);
    ClubInputFrame green = Next();
    green.ballOnGreen = true;
    // On the green the change skips the fade and the countdown, and the report goes out within the
    // same call.
    control.HandleInput(0.016f, green, clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Reported);
    EXPECT_EQ(output.reports, std::vector<int>{14});

    ClubInputFrame offline = Previous();
    offline.ballOnGreen = true;
    offline.online = false;
    control.HandleInput(0.016f, offline, clubs);
    EXPECT_EQ(clubs.currentIndex, 13);
    EXPECT_EQ(output.reports.size(), 1u);
}

TEST_F(ClubControlTest, AChangeWhileCountingCancelsTheReport)
{
    // Put straight into the counting state instead of getting there by timed frames. The change
    // must restore the full 456 from 100.
    control.reportState = ClubReportState::Counting;
    control.countdown = 100;
    Hold(5);
    control.HandleInput(0.016f, Next(), clubs);
    EXPECT_EQ(control.reportState, ClubReportState::Fading);
    EXPECT_EQ(control.countdown, 456.0f);
    EXPECT_TRUE(output.reports.empty());
}

TEST_F(ClubControlTest, InTheOverheadViewOnlyALongerOwnClubFromAfarFramesTheViewAgain)
{
    int framings = 0;
    round.computeTopView = [&framings](bool) {
        ++framings;
        return Matrix43::Identity();
    };
    round.stateBits = RS_TOP_VIEW;
    Hold(5);
    control.HandleInput(0.016f, Next(), clubs);
    EXPECT_EQ(framings, 0) << "a shorter club";
    control.HandleInput(0.016f, Previous(), clubs);
    EXPECT_EQ(framings, 1);

    // The step from 5 to 4 is to a longer club again, but category 3 prevents the framing.
    // Category 4 follows so that the peer's club is passed over for its owner and not for the
    // distance.
    clubs.distanceCategory = 3;
    control.HandleInput(0.016f, Previous(), clubs);
    clubs.distanceCategory = 4;
    ClubInputFrame peer = Own();
    peer.ownsClub = false;
    clubs.SelectClub(2); // another player's club, as his report sets it
    control.HandleInput(0.016f, peer, clubs);
    // The club is the player's own, longer (2 to 1) and in category 4, so only the missing
    // RS_TOP_VIEW bit keeps the count at 1.
    round.stateBits = RS_AIM;
    control.HandleInput(0.016f, Previous(), clubs);
    EXPECT_EQ(framings, 1) << "near the pin, another's club and outside the view";
}

} // namespace
