// Writes the round's single-emitter ".eft" files from a text of "key = values" lines (";" starts a comment):
//
//     texture = [dust.jpg        ; the sheet, and its frames' size in pixels
//     frame_size = 32
//     alpha = 255, 0             ; at birth, at the end of the life
//     size = 0.5, 2
//     speed = 0.5, 2             ; upward for the box, outward for the sphere
//     spin = 0, 1                ; radians a second, either way
//     life = 0.5, 1.2            ; seconds
//     gravity = 0.1
//     interval = 0.05            ; seconds between emissions, of `count` particles each
//     count = 3
//     duration = 0.6             ; seconds of emission; 0 for as long as it is on
//     shape = box                ; or sphere
//     fan_speed = 0.5, 1.5       ; the box's sideways speed
//     box = -0.5, 0, -0.5, 0.5, 0.2, 0.5
//
// and frame_time, bounce, acceleration (three values), render_flags, radius, frame and random_frame (0 or 1). What is
// not given is 0.
#pragma once

#include "base/bytes.h"

#include <string>
#include <string_view>

/// The file's bytes, or an empty result with the line's fault in `error`.
Bytes CompileEft(std::string_view text, std::string* error);
