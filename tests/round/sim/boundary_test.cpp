/*
 * Tests the geometry of a hole's layout: points inside paths, out of bounds, clipping to an
 * outline and camera zones. Paths are drawn over x and z, and a path's name settles its kind and
 * with it the side that is out. The bounds test combines the paths with the ground found under the
 * point, so it needs a course with terrain, while the others work on a bare layout.
 */
#include "tests/support/round_sim/sim_course.h"

#include <gtest/gtest.h>

namespace {

HolePath Path(const char* name, std::vector<Vec3> points)
{
    HolePath path;
    path.name = name;
    // Taken from the name as the layout's own paths would need it: "course_ob" is out on its
    // outside and "pond_ib" on its inside.
    path.kind = PathKindOf(name);
    path.points = std::move(points);
    return path;
}

const std::vector<Vec3> kSquare = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};

TEST(Boundary, APathHoldsItsInsideWhicheverWayItRuns)
{
    const HolePath forward = Path("outline", kSquare);
    const HolePath backward = Path("outline", {kSquare.rbegin(), kSquare.rend()});
    const struct {
        Vec3 point;
        bool inside;
    } cases[] = {
        {{50, 0, 50}, true}, {{150, 0, 50}, false}, {{50, 0, -1}, false}, {{99, 0, 1}, true}, {{-1, 0, 50}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HoleLayout::IsInsidePath(forward, c.point), c.inside) << c.point.x << " " << c.point.z;
        EXPECT_EQ(HoleLayout::IsInsidePath(backward, c.point), c.inside) << c.point.x << " " << c.point.z;
    }
    // Two points enclose nothing, so even the middle of the line between them is not inside.
    EXPECT_FALSE(HoleLayout::IsInsidePath(Path("outline", {{0, 0, 0}, {1, 0, 1}}), {0.5f, 0, 0.5f}));
}

TEST(Boundary, PathsAndGroundDecideOutOfBounds)
{
    SimCourse course;
    // The small patch lies one unit above the fairway, which makes it the upper ground at (155,
    // 155).
    course.SetTerrain({GridMesh(
                           -200, -200, 200, 200, 4, 4, [](float, float) { return 0.0f; }, kFairwayTexture),
                       GridMesh(
                           150, 150, 160, 160, 1, 1, [](float, float) { return 1.0f; }, kOutTexture)});
    HoleLayout& layout = course.layout;
    EXPECT_FALSE(layout.IsOutOfBounds({50, 1, 50}));
    EXPECT_TRUE(layout.IsOutOfBounds({155, 2, 155})) << "out-of-bounds ground";
    EXPECT_TRUE(layout.IsOutOfBounds({500, 0, 50})) << "no ground";

    layout.paths.push_back(Path("course_ob", kSquare));
    layout.paths.push_back(Path("pond_ib", {{40, 0, 40}, {60, 0, 40}, {60, 0, 60}, {40, 0, 60}}));
    EXPECT_FALSE(layout.IsOutOfBounds({20, 1, 20}));
    // The point is inside both paths and has fairway under it; the inner path alone is enough to
    // put it out.
    EXPECT_TRUE(layout.IsOutOfBounds({50, 0, 50})) << "inside an island";
    // At x = 120 there is still fairway, which ends at 200, so the path is what decides.
    EXPECT_TRUE(layout.IsOutOfBounds({120, 0, 50})) << "outside the in-bounds line";
}

TEST(Boundary, ClipToOutlinePullsAPointBackTowardItsReference)
{
    HoleLayout layout;
    layout.paths.push_back(Path("outline", kSquare));
    const Vec3 inside{30, 7, 40};
    EXPECT_EQ(layout.ClipToOutline(inside, {50, 0, 50}), inside) << "a point inside stays, height and all";

    // The line from the reference at x = 50 to the point at x = 150 crosses the square's side at x
    // = 100.
    const Vec3 clipped = layout.ClipToOutline({150, 9, 50}, {50, 2, 50});
    EXPECT_NEAR(clipped.x, 100, 0.01f);
    EXPECT_NEAR(clipped.z, 50, 0.01f);
    EXPECT_FLOAT_EQ(clipped.y, 2) << "the reference's height";

    layout.paths.push_back(Path("camera", {{0, 0, 0}, {60, 0, 0}, {60, 0, 100}, {0, 0, 100}}));
    layout.cameraPath = true;
    // The outline would have stopped the point at 100.
    EXPECT_NEAR(layout.ClipToOutline({150, 0, 50}, {30, 0, 50}).x, 60, 0.01f) << "the camera path wins";
}

TEST(Boundary, PathNamesGiveTheirKinds)
{
    const struct {
        const char* name;
        HolePathKind kind;
    } cases[] = {{"outline", HolePathKind::Outline}, {"ob", HolePathKind::OutsideOut}, {"ib", HolePathKind::InsideOut},
                 {"auto1", HolePathKind::Auto},      {"camera", HolePathKind::Camera}, {"path", HolePathKind::None}};
    for (const auto& c : cases)
        EXPECT_EQ(PathKindOf(c.name), c.kind) << c.name;
}

} // namespace

TEST(CameraZones, TheFirstZoneHoldingThePointNamesItsCameraWithoutRegardToCase)
{
    HoleLayout layout;
    const auto area = [](const char* name, Vec3 min, Vec3 max) {
        HoleArea a;
        a.type = HoleArea::kScenery;
        a.name = name;
        a.box = {min, max};
        return a;
    };
    // The three areas overlap at (10, 10), where the sound area is passed over and the earlier of
    // the two camera zones wins.
    layout.areas = {area("sound birds 60", {0, 0, 0}, {100, 50, 100}), area("*cam Pond", {0, 0, 0}, {50, 50, 50}),
                    area("*cam nowhere", {0, 0, 0}, {100, 50, 100})};
    HolePlacement pond;
    pond.name = "POND";
    pond.eye = {20, 30, -40};
    layout.placements = {pond};

    EXPECT_EQ(layout.FindCameraZone({10, 1, 10}), &layout.areas[1]) << "the sound area is no camera zone";
    EXPECT_EQ(layout.FindCameraZone({80, 1, 80}), &layout.areas[2]);
    EXPECT_EQ(layout.FindCameraZone({200, 1, 10}), nullptr);
    // The zone says "Pond" and the placement "POND"; what follows "*cam " is matched without
    // regard to case.
    const HolePlacement* camera = layout.FindZoneCamera(layout.areas[1]);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->eye, pond.eye);
    // Finding a zone does not promise a camera: this one was returned above, so a caller has to
    // expect null here.
    EXPECT_EQ(layout.FindZoneCamera(layout.areas[2]), nullptr) << "a zone whose camera the hole lacks";
}
