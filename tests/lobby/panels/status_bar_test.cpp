// The bar at the top of the lobby's pages.
#include "support/lobby/lobby_rig.h"

#include <gtest/gtest.h>

namespace {

// Shows the room list page twice and reads the bar after each: the site text joins server and
// channel, and drops the separator when the channel has no name. The level and purse controls
// vanish for an observer. State is changed before ShowPage(), which brings it onto the bar.
TEST(StatusBar, NamesThePlaceAndShowsAnObserverNoPurse)
{
    LobbyRig rig;
    const auto isInSight = [&](std::string_view name) { return rig.Manager().FindVisibleControl(name) != nullptr; };
    rig.EnterChannel();
    rig.Game().lobby.currentChannel.name = "Dunes";
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(rig.Find("site").GetText(), "Sunny Bay > Dunes");
    for (const char* name : {"level", "zel", "cookie"})
        EXPECT_TRUE(isInSight(name)) << name;

    rig.Game().lobby.currentChannel.name = "";
    rig.Game().user.info.flags.bits = UserFlags::kObserver;
    rig.ShowPage(Page::kRoomList);
    EXPECT_EQ(rig.Find("site").GetText(), "Sunny Bay");
    for (const char* name : {"level", "zel", "cookie"})
        EXPECT_FALSE(isInSight(name)) << name;
}

} // namespace
