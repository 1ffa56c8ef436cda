/*
 * Pins how the friend list keys its records: adding under a login name already held, case
 * included, overwrites that record where it stands, while lookups ignore case.
 */
#include "gamedata/state/friend_list.h"

#include <gtest/gtest.h>

namespace {

FriendRecord Friend(std::string_view loginName, std::string_view nickname, UserNumber number)
{
    FriendRecord record;
    record.loginName = loginName;
    record.nickname = nickname;
    record.userNumber = number;
    return record;
}

TEST(FriendList, StoresByExactNameButFindsInAnyCase)
{
    CFriendList friends;
    friends.AddFriend(Friend("bob", "Bobby", 1));
    const FriendRecord* stored = friends.FindById(1);
    friends.AddFriend(Friend("Bob", "Robert", 2));
    friends.AddFriend(Friend("bob", "Bobcat", 3));

    EXPECT_EQ(friends.GetCount(), 2u);
    // Both spellings match here, and the expected answer is user 2, not the exact "bob".
    EXPECT_EQ(friends.Find("bob"), friends.FindById(2));
    EXPECT_EQ(friends.FindByName("BOBCAT"), stored);
    EXPECT_EQ(friends.FindById(1), nullptr);
}

} // namespace
