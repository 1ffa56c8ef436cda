// A rotation as a quaternion, and its conversions.
#pragma once

#include "base/math/matrix43.h"

/// No rotation unless told otherwise.
struct VQuaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static VQuaternion FromAxisAngle(const Vec3& unitAxis, float angle);
    /// The angles are about z, y and x, in that order.
    static VQuaternion FromEuler(float a, float b, float c);
    static VQuaternion FromMatrix(const Matrix43& matrix);

    static constexpr float Dot(const VQuaternion& a, const VQuaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    constexpr bool operator==(const VQuaternion&) const = default;

    void SetIdentity() { *this = {}; }
    void Normalize();

    void ToAxisAngle(Vec3& axis, float& angle) const;
    /// Writes the axes and leaves the translation.
    void ToMatrix(Matrix43& matrix) const;
};
