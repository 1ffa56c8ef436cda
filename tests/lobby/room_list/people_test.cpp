// The users and friends beside the room list, and what the page does by itself.
#include "app/options/options.h"
#include "base/format.h"
#include "channel_rig.h"
#include "gamedata/state/friend_list.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<int>;

// The numbers in the order in which the rows stand, which is what the tests compare.
Numbers UserNumbers(ChannelRig& rig)
{
    return rig.Column("ROOMLIST.user", &LobbyUserEntry::userNumber);
}

void AddFriend(LobbyRig& rig, UserNumber number, std::string_view name, uint8_t flags)
{
    FriendRecord record;
    record.userNumber = number;
    record.loginName = name;
    record.nickname = name;
    record.flags = flags;
    // The friend goes straight into the game's state without a packet, so the refresh below is
    // needed to bring the row into view.
    rig.Game().social.friends.AddFriend(record);
    TellLobby<LM_FRIENDS_REFRESH>();
}

TEST(ChannelUsers, StayInOrderAsTheyComeAndGo)
{
    ChannelRig rig;
    LobbyUserEntry dora = ChannelUser(21, "dora", 30), staff = ChannelUser(23, "Staff");
    dora.guild.id = 4;
    staff.flags.bits = UserFlags::kConcealed;
    // Puts the list in the order of the names, from which the expected rows below are worked out.
    rig.Push("id_button");
    rig.ReceiveUsers({ChannelUser(20, "Emil", 10), dora, ChannelUser(LobbyRig::kOwnUser, "Alice", 12), staff});
    rig.ReceiveUsers({ChannelUser(24, "Finn", 40), ChannelUser(22, "Ben", 5)});
    // Alice, Ben, dora, Emil, Finn: the small d makes no difference. The hidden user 23 has no
    // row, as the viewer is not privileged.
    EXPECT_EQ(UserNumbers(rig), (Numbers{7, 22, 21, 20, 24}));

    rig.Push("level_button");
    // The highest level comes first: 40, 30, 12, 10, 5.
    EXPECT_EQ(UserNumbers(rig), (Numbers{24, 21, 7, 20, 22}));
    EXPECT_EQ(COptions::Instance().GetValues().userSort, 1);
    rig.Push("guild_button");
    // Dora is the one user with a guild and leads. The others tie and stand by level as before.
    EXPECT_EQ(UserNumbers(rig), (Numbers{21, 24, 7, 20, 22}));

    // The third row is user 7, the player's own.
    rig.ClickRow("ROOMLIST.user", 2);
    EXPECT_FALSE(rig.IsEnabled("whisper")) << "to oneself";
    rig.ClickRow("ROOMLIST.user", 0);
    rig.Push("whisper");
    EXPECT_EQ(rig.TextOf("chattarget"), "dora");

    // She hides before she leaves, and her row must go all the same.
    dora.flags.bits = UserFlags::kConcealed;
    rig.ReceiveUsers({dora});
    rig.ReceiveUsers({dora}, ChannelRig::kRemoveUsers);
    EXPECT_EQ(UserNumbers(rig), (Numbers{24, 7, 20, 22}));
    // The removed row was the selected one, so nobody is left to whisper to.
    EXPECT_FALSE(rig.IsEnabled("whisper"));

    rig.Push("level_button");
    // The first push returns to the order by level, the second turns it round. Gil with 20 must
    // then land between 12 and 40.
    rig.Push("level_button");
    rig.ReceiveUsers({ChannelUser(25, "Gil", 20)});
    EXPECT_EQ(UserNumbers(rig), (Numbers{22, 20, 7, 25, 24})) << "the lowest first, arrivals too";
}

TEST(ChannelUsers, AUserWhoseEntryChangedTakesItsPlaceWithTheNextArrivals)
{
    ChannelRig rig;
    rig.Push("id_button");
    rig.ReceiveUsers({ChannelUser(22, "Ben"), ChannelUser(20, "Emil"), ChannelUser(25, "Gus")});
    // The same number with another name changes the entry in place. Ben's row now reads Zed but
    // still stands first.
    rig.ReceiveUsers({ChannelUser(22, "Zed")});
    EXPECT_EQ(UserNumbers(rig), (Numbers{22, 20, 25})) << "a change alone moves nobody";
    rig.ReceiveUsers({ChannelUser(24, "Finn"), ChannelUser(21, "Abe")});
    // The arrivals bring the whole list into order: Abe, Emil, Finn, Gus, Zed. Sorting in just the
    // new rows would have left Zed ahead of names that precede it.
    EXPECT_EQ(UserNumbers(rig), (Numbers{21, 20, 24, 25, 22}));
    rig.ReceiveUsers({ChannelUser(20, "Emil")}, ChannelRig::kRemoveUsers);
    // After a removal too, arrivals must find their places: Al goes behind Abe, and Hal between
    // Gus and Zed.
    rig.ReceiveUsers({ChannelUser(26, "Hal"), ChannelUser(27, "Al")});
    EXPECT_EQ(UserNumbers(rig), (Numbers{21, 27, 24, 25, 26, 22}));
}

