/*
 * Gives sample users their guilds and registers each guild's emblem and news feed with the web
 * listener. Both draw on kGuilds, so the id and version that a user carries also form the emblem's
 * path. JoinSampleGuilds must run after all users are added and before the guild battle rooms are
 * named, which copy guild names and emblem versions from users.
 */
#include "devkit/server/world/sample_site.h"

#include "base/format.h"
#include "devkit/server/web/web_listener.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_writers.h"

namespace stand_in {
namespace {

enum class Emblem { Served, Missing, NotAPicture };

struct SampleGuild {
    uint32_t id;
    uint32_t version;
    std::string_view name;
    VBgra colour;
    Emblem emblem;
    // Login names in lower case, as regulars get theirs from their nicknames. At least one is
    // needed, because Feed signs its notices with the first.
    std::span<const std::string_view> members;
};

constexpr std::string_view kEagles[] = {"alex", "otto", "daisy", "wilma", "kit", "ike", "lotte"};
constexpr std::string_view kFairways[] = {"robin", "juniper"};
constexpr std::string_view kLinksClub[] = {"marco", "lumi", "tess",  "bram",  "ruth",
                                           "abel",  "cleo", "mabel", "rufus", "nadia"};
constexpr std::string_view kBunkers[] = {"greta"};
constexpr std::string_view kSandtraps[] = {"anton"};

// The ids 11 and 13 must match the guild constants in sample_world.cpp, which assign the guild
// battle rooms.
constexpr SampleGuild kGuilds[] = {
    {11, 1, "Eagles", {40, 110, 220, 255}, Emblem::Served, kEagles},
    {12, 2, "Fairways", {60, 170, 40, 255}, Emblem::Served, kFairways},
    {13, 1, "Links Club", {200, 60, 150, 255}, Emblem::Served, kLinksClub},
    {14, 3, "Bunkers", {80, 180, 230, 255}, Emblem::Missing, kBunkers},
    {15, 1, "Sandtraps", {90, 200, 220, 255}, Emblem::NotAPicture, kSandtraps},
};

constexpr int kEmblemSize = 24;

/// A shield in the guild's colour with a light rim.
Bytes EmblemPicture(VBgra colour)
{
    VDib image(kEmblemSize, kEmblemSize, 32);
    const VBgra rim{240, 240, 240, 255};
    for (int y = 0; y < kEmblemSize; ++y) {
        // The lower half narrows to a point.
        const int inset = y < kEmblemSize / 2 ? 1 : 1 + (y - kEmblemSize / 2);
        // Row 13 starts at x = 2, row 22 at 11 with two pixels left, and row 23 at 12, which draws
        // nothing.
        for (int x = inset; x < kEmblemSize - inset; ++x) {
            const bool edge = y <= 1 || x <= inset || x >= kEmblemSize - inset - 1 || y >= kEmblemSize - 2;
            image.SetPixel32(x, y, edge ? rim : colour);
        }
    }
    return EncodePng(image);
}

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

/// Eight notices, the second without an address.
Bytes Feed(const SampleGuild& guild)
{
    // Names go in as they are, so they must stay ASCII, which euc-kr encodes alike, and free of
    // XML's special characters.
    std::string feed =
        FormatText("<?xml version=\"1.0\" encoding=\"euc-kr\"?>\n<rss><ver>%d.%d</ver>\n", guild.id, guild.version);
    for (int i = 1; i <= 8; ++i) {
        const std::string url = i == 2 ? "" : FormatText("<url>http://127.0.0.1/guild/%d/%d</url>", guild.id, i);
        feed +=
            FormatText("<notice><title>%s %d</title>%s<content>%s news number %d: the next outing is on %s.</content>"
                       "<RegDate>2026-12-%02d</RegDate><Cate>news</Cate><Userid>%s</Userid></notice>\n",
                       "Notice", i, url, guild.name, i, i % 2 ? "Saturday" : "Sunday", 20 + i, guild.members.front());
    }
    return Text(feed + "</rss>\n");
}

} // namespace

void JoinSampleGuilds(World& world)
{
    for (User& user : world.users) {
        for (const SampleGuild& guild : kGuilds) {
            // The search goes on after a match, so a name listed twice would end up in the later
            // guild.
            if (std::ranges::find(guild.members, user.info.loginName.View()) == guild.members.end())
                continue;
            user.info.guild = {guild.id, guild.version};
            user.info.guildName = guild.name;
        }
    }
}

void ServeSampleSite(WebListener& web)
{
    for (const SampleGuild& guild : kGuilds) {
        // Guild 12 at version 2 gets /emblem/12_2.png. For a Missing emblem no path is registered,
        // though its feed still is.
        const std::string emblem = FormatText("/emblem/%d_%d.png", guild.id, guild.version);
        if (guild.emblem == Emblem::Served)
            web.Serve(emblem, EmblemPicture(guild.colour));
        else if (guild.emblem == Emblem::NotAPicture)
            web.Serve(emblem, Text("<html>no emblem here</html>"));
        web.Serve(FormatText("/rss.asp?gidx=%d", guild.id), Feed(guild));
    }
}

} // namespace stand_in
