/*
 * Loads a guild's news feed from a local web listener into an emblem cache and checks the window
 * that the lobby opens for it. Feed writes the XML and FetchNews runs the request to its end; only
 * then does a test enter the channel and send LM_MAIL_CHECK, which is what brings the window up.
 */
#include "base/format.h"
#include "community/emblem_cache.h"
#include "community/guild_news.h"
#include "devkit/server/web/web_listener.h"
#include "platform/keys.h"
#include "support/lobby/lobby_rig.h"
#include "support/net/loopback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Notices are numbered from 1, so "news 1" is the first in the feed. With zero notices the feed
// still has its root and version.
Bytes Feed(int notices)
{
    std::string text = "<rss><ver>7</ver>";
    for (int i = 1; i <= notices; ++i)
        text += FormatText("<notice><title>news %d</title><content>body %d</content></notice>", i, i);
    text += "</rss>";
    return Bytes(text.begin(), text.end());
}

/// The own guild's feed, fetched as at the log-in.
void FetchNews(CEmblemCache& cache, WebListener& web)
{
    // A failed ASSERT leaves only this function, not the test, so the callers check HasNews for
    // themselves.
    ASSERT_EQ(cache.StartGuildNews(11, nullptr), 1);
    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackPatienceMs);
    // The listener is served from this same loop, so a plain wait would leave the request
    // unanswered. The time limit lets a stuck fetch end as a failed check in the caller.
    while (!cache.GetGuildNews().IsIdle() && std::chrono::steady_clock::now() < patience) {
        web.Poll();
        std::this_thread::yield();
    }
}

TEST(GuildNewsWindow, AfterTheLogInItPagesThroughTheFreshNews)
{
    LobbyRig rig;
    WebListener web;
    web.Serve("/rss.asp?gidx=11", Feed(8));
    CEmblemCache cache({rig.Folder().Path(), web.BaseUrl() + "/emblem/", web.BaseUrl()});
    FetchNews(cache, web);
    ASSERT_TRUE(cache.GetGuildNews().HasNews());

    rig.EnterChannel();
    TellLobby<LM_MAIL_CHECK>();
    rig.Settle();
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "1 / 5") << "at most five notices";
    EXPECT_EQ(rig.Find("guild_notice").GetPosition().y, 100.0f);
    EXPECT_NE(rig.TextOf("guild_notice.article").find("news 1"), std::string::npos);
    rig.Click("guild_notice.next");
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "2 / 5");
    // The arrow keys page it as well.
    for (const int key : {Key::kRight, Key::kRight})
        rig.Tap(key);
    rig.Settle();
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "4 / 5");
    rig.Tap(Key::kLeft);
    rig.Settle();
    EXPECT_EQ(rig.TextOf("guild_notice.index"), "3 / 5");
    // The third of five notices has neighbours on both sides, so both buttons must be usable.
    EXPECT_TRUE(rig.Find("guild_notice.prev").IsEnabled() && rig.Find("guild_notice.next").IsEnabled());
    rig.KeepPicture("guild_news_window");
}

TEST(GuildNewsWindow, NewsWithoutANoticeOpensNoWindow)
{
    LobbyRig rig;
    WebListener web;
    web.Serve("/rss.asp?gidx=11", Feed(0));
    CEmblemCache cache({rig.Folder().Path(), web.BaseUrl() + "/emblem/", web.BaseUrl()});
    FetchNews(cache, web);
    ASSERT_TRUE(cache.GetGuildNews().HasNews()) << "a first feed is news, even an empty one";

    rig.EnterChannel();
    TellLobby<LM_MAIL_CHECK>();
    rig.Settle();
    EXPECT_EQ(rig.Manager().FindVisibleControl("guild_notice.article"), nullptr);
}

} // namespace
