/*
 * Pins down the sign and order conventions of the maths code with small cases that can be worked
 * out by hand: matrices first, then quaternions, swept boxes, angles, random ranges and colours.
 * Results of rotations go through a comparison with a tolerance, because the sine and cosine of a
 * float angle are not exact. The box and segment cases use numbers that floats hold exactly and
 * compare directly.
 */
#include "base/color.h"
#include "base/math/geometry.h"
#include "base/math/quaternion.h"
#include "base/random.h"

#include <gtest/gtest.h>

namespace {

constexpr float kQuarter = kPi / 2;

testing::AssertionResult Near(const Vec3& a, const Vec3& b)
{
    if ((a - b).Length() < 0.0001f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << a.x << ", " << a.y << ", " << a.z;
}

TEST(Matrix43, TurnsAboutZTheOtherWay)
{
    // The signs differ between the axes: Z takes X to Y as the textbook formula does, while X
    // takes Y to -Z and Y takes X to +Z, both the reverse of it.
    EXPECT_TRUE(Near(Matrix43::Rotation(Axis::X, kQuarter).TransformPoint({0, 1, 0}), {0, 0, -1}));
    EXPECT_TRUE(Near(Matrix43::Rotation(Axis::Y, kQuarter).TransformPoint({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(Matrix43::Rotation(Axis::Z, kQuarter).TransformPoint({1, 0, 0}), {0, 1, 0}));
}

TEST(Matrix43, AppliesTheLeftFactorFirstAndInverts)
{
    Matrix43 m = Matrix43::Translation({5, 0, 0}) * Matrix43::Rotation(Axis::Z, kQuarter);
    // The origin is first moved to (5, 0, 0) and then turned to (0, 5, 0). In the other order it
    // would end at (5, 0, 0).
    EXPECT_TRUE(Near(m.TransformPoint({}), {0, 5, 0}));
    VOrientation::Scale(m, {2, 3, 4});
    // The scale acts before what the matrix already held: (1, 1, 1) becomes (2, 3, 4), moves to
    // (7, 3, 4) and turns to (-3, 7, 4).
    EXPECT_TRUE(Near(m.TransformPoint({1, 1, 1}), {-3, 7, 4}));
    EXPECT_TRUE(Near(m.Inverse().TransformPoint({-3, 7, 4}), {1, 1, 1}));
}

TEST(VOrientation, OnlyAWorldAxisCarriesTheTranslation)
{
    Matrix43 world = Matrix43::Translation({1, 0, 0});
    Matrix43 own = world;
    VOrientation::Rotate(world, kQuarter, VOrientation::About::WorldY);
    VOrientation::Rotate(own, kQuarter, VOrientation::About::OwnY);
    EXPECT_TRUE(Near(world.translation, {0, 0, 1}));
    EXPECT_TRUE(Near(own.translation, {1, 0, 0}));
    EXPECT_TRUE(Near(own.xAxis, {0, 0, 1}));
}

TEST(VQuaternion, ComesBackFromItsMatrixOnEveryBranch)
{
    // Each direction has its largest part on a different axis. At 0.5 the trace of the matrix, 1 +
    // 2cos(angle), is about 2.76; at 3.0 it is about -0.98, where a conversion must start from the
    // largest diagonal element instead.
    for (const Vec3& direction : {Vec3{3, 1, 2}, Vec3{1, 3, 2}, Vec3{1, 2, 3}}) {
        for (const float angle : {0.5f, 3.0f}) {
            Matrix43 m;
            VQuaternion::FromAxisAngle(direction.Normalized(), angle).ToMatrix(m);
            Vec3 axis;
            float found = 0;
            VQuaternion::FromMatrix(m).ToAxisAngle(axis, found);
            EXPECT_TRUE(Near(axis * found, direction.Normalized() * angle));
        }
    }

    Matrix43 m;
    VQuaternion::FromEuler(0, 0, kQuarter).ToMatrix(m);
    // The third Euler angle turns about X, with the same sign as Matrix43::Rotation.
    EXPECT_TRUE(Near(m.yAxis, {0, 0, -1}));
}

TEST(Geometry, SweepsABox)
{
    const BoundingBox unit{{0, 0, 0}, {1, 1, 1}};
    const BoundingBox wall{{3, 0, 0}, {4, 1, 1}};
    Vec3 normal;
    // The gap from 1 to 3 is 2, half of the 4 to travel. The normal points back against the
    // movement.
    EXPECT_EQ(VSweptBoxTest(unit, {4, 0, 0}, wall, &normal), 0.5f);
    EXPECT_EQ(normal, (Vec3{-1, 0, 0}));
    EXPECT_EQ(VSweptBoxTest(unit, {1, 0, 0}, wall), 1.0f) << "too short";
    // After half the way the box has risen by 4, so its underside is above the wall's top at 1
    // when the sides would meet.
    EXPECT_EQ(VSweptBoxTest(unit, {4, 8, 0}, wall), 1.0f) << "passes above";
}

TEST(Geometry, MeasuresAnglesAndSegments)
{
    // Height is ignored and lengths do not matter: this is the angle from X to Z. A vector that
    // points straight up leaves no direction, hence the 0 further down.
    EXPECT_FLOAT_EQ(VSignedAngle2D({1, 5, 0}, {0, 0, 2}), -kQuarter);
    EXPECT_FLOAT_EQ(VSignedAngle2D({0, 0, 1}, {1, 0, 0}), kQuarter);
    EXPECT_FLOAT_EQ(VSignedAngle2D({1, 0, 0}, {-1, 0, 0}), -kPi);
    EXPECT_EQ(VSignedAngle2D({0, 1, 0}, {1, 0, 0}), 0.0f);

    Vec3 closest;
    // What is returned is the offset from the closest point to the given one: (1, 2, 0) less (1,
    // 0, 0). Beyond the end the closest point stays at (4, 0, 0).
    EXPECT_EQ(VClosestPointOnSegment({1, 2, 0}, {}, {4, 0, 0}, closest), (Vec3{0, 2, 0}));
    EXPECT_EQ(VClosestPointOnSegment({6, 0, 0}, {}, {4, 0, 0}, closest), (Vec3{2, 0, 0}));
    EXPECT_EQ((Vec3{0.000005f, 0, 0}.Normalized()), Vec3{});
}

TEST(Numbers, RangesAndColoursKeepTheirLimits)
{
    EXPECT_EQ(RandomRange(0, 2, 4), 2.0f);
    EXPECT_EQ(RandomRange(1022, 0, 1), 1022.0f / 1024);
    // Each colour part is doubled and held at FF: 80 to FF, 40 to 80, 11 to 22. The alpha byte
    // comes out as 0.
    EXPECT_EQ(ScaleColor(0xFF804011, 2), 0x00FF8022u);
}

} // namespace
