// The root window: it covers the screen, holds the current screen's controls and every dialog, and shows the wallpaper.
#pragma once

#include "base/color.h"
#include "ui/wnd.h"

class CScreenOverlay;

class FrDesktop : public FrWnd {
    DECLARE_CLASS(FrDesktop, FrWnd);

public:
    FrDesktop();
    ~FrDesktop() override;

    /// Creates the window.
    void SetSize(FrManager& manager, float width, float height);
    /// Follows the main view after the screen size has changed.
    void Resize();

    /// Names the image, which is loaded when it is first shown, unless it is the current one. An empty name removes the
    /// wallpaper.
    void SetWallpaper(std::string_view name, bool show = true);
    bool HasWallpaper() const { return m_wallpaperShown && m_wallpaperColor != 0; }
    /// Tints or fades the wallpaper.
    void SetWallpaperColor(uint32_t color) { m_wallpaperColor = color; }
    uint32_t GetWallpaperColor() const { return m_wallpaperColor; }
    void SetWallpaperScroll(Vec2 speed);
    /// Loads the wallpaper now if it is shown and is the picture named, so that it shares the picture of the screen
    /// that showed it until now, rather than decode it again once that screen has gone.
    void TakeOverWallpaper(std::string_view shownBefore);

    void Draw() override;
    void Update(float dt) override;

private:
    /// A screen's own full picture hides the wallpaper, which would then cost a screen's worth of pixels and of texture
    /// for nothing.
    bool IsWallpaperHidden() const;
    CScreenOverlay& Wallpaper();

    std::unique_ptr<CScreenOverlay> m_wallpaper;
    std::string m_wallpaperName;
    Vec2 m_wallpaperScroll{};
    bool m_wallpaperShown = false;
    uint32_t m_wallpaperColor = kWhite;
};
