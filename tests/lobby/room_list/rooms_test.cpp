// The list of rooms, and the ways from it into one.
#include "app/options/options.h"
#include "base/encoding.h"
#include "channel_rig.h"
#include "lobby/core/room_admission.h"
#include "lobby/dialogs/room_description.h"
#include "platform/keys.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<int>;

// Room numbers in the order of the rows. Blank rows that fill up the list are left out.
Numbers RoomNumbers(ChannelRig& rig)
{
    return rig.Column("room", &LobbyRoomEntry::roomNumber);
}

// Starts from OpenRoom() and lets the caller change what matters to the case.
LobbyRoomEntry Room(uint8_t number, auto change)
{
    LobbyRoomEntry room = OpenRoom(number);
    change(room);
    return room;
}

LobbyRoomEntry PrivateRoom(uint8_t number)
{
    LobbyRoomEntry room = OpenRoom(number);
    room.isPublic = 0;
    // Known to the channel's entry, so tests can tell a password that was taken from there from
    // one that was typed.
    room.password = "pw";
    return room;
}

// Has no name. The dialog's order by name therefore depends on the channel's users having the same
// number.
RoomDetailUser Member(UserNumber number, uint8_t level, uint32_t flags = 0)
{
    RoomDetailUser user;
    user.userNumber = number;
    user.level = level;
    user.flags.bits = flags;
    return user;
}

/// The ten bytes of clocks and limits, and the number of holes, with which a request for a new room begins.
Bytes SettingsOf(const Sent& sent)
{
    // Anything but a single request to create a room gives an empty result, which then fails the
    // comparison instead of being read as settings.
    if (sent.size() != 1 || sent[0].id != static_cast<uint8_t>(ToGame::CreateRoom))
        return {};
    return {sent[0].payload.begin(), sent[0].payload.begin() + 11};
}

TEST(RoomList, SortsByEachHeaderAndKeepsTheDirection)
{
    ChannelRig rig;
    // One room for each state: private, playing, full, idle and open. Room 2 also has two seats
    // where the others have four.
    rig.ReceiveRooms({
        PrivateRoom(1),
        Room(2, [](auto& room) { room.isWaiting = 0, room.maxPlayers = 2; }),
        Room(3, [](auto& room) { room.players = 4; }),
        Room(4, [](auto& room) { room.isIdle = 1, room.players = 2; }),
        Room(5, [](auto& room) { room.players = 3; }),
    });
    EXPECT_EQ(RoomNumbers(rig), (Numbers{5, 4, 3, 2, 1}));

    // Pushing the header in use turns the direction, while pushing another keeps it. So the
    // numbers fall after the first turn and rise after the second. By users, the seats are
    // compared first: the direction moves room 2 from the end to the front, but 1, 4, 5, 3 keep
    // their rising count of players.
    const struct {
        const char* header;
        Numbers rooms;
    } clicks[] = {
        {"roomstate", {1, 2, 3, 4, 5}}, {"roomno", {5, 4, 3, 2, 1}}, {"roomuser", {1, 4, 5, 3, 2}},
        {"roomuser", {2, 1, 4, 5, 3}},  {"roomno", {1, 2, 3, 4, 5}},
    };
    for (const auto& click : clicks) {
        rig.Push(click.header);
        EXPECT_EQ(RoomNumbers(rig), click.rooms) << click.header;
        EXPECT_TRUE(rig.Find<FrButton>(click.header).IsSelected()) << click.header;
        // Five rooms still make six rows, the last of them without data.
        EXPECT_TRUE(rig.Find<FrListBox>("room").GetItem(5)->data.IsEmpty()) << click.header;
    }
    EXPECT_EQ(rig.MissingContent(), std::vector<std::string>());
}