TEST(ChannelUsers, ComeAndGoInAnyOrderOfTheirNumbers)
{
    // Packets mostly list users by number, and the map is walked along them: out of order, twice in a packet, or
    // unknown, each must still land in its own place or none.
    const struct {
        ChannelRig::UserChange change;
        Numbers packet;
        // What is known after the packet. Each step builds on the one before, until kAllUsers
        // starts afresh.
        Numbers known;
    } steps[] = {
        {ChannelRig::kNewUsers, {30, 10, 20}, {10, 20, 30}},
        {ChannelRig::kNewUsers, {40, 41, 15, 16, 10, 50, 5, 41}, {5, 10, 15, 16, 20, 30, 40, 41, 50}},
        {ChannelRig::kAddUsers, {17, 16, 18, 60, 1}, {1, 5, 10, 15, 16, 17, 18, 20, 30, 40, 41, 50, 60}},
        {ChannelRig::kRemoveUsers, {15, 16, 17, 99, 50, 5, 6, 30, 1}, {10, 18, 20, 40, 41, 60}},
        {ChannelRig::kRemoveUsers, {60, 41, 40, 41}, {10, 18, 20}},
        {ChannelRig::kAllUsers, {25, 24, 26}, {24, 25, 26}},
    };
    ChannelRig rig;
    rig.Push("id_button");
    for (const auto& step : steps) {
        std::vector<LobbyUserEntry> users;
        // Two digits with a leading zero make the names sort as the numbers do, so one expected
        // list serves both the map and the rows.
        for (const int number : step.packet)
            users.push_back(ChannelUser(static_cast<UserNumber>(number), FormatText("u%02d", number)));
        rig.ReceiveUsers(users, step.change);

        Numbers known;
        for (const auto& [number, user] : rig.Game().lobby.users) {
            known.push_back(static_cast<int>(number));
            // The key and the number inside the entry must agree, or a misplaced insertion would
            // go unnoticed in the list of keys.
            EXPECT_EQ(user.userNumber, number);
        }
        EXPECT_EQ(known, step.known) << "after a packet of " << step.packet.size();
        EXPECT_EQ(UserNumbers(rig), step.known) << "the rows, in the order of the names";
    }

    // Users who arrive and leave between two frames.
    const auto receive = [&](ChannelRig::UserChange change, const Numbers& numbers) {
        CPacketWriter packet(FromGame::ChannelUsers);
        packet.WriteU8(change);
        packet.WriteU8(static_cast<uint8_t>(numbers.size()));
        for (const int number : numbers)
            ChannelUser(static_cast<UserNumber>(number), FormatText("u%02d", number)).Write(packet);
        // Unlike ReceiveUsers() this does not settle, so the four packets below arrive before the
        // rows are brought up to date.
        rig.Receive(packet);
    };
    receive(ChannelRig::kAddUsers, {30, 31, 32});
    receive(ChannelRig::kRemoveUsers, {31, 24});
    receive(ChannelRig::kAddUsers, {31});
    receive(ChannelRig::kRemoveUsers, {30});
    rig.Settle();
    // From 24, 25, 26: 30 came and went, 24 left, and 31 came, left and came again. The rows must
    // show the outcome, without a second row for 31.
    EXPECT_EQ(UserNumbers(rig), (Numbers{25, 26, 31, 32}));
}

TEST(ChannelUsers, APacketOfLeaversTakesTheirRowsAndNoOthers)
{
    // More leavers than the rows that are looked up ahead of each, in another order than the names', one of them the
    // selected user and one unknown.
    ChannelRig rig;
    rig.Push("id_button");
    // As 7 and 30 have no common divisor, thirty numbers in a row get thirty different names from
    // u00 to u29, well shuffled: 100 becomes u10 and 103 becomes u01.
    const auto nameOf = [](int number) { return FormatText("u%02d", number * 7 % 30); };
    std::vector<LobbyUserEntry> arriving;
    for (int number = 100; number < 130; ++number)
        arriving.push_back(ChannelUser(static_cast<UserNumber>(number), nameOf(number)));
    rig.ReceiveUsers(arriving);
    // Row 1 is u01, which is user 103. That number is not divisible by 3, so the selected user is
    // among the leavers.
    rig.ClickRow("ROOMLIST.user", 1);
    ASSERT_TRUE(rig.IsEnabled("whisper")) << "u01 is selected";

    std::vector<LobbyUserEntry> leaving = {ChannelUser(999, "nobody")};
    Numbers staying;
    // Counting down makes the packet's order differ from that of the rows. The ten multiples of 3
    // stay and the other twenty leave.
    for (int number = 129; number >= 100; --number)
        if (number % 3 == 0)
            staying.push_back(number);
        else
            leaving.push_back(ChannelUser(static_cast<UserNumber>(number), nameOf(number)));
    // The rows are expected by name, so the numbers that stay are sorted by the name each of them
    // yields.
    std::ranges::sort(staying, {}, nameOf);
    rig.ReceiveUsers(leaving, ChannelRig::kRemoveUsers);
    EXPECT_EQ(UserNumbers(rig), staying);
    EXPECT_FALSE(rig.IsEnabled("whisper")) << "u01 has left";
}

