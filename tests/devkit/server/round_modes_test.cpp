// The stand-in's rounds in the other modes and rooms: a Zel battle's pots and its play-off, a match of two sides of
// two with the guests, the ladder's question to the one left, a tournament played alone, the shot clock, the round's
// asides and an observer.
#include "base/byte_reader.h"
#include "gamedata/levels.h"
#include "gamedata/records/room_records.h"
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using Payloads = std::vector<Bytes>;

constexpr float kPinZ = 300;
constexpr u8 kPar = 4;
constexpr u8 kPlayable = 2, kPenaltyArea = 3, kHoled = 4;
constexpr size_t kResultSize = 21;

Bytes Shot()
{
    return Payload(200.0f, 0.5f, 0.0f, 0.0f, u8{1}, u32{0}, u32{7}, 0.25f, u32{1'500}, 0.5f, u8{0}, 0.0f, 0.0f);
}

/// With the Zel that the shooter's client has counted for his round so far.
Bytes ShotEnd(UserNumber id, float z, u8 result, int32_t roundZel = 0)
{
    return Payload(id, 0.0f, 0.0f, z, result, u8{0}, u8{0}, roundZel, int32_t{0}, u32{0}, u16{0});
}

/// Reads a payload that went out as raw bytes.
Bytes Rest(CPacketReader& in, size_t count)
{
    const ByteSpan bytes = in.ReadBytes(count);
    EXPECT_FALSE(in.Failed());
    return {bytes.begin(), bytes.end()};
}

void LoadHole(Player& player, u8 hole)
{
    player.Send(ToGame::HoleInfo, hole, u32{0}, u32{0}, kPar, 0.0f, 0.0f, 0.0f, kPinZ);
    player.Send(ToGame::HoleLoaded);
}

/// The shooter strikes and reports where the ball rests; every player then sees the shot out.
void PlayShot(Player& shooter, float z, u8 result, std::initializer_list<Player*> everybody, int32_t roundZel = 0)
{
    shooter.Send(ToGame::Shot, Shot());
    shooter.Send(ToGame::ShotEnd, ShotEnd(shooter.record.info.userNumber, z, result, roundZel));
    for (Player* player : everybody) {
        player->Await(FromGame::ShotResult);
        player->Send(ToGame::StepDone);
    }
}

class RoundModes : public testing::Test {
protected:
    RoundModes() : alex(server, "alex"), robin(server, "robin") {}

    void Pass(uint32_t ms)
    {
        clock.Advance(ms);
        server.Poll();
    }

    UserNumber A() const { return alex.record.info.userNumber; }
    UserNumber R() const { return robin.record.info.userNumber; }

    /// Alex and Robin in a room of two of the mode, to the first turn of the first hole (which is alex's).
    void StartPair(GameMode mode, u8 holes, u32 shotTimeMs = 0) { StartPairOf(alex, robin, mode, holes, shotTimeMs); }

    /// The same for two others, the first of whom opens the room and tees off.
    static void StartPairOf(Player& first, Player& second, GameMode mode, u8 holes, u32 shotTimeMs = 0)
    {
        ASSERT_EQ(second.Join(first.OpenRoom(2, "", mode, shotTimeMs, holes)), 0);
        second.Send(ToGame::SetReady, false);
        second.Settle();
        first.Settle();
        first.Send(ToGame::StartRound, first.record.info.userNumber);
        for (Player* p : {&first, &second}) {
            p->Await(FromGame::RoundPreparing);
            p->Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, p->record.character.serial, u32{0}, u32{0},
                    u32{0});
        }
        for (Player* p : {&first, &second}) {
            p->Await(FromGame::RoundStart);
            LoadHole(*p, 1);
        }
        EXPECT_EQ(first.Await(FromGame::GameSyncStart).ReadU32(), first.record.info.userNumber);
        second.Await(FromGame::GameSyncStart);
    }

    /// Alex alone with the guests that the mode brings, to the first turn of the first hole.
    std::vector<UserNumber> StartWithGuests(GameMode mode, u8 seats, u8 holes, u32 shotTimeMs = 0)
    {
        alex.OpenRoom(seats, "", mode, shotTimeMs, holes);
        for (int step = 0; step < 3 * seats; ++step)
            Pass(1'000);
        std::vector<UserNumber> guests;
        for (const Bytes& payload : alex.Collect(FromGame::RoomPlayers)) {
            ByteReader in(payload);
            if (in.ReadU8() != 1) // one who came in
                continue;
            guests.push_back(UserListEntry::Read(in).userNumber);
        }
        alex.Send(ToGame::StartRound, A());
        alex.Await(FromGame::RoundPreparing);
        alex.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, alex.record.character.serial, u32{0}, u32{0},
                  u32{0});
        alex.Await(FromGame::RoundStart);
        LoadHole(alex, 1);
        for (int step = 0; step < 10; ++step) // the guests' loading
            Pass(400);
        return guests;
    }

    ManualClock clock;
    StandInServer server;
    Player alex, robin;
};

/// The ids in a game end: u8 n, (Zel battle: two winners,) n results; then what follows, read by the caller.
std::vector<UserNumber> ReadResults(CPacketReader& in)
{
    std::vector<UserNumber> ids;
    for (u8 n = in.ReadU8(); n > 0; --n) {
        ids.push_back(in.ReadU32());
        in.Skip(kResultSize - 4);
    }
    return ids;
}

/// A stroke play's game end (u8 n, n results): each result after its id, by player.
std::map<UserNumber, Bytes> ResultsByPlayer(CPacketReader& in)
{
    std::map<UserNumber, Bytes> results;
    for (u8 n = in.ReadU8(); n > 0; --n) {
        const UserNumber id = in.ReadU32();
        results[id] = Rest(in, kResultSize - 4);
    }
    return results;
}

TEST_F(RoundModes, AZelBattleNamesTurnKindsAndWinnersAndPlaysACarriedLastPotOffOnHoleOne)
{
    StartPair(GameMode::ZelBattle, 1);
    PlayShot(alex, kPinZ, kHoled, {&alex, &robin});
    CPacketReader& turn = alex.Await(FromGame::NextTurn);
    EXPECT_EQ(turn.ReadU32(), R());
    EXPECT_EQ(turn.ReadU16(), 1) << "holing ties alex's one stroke: the pot would carry";
    PlayShot(robin, kPinZ, kHoled, {&alex, &robin});

    // A halved last hole carries its pot into a play-off on hole 1.
    CPacketReader& end = alex.Await(FromGame::NextHole);
    EXPECT_EQ(end.ReadI32(), -1) << "nobody won the hole alone";
    robin.Await(FromGame::NextHole);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::GameEnd), Payloads{});
    LoadHole(alex, 1);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::GameSyncStart), Payloads{}) << "the play-off waits for every player's hole";
    LoadHole(robin, 1);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), A());

    PlayShot(alex, kPinZ, kHoled, {&alex, &robin});
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), R());
    PlayShot(robin, 200, kPlayable, {&alex, &robin});
    CPacketReader& again = alex.Await(FromGame::NextTurn);
    EXPECT_EQ(again.ReadU32(), R());
    EXPECT_EQ(again.ReadU16(), 0) << "robin can no longer win the pot";
    PlayShot(robin, kPinZ, kHoled, {&alex, &robin});

    CPacketReader& game = alex.Await(FromGame::GameEnd);
    const u8 players = game.ReadU8();
    EXPECT_EQ(players, 2);
    EXPECT_EQ(game.ReadU32(), A()) << "the play-off's winner";
    EXPECT_EQ(game.ReadU32(), A()) << "the round's: two strokes against three";
    EXPECT_FALSE(game.Failed());

    // Back in the room, each gets the round's results once.
    robin.Send(ToGame::BackFromRound);
    CPacketReader& results = robin.Await(FromGame::RoundResults);
    EXPECT_EQ(results.ReadU32(), 1u) << "the second place's experience of two holes played by two";
    results.ReadU32();
    EXPECT_EQ(results.ReadU8(), 2) << "robin's place";
    robin.Send(ToGame::BackFromRound);
    robin.Settle();
    EXPECT_EQ(robin.Collect(FromGame::RoundResults), Payloads{});
}

