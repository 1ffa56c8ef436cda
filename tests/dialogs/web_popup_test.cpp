// The top-up page: its address, and the order in which the pop-up hands addresses to the browser and tells the server.
#include "dialogs/web_popup.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

class RecordingHost : public IWebPopupHost {
public:
    bool OpenUrl(std::string_view url) override
    {
        opened.emplace_back(url);
        return true;
    }
    void SendClosed() override { ++closedSent; }

    std::vector<std::string> opened;
    int closedSent = 0;
};

TEST(TopUpPage, TheAccountNameIsEncodedIntoOneArgument)
{
    const struct {
        std::string_view name;
        std::string_view encoded;
    } cases[] = {
        {"alex", "alex"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"x;rm -rf ~", "x%3Brm%20-rf%20~"},
        {"\xB0\xA1", "%B0%A1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncode(c.name), c.encoded) << c.name;
}

TEST(TopUpPage, WithoutAHostNothingOpens)
{
    EXPECT_EQ(TopUpAddress("alex"), "") << "the default host is empty";
    EXPECT_EQ(LogoutAddress(), "");
}

TEST(WebPopup, TheBrowserIsAskedAfterTheHintAndClosingSendsOnePacket)
{
    ManualClock clock;
    RecordingHost host;
    CWebBrowserHost popup(&host);

    popup.Open("http://127.0.0.1:1/FillUp/StartBill.asp?uid=alex");
    popup.Open("http://127.0.0.1:1/other");
    EXPECT_EQ(popup.GetUrl(), "http://127.0.0.1:1/FillUp/StartBill.asp?uid=alex") << "the first address stays";
    popup.Update();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FALSE(popup.IsBrowsing()) << "the hint stands first";
    EXPECT_TRUE(host.opened.empty());

    clock.Advance(CWebBrowserHost::kHintMs + 1);
    popup.Update();
    EXPECT_TRUE(popup.IsBrowsing());
    ASSERT_EQ(host.opened.size(), 1u);

    popup.Close();
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(host.closedSent, 1) << "one close, one packet";
}

TEST(WebPopup, AnEarlyCloseEndsThePendingPage)
{
    ManualClock clock;
    RecordingHost host;
    CWebBrowserHost popup(&host);

    popup.Open("http://127.0.0.1:1/page");
    clock.Advance(CWebBrowserHost::kHintMs / 2);
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(host.closedSent, 1);

    clock.Advance(CWebBrowserHost::kHintMs);
    popup.Update();
    EXPECT_TRUE(host.opened.empty()) << "a page closed before the browser had it never opens";
    EXPECT_EQ(host.closedSent, 1);
}

} // namespace
