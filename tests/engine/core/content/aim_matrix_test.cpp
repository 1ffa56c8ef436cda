/*
 * Checks that an aiming matrix holds right, up, forward and the eye as its four rows.
 */
#include "engine/core/common/aim_matrix.h"

#include <gtest/gtest.h>

TEST(AimMatrix, LooksAtTheTargetEvenStraightUpOrDown)
{
    const Vec3 eye{1, 2, 3};
    // Offset {0, 3, 4} has length 5, so forward is {0, 0.6, 0.8}. A zero offset gives three zero
    // axes but keeps the eye.
    const struct {
        Vec3 offset, right, up, forward;
    } cases[] = {
        {{5, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 3, 4}, {1, 0, 0}, {0, 0.8f, -0.6f}, {0, 0.6f, 0.8f}},
        {{0, 9, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, -9, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const Matrix43 aim = VAimMatrix(eye, eye + c.offset);
        const Matrix43 expected{c.right, c.up, c.forward, eye};
        for (int row = 0; row < 4; ++row)
            EXPECT_TRUE(Vec3::NearlyEqual(aim[row], expected[row])) << c.offset.y << " row " << row;
    }
}
