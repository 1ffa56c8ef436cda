// The cookie top-up page against the stand-in's billing site: the shop's button hands the system's browser the
// account's page, its button adds cookies, and closing the cover brings the new balance.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "dialogs/web_popup.h"
#include "gamedata/game_info.h"
#include "platform/http.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

TEST(TopUp, TheBrowserHasTheAccountsPageWhoseButtonAddsCookiesThatShowOnceTheCoverCloses)
{
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
    walk.ToRoomList();
    walk.EnterTheShop();
    const uint32_t cookies = player.Game().user.stats.cookies;

    const std::string page = TopUpAddress(player.Game().user.info.loginName.View());
    ASSERT_NE(page, "") << "the sample points the billing host at the stand-in";
    player.Click("cash_charge");
    player.WaitUntil("the browser", [] { return CWebBrowserHost::Instance().IsBrowsing(); });
    ASSERT_EQ(game.WaitForOpenedUrls(1), std::vector<std::string>{page});

    // What the page's button asks for, as the browser would.
    std::string button = page;
    button.replace(button.find("StartBill"), 9, "AddCookies");
    // The browser runs on its own time, and its first transfer loads the HTTP library, which takes what a loaded
    // machine takes: only the stand-in, which serves the page, is given turns until the page is in, and the game's
    // clock stands still. The transfer gives up on a silent server by itself.
    std::future<bool> pressed = std::async(
        std::launch::async, [&] { return HttpGet({.url = button, .onData = [](ByteSpan) { return true; }}); });
    while (pressed.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        game.Server().Poll();
    ASSERT_TRUE(pressed.get()) << button;

    player.Tap(Key::kEscape);
    player.WaitUntil("the cover to close", [] { return !CWebBrowserHost::Instance().IsOpen(); });
    player.WaitUntil("the new balance", [&] { return player.Game().user.stats.cookies == cookies + 100; });
    const std::vector<std::string> opened = game.WaitForOpenedUrls(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].ends_with("/ZELVO/logout/GMlogout.asp")) << opened[1];
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
