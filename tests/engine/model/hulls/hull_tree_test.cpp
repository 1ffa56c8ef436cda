/*
 * Sweeps spheres against convex hulls built from triangle lists and checks the share of the path
 * covered before the first touch. A hull tree answers from its plain list until Build is called
 * and from its nodes afterwards, so several tests run both ways and expect the same result. The
 * rest look at how planes are collected, how hulls are shared out among the octants, and what the
 * debug drawing shows.
 */
#include "engine/model/collision/hull_tree.h"
#include "support/engine/recording_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// The twelve triangles of a box, each facing out.
std::vector<Vec3> BoxTriangles(const BoundingBox& box)
{
    // The bits of k choose the larger bound: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // thus max x, min y, max z.
    const auto corner = [&](int k) {
        return Vec3{k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y, k & 4 ? box.max.z : box.min.z};
    };
    // Neighbours in a row differ in one bit, so each row walks round the rim of its face. In {0,
    // 2, 6, 4} bit 0 stays clear, which is the face at min x.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    std::vector<Vec3> points;
    for (const auto& face : kFaces) {
        std::array<Vec3, 4> q = {corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3])};
        // Wound so that the cross product points away from the centre.
        if (Vec3::Dot(Vec3::Cross(q[1] - q[0], q[2] - q[0]), q[0] - box.Center()) < 0)
            std::swap(q[1], q[3]);
        // Both triangles share the diagonal from q[0] to q[2] and keep one winding, so they lie in
        // the same plane.
        points.insert(points.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    return points;
}

BoundingBox Cube(const Vec3& centre, float half)
{
    return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}};
}

TEST(HullTree, ASphereStopsAtTheFaceItMeetsWithAndWithoutTheTree)
{
    // The sphere's radius is 1 and the box reaches 1 from the origin, so the centre stops 2 away.
    // Head on that is 8 of 20 units, or 0.4; from above it is 10 of 20, or 0.5. A result of 1
    // means the whole path was free, which also holds for a start inside the hull.
    const struct {
        const char* what;
        Vec3 start, delta;
        float expected;
        Vec3 normal;
    } cases[] = {
        {"head on", {-10, 0, 0}, {20, 0, 0}, 0.4f, {-1, 0, 0}},
        {"from above", {0.5f, 12, 0.5f}, {0, -20, 0}, 0.5f, {0, 1, 0}},
        {"starting inside", {0, 0, 0}, {5, 0, 0}, 1.0f, {}},
        {"alongside a face", {-2.5f, -10, 0}, {0, 20, 0}, 1.0f, {}},
        {"short of it", {-10, 0, 0}, {5, 0, 0}, 1.0f, {}},
        {"past a corner", {-10, 2.1f, 2.1f}, {20, 0, 0}, 1.0f, {}},
    };
    for (const bool built : {false, true}) {
        VHullTree tree;
        tree.AddHull(BoxTriangles(Cube({}, 1)));
        tree.AddHull(BoxTriangles(Cube({30, 30, 30}, 1)));
        if (built)
            tree.Build();
        for (const auto& c : cases) {
            // Filled with values no case expects, so a touch that leaves the plane unwritten shows
            // up.
            VHullPlane touched{{9, 9, 9}, 9};
            EXPECT_NEAR(tree.SweepSphere(c.start, c.delta, 1, &touched), c.expected, 1e-5) << c.what;
            if (c.expected < 1) {
                EXPECT_NEAR((touched.normal - c.normal).Length(), 0, 1e-5) << c.what;
                // A point p lies on a plane when dot(normal, p) + d is 0. The plane is that of the
                // hull's own face, not moved out by the radius: for the face at x = -1 the dot
                // product is 1, so d is -1.
                EXPECT_NEAR(touched.d, -1, 1e-5) << c.what;
            }
        }
    }
}

TEST(HullTree, HullsKeepTheirDistinctPlanesUpToThirtyTwo)
{
    VHullTree tree;
    std::vector<Vec3> cube = BoxTriangles(Cube({}, 1));
    EXPECT_TRUE(VHullTree::IsConvex(cube));
    // Two degenerate triangles give one zero plane, which never rejects a touch.
    cube.insert(cube.end(), {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}});
    tree.AddHull(cube);
    EXPECT_EQ(tree.HullAt(0).planes.size(), 7u);
    EXPECT_NEAR(tree.SweepSphere({-10, 0, 0}, {20, 0, 0}, 1), 0.4f, 1e-5);

    // Forty faces of a prism, each its own plane.
    std::vector<Vec3> prism;
    for (int i = 0; i < 40; ++i) {
        const float a0 = static_cast<float>(i) * 2 * kPi / 40, a1 = static_cast<float>(i + 1) * 2 * kPi / 40;
        const Vec3 p0{std::cos(a0), std::sin(a0), 0}, p1{std::cos(a1), std::sin(a1), 0};
        prism.insert(prism.end(), {p0, p1, p1 + Vec3{0, 0, 1}});
    }
    tree.AddHull(prism);
    EXPECT_EQ(tree.HullAt(1).planes.size(), VHullTree::kMaxPlanes);

    VHullPlane outside;
    std::vector<Vec3> dent = BoxTriangles(Cube({}, 1));
    // One triangle shrunk to a point, 2 above the top face at z = 1.
    dent.push_back({0, 0, 3});
    dent.insert(dent.end(), {{0, 0, 3}, {0, 0, 3}});
    EXPECT_FALSE(VHullTree::IsConvex(dent, &outside));
    EXPECT_GT(Vec3::Dot(outside.normal, {0, 0, 3}) + outside.d, 0.001f);
}

