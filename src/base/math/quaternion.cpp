/*
 * Converts rotations between quaternions, axis and angle, Euler angles and matrix axes. The matrix
 * conversions expect unit length on both sides. ToMatrix and FromMatrix share one sign convention,
 * so a change to one must be made in the other.
 */
#include "base/math/quaternion.h"

#include <algorithm>

VQuaternion VQuaternion::FromAxisAngle(const Vec3& unitAxis, float angle)
{
    const Vec3 v = unitAxis * std::sin(angle / 2);
    // A quarter turn about z gives z = w = 0.707, which ToMatrix writes as x to -y, while
    // Matrix43::Rotation takes x to y; about x and y the two agree.
    return {v.x, v.y, v.z, std::cos(angle / 2)};
}

VQuaternion VQuaternion::FromEuler(float a, float b, float c)
{
    const float sa = std::sin(a / 2), ca = std::cos(a / 2);
    const float sb = std::sin(b / 2), cb = std::cos(b / 2);
    const float sc = std::sin(c / 2), cc = std::cos(c / 2);
    VQuaternion q{cb * ca * sc - cc * sb * sa, sb * ca * cc + sa * cb * sc, sa * cb * cc - sb * ca * sc,
                  sa * sc * sb + ca * cb * cc};
    q.Normalize();
    return q;
}

VQuaternion VQuaternion::FromMatrix(const Matrix43& m)
{
    // Start from the largest component, so that nothing is divided by a small number.
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        // This is twice w, and the differences below are 4w times a component, hence s = 1 / (4w).
        // The identity has trace 3, root 2 and w 1.
        const float root = std::sqrt(trace + 1);
        const float s = 0.5f / root;
        return {(m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s, root / 2};
    }

    // A half turn about x has the diagonal 1, -1, -1: the trace is -1, i becomes 0, root is 2 and
    // x is 1.
    int i = m[0][0] > m[1][1] ? 0 : 1;
    if (m[2][2] >= m[i][i])
        i = 2;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const int low = std::min(j, k);
    const int high = std::max(j, k);

    const float root = std::sqrt(m[i][i] - m[low][low] - m[high][high] + 1);
    const float s = 0.5f / root;
    Vec3 v;
    v[i] = root / 2;
    v[j] = (m[j][i] + m[i][j]) * s;
    v[k] = (m[k][i] + m[i][k]) * s;
    return {v.x, v.y, v.z, (m[k][j] - m[j][k]) * s};
}

void VQuaternion::Normalize()
{
    const float length = std::sqrt(Dot(*this, *this));
    *this = {x / length, y / length, z / length, w / length};
}

void VQuaternion::ToAxisAngle(Vec3& axis, float& angle) const
{
    // Rounding can carry w just past 1, where acos would give NaN.
    angle = 2 * std::acos(std::clamp(w, -1.0f, 1.0f));
    axis = IsNearZero(angle) ? Vec3{1, 0, 0} : Vec3{x, y, z} / std::sin(angle / 2);
}

void VQuaternion::ToMatrix(Matrix43& matrix) const
{
    matrix.xAxis = {1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w};
    matrix.yAxis = {2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w};
    matrix.zAxis = {2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y};
}
