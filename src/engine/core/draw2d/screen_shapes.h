// Flat rectangles and lines in screen pixels. `flags` is a primitive flags word; colours are ARGB.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <array>
#include <cstdint>

class VRenderView;

/// A texture in the flags is shown turned by half a turn.
void VDrawRect(VRenderView& view, const Rect& rect, uint32_t flags, uint32_t colour, float depth = 0);
/// The colours are those of the top left, top right, bottom left and bottom right.
void VDrawRectGradient(VRenderView& view, const Rect& rect, const std::array<uint32_t, 4>& colours, uint32_t flags = 0,
                       float depth = 0);
void VDrawRectOutline(VRenderView& view, const Rect& rect, uint32_t flags, uint32_t colour);
/// The whole texture, upright, and behind whatever has written depth.
void VDrawTexturedRect(VRenderView& view, const Rect& rect, int texture, uint32_t flags, uint32_t colour);

void VDrawLine(VRenderView& view, Vec2 from, Vec2 to, uint32_t flags, uint32_t colour);
void VDrawLineTwoColour(VRenderView& view, Vec2 from, Vec2 to, uint32_t fromColour, uint32_t toColour,
                        uint32_t flags = 0);
