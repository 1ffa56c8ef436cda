// A running thirty-player round as the lobby hears of it.
#include "lobby/packets/lobby_packet_rig.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Five players, 1 (the own user) to 5, playing holes 3, 1, 2 in that order.
struct TournamentPackets : LobbyPackets {
    TournamentPackets()
    {
        game.round.mode = GameMode::Tournament;
        game.round.holeCount = 3;
        // With a holeCount of 3 only the first three entries belong to the round; the fourth is
        // there to show that play does not run on into it.
        game.round.holeOrder = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
        // Arrays per hole are indexed by the hole's number less one, so these are holes 1 to 3.
        game.round.par[0] = game.round.par[1] = game.round.par[2] = 4;
        for (UserNumber user = 1; user <= 5; ++user) {
            RoomPlayerRecord& record = game.room.players.emplace_back();
            record.userNumber = user;
            record.currentHole = 3;
            record.giveUpRank = 30;
            // The records are added in the order of the user numbers, so user 1 has slot 0 and
            // user 5 slot 4. Record() counts on the same order.
            game.room.slotOfUser[user] = static_cast<uint8_t>(user - 1);
        }
    }

    // Valid for users 1 to 5 only, as the index is not checked.
    RoomPlayerRecord& Record(UserNumber user) { return game.room.players[user - 1]; }
};

TEST_F(TournamentPackets, AHoleIsScoredFromTheTotalsAndThePlayerMovesOnInTheOrderOfPlay)
{
    // The packet carries totals of 9 strokes and a score of 2, so hole 3 gets 9 - 4 = 5 strokes
    // and a score of 2 - 1 = 1, stored at index 2.
    Record(2).strokeTotal = 4;
    Record(2).scoreTotal = 1;
    EXPECT_EQ(Receive(Packet(65, U32{2}, 3, 9, U32{2}, U32{30}, U32{7})), "40");
    EXPECT_EQ(Record(2).holeStrokeCount[2], 5);
    EXPECT_EQ(Record(2).holeScore[2], 1);
    EXPECT_EQ(Record(2).holeZel[2], 30);
    EXPECT_EQ(Record(2).currentHole, 1);
    EXPECT_EQ(Record(2).extraTotal, 7);

    EXPECT_EQ(Receive(Packet(65, U32{2}, 3, 9, U32{2}, U32{30}, U32{7})), "") << "hole 3 is behind the player now";
    // Holes 1 and 2 have to come in this order, because a hole counts only while it is the
    // player's current one.
    Receive(Packet(65, U32{2}, 1, 12, U32{2}, U32{30}, U32{7}));
    Receive(Packet(65, U32{2}, 2, 16, U32{3}, U32{30}, U32{7}));
    EXPECT_EQ(Record(2).currentHole, 0) << "after the round's last hole, not the order's next entry";
}

TEST_F(TournamentPackets, HolesOutsideTheCourseAndStrangersChangeNothing)
{
    const Bytes before = SnapshotState(game);
    // 0 and 19 lie just outside the course and 255 is the largest value of the byte.
    for (const uint8_t hole : {0, 19, 255}) {
        // Makes the hole the current one, so that the packet cannot be turned away merely for
        // naming a different hole.
        Record(2).currentHole = hole;
        EXPECT_EQ(Receive(Packet(65, U32{2}, hole, 9, U32{2}, U32{30}, U32{7})), "") << int{hole};
        // Looked at directly, because SnapshotState() does not write the records in room.players.
        EXPECT_EQ(Record(2).strokeTotal, 0) << int{hole};
    }
    EXPECT_EQ(Receive(Packet(65, U32{77}, 3, 9, U32{2}, U32{30}, U32{7})), "");
    EXPECT_EQ(Receive(Packet(64, U32{77}, 3)), "");
    EXPECT_EQ(Receive(Packet(168, U32{77}, U16{1}, U16{2}, 3, 4)), "");
    EXPECT_EQ(SnapshotState(game), before);

    game.round.mode = GameMode::Stroke;
    EXPECT_EQ(Receive(Packet(64, U32{2}, 2)), "") << "outside the thirty-player modes nothing is read";
    EXPECT_EQ(Record(2).status, RoomPlayerStatus::Playing);
}

TEST_F(TournamentPackets, LeavingLowersThePlaceByThePlayersStillInTheRound)
{
    game.lobby.roomPlayers = {Player(2)};
    // Leaves users 1, 2, 3 and 5 in the round, the four by which the place of user 2 drops from 30
    // to 26.
    Record(4).status = RoomPlayerStatus::Left;
    EXPECT_EQ(Receive(Packet(64, U32{2}, 2)), "12(*) 40");
    EXPECT_EQ(Receive(Packet(64, U32{2}, 3)), "13(*) 40") << "a finished player leaves the list";
    EXPECT_EQ(Record(2).giveUpRank, 30 - 4);
    EXPECT_EQ(Record(2).status, RoomPlayerStatus::Left);
    EXPECT_EQ(Receive(Packet(64, U32{2}, 0)), "") << "a player who has left is in the room no more";
}

