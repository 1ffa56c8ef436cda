// How the UI places and decorates a text, and the colour arithmetic that all controls share. Colours are ARGB.
#pragma once

#include "base/color.h"

/// Which point of a text lies at the position given.
enum class FrAlign : int { Left = 0, Centre = 1, Right = 2 };

enum class FrTextStyle : int {
    Plain = 0,
    Embossed = 1, ///< a second copy one pixel to the right, in a contrasting colour
    Outlined = 2, ///< in the shadow colour
    Shadowed = 4, ///< one pixel down and to the right, in the shadow colour
};

/// `color` with its alpha multiplied by `factor`, which runs from 0 to 1.
constexpr uint32_t ScaleAlpha(uint32_t color, float factor)
{
    return WithAlpha(color, static_cast<uint32_t>(static_cast<int>(static_cast<float>(AlphaOf(color)) * factor)));
}