TEST(ChannelUsers, GoWithTheRoomsAndTheServerWhenTheSessionEndsAtTheLogIn)
{
    ChannelRig rig;
    rig.ReceiveUsers({ChannelUser(20, "Emil", 10)});
    rig.ReceiveRooms({OpenRoom(3)});
    ASSERT_EQ(UserNumbers(rig), (Numbers{20}));
    ASSERT_EQ(rig.Column("room", &LobbyRoomEntry::roomNumber), (Numbers{3}));

    // A value to recognise afterwards: the server's name must go, but its flags must survive.
    rig.Game().lobby.currentServer.flags = 0x4;
    // Without this, the check for 0 further down could pass on lists that had not been loaded at
    // all.
    ASSERT_EQ(rig.Game().lobby.listsLoaded, kAllListsLoaded);

    rig.ShowPage(Page::kLogin);
    rig.Settle();
    const LobbyState& lobby = rig.Game().lobby;
    EXPECT_TRUE(lobby.users.empty() && lobby.rooms.empty());
    EXPECT_TRUE(lobby.currentServer.name.Empty() && lobby.currentChannel.name.Empty());
    EXPECT_EQ(lobby.listsLoaded, 0u) << "the next log-in's lists would be sorted before they have all come";
    EXPECT_EQ(lobby.currentServer.flags, 0x4u) << "the list of servers opens at the tab of the last one";
    // The state alone is not enough: the page must come back without rows from before.
    rig.ShowPage(Page::kRoomList);
    rig.Settle();
    EXPECT_EQ(UserNumbers(rig), Numbers()) << "a row would point at a freed user";
    EXPECT_EQ(rig.Column("room", &LobbyRoomEntry::roomNumber), Numbers()) << "a row would point at a freed room";
}

TEST(FriendTab, GroupsTheFriendsAndActsOnOne)
{
    const Sent listRequest{{ToGame::Friends, {25, 0}}};
    ChannelRig rig;
    AddFriend(rig, 31, "a", 0);
    // The flags decide the group: this one is an accepted friend who is online, while the one
    // above has no flag set and waits to be accepted.
    AddFriend(rig, 32, "b", FriendRecord::kAccepted | FriendRecord::kOnline | FriendRecord::kRequestedByUs);
    rig.Push("friend_button");
    EXPECT_EQ(rig.TakeRequests(), listRequest);
    // A second request straight after the first is held back. Ten seconds later the same button
    // works again.
    rig.Push("updatefriend");
    EXPECT_EQ(rig.TakeRequests(), Sent());
    rig.Frame(10);
    rig.Push("updatefriend");
    EXPECT_EQ(rig.TakeRequests(), listRequest);

    // Four headings, each with one row below it.
    const auto& list = rig.Find<FrListBox>("friend");
    ASSERT_EQ(list.GetItemCount(), 8);
    rig.ClickRow("friend", 1);
    EXPECT_FALSE(rig.IsEnabled("acceptfriend"));
    EXPECT_FALSE(rig.IsEnabled("note"));
    rig.Push("removefriend");
    rig.Push("yes");
    // The name goes out as a length of two bytes and its letters.
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::Friends, {10, 0, 1, 0, 'b'}}}));

    // A click on a heading folds its group, so 8 rows become 7 and those below move up by one. The
    // friend to accept is therefore at row 4 instead of 5.
    rig.ClickRow("friend", 0);
    ASSERT_EQ(list.GetItemCount(), 7);
    rig.Frame();
    rig.ClickRow("friend", 4);
    rig.Push("acceptfriend");
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::Friends, {9, 0, 1, 0, 'a'}}}));

    // One Zel short of the price, so the note is refused with a notice.
    rig.Game().user.stats.zel = 9;
    rig.Push("note");
    EXPECT_EQ(rig.TakeNotice(), "A note costs 10 Zel.");
    EXPECT_EQ(rig.MissingContent(), std::vector<std::string>());
}

