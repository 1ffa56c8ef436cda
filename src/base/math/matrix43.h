// A placement: three axis rows and a translation row. Points are row vectors, and `a * b` applies `a` first.
#pragma once

#include "base/math/vec3.h"

enum class Axis { X, Y, Z };

/// The identity unless told otherwise.
struct Matrix43 {
    Vec3 xAxis{1, 0, 0};
    Vec3 yAxis{0, 1, 0};
    Vec3 zAxis{0, 0, 1};
    Vec3 translation;

    /// Rows 0 to 2 are the axes, row 3 the translation.
    constexpr Vec3& operator[](int row) { return row == 0 ? xAxis : row == 1 ? yAxis : row == 2 ? zAxis : translation; }
    constexpr const Vec3& operator[](int row) const { return const_cast<Matrix43&>(*this)[row]; }
    constexpr bool operator==(const Matrix43&) const = default;

    static constexpr Matrix43 Identity() { return {}; }
    static constexpr Matrix43 Translation(const Vec3& offset) { return {.translation = offset}; }

    /// A positive quarter turn takes y to -z about x, x to z about y, and x to y about z: the last one turns the other
    /// way from the first two, and all content is made for that.
    static Matrix43 Rotation(Axis axis, float angle);

    /// For directions and normals: no translation.
    constexpr Vec3 TransformVector(const Vec3& v) const { return xAxis * v.x + yAxis * v.y + zAxis * v.z; }
    constexpr Vec3 TransformPoint(const Vec3& p) const { return TransformVector(p) + translation; }

    constexpr Matrix43 operator*(const Matrix43& then) const
    {
        return {then.TransformVector(xAxis), then.TransformVector(yAxis), then.TransformVector(zAxis),
                then.TransformPoint(translation)};
    }
    constexpr Matrix43& operator*=(const Matrix43& then) { return *this = *this * then; }

    /// The same placement at another size: the axes times `scale`, the translation as it is.
    constexpr Matrix43 Compose(float scale) const { return {xAxis * scale, yAxis * scale, zAxis * scale, translation}; }

    /// The general inverse. A singular matrix is not checked for.
    Matrix43 Inverse() const;
};

/// Turning and scaling a placement in place.
namespace VOrientation {

enum class About { WorldX, WorldY, WorldZ, OwnX, OwnY, OwnZ };

/// A turn about a world axis carries the translation along; one about an own axis leaves it.
void Rotate(Matrix43& matrix, float angle, About axis);
/// Turns about the world's x, then y, then z.
void SetEuler(Matrix43& matrix, const Vec3& angles);
void NormalizeAxes(Matrix43& matrix);
/// Gives the axes these lengths.
void Scale(Matrix43& matrix, const Vec3& lengths);
/// The rotation alone of an evenly scaled placement.
void CopyTo(const Matrix43& matrix, Matrix43& rotation);

} // namespace VOrientation
