// The room list's way to the rankings: the button asks the game server where the ranking server is, once the own
// lists have come.
#include "channel_rig.h"

#include <gtest/gtest.h>

namespace {

TEST(RankingButton, AsksForTheRankingServerOnceTheListsHaveCome)
{
    ChannelRig rig;
    rig.Game().lobby.listsLoaded = kAllListsLoaded & ~1u;
    rig.Click("ranking");
    EXPECT_TRUE(rig.TakeSent().empty()) << "the own lists are not all there";

    rig.Game().lobby.listsLoaded = kAllListsLoaded;
    rig.Wait(1.2f); // a button takes a press only a second after its last
    rig.Click("ranking");
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::RequestRankingServer}}));
}

} // namespace
