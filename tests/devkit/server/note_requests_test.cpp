// Notes, memos and invitations on the stand-in server.
#include "gamedata/records/social_records.h"
#include "net/packet_kinds.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<Bytes>;

class Notes : public testing::Test {
protected:
    /// The notes that wait at a log-in.
    std::vector<MailEntry> LogInForMail(std::string_view name)
    {
        // The log-in server comes first, since the game server is entered with the admission it
        // hands out.
        Visitor login = KnockAtLogin(server, name);
        Visitor game = KnockAtGame(server, name, Admission::Await(login));
        FromGame which{};
        // The mailbox is sent only when there are notes. The channel list is awaited as well,
        // because its coming first is the sign that there are none.
        CPacketReader& packet = game.AwaitOneOf({FromGame::Mailbox, FromGame::ChannelList}, which);
        if (which != FromGame::Mailbox)
            return {};
        const uint8_t count = packet.ReadU8();
        std::vector<MailEntry> notes;
        for (uint8_t i = 0; i < count; ++i)
            notes.push_back(MailEntry::Read(packet));
        return notes;
    }

    ManualClock clock;
    StandInServer server;
};

TEST_F(Notes, RobinsNotesWaitForAlexsNextLogInOnceAndEachCostsTheStamp)
{
    Player robin(server, "robin");
    // Copied now, to compare with the purse at robin's next log-in.
    const uint32_t zel = robin.record.stats.zel;
    robin.Send(ToGame::Friends, FriendRequest::Note, "nobody", "hello?", uint8_t{0});
    // A note to an unknown name fails with a bare 0; a sent one has a further byte after its 1.
    EXPECT_EQ(robin.Collect(FromGame::Friends), Payloads{Payload(FriendNews::NoteResult, uint8_t{0})});

    robin.Send(ToGame::Friends, FriendRequest::Note, "alex", "Bring your wedge.", uint8_t{0});
    EXPECT_EQ(robin.Collect(FromGame::Friends), Payloads{Payload(FriendNews::NoteResult, uint8_t{1}, uint8_t{0})});
    // Robin leaves here and logs in again below, as the purse is read from a fresh record.
    robin.Disconnect();

    // Robin's two sample notes, then the new one.
    const std::vector<MailEntry> waiting = LogInForMail("alex");
    // Ends the test on a wrong count, since the first and third notes are read by index.
    ASSERT_EQ(waiting.size(), 3u);
    for (const MailEntry& note : waiting)
        EXPECT_EQ(note.senderLoginName.View(), "robin");
    EXPECT_EQ(waiting[0].text.View(), "Fancy a round at the bay?");
    EXPECT_EQ(waiting[2].text.View(), "Bring your wedge.");
    EXPECT_EQ(LogInForMail("alex").size(), 0u) << "delivered once";
    Player again(server, "robin");
    // Two notes were tried but just one postage is gone, so the refused one cost nothing.
    EXPECT_EQ(again.record.stats.zel, zel - kNotePostage);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(Notes, AMemoStaysWithTheFriendAndAnInvitedRegularComesToTheRoom)
{
    Player alex(server, "alex");
    alex.Send(ToGame::Friends, FriendRequest::Memo, "robin", "caddie");
    EXPECT_EQ(alex.Collect(FromGame::Friends),
              Payloads{Payload(FriendNews::MemoResult, uint8_t{1}, "robin", "caddie")});
    alex.Send(ToGame::Friends, FriendRequest::List);
    CPacketReader& list = alex.Await(FromGame::Friends);
    list.Skip(2);
    const uint8_t count = list.ReadU8();
    ASSERT_GE(count, 1);
    // Reads the first friend of the list, so robin has to stand there.
    EXPECT_EQ(FriendRecord::Read(list).memo.View(), "caddie");

    // The last regular of the channel who is in no room: the guest who comes by himself is another.
    alex.Send(ToGame::RequestChannelUsers);
    CPacketReader& users = alex.Await(FromGame::ChannelUsers);
    users.Skip(1);
    const uint8_t listed = users.ReadU8();
    UserNumber regular = 0;
    // Every entry is read, wanted or not, to keep the reader in step. A later match replaces an
    // earlier one, which leaves the last.
    for (uint8_t i = 0; i < listed; ++i)
        if (const LobbyUserEntry user = LobbyUserEntry::Read(users);
            user.roomNumber == kNoRoom && user.userNumber != alex.record.info.userNumber)
            regular = user.userNumber;
    ASSERT_NE(regular, 0u);

    alex.OpenRoom(4);
    clock.Advance(100);
    alex.Send(ToGame::InviteUser, regular);
    // Lets the invitation reach the server before the clock moves on, so that the two seconds
    // count from it.
    alex.Settle();
    clock.Advance(2'000);
    server.Poll();
    std::vector<UserNumber> arrived;
    for (const Bytes& news : alex.Collect(FromGame::RoomPlayers)) {
        ByteReader in(news);
        // Only news that starts with 1 tells of an arrival; the other kinds are passed over.
        if (in.ReadU8() == 1)
            arrived.push_back(UserListEntry::Read(in).userNumber);
    }
    // Looks for the regular among all arrivals, because the other guest may have come in the same
    // time.
    EXPECT_NE(std::ranges::find(arrived, regular), arrived.end());
}

} // namespace
