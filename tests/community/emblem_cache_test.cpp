/*
 * Tests the emblem cache against a local web server and a temporary folder. GetImage does not
 * wait: it queues a name and returns null until the picture is there, so the tests poll IsIdle and
 * ask again. A picture comes from the folder if its file is there, otherwise from the server,
 * whose request counts show whether a download took place.
 */
#include "community/emblem_cache.h"

#include "base/format.h"

#include "engine/core/images/dib.h"
#include "platform/files.h"
#include "web_fixture.h"

#include <gtest/gtest.h>

namespace {

class EmblemCacheTest : public testing::Test, public WebFixture {
protected:
    EmblemSource Source() const { return {folder.Path(), web.BaseUrl() + "/emblem/"}; }

    /// Asks until the cache has settled, then once more.
    const VDib* Fetch(CEmblemCache& cache, std::string_view name)
    {
        cache.GetImage(name, 1);
        // The first answer is dropped, because for a new name it is null whatever comes of the
        // request.
        EXPECT_TRUE(PollUntil([&] { return cache.IsIdle(); })) << name;
        return cache.GetImage(name, 1);
    }
};

TEST_F(EmblemCacheTest, FetchesANameOnceAndReadsItFromTheFolderInTheNextSession)
{
    web.Serve("/emblem/7_2.png", Png(20, 18));
    {
        CEmblemCache cache(Source());
        EXPECT_FALSE(FolderExists(folder.Path("emblem"))) << "the folder waits for the first download";
        EXPECT_EQ(cache.GetImage("7_2.png", 0), nullptr) << "a request flag of 0 asks nothing";
        EXPECT_TRUE(cache.IsIdle());
        EXPECT_EQ(cache.GetImage("7_2.png", 1), nullptr) << "the first request only queues the name";
        EXPECT_EQ(cache.GetImage("7_2.png", 1), nullptr);
        ASSERT_TRUE(PollUntil([&] { return cache.IsIdle(); }));
        const VDib* image = cache.GetImage("7_2.png", 1);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), 20);
        EXPECT_EQ(image->Height(), 18);
        EXPECT_EQ(web.RequestCount("/emblem/7_2.png"), 1) << "pending requests must not queue the name again";
        EXPECT_TRUE(FileExists(cache.FilePath("7_2.png")));
        // The free function gets no cache as argument, yet returns the very same picture as the
        // cache that is alive.
        EXPECT_EQ(GetIconImage(7, 2), image) << "the free function names the file after both numbers";
        EXPECT_EQ(GetIconImage(7, 0), nullptr);
    }
    CEmblemCache next(Source());
    EXPECT_NE(Fetch(next, "7_2.png"), nullptr);
    EXPECT_EQ(web.RequestCount("/emblem/7_2.png"), 1) << "a file in the folder is served without a download";
}

TEST_F(EmblemCacheTest, BadFilesGiveNoPictureAndLeaveNothingBehind)
{
    const Bytes png = Png(16, 16);
    // In turn: an empty body, the start of a GIF, a PNG cut in half, a whole PNG that is 300
    // pixels wide, and a body one byte over the size limit. The names differ because a failed name
    // is not asked for again, which would leave the later bodies untested.
    const struct {
        const char* name;
        Bytes body;
    } cases[] = {
        {"1_1.png", {}},
        {"1_2.png", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"1_3.png", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"1_4.png", Png(300, 20)},
        {"1_5.png", Bytes(CEmblemCache::kMaxFileBytes + 1, 0x89)},
    };
    CEmblemCache cache(Source());
    for (const auto& c : cases) {
        web.Serve(FormatText("/emblem/%s", c.name), c.body);
        EXPECT_EQ(Fetch(cache, c.name), nullptr) << c.name;
        EXPECT_FALSE(FileExists(cache.FilePath(c.name))) << c.name;
    }
    EXPECT_EQ(Fetch(cache, "9_9.png"), nullptr) << "a name that the server does not have";
    EXPECT_EQ(web.RequestCount("/emblem/9_9.png"), 1);
    EXPECT_EQ(Fetch(cache, "9_9.png"), nullptr);
    EXPECT_EQ(web.RequestCount("/emblem/9_9.png"), 1) << "a failed name is not asked for again";

    // The file is put straight into the folder, so it is read from there rather than downloaded.
    const std::string broken = folder.Write("emblem/3_3.png", "not a picture");
    EXPECT_EQ(Fetch(cache, "3_3.png"), nullptr);
    EXPECT_FALSE(FileExists(broken)) << "a file in the folder that cannot be decoded is deleted";
}

TEST_F(EmblemCacheTest, ShutdownAbortsAHangingDownload)
{
    web.Hang("/emblem/5_5.png");
    CEmblemCache cache(Source());
    cache.GetImage("5_5.png", 1);
    // Waiting until the server has seen the request makes sure that a download is under way, not
    // just a name in the queue.
    ASSERT_TRUE(PollUntil([&] { return web.RequestCount("/emblem/5_5.png") == 1; }));
    cache.Shutdown(); // would hang without the abort
    EXPECT_EQ(cache.GetImage("5_5.png", 1), nullptr);
    EXPECT_FALSE(FileExists(cache.FilePath("5_5.png")));
}

TEST_F(EmblemCacheTest, ThePlaceholderAddressFetchesNothing)
{
    // The source names just the folder and keeps its default web address. The request still runs
    // far enough to create the folder, but ends without a picture.
    CEmblemCache cache({folder.Path()});
    EXPECT_EQ(Fetch(cache, "7_2.png"), nullptr);
    EXPECT_TRUE(FolderExists(folder.Path("emblem")));
}

} // namespace
