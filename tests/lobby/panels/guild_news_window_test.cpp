#include "base/format.h"
#include "community/emblem_cache.h"
#include "community/guild_news.h"
#include "devkit/server/web/web_listener.h"
#include "support/lobby/lobby_rig.h"
#include "support/net/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

Bytes Feed(int notices)
{
    std::string text = "<rss><ver>7</ver>";
    for (int i = 1; i <= notices; ++i)
        text += FormatText("<notice><title>news %d</title><content>body %d</content></notice>", i, i);
    text += "</rss>";
    return Bytes(text.begin(), text.end());
}

TEST(GuildNewsWindow, AfterTheLogInItPagesThroughTheFreshNews)
{
    LobbyRig rig;
    WebListener web;
    web.Serve("/rss.asp?gidx=11", Feed(8));
    CEmblemCache cache({rig.Folder().Path(), web.BaseUrl() + "/emblem/", web.BaseUrl()});
    ASSERT_EQ(cache.StartGuildNews(11, nullptr), 1);
    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackPatienceMs);
    while (!cache.GetGuildNews().IsIdle() && std::chrono::steady_clock::now() < patience) {
        web.Poll();
        std::this_thread::yield();
    }
    ASSERT_TRUE(cache.GetGuildNews().HasNews());

    rig.EnterChannel();
    TellLobby<LM_MAIL_CHECK>();
    rig.Settle();
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "1 / 5") << "at most five notices";
    EXPECT_NE(rig.TextOf("guild_notice.article").find("news 1"), std::string::npos);
    rig.Click("guild_notice.next");
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "2 / 5");
}

} // namespace
