// The channel's users as the game room lists them, to invite one or whisper to one.
#include "lobby/dialogs/user_list_dialog.h"
#include "lobby/room_list/channel_rig.h"
#include "ui/controls/button.h"

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<int>;

constexpr std::string_view kList = "userlist.user";

// A guild of 0 stands for no guild. The tests vary just the values by which the list sorts or
// shows its users.
LobbyUserEntry Somebody(UserNumber number, std::string_view nickname, uint8_t level, bool female, uint32_t guild)
{
    LobbyUserEntry user = ChannelUser(number, nickname, level);
    user.look.bits = female ? UserLook::kFemale : 0;
    user.guild.id = guild;
    return user;
}

class UserList : public testing::Test, protected ChannelRig {
protected:
    UserList()
    {
        EnterRoom();
        // Clears what entering the room has sent, while the request that "userlist" sends stays
        // for the first test to check.
        TakeSent();
        Push("userlist");
    }

    // The user numbers in the order of the rows, so one comparison checks both who is listed and
    // how they are sorted.
    Numbers Rows() { return Column(kList, &LobbyUserEntry::userNumber); }
    void Sort(std::string_view column) { Push(FormatText("userlist.%s", column)); }
};

TEST(UserListOrder, EachColumnOrdersBothWaysAndTiesKeepTheirOrder)
{
    // Ann and Cid share level 10, and Bob and Cid are both men, which gives the cases their ties.
    // Ann has no guild.
    const LobbyUserEntry ann = Somebody(1, "ann", 10, true, 0), bob = Somebody(2, "Bob", 20, false, 5),
                         cid = Somebody(3, "cid", 10, false, 7);
    const struct {
        UserListColumn column;
        bool ladder;
        const LobbyUserEntry &a, &b;
        // For a tie both are false: neither user goes before the other in either direction, as a
        // sort needs. Otherwise exactly one is true. By level Bob's 20 goes before Ann's 10, and
        // by name "ann" goes before "Bob" although capitals come first in byte order.
        bool before, reversedBefore;
    } cases[] = {
        {UserListColumn::Sex, false, ann, bob, true, false},
        {UserListColumn::Sex, false, bob, cid, false, false},
        {UserListColumn::Level, false, bob, ann, true, false},
        {UserListColumn::Level, false, ann, cid, false, false},
        {UserListColumn::Guild, false, cid, bob, true, false},
        {UserListColumn::Guild, false, ann, bob, false, true},
        {UserListColumn::Nickname, false, ann, bob, true, false},
        {UserListColumn::Nickname, false, bob, cid, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserListGoesBefore(c.a, c.b, {c.column, false}, c.ladder), c.before)
            << c.a.nickname.View() << " " << c.b.nickname.View() << " " << int(c.column);
        EXPECT_EQ(UserListGoesBefore(c.a, c.b, {c.column, true}, c.ladder), c.reversedBefore)
            << c.a.nickname.View() << " " << c.b.nickname.View() << " " << int(c.column);
    }

    // Both copies have level 10, so only the ladder points can decide: 399 goes before 100.
    LobbyUserEntry few = ann, many = cid;
    few.ladderPoints = 100;
    many.ladderPoints = 399;
    EXPECT_TRUE(UserListGoesBefore(many, few, {UserListColumn::Level, false}, /*ladder=*/true));
    EXPECT_FALSE(UserListGoesBefore(few, many, {UserListColumn::Level, false}, /*ladder=*/true));
}

