// The sample world's guilds and the stand-in's web site: the guilds' emblems and news feeds, served on loopback, and
// the notices that scroll through the clients' banners.
#pragma once

#include "devkit/server/world/world.h"

#include <span>
#include <string_view>

class WebListener;

namespace stand_in {

/// A chat line that starts so sends the rest to the banner of everybody on the server.
constexpr std::string_view kNoticeCommand = "!notice "; // the client keeps lines with "/" to itself
/// Each user hears these after the log-in.
constexpr std::string_view kLoginNotices[] = {"Welcome to Zelvo! The Seaside links are open all day."};

/// Gives the accounts and some regulars their guilds.
void JoinSampleGuilds(World& world);
/// The emblems, the feeds and the paths that answer nothing useful.
void ServeSampleSite(WebListener& web);

/// False unless the text is the notice command.
bool SendNoticeCommand(const World& world, const User& user, std::string_view text);
void GreetWithNotices(const User& user);

} // namespace stand_in
