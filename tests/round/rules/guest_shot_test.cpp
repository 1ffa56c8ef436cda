// Another player's shot as this client sees it: the record, then the result that the server relays from the shooter,
// which counts only while the impact is still shown. A holed result that counts ends the hole and its totals.
#include "round/data/round_states.h"
#include "round/rules/round_rig.h"
#include "round/scoring/swing_grading.h"

#include <gtest/gtest.h>

namespace {

constexpr UserNumber kGuest = RoundRig::kGuest;
constexpr uint8_t kGuestSlot = 1;
constexpr int kMostFrames = 3000;

struct Arrival {
    const char* name;
    bool afterTheImpact;
};

void PrintTo(const Arrival& arrival, std::ostream* out)
{
    *out << arrival.name;
}

class GuestShot : public testing::TestWithParam<Arrival> {};

TEST_P(GuestShot, AHoledResultEndsTheHoleAndItsTotalsOnlyWhileTheImpactIsShown)
{
    RoundRig rig;
    CGolfDoc& round = rig.Document();
    rig.Feed(RoundPacket(FromGame::GameSyncStart, U32{kGuest}));
    ASSERT_EQ(round.currentSlot, kGuestSlot);
    const HoleEntry* hole = round.CurrentHole();
    ASSERT_NE(hole, nullptr);
    PlayerRoundRecord& guest = round.players[kGuestSlot];

    ShotRecord shot;
    shot.gaugePower = 160;
    shot.clubIndex = 13;
    rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    ASSERT_EQ(round.stateBits, uint32_t{RS_IMPACT});
    for (int frame = 0; GetParam().afterTheImpact && round.stateBits == RS_IMPACT && frame < kMostFrames; ++frame)
        rig.Frame();

    ShotEndReport report;
    report.connectionId = kGuest;
    report.restingPosition = hole->pinPosition;
    report.result = kShotHoled;
    rig.Feed(RoundPacket(FromGame::ShotResult, report));
    for (int frame = 0; guest.state == 0 && frame < kMostFrames; ++frame)
        rig.Frame();

    const int strokes = guest.holeStrokes[round.holeNumber - 1].GetInt();
    if (GetParam().afterTheImpact) {
        EXPECT_EQ(guest.state, 0u) << "a result after the impact changes nothing: the hole stays open";
        EXPECT_EQ(guest.totalScore, 0u);
    } else {
        EXPECT_EQ(guest.state, 1u) << "holed out";
        EXPECT_GT(strokes, 0);
        EXPECT_EQ(static_cast<int32_t>(guest.totalScore), strokes - hole->par) << "the hole counts against par";
        EXPECT_EQ(guest.holePosition, 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrivals, GuestShot,
                         testing::Values(Arrival{"WithTheShot", false}, Arrival{"AfterTheImpact", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
