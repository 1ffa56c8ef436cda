// Points a camera, or anything else, at a target.
#pragma once

#include "base/math/matrix43.h"

/// The placement at `eye` whose z axis looks at `target`, with y as near to straight up as it can be.
Matrix43 VAimMatrix(const Vec3& eye, const Vec3& target);
/// The same, except that looking straight up or down leaves x and y zero.
Matrix43 VLookAtMatrix(const Vec3& eye, const Vec3& target);
