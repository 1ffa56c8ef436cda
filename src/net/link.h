// The three servers, as callers name their links and as packets are routed to them.
#pragma once

#include <optional>

enum class Link { Game, Login, Ranking };

constexpr int kLinkCount = 3;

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
