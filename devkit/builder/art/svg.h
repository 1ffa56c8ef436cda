// Draws SVG.
#pragma once

#include "engine/core/images/dib.h"

#include <string_view>

/// `body` is what would stand inside an <svg> element of that size. The result has 32 bits, its colours are not
/// multiplied by its alpha, and it is black where nothing is drawn. Throws std::invalid_argument.
VDib RenderSvg(std::string_view body, int width, int height);
