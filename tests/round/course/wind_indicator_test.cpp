#include "round/course/wind_indicator.h"

#include "base/math/geometry.h"
#include "round/sim/ball_state.h"
#include "round/sim/wind.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WindIndicator, TheArrowSpinsWithTheWindAndTurnsTowardsItAtHalfATurnASecond)
{
    CWind wind;
    CBallState ball;
    wind.SetWind(3, 0, true); // strength 4 towards +z
    CWindIndicator indicator(wind, ball);
    const Vec3 camera{0, 10, -50};
    const Vec3 axis{1, 0, 0};
    const float target = VSignedAngle2D(Vec3{0, 0, 4}, axis);
    ASSERT_NEAR(std::fabs(target), kPi / 2, 1e-5f);

    indicator.Update(0.1f, camera, axis);
    EXPECT_TRUE(indicator.IsShown());
    EXPECT_NEAR(indicator.spin, 7 * kPi * 0.1f * 0.15f, 1e-5f);
    EXPECT_NEAR(indicator.yaw, std::copysign(0.1f * kPi, target), 1e-5f); // at most pi a second
    for (int i = 0; i < 10; ++i)
        indicator.Update(0.1f, camera, axis);
    EXPECT_NEAR(indicator.yaw, target, 0.018f); // rests within a degree
    const float rested = indicator.yaw;
    indicator.Update(0.1f, camera, axis);
    EXPECT_EQ(indicator.yaw, rested);
    EXPECT_GE(indicator.spin, 0);
    EXPECT_LE(indicator.spin, 2 * kPi);

    wind.SetWind(4, 128, false); // a step of the same wind: the arrow stays turned
    indicator.Update(0.1f, camera, axis);
    EXPECT_EQ(indicator.yaw, rested);
    wind.SetWind(3, 0, true); // a new absolute wind: the arrow starts afresh
    indicator.Update(0.1f, camera, axis);
    EXPECT_NEAR(indicator.spin, 7 * kPi * 0.1f * 0.15f, 1e-5f);
    EXPECT_NEAR(indicator.yaw, std::copysign(0.1f * kPi, target), 1e-5f);

    indicator.Reset();
    EXPECT_EQ(indicator.spin, 0);
    EXPECT_EQ(indicator.yaw, 0);
}

TEST(WindIndicator, ItShowsTheWindAtTheBallWhileAShotIsReplayed)
{
    CWind wind;
    CBallState ball;
    wind.SetWind(3, 0, true);
    wind.ParseZone({{90, -10, 90}, {110, 10, 110}}, "=0 0 0 normal", 0); // still air around the ball
    ball.position = {100, 0, 100};
    CWindIndicator indicator(wind, ball);

    indicator.Update(0.1f, {0, 10, -50}, {0, 0, 1});
    EXPECT_EQ(indicator.referenceWind, (Vec3{0, 0, 4}));
    const float spin = indicator.spin;
    ball.replayIndex = 3;
    indicator.Update(0.1f, {0, 10, -50}, {0, 0, 1});
    EXPECT_EQ(indicator.referenceWind, (Vec3{}));
    EXPECT_FALSE(indicator.IsShown());
    EXPECT_EQ(indicator.spin, spin); // no wind to show: the arrow stands
}

} // namespace
