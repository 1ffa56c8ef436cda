/*
 * Runs downloads against servers on the same machine and checks what they leave in the game
 * folder. The fixture seeds emblem/a.png with "old", so a replaced file can be told from an
 * untouched one. Most of the work goes through From(), which makes a job for a one-shot server.
 */
#include "net/http_download.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/common/temp_folder.h"
#include "support/net/one_shot_web_server.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct Download : testing::Test {
    Download() { folder.Write("emblem/a.png", "old"); }

    static CHttpDownload::Job From(const OneShotWebServer& server)
    {
        return {"emblem\\a.png", "a.png", "./", server.Url("/m_")};
    }

    TempGameFolder folder;
    LogRecorder log;
    CHttpDownload download;
};

TEST_F(Download, ReplacesTheFileOnlyWithAWholeAnswer)
{
    // Three bytes where 9 were promised keep the old file, but a 200 with length 0 is a whole
    // answer and empties it.
    const struct {
        const char* answer;
        const char* left;
    } cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nnew", "old"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnew", "old"},
        {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n", "old"},
        {"HTTP/1.1 300 Multiple Choices\r\nContent-Length: 3\r\n\r\nnew", "old"},
        {"HTTP/1.1 304 Not Modified\r\n\r\n", "old"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nnew", "new"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
    };
    for (const auto& c : cases) {
        OneShotWebServer server(c.answer);
        EXPECT_EQ(download.Download(From(server)), c.left != std::string("old")) << c.answer;
        EXPECT_EQ(folder.ReadText("emblem/a.png"), c.left);
        // No partial file may stay beside the target, whether the download succeeded or not.
        EXPECT_THAT(ListFiles("emblem"), ElementsAre("a.png"));
        EXPECT_THAT(server.Request(), AllOf(HasSubstr("GET /m_a.png "), HasSubstr("cHttp DownLoad")));
    }
}

TEST_F(Download, ReportsProgressAndWantsTheExpectedSize)
{
    std::string last;
    download.notify = [&](CHttpDownload::Notice, const std::string& status, int percent) {
        last = FormatText("%s %d", status, percent);
    };
    const OneShotWebServer server("HTTP/1.1 200 OK\r\nContent-Length: 2048\r\n\r\n" + std::string(2048, 'x'));
    // All 2048 announced bytes arrive, but the caller expected 4096, so the download fails.
    // Progress is measured against the caller's size: 2048 of 4096 is 50 percent.
    EXPECT_FALSE(download.DownloadWithProgress(From(server), 4096));
    EXPECT_EQ(last, "'a.png' 2Kb/4Kb 50");
}

TEST_F(Download, CanBeAbortedAndStaysInItsFolder)
{
    const LoopbackListener silent;
    const std::string url = FormatText("http://127.0.0.1:%d/", silent.Address().port);
    int asked = 0;
    // False twice, then true at the third question. The listener sends no answer, so this is what
    // ends the second download.
    download.aborted = [&] { return ++asked > 2; };
    EXPECT_FALSE(download.Download({"emblem\\..\\zelvo.ini", "a", "./", url}));
    // The path that climbs out of its folder is refused before the first question.
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(download.Download({"a.png", "a", "./", url}));
    EXPECT_EQ(asked, 3);
}

} // namespace