TEST_F(RoundModes, EachRecordTakesInTheGainOfTheGameEndAndAPointShortOfALevelRisesToIt)
{
    Player jordan(server, "jordan");
    const UserNumber J = jordan.record.info.userNumber;
    const RoundStatsRecord before[] = {jordan.record.stats, robin.record.stats};
    ASSERT_EQ(before[0].experience + 1, GetPlayerLevel(before[0].level).needed) << "the sample's account";
    StartPairOf(jordan, robin, GameMode::Stroke, 2);

    // Jordan holes in one on each hole, Robin in two.
    for (u8 hole = 1; hole <= 2; ++hole) {
        if (hole == 2) {
            LoadHole(jordan, 2);
            LoadHole(robin, 2);
            EXPECT_EQ(jordan.Await(FromGame::GameSyncStart).ReadU32(), J) << "fewer strokes tee off first";
            robin.Await(FromGame::GameSyncStart);
        }
        PlayShot(jordan, kPinZ, kHoled, {&jordan, &robin}, 23 * hole);
        EXPECT_EQ(robin.Await(FromGame::NextTurn).ReadU32(), R());
        PlayShot(robin, 200, kPlayable, {&jordan, &robin});
        EXPECT_EQ(robin.Await(FromGame::NextTurn).ReadU32(), R());
        PlayShot(robin, kPinZ, kHoled, {&jordan, &robin}, -5);
    }

    // The gains of the game's end, u16 after each result's rank, strokes over par and strokes.
    std::map<UserNumber, int16_t> gains;
    for (const auto& [id, result] : ResultsByPlayer(jordan.Await(FromGame::GameEnd))) {
        ByteReader in(result);
        in.Skip(3);
        gains[id] = in.ReadI16();
    }
    EXPECT_EQ(gains, (std::map<UserNumber, int16_t>{{J, 2}, {R(), 1}})) << "the second hole counts, by place";

    Player* players[] = {&jordan, &robin};
    for (size_t i = 0; i < 2; ++i) {
        CPacketReader& own = players[i]->Await(FromGame::OwnStats);
        const RoundStatsRecord after = RoundStatsRecord::Read(own);
        ASSERT_FALSE(own.Failed());
        const int gain = gains[players[i]->record.info.userNumber];
        if (i == 0) {
            EXPECT_EQ(after.level, before[0].level + 1) << "over the level's bound";
            EXPECT_EQ(after.experience, before[0].experience + gain - GetPlayerLevel(before[0].level).needed);
        } else {
            EXPECT_EQ(after.level, before[1].level);
            EXPECT_EQ(after.experience, before[1].experience + gain);
        }
        EXPECT_EQ(after.ladderPoints, before[i].ladderPoints) << "experience, not ladder points";
        EXPECT_EQ(after.zel, before[i].zel + (i == 0 ? 46 : 0)) << "the round's Zel of the last report, none below 0";
    }
}

