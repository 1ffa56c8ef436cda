// How the cells of the server, channel and training lists are drawn alike.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <string_view>

class FrWnd;

/// Of the big buttons of the main menu, and of the lists behind them.
constexpr std::string_view kMenuClickSound = "ui_desktop_icon_click";

constexpr uint32_t kRemarkColour = 0xFFFF0000;

/// Black, or white in a grey outline when `lit`. A remark follows the name, in red unless it is lit.
void DrawCellName(const FrWnd& list, Vec2 position, bool lit, std::string_view name, std::string_view remark = {});

/// How crowded a place is.
struct LoadGauge {
    int ticks;
    int64_t users;
    int64_t limit;

    bool IsFull() const { return users >= limit; }
    /// Rounded up, so that a single user shows.
    int FilledTicks() const;
    void Draw(const FrWnd& list, Vec2 corner) const;
};
