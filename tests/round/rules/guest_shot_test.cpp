// Another player's shot as this client sees it: the record, then the result that the server relays from the shooter,
// which counts only while the impact is still shown. A holed result that counts ends the hole and its totals, and the
// result, not this client's own simulation of the shot, decides the penalty strokes.
#include "round/data/round_states.h"

#include "round/rules/golf_rule.h"
#include "round/rules/round_rig.h"
#include "round/scoring/shot_bonus.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/widgets/running_round.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr UserNumber kGuest = RoundRig::kGuest;
constexpr uint8_t kGuestSlot = 1;
// Keeps a shot that never ends from hanging a test. Reaching the limit is no failure in itself, so
// the tests check the state after the loop.
constexpr int kMostFrames = 3000;

/// The guest's turn on the first hole, and its shot as the server relays it.
struct GuestTurn {
    GuestTurn()
    {
        rig.Feed(RoundPacket(FromGame::GameSyncStart, U32{kGuest}));
        EXPECT_EQ(round.currentSlot, kGuestSlot);
        // The fatal assertions of GoogleTest return from the function and cannot stand in a
        // constructor; throwing stops the test before the null hole is used.
        if (!hole)
            throw std::runtime_error("the round has no hole");
    }

    /// Enters the impact, which simulates the shot here.
    void Strike(uint8_t club, uint32_t shotFlags = 0)
    {
        ShotRecord shot;
        shot.gaugePower = 160;
        shot.clubIndex = club;
        shot.shotFlags = shotFlags;
        rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
        ASSERT_EQ(round.stateBits, uint32_t{RS_IMPACT});
    }

    /// The shooter's client reports its own totals; this test's client has found the same ones.
    void Report(uint8_t result, const Vec3& rest)
    {
        // Call it after Strike: the totals are copied from the guest's record as the simulated
        // shot has left it.
        ShotEndReport report;
        report.connectionId = kGuest;
        report.restingPosition = rest;
        report.result = result;
        report.roundZel = guest.roundZel.GetInt();
        report.roundValue = guest.roundValue.GetInt();
        report.shotEvents = guest.shotEventFlags;
        rig.Feed(RoundPacket(FromGame::ShotResult, report));
    }

    void FramesWhile(const std::function<bool()>& going)
    {
        for (int frame = 0; going() && frame < kMostFrames; ++frame)
            rig.Frame();
    }

    // Holes are numbered from 1 and the array from 0.
    int Strokes() const { return guest.holeStrokes[round.holeNumber - 1].GetInt(); }

    // The rig has to stay the first member: the references and the hole below are taken from it in
    // this order.
    RoundRig rig;
    CGolfDoc& round = rig.Document();
    const HoleEntry* hole = round.CurrentHole();
    PlayerRoundRecord& guest = round.players[kGuestSlot];
};

TEST(GuestShotBonus, AReplayShowsTheShotsBonusAgainWithoutCountingIt)
{
    GuestTurn turn;
    PlayerRoundRecord& guest = turn.guest;
    const auto flying = [&] {
        const uint32_t state = turn.round.stateBits;
        return state == RS_IMPACT || state == RS_BALL_FLIGHT;
    };
    turn.Strike(7, kShotTomahawk);
    // Read straight after the strike, before any frame or report, as the mark that neither the
    // flight nor the replays may move.
    const int zel = guest.roundZel.GetInt();
    const uint32_t bonuses = guest.shotEventFlags;
    EXPECT_GT(zel, 0) << "the special shot's Zel counts as soon as the shot is simulated";
    EXPECT_NE(bonuses & kBonusSpecialShot, 0u);
    turn.Report(kShotPlayable, (turn.hole->teePosition + turn.hole->pinPosition) * 0.5f);
    turn.FramesWhile(flying);
    ASSERT_FALSE(flying());
    EXPECT_EQ(guest.roundZel.GetInt(), zel) << "the flight shown counts nothing more";

    CGolfRule& rule = *ObjectCast<CGolfRule>(turn.rig.Task().FindActor("GolfRule"));
    // Two replays, so that a bonus added once for each of them would show as well.
    for (int replay = 0; replay < 2; ++replay) {
        rule.StartReplay(false);
        ASSERT_TRUE(flying());
        turn.FramesWhile(flying);
        EXPECT_EQ(guest.roundZel.GetInt(), zel) << "replay " << replay;
        EXPECT_EQ(guest.shotEventFlags, bonuses) << "replay " << replay;
    }
}

