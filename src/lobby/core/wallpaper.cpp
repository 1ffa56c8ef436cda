/*
 * Hands the picture and its tint to the desktop, which must exist by then.
 */
#include "lobby/core/wallpaper.h"

#include "ui/desktop.h"
#include "ui/ui.h"

void Wallpaper::Show() const
{
    FrDesktop& desktop = *GetUI()->GetDesktop();
    desktop.SetWallpaper(image);
    desktop.SetWallpaperColor(tint);
}
