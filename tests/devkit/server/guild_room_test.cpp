// A guild battle's room that waits for its rivals: handed to a real member of its guild, who invites another guild,
// whose members take the free side; a side whose guild has gone is free again.
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kCupHall = 3;
constexpr uint8_t kEaglesSeekRivals = 4;
constexpr uint32_t kEagles = 11, kLinksClub = 13;

class GuildRoom : public testing::Test {
protected:
    // Moves time in steps of 500 ms with a poll after each, so that events which follow from one
    // another get their turn. A span that is no multiple of 500 is rounded up: 2,300 would pass
    // 2,500.
    void Pass(uint32_t ms)
    {
        for (uint32_t step = 0; step < ms; step += 500) {
            clock.Advance(500);
            server.Poll();
        }
    }

    /// The room as the channel hears of it last.
    LobbyRoomEntry LastNewsOfTheRoom()
    {
        // Later entries overwrite earlier ones, so the newest news wins. Without any news of this
        // room the result is a default entry, which makes the checks on it fail.
        LobbyRoomEntry last;
        for (const Bytes& payload : alex.Collect(FromGame::RoomList)) {
            ByteReader in(payload);
            const uint8_t count = in.ReadU8();
            in.ReadU8(); // what changed
            for (const LobbyRoomEntry& room : ReadRecords<LobbyRoomEntry>(in, count))
                if (room.roomNumber == kEaglesSeekRivals)
                    last = room;
        }
        return last;
    }

    ManualClock clock;
    StandInServer server;
    // Comes last because it needs the server; each test starts with alex logged in.
    Player alex{server, "alex"};
};

TEST_F(GuildRoom, TheEaglesHandTheirRoomToAlexAndTheInvitedLinksClubTakesTheOtherSideUntilItLeaves)
{
    alex.Send(ToGame::LeaveChannel);
    alex.Send(ToGame::EnterChannel, kCupHall);
    alex.Send(ToGame::RequestChannelUsers);
    CPacketReader& list = alex.Await(FromGame::ChannelUsers);
    list.Skip(1);
    std::vector<UserNumber> links;
    // Members already in a room are left out, as only those who are free are to be invited.
    for (const LobbyUserEntry& user : ReadRecords<LobbyUserEntry>(list, list.ReadU8()))
        if (user.guild.id == kLinksClub && user.roomNumber == kNoRoom)
            links.push_back(user.userNumber);
    ASSERT_EQ(links.size(), 3u) << "three of the Links Club wait in no room";
    alex.Settle();

    ASSERT_EQ(alex.Join(kEaglesSeekRivals), 0);
    EXPECT_EQ(alex.Await(FromGame::MasterChanged).ReadU32(), alex.record.info.userNumber);
    LobbyRoomEntry room = LastNewsOfTheRoom();
    // A 0 marks a side that no guild has taken.
    EXPECT_EQ(room.guildIds, (std::array<uint32_t, kTeams>{kEagles, 0}));

    for (const UserNumber user : links)
        alex.Send(ToGame::InviteUser, user);
    // The invited guests come with time, not at once; this makes five steps of 500 ms.
    Pass(2'500);
    room = LastNewsOfTheRoom();
    EXPECT_EQ(room.guildIds, (std::array<uint32_t, kTeams>{kEagles, kLinksClub}));
    EXPECT_EQ(room.guildNames[kBlueTeam].View(), "Links Club");
    // The three invited and alex make four, so two others were in the room before.
    EXPECT_EQ(room.players, 6);

    // All three have to go: the side is free only when nobody of the guild is left on it.
    for (const UserNumber user : links)
        alex.Send(ToGame::Banish, user);
    room = LastNewsOfTheRoom();
    EXPECT_EQ(room.guildIds, (std::array<uint32_t, kTeams>{kEagles, 0})) << "open to another guild again";
    EXPECT_TRUE(room.guildNames[kBlueTeam].Empty());
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

} // namespace
