/*
 * Plays stroke rounds against the in-process server, with test players taking the part of game
 * clients and a manual clock making the server's timed work due. The fixture seats one player with
 * a guest that the server plays itself; PlayRound keeps its own model of strokes, resting places
 * and tee order, and checks the incoming packets against it until the game ends. The tests of two
 * players drive both sides by hand and look at who may act, who is told and what happens when one
 * leaves. A turn follows a fixed order: the holder sends a shot, then its end, and the next turn
 * comes once the players have sent StepDone.
 */
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

using u8 = uint8_t;
using u32 = uint32_t;
using Payloads = std::vector<Bytes>;

// Shots start from z 0 and the pin stands at the same z on each hole, so a larger z means a ball
// nearer the pin. A holed ball is reported at precisely this value, which is why the tests may
// compare floats for equality.
constexpr float kPinZ = 300;
// The stroke limit on a hole follows from it: par + 4 is eight strokes.
constexpr u8 kPar = 4;

/// The 46-byte shot record.
Bytes Shot(u8 club)
{
    // The explicit types fix the wire size: 16 bytes of floats, 1 + 4 + 4, then 4 + 4 + 4, the
    // club's single byte and 8 more make 46. A plain literal in place of a u8 would widen the
    // record.
    return Payload(200.0f, 0.5f, 0.0f, 0.0f, u8{1}, u32{0}, u32{7}, 0.25f, u32{1'500}, 0.5f, club, 0.0f, 0.0f);
}

/// A stroke room of three holes: the player and the guest who comes to visit, through the loading of the first hole.
class RoundPlay : public testing::Test {
protected:
    RoundPlay() : alex(server, "alex") {}

    void Pass(uint32_t ms)
    {
        // Moving the clock does not run the server; the poll afterwards lets it act on whatever
        // has become due.
        clock.Advance(ms);
        server.Poll();
    }

    // Must run before PlayRound, which relies on the guest's id found here and on both players
    // having loaded hole 1.
    void Start()
    {
        alex.OpenRoom(4, "", GameMode::Stroke, 0); // no shot clock, so no hole given up sends the player out
        Pass(2'000);
        // The clock step above brings the guest in, and its arrival is the only place where the
        // test learns its user number, behind one leading byte.
        CPacketReader& arrival = alex.Await(FromGame::RoomPlayers);
        arrival.ReadU8();
        guest = UserListEntry::Read(arrival).userNumber;
        Pass(2'000);
        alex.Settle();
        alex.Send(ToGame::StartRound, alex.record.info.userNumber);
        alex.Await(FromGame::RoundPreparing);
        alex.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, alex.record.character.serial, u32{0}, u32{0},
                  u32{0});
        alex.Await(FromGame::RoundStart);
        LoadHole(1);
        for (int step = 0; step < 10; ++step) // the guest's loading
            Pass(400);
    }

    void LoadHole(u8 hole)
    {
        // The par and pin sent here are what the server's stroke limit and the guest's holed shots
        // are checked against, so they go out before the word that the hole is loaded.
        alex.Send(ToGame::HoleInfo, hole, u32{0}, u32{0}, kPar, 0.0f, 0.0f, 0.0f, kPinZ);
        alex.Send(ToGame::HoleLoaded);
    }

    /// The 33-byte report of where the ball rests.
    Bytes ShotEnd(float z, u8 result, UserNumber id = 0) const
    {
        // An id of 0 stands for the player himself. The fields add up to 33 bytes: four of 4,
        // three single bytes, three more of 4 and a final 2.
        return Payload(id ? id : alex.record.info.userNumber, 0.0f, 1.0f, z, result, u8{0}, u8{0}, int32_t{0},
                       int32_t{0}, u32{0}, uint16_t{3});
    }

    /// The ids of the packets of the round that reach the player until the next turn, hole or end.
    FromGame Next(CPacketReader*& in)
    {
        // The kind is returned and the payload left unread behind `in`, so the caller continues
        // reading where this packet's own fields begin.
        FromGame which{};
        in = &alex.AwaitOneOf(
            {FromGame::Wind, FromGame::GameSyncStart, FromGame::NextTurn, FromGame::NextHole, FromGame::GameEnd},
            which);
        return which;
    }

    /// Plays the round to its end, the player's shots on each hole ending as `myResults` say (4 holes out). Gives the
    /// strokes of each player in the game end.
    std::map<UserNumber, int> PlayRound(const std::vector<u8>& myResults);

    // The order of these members matters: the player is constructed on the server, so the server
    // has to exist before him and outlive him.
    ManualClock clock;
    StandInServer server;
    Player alex;
    UserNumber guest = 0;
};

/// Reads a payload that went out as raw bytes.
Bytes Rest(CPacketReader& in, size_t count)
{
    // The span is copied into owned bytes so that it can be compared with a whole Payload; a
    // payload too short for the count fails the reader and so the test.
    const ByteSpan bytes = in.ReadBytes(count);
    EXPECT_FALSE(in.Failed());
    return {bytes.begin(), bytes.end()};
}

} // namespace

// Takes one packet a step and updates the model after it: Wind opens a turn, the turn packet names
// the shooter, NextHole resets the hole's counts and GameEnd compares the totals. It must start on
// a hole that has just been loaded.
std::map<UserNumber, int> RoundPlay::PlayRound(const std::vector<u8>& myResults)
{
    const UserNumber me = alex.record.info.userNumber;
    std::map<UserNumber, int> strokes, totals;
    // Shots and strokes are counted apart, since a penalty makes one shot cost two strokes.
    size_t myShot = 0;
    int myStrokesOnHole = 0, guestStrokesOnHole = 0;
    // Seat order on the first hole; after a hole, fewer strokes on it tee first, a tie in the order before.
    std::vector<UserNumber> teeOrder = {me, guest};
    std::map<UserNumber, bool> finished;
    // A player without an entry reads as 0, which means that he has not teed off on this hole.
    std::map<UserNumber, float> restZ;
    int hole = 1, turnsOnHole = 0, holeEnds = 0;
    CPacketReader* in = nullptr;
    // The bound turns a round that never finishes into a failure. Eight turns of the player on
    // each of three holes take 48 steps, as a turn comes as two packets.
    for (int step = 0; step < 200; ++step) {
        const FromGame id = Next(in);
        if (id == FromGame::Wind) {
            in->Skip(2);
            // The count goes up here and not at the turn packet, so the turn that follows the
            // first wind already reads 1.
            EXPECT_EQ(in->ReadU8(), turnsOnHole == 0 ? 1 : 0) << "an absolute wind before a hole's first turn only";
            ++turnsOnHole;
            continue;
        }
        if (id == FromGame::NextHole) {
            ++holeEnds;
            EXPECT_EQ(restZ[guest], kPinZ) << "the hole ends when both have finished it";
            const std::map<UserNumber, int> onHole = {{me, myStrokesOnHole}, {guest, guestStrokesOnHole}};
            // The sort has to be stable for ties to keep the earlier order. With two strokes for
            // the player and one for the guest, the guest moves to the front; with one each,
            // nothing moves.
            std::stable_sort(teeOrder.begin(), teeOrder.end(),
                             [&](UserNumber a, UserNumber b) { return onHole.at(a) < onHole.at(b); });
            guestStrokesOnHole = 0;
            // Without this, both would seem to have teed off already on the next hole, and the
            // first shot would use the wrong club.
            restZ.clear();
            turnsOnHole = 0;
            myShot = 0;
            myStrokesOnHole = 0;
            finished.clear();
            LoadHole(static_cast<u8>(++hole));
            continue;
        }
        if (id == FromGame::GameEnd) {
            EXPECT_EQ(hole, 3);
            EXPECT_EQ(holeEnds, 2) << "no hole end after the last hole";
            EXPECT_EQ(in->ReadU8(), 2);
            for (int i = 0; i < 2; ++i) {
                const UserNumber player = in->ReadU32();
                const u8 rank = in->ReadU8();
                const int8_t overPar = in->ReadI8();
                const u8 total = in->ReadU8();
                const int16_t experience = in->ReadI16();
                // With the 9 bytes read before it, this completes a result of 21 bytes, so the
                // next player's id is read from the right place.
                in->Skip(12);
                // Par for the round is 12: two strokes on each of three holes total 6, which is 6
                // under and goes out as -6.
                EXPECT_EQ(overPar, total - 3 * kPar) << player;
                // First place gets 2 * 2 = 4 and second place 2 * 1 = 2.
                EXPECT_EQ(experience, (3 - 1) * (2 + 1 - rank)) << "the second and third hole count, by place";
                totals[player] = total;
            }
            EXPECT_FALSE(in->Failed());
            // This holds for the guest because its shots carry no penalty. The player's total may
            // exceed his shots, so the caller checks it.
            EXPECT_EQ(totals[guest], strokes[guest]) << "the guest's strokes are its shots";
            return totals;
        }

        EXPECT_EQ(id == FromGame::GameSyncStart, turnsOnHole == 1) << "the first shooter comes in 31, the others in 48";
        const UserNumber shooter = in->ReadU32();
        // Whoever has not teed off goes first, in the tee order, then the ball farther from the pin.
        if (turnsOnHole <= 2) {
            // Turns count from 1 and the order from 0, so turns 1 and 2 take entries 0 and 1.
            EXPECT_EQ(shooter, teeOrder[size_t(turnsOnHole - 1)]) << "hole " << hole;
        }
        const UserNumber other = shooter == me ? guest : me;
        // Distance decides only while both are still playing; once one has finished, the other
        // plays on wherever his ball lies.
        if (turnsOnHole > 2 && !finished[other]) {
            EXPECT_LE(restZ[shooter], restZ[other]) << "the ball farther from the pin plays";
        }
        if (shooter == me) {
            // The player's shots come to rest at z 101 or beyond, so 0 can only mean the tee.
            const bool first = restZ[me] == 0;
            alex.Send(ToGame::Shot, Shot(first ? 0 : 14));
            CPacketReader& shot = alex.Await(FromGame::ShotData);
            EXPECT_EQ(shot.ReadU32(), me);
            EXPECT_EQ(Rest(shot, 46), Shot(first ? 0 : 14));
            // The index stops at the last entry: with {2, 4} the shots end as 2, 4, 4 and so on.
            // The increment has happened by the next line, so a first shot that stays out rests at
            // 101 and a second at 102.
            const u8 result = myResults[std::min(myShot++, myResults.size() - 1)];
            const float z = result == 4 ? kPinZ : 100.0f + static_cast<float>(myShot);
            const Bytes report = ShotEnd(z, result);
            alex.Send(ToGame::ShotEnd, report);
            EXPECT_EQ(Rest(alex.Await(FromGame::ShotResult), 33), report);
            restZ[me] = z;
            // Results 3 and 5 each add a penalty stroke, so {3, 5, 4} costs 2 + 2 + 1 = 5.
            myStrokesOnHole += result == 3 || result == 5 ? 2 : 1;
            // The limit is tested with >= because a penalty can jump over it, from 7 strokes to 9.
            finished[me] = result == 4 || myStrokesOnHole >= kPar + 4;
        } else {
            EXPECT_EQ(shooter, guest);
            // Two seconds make the guest's shot due, and both its packets must come from this one
            // step, since the clock is not moved between them.
            Pass(2'000);
            CPacketReader& shot = alex.Await(FromGame::ShotData);
            EXPECT_EQ(shot.ReadU32(), guest);
            EXPECT_GE(shot.ReadFloat(), 140.0f) << "a power that the client plays";
            // With the shot, while the clients still show its impact: they take a result at no other time.
            CPacketReader& report = alex.Await(FromGame::ShotResult);
            EXPECT_EQ(report.ReadU32(), guest);
            report.Skip(8);
            const float z = report.ReadFloat();
            EXPECT_EQ(report.ReadU8(), z == kPinZ ? 4 : 2);
            EXPECT_GT(z, restZ[guest]) << "each made-up shot nearer the pin";
            restZ[guest] = z;
            finished[guest] = z == kPinZ;
            ++guestStrokesOnHole;
        }
        ++strokes[shooter];
        alex.Send(ToGame::StepDone);
        alex.Send(ToGame::StepDone); // a second one is not a second player
    }
    // Reached only without a game end, so the totals are still empty and the caller's lookup in
    // them throws as well.
    ADD_FAILURE() << "the round never ended";
    return totals;
}

struct Scoring {
    std::vector<u8> results; ///< Of the player's shots on each hole, the last repeated.
    // What the server should count for a hole, penalties included. A hole given up is expected as
    // 9, whether eight single strokes reach the limit or the count runs 3, 5, 7, 9 with a penalty.
    int strokesAHole;
};

// The fixture supplies the room and the round, the interface the GetParam of each case.
class RoundScoring : public RoundPlay, public testing::WithParamInterface<Scoring> {};

TEST_P(RoundScoring, PlaysEveryHoleWithTheGuestToTheGameEndAndCountsAsTheClientsDo)
{
    Start();
    const std::map<UserNumber, int> totals = PlayRound(GetParam().results);
    EXPECT_EQ(totals.at(alex.record.info.userNumber), 3 * GetParam().strokesAHole);

    alex.Send(ToGame::BackFromRound);
    CPacketReader& ready = alex.Await(FromGame::ReadyChanged);
    EXPECT_EQ(ready.ReadU32(), guest);
    EXPECT_EQ(ready.ReadU8(), 0) << "the guest is ready for another round (0 is ready)";
    alex.Send(ToGame::StartRound, alex.record.info.userNumber);
    FromGame which{};
    // The refusals are awaited too, so a start that is turned down shows up in the comparison
    // below by its kind.
    alex.AwaitOneOf({FromGame::RoundPreparing, FromGame::StartRefused, FromGame::RoomLeft}, which);
    EXPECT_EQ(which, FromGame::RoundPreparing) << "back in the room, which can play again";
}

INSTANTIATE_TEST_SUITE_P(Shots, RoundScoring,
                         testing::Values(Scoring{{2, 4}, 2}, Scoring{{4}, 1},
                                         // a penalty area and an unplayable ball add a stroke each
                                         Scoring{{3, 5, 4}, 5},
                                         // never holed: given up after par + 4, also when a penalty reaches it
                                         Scoring{{2}, kPar + 5}, Scoring{{2, 2, 2, 3}, kPar + 5}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

/// Two players in a room of two, the first to play named.
void StartTwo(Player& alex, Player& robin, std::optional<uint8_t> holes = std::nullopt)
{
    const UserNumber a = alex.record.info.userNumber;
    // Without a number of holes the room is opened with OpenRoom's own defaults.
    ASSERT_EQ(robin.Join(holes ? alex.OpenRoom(2, "", GameMode::Stroke, 0, *holes) : alex.OpenRoom(2)), 0);
    // On the wire 0 means ready, so false is what allows the round to start.
    robin.Send(ToGame::SetReady, false);
    robin.Settle();
    alex.Settle();
    alex.Send(ToGame::StartRound, a);
    for (Player* p : {&alex, &robin}) {
        p->Await(FromGame::RoundPreparing);
        p->Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, p->record.character.serial, u32{0}, u32{0}, u32{0});
    }
    for (Player* p : {&alex, &robin}) {
        p->Await(FromGame::RoundStart);
        p->Send(ToGame::HoleInfo, u8{1}, u32{0}, u32{0}, kPar, 0.0f, 0.0f, 0.0f, kPinZ);
    }
    // The two loads are sent apart to show that the first alone starts nothing and the second
    // releases the opening turn to both.
    alex.Send(ToGame::HoleLoaded);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::GameSyncStart), Payloads{}) << "the other player has not loaded";
    robin.Send(ToGame::HoleLoaded);
    EXPECT_EQ(robin.Await(FromGame::GameSyncStart).ReadU32(), a);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), a);
}