TEST(RoomList, FollowsTheServerAndForgetsASelectedRoomThatCloses)
{
    ChannelRig rig;
    const auto& list = rig.Find<FrListBox>("room");
    rig.ReceiveRooms({OpenRoom(1), OpenRoom(2), OpenRoom(3)}); // all of one title
    // With equal titles the rooms stand by number, so row 1 is room 2, the one about to close.
    rig.ClickRow("room", 1);
    EXPECT_TRUE(rig.IsEnabled("enter"));

    rig.ReceiveRooms({OpenRoom(2)}, ChannelRig::kRemoveRooms);
    EXPECT_EQ(RoomNumbers(rig), (Numbers{1, 3}));
    // Two rooms are left, yet blank rows keep the list at six.
    EXPECT_EQ(list.GetItemCount(), 6);
    EXPECT_FALSE(rig.IsEnabled("enter"));

    rig.ReceiveRooms({OpenRoom(2), OpenRoom(4), OpenRoom(5), OpenRoom(6), OpenRoom(7)}, ChannelRig::kAddRooms);
    // Seven rooms are more than the six rows that are kept as a minimum, so the list grows and
    // nothing is padded.
    EXPECT_EQ(list.GetItemCount(), 7);

    // The details of the room that closed come late.
    rig.ReceiveDetails({}, {Member(20, 0)});
    // With no room selected the dialog must stay shut, and the page must remain usable.
    EXPECT_FALSE(rig.IsInSight("detailroominfo"));
    EXPECT_TRUE(rig.IsEnabled("quickstart"));

    // Showing the page again builds the rows anew from the lobby's state, and must find the same
    // seven rooms.
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(RoomNumbers(rig).size(), 7u);
}

TEST(RoomList, ALongTitleEndsBeforeTheGameTypesColumn)
{
    ChannelRig rig{LobbyChannelEntry::kOrdinary, RigVideo::Real};
    const auto darkPixelsBeforeTheGameType = [&](std::string_view title) {
        rig.ReceiveRooms({OpenRoom(1, title)});
        rig.Frame();
        // From the row's corner: the title starts at x 110, the game type is centred at 290.
        const Vec2 corner = rig.Find<FrListBox>("room").GetItem(0)->Position();
        int dark = 0;
        // A strip of 12 by 16 pixels between the title and the game type. A pixel counts as dark
        // when its lowest colour byte is below 0x60.
        for (int y = 14; y < 30; ++y)
            for (int x = 250; x < 262; ++x)
                dark += (rig.Pixel(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y) & 0xFF) < 0x60;
        return dark;
    };
    // Proves that the strip is empty with a short title, so that any dark pixel in the next check
    // could come from the title alone.
    ASSERT_EQ(darkPixelsBeforeTheGameType("Anybody?"), 0);
    EXPECT_EQ(darkPixelsBeforeTheGameType(std::string(31, 'W')), 0);
}

TEST(RoomList, TurnsAwayWhoMayNotJoin)
{
    ChannelRig rig;
    LobbyUserEntry own = ChannelUser(LobbyRig::kOwnUser, "Alice");
    own.look.bits = 0x04; // quits often
    rig.ReceiveUsers({own});

    const auto battle = [](uint32_t red, uint32_t blue) {
        // A guild battle names two guilds. A 0 in second place leaves that side open to a player
        // of any guild, as the cases with 5 and 0 show.
        return Room(1, [&](auto& room) { room.mode = GameMode::GuildBattle, room.guildIds = {red, blue}; });
    };
    const LobbyRoomEntry full = Room(1, [](auto& room) { room.players = 4; });
    const LobbyRoomEntry playing = Room(1, [](auto& room) { room.isWaiting = 0; });
    // A privileged user may enter a full room but not one that is playing. In a battle of 5
    // against 6 a member of 6 may join and a player without a guild may not.
    const struct {
        LobbyRoomEntry room;
        uint32_t flags, guild;
        std::string refusal;
    } cases[] = {
        {playing, UserFlags::kPrivileged, 0, "게임 진행중인 방입니다"_ko},
        {full, 0, 0, "정원이 초과 되었습니다"_ko},
        {full, UserFlags::kPrivileged, 0, ""},
        {Room(1, [](auto& room) { room.mode = GameMode::TeamTournament; }), 0, 0,
         "강제 종료율이 높은 유저는 30인 팀전 게임을 할 수 없습니다."_ko},
        {battle(5, 6), 0, 0, "타길드의 대전입니다."_ko},
        {battle(5, 0), 0, 0, "길드에 가입하셔야 길드대전이 가능합니다."_ko},
        {battle(5, 6), 0, 6, ""},
        {battle(5, 0), 0, 9, ""},
    };
    for (const auto& c : cases) {
        rig.Game().user.info.flags.bits = c.flags;
        rig.Game().user.info.guild.id = c.guild;
        // Null means that the user may join. It becomes an empty text so that both outcomes
        // compare the same way.
        const char* refusal = FindJoinRefusal(rig.Game(), c.room, /*anyGuild=*/false);
        EXPECT_EQ(refusal ? refusal : "", c.refusal) << "case " << &c - cases;
    }

    rig.ReceiveRooms({full});
    rig.ClickRow("room", 0);
    // The same rule by way of the page: a notice appears, nothing is sent, and the list can still
    // be used.
    rig.Push("enter");
    EXPECT_EQ(rig.TakeNotice(), "The room is full.");
    EXPECT_EQ(rig.TakeRequests(), Sent());
    EXPECT_TRUE(rig.IsEnabled("room"));
}

