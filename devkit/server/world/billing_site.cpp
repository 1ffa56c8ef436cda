/*
 * Offers top-up pages on the web listener and turns requests for them into cookies. Serve
 * registers two pages per account, and Credit compares the listener's request counts with those
 * already paid for.
 */
#include "devkit/server/world/billing_site.h"

#include "base/format.h"
#include "devkit/server/web/web_listener.h"

namespace stand_in {
namespace {

// The page's form, the served path and the count lookup share this text; a difference between them
// would lose presses.
std::string PressPath(std::string_view loginName)
{
    return FormatText("/FillUp/AddCookies.asp?uid=%s", loginName);
}

Bytes Page(std::string_view html)
{
    return Bytes(html.begin(), html.end());
}

} // namespace

void BillingSite::Serve(WebListener& web, const World& world)
{
    for (const User& user : world.users) {
        // Users marked as regulars get no page, and Credit skips them likewise.
        if (user.IsRegular())
            continue;
        const std::string name(user.info.loginName.View());
        web.Serve(FormatText("/FillUp/StartBill.asp?uid=%s", name),
                  Page(FormatText("<html><body><h1>Cookies for %s</h1><form action=\"%s\" method=\"get\">"
                                  "<button>Add %d cookies</button></form></body></html>",
                                  name, PressPath(name), kCookiesPerTopUp)));
        web.Serve(PressPath(name), Page(FormatText("<html><body>%d cookies added. Close this page and go back to the "
                                                   "game.</body></html>",
                                                   kCookiesPerTopUp)));
    }
    web.Serve("/ZELVO/logout/GMlogout.asp", Page("<html><body>Logged out.</body></html>"));
}

void BillingSite::Credit(const WebListener& web, World& world)
{
    for (User& user : world.users) {
        if (user.IsRegular())
            continue;
        const std::string path = PressPath(user.info.loginName.View());
        const int presses = web.RequestCount(path);
        // A path seen for the first time starts at 0.
        int& credited = m_creditedPresses[path];
        // With 5 presses counted and 3 credited, 2 × 100 cookies are added.
        user.stats.cookies += static_cast<uint32_t>(presses - credited) * kCookiesPerTopUp;
        credited = presses;
    }
}

} // namespace stand_in
