// The two pictures behind the lobby's pages.
#pragma once

#include <cstdint>
#include <string_view>

struct Wallpaper {
    std::string_view image;
    uint32_t tint;

    /// Puts it onto the desktop.
    void Show() const;
};

/// From the log-in to the main menu.
inline constexpr Wallpaper kIslandWallpaper{"wallpaper11.jpg", 0xFFFFFFFF};
inline constexpr Wallpaper kChannelWallpaper{"wallpaper10.jpg", 0xFF497AB7};
