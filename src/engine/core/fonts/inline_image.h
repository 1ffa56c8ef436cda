// The attributes of a picture inside a rich text.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <string_view>

struct InlineImage {
    /// Borrowed from the attribute text. Other players write texts too, so it is empty unless it is a bare name.
    std::string_view name;
    Vec2 size{256, 256}; ///< Of the whole picture, in pixels.
    Rect part;           ///< What is shown of it, in pixels.
    float scale = 1;
    Vec2 offset;

    /// An attribute that is missing or makes no sense keeps its default.
    static InlineImage Parse(std::string_view attributes);
};