TEST(RoomList, JoinsByDoubleClickOrWithAPassword)
{
    ChannelRig rig;
    rig.ReceiveRooms({OpenRoom(8), PrivateRoom(9)});
    rig.ClickRow("room", 0);
    // Follows the first click without a wait, which makes the two a double click.
    rig.ClickRowAtOnce("room", 0);
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {8, 0, 0}}}));
    // The page is locked until the server answers. The refusal below unlocks it, even though its
    // reason has no text.
    EXPECT_FALSE(rig.IsEnabled("makeroom"));
    rig.RefuseJoin(4); // has no text
    EXPECT_EQ(rig.TakeNotice(), "");

    rig.ClickRow("room", 1);
    rig.Push("enter");
    rig.Tap(Key::kEscape);
    rig.Settle();
    // Leaving the password's form with Escape sends nothing.
    EXPECT_EQ(rig.TakeRequests(), Sent());

    rig.Push("enter");
    // Nine digits are typed and seven are sent: the request holds the room, a length of 7 in two
    // bytes, and 1 to 7.
    rig.Type("123456789");
    rig.Tap(Key::kEnter);
    rig.Settle();
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {9, 7, 0, '1', '2', '3', '4', '5', '6', '7'}}}));
    rig.RefuseJoin(3);
    EXPECT_EQ(rig.TakeNotice(), "That is not the password.");

    rig.Game().user.info.flags.bits = 0x0E; // a gallery account
    rig.Push("enter");
    // The room is private, yet this account is not asked for a password, and it asks to watch
    // instead of to join.
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::WatchRoom, {9, 0, 0}}}));
}

TEST(RoomList, OnTheLadderNobodyPicksTheirOpponent)
{
    ChannelRig rig(LobbyChannelEntry::kLadder);
    // Room 8 waits for an opponent and room 9 is already playing, which decides what may be seen
    // of each.
    rig.ReceiveRooms({OpenRoom(8), Room(9, [](auto& room) { room.isWaiting = 0; })});
    rig.ClickRow("room", 0);
    rig.Push("enter");
    rig.Push("room_info");
    // For the waiting room neither entering nor asking for its details sends anything.
    EXPECT_EQ(rig.TakeRequests(), Sent());

    rig.ClickRow("room", 1, MouseButton::kRight);
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::RequestRoomDetail, {9, 0}}}));
    rig.ReceiveDetails({}, {Member(20, 0)});
    // The details of a game in progress may be read, but they offer no way in.
    EXPECT_FALSE(rig.IsEnabled("join"));
    rig.Push("detailroominfo.cancel");
    EXPECT_TRUE(rig.IsEnabled("quickstart"));
    // The quick start is the way to play here, so it stays enabled while making a room does not.
    EXPECT_FALSE(rig.IsEnabled("makeroom"));
}

