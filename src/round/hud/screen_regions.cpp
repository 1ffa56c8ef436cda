#include "round/hud/screen.h"

#include "app/pointer/mouse_cursor.h"

std::span<const HotRegion> CScreen::HotRegions() const
{
    return {};
}