TEST(HullTree, StraddlersStayAtTheirNodeAndTheOthersGoToTheirOctants)
{
    // The boxes span -2 to 2 and -1 to 3 on each axis, so a split anywhere in their overlap cuts
    // both.
    VHullTree overlapping;
    overlapping.AddHull(BoxTriangles(Cube({0, 0, 0}, 2)));
    overlapping.AddHull(BoxTriangles(Cube({1, 1, 1}, 2)));
    overlapping.Build();
    ASSERT_NE(overlapping.Root(), nullptr);
    EXPECT_EQ(overlapping.Root()->kept.size(), 2u);
    EXPECT_EQ(overlapping.Root()->childMask, 0);

    VHullTree apart;
    apart.AddHull(BoxTriangles(Cube({-5, -5, -5}, 1)));
    apart.AddHull(BoxTriangles(Cube({5, 5, 5}, 1)));
    apart.Build();
    ASSERT_NE(apart.Root(), nullptr);
    EXPECT_TRUE(apart.Root()->kept.empty());
    EXPECT_EQ(apart.Root()->childMask, 0x81) << "octants 0 and 7";
    EXPECT_EQ(VHullTree::Depth(*apart.Root()), 2);
    EXPECT_EQ(VHullTree::OctantOf(VHullTree::SideCode(Cube({5, 5, 5}, 1), {})), 7);
    // This box reaches from -1 to 1 in x and straddles the split there; 8, one past the last
    // octant, stands for that.
    EXPECT_EQ(VHullTree::OctantOf(VHullTree::SideCode(Cube({0, 5, 5}, 1), {})), 8);
}

TEST(HullTree, AListThatNoSplitDividesStaysAtItsNode)
{
    // Two flat squares in the plane x = 0: once the split has moved out of them in y and z, both fall into one
    // octant again and again.
    VHullTree tree;
    const std::vector<Vec3> square = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 0}, {0, 1, 1}, {0, 0, 1}};
    tree.AddHull(square);
    tree.AddHull(square);
    tree.Build();
    ASSERT_NE(tree.Root(), nullptr);
    EXPECT_EQ(VHullTree::Depth(*tree.Root()), 1);
    EXPECT_EQ(tree.Root()->kept.size(), 2u);
    // The square faces +x, and the centre stops at x = 0.5 after 4.5 of 10 units.
    EXPECT_NEAR(tree.SweepSphere({5, 0.5f, 0.5f}, {-10, 0, 0}, 0.5f), 0.45f, 1e-5) << "from the side it faces";
}

TEST(HullTree, TheTreeFindsWhatThePlainListFinds)
{
    uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525 + 1013904223;
        // The upper 24 bits fit a float exactly, so the result is at least 0 and below 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    VHullTree plain, tree;
    for (int i = 0; i < 300; ++i) {
        const std::vector<Vec3> hull = BoxTriangles(Cube({next() * 100, next() * 20, next() * 100}, 0.5f + next() * 3));
        plain.AddHull(hull);
        tree.AddHull(hull);
    }
    tree.Build();
    int touches = 0;
    for (int i = 0; i < 500; ++i) {
        const Vec3 start{next() * 100, next() * 20, next() * 100};
        const Vec3 delta{next() * 40 - 20, next() * 10 - 5, next() * 40 - 20};
        const float radius = next() * 2;
        const float expected = plain.SweepSphere(start, delta, radius);
        // Compared exactly: the tree may leave out hulls that cannot matter, but must not change
        // the arithmetic for those it tests.
        ASSERT_EQ(tree.SweepSphere(start, delta, radius), expected) << "sweep " << i;
        touches += expected < 1;
    }
    // Without enough touches the loop would mostly compare 1 with 1 and prove little.
    EXPECT_GT(touches, 50);
    EXPECT_GT(VHullTree::Depth(*tree.Root()), 2);
}

TEST(HullTree, TheDebugDrawingShowsWhatTheLastQueriesVisitedOnce)
{
    RecordingRig rig;
    VHullTree tree;
    tree.AddHull(BoxTriangles(Cube({0, 0, 50}, 2)));
    tree.AddHull(BoxTriangles(Cube({1, 1, 51}, 2)));
    tree.Build();
    tree.DrawDebug(rig.view);
    EXPECT_TRUE(rig.TakeDraws().empty()) << "nothing was queried";

    tree.SweepSphere({-10, 0, 50}, {20, 0, 0}, 1);
    tree.DrawDebug(rig.view);
    const std::vector<RecordedDraw> drawn = rig.TakeDraws();
    // The root's box, then both hulls (each face draws its four edges).
    ASSERT_EQ(drawn.size(), 3u * 24);
    EXPECT_EQ(drawn.front().vertices.at(0).colour, VHullTree::kNodeColour);
    EXPECT_EQ(drawn.back().vertices.at(0).colour, VHullTree::kHullColour);
    tree.DrawDebug(rig.view);
    EXPECT_TRUE(rig.TakeDraws().empty()) << "the marks were cleared";
}

} // namespace