struct Arrival {
    const char* name;
    bool afterTheImpact;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const Arrival& arrival, std::ostream* out)
{
    *out << arrival.name;
}

class GuestShot : public testing::TestWithParam<Arrival> {};

TEST_P(GuestShot, AHoledResultEndsTheHoleAndItsTotalsOnlyWhileTheImpactIsShown)
{
    GuestTurn turn;
    turn.Strike(13);
    if (GetParam().afterTheImpact)
        turn.FramesWhile([&] { return turn.round.stateBits == RS_IMPACT; });
    turn.Report(kShotHoled, turn.hole->pinPosition);
    // For the late result the state stays 0, so this runs the full 3000 frames and gives a wrongly
    // accepted result ample time to show.
    turn.FramesWhile([&] { return turn.guest.state == 0; });

    const PlayerRoundRecord& guest = turn.guest;
    if (GetParam().afterTheImpact) {
        EXPECT_EQ(guest.state, 0u) << "a result after the impact changes nothing: the hole stays open";
        EXPECT_EQ(guest.totalScore, 0u);
    } else {
        EXPECT_EQ(guest.state, 1u) << "holed out";
        EXPECT_GT(turn.Strokes(), 0);
        // The total is an unsigned field holding a score against par. A hole under par wraps, so
        // it is read as signed: 3 strokes on a par 4 have to compare as -1.
        EXPECT_EQ(static_cast<int32_t>(guest.totalScore), turn.Strokes() - turn.hole->par)
            << "the hole counts against par";
        EXPECT_EQ(guest.holePosition, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, GuestShot,
                         testing::Values(Arrival{"WithTheShot", false}, Arrival{"AfterTheImpact", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Disagreement {
    const char* name;
    ShotEndFlags simulated; ///< What this client's own flight found.
    uint8_t reported;
    int penaltyStrokes;
};

void PrintTo(const Disagreement& disagreement, std::ostream* out)
{
    *out << disagreement.name;
}

class ReportedResult : public testing::TestWithParam<Disagreement> {};

TEST_P(ReportedResult, CountsTheShootersPenaltiesWhateverTheOwnFlightFound)
{
    const Disagreement& c = GetParam();
    GuestTurn turn;
    // Taken before the strike. The swing itself adds nothing between the two readings, so the
    // difference is the penalty alone.
    const int before = turn.Strokes();
    turn.Strike(7);
    // The sample hole's flight is what it is; the case puts its end where the report and the flight disagree.
    CBallState& ball = WorldOf(*RunningRound()).ball;
    // Overwrites the end of the flight after Strike has simulated it and before the report
    // arrives; set any earlier, the simulation would replace it.
    ball.lost = c.simulated.inPenaltyArea ? 1 : 0;
    ball.hazardKind = c.simulated.inPenaltyArea ? 3 : 0;
    ball.holed.Set(c.simulated.holed ? 1 : 0);
    ball.stanceCount = c.simulated.stanceCount;
    const Vec3 rest = (turn.hole->teePosition + turn.hole->pinPosition) * 0.5f;
    turn.Report(c.reported, rest);
    turn.FramesWhile([&] {
        const uint32_t state = turn.round.stateBits;
        return state == RS_IMPACT || state == RS_BALL_FLIGHT;
    });

    // The loop above can also stop at its frame limit, so this makes sure that the flight is
    // really over.
    EXPECT_NE(turn.round.stateBits, uint32_t{RS_BALL_FLIGHT});
    EXPECT_EQ(turn.Strokes(), before + c.penaltyStrokes);
    EXPECT_EQ(turn.guest.state, 0u) << "the hole goes on";
    // The ball lies where the shooter reported it, in the penalty cases too, and not where the own
    // flight ended.
    EXPECT_EQ(turn.guest.ballPosition, rest);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReportedResult,
    testing::Values(Disagreement{"PlayableWhereTheOwnFlightFoundWater", {true, false, 0}, kShotPlayable, 0},
                    Disagreement{"PlayableWhereTheOwnFlightFoundNoStance", {false, false, 0}, kShotPlayable, 0},
                    Disagreement{"WaterWhereTheOwnFlightFoundFairway", {false, false, 8}, kShotPenalty, 1},
                    Disagreement{"UnplayableWhereTheOwnFlightFoundWater", {true, false, 0}, kShotUnplayable, 1},
                    Disagreement{"PlayableAsTheOwnFlightFound", {false, false, 8}, kShotPlayable, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