TEST_F(RoundModes, AMatchSeatsThreeGuestsAndEachSidesPartnersPlayTheirBallByTurns)
{
    const std::vector<UserNumber> guests = StartWithGuests(GameMode::Match, 4, 1);
    ASSERT_EQ(guests.size(), 3u) << "a side of two each";
    alex.Collect(FromGame::GameSyncStart);

    // Alex (red) leaves his side's ball by the pin; blue, farther, plays on by turns until it holes out. Blue then
    // has more strokes than red, so the hole goes on with red's second stroke, his partner's.
    alex.Send(ToGame::Shot, Shot());
    alex.Send(ToGame::ShotEnd, ShotEnd(A(), kPinZ - 1, kPlayable));
    alex.Await(FromGame::ShotResult);
    alex.Send(ToGame::StepDone);
    std::vector<UserNumber> shooters;
    for (int turn = 0; turn < 10; ++turn) {
        const UserNumber shooter = alex.Await(FromGame::NextTurn).ReadU32();
        if (shooter == guests[1])
            break;
        shooters.push_back(shooter);
        Pass(2'000);
        EXPECT_EQ(alex.Await(FromGame::ShotData).ReadU32(), shooters.back());
        Pass(5'000);
        alex.Await(FromGame::ShotResult);
        alex.Send(ToGame::StepDone);
    }
    // Seats: alex red, then blue, red, blue.
    ASSERT_GE(shooters.size(), 3u) << "blue plays par - 1 at least";
    ASSERT_LE(shooters.size(), 5u) << "and par + 1 at most";
    for (size_t stroke = 0; stroke < shooters.size(); ++stroke)
        EXPECT_EQ(shooters[stroke], guests[stroke % 2 == 0 ? 0 : 2]) << "stroke " << stroke + 1;
}

TEST_F(RoundModes, AMatchHoleIsDecidedOnceTheSideStillOutCannotWinItAndThatSideTakesItsLastStroke)
{
    const std::vector<UserNumber> guests = StartWithGuests(GameMode::Match, 4, 2);
    ASSERT_EQ(guests.size(), 3u);
    const auto holeOut = [&] {
        alex.Collect(FromGame::GameSyncStart);
        alex.Send(ToGame::Shot, Shot());
        alex.Send(ToGame::ShotEnd, ShotEnd(A(), kPinZ, kHoled));
        alex.Await(FromGame::ShotResult);
        alex.Send(ToGame::StepDone);
    };
    // Hole 1: red holes in one. Blue's tee shot stays out, and blue can at best tie no more: it is given a second
    // stroke and red wins the hole.
    holeOut();
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), guests[0]);
    Pass(2'000);
    alex.Await(FromGame::ShotResult);
    alex.Send(ToGame::StepDone);
    Pass(5'000);
    alex.Await(FromGame::NextHole);
    EXPECT_EQ(alex.Collect(FromGame::NextTurn), Payloads{}) << "blue plays no more";
    alex.Send(ToGame::MatchHoleBonus, u8{0}, u8{0}); // taken, and not answered

    // Hole 2, the last: red, which won, tees off first, and on each side the other partner tees off now.
    LoadHole(alex, 2);
    for (int step = 0; step < 10; ++step)
        Pass(400);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), guests[1]);
    Pass(2'000);
    alex.Await(FromGame::ShotResult);
    alex.Send(ToGame::StepDone);
    Pass(5'000);
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), guests[2]);
    // Alex holes red's ball whenever it is his stroke; the guests play theirs out.
    for (FromGame which{}; which != FromGame::MatchEnd;) {
        Pass(2'000);
        alex.AwaitOneOf({FromGame::NextTurn, FromGame::ShotResult, FromGame::MatchEnd}, which);
        if (which == FromGame::NextTurn) {
            alex.Send(ToGame::Shot, Shot());
            alex.Send(ToGame::ShotEnd, ShotEnd(A(), kPinZ, kHoled));
            alex.Await(FromGame::ShotResult);
            alex.Send(ToGame::StepDone);
        } else if (which == FromGame::ShotResult) {
            alex.Send(ToGame::StepDone);
            Pass(5'000);
        }
    }
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::NextTurn), Payloads{});
}

