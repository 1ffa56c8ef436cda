/*
 * Builds a placement from three axes and the eye's position. VAimMatrix hands ordinary directions
 * to VLookAtMatrix and handles vertical ones itself, where the horizontal right vector would have
 * no length.
 */
#include "engine/core/common/aim_matrix.h"

Matrix43 VLookAtMatrix(const Vec3& eye, const Vec3& target)
{
    const Vec3 forward = (target - eye).Normalized();
    // Forward turned a quarter about y and kept level: looking along (0, 0, 1) gives right (1, 0,
    // 0) and up (0, 1, 0).
    const Vec3 right = Vec3{forward.z, 0, -forward.x}.Normalized();
    return {right, Vec3::Cross(forward, right).Normalized(), forward, eye};
}

Matrix43 VAimMatrix(const Vec3& eye, const Vec3& target)
{
    const Vec3 forward = (target - eye).Normalized();
    const bool isVertical = IsNearZero(std::abs(forward.y) - 1);
    if (!isVertical)
        return VLookAtMatrix(eye, target);
    // The x axis is never parallel to a vertical view. Looking up, (0, 1, 0), gives up (0, 0, -1)
    // and right (1, 0, 0).
    const Vec3 up = Vec3::Cross(forward, {1, 0, 0});
    return {Vec3::Cross(up, forward), up, forward, eye};
}
