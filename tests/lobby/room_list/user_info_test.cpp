// The information form and the add-friend dialog as the room list page opens them, on the sample content.
#include "base/byte_writer.h"
#include "channel_rig.h"
#include "community/user_info/user_info_form.h"
#include "community/user_info/user_info_manager.h"
#include "net/packet_kinds.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

namespace {

constexpr UserNumber kRobin = 21;

// The packet list expected after asking for one user: a single RequestUserInfo whose payload is
// the 32-bit user number. Tests compare it with the whole list taken from the rig, so a second or
// missing packet fails as well.
Sent Request(UserNumber user)
{
    ByteWriter payload;
    payload.WriteU32(user);
    return {{ToGame::RequestUserInfo, payload.Take()}};
}

// A complete cache entry, stored straight into the user cache where a test needs the record
// without an answer from the server. Tests for other players copy it and change the number and
// nickname, so the remaining fields, the login name included, stay Robin's.
UserInfoCacheEntry RobinsRecord()
{
    UserInfoCacheEntry entry;
    UserInfoRecord& record = entry.record;
    record.roomNumber = 0xFF;
    record.info.userNumber = kRobin;
    record.info.loginName = "robin_id";
    record.info.nickname = "robin";
    record.info.guildName = "Eagles";
    record.info.guild = {3, 1};
    record.stats.level = 12;
    // Two hours and one minute: 2 * 3600 + 60.
    record.stats.playSeconds = 7260;
    record.stats.shots = 300;
    record.stats.putts = 90;
    record.stats.holesPlayed = 72;
    record.character.characterId = CharacterId(1);
    // The stamp is read at the moment of the call, so the entry is as new as it can be when a form
    // looks it up.
    entry.received = GetAppState().frameStamp;
    return entry;
}

struct UserInfoInTheLobby : testing::Test {
    UserInfoInTheLobby()
    {
        rig.EnterChannel();
        rig.ReceiveUsers({ChannelUser(kRobin, "robin", 12), ChannelUser(LobbyRig::kOwnUser, "Alice", 4)});
        // Set by hand after the list has arrived. The add-friend dialog is expected to show this
        // name, and that test stores no record it could come from instead.
        rig.Game().lobby.users[kRobin].loginName = "robin_id";
        // Drops what entering the channel sent, so that a test sees only the packets it causes
        // itself.
        rig.TakeSent();
    }

    FrUserInfoForm* Form() const { return manager.GetForm(); }
    // The row is searched in the column as shown, so the tests do not depend on the order of the
    // list. If Robin were missing, the result would be the number of rows, one past the last.
    size_t RobinsRow()
    {
        const auto users = rig.Column("ROOMLIST.user", &LobbyUserEntry::userNumber);
        return static_cast<size_t>(std::find(users.begin(), users.end(), kRobin) - users.begin());
    }
    /// Without the channel polls.
    Sent TakeSent()
    {
        Sent sent = rig.TakeSent();
        // The tests compare complete packet lists, and a poll among them would break the
        // comparison without having anything to do with the form.
        std::erase_if(sent, [](const SentPacket& packet) { return packet.id == uint8_t(ToGame::PollChannel); });
        return sent;
    }

    // The rig must stay declared before the manager: members are built in this order and destroyed
    // in reverse, and the manager is constructed from the rig's game and task services.
    ChannelRig rig;
    CUserInfoManager manager{rig.Game(), rig.TaskServices()};
};

} // namespace