TEST_F(RoundModes, AMatchSideThatLosesAHoleGivesTheHonourToTheOther)
{
    const std::vector<UserNumber> guests = StartWithGuests(GameMode::Match, 4, 2);
    ASSERT_EQ(guests.size(), 3u);
    alex.Collect(FromGame::GameSyncStart);
    // Hole 1: alex keeps red's ball in the water by the tee, two strokes a shot, until red gives the hole up; blue,
    // farther on, holes out in fewer and wins.
    int redShots = 0;
    alex.Send(ToGame::Shot, Shot());
    alex.Send(ToGame::ShotEnd, ShotEnd(A(), 0, kPenaltyArea));
    alex.Await(FromGame::ShotResult);
    alex.Send(ToGame::StepDone);
    for (FromGame which{}; redShots < 10;) {
        CPacketReader& turn = alex.AwaitOneOf({FromGame::NextTurn, FromGame::NextHole}, which);
        if (which == FromGame::NextHole)
            break;
        if (turn.ReadU32() == A()) {
            ++redShots;
            alex.Send(ToGame::Shot, Shot());
            alex.Send(ToGame::ShotEnd, ShotEnd(A(), 0, kPenaltyArea));
            alex.Await(FromGame::ShotResult);
            alex.Send(ToGame::StepDone);
            continue;
        }
        Pass(2'000);
        alex.Await(FromGame::ShotResult);
        alex.Send(ToGame::StepDone);
        Pass(5'000);
    }
    EXPECT_EQ(redShots, 3) << "the tee shot and three more, two strokes each, reach the limit of eight";

    // Hole 2: blue tees off first, with the partner who did not tee off on hole 1.
    LoadHole(alex, 2);
    for (int step = 0; step < 10; ++step)
        Pass(400);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), guests[2]);
}

