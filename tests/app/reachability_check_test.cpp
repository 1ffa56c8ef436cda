/*
 * Runs the check against a local web server with one prepared answer per case, then looks at the
 * result and at the two options it updates.
 */
#include "app/reports/reachability_check.h"

#include "app/options/options.h"
#include "support/common/temp_folder.h"
#include "support/net/one_shot_web_server.h"

#include <gtest/gtest.h>

namespace {

TEST(ReachabilityCheck, PassesUnlessItIsOffAndTheAnswerIsAsBefore)
{
    const std::string fiveBytes = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    // Only two cases fail: the option is off and the size is the remembered one, or no answer
    // comes at all.
    const struct {
        std::string answer;
        bool enabled;
        int size;
        bool passes;
    } cases[] = {
        {fiveBytes, true, 5, true},
        {fiveBytes, false, 4, true},
        {fiveBytes, false, 5, false},
        {"", true, 4, false},
    };

    const TempGameFolder folder;
    COptions options;
    for (const auto& c : cases) {
        OneShotWebServer server(c.answer);
        folder.WriteSettings("reachability_url = " + server.Url("/test.swf"));
        options.SetKvtEnabled(c.enabled);
        options.SetKvtSize(c.size);

        EXPECT_EQ(CReachabilityCheck(options).Run(), c.passes);
        // Passing turns the option on and remembers the new size of 5. Failing leaves both as they
        // were.
        EXPECT_EQ(options.IsKvtEnabled(), c.passes || c.enabled);
        EXPECT_EQ(options.GetValues().kvtSize, c.passes ? 5 : c.size);
    }
}

} // namespace
