// The packets of observers and of the thirty-player rounds: what they write, and the holes, counts and times that
// they must refuse whole.
#include "round/data/score_messages.h"

#include "round/rules/round_rig.h"
#include "round/score/rank_boards.h"
#include "round/score/score.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/widgets/running_round.h"

#include <gmock/gmock.h>

namespace {

constexpr UserNumber kMe = RoundRig::kOwnUser;
constexpr UserNumber kGuest = RoundRig::kGuest;

/// A thirty-player round whose first three players are the room's, all still on the first hole of the order.
class Tournament : public testing::Test {
protected:
    // The rig is complete before this body runs, so its own player list is cleared and replaced
    // here.
    Tournament()
    {
        CGameInfo& game = rig.Game();
        game.room.players.clear();
        for (size_t i = 0; i < 3; ++i) {
            RoomPlayerRecord& user = game.room.players.emplace_back();
            // Numbers run on from kMe, and the tests count on kGuest being kMe + 1: index 0 is the
            // own player, 1 the guest and 2 is kGuest + 1.
            user.userNumber = kMe + static_cast<UserNumber>(i);
            user.currentHole = game.round.holeOrder[0];
            // Packets name a user number, and this table leads from it to the index in the room's
            // list. A player added without an entry here would not be found by it.
            game.room.slotOfUser[user.userNumber] = static_cast<uint8_t>(i);
        }
        game.round.par = {4, 3, 5, 4, 3, 5, 4, 3, 5, 4, 3, 5, 4, 3, 5, 4, 3, 5};
    }

    RoomPlayerRecord& User(size_t index) { return rig.Game().room.players[index]; }

    RoundRig rig{3, GameMode::Tournament};
};

TEST_F(Tournament, AStateRequestIsAnsweredWithTheOwnSnapshotAndTheLastContactsSurface)
{
    // Any value that a fresh ball does not have will do; it must come back as the record's
    // contactValue.
    WorldOf(*RunningRound()).ball.contactMaterial = 5;
    rig.Document().stateBits = RS_AIM;
    rig.TakeSent();
    rig.Feed(RoundPacket(FromGame::PlayerStateRequest, 2, U32{kMe + 1}, U32{kMe + 2}));
    const std::vector<SentPacket> sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, static_cast<uint8_t>(ToGame::PlayerState));
    // The payload is read back in the order it was written: first the whole record, then one byte.
    ByteReader in(sent[0].payload);
    PlayerSyncRecord sync;
    ReadFields(in, sync);
    EXPECT_EQ(sync.contactValue, 5u);
    EXPECT_EQ(in.ReadU8(), 2);
}

TEST_F(Tournament, AFinishedHoleMovesThePlayerOnInTheOrder)
{
    // Hole 1 in 5 strokes, 1 over its par of 4, with 30 Zel. The tables are indexed from 0, so
    // hole 1 lands in entry 0.
    rig.Feed(RoundPacket(FromGame::TournamentHoleFinished, U32{kGuest}, 1, 5, U32{1}, U32{30}, U32{2}));
    EXPECT_EQ(User(1).holeStrokeCount[0], 5);
    EXPECT_EQ(User(1).holeScore[0], 1);
    EXPECT_EQ(User(1).holeZel[0], 30);
    EXPECT_EQ(User(1).strokeTotal, 5);
    EXPECT_EQ(User(1).currentHole, 2);

    // A hole that the player is not on, and holes that index no table, change nothing.
    const Bytes before = rig.Snapshot();
    // The player is now on hole 2, so 1 is a repeat of a finished hole; 0, 19 and 255 lie outside
    // 1 to 18.
    for (int hole : {1, 0, 19, 255})
        rig.Feed(RoundPacket(FromGame::TournamentHoleFinished, U32{kGuest}, hole, 9, U32{2}, U32{0}, U32{0}));
    EXPECT_EQ(rig.Snapshot(), before);
}

TEST_F(Tournament, WhenTimeIsUpEveryPlayerStillPlayingFinishesFiveOverOnEachHoleLeft)
{
    User(0).status = RoomPlayerStatus::Finished;
    // This player has just the third hole left, while User(1) still has all three.
    User(2).currentHole = 3;
    rig.Feed(RoundPacket(FromGame::TournamentTimeUp));
    EXPECT_EQ(User(1).status, RoomPlayerStatus::Finished);
    // Ranks follow the totals after the filling-in: 0 for User(0), 5 for User(2) and 15 for
    // User(1), who therefore comes third.
    EXPECT_EQ(User(1).finishRank, 3);
    EXPECT_EQ(User(2).finishRank, 2);
    // Par plus five for each hole left: 4 gives 9, 3 gives 8 and 5 gives 10.
    EXPECT_EQ(User(1).holeStrokeCount[0], 9);
    EXPECT_EQ(User(1).holeStrokeCount[1], 8);
    EXPECT_EQ(User(1).holeStrokeCount[2], 10);
    EXPECT_EQ(User(1).scoreTotal, 15) << "the round's three holes";
    EXPECT_EQ(User(2).scoreTotal, 5);
    EXPECT_EQ(User(1).currentHole, 4);
    EXPECT_EQ(User(0).scoreTotal, 0) << "a finished player keeps their card";
}