TEST(RoomList, AQuickStartThatFindsNoRoomMakesOneThatSuitsTheChannel)
{
    constexpr uint8_t kNoRoomFound = 11;
    ChannelRig rig;
    rig.Push("quickstart");
    // The room number 255 stands for whichever room the server finds.
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {255, 0, 0}}}));

    const struct {
        uint32_t channel;
        // The first eight bytes are two clocks in milliseconds, lowest byte first: 0x40, 0x9C is
        // 40000. The tournament leaves the first at 0 and fills the second, where 0x249F00 is
        // 2,400,000. The eleventh byte is the number of holes.
        Bytes settings;
    } cases[] = {
        {LobbyChannelEntry::kOrdinary, {0x40, 0x9C, 0, 0, 0, 0, 0, 0, 4, 0, 3}},
        {LobbyChannelEntry::kZelBattle, {0x40, 0x9C, 0, 0, 0, 0, 0, 0, 4, 6, 6}},
        {LobbyChannelEntry::kTournament, {0, 0, 0, 0, 0x00, 0x9F, 0x24, 0, 30, 3, 18}},
        {LobbyChannelEntry::kLadder, {0x60, 0xEA, 0, 0, 0, 0, 0, 0, 2, 2, 9}},
    };
    for (const auto& c : cases) {
        // The channel's kind is changed in place, so one rig serves all cases and each refusal has
        // to start a new request.
        rig.Game().lobby.currentChannel.flags = c.channel;
        rig.RefuseJoin(kNoRoomFound);
        // On the ladder the page asks first, and the room is made after the answer.
        if (c.channel == LobbyChannelEntry::kLadder)
            rig.Push("yes");
        EXPECT_EQ(SettingsOf(rig.TakeRequests()), c.settings) << "channel " << c.channel;
    }

    // Somebody who may not make one is not left with a dead page.
    rig.Game().lobby.currentChannel.flags = LobbyChannelEntry::kRoomCreationByLevel;
    // Level 10 is just too low and 11, used below, is just enough.
    rig.Game().user.stats.level = 10;
    rig.RefuseJoin(kNoRoomFound);
    EXPECT_EQ(rig.TakeNotice(), "No room is open just now.");
    rig.Push("makeroom");
    EXPECT_EQ(rig.TakeNotice(), "Your level is too low to make a room here.");

    rig.Game().user.stats.level = 11;
    rig.Push("makeroom");
    rig.Push("makeroom.ok");
    // The settings themselves do not matter here, just that a request to create a room went out.
    EXPECT_FALSE(SettingsOf(rig.TakeRequests()).empty());
}

TEST(RoomDetails, ListTheUsersAndLeadIntoTheRoom)
{
    ChannelRig rig;
    rig.ReceiveUsers({ChannelUser(20, "Zoe"), ChannelUser(21, "Ben"), ChannelUser(22, "Cleo")});
    rig.ReceiveRooms({OpenRoom(8), PrivateRoom(9)});
    rig.ClickRow("room", 1, MouseButton::kRight);
    rig.Settle();
    EXPECT_EQ(rig.TakeNotice(), "You cannot look into a private room.");
    rig.ClickRow("room", 0, MouseButton::kRight);
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::RequestRoomDetail, {8, 0}}}));

    rig.ReceiveDetails({}, {Member(20, 9), Member(21, 2), Member(22, 9), Member(23, 50, UserFlags::kConcealed)});
    rig.ReceiveDetails({}, {Member(30, 1)}); // frees the lobby's list under the open dialog
    const auto users = [&] { return rig.Column("detailroominfo.userlist", &RoomDetailUser::userNumber); };
    // Ordered by level from the highest, then by name: Cleo and Zoe share level 9, and Ben has 2.
    // The hidden user 23 is missing.
    EXPECT_EQ(users(), (Numbers{22, 20, 21}));
    rig.Push("detailroominfo.level");
    // Turning the levels round does not turn the names: Cleo still comes before Zoe.
    EXPECT_EQ(users(), (Numbers{21, 22, 20}));
    rig.Push("detailroominfo.id");
    rig.Push("detailroominfo.id");
    EXPECT_EQ(users(), (Numbers{20, 22, 21}));

    rig.Push("join");
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {8, 0, 0}}}));
    EXPECT_FALSE(rig.IsInSight("detailroominfo"));

    // A room may be locked while its details are on their way.
    rig.RefuseJoin(4);
    // Sent as an added room, but its number is already known, so the open room 8 becomes a private
    // one.
    rig.ReceiveRooms({PrivateRoom(8)}, ChannelRig::kAddRooms);
    rig.ReceiveDetails({}, {Member(20, 9)});
    // The join goes by the room as it is now and asks for the password, although the details were
    // requested while it was open.
    rig.Push("join");
    rig.Type("x");
    rig.Tap(Key::kEnter);
    rig.Settle();
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {8, 1, 0, 'x'}}}));
    EXPECT_FALSE(rig.Manager().HasOpenForm());
    EXPECT_EQ(rig.MissingContent(), std::vector<std::string>());
}

