// The stand-in's top-up page: each account's page holds a button that adds cookies to that account, and the log-out
// page that the client opens when the player closes the page.
#pragma once

#include "devkit/server/world/world.h"

#include <map>
#include <string>

class WebListener;

namespace stand_in {

constexpr uint32_t kCookiesPerTopUp = 100;

class BillingSite {
public:
    /// Serves the pages of every user of the world that has an account.
    void Serve(WebListener& web, const World& world);
    /// Adds the cookies of each press of a button since the last call.
    void Credit(const WebListener& web, World& world);

private:
    std::map<std::string, int> m_creditedPresses; ///< By the press's path.
};

} // namespace stand_in
