/*
 * Checks the aiming grid laid on the ground from the ball towards the pin: its size, when it is
 * hidden, which cell holds the hole, which cells a rolling ball marks and how slope markers lean.
 * The tests set the ball, club and pin first and then send the aim, which lays the grid out from
 * them. Update afterwards works out the points, the hole's cell, the marks and the visibility.
 * Columns count along the aim and rows across it.
 */
#include "round/shot/grid.h"

#include "aim_rig.h"
#include "round/data/grid_messages.h"
#include "round/data/scene_camera.h"

#include <gtest/gtest.h>

namespace {

// The grid is bound to the course, clubs and round of AimRig, a base class and therefore built
// before the grid member and destroyed after it.
struct GridTest : testing::Test, AimRig {
    explicit GridTest(float fall = 0) : AimRig(kFairwayTexture, fall)
    {
        grid.Bind(*course.world, clubs);
        grid.TakeRound(round);
        // The scene camera is shared by the whole program, so a place left by an earlier test
        // could otherwise hide this grid.
        SceneCamera().translation = {};
    }
    void PinAt(float z)
    {
        round.CurrentHole()->pinPosition = {0, 0, z};
        round.players[0].ballPosition = course.ball->position;
    }
    void SetAim(float aim) { grid.OnMessage({PM_SET_AIM, &aim}); }

    CGrid grid;
};

TEST_F(GridTest, TheLayoutFollowsTheLieTheClubAndTheDistanceToThePin)
{
    // From lie 1 the driver's grid turns far at a pin distance of 128, where the spacing doubles
    // from 6.4 to 12.8; at 127 it is still near. With lie 2 it stays near even at 300.
    const struct {
        const char* what;
        uint8_t lie;
        int club;
        float pin;
        int rows, columns;
        float spacing;
    } cases[] = {
        {"putting with 1PT", 2, CClubSet::kFirstPutter, 50, 6, 11, 6.4f},
        {"putting with 2PT", 2, CClubSet::kFirstPutter + 1, 50, 10, 11, 3.2f},
        {"near with 1PT", 1, CClubSet::kFirstPutter, 50, 6, 21, 6.4f},
        {"near with a driver", 1, 0, 127, 8, 16, 6.4f},
        {"a driver on the green", 2, 0, 300, 8, 16, 6.4f},
        {"far", 1, 0, 128, 10, 11, 12.8f},
    };
    for (const auto& c : cases) {
        course.ball->lie = c.lie;
        clubs.SelectClub(c.club);
        clubs.longPutt = 0;
        PinAt(c.pin);
        SetAim(0);
        EXPECT_EQ(grid.Rows(), c.rows) << c.what;
        EXPECT_EQ(grid.Columns(), c.columns) << c.what;
        EXPECT_FLOAT_EQ(grid.Spacing(), c.spacing) << c.what;
        EXPECT_EQ((grid.flags & CGrid::kFarMode) != 0, c.spacing == 12.8f) << c.what;
        int32_t columns = 0;
        float spacing = 0;
        grid.OnMessage(MakeMessage<PM_GRID_GET_SIZE>(&spacing, &columns));
        EXPECT_EQ(columns, c.columns) << c.what;
    }
}

TEST_F(GridTest, AGridFartherThan320FromTheCameraIsHiddenAndAHoleBeyondItsEdgeIsNotLit)
{
    course.ball->lie = 2;
    PinAt(300); // far beyond a near grid's 15 cells of 6.4
    SetAim(0);
    // The height of 50 does not count: with it the distance would be about 324 and the grid would
    // be hidden.
    SceneCamera().translation = {320, 50, 0};
    grid.Update(0.02f);
    EXPECT_FALSE(grid.flags & CGrid::kHiddenByDistance) << "exactly 320 is still shown";
    // No cell holds the hole, yet holeComputed is set, so -1 is a finished result and not a
    // pending one.
    EXPECT_EQ(grid.holeColumn, -1);
    EXPECT_TRUE(grid.holeComputed);

    SceneCamera().translation = {320.5f, 0, 0};
    grid.Update(0.02f);
    EXPECT_TRUE(grid.flags & CGrid::kHiddenByDistance);

    SceneCamera().translation = {};
    PinAt(20);
    // The hole's cell was already computed for the old pin, so the aim is sent again to lay the
    // grid out anew.
    SetAim(0);
    grid.Update(0.02f);
    EXPECT_EQ(grid.holeColumn, 3); // 20 / 6.4
    EXPECT_EQ(grid.holeRow, 3);    // just right of the middle: rows / 2 - 1
}

TEST_F(GridTest, TheRollingBallMarksTheCellsItCrossesTruncatedTowardsTheFirst)
{
    PinAt(50);
    SetAim(0);
    grid.Update(0.02f);
    const Vec3 first = grid.Point(0, 0).position;
    const float s = grid.Spacing();
    grid.OnMessage(MakeMessage<PM_GRID_MARK_PATH>(true));
    course.ball->motion = kBallRolling;

    // The offset of -0.6 cells truncates to 0 and still marks the first cell; rounding down would
    // give -1. Below, -1.2 truncates to -1, outside the grid, and nothing is marked.
    course.ball->position = first + Vec3{0.5f * s, 0, -0.6f * s}; // behind the first point, by less than a cell
    grid.Update(0.02f);
    EXPECT_TRUE(grid.Point(0, 0).marked);

    // Clears the mark made above, which would otherwise fail the loop over all cells.
    grid.Reset();
    grid.OnMessage(MakeMessage<PM_GRID_MARK_PATH>(true));
    course.ball->position = first + Vec3{0.5f * s, 0, -1.2f * s};
    grid.Update(0.02f);
    for (int c = 0; c < grid.Columns(); ++c) {
        for (int r = 0; r < grid.Rows(); ++r)
            EXPECT_FALSE(grid.Point(c, r).marked) << c << ", " << r;
    }

    grid.OnMessage(MakeMessage<PM_GRID_HIDE>());
    EXPECT_FALSE(grid.flags & CGrid::kHiddenByRequest) << "not hidden while the path is marked";
    grid.OnMessage(MakeMessage<PM_GRID_MARK_PATH>(false));
    grid.OnMessage(MakeMessage<PM_GRID_HIDE>());
    EXPECT_TRUE(grid.flags & CGrid::kHiddenByRequest);
}

// The same fixture on ground that falls by 0.1 towards +x.
struct SlopedGridTest : GridTest {
    SlopedGridTest() : GridTest(0.1f) {}
};

TEST_F(SlopedGridTest, ASlopeMarkerLeansTowardsTheLowerSide)
{
    PinAt(50);
    SetAim(0); // along +z, across +x, where the ground falls
    grid.Update(0.02f);
    const float s = grid.Spacing();
    const GridPoint& point = grid.Point(2, 1);
    EXPECT_NEAR(point.marker.z - point.position.z, 0.5f * s, 1e-3f) << "level along the aim: the cell's middle";
    // Half a cell to the middle plus the 0.45 limit makes 0.95 of the spacing.
    EXPECT_NEAR(point.marker.x - point.position.x, 0.95f * s, 1e-3f) << "pushed to the limit of 0.45 downhill";
    EXPECT_LT(point.marker.y, point.position.y);
}

} // namespace
