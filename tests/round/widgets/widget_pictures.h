// What the widgets' render tests share: pictures whose colours tell where a draw landed, and a way to look at them.
#pragma once

#include "support/engine/engine_rig.h"

/// A picture of one colour with a rectangle of another.
inline VDib PictureWithPatch(int width, int height, uint32_t ground, const VPixelRect& patch, uint32_t colour)
{
    VDib image = SolidImage(width, height, ground, 24);
    for (int y = patch.y; y < patch.y + patch.height; ++y)
        for (int x = patch.x; x < patch.x + patch.width; ++x)
            image.SetPixel24(x, y, colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
    return image;
}

/// With SCENE_PICTURES set to a folder, the screen is kept there under the name, for a person to look at.
inline void KeepPicture(EngineRig& rig, std::string_view name)
{
    rig.KeepPicture(name);
}