TEST_F(UserInfoInTheLobby, ARightClickOnAUserAsksForTheRecordAndTheFormFillsWhenItComes)
{
    rig.ClickRow("ROOMLIST.user", RobinsRow(), MouseButton::kRight);
    // The form is already open here, before any record has come; the request below goes out for
    // its content.
    ASSERT_TRUE(Form());
    EXPECT_EQ(TakeSent(), Request(kRobin));
    // Stands in for the server's answer: the record goes directly into the cache, and reopening
    // makes the form take it from there.
    rig.Game().social.userCache.Store(RobinsRecord());
    manager.Reopen();
    rig.Settle();
    EXPECT_EQ(rig.TextOf("userinfo.eg0"), "robin_id");
    EXPECT_EQ(rig.TextOf("userinfo.eg3"), "Eagles");
    std::vector<std::string> missing = rig.MissingContent();
    std::erase(missing, "school.txt"); // the sample has no schools yet
    EXPECT_EQ(missing, std::vector<std::string>{});
    rig.KeepPicture("user_info_general");

    rig.Push("userinfo.total");
    rig.KeepPicture("user_info_total");
    rig.Push("userinfo.whisper");
    // The chat target gets the nickname, not the login name "robin_id" that the form shows in its
    // first field.
    EXPECT_EQ(rig.TextOf("chattarget"), "robin");
    EXPECT_FALSE(manager.IsOpen()) << "the whisper closes the form";
}

TEST_F(UserInfoInTheLobby, MyInfoShowsTheOwnRecordAndAPageChangeClosesIt)
{
    UserInfoCacheEntry own = RobinsRecord();
    own.record.info.userNumber = LobbyRig::kOwnUser;
    own.record.info.nickname = "Alice";
    rig.Game().social.userCache.Store(own);
    rig.Push("myinfo");
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().info.nickname, "Alice");
    // The whisper button is off when the form shows the player's own record.
    EXPECT_FALSE(rig.IsEnabled("userinfo.whisper"));
    rig.ShowPage(Page::kRoomList);
    EXPECT_FALSE(manager.IsOpen());
}

TEST_F(UserInfoInTheLobby, AddFriendIsFilledFromTheSelectedUserAndTheCheckAnswerFillsTheNickname)
{
    rig.ClickRow("ROOMLIST.user", RobinsRow());
    rig.Push("addfriend");
    EXPECT_EQ(rig.TextOf("addfriend.id"), "robin_id");
    rig.Push("addfriend.check");
    ByteWriter name;
    name.WriteString("robin_id");
    // The check asks by login name, sent as a string, and not by user number.
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::LookUpUser, name.Take()}}));

    CPacketWriter answer(FromGame::UserLookup);
    answer.WriteU8(0);
    answer.WriteU32(0);
    UserInfoBlock found;
    // Differs from the nickname "robin" in the lobby list, so the text in the dialog can only come
    // from this answer.
    found.nickname = "Robin the Bold";
    found.Write(answer);
    EXPECT_TRUE(rig.Receive(answer));
    rig.Settle();
    EXPECT_EQ(rig.TextOf("addfriend.nick"), "Robin the Bold");
    rig.KeepPicture("add_friend");

    rig.Push("addfriend.ok");
    ByteWriter request;
    request.Write(FriendRequest::Add);
    request.WriteString("robin_id");
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::Friends, request.Take()}}));
}

TEST_F(UserInfoInTheLobby, TheTrophyPageListsSpecialTrophiesUnderTheirNamesOfTwoLines)
{
    UserInfoCacheEntry entry = RobinsRecord();
    // Two different matches with one and three trophies. The list box must end up with two items,
    // one for each match, and not four.
    for (const auto& [number, count] : {std::pair{0x200000u, 1u}, std::pair{0x200001u, 3u}}) {
        SpecialTrophyEntry& trophy = entry.specialTrophies.emplace_back();
        trophy.matchId = MakeItemId(ItemType::Match, number);
        trophy.count = count;
    }
    entry.record.trophies.medals[1] = {1, 2, 0};
    const MatchData* spring = GetGameDataTables().FindMatch(entry.specialTrophies[0].matchId);
    // Stops the test here if the sample lacks the match, since the next line dereferences the
    // pointer.
    ASSERT_TRUE(spring);
    EXPECT_NE(spring->name.View().find('\n'), std::string_view::npos) << "the sample's special names have two lines";
    rig.Game().social.userCache.Store(entry);
    ShowUserInfo(kRobin);
    rig.Settle();
    rig.Push("userinfo.trophy");
    rig.KeepPicture("user_info_trophies");
    auto& types = rig.Find<FrTextButton>("userinfo.tritypes");
    // The entry is selected first and the event raised by hand afterwards, so whatever reacts to
    // the click finds the new selection.
    types.Select(types.GetEntry(0));
    types.RaiseEvent(FrEvent::Clicked);
    rig.Settle();
    EXPECT_EQ(rig.Find<FrListBox>("userinfo.trispecialbox").GetItemCount(), 2);
    rig.KeepPicture("user_info_special_trophies");
}

