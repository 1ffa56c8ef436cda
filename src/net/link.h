// The three servers, as callers name their links and as packets are routed to them.
#pragma once

#include <optional>
#include <string_view>

enum class Link { Game, Login, Ranking };

constexpr int kLinkCount = 3;

/// For log lines.
constexpr std::string_view LinkName(Link link)
{
    switch (link) {
    case Link::Game: return "game";
    case Link::Login: return "log-in";
    case Link::Ranking: return "ranking";
    }
    return "unknown";
}

/// Nothing is sent on `Messenger` and `Local`.
enum class Route { Game, Messenger, Local, Login, Ranking };

constexpr std::optional<Link> LinkOf(Route route)
{
    switch (route) {
    case Route::Game: return Link::Game;
    case Route::Login: return Link::Login;
    case Route::Ranking: return Link::Ranking;
    default: return std::nullopt;
    }
}