// Walks through one turn of alex's with robin interfering at each stage, then hands the turn to
// robin, who leaves while holding it.
TEST(RoundPlayTwo, OnlyTheTurnHoldersSwingShotAndReportGoOutAndEveryPlayerIsAwaited)
{
    ManualClock clock;
    StandInServer server;
    Player alex(server, "alex"), robin(server, "robin");
    const UserNumber a = alex.record.info.userNumber, r = robin.record.info.userNumber;
    StartTwo(alex, robin);

    // Answered although robin does not hold the turn, unlike the swing reports that follow.
    robin.Send(ToGame::PreviewDone);
    robin.Await(FromGame::TeeShotReadyAck);

    // Not the turn holder: nothing goes out.
    robin.Send(ToGame::ReportClub, u8{3});
    robin.Send(ToGame::ReportAim, 0.5f);
    robin.Send(ToGame::Shot, Shot(0));
    robin.Settle();
    alex.Send(ToGame::ReportClub, u8{3});
    alex.Send(ToGame::ReportAim, 0.25f);
    alex.Send(ToGame::SwingClick, u8{2}, 0.75f);
    alex.Send(ToGame::PowerShot, u8{1});
    alex.Settle();
    // Two rules in one check: robin's club is not passed on, and alex's own does not come back to
    // him.
    EXPECT_EQ(alex.Collect(FromGame::PlayerClub), Payloads{});
    EXPECT_EQ(alex.Collect(FromGame::ShotData), Payloads{});
    EXPECT_EQ(robin.Collect(FromGame::PlayerClub), Payloads{Payload(a, u8{3})});
    alex.Send(ToGame::ReportAim, 0.25f);
    EXPECT_EQ(Rest(robin.Await(FromGame::PlayerAim), 8), Payload(a, 0.25f));
    alex.Send(ToGame::SwingClick, u8{2}, 0.75f);
    EXPECT_EQ(Rest(robin.Await(FromGame::ShooterEvent), 9), Payload(a, u8{2}, 0.75f));
    alex.Send(ToGame::PowerShot, u8{1});
    EXPECT_EQ(Rest(robin.Await(FromGame::PowerShot), 5), Payload(a, u8{1}));

    alex.Send(ToGame::Shot, Shot(0));
    alex.Send(ToGame::Shot, Shot(0)); // once a turn
    alex.Send(ToGame::SwingKeys, u8{2}, u32{1}, u32{0x10});
    EXPECT_EQ(Rest(robin.Await(FromGame::ShotData), 50), Payload(a, Shot(0)));
    EXPECT_EQ(Rest(robin.Await(FromGame::SwingCommands), 9), Payload(u8{2}, u32{1}, u32{0x10}));
    // The second shot was dropped, so a single one has gone out; its 50 bytes at robin's end are
    // the shooter's id and the 46 of the record.
    EXPECT_EQ(alex.Collect(FromGame::ShotData).size(), 1u);

    // The others' reports, and one naming another player, count for nothing.
    robin.Send(ToGame::ShotEnd, Payload(a, 0.0f, 0.0f, 200.0f, u8{2}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0}));
    // Holding the turn is not enough: the id in the report must also be the sender's own.
    alex.Send(ToGame::ShotEnd, Payload(r, 0.0f, 0.0f, 200.0f, u8{2}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0}));
    robin.Settle();
    alex.Settle();
    const Bytes report = Payload(a, 0.0f, 0.0f, 200.0f, u8{2}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0});
    alex.Send(ToGame::ShotEnd, report);
    EXPECT_EQ(Rest(alex.Await(FromGame::ShotResult), 33), report);
    EXPECT_EQ(Rest(robin.Await(FromGame::ShotResult), 33), report);

    // The repeat must not stand in for robin's, or the turn would move on before he has seen the
    // shot out.
    alex.Send(ToGame::StepDone);
    alex.Send(ToGame::StepDone);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::NextTurn), Payloads{}) << "the other player has not seen the shot out";
    robin.Send(ToGame::StepDone);
    CPacketReader& wind = alex.Await(FromGame::Wind);
    // The third byte tells the kind of wind: 1 for an absolute one before a hole's first turn, 0
    // for a step.
    wind.Skip(2);
    EXPECT_EQ(wind.ReadU8(), 0) << "a step of the wind before a later turn";
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), r) << "who has not teed off plays";

    robin.Send(ToGame::LeaveRoom, u8{0});
    EXPECT_EQ(alex.Await(FromGame::PlayerLeftRound).ReadU32(), r);
    EXPECT_EQ(robin.Collect(FromGame::ChannelUsers), Payloads{}) << "the one who left is still on the round's screen";
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), a) << "the turn of one who left passes on";
}

