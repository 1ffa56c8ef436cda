// What the round's packets do to the document and the game state, and the packets that they must refuse whole.
#include "round/rules/round_rig.h"

#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/running_round.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with every number, so a check that only rejects values below or above a limit
// would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// In the rig's round our own user sits in slot 0 and the guest in slot 1; the indexes in the tests
// rely on that.
constexpr UserNumber kMe = RoundRig::kOwnUser;
constexpr UserNumber kGuest = RoundRig::kGuest;

OwnedItemRecord Counted(ItemTypeId id, int count)
{
    OwnedItemRecord item;
    item.itemId = id;
    item.SetCount(count);
    return item;
}

// This shot is one the round accepts. The refusal tests spoil one field at a time, so that field
// alone can be the reason for a refusal.
ShotRecord PlayableShot()
{
    ShotRecord shot;
    shot.gaugePower = 420;
    shot.gaugeImpact = 140;
    shot.clubIndex = 3;
    return shot;
}

// Feed tells whether the packet's id belongs to the round, not whether the packet had any effect:
// an aim from unknown user 99 returns true.
TEST(RoundPackets, OnlyIdsOfTheRoundAreTaken)
{
    RoundRig rig;
    EXPECT_TRUE(rig.Feed(RoundPacket(FromGame::ShotBlock)));
    EXPECT_TRUE(rig.Feed(RoundPacket(FromGame::PlayerAim, U32{99}, 1.0f))) << "nobody of the room: read and ignored";
    EXPECT_FALSE(rig.Feed(RoundPacket(FromGame::Chat))) << "the application's";
    EXPECT_FALSE(rig.Feed(Bytes{43}));
    EXPECT_FALSE(rig.Feed(Bytes{46}));
    EXPECT_FALSE(rig.Feed(Bytes{181}));
}

// A shot counts only from the user to whom the server has given the turn. That turn is kept apart
// from currentSlot, which may still name the previous player when the next shot arrives.
TEST(RoundPackets, TheServerRelaysShotsAndTheirEnds)
{
    RoundRig rig;
    CGolfDoc& round = rig.Document();
    ShotRecord shot = PlayableShot();
    round.currentSlot = 0;
    rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    EXPECT_NE(round.shotRecord.gaugePower, 420.0f) << "the guest does not hold the turn";
    round.holePhase = HolePhase::InPlay;
    rig.Feed(RoundPacket(FromGame::NextTurn, U32{kGuest}));
    ASSERT_EQ(round.currentSlot, 0) << "the view still turns to the guest";
    rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    EXPECT_EQ(round.shotRecord.gaugePower, 420.0f) << "the server has given the guest the turn";

    ShotEndReport report;
    report.connectionId = kGuest;
    report.restingPosition = {1, 2, 3};
    rig.Feed(RoundPacket(FromGame::ShotResult, report));
    EXPECT_EQ(round.shotEndRecords[1].restingPosition.z, 3.0f) << "in the slot of the id";

    // A shot that cannot be simulated, or a report that cannot be placed, changes nothing.
    const Bytes before = rig.Snapshot();
    // The snapshot was taken after the accepted shot and report, so one comparison at the end
    // covers all the refused packets.
    for (float power : {kNaN, 139.0f, std::numeric_limits<float>::infinity()}) {
        shot.gaugePower = power;
        rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    }
    // The shot is rebuilt before each new fault; otherwise the earlier bad field would cause the
    // refusal.
    shot = PlayableShot();
    shot.clubIndex = 15;
    rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    shot = PlayableShot();
    shot.backSpin = kNaN;
    rig.Feed(RoundPacket(FromGame::ShotData, U32{kGuest}, shot));
    report.restingPosition.x = kNaN;
    rig.Feed(RoundPacket(FromGame::ShotResult, report));
    // Here the shot itself is playable and only the sender, who is not in the room, is wrong.
    rig.Feed(RoundPacket(FromGame::ShotData, U32{99}, PlayableShot()));
    EXPECT_EQ(rig.Snapshot(), before);
}

TEST(RoundPackets, AnotherPlayersClubIsTakenAndOurOwnEchoIsNot)
{
    RoundRig rig;
    CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    clubs.currentIndex = 0;
    rig.Feed(RoundPacket(FromGame::PlayerClub, U32{kMe}, 5));
    EXPECT_EQ(clubs.currentIndex, 0);
    // Valid indexes run from 0 to 14, so 15 is the first one past the end.
    rig.Feed(RoundPacket(FromGame::PlayerClub, U32{kGuest}, 15));
    EXPECT_EQ(clubs.currentIndex, 0) << "there are fifteen clubs";
    rig.Feed(RoundPacket(FromGame::PlayerClub, U32{kGuest}, 5));
    EXPECT_EQ(clubs.currentIndex, 5);
}

TEST(RoundPackets, TheGameEndStoresTheResultsOnlyOnce)
{
    RoundRig rig;
    CGolfDoc& round = rig.Document();
    FinalResultRecord result;
    result.connectionId = kGuest;
    result.roundZel = 7;
    // The exchange empties the sides and keeps them for later, so the first packet brings hole
    // counts with no side to store them in.
    const std::vector<PlayerInfoRecord> sides = std::exchange(round.sides, {});
    rig.Feed(RoundPacket(FromGame::MatchEnd, 1, result, 3, 1, 0));
    EXPECT_EQ(round.finalResults[1].roundZel, 7) << "a match's end in a round without sides still ends it";
    round.sides = sides;

    result.roundZel = 9;
    // The second end replaces 7 with 9, so storing a result does not by itself close the round.
    // Only roundFinished, set by hand below, stops the reading, and the 4 is dropped.
    rig.Feed(RoundPacket(FromGame::MatchEnd, 1, result, 3, 1, 0));
    EXPECT_EQ(round.finalResults[1].roundZel, 9);
    EXPECT_EQ(round.sides[0].holesWon, 3u);
    EXPECT_EQ(round.sides[1].holesWon, 1u);
    EXPECT_EQ(round.matchWinner, 0u);

    round.roundFinished = 1;
    result.roundZel = 4;
    rig.Feed(RoundPacket(FromGame::GameEnd, 1, result));
    EXPECT_EQ(round.finalResults[1].roundZel, 9) << "after the round was finished nothing more is read";
}

