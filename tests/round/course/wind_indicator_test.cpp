/*
 * Drives the wind arrow through Update and Render and checks its two angles and what it draws. The
 * indicator is built on a wind and a ball owned by the test, and later changes to them show at the
 * next Update, so both must outlive it. Update picks the wind and moves spin and yaw by the time
 * step. Render then poses the model by those angles, so each drawing here follows an Update.
 */
#include "round/course/wind_indicator.h"

#include "base/math/geometry.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "round/sim/wind.h"
#include "task/app_services.h"

#include "support/engine/engine_rig.h"
#include "support/model/model_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(WindIndicator, TheArrowSpinsWithTheWindAndTurnsTowardsItAtHalfATurnASecond)
{
    CWind wind;
    CBallState ball;
    wind.SetWind(3, 0, true); // strength 4 towards +z
    CWindIndicator indicator(wind, ball, AppServices{});
    const Vec3 camera{0, 10, -50};
    const Vec3 axis{1, 0, 0};
    // The wind blows along +z and the axis is +x, hence a quarter turn. Only its size is asserted;
    // the checks below take the sign from target, whatever the convention of VSignedAngle2D.
    const float target = VSignedAngle2D(Vec3{0, 0, 4}, axis);
    ASSERT_NEAR(std::fabs(target), kPi / 2, 1e-5f);

    indicator.Update(0.1f, camera, axis);
    EXPECT_TRUE(indicator.IsShown());
    EXPECT_NEAR(indicator.spin, 7 * kPi * 0.1f * 0.15f, 1e-5f);
    EXPECT_NEAR(indicator.yaw, std::copysign(0.1f * kPi, target), 1e-5f); // at most pi a second
    // A turn of 1.57 at 0.314 a step takes five steps, so ten more surely bring the arrow to rest.
    for (int i = 0; i < 10; ++i)
        indicator.Update(0.1f, camera, axis);
    EXPECT_NEAR(indicator.yaw, target, 0.018f); // rests within a degree
    const float rested = indicator.yaw;
    indicator.Update(0.1f, camera, axis);
    // Equal, not merely near: once at rest the arrow is left alone, so it cannot tremble around
    // the target.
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
    CWindIndicator indicator(wind, ball, AppServices{});

    // The ball already lies in the still zone and the camera outside it, yet the full wind of 4 is
    // reported: before the replay the ball's place does not count.
    indicator.Update(0.1f, {0, 10, -50}, {0, 0, 1});
    EXPECT_EQ(indicator.referenceWind, (Vec3{0, 0, 4}));
    const float spin = indicator.spin;
    ball.replayIndex = 3;
    indicator.Update(0.1f, {0, 10, -50}, {0, 0, 1});
    EXPECT_EQ(indicator.referenceWind, (Vec3{}));
    EXPECT_FALSE(indicator.IsShown());
    EXPECT_EQ(indicator.spin, spin); // no wind to show: the arrow stands
}

TEST(WindIndicator, TheArrowIsDrawnFromItsOwnCameraAndLeavesTheViewAsItWas)
{
    ModelRig<> rig;
    const auto draws = [&rig] {
        return rig.device.GetFrameStats().bufferDraws + rig.device.GetFrameStats().indexedDraws;
    };
    VModel* arrow = LoadModel(Resources(), "figure.pet");
    ASSERT_NE(arrow, nullptr);
    // SceneCamera is state that outlives this test, so the last line puts the identity back. The
    // odd translation lets the check after Render recognise the scene's own camera.
    SceneCamera() = Matrix43::Translation({5, 6, 7});
    rig.view.SetViewMatrix(SceneCamera());
    rig.view.SetFieldOfView(Radians(55));
    rig.view.SetViewportSize(800, 600);
    rig.view.SetNearFar(1, 5000);
    rig.view.UpdateProjection();
    const float fieldOfView = rig.view.FieldOfView();

    CWind wind;
    CBallState ball;
    CWindIndicator indicator(wind, ball, AppServices{});
    wind.SetStrength(0);
    indicator.Update(0.1f, {}, {0, 0, 1});
    indicator.Render(arrow, 700, 80, rig.view, false); // no wind to show
    EXPECT_EQ(draws(), 0);

    wind.SetFromVector({0, 0, 3});
    wind.ParseZone({{-10, -10, -10}, {10, 10, 10}}, "=3 0 60 normal", 0); // a rising wind at the camera
    for (const bool rising : {false, true}) {
        // The zone reaches 10 to each side of the origin: a camera at (0, 0, 100) misses it and
        // gets the level wind, one at the origin gets the rising wind.
        indicator.Update(0.5f, rising ? Vec3{} : Vec3{0, 0, 100}, {0, 0, 1});
        indicator.Render(arrow, 700, 80, rig.view, rising);
        const Matrix43 level = Matrix43::Rotation(Axis::Z, indicator.spin) * Matrix43::Rotation(Axis::Y, indicator.yaw);
        // Rotations do not commute, so the quarter turn about X must stand between spin and yaw.
        // Both angles are read after Update, so it does not matter that the second pass starts
        // from the first one's angles.
        const Matrix43 expected = rising ? Matrix43::Rotation(Axis::Z, indicator.spin) *
                                               Matrix43::Rotation(Axis::X, Radians(90)) *
                                               Matrix43::Rotation(Axis::Y, indicator.yaw)
                                         : level;
        for (int row = 0; row < 3; ++row) {
            EXPECT_NEAR((arrow->WorldMatrix()[row] - expected[row]).Length(), 0, 1e-5f) << rising << row;
        }
        EXPECT_EQ(rig.view.PendingCameraMatrix().translation, (Vec3{5, 6, 7}));
        EXPECT_FLOAT_EQ(rig.view.FieldOfView(), fieldOfView);
    }
    EXPECT_GT(draws(), 0);
    SceneCamera() = Matrix43::Identity();
}

TEST(WindIndicator, TheArrowStandsAtItsScreenPointInFrontOfTheRoundsPicture)
{
    EngineRig rig(FigureFiles());
    rig.View().SetNearFar(1, 5000, true);
    VModel* arrow = LoadModel(Resources(), "figure.pet");
    ASSERT_NE(arrow, nullptr);
    CWind wind;
    CBallState ball;
    wind.SetFromVector({3, 0, 0});
    CWindIndicator indicator(wind, ball, AppServices{});
    indicator.Update(0.02f, {0, 0, -100}, {0, 0, 1});
    indicator.Render(arrow, 640, 120, rig.View(), false);
    const VDib picture = rig.Capture();
    rig.KeepPicture("wind_indicator");

    const auto lit = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += RgbAt(picture, x, y) != 0;
        return count;
    };
    // The box reaches 20 pixels to each side of the point (640, 120) given to Render.
    EXPECT_GT(lit(620, 100, 660, 140), 5) << "the arrow (here a small figure) at its point";
    EXPECT_EQ(lit(0, 300, 800, 600), 0) << "nothing elsewhere";
}

} // namespace
