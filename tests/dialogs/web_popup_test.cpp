// The top-up page: its address, and the order in which the pop-up hands addresses to the browser and tells the server.
#include "dialogs/web_popup.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/settings.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/edit.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the browser and the server: it keeps the addresses it is told to open and counts
// the closing messages. OpenUrl reports success each time, so the tests built on it cover no
// failed launch.
class RecordingHost : public IWebPopupHost {
public:
    bool OpenUrl(std::string_view url) override
    {
        // Makes an owned copy, because a string_view does not keep its text alive and the tests
        // read the list later.
        opened.emplace_back(url);
        return true;
    }
    void SendClosed() override { ++closedSent; }

    std::vector<std::string> opened;
    int closedSent = 0;
};

TEST(TopUpPage, TheAccountNameIsEncodedIntoOneArgument)
{
    // Letters, '-' and '~' pass unchanged, and the other bytes here turn into a percent sign with
    // two upper-case hex digits. Encoding goes byte by byte, so "\xB0\xA1" gives two escapes.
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

TEST(TopUpPage, AnAddressLongerThan1023BytesOpensNothing)
{
    TempGameFolder folder;
    // One setting ends in a slash and the other does not, and both must lead to a single slash
    // before the path.
    folder.WriteSettings("billing_url = https://bill.example/\nlogout_url = http://out.example\n");
    const std::string prefix = "https://bill.example/FillUp/StartBill.asp?uid=";
    EXPECT_EQ(TopUpAddress("alex"), prefix + "alex") << "one slash between host and path";
    EXPECT_EQ(LogoutAddress(), "http://out.example/ZELVO/logout/GMlogout.asp");
    // The prefix has 46 bytes, so this name has 977 and the whole address exactly 1023, the
    // longest still accepted.
    const std::string longest(1023 - prefix.size(), 'a');
    EXPECT_EQ(TopUpAddress(longest).size(), 1023u);
    EXPECT_EQ(TopUpAddress(longest + "a"), "");
    // 977 / 3 + 1 gives 326 spaces, which encode to 978 bytes and bring the address to 1024.
    // Counted before encoding it would be only 372 and would pass.
    EXPECT_EQ(TopUpAddress(std::string(longest.size() / 3 + 1, ' ')), "") << "counted after encoding";
}

TEST(WebPopup, TheBrowserIsAskedAfterTheHintAndClosingSendsOnePacket)
{
    ManualClock clock;
    RecordingHost host;
    // The pop-up runs here without options and input, so only its timing and its calls to the host
    // are under test.
    CWebBrowserHost popup(nullptr, nullptr, &host);

    popup.Open("http://127.0.0.1:1/FillUp/StartBill.asp?uid=alex");
    popup.Open("http://127.0.0.1:1/other");
    EXPECT_EQ(popup.GetUrl(), "http://127.0.0.1:1/FillUp/StartBill.asp?uid=alex") << "the first address stays";
    // No time has passed since Open, so this update must leave the page waiting.
    popup.Update();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FALSE(popup.IsBrowsing()) << "the hint stands first";
    EXPECT_TRUE(host.opened.empty());

    // One millisecond past the hint; the address goes out in the next Update, not when the clock
    // moves.
    clock.Advance(CWebBrowserHost::kHintMs + 1);
    popup.Update();
    EXPECT_TRUE(popup.IsBrowsing());
    ASSERT_EQ(host.opened.size(), 1u);

    // The second call finds the pop-up closed and must not send again.
    popup.Close();
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(host.closedSent, 1) << "one close, one packet";
}

TEST(WebPopup, AnEarlyCloseEndsThePendingPage)
{
    ManualClock clock;
    RecordingHost host;
    CWebBrowserHost popup(nullptr, nullptr, &host);

    popup.Open("http://127.0.0.1:1/page");
    clock.Advance(CWebBrowserHost::kHintMs / 2);
    popup.Close();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(host.closedSent, 1);

    // The clock now stands at one and a half hint times, so a page still pending would open in
    // this Update.
    clock.Advance(CWebBrowserHost::kHintMs);
    popup.Update();
    EXPECT_TRUE(host.opened.empty()) << "a page closed before the browser had it never opens";
    EXPECT_EQ(host.closedSent, 1);
}

// The cover while browsing: only its close button answers, and only when it is let go.
constexpr std::string_view kUnderLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="BUTTON" name="under" id="ART" pos="660 540"><param name="normal" var="button"/></item>
        <item type="EDIT" name="field" rect="10 10 200 30"/>
    </element>)";