TEST_F(RoundModes, ALadderHoleIsDecidedAsAMatchHoleIsAndTheLeadOfHolesWonCounts)
{
    StartPair(GameMode::Ladder, 2);
    // Hole 1: alex holes in one; robin's tee shot stays out and can at best tie no more: robin is given a second
    // stroke and alex wins the hole.
    PlayShot(alex, kPinZ, kHoled, {&alex, &robin});
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), R());
    PlayShot(robin, 200, kPlayable, {&alex, &robin});
    alex.Await(FromGame::NextHole);
    robin.Await(FromGame::NextHole);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::NextTurn), Payloads{}) << "robin plays no more";

    // Hole 2, the last: alex, a hole up, holes in one again; robin could only halve the hole, and the hole is halved
    // at once with robin's one stroke.
    LoadHole(alex, 2);
    LoadHole(robin, 2);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), A()) << "the hole's winner tees off first";
    PlayShot(alex, kPinZ, kHoled, {&alex, &robin});
    std::map<UserNumber, int> strokes;
    for (const auto& [id, result] : ResultsByPlayer(alex.Await(FromGame::GameEnd)))
        strokes[id] = result.at(2);
    EXPECT_EQ(strokes, (std::map<UserNumber, int>{{A(), 2}, {R(), 3}}));
}

TEST_F(RoundModes, TheLadderAsksTheOneLeftWhetherToPlayOnAndWaitsForTheAnswer)
{
    StartPair(GameMode::Ladder, 2);
    PlayShot(alex, 200, kPlayable, {&alex, &robin});
    alex.Await(FromGame::NextTurn);
    robin.Send(ToGame::LeaveRoom, u8{1});
    EXPECT_EQ(alex.Await(FromGame::PlayerLeftRound).ReadU32(), R());
    alex.Await(FromGame::OpponentLeftGoStop);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::NextTurn), Payloads{}) << "nothing goes on before the answer";
    alex.Send(ToGame::GoStopAnswer, u8{1});
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A()) << "alone, alex plays on";
    alex.Send(ToGame::GoStopAnswer, u8{0});
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::GameEnd), Payloads{}) << "an answer nobody asked for";
}

TEST_F(RoundModes, TheLadderPlaysOnAloneAfterALostLinkAndTheOwnTurnIsNamedAgain)
{
    StartPair(GameMode::Ladder, 2);
    robin.Disconnect();
    alex.Await(FromGame::OpponentLeftGoStop);
    alex.Send(ToGame::GoStopAnswer, u8{1});
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A()) << "alex's own turn, named again for the answer";
    PlayShot(alex, 200, kPlayable, {&alex});
    EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A());
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::OpponentLeftGoStop), Payloads{}) << "asked once";
}

TEST_F(RoundModes, TheLadderEndsTheGameWhenTheOneLeftWillNotPlayOn)
{
    StartPair(GameMode::Ladder, 2);
    robin.Disconnect();
    alex.Await(FromGame::OpponentLeftGoStop);
    alex.Send(ToGame::GoStopAnswer, u8{0});
    EXPECT_EQ(ReadResults(alex.Await(FromGame::GameEnd)), std::vector<UserNumber>{A()});
}

TEST_F(RoundModes, ATournamentAloneStartsEachHoleWithItsFirstTurnAndEndsWithThePlayersStatus)
{
    EXPECT_TRUE(StartWithGuests(GameMode::Tournament, 30, 2).empty()) << "nobody comes to a tournament";
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), A());
    PlayShot(alex, 200, kPlayable, {&alex});
    PlayShot(alex, kPinZ, kHoled, {&alex});
    LoadHole(alex, 2);
    EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), A()) << "each hole starts with 31";
    PlayShot(alex, kPinZ, kHoled, {&alex});
    CPacketReader& status = alex.Await(FromGame::TournamentPlayerState);
    EXPECT_EQ(status.ReadU32(), A());
    EXPECT_EQ(status.ReadU8(), 2) << "finished";
    EXPECT_EQ(Rest(alex.Await(FromGame::GameEnd), 1), Payload(u8{0})) << "the word to leave, after the status";
    alex.Settle();
    for (const FromGame id : {FromGame::NextTurn, FromGame::NextHole})
        EXPECT_EQ(alex.Collect(id), Payloads{}) << "packet " << int{static_cast<u8>(id)};
}

