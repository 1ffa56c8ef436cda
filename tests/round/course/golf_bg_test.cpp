#include "round/course/golf_bg.h"

#include <gtest/gtest.h>

namespace {

Vec3 Raise(const Vec3& p, bool)
{
    return {p.x, 100.0f, p.z};
}

TEST(FlyoverPath, ClosesOverTheHoleAndBackToTheTee)
{
    const Vec3 tee{0, 5, 0};
    const struct {
        std::vector<Vec3> route;
        size_t points;
    } cases[] = {
        {{{0, 0, 100}, {0, 0, 200}, {50, 0, 300}}, 21},
        {{{0, 0, 300}}, 17}, // one point: the turn at the pin collapses onto its side point
    };
    for (const auto& c : cases) {
        int draws = 0;
        const std::vector<Vec3> path = BuildFlyoverPath(c.route, tee, Raise, [&] { return ++draws; });
        ASSERT_EQ(path.size(), c.points);
        EXPECT_EQ(draws, 2);
        EXPECT_NEAR((path.front() - path.back()).Length(), 0, 1e-3f) << "the path is closed";
        // Control points alternate with the midpoints between them.
        for (size_t i = 3; i < path.size(); i += 2) {
            EXPECT_NEAR((path[i - 1] - (path[i - 2] + path[i]) * 0.5f).Length(), 0, 1e-3f) << i;
        }
        EXPECT_EQ(path[1], (Vec3{0, 100, 0})) << "the tee, raised";
    }
    // An odd first draw turns the pin's side point one way, an even one the other.
    const std::vector<Vec3> route = {{0, 0, 100}, {0, 0, 200}};
    const auto odd = BuildFlyoverPath(route, tee, Raise, [] { return 1; });
    const auto even = BuildFlyoverPath(route, tee, Raise, [] { return 2; });
    EXPECT_NEAR(odd[5].x, 30.0f, 1e-3f);
    EXPECT_NEAR(even[5].x, -30.0f, 1e-3f);
}

} // namespace
