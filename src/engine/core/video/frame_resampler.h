// Fits a screen picture to the size of a movie.
#pragma once

#include "engine/core/images/dib.h"

/// A 24-bit picture made with a box filter, and brightened by a fifth.
VDib ResampleFrame(const VDib& frame, int width, int height);