// The two packets count differently. ReplayShot carries the number left, so 4 becomes 2 and 0
// removes the item; TimeScale carries no number, and our own speed-up takes one item off.
TEST(RoundPackets, CountedItemsGoWhenNoneAreLeft)
{
    RoundRig rig;
    Inventory& inventory = rig.Game().inventory;
    inventory.AddItem(Counted(0x1A000000, 4));
    inventory.AddItem(Counted(0x1A000011, 2));

    rig.Feed(RoundPacket(FromGame::ReplayShot, 2));
    EXPECT_EQ(inventory.FindItem(0x1A000000)->Count(), 2) << "offline every turn is ours";
    rig.Feed(RoundPacket(FromGame::ReplayShot, 0));
    EXPECT_EQ(inventory.FindItem(0x1A000000), nullptr);

    rig.Feed(RoundPacket(FromGame::TimeScale, 3.0f, U32{kMe}));
    EXPECT_EQ(GetAppState().timeScale, 3.0f);
    EXPECT_EQ(inventory.FindItem(0x1A000011)->Count(), 1);
    rig.Feed(RoundPacket(FromGame::TimeScale, 1.0f, U32{kGuest}));
    EXPECT_EQ(GetAppState().timeScale, 1.0f);
    EXPECT_EQ(inventory.FindItem(0x1A000011)->Count(), 1) << "only our own speed-up uses our item";

    // Only the paces that the fast-forward item gives: a scale near 0 would stop the round and its waits.
    for (float scale : {0.0f, -1.0f, 1e-9f, 2.0f, 1000.0f, kNaN, std::numeric_limits<float>::infinity()}) {
        // The 2.0 lies between the accepted scales 1 and 3, so the check is on exact values and
        // not on a range.
        rig.Feed(RoundPacket(FromGame::TimeScale, scale, U32{kMe}));
        EXPECT_EQ(GetAppState().timeScale, 1.0f) << scale;
    }
    // A refused scale under our own id costs no item either.
    EXPECT_EQ(inventory.FindItem(0x1A000011)->Count(), 1);
}

/// Packet id, a count byte, then that many words.
Bytes WordList(FromGame id, Bytes head, size_t count)
{
    // The words count up from 0x18000000, so a test can tell from a stored word which entry of the
    // packet it was. The head goes between the id and the count, and the count must fit in one
    // byte.
    ByteWriter out;
    out.WriteU8(static_cast<uint8_t>(id));
    out.WriteBytes(head);
    out.WriteU8(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i)
        out.WriteU32(static_cast<uint32_t>(0x18000000 + i));
    return out.Take();
}

TEST(RoundPackets, ListsFromTheServerStopAtTheirRoom)
{
    RoundRig rig;
    CGolfDoc& round = rig.Document();
    rig.Feed(WordList(FromGame::SwingCommands, {}, 200));
    // The first list fills 200 places and leaves 55, so the second is cut after its word 54.
    rig.Feed(WordList(FromGame::SwingCommands, {}, 200));
    EXPECT_EQ(round.relayIds.size(), 255u) << "the list of swing commands ends at 255";
    EXPECT_EQ(round.relayIds.back(), 0x18000000u + 54);

    const Bytes guest = Fields(U32{kGuest});
    rig.Feed(WordList(FromGame::ShotPrizes, guest, 10));
    // Ten and ten make twenty for sixteen places: the second list gives six words, and the last
    // one kept is number 5.
    rig.Feed(WordList(FromGame::ShotPrizes, guest, 10));
    const RoundPrizes& prizes = round.players[1].prizes;
    EXPECT_EQ(prizes.extraCount, 16) << "what lies past the sixteen entries is dropped";
    EXPECT_EQ(prizes.extraValues[15], 0x18000005u);
}

TEST(RoundPackets, AnotherPlayersEmoticonShowsAndTheWeatherTurns)
{
    RoundRig rig;
    // The next line dereferences the icons, so the test must stop here if there are none.
    ASSERT_NE(CPlayerIcons::Of(RunningRound()), nullptr) << "the golf task makes the round's icons as it loads";
    const CPlayerIcons& icons = *CPlayerIcons::Of(RunningRound());
    rig.Feed(RoundPacket(FromGame::Emoticon, U32{kMe}, U16{6}));
    EXPECT_EQ(icons.GetSlot(0).emoticon, CPlayerIcons::kNoEmoticon) << "our own echo";
    rig.Feed(RoundPacket(FromGame::Emoticon, U32{kGuest}, U16{5}));
    EXPECT_EQ(icons.GetSlot(1).emoticon, 5);

    rig.Feed(RoundPacket(FromGame::Weather, 2, 0, 0));
    EXPECT_EQ(rig.Game().round.weather, Weather::Rain);
}

// The packet's id is one of the round's, so Feed returns true, but user 99 is not in the room and
// the snapshot must stay the same.
TEST(RoundPackets, APauseNamesOnlyAPlayerOfTheRoom)
{
    RoundRig rig;
    const Bytes before = rig.Snapshot();
    EXPECT_TRUE(rig.Feed(RoundPacket(FromGame::PauseChanged, U32{99}, 1)));
    EXPECT_EQ(rig.Snapshot(), before);
}

} // namespace
