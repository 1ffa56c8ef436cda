// Line drawings that show what a model is made of.
#pragma once

#include "base/math/matrix43.h"

#include <cstdint>

class VRenderView;

/// Three lines through a point, one along each axis.
void DrawDebugCross(VRenderView& view, const Vec3& point, uint32_t colour, float halfLength);

/// The edges, in red, of a box that is grown by `margin` and placed by `matrix`.
void DrawBoxOutline(VRenderView& view, const BoundingBox& box, const Matrix43& matrix, float margin);

/// The edges of such a box in any colour, and an arrow out of each face. Of kEmptyBox, only the arrows.
void DrawBoxWithNormals(VRenderView& view, const BoundingBox& box, const Matrix43& matrix, uint32_t colour,
                        float margin);