TEST_F(RoundModes, TheShotClockPassesTheTurnOnAndTheThirdTimeOutOnAHoleSendsThePlayerOut)
{
    StartPair(GameMode::Stroke, 3, 40'000);
    Pass(60'000);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::TimeOver), Payloads{}) << "the first turn's clock waits for the opening";
    alex.Send(ToGame::PreviewDone);
    alex.Await(FromGame::TeeShotReadyAck);
    Pass(44'000);
    alex.Settle();
    EXPECT_EQ(alex.Collect(FromGame::TimeOver), Payloads{}) << "the client shows the clock; the server waits longer";
    Pass(2'000);
    EXPECT_EQ(Rest(robin.Await(FromGame::TimeOver), 4), Payload(A())) << "alex has still not teed off";
    for (int timeOut = 2; timeOut <= 3; ++timeOut) {
        alex.Send(ToGame::StepDone);
        robin.Send(ToGame::StepDone);
        EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A());
        robin.Await(FromGame::NextTurn);
        Pass(46'000);
        if (timeOut == 2)
            robin.Await(FromGame::TimeOver);
    }
    EXPECT_EQ(Rest(alex.Await(FromGame::Banished), 2), Payload(u16{2})) << "three time-outs";
    EXPECT_EQ(robin.Await(FromGame::PlayerLeftRound).ReadU32(), A());
    EXPECT_EQ(robin.Await(FromGame::NextTurn).ReadU32(), R());
}

TEST_F(RoundModes, HolesGivenUpToTheLimitSendThePlayerOut)
{
    StartPair(GameMode::Stroke, 3, 40'000);
    for (u8 hole = 1; hole <= 3; ++hole) {
        // Robin holes in one, and Alex gives the hole up at the stroke limit; from the second hole on Robin, who took
        // fewer strokes, tees off first.
        if (hole == 1) {
            PlayShot(alex, 100, kPlayable, {&alex, &robin});
            EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), R());
            PlayShot(robin, kPinZ, kHoled, {&alex, &robin});
        } else {
            LoadHole(alex, hole);
            LoadHole(robin, hole);
            EXPECT_EQ(alex.Await(FromGame::GameSyncStart).ReadU32(), R()) << "hole " << int{hole};
            PlayShot(robin, kPinZ, kHoled, {&alex, &robin});
            EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A());
            PlayShot(alex, 100, kPlayable, {&alex, &robin});
        }
        for (int stroke = 2; stroke <= kPar + 4; ++stroke) {
            EXPECT_EQ(alex.Await(FromGame::NextTurn).ReadU32(), A());
            PlayShot(alex, 100, kPlayable, {&alex, &robin});
        }
        if (hole < 3) {
            alex.Await(FromGame::NextHole);
            robin.Await(FromGame::NextHole);
        }
    }
    EXPECT_EQ(Rest(alex.Await(FromGame::Banished), 2), Payload(u16{4})) << "the third hole given up of three";
    EXPECT_EQ(robin.Await(FromGame::PlayerLeftRound).ReadU32(), A());
    EXPECT_EQ(ReadResults(robin.Await(FromGame::GameEnd)), std::vector<UserNumber>{R()});
}

TEST_F(RoundModes, PausesFasterFlightsReplaysChatReportsAndEmoticonsAreAnswered)
{
    StartPair(GameMode::Stroke, 3);
    alex.Send(ToGame::Emoticon, u16{7});
    EXPECT_EQ(Rest(robin.Await(FromGame::Emoticon), 6), Payload(A(), u16{7})) << "the others see it";
    alex.Send(ToGame::Emoticon, u16{0xFFFF});
    EXPECT_EQ(Rest(robin.Await(FromGame::Emoticon), 6), Payload(A(), u16{0xFFFF})) << "and its clearing";
    alex.Send(ToGame::Pause, u8{0});
    EXPECT_EQ(Rest(robin.Await(FromGame::PauseChanged), 5), Payload(A(), u8{0}));
    alex.Send(ToGame::FastForward, 3.0f);
    EXPECT_EQ(Rest(robin.Await(FromGame::TimeScale), 8), Payload(3.0f, A()));
    alex.Send(ToGame::FastForward, 0.0f);
    alex.Send(ToGame::ReplayShotOnline);
    EXPECT_EQ(alex.Await(FromGame::ReplayShot).ReadU8(), 2);
    alex.Send(ToGame::ReplayShot);
    EXPECT_EQ(alex.Await(FromGame::ReplayShot).ReadU8(), 1);
    alex.Send(ToGame::ReportChat);
    EXPECT_EQ(alex.Await(FromGame::ReportAnswer).ReadU8(), 0) << "the first report of the round";
    alex.Send(ToGame::ReportChat);
    EXPECT_EQ(alex.Await(FromGame::ReportAnswer).ReadU8(), 1);
    alex.Settle();
    EXPECT_EQ(robin.Collect(FromGame::TimeScale), Payloads{}) << "no time scale of 0";
    EXPECT_EQ(alex.Collect(FromGame::Emoticon), Payloads{}) << "not back to the sender";
    EXPECT_EQ(server.IgnoredRequests(), 1);
}

TEST_F(RoundModes, AnObserverGetsTheRoundTheTurnHoldersStandingsAndThePlayerItFollows)
{
    const u8 room = alex.OpenRoom(4, "", GameMode::Stroke, 0, 3);
    Pass(2'000);
    CPacketReader& arrival = alex.Await(FromGame::RoomPlayers);
    arrival.ReadU8();
    const UserNumber guest = UserListEntry::Read(arrival).userNumber;
    Pass(2'000);
    alex.Settle();
    robin.Send(ToGame::WatchRoom, room, "");
    EXPECT_EQ(robin.Await(FromGame::WatchResult).ReadU8(), 10) << "nothing to watch before the round";

    alex.Send(ToGame::StartRound, A());
    alex.Await(FromGame::RoundPreparing);
    alex.Send(ToGame::ChangeRoomEquipment, RoomEquipment::All, alex.record.character.serial, u32{0}, u32{0}, u32{0});
    alex.Await(FromGame::RoundStart);
    LoadHole(alex, 1);
    for (int step = 0; step < 10; ++step)
        Pass(400);
    alex.Await(FromGame::GameSyncStart);

    robin.Send(ToGame::WatchRoom, room, "");
    CPacketReader& round = robin.Await(FromGame::WatchResult);
    EXPECT_EQ(round.ReadU8(), 0);
    const WatchedRoundHead head = WatchedRoundHead::Read(round);
    EXPECT_EQ(head.room.mode, GameMode::Stroke);
    EXPECT_EQ(head.playerCount, 2) << "both players";
    EXPECT_FALSE(round.Failed());
    CPacketReader& told = alex.Await(FromGame::WatchResult);
    EXPECT_EQ(UserListEntry::Read(told).userNumber, R()) << "the players learn of the observer";

    // Only the turn holder speaks for the round.
    robin.Send(ToGame::PlayerSync, u8{0});
    alex.Send(ToGame::PlayerSync, u8{0});
    CPacketReader& snapshot = robin.Await(FromGame::WatchSync);
    snapshot.Skip(9);
    EXPECT_EQ(snapshot.ReadU32(), A()) << "the turn holder";
    EXPECT_EQ(snapshot.ReadU8(), 0);
    robin.Settle();
    EXPECT_EQ(robin.Collect(FromGame::WatchSync), Payloads{});

    robin.Send(ToGame::FollowPlayer, guest);
    EXPECT_EQ(robin.Await(FromGame::FollowedPlayer).ReadU32(), guest);
    PlayShot(alex, 200, kPlayable, {&alex});
    EXPECT_EQ(robin.Await(FromGame::ShotResult).ReadU32(), A()) << "the observer sees the round's shots";
    EXPECT_EQ(robin.Await(FromGame::NextTurn).ReadU32(), guest) << "and is not awaited";
}

} // namespace
