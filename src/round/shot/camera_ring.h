// Where the pointer steers the aim control: the camera ring's centre and its six sectors, and the screen's top and
// bottom edges. The round's pointer scene asks this for the hot-spot numbers of `AimArea` (round/shot/aim_input.h).
#pragma once

#include "engine/core/draw2d/rect.h"

/// The ring around (0.65 x width, height - 150): its centre out to 15 pixels, and six sectors of 60 degrees out to
/// 42. Going round from straight up: up (25), turn right (24), forward (27), down (26), back (28), turn left (23).
/// Forward and back are off in a course camera's view. The edges are the outermost 4 rows of pixels. 0 elsewhere.
int AimAreaAt(Vec2 pointer, float screenWidth, float screenHeight, bool courseCamera);