TEST_F(UserList, AsksForTheUsersAndListsThemWithoutTheOwnUserOrStaff)
{
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::RequestChannelUsers}}));
    LobbyUserEntry staff = ChannelUser(30, "Staff");
    // A concealed user has to be missing from the rows even though the server sends the entry.
    staff.flags.bits = UserFlags::kConcealed;
    // A batch that ends in a refill, which leaves out the own user as well.
    ReceiveList(FromGame::ChannelUsers, Bytes{5, 4},
                std::vector{Somebody(22, "dora", 9, true, 0), ChannelUser(kOwnUser, "Alice", 12), staff,
                            Somebody(21, "Ben", 30, false, 4)});
    EXPECT_EQ(Rows(), (Numbers{21, 22})) << "a refill lists by number, unsorted";

    ReceiveUsers({Somebody(20, "Carl", 1, false, 9)});
    EXPECT_EQ(Rows(), (Numbers{21, 20, 22})) << "an arrival is sorted in by name";

    // The first press puts the highest level on top: 30, 9, 1. The second press on the same column
    // turns that round.
    Sort("level");
    EXPECT_EQ(Rows(), (Numbers{21, 22, 20}));
    Sort("level");
    EXPECT_EQ(Rows(), (Numbers{20, 22, 21}));
    Sort("guild");
    EXPECT_EQ(Rows(), (Numbers{22, 21, 20})) << "the reversed direction stays: no guild first";
    // Ben and Carl tie as men and keep the order they had under the guild column, 21 before 20.
    Sort("sex");
    EXPECT_EQ(Rows(), (Numbers{21, 20, 22})) << "men first, reversed";
}

TEST_F(UserList, RowsGoByTheirEntryAndAllGoWhenTheMapIsEmptied)
{
    ReceiveUsers({Somebody(21, "Ben", 3, false, 0), Somebody(22, "dora", 3, true, 0), Somebody(23, "Eve", 3, true, 0)});
    // The entry to remove is built anew and shares only the number and name with the listed one,
    // so the row cannot be found by its address.
    ReceiveUsers({ChannelUser(22, "dora")}, kRemoveUsers);
    EXPECT_EQ(Rows(), (Numbers{21, 23}));

    // A whole new list: the old entries are freed, and drawing the rows must not reach them.
    ReceiveList(FromGame::ChannelUsers, Bytes{4, 1}, std::vector{Somebody(24, "Finn", 3, false, 0)});
    // Draws the rows after the old entries are gone, before their contents are compared.
    Frame();
    EXPECT_EQ(Rows(), (Numbers{24}));
}

TEST_F(UserList, InvitesAUserWhoIsInNoRoomAndWhispersToOneWhoIs)
{
    LobbyUserEntry busy = Somebody(22, "dora", 3, true, 0);
    // Dora's room is what bars the invitation; whispering to her stays possible.
    busy.roomNumber = 3;
    ReceiveUsers({Somebody(21, "Ben", 3, false, 0), busy});
    TakeSent();
    // Without a chosen row there is nobody to invite or to whisper to.
    EXPECT_FALSE(IsEnabled("userlist.invite"));
    EXPECT_FALSE(IsEnabled("userlist.whisper"));

    ClickRow(kList, 1);
    EXPECT_FALSE(IsEnabled("userlist.invite")) << "dora is in a room";
    ClickRow(kList, 0);
    ASSERT_TRUE(IsEnabled("userlist.invite"));
    Push("userlist.invite");
    // The user number takes four bytes, low byte first: 21, 0, 0, 0.
    EXPECT_EQ(TakeRequests(), (Sent{{ToGame::InviteUser, {21, 0, 0, 0}}}));
    EXPECT_TRUE(IsInSight("wait.message"));
    Wait(2.1f);
    EXPECT_FALSE(IsInSight("wait.message")) << "the notice closes itself";

    ClickRow(kList, 1);
    Push("userlist.whisper");
    EXPECT_EQ(TextOf("chattarget"), "dora");
    EXPECT_FALSE(IsInSight(kList)) << "whispering closes the list";
}

TEST_F(UserList, NobodyIsInvitedIntoAGuildBattle)
{
    // The mode changes while the list is already open, so the button has to go by the room as it
    // now is.
    Game().lobby.currentRoom.mode = GameMode::GuildBattle;
    ReceiveUsers({Somebody(21, "Ben", 3, false, 0)});
    ClickRow(kList, 0);
    EXPECT_FALSE(IsEnabled("userlist.invite"));
    EXPECT_TRUE(IsEnabled("userlist.whisper"));
    // The picture is kept only when the environment names a folder for it; the checks do not
    // depend on it.
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        SavePng(std::string(folder) + "/user_list.png");
}

} // namespace
