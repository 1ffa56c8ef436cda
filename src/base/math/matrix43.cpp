/*
 * Builds turns, inverts placements, and turns or rescales them in place. Rotate goes through
 * Rotation and the matrix product, and SetEuler is three calls of Rotate. The products rest on row
 * vectors, where the left factor acts first.
 */
#include "base/math/matrix43.h"

#include <initializer_list>

Matrix43 Matrix43::Rotation(Axis axis, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    switch (axis) {
    case Axis::X: return {{1, 0, 0}, {0, c, -s}, {0, s, c}};
    case Axis::Z: return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    default: return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
    }
}

Matrix43 Matrix43::Inverse() const
{
    const Vec3 a = Vec3::Cross(yAxis, zAxis);
    const Vec3 b = Vec3::Cross(zAxis, xAxis);
    const Vec3 c = Vec3::Cross(xAxis, yAxis);
    const float determinant = Vec3::Dot(xAxis, a);

    Matrix43 inverse;
    for (int row = 0; row < 3; ++row)
        inverse[row] = Vec3{a[row], b[row], c[row]} / determinant;
    // A point goes through p * M + t, so the way back is (p - t) times the inverse axes, which
    // must be filled in before this line uses them.
    inverse.translation = -inverse.TransformVector(translation);
    return inverse;
}

namespace VOrientation {

void Rotate(Matrix43& matrix, float angle, About axis)
{
    // The modulo maps OwnX, which is 3, onto Axis::X, which is 0, and so on.
    const Matrix43 turn = Matrix43::Rotation(static_cast<Axis>(static_cast<int>(axis) % 3), angle);
    matrix = axis < About::OwnX ? matrix * turn : turn * matrix;
}

void SetEuler(Matrix43& matrix, const Vec3& angles)
{
    Rotate(matrix, angles.x, About::WorldX);
    Rotate(matrix, angles.y, About::WorldY);
    Rotate(matrix, angles.z, About::WorldZ);
}

void NormalizeAxes(Matrix43& matrix)
{
    for (Vec3* axis : {&matrix.xAxis, &matrix.yAxis, &matrix.zAxis})
        *axis = axis->IsNearZero() ? Vec3{} : *axis / axis->Length();
}

void Scale(Matrix43& matrix, const Vec3& lengths)
{
    // Old lengths go first: an axis of length 2 asked for 3 ends at 3, not 6. A near-zero axis
    // stays zero.
    NormalizeAxes(matrix);
    for (int row = 0; row < 3; ++row)
        matrix[row] *= lengths[row];
}

void CopyTo(const Matrix43& matrix, Matrix43& rotation)
{
    const float scale = matrix.xAxis.Length();
    rotation = {matrix.xAxis / scale, matrix.yAxis / scale, matrix.zAxis / scale};
}

} // namespace VOrientation