TEST(RoundPlayTwo, ALostLinkPassesTheTurnOn)
{
    ManualClock clock;
    StandInServer server;
    Player alex(server, "alex"), robin(server, "robin");
    StartTwo(alex, robin);
    alex.Disconnect();
    EXPECT_EQ(robin.Await(FromGame::PlayerLeftRound).ReadU32(), alex.record.info.userNumber);
    EXPECT_EQ(robin.Await(FromGame::NextTurn).ReadU32(), robin.record.info.userNumber);
}

TEST(RoundPlayTwo, TheTurnHoldersItemUseGoesToEverybodyWithTheRoundsOwnRandomValue)
{
    // Each call builds a new clock, server and pair of players, so the two runs share no state and
    // equal packets can only come from a round that repeats itself.
    const auto uses = [](uint32_t& firstValue) {
        ManualClock clock;
        StandInServer server;
        Player alex(server, "alex"), robin(server, "robin");
        const UserNumber a = alex.record.info.userNumber;
        StartTwo(alex, robin);
        robin.Send(ToGame::UseItem, u32{0x18000005}); // not the turn holder
        robin.Send(ToGame::UseItem);                  // cut short
        robin.Settle();
        alex.Send(ToGame::UseItem, u32{0x18000005});
        alex.Send(ToGame::UseItem, u32{0x18000009});
        const Payloads mine = alex.Collect(FromGame::ItemUsed);
        EXPECT_EQ(robin.Collect(FromGame::ItemUsed), mine) << "everybody hears the same";
        EXPECT_EQ(mine.size(), 2u);
        // Keeps the reads of the first packet below within bounds. A fatal assertion cannot be
        // used here, as the lambda returns a value.
        if (mine.size() != 2)
            return Payloads{};
        // Puts four bytes together with the lowest first: 05 00 00 18 gives 0x18000005.
        const auto word = [&](size_t at) {
            const Bytes& bytes = mine[0];
            return u32{bytes[at]} | u32{bytes[at + 1]} << 8 | u32{bytes[at + 2]} << 16 | u32{bytes[at + 3]} << 24;
        };
        // Three words of four bytes: the item, the drawn value and the user who used it.
        EXPECT_EQ(mine[0].size(), 12u);
        EXPECT_EQ(word(0), 0x18000005u);
        firstValue = word(4);
        EXPECT_EQ(word(8), a);
        return mine;
    };
    uint32_t one = 0, two = 0;
    const Payloads first = uses(one), again = uses(two);
    EXPECT_EQ(first, again) << "a round repeats from its seed";
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]) << "each use draws its own value";
}