TEST_F(Tournament, ARankValueIsTakenOnlyForAPlayerStillInTheRoom)
{
    User(2).status = RoomPlayerStatus::Left;
    rig.Feed(RoundPacket(FromGame::RankValue, U32{kGuest}, U32{4}));
    rig.Feed(RoundPacket(FromGame::RankValue, U32{kGuest + 1}, U32{5}));
    EXPECT_EQ(User(1).rankValue, 4u);
    EXPECT_EQ(User(2).rankValue, 0u) << "who has left";
}

TEST_F(Tournament, ARankValueReachesTheRankBoardsMedals)
{
    // Twelve players of eighteen holes: the best one earns bronze, unless the server rules that player out.
    CGameInfo& game = rig.Game();
    for (size_t i = 3; i < 12; ++i) {
        RoomPlayerRecord& user = game.room.players.emplace_back();
        user.userNumber = kMe + static_cast<UserNumber>(i);
        user.currentHole = game.round.holeOrder[0];
        game.room.slotOfUser[user.userNumber] = static_cast<uint8_t>(i);
    }
    game.round.holeCount = 18;
    // Totals count against par, so the lowest is the best: -4 leads -2, and everyone else stands
    // at 0.
    User(1).scoreTotal = -4;
    User(2).scoreTotal = -2;
    auto* score = ObjectCast<CScore>(rig.Task().FindActor("Score"));
    ASSERT_NE(score, nullptr);
    const FrRankForm* board = score->GetRankBoard();
    ASSERT_NE(board, nullptr);
    // The totals were written straight into the records, so the board has to be told to rank them
    // before the starting medal is checked.
    score->OnMessage(MakeMessage<SCORE_STATUS_CHANGED>());
    ASSERT_EQ(board->GetPainter().MedalOf(1), AwardGrade::Bronze);

    // No status message is sent by hand this time: the packet itself has to bring the board up to
    // date.
    rig.Feed(RoundPacket(FromGame::RankValue, U32{kGuest}, U32{4}));
    EXPECT_EQ(board->GetPainter().MedalOf(1), AwardGrade::None);
    EXPECT_EQ(board->GetPainter().MedalOf(2), AwardGrade::Bronze) << "the next best moves up";
}

TEST_F(Tournament, TheOwnPlayerWhoFinishesEndsTheirRound)
{
    // A guest's finish changes that player's status alone; the document's round ends only with the
    // own player's.
    rig.Feed(RoundPacket(FromGame::TournamentPlayerState, U32{kGuest}, 2));
    EXPECT_EQ(rig.Document().roundFinished, 0);
    EXPECT_EQ(User(1).status, RoomPlayerStatus::Finished);
    rig.Feed(RoundPacket(FromGame::TournamentPlayerState, U32{kMe}, 2));
    EXPECT_EQ(rig.Document().roundFinished, 1);
}

TEST_F(Tournament, TheOwnRoundsEndHandsBackToTheLobbysResultPageWithTheResultsStillToShow)
{
    // Cleared first, so that finding it set below proves that the round's end did it.
    rig.Game().aftermath.showResults = false;
    rig.Feed(RoundPacket(FromGame::TournamentPlayerState, U32{kMe}, 2));
    rig.Feed(RoundPacket(FromGame::GameEnd, 0));
    rig.Wait(5.0f);
    ASSERT_TRUE(rig.IsSwitchPending());
    EXPECT_TRUE(rig.Game().aftermath.showResults) << "the lobby opens the result windows when packet 80 comes";
}