// Puts the pop-up over a real layout whose button counts the clicks that get through. The button
// covers x 660 to 800 and y 540 to 600, beneath the cover's close button.
class CoverRig : public UiRig, public FrEventHandler {
public:
    CoverRig() : UiRig(kUnderLayout, {{"art.bres", MakeZip({PackImage("button", 140, 60, kWhite)})}})
    {
        AddEvents(this, "PAGE").Click("under", [this] { ++underClicks; });
        Show("PAGE", this);
    }

    // The pop-up is updated once per scene update, after the rig's own work, so waiting in the rig
    // also runs the hint down.
    void UpdateScene(float seconds) override
    {
        UiRig::UpdateScene(seconds);
        popup.Update();
    }
    void Browse()
    {
        popup.Open("http://127.0.0.1:1/page");
        Wait(0.3f);
        ASSERT_TRUE(popup.IsBrowsing());
    }
    Vec2 CloseButton() { return popup.GetCloseButtonRect(View()).Centre(); }

    RecordingHost host;
    // Takes the address of host, which is therefore declared before it and destroyed after it.
    CWebBrowserHost popup{&Options(), &Input(), &host};
    int underClicks = 0;
};

TEST(WebPopupCover, ClicksUnderTheCoverReachNothingAndTheCloseButtonAnswersItsRelease)
{
    CoverRig rig;
    // With no page open the click must land, which proves that the two buttons overlap and gives
    // the later counts their meaning.
    rig.ClickAt(rig.CloseButton());
    EXPECT_EQ(rig.underClicks, 1) << "the button lies under the close button";

    rig.Browse();
    rig.ClickAt({700, 300});
    rig.Wheel(-2);
    EXPECT_TRUE(rig.popup.IsOpen()) << "the cover but its button takes no click";
    rig.MoveTo(rig.CloseButton());
    rig.MouseDown();
    EXPECT_TRUE(rig.popup.IsOpen()) << "a press alone does not close";
    rig.MouseUp();
    // Runs one more frame after the release before the result is read.
    rig.Frame();
    EXPECT_FALSE(rig.popup.IsOpen());
    EXPECT_EQ(rig.host.closedSent, 1);
    EXPECT_EQ(rig.underClicks, 1) << "the click that closed the cover stays with it";
    rig.Wait(0.6f); // not a double click
    rig.ClickAt(rig.CloseButton());
    EXPECT_EQ(rig.underClicks, 2) << "the game has its mouse back";
}

TEST(WebPopupCover, APageOverAFullScreenTurnsItToAWindowUntilItCloses)
{
    CoverRig rig;
    rig.Options().GetValues().windowed = false;
    rig.Browse();
    // The pop-up only requests the change of mode; ApplyPending carries it out, on opening and
    // again on closing.
    rig.Options().ApplyPending();
    EXPECT_TRUE(rig.Options().IsWindowMode()) << "the browser would be hidden behind a full screen";
    rig.popup.Close();
    rig.Options().ApplyPending();
    EXPECT_FALSE(rig.Options().IsWindowMode()) << "the full screen comes back";
}

TEST(WebPopupCover, EscapeClosesOnItsReleaseAndTheGameDoesNotSeeItNorWhatIsTyped)
{
    CoverRig rig;
    rig.Click("field");
    rig.Type("ab");
    rig.Browse();
    // These letters must not reach the field although it had the focus, hence "abe" at the end and
    // not "abcde".
    rig.Type("cd");
    rig.PressKey(Key::kEscape);
    rig.Frame();
    EXPECT_TRUE(rig.popup.IsOpen());
    rig.ReleaseKey(Key::kEscape);
    rig.Frame();
    EXPECT_FALSE(rig.popup.IsOpen());
    // Another frame after closing, to show that the key that closed the page is not handed to the
    // game late.
    rig.Frame();
    EXPECT_FALSE(rig.Input().IsPressed("ESCAPE"));
    EXPECT_EQ(rig.host.closedSent, 1);
    rig.Type("e");
    EXPECT_EQ(rig.Find<FrEdit>("field").GetLineText(1), "abe") << "typing comes back with the game";
}

} // namespace