TEST(RoundPlayTwo, TheTurnHoldersDropGoesToEverybodyAndCostsAStroke)
{
    ManualClock clock;
    StandInServer server;
    Player alex(server, "alex"), robin(server, "robin");
    const UserNumber a = alex.record.info.userNumber, r = robin.record.info.userNumber;
    // A single hole, so that the game end with its stroke counts follows as soon as both have
    // holed out.
    StartTwo(alex, robin, 1);

    robin.Send(ToGame::MoveBall, 1.0f, 2.0f, 3.0f); // not the turn holder
    alex.Send(ToGame::MoveBall, 1.0f, 2.0f);        // cut short
    alex.Send(ToGame::MoveBall, 10.0f, 2.0f, 150.0f);
    EXPECT_EQ(Rest(robin.Await(FromGame::DropBall), 12), Payload(10.0f, 2.0f, 150.0f));
    EXPECT_EQ(Rest(alex.Await(FromGame::DropBall), 12), Payload(10.0f, 2.0f, 150.0f));
    // Alex has already taken his one drop above, so anything left would come from robin's request
    // or the short one.
    EXPECT_EQ(alex.Collect(FromGame::DropBall), Payloads{}) << "only the turn holder's drop";

    // From the drop the shot rests 20 units from the pin; then robin tees off, and is holed at once.
    alex.Send(ToGame::Shot, Shot(7));
    alex.Send(ToGame::ShotEnd, Payload(a, 0.0f, 0.0f, kPinZ - 20, u8{2}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0}));
    alex.Send(ToGame::StepDone);
    robin.Send(ToGame::StepDone);
    ASSERT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), r);
    robin.Send(ToGame::Shot, Shot(0));
    robin.Send(ToGame::ShotEnd, Payload(r, 0.0f, 0.0f, kPinZ, u8{4}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0}));
    robin.Settle(); // the report is in before the other player has seen the shot out
    alex.Send(ToGame::StepDone);
    robin.Send(ToGame::StepDone);
    // Robin has holed out, so the turn comes back to alex although robin's ball is no longer in
    // play to compare with.
    ASSERT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), a);
    alex.Send(ToGame::Shot, Shot(14));
    alex.Send(ToGame::ShotEnd, Payload(a, 0.0f, 0.0f, kPinZ, u8{4}, u8{0}, u8{0}, 0, 0, u32{0}, uint16_t{0}));
    alex.Send(ToGame::StepDone);
    robin.Send(ToGame::StepDone);
    CPacketReader& end = alex.Await(FromGame::GameEnd);
    const auto strokesOf = [&](CPacketReader& in) {
        std::map<UserNumber, int> strokes;
        const u8 count = in.ReadU8();
        for (u8 i = 0; i < count; ++i) {
            const UserNumber id = in.ReadU32();
            // Passes over the rank and the strokes over par; the 14 after the strokes complete the
            // 21 bytes of a result.
            in.Skip(2);
            strokes[id] = in.ReadU8();
            in.Skip(14);
        }
        return strokes;
    };
    EXPECT_EQ(strokesOf(end), (std::map<UserNumber, int>{{a, 3}, {r, 1}})) << "two shots and the drop's stroke";
}