TEST_F(TournamentPackets, TimeUpFinishesThoseStillPlayingWithFiveOverParOnEachHoleLeft)
{
    Record(1).status = RoomPlayerStatus::Finished;
    Record(3).status = RoomPlayerStatus::Left;
    Record(4).status = RoomPlayerStatus::Finished;
    // User 5 has hole 3 behind him and stands on hole 1, while user 2 has yet to play all three.
    Record(5).currentHole = 1;
    Record(5).scoreTotal = 2;
    EXPECT_EQ(Receive(Packet(105)), "40");

    // The two who were cut off get the last two of five places, although user 3 has left. User 1
    // had finished before and keeps the 0.
    EXPECT_EQ(Record(2).finishRank, 5);
    EXPECT_EQ(Record(5).finishRank, 4);
    EXPECT_EQ(Record(1).finishRank, 0);
    EXPECT_EQ(Record(3).status, RoomPlayerStatus::Left);
    EXPECT_EQ(Record(5).status, RoomPlayerStatus::Finished);
    // Five over par on each of two holes makes 10, on top of the 2 he had; user 2 gets 3 * 5 = 15.
    EXPECT_EQ(Record(5).scoreTotal, 2 + 10) << "holes 1 and 2 are left";
    // Par 4 and five over.
    EXPECT_EQ(Record(5).holeStrokeCount[0], 9);
    EXPECT_EQ(Record(5).holeStrokeCount[2], 0) << "hole 3 was played";
    EXPECT_EQ(Record(2).scoreTotal, 15);
    EXPECT_EQ(Record(2).currentHole, 0);
}

TEST_F(TournamentPackets, PairsAreKeptWithTheOwnUserFirstAndTheirStandingMovesTheGauge)
{
    game.round.mode = GameMode::GuildBattle;
    // Pair 2 names the own user second, so the checks below show that the two are swapped for
    // ownPair.
    EXPECT_EQ(Receive(Packet(165, 2, 1, U32{2}, U32{3}, 2, U32{4}, U32{kMe})), "");
    ASSERT_EQ(game.room.guildBattle.pairs.size(), 2u);
    EXPECT_EQ(game.room.guildBattle.ownPair.number, 2);
    EXPECT_EQ(game.room.guildBattle.ownPair.first, kMe);
    EXPECT_EQ(game.room.guildBattle.ownPair.second, 4u);

    // 0xFFFF is taken as a signed 16-bit number, -1, which the listener prints as ffffffff. The 7
    // belongs to user 2, the 8 to the partner, user 3.
    EXPECT_EQ(Receive(Packet(168, U32{2}, U16{0xFFFF}, U16{3}, 7, 8)), "87(ffffffff,3)");
    EXPECT_THAT(game.room.guildBattle.scores, ElementsAre(-1, 3));
    EXPECT_EQ(Record(2).guildValue, 7u);
    EXPECT_EQ(Record(3).guildValue, 8u);
    EXPECT_EQ(Receive(Packet(168, U32{5}, U16{1}, U16{1}, 7, 8)), "") << "user 5 has no partner";
    EXPECT_EQ(Receive(Packet(168, U32{77}, U16{1}, U16{1}, 7, 8)), "") << "user 77 is nobody of the room";
    EXPECT_THAT(game.room.guildBattle.scores, ElementsAre(-1, 3)) << "the guilds' scores stay";
    EXPECT_EQ(Record(5).guildValue, 0u);

    // In this mode a finished hole is told as 94 too, ahead of the usual 40.
    EXPECT_EQ(Receive(Packet(65, U32{3}, 3, 4, U32{0}, U32{10}, U32{0})), "94(3,3) 40");

    // Sixteen pairs are more than a room of thirty holds.
    Bytes tooMany = Packet(165, 16);
    for (uint8_t k = 0; k < 16; ++k) {
        // Numbers and users differ from pair to pair, so no pair repeats another one.
        const Bytes pair = Fields(uint8_t(3 + k), U32{100u + k}, U32{200u + k});
        tooMany.insert(tooMany.end(), pair.begin(), pair.end());
    }
    Receive(tooMany);
    // The two pairs from the first packet are still there, so a refused list does not wipe the
    // earlier one.
    EXPECT_EQ(game.room.guildBattle.pairs.size(), 2u);
}

} // namespace