TEST(FriendTab, ItsHeadersHideTheUsersEvenBehindAForm)
{
    // Real pictures are needed here, because the test reads pixels.
    ChannelRig rig{LobbyChannelEntry::kOrdinary, RigVideo::Real};
    const Rect sortedBy = rig.Find("id_button").GetScreenRect();
    // A point just inside the header by which users are sorted. Its colour tells whether the
    // friends' headers cover it.
    const auto colour = [&] { return rig.Pixel(static_cast<int>(sortedBy.x) + 6, static_cast<int>(sortedBy.y) + 10); };
    rig.Push("friend_button");
    const uint32_t covered = colour();
    rig.Push("club_button");
    // The notice is still open at this moment, and the users' header must not show through behind
    // it.
    EXPECT_EQ(colour(), covered);
    EXPECT_EQ(rig.TakeNotice(), "This is not available yet.");
    rig.Push("alluser_button");
    EXPECT_NE(colour(), covered);
}

TEST(RoomListPage, PollsLessInAFullChannelAndLeavesOnEscape)
{
    ChannelRig rig;
    rig.Frame(3.1f);
    // This test uses TakeSent(), since TakeRequests() would drop the very polls that it counts.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::PollChannel}}));
    // A hundred users go straight into the state, which is enough to lengthen the pause between
    // polls from about 3 seconds to about 5.
    for (UserNumber number = 100; number < 200; ++number)
        rig.Game().lobby.users[number] = ChannelUser(number, "x");
    rig.Frame(4.9f);
    EXPECT_EQ(rig.TakeSent(), Sent());
    // 4.9 and 0.2 make 5.1 seconds since the last poll.
    rig.Frame(0.2f);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::PollChannel}}));

    rig.Tap(Key::kEscape);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::LeaveChannel}}));
}

TEST(RoomListPage, StaffKeysWorkOnlyForThePrivileged)
{
    ChannelRig rig;
    rig.ReceiveRooms({OpenRoom(8)});
    rig.ReceiveUsers({ChannelUser(20, "Zoe")});
    // Both a room and a user are selected, so that the keys have a target and the missing right is
    // the sole reason for their silence.
    rig.ClickRow("room", 0);
    rig.ClickRow("ROOMLIST.user", 0);
    const auto pressKeys = [&] {
        rig.Tap(Key::kInsert);
        rig.Tap(Key::kDelete);
        return rig.TakeRequests();
    };
    EXPECT_EQ(pressKeys(), Sent());
    // The right is looked up at the press: the page is not shown again, and the same selection now
    // yields both requests.
    rig.Game().user.info.flags.bits = UserFlags::kPrivileged;
    EXPECT_EQ(pressKeys(), (Sent{{ToGame::StaffEnterRoom, {8}}, {ToGame::StaffBanishUser, {20, 0, 0, 0}}}));
}

TEST(RoomListPage, ThreeQuitsInAHundredCostTheFairPlayPart)
{
    constexpr ItemTypeId kPart = 0x08016800;
    ChannelRig rig;
    CGameInfo& game = rig.Game();
    ItemTypeId& worn = game.GetCurrentEquip().parts[1];
    // The part is kept in two places, in the equipment worn now and in the saved character, and
    // both have to lose it.
    ItemTypeId& saved = game.inventory.FindCharacter(game.user.selection.characterSerial)->parts[1];
    worn = saved = kPart;
    game.user.stats.forcedQuits = 3;

    // 3 quits in 101 games are just under three in a hundred and cost nothing; 3 in 100 reach the
    // limit.
    game.user.stats.gamesPlayed = 101;
    // Showing the page is what runs the check, so it is shown again after every change.
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(worn, kPart);
    game.user.stats.gamesPlayed = 100;
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(worn, 0u);
    EXPECT_EQ(saved, 0u);

    saved = kPart; // but not worn
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(saved, 0u);
}

TEST(RoomListPage, TheHiddenItemsNeedThePhraseAndBothButtons)
{
    ChannelRig rig;
    rig.Game().lobby.hiddenItemFlag = false;
    rig.Click("chatinput");
    rig.Type("Grab my RED apex");
    // The phrase alone, without the mouse buttons, must not be enough.
    rig.Push("shop");
    EXPECT_FALSE(rig.Game().lobby.hiddenItemFlag);
    // Both buttons stay down while the shop's button is pushed. The phrase is still in the input
    // from before.
    rig.MouseDown(MouseButton::kRight);
    rig.MouseDown(MouseButton::kMiddle);
    rig.Push("shop");
    // Reads the flag and clears it in one step, so it does not stay set behind the test.
    EXPECT_TRUE(std::exchange(rig.Game().lobby.hiddenItemFlag, false));
}

} // namespace
