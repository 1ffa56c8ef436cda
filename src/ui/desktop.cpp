#include "ui/desktop.h"

#include "base/object_factory.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "ui/controls/viewer.h"
#include "ui/render/renderer.h"
#include "ui/render/screen_overlay.h"

#include <algorithm>

REGISTER_CLASS(FrDesktop);

FrDesktop::FrDesktop() = default;
FrDesktop::~FrDesktop() = default;

void FrDesktop::SetSize(FrManager& manager, float width, float height)
{
    Create("Desktop", "Desktop", manager, FrStyle::kVisible, {0.0f, 0.0f, width, height}, nullptr);
}

void FrDesktop::Resize()
{
    const VRenderView& view = GetRenderer().GetView();
    m_rect.width = view.Width();
    m_rect.height = view.Height();
}

void FrDesktop::SetWallpaper(std::string_view name, bool show)
{
    m_wallpaperShown = show && !name.empty();
    if (EqualsNoCase(name, m_wallpaperName))
        return;
    m_wallpaperName = name;
    m_wallpaper.reset();
    m_wallpaperScroll = {};
}

void FrDesktop::SetWallpaperScroll(Vec2 speed)
{
    m_wallpaperScroll = speed;
    if (m_wallpaper)
        m_wallpaper->SetScrollSpeed(speed);
}

void FrDesktop::TakeOverWallpaper(std::string_view shownBefore)
{
    if (m_wallpaperShown && EqualsNoCase(shownBefore, m_wallpaperName))
        Wallpaper();
}

CScreenOverlay& FrDesktop::Wallpaper()
{
    // A task names its wallpaper while it loads, and shows its loading screen until it starts.
    if (!m_wallpaper) {
        m_wallpaper = std::make_unique<CScreenOverlay>(m_wallpaperName, VImageLayerMode::Backdrop);
        m_wallpaper->SetScrollSpeed(m_wallpaperScroll);
    }
    return *m_wallpaper;
}

bool FrDesktop::IsWallpaperHidden() const
{
    return std::ranges::any_of(GetChildren(), [this](const auto& child) {
        const auto* viewer = dynamic_cast<const FrViewer*>(child.get());
        const bool drawn = child->IsLive() && child->IsVisible() && !child->IsClosed() && !child->IsInTransition() &&
                           !child->HasStyle(FrStyle::kFloating);
        return viewer && drawn && viewer->HidesArea(m_rect);
    });
}

void FrDesktop::Draw()
{
    if (!m_wallpaperShown)
        return;
    if (IsWallpaperHidden())
        m_wallpaper.reset(); // A screen's worth of picture that nobody sees; it is decoded again once it shows.
    else
        Wallpaper().Draw(m_wallpaperColor);
}

void FrDesktop::Update(float dt)
{
    if (m_wallpaperShown && m_wallpaper)
        m_wallpaper->Update(dt);
}
