// The thirty-player rooms of regulars: the field's packets as a real player hears them, the same each run, the end of
// the game time, the results once everybody has finished, and a guild battle's pairs and scores.
#include "devkit/server/round/round_start.h"
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using u8 = uint8_t;
using u32 = uint32_t;
using Heard = std::vector<std::pair<FromGame, Bytes>>;

// Channel numbers count from 1: EnterChannel takes this number as it is, while the world's channel
// list is read at kCupHall - 1.
constexpr u8 kCupHall = 3;
constexpr u8 kSaturdayCup = 1, kGuildClash = 3;
constexpr u8 kPar = 4;
// HoleInfo tells the server that the pin stands at this z, and the guild test ends Alex's shot at
// the same z, so the ball comes to rest at the pin.
constexpr float kPinZ = 300;
constexpr u8 kFinished = 2;
constexpr uint32_t kMinuteMs = 60'000;

// The fields stand in the order in which Holes reads them from the payload.
struct HoleNews {
    u32 id = 0;
    u8 hole = 0, strokes = 0;
    int32_t score = 0, zel = 0, extra = 0;
};

// Copies the payloads of one kind in their order of arrival; the result is empty when none came.
std::vector<Bytes> Of(const Heard& heard, FromGame wanted)
{
    std::vector<Bytes> payloads;
    for (const auto& [id, payload] : heard)
        if (id == wanted)
            payloads.push_back(payload);
    return payloads;
}

std::vector<HoleNews> Holes(const Heard& heard)
{
    std::vector<HoleNews> holes;
    for (const Bytes& payload : Of(heard, FromGame::TournamentHoleFinished)) {
        ByteReader in(payload);
        // The entry is added first and filled in place; the reference holds until the next
        // emplace_back.
        HoleNews& news = holes.emplace_back();
        ReadFields(in, news.id, news.hole, news.strokes, news.score, news.zel, news.extra);
    }
    return holes;
}

/// Alex in a room of regulars of the tournament channel, whose master starts the round once Alex is ready.
class Field {
public:
    Field() : alex(server, "alex") {}

    // Moves the clock in steps of a second and polls after each, so that timed work gets its turn
    // second by second and not in one leap. Part of a second counts as a whole one: 1'500 moves
    // the clock by 2'000.
    void Pass(uint32_t ms)
    {
        for (uint32_t step = 0; step < ms; step += 1'000) {
            clock.Advance(1'000);
            server.Poll();
        }
    }

    /// To the first turn of the first hole, which Alex has told the server of. Gives what came with the round's
    /// start.
    Heard StartIn(u8 room)
    {
        alex.Send(ToGame::LeaveChannel);
        alex.Send(ToGame::EnterChannel, kCupHall);
        alex.Settle();
        EXPECT_EQ(alex.Join(room), 0);
        alex.Send(ToGame::SetReady, false);
        // Three polls a second apart give the room's master the time to start the round.
        Pass(3'000);
        alex.Await(FromGame::RoundPreparing);
        alex.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, alex.record.character.serial, u32{0}, u32{0},
                  u32{0});
        // Collected before Alex answers, so it holds what the start itself brought, such as the
        // pairs of a guild battle.
        Heard start = alex.CollectAll();
        EXPECT_EQ(Of(start, FromGame::RoundStart).size(), 1u);
        // The one hole that Alex ever tells the server of: number 1, par 4. The tests' counts of
        // finished holes rest on this.
        alex.Send(ToGame::HoleInfo, u8{1}, u32{0}, u32{0}, kPar, 0.0f, 0.0f, 0.0f, kPinZ);
        alex.Send(ToGame::HoleLoaded);
        EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), A());
        return start;
    }

    Heard Listen(uint32_t ms)
    {
        Pass(ms);
        return alex.CollectAll();
    }

    UserNumber A() const { return alex.record.info.userNumber; }

    // The order of declaration matters: alex takes the server in its constructor, so the server
    // must be built before and destroyed after.
    ManualClock clock;
    StandInServer server;
    Player alex;
};

TEST(TournamentField, TheRegularsPlayTheHolesThatAClientHasToldOfTheSameWayEachRun)
{
    // Each call builds its own Field, so two runs share no server or player. The start's packets
    // go first and the later ones behind them, which keeps the order of arrival for the comparison
    // at the end.
    const auto run = [] {
        Field field;
        Heard heard = field.StartIn(kSaturdayCup);
        const Heard later = field.Listen(30 * kMinuteMs);
        heard.insert(heard.end(), later.begin(), later.end());
        return heard;
    };
    const Heard heard = run();
    // Alex and the 29 regulars.
    EXPECT_EQ(Of(heard, FromGame::RankValue).size(), 30u) << "everybody's standing for the medals";
    const std::vector<HoleNews> holes = Holes(heard);
    ASSERT_EQ(holes.size(), 29u) << "every regular, on the one hole that Alex has told of";
    for (const HoleNews& news : holes) {
        EXPECT_EQ(news.hole, 1);
        // With one hole played the total is that hole's own result: 5 strokes give 1, 3 strokes
        // give -1.
        EXPECT_EQ(news.score, news.strokes - kPar) << "the totals over par";
        EXPECT_GE(news.strokes, kPar - 1);
        EXPECT_LE(news.strokes, kPar + 2);
        EXPECT_GT(news.zel, 0);
    }
    // At least 29 * 2 = 58 positions: two for each regular, one fewer than the least strokes
    // allowed above.
    EXPECT_GE(Of(heard, FromGame::TournamentBallPosition).size(), 29u * (kPar - 2)) << "a ball for a stroke";
    // Compares kinds, payload bytes and order of all packets with those of a second, fresh run.
    EXPECT_EQ(run(), heard) << "the same requests at the same times";
}