TEST_F(Tournament, APairsStandingSetsTheGuildScoresAndOnlyAPairOfTheRoomGetsItsValues)
{
    CGameInfo& game = rig.Game();
    MatchPair pair;
    pair.number = 1;
    pair.first = kMe;
    pair.second = kGuest;
    game.room.guildBattle.pairs = {pair};
    game.room.guildBattle.scores = {};
    // The guild scores are taken before the user matters: even a number unknown to the room
    // updates them.
    rig.Feed(RoundPacket(FromGame::PairStanding, U32{kMe + 7}, U16{5}, U16{6}, 1, 2)); // nobody of the room
    EXPECT_THAT(game.room.guildBattle.scores, testing::ElementsAre(5, 6));
    rig.Feed(RoundPacket(FromGame::PairStanding, U32{kGuest + 1}, U16{4}, U16{6}, 1, 2)); // of the room, in no pair
    EXPECT_THAT(game.room.guildBattle.scores, testing::ElementsAre(4, 6));
    EXPECT_EQ(User(2).guildValue, 0u);

    // The first value belongs to the player the packet names and the second to the partner. The
    // guest is the second of the pair, so the 2 goes to User(1) and the 1 to User(0): the order
    // inside the pair plays no part.
    rig.Feed(RoundPacket(FromGame::PairStanding, U32{kGuest}, U16{3}, U16{1}, 2, 1));
    EXPECT_THAT(game.room.guildBattle.scores, testing::ElementsAre(3, 1));
    EXPECT_EQ(User(1).guildValue, 2u);
    EXPECT_EQ(User(0).guildValue, 1u) << "the partner's";
}

class Observer : public testing::Test {
protected:
    Observer() { rig.Game().user.info.flags.bits |= UserFlags::kObserver; }

    RoundRig rig{2};
};

// Writes a snapshot with as many records as its count byte says, so a packet with too many players
// is refused for the count and not for missing bytes.
Bytes Sync(size_t count, uint32_t serverTimeMs)
{
    ByteWriter out;
    out.WriteU8(static_cast<uint8_t>(FromGame::WatchSync));
    WriteFields(out, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{3}, uint8_t{40}, serverTimeMs, U32{kGuest});
    out.WriteU8(static_cast<uint8_t>(count));
    for (size_t k = 0; k < count; ++k) {
        PlayerSyncRecord sync;
        // Each value depends on k, so a record put in the wrong slot shows: player 1 gets x = 10,
        // a total of 2 and contact 21.
        sync.ballPosition = {10.0f * static_cast<float>(k), 0, 5};
        sync.totalScore = static_cast<uint32_t>(k + 1);
        sync.contactValue = static_cast<uint32_t>(20 + k);
        WriteFields(out, sync);
    }
    return out.Take();
}

