/*
 * Checks the fetching of a guild's notice feed and the reading of its notices. Feeds are built as
 * text, served by the fixture's web server, fetched by CGuildNews into the fixture's folder, and
 * then compared with the kept file there. A notification tells whether the version differs from
 * the kept one. The list test needs no server and hands the bytes straight to the parser.
 */
#include "community/guild_news.h"

#include "base/format.h"
#include "platform/files.h"
#include "web_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Notices count from 1, and the second has no url, so a reader must cope with a missing element.
// The day ends in i % 10, which keeps it at two digits however many notices there are: notice 12
// gets 02.
std::string Feed(std::string_view version, int notices)
{
    std::string text = FormatText("<?xml version=\"1.0\"?>\n<rss><ver>%s</ver>", version);
    for (int i = 1; i <= notices; ++i) {
        text += FormatText("<notice><title>title %d</title>%s<content>body %d</content><RegDate>2026-12-0%d</RegDate>"
                           "<Cate>news</Cate><Userid>alex</Userid></notice>",
                           i, i == 2 ? "" : FormatText("<url>http://guild/%d</url>", i), i, i % 10);
    }
    return text + "</rss>";
}

Bytes Body(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

class GuildNewsTest : public testing::Test, public WebFixture {
protected:
    // The folder and the server belong to a base class, so both exist before news is built from
    // them and outlive it.
    GuildNewsTest() : news(folder.Path(), web.BaseUrl()) {}

    /// One fetch to its end; what the notification heard.
    std::vector<int> Fetch(int guild)
    {
        std::vector<int> heard;
        // The callback writes into the local list, so the fetch has to be idle before the list is
        // returned.
        EXPECT_EQ(news.Start(guild, [&heard](int what) { heard.push_back(what); }), 1);
        EXPECT_TRUE(PollUntil([&] { return news.IsIdle(); }));
        return heard;
    }

    std::string Kept() const { return folder.ReadText(CGuildNews::kKeptFile); }

    CGuildNews news;
};

TEST_F(GuildNewsTest, KeepsTheFeedAndTellsWhetherItsVersionIsNew)
{
    EXPECT_EQ(news.Start(0, nullptr), 0) << "guild 0 has no news";
    EXPECT_TRUE(news.IsIdle());

    web.Serve("/rss.asp?gidx=12", Body(Feed("V1", 8)));
    EXPECT_EQ(Fetch(12), std::vector<int>{}) << "a first fetch has no kept copy to compare with";
    EXPECT_TRUE(news.IsFetched());
    EXPECT_TRUE(news.HasNews());
    EXPECT_EQ(Kept(), Feed("V1", 8));
    EXPECT_FALSE(FileExists(news.FilePath(CGuildNews::kFreshFile)));

    web.Serve("/rss.asp?gidx=12", Body(Feed("v1", 3)));
    EXPECT_EQ(Fetch(12), std::vector<int>{CGuildNews::kSameVersion}) << "versions compare without case";
    EXPECT_TRUE(news.IsFetched());
    EXPECT_FALSE(news.HasNews());
    EXPECT_EQ(Kept(), Feed("v1", 3)) << "the kept copy is replaced all the same";

    web.Serve("/rss.asp?gidx=12", Body(Feed("V2", 1)));
    EXPECT_EQ(Fetch(12), std::vector<int>{CGuildNews::kNewVersion});
    EXPECT_TRUE(news.HasNews());
}

TEST_F(GuildNewsTest, ABadFeedLeavesTheKeptCopyAsItWas)
{
    // A good fetch comes first, so that each bad body has a kept copy it could damage.
    web.Serve("/rss.asp?gidx=3", Body(Feed("V1", 2)));
    Fetch(3);
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"not XML", "<html><body>Server error"},
        {"no version", "<rss><notice><title>t</title></notice></rss>"},
        {"an empty version", "<rss><ver></ver></rss>"},
        {"too large", std::string(CGuildNews::kMaxFeedBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        web.Serve("/rss.asp?gidx=3", Body(c.body));
        Fetch(3);
        EXPECT_EQ(Kept(), Feed("V1", 2)) << c.what;
        EXPECT_FALSE(news.HasNews()) << c.what;
        EXPECT_FALSE(news.IsFetched()) << c.what;
    }
    Fetch(4); // not served
    EXPECT_EQ(Kept(), Feed("V1", 2));
}

TEST_F(GuildNewsTest, StartsWhileAFetchRunsAreTakenUpAfterIt)
{
    web.Hang("/rss.asp?gidx=1");
    web.Serve("/rss.asp?gidx=2", Body(Feed("B", 1)));
    ASSERT_EQ(news.Start(1, nullptr), 1);
    // Waits until the first request has reached the server, so the second start surely meets a
    // running fetch. That start still returns 1, although nothing is requested for guild 2 yet.
    ASSERT_TRUE(PollUntil([&] { return web.RequestCount("/rss.asp?gidx=1") == 1; }));
    EXPECT_EQ(news.Start(2, nullptr), 1);
    EXPECT_EQ(web.RequestCount("/rss.asp?gidx=2"), 0) << "only one fetch at a time works on the files";
    news.Stop(); // gives the hanging one up, and the waiting one with it
    EXPECT_TRUE(news.IsIdle());
    EXPECT_EQ(web.RequestCount("/rss.asp?gidx=2"), 0);
}

TEST(GuildNoticeList, ReadsNoticesUpToTheMaximum)
{
    CGuildNoticeList list;
    EXPECT_EQ(list.Parse(Body(Feed("V", 8)), "feed", 5), 5);
    EXPECT_EQ(list.GetCount(), 5);
    ASSERT_NE(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(0)->url, "http://guild/1");
    EXPECT_EQ(list.GetAt(1)->url, "") << "a notice without a url";
    EXPECT_EQ(list.GetAt(1)->title, "title 2");
    EXPECT_EQ(list.GetAt(4)->content, "body 5");
    EXPECT_EQ(list.GetAt(0)->regDate, "2026-12-01");
    EXPECT_EQ(list.GetAt(0)->category, "news");
    EXPECT_EQ(list.GetAt(0)->userId, "alex");
    EXPECT_EQ(list.GetAt(5), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    // The same list is parsed again: the count becomes 200, not 205, so a parse replaces the
    // earlier notices. One without an rss element leaves the list empty.
    EXPECT_EQ(list.Parse(Body(Feed("V", 200)), "feed", 0), 200) << "0 is no limit";
    EXPECT_EQ(list.Parse(Body("<feed><notice/></feed>"), "feed", 0), 0) << "no rss element";
    EXPECT_EQ(list.GetCount(), 0);
    // The 5000 letters exceed kMaxTextBytes, and the title is cut to that length while the notice
    // still counts.
    EXPECT_EQ(list.Parse(Body("<rss><notice><title>" + std::string(5000, 'x') + "</title></notice></rss>"), "feed", 0),
              1);
    EXPECT_EQ(list.GetAt(0)->title.size(), CGuildNoticeList::kMaxTextBytes);
    EXPECT_EQ(list.Load("/nonexistent/guildnews.xml", 5), 0);
}

} // namespace