TEST(RoomDetails, DescribeTheGame)
{
    using Lines = std::array<std::string, 4>;
    LobbyRig rig;
    RoomDetailInfo room;
    room.holeCount = 9;
    room.course = 128 + 1;
    room.holeSelection = HoleSelection::Back;
    room.timeLimitMs = 40'000;
    room.matchId = TrophyMatchId(6);
    EXPECT_EQ(DescribeRoom(room),
              (Lines{"Game: Stroke ", "Course: Coral Bay", "First hole: 10 / Holes: 9", "Shot time: 40 seconds"}));

    room.mode = GameMode::TeamTournament;
    room.course = kRandomCourse;
    // Back begins at hole 10, and this selection is described as random.
    room.holeSelection = HoleSelection{3};
    // The same field is read by mode: a shot time in seconds for stroke play, where 40'000 gives
    // 40, and a game time in minutes for the team tournament, where 1'800'000 gives 30. The match
    // set above likewise shows just in the second description.
    room.timeLimitMs = 1'800'000;
    EXPECT_EQ(DescribeRoom(room),
              (Lines{"Game: Pro 1 teams", "Course: random", "First hole: random / Holes: 9", "Game time: 30 minutes"}));
}

TEST(Invitation, OpensTheRoomWithItsPasswordUnlessItIsDeclinedOrTooLate)
{
    ChannelRig rig;
    rig.ReceiveUsers({ChannelUser(20, "Zoe", 6)});
    rig.ReceiveRooms({PrivateRoom(9)});
    const auto invite = [&] {
        TellLobby<LM_INVITATION>(uint8_t{9}, UserNumber{20});
        rig.Settle();
        return rig.IsInSight("invite");
    };

    COptions::Instance().GetValues().allowInvitations = false;
    EXPECT_FALSE(invite());
    // The options are shared through one instance, so leaving this off would silence the
    // invitations that follow.
    COptions::Instance().GetValues().allowInvitations = true;

    ASSERT_TRUE(invite());
    EXPECT_EQ(rig.TextOf("invite.message"), "Zoe (Novice E) invites you to a game: Stroke, 3 holes. Will you join?");
    // Left alone for a little over five seconds, the invitation closes itself and counts as
    // declined.
    rig.Frame(5.1f);
    rig.Settle();
    EXPECT_FALSE(rig.IsInSight("invite"));
    EXPECT_EQ(rig.TakeRequests(), Sent());

    ASSERT_TRUE(invite());
    rig.Push("yes");
    // The password comes from the room's entry, with its length of 2 before it, and the invited
    // user is not asked for one.
    EXPECT_EQ(rig.TakeRequests(), (Sent{{ToGame::JoinRoom, {9, 2, 0, 'p', 'w'}}}));
    rig.RefuseJoin(4);

    ASSERT_TRUE(invite());
    // An empty list of all rooms removes the room while the question is still open, so accepting
    // has to look the room up again.
    rig.ReceiveRooms({});
    rig.Push("yes");
    EXPECT_EQ(rig.TakeNotice(), "The room to which you were invited has closed.");
    EXPECT_EQ(rig.TakeRequests(), Sent());
}

} // namespace
