/*
 * Exercises OrbitCamera without any rendering. Drag and AddZoom move it, Idle counts the time
 * without input, and Update carries it back towards its rest, so a return needs Idle before
 * Update.
 */
#include "avatar/view/orbit_camera.h"

#include <gtest/gtest.h>

namespace {

TEST(OrbitCamera, KeepsItsPitchWithinItsLimitsAndItsHorizonLevel)
{
    OrbitCamera camera;
    const auto dragToTheEnd = [&](float step) {
        // 500 steps of 0.01 add up to 5 radians, far beyond either limit.
        for (int i = 0; i < 500; ++i)
            camera.Drag({.pitch = step});
        return camera.GetAngles().pitch;
    };
    EXPECT_NEAR(dragToTheEnd(0.01f), 0.26f, 0.001f);
    EXPECT_NEAR(dragToTheEnd(-0.01f), -1.04f, 0.001f);

    camera.Drag({.yaw = 2});
    EXPECT_NEAR(camera.GetPlacement().xAxis.y, 0, 0.0001f);
    EXPECT_NEAR(camera.GetPlacement().translation.y, 20 * std::sin(1.04f), 0.01f);
}

TEST(OrbitCamera, ReturnsInAStraightLineAfterTenIdleSeconds)
{
    OrbitCamera camera;
    camera.Drag({.pitch = -0.5f, .yaw = 1.5f});
    camera.AddZoom(100);
    // Exactly ten seconds is not yet enough, so the update that follows moves nothing. The zoom
    // has been capped at 25.
    camera.Idle(10);
    camera.Update(1);
    EXPECT_EQ(camera.GetAngles().yaw, 1.5f);
    EXPECT_EQ(camera.GetZoom(), 25);

    camera.Idle(0.01f);
    // The return covers pi radians a second, shared by both angles: 1 radian here, half of the 0.5
    // + 1.5 to go.
    camera.Update(1 / kPi);
    EXPECT_NEAR(camera.GetAngles().pitch, -0.25f, 0.001f);
    EXPECT_NEAR(camera.GetAngles().yaw, 0.75f, 0.001f);
    camera.Update(1);
    EXPECT_TRUE(camera.IsAtRest());
    EXPECT_EQ(camera.GetAngles().yaw, 0);
    EXPECT_EQ(camera.GetZoom(), 20);
}

TEST(OrbitCamera, ComesToRestThoughDraggingHasLeftItsPitchARoundingErrorOff)
{
    OrbitCamera camera;
    camera.SetRest({.pitch = 6.25f});
    // Near 6.25 neighbouring floats are about 4.8e-7 apart, so this leaves the pitch a single step
    // off. The 25 updates below cover 1.57 radians, just enough for the yaw of 1.5.
    camera.Drag({.pitch = 5e-7f, .yaw = 1.5f});
    ASSERT_NE(camera.GetAngles().pitch, 6.25f);
    camera.Idle(11);
    for (int step = 0; step < 25; ++step)
        camera.Update(0.02f);
    EXPECT_TRUE(camera.IsAtRest());
    EXPECT_EQ(camera.GetAngles().yaw, 0);
}

TEST(OrbitCamera, FollowsAnotherPlayersYawTheShortWayAndSurvivesNonsense)
{
    OrbitCamera camera;
    camera.SetRest({.yaw = 3});
    camera.SetRestYaw(-3);
    camera.Idle(0.02f);
    camera.Update(0.02f);
    // Going up through pi takes 0.28 radians, going down 6. The yaw is first moved a whole turn,
    // next to its goal: 3 + 0.06 - 6.28 = -3.22.
    EXPECT_NEAR(camera.GetAngles().yaw, 3 + 0.02f * kPi - 2 * kPi, 0.001f);

    for (const float yaw : {NAN, INFINITY, 3e38f}) {
        camera.SetRestYaw(yaw);
        camera.Idle(0.02f);
        camera.Update(2);
        EXPECT_TRUE(camera.IsAtRest());
        // This comparison also fails for a NaN, so it shows that none has reached the angles.
        EXPECT_LE(std::abs(camera.GetAngles().yaw), kPi);
    }
}

} // namespace