TEST_F(UserInfoInTheLobby, GuildMembersCountOnlyForTheShownUserInTheirGuild)
{
    // Guild 3 stands both in the lobby's user entry and in the cached record; the packets below
    // are measured against it.
    rig.Game().lobby.users[kRobin].guild = {3, 1};
    rig.Game().social.userCache.Store(RobinsRecord());
    ShowUserInfo(kRobin);
    ASSERT_TRUE(Form());
    // The announced count and the records really written are separate arguments, so a packet can
    // promise more members than it carries.
    const auto members = [](uint32_t guild, uint16_t count, size_t records) {
        CPacketWriter packet(FromGame::UserFormGuild);
        packet.WriteU32(guild);
        packet.WriteU16(count);
        for (size_t n = 0; n < records; ++n)
            GuildMemberEntry().Write(packet);
        return packet;
    };
    std::list<GuildMemberEntry>& kept = rig.Game().social.guildMembers;
    // Starts from an empty list, so the sizes below come from the packets alone.
    kept.clear();
    rig.Receive(members(4, 2, 2));
    EXPECT_EQ(kept.size(), 0u) << "another guild";
    // Three members announced and two carried: the two complete ones are not kept either.
    rig.Receive(members(3, 3, 2));
    EXPECT_EQ(kept.size(), 0u) << "cut short";
    // Forty announced and twelve carried is accepted all the same, because ten are enough to fill
    // the list and those ten are there.
    rig.Receive(members(3, 40, 12));
    EXPECT_EQ(kept.size(), 10u) << "at most ten";
    // A packet that ends after its first four bytes must leave the form open.
    CPacketWriter cut(FromGame::UserFormBlock);
    cut.WriteU32(1);
    rig.Receive(cut);
    EXPECT_TRUE(manager.IsOpen());
}

TEST_F(UserInfoInTheLobby, TheRoomDetailsAndTheRoomsSlotsOpenTheFormsOfTheirPlayers)
{
    rig.Game().social.userCache.Store(RobinsRecord());
    rig.ReceiveRooms({OpenRoom(8)});
    rig.ClickRow("room", 0, MouseButton::kRight);
    RoomDetailUser robin;
    robin.userNumber = kRobin;
    robin.level = 12;
    rig.ReceiveDetails({}, {robin});
    // Opening the room details may send packets of its own; they are dropped so that the check
    // below covers only the click on the player.
    rig.TakeSent();
    rig.ClickRow("detailroominfo.userlist", 0, MouseButton::kRight);
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().info.userNumber, kRobin);
    EXPECT_EQ(TakeSent(), Sent{}) << "the cached record serves";
    manager.Close();
    rig.Settle();

    UserInfoCacheEntry second = RobinsRecord();
    // Has to be the number of the player in row 1 of the room entered below, or the form would not
    // find this record.
    second.record.info.userNumber = LobbyRig::kOwnUser + 1;
    second.record.info.nickname = "Bruno";
    rig.Game().social.userCache.Store(second);
    rig.EnterRoom(2);
    rig.ClickRow("user", 1, MouseButton::kRight);
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().info.nickname, "Bruno");
}