TEST(TournamentField, WhenTheTimeRunsOutEverybodyFinishesAndTheResultsComeBackInTheRoom)
{
    Field field;
    Player& alex = field.alex;
    field.StartIn(kSaturdayCup);
    field.Pass(5 * kMinuteMs);
    field.server.RunOutTournamentTime();
    alex.Await(FromGame::TournamentTimeUp);
    CPacketReader& status = alex.Await(FromGame::TournamentPlayerState);
    EXPECT_EQ(status.ReadU32(), field.A());
    EXPECT_EQ(status.ReadU8(), kFinished);
    alex.Await(FromGame::GameEnd);
    // Ten more minutes after the end give a turn that was still planned the time to show itself.
    field.Pass(10 * kMinuteMs);
    EXPECT_TRUE(Holes(alex.CollectAll()).empty()) << "nobody plays on";

    alex.Send(ToGame::BackFromRound);
    CPacketReader& results = alex.Await(FromGame::RoundResults);
    u32 experience = 0, match = 0;
    u8 place = 0, team = 0;
    // These four fields stand before the award table, so they must be read first; the Failed check
    // below covers both reads.
    ReadFields(results, experience, match, place, team);
    const AwardTable awards = AwardTable::Read(results);
    EXPECT_FALSE(results.Failed());
    EXPECT_GT(experience, 0u);
    EXPECT_LE(place, 3) << "a place of the podium, or none";
    EXPECT_NE(awards.winners[0].userNumber, kNoUser) << "the winner";
    EXPECT_NE(awards.winners[0].itemId, 0u);
}

TEST(TournamentField, ARealPlayerWhoLeavesGivesUpAndTheFieldStillComesToItsEnd)
{
    Field field;
    field.StartIn(kSaturdayCup);
    // Looks into the server's world itself, since Alex has left the room and can't be asked. The
    // room is searched anew on each call, so no reference is kept while time passes. A room that
    // isn't listed counts as not in play.
    const auto cupInPlay = [&] {
        const stand_in::Channel& hall = field.server.GetWorld().servers.front().channels[kCupHall - 1];
        for (const stand_in::Room& room : hall.rooms)
            if (room.settings.roomNumber == kSaturdayCup)
                return room.round != nullptr;
        return false;
    };
    field.alex.Send(ToGame::LeaveRoom, u8{0});
    field.alex.Await(FromGame::RoomLeft);
    EXPECT_TRUE(cupInPlay()) << "the regulars play on";
    field.Pass(45 * kMinuteMs); // past the game time
    EXPECT_FALSE(cupInPlay()) << "over, and the room is free for the next round";
}

TEST(TournamentField, AGuildBattlePairsTheGuildsAndScoresTheHolesThatBothOfAPairHaveFinished)
{
    Field field;
    Player& alex = field.alex;
    const Heard start = field.StartIn(kGuildClash);
    const std::vector<Bytes> pairs = Of(start, FromGame::MatchPairs);
    ASSERT_EQ(pairs.size(), 1u);
    // Gives the place of the first packet of a kind. Both iterators point into start, so the
    // smaller one arrived earlier.
    const auto order = [&](FromGame id) {
        return std::find_if(start.begin(), start.end(), [id](const auto& packet) { return packet.first == id; });
    };
    EXPECT_LT(order(FromGame::MatchPairs), order(FromGame::RoundStart)) << "the lobby takes them before the round";
    ByteReader in(pairs[0]);
    // The payload's first byte is the number of pairs that follow.
    const auto read = ReadRecords<MatchPair>(in, in.ReadU8());
    ASSERT_EQ(read.size(), 3u) << "three of each guild";
    EXPECT_EQ(read[2].first, field.A()) << "the Eagles by seat, Alex the third of them";

    // Alex holes out in one; the partner takes more.
    alex.Send(ToGame::Shot, Bytes(46));
    alex.Send(ToGame::ShotEnd, field.A(), 0.0f, 0.0f, kPinZ, u8{4}, u8{0}, u8{0}, int32_t{0}, int32_t{0}, u32{0},
              uint16_t{0});
    alex.Send(ToGame::StepDone);
    const Heard heard = field.Listen(10 * kMinuteMs);
    // Counts the standings heard. The two guilds' scores must add up to this count, as in 1:0,
    // 1:1, 2:1, so each packet brings exactly one new point. As a sum, the result doesn't depend
    // on which of the two reads runs first.
    int decided = 0;
    for (const Bytes& payload : Of(heard, FromGame::PairStanding)) {
        ByteReader standing(payload);
        const u32 first = standing.ReadU32();
        const int scores = standing.ReadU16() + standing.ReadU16();
        const u8 firstPoints = standing.ReadU8(), secondPoints = standing.ReadU8();
        EXPECT_EQ(scores, ++decided) << "a hole more for one guild or the other";
        if (first == field.A()) {
            EXPECT_EQ(firstPoints, 1);
            EXPECT_EQ(secondPoints, 0);
        }
    }
    EXPECT_GE(decided, 1);
    // Three pairs and one known hole allow three points at most.
    EXPECT_LE(decided, 3) << "a pair's hole once";
}

} // namespace
