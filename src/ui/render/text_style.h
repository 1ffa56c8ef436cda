// How the UI places and decorates a text.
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
