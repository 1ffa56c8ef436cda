// The keys by which the users' list is sorted agree with the order itself.
#include "channel_rig.h"
#include "lobby/pages/room_list/list_order.h"

#include <gtest/gtest.h>

namespace {

/// Pairs that the first eight letters of the name tie, or part: a longer name, case, a Latin-1 letter, the padding.
std::vector<LobbyUserEntry> Users()
{
    std::vector<LobbyUserEntry> users = {
        ChannelUser(1, "Alexander2", 30), ChannelUser(2, "alexander1", 30),
        ChannelUser(3, "Alexand", 5),     ChannelUser(4, "alexandR", 5),
        ChannelUser(5, "\xC9mile", 99),   ChannelUser(6, "Zed", 0),
        ChannelUser(7, "zed!", 255),      ChannelUser(8, "", 1),
    };
    // The first two share a guild as well as eight letters and a level, so several columns have to
    // fall back on a later difference.
    users[0].guild.id = 9;
    users[1].guild.id = 9;
    users[2].guild.id = 3;
    users[4].look.bits = UserLook::kFemale;
    users[6].look.bits = UserLook::kFemale;
    // The points run 0, 1000, 2000 and start again, so eight users share three values and ties are
    // certain.
    for (size_t i = 0; i < users.size(); ++i)
        users[i].ladderPoints = static_cast<uint32_t>(i % 3 * 1000);
    return users;
}

// A key is a shortcut for the comparison: a smaller key must mean that the user goes before. Equal
// keys decide nothing and leave the answer to GoesBefore().
TEST(UserOrderKey, NeverContradictsTheOrderAndPartsWhatItParts)
{
    // Both kinds of channel are tried, since key and order both take the lobby's state into
    // account.
    for (const uint32_t flags : {LobbyChannelEntry::kOrdinary, LobbyChannelEntry::kLadder}) {
        LobbyRig rig;
        rig.EnterChannel(flags);
        const std::vector<LobbyUserEntry> users = Users();
        for (int column = 0; column < static_cast<int>(UserColumn::Count); ++column) {
            for (const bool reversed : {false, true}) {
                const ListOrder<UserColumn> order{static_cast<UserColumn>(column), reversed};
                for (const LobbyUserEntry& a : users) {
                    // Every pair comes up in both directions, and each user also meets itself.
                    for (const LobbyUserEntry& b : users) {
                        uint64_t keyA = OrderKey(rig.Game().lobby, a, order.column);
                        uint64_t keyB = OrderKey(rig.Game().lobby, b, order.column);
                        // A key knows nothing of direction, so for a reversed order the two change
                        // places.
                        if (reversed)
                            std::swap(keyA, keyB);
                        SCOPED_TRACE(testing::Message() << "column " << column << (reversed ? " reversed, " : ", ")
                                                        << a.userNumber << " and " << b.userNumber);
                        const bool before = GoesBefore(rig.Game().lobby, &a, &b, order);
                        // With keys 3 and 5 the first user has to go before; with 5 and 5 either
                        // answer passes.
                        EXPECT_TRUE(keyA >= keyB || before) << "the key puts it first";
                        EXPECT_TRUE(!before || keyA <= keyB) << "the key puts it after";
                    }
                }
            }
        }
    }
}

} // namespace
