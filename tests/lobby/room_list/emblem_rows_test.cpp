// The guild emblems beside the users and on the guild battles of the room list.
#include "channel_rig.h"
#include "community/emblem_cache.h"
#include "devkit/server/web/web_listener.h"
#include "support/net/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

/// Until the cache has worked through every name that the rows asked for.
void FetchAsked(CEmblemCache& cache, WebListener& web)
{
    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackPatienceMs);
    while (!cache.IsIdle() && std::chrono::steady_clock::now() < patience) {
        web.Poll();
        std::this_thread::yield();
    }
}

TEST(EmblemRows, UsersAndGuildBattlesAskForTheirGuildsOnceAndHiddenUsersForNone)
{
    ChannelRig rig;
    WebListener web;
    CEmblemCache cache({rig.Folder().Path(), web.BaseUrl() + "/emblem/", web.BaseUrl()});
    // A privileged viewer lists hidden users, but without their emblems.
    rig.Game().user.info.flags.bits |= UserFlags::kPrivileged;

    LobbyUserEntry dora = ChannelUser(21, "dora"), staff = ChannelUser(23, "Staff"), emil = ChannelUser(24, "Emil");
    dora.guild = {4, 2};
    staff.guild = {5, 1};
    staff.flags.bits = UserFlags::kConcealed;
    emil.guild = {9, 0}; // a guild without an emblem
    rig.ReceiveUsers({dora, staff, emil});
    LobbyRoomEntry battle = OpenRoom(1);
    battle.mode = GameMode::GuildBattle;
    battle.guildIds = {6, 8};
    battle.emblemVersions = {1, 3};
    rig.ReceiveRooms({battle});
    ASSERT_EQ(rig.Column("ROOMLIST.user", &LobbyUserEntry::userNumber).size(), 3u);

    FetchAsked(cache, web);
    rig.Settle();
    FetchAsked(cache, web);
    for (const char* asked : {"/emblem/4_2.png", "/emblem/6_1.png", "/emblem/8_3.png"})
        EXPECT_EQ(web.RequestCount(asked), 1) << asked;
    EXPECT_EQ(web.RequestCount("/emblem/5_1.png"), 0) << "a hidden user shows no guild";
    EXPECT_EQ(web.RequestCount("/emblem/9_0.png"), 0);
}

} // namespace