TEST_F(Observer, ASnapshotOfTheRoundFillsThePlayersAndTheShotClock)
{
    rig.Feed(Sync(2, 15'000));
    CGolfDoc& round = rig.Document();
    EXPECT_EQ(round.players[1].ballPosition.x, 10.0f);
    EXPECT_EQ(round.players[1].totalScore, 2u);
    EXPECT_EQ(round.currentSlot, 1) << "the current connection id";
    EXPECT_EQ(WorldOf(round).ball.contactMaterial, 21) << "the current player's last contact";
    EXPECT_FLOAT_EQ(WorldOf(round).wind.GetStrength(), 4.0f) << "the snapshot's wind bytes, set as an absolute wind";
    // The clock holds what is left of a 40,000 ms limit: 40,000 - 15,000 = 25,000. At 90,000 an
    // unsigned subtraction would wrap to a huge value, so the result has to stop at 0.
    EXPECT_EQ(round.roundTimeMs, 25'000u);

    rig.Feed(Sync(2, 90'000));
    EXPECT_EQ(round.roundTimeMs, 0u) << "a server clock past the limit leaves no time, not nearly all of it";
}

TEST_F(Observer, ASnapshotOfMorePlayersThanTheRoundHasIsRefused)
{
    const Bytes before = rig.Snapshot();
    // The rig has two players: 3 is the first count too many, and 40 is far past any slot.
    rig.Feed(Sync(3, 0));
    rig.Feed(Sync(40, 0));
    EXPECT_EQ(rig.Snapshot(), before);
}

/// An observer's way into a running round: the room, its players, the rules and the hole order.
Bytes Join(size_t players, uint8_t holeCount, uint8_t orderEntry, uint8_t holeNumber)
{
    ByteWriter out;
    out.WriteU8(static_cast<uint8_t>(FromGame::WatchResult));
    out.WriteU8(0);
    // The fields must be written in the order the client reads them. Changing a record here
    // without its reader would shift every value after it.
    LobbyRoomEntry room;
    room.roomNumber = 9;
    WriteFields(out, room, U32{0});
    out.WriteU8(static_cast<uint8_t>(players));
    for (size_t k = 0; k < players; ++k) {
        UserListEntry entry;
        entry.userNumber = 50 + static_cast<UserNumber>(k);
        UserInfoRecord record;
        record.info.userNumber = entry.userNumber;
        WriteFields(out, entry, record);
    }
    WriteFields(out, uint8_t{1}, GameMode::Match, HoleSelection::Back, holeCount, U32{77}, U32{30'000}, U32{0});
    // An entry of the order is a 32-bit index and a hole byte. Only the first hole is the caller's
    // choice; the others are k + 1, so a bad orderEntry is the sole fault in its packet.
    for (uint8_t k = 0; k < holeCount; ++k)
        WriteFields(out, U32{k}, k == 0 ? orderEntry : static_cast<uint8_t>(k + 1));
    out.WriteU8(holeNumber);
    return out.Take();
}

TEST_F(Observer, JoiningARunningRoundTakesItsRoomAndRules)
{
    // Starts on hole 10, which differs from the rig's first hole, so both the order and the
    // document's hole must come from the packet.
    rig.Feed(Join(2, 3, 10, 10));
    const CGameInfo& game = rig.Game();
    EXPECT_EQ(game.lobby.currentRoom.roomNumber, 9);
    EXPECT_EQ(game.lobby.roomPlayers.size(), 2u);
    EXPECT_EQ(game.room.slots[1].info.userNumber, 51u);
    EXPECT_EQ(game.round.mode, GameMode::Match);
    EXPECT_EQ(game.round.matchId, 77u);
    EXPECT_EQ(game.round.holeOrder[0], 10);
    EXPECT_EQ(rig.Document().holeNumber, 10);
}

TEST_F(Observer, AJoinThatWouldOverrunTheSlotsOrNameNoHoleIsRefused)
{
    // Each packet below spoils a single argument of a join that would otherwise do: too many
    // players, too many holes, an order entry of 0 or 19, a current hole of 0 or 19. One snapshot
    // serves them all, since none may leave a trace.
    const Bytes before = rig.Snapshot();
    rig.Feed(Join(5, 3, 1, 1));
    rig.Feed(Join(2, 19, 1, 1));
    rig.Feed(Join(2, 3, 0, 1));
    rig.Feed(Join(2, 3, 19, 1));
    rig.Feed(Join(2, 3, 1, 0));
    rig.Feed(Join(2, 3, 1, 19));
    EXPECT_EQ(rig.Snapshot(), before);
}

/// The server switches the watched player of a tournament: their room record, the hole, weather and wind, and how
/// they stand.
Bytes FollowedPlayer(uint8_t hole, uint8_t state)
{
    ByteWriter out;
    out.WriteU8(static_cast<uint8_t>(FromGame::FollowedPlayer));
    UserInfoRecord record;
    record.info.userNumber = kGuest;
    WriteFields(out, record, hole, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{3}, uint8_t{40});
    PlayerSyncRecord sync;
    sync.aimYaw = 0.5f;
    sync.ballPosition = {30, 0, 40};
    sync.contactValue = 9;
    // The state decides how the rest is used: with 0 the position and aim above are taken, with 2
    // the player is put on the tee instead.
    sync.state = state;
    WriteFields(out, sync);
    return out.Take();
}

TEST(WatchedTournament, TheFollowedPlayerStandsAsTheSnapshotSays)
{
    RoundRig rig{2, GameMode::Tournament};
    rig.Game().user.info.flags.bits |= UserFlags::kObserver;
    CGolfDoc& round = rig.Document();
    // The ball's centre lies one radius above the tee point, because the ball rests on the ground.
    const Vec3 tee = round.GetCurrentTee() + Vec3{0, CBallState::kRadius, 0};

    // The round's own hole number is sent, so the hole stays the same and the tee worked out above
    // still applies.
    rig.Feed(FollowedPlayer(round.holeNumber, 0));
    EXPECT_EQ(rig.Game().user.info.observedUserNumber, kGuest);
    EXPECT_EQ(WorldOf(*RunningRound()).ball.position, Vec3(30, 0, 40));
    EXPECT_FLOAT_EQ(round.aimYaw, 0.5f) << "aiming: the snapshot's aim";
    EXPECT_EQ(WorldOf(*RunningRound()).ball.contactMaterial, 9);

    // The packet still carries the position (30, 0, 40) and the aim 0.5; in this state both have
    // to be passed over.
    rig.Feed(FollowedPlayer(round.holeNumber, 2));
    EXPECT_EQ(WorldOf(*RunningRound()).ball.position, tee) << "about to tee off";
    EXPECT_EQ(round.players[0].ballPosition, tee);
    EXPECT_EQ(round.players[0].teePosition, tee);
    EXPECT_NE(round.aimYaw, 0.5f) << "along the hole's route";
}

} // namespace
