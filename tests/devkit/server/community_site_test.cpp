#include "engine/core/images/image_decoders.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <future>
#include <regex>

namespace {

using Payloads = std::vector<Bytes>;

class StandInCommunity : public testing::Test {
protected:
    /// Asks the stand-in's web site on a thread of its own while this one polls the server.
    std::optional<Bytes> Fetch(const std::string& url)
    {
        // The async policy matters: a deferred task would never report ready, and the loop below
        // would not end. The address is copied into the task, and the body is given back only when
        // HttpGet reports success, so a part of a page never passes for a whole one.
        auto answer = std::async(std::launch::async, [url] {
            Bytes body;
            const bool whole = HttpGet({url, "test", [&body](ByteSpan part) {
                                            body.insert(body.end(), part.begin(), part.end());
                                            return true;
                                        }});
            return whole ? std::optional(body) : std::nullopt;
        });
        // A wait of zero only looks at the state, so the server is polled without pause until the
        // answer is there.
        while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            server.Poll();
        return answer.get();
    }

    std::string Setting(std::string_view key) const
    {
        std::smatch match;
        // Kept in a variable because the match points into this string.
        const std::string settings = server.ClientSettings();
        // The dot does not match a line break, so the value ends with its line. The key goes into
        // the pattern as it is.
        const std::regex line(std::string(key) + " = (.*)");
        return std::regex_search(settings, match, line) ? match[1].str() : "";
    }

    ManualClock clock;
    StandInServer server;
};

TEST_F(StandInCommunity, ABoughtLineCostsFiveCookiesAndReachesEveryoneOnTheServer)
{
    Player alex(server, "alex"), robin(server, "robin");
    alex.Send(ToGame::ReserveOneLine);
    EXPECT_EQ(alex.Collect(FromGame::OneLineReservation), Payloads{Payload(uint16_t{3}, uint32_t{135'000})});

    alex.Send(ToGame::PostOneLine, "hi all");
    // The expected balance is the sum left after the purchase, so this also depends on what alex
    // owns at the start.
    EXPECT_EQ(alex.Collect(FromGame::CookieBalance), Payloads{Payload(uint32_t{1}, uint32_t{55})});
    EXPECT_EQ(robin.Collect(FromGame::OneLineMessage), Payloads{Payload("Alex", "hi all")});
    alex.Send(ToGame::PostOneLine, "again");
    EXPECT_EQ(alex.Collect(FromGame::OneLineMessage), Payloads{Payload("Alex", "again")}) << "the buyer sees it too";

    alex.Send(ToGame::Chat, "Alex", "!notice Maintenance at noon");
    // The notice arrives without the command word in front.
    EXPECT_EQ(robin.Collect(FromGame::BannerNotice), Payloads{Payload("Maintenance at noon")});
    EXPECT_EQ(robin.Collect(FromGame::Chat), Payloads{}) << "the command is no chat line";
}

TEST_F(StandInCommunity, TheWebSiteServesEmblemsAndFeeds)
{
    const std::string emblems = Setting("emblem_url");
    // File names are appended directly, so the address has to end with a slash.
    ASSERT_TRUE(emblems.ends_with("/emblem/")) << server.ClientSettings();
    const std::optional<Bytes> eagles = Fetch(emblems + "11_1.png");
    ASSERT_TRUE(eagles);
    const std::unique_ptr<VDib> picture = DecodePng(*eagles, "11_1.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 24);
    EXPECT_FALSE(Fetch(emblems + "14_3.png")) << "one guild's emblem is not served";
    // This fetch succeeds and only the decoding fails, unlike the emblem above, which gives no
    // body at all.
    const std::optional<Bytes> broken = Fetch(emblems + "15_1.png");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(DecodePng(*broken, "15_1.png")) << "and one is no picture";

    const std::optional<Bytes> feed = Fetch(Setting("guild_url") + "/rss.asp?gidx=11");
    ASSERT_TRUE(feed);
    const std::string text(feed->begin(), feed->end());
    EXPECT_NE(text.find("<ver>11.1</ver>"), std::string::npos);
    size_t notices = 0;
    // Each search starts one character past the last hit, or the same tag would be found forever.
    for (size_t at = 0; (at = text.find("<notice>", at)) != std::string::npos; ++at)
        ++notices;
    EXPECT_EQ(notices, 8u);
}

} // namespace
