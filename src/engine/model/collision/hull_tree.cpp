/*
 * Stops a moving sphere at convex hulls, each kept as a set of planes and a box. AddHull collects
 * hulls, Build sorts them into an octree, and SweepSphere walks it with the box around the whole
 * path, passing the best share so far from hull to hull so that only an earlier touch replaces it.
 * Without a tree SweepSphere tries the hulls one after another; once there is one, hulls added
 * later are not found until Build runs again. The nodes point to hulls that m_hulls owns. Queries
 * also leave marks, which DrawDebug shows and clears.
 */
#include "engine/model/collision/hull_tree.h"

#include "engine/core/render/render_view.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kZeroNormal = 0.00001f;
constexpr float kSamePlane = 0.001f;
// Puts a moved split just clear of a hull's edge, so that the hull lies wholly on one side.
constexpr float kSplitNudge = 0.0001f;
constexpr uint8_t kInsideCode = 0x3F;
constexpr std::array<uint8_t, 8> kOctantMasks = {0x15, 0x16, 0x19, 0x1A, 0x25, 0x26, 0x29, 0x2A};

VHullPlane PlaneOf(const Vec3& p0, const Vec3& p1, const Vec3& p2)
{
    Vec3 n = Vec3::Cross(p1 - p0, p2 - p0);
    // A triangle without area gets a zero normal and a zero offset. Every point is then at
    // distance 0 from its plane, so in SweepHull it neither stops a sphere nor rules out a touch.
    if (std::fabs(n.x) <= kZeroNormal && std::fabs(n.y) <= kZeroNormal && std::fabs(n.z) <= kZeroNormal)
        n = {};
    else
        n = n * (1 / n.Length());
    return {n, -Vec3::Dot(n, p0)};
}

// The triangles of one flat face give the same plane up to rounding. Merging them leaves a box of
// 12 triangles with 6 planes.
bool IsSamePlane(const VHullPlane& a, const VHullPlane& b)
{
    return std::fabs(a.normal.x - b.normal.x) < kSamePlane && std::fabs(a.normal.y - b.normal.y) < kSamePlane &&
           std::fabs(a.normal.z - b.normal.z) < kSamePlane && std::fabs(a.d - b.d) < kSamePlane;
}

/// The box that a sphere of radius `r` passes through on its way from `s` along `v`, worked out once a query. A hull
/// whose box it misses (touching counts as meeting) cannot stop the sphere: on each axis this is the reach test of
/// both ends of the path.
BoundingBox SweptBox(const Vec3& s, const Vec3& v, float r)
{
    const Vec3 end = s + v;
    const Vec3 reach = {r, r, r};
    return {Vec3{std::min(s.x, end.x), std::min(s.y, end.y), std::min(s.z, end.z)} - reach,
            Vec3{std::max(s.x, end.x), std::max(s.y, end.y), std::max(s.z, end.z)} + reach};
}

bool MayReach(const BoundingBox& box, const BoundingBox& swept)
{
    // Bitwise, so that the six tests cost no branches.
    return (swept.max.x >= box.min.x) & (swept.min.x <= box.max.x) & (swept.max.y >= box.min.y) &
           (swept.min.y <= box.max.y) & (swept.max.z >= box.min.z) & (swept.min.z <= box.max.z);
}

/// Whether a side code has a bit of each axis: one test rather than one for each axis.
bool MeetsOnEveryAxis(unsigned code)
{
    constexpr unsigned kLowBits = 0x15;
    // The shift folds the upper bit of each pair onto the lower one. 0x26 has a bit in all three
    // pairs and passes; 0x22 has none for y and fails.
    return ((code | code >> 1) & kLowBits) == kLowBits;
}

bool Straddles(const BoundingBox& box, int axis, float split)
{
    return box.min[axis] < split && split < box.max[axis];
}

} // namespace

VHullTree::VHullTree() = default;
VHullTree::~VHullTree() = default;

bool VHullTree::IsConvex(std::span<const Vec3> points, VHullPlane* out)
{
    // Every triangle is tested against all points, so the cost grows with the square of their
    // number. The triangles must be wound so that their normals point outwards. Adding 2 to t,
    // rather than taking 2 from the size, keeps short or empty lists from wrapping around.
    for (size_t t = 0; t + 2 < points.size(); t += 3) {
        const VHullPlane plane = PlaneOf(points[t], points[t + 1], points[t + 2]);
        for (const Vec3& point : points)
            if (Vec3::Dot(plane.normal, point) + plane.d > kConvexTolerance) {
                if (out)
                    *out = plane;
                return false;
            }
    }
    return true;
}

void VHullTree::AddHull(std::span<const Vec3> points)
{
    // A hull that is not convex is kept all the same; its planes then cut off more than it covers.
    IsConvex(points);
    auto hull = std::make_unique<Hull>();
    // Planes beyond kMaxPlanes are dropped. The hull then reaches farther than its triangles,
    // while its box still comes from the points alone.
    for (size_t t = 0; t + 2 < points.size() && hull->planes.size() < kMaxPlanes; t += 3) {
        const VHullPlane plane = PlaneOf(points[t], points[t + 1], points[t + 2]);
        const auto same = [&](const VHullPlane& kept) { return IsSamePlane(kept, plane); };
        if (std::none_of(hull->planes.begin(), hull->planes.end(), same))
            hull->planes.push_back(plane);
    }
    if (!points.empty()) {
        hull->box = {points[0], points[0]};
        for (const Vec3& point : points)
            hull->box.Include(point);
    }
    AddItem(std::move(hull));
}

void VHullTree::AddItem(std::unique_ptr<Hull> hull)
{
    // The first hull sets the bounds outright, so that whatever they held before does not widen
    // them.
    if (m_hulls.empty())
        m_bounds = hull->box;
    else
        m_bounds.Include(hull->box);
    m_hulls.push_back(std::move(hull));
}

void VHullTree::Build()
{
    HullList all;
    for (const auto& hull : m_hulls)
        all.push_back(hull.get());
    m_root = BuildNode(all);
}

uint8_t VHullTree::SideCode(const BoundingBox& box, const Vec3& point)
{
    uint8_t code = 0;
    // Each axis has two bits, the lower for reaching below the point and the upper for reaching
    // above it. With the point at x = 2, a box from 0 to 4 gives 3 and one from 3 to 4 gives 2.
    // Merely touching the point sets no bit.
    for (int axis = 0; axis < 3; ++axis) {
        if (box.min[axis] < point[axis])
            code |= static_cast<uint8_t>(1 << (2 * axis));
        if (box.max[axis] > point[axis])
            code |= static_cast<uint8_t>(2 << (2 * axis));
    }
    return code;
}

int VHullTree::OctantOf(uint8_t sideCode)
{
    // Gives 0 to 7 for a box on one side of the split on every axis, and 8 for one that reaches
    // across it on any. Below in x, above in y and below in z gives binary 010, octant 2.
    int octant = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const int bits = (sideCode >> (2 * axis)) & 3;
        if (bits == 3)
            return 8;
        // Only the low bit: the box lies below the split; otherwise at or above it.
        if (bits != 1)
            octant |= 1 << axis;
    }
    return octant;
}

std::unique_ptr<VHullTree::Node> VHullTree::BuildNode(const HullList& hulls)
{
    if (hulls.empty())
        return nullptr;

    auto node = std::make_unique<Node>();
    Vec3 sum;
    for (const Hull* hull : hulls)
        sum += hull->box.Center();
    // The mean of the centres is only a first guess. If all hulls straddle it on all three axes it
    // is kept, and they all stay in this node.
    node->split = sum * (1.0f / static_cast<float>(hulls.size()));
    const auto inside = [&](const Hull* hull) { return SideCode(hull->box, node->split) == kInsideCode; };
    if (!std::all_of(hulls.begin(), hulls.end(), inside))
        ImproveSplit(node->split, hulls);

    std::array<HullList, 9> lists;
    // The split must be final by now: the lists, the stored side codes and later queries all
    // measure against it.
    for (const Hull* hull : hulls)
        lists[static_cast<size_t>(OctantOf(SideCode(hull->box, node->split)))].push_back(hull);

    // A list that lands whole in one octant would be divided the same way for ever: it stays here.
    const bool undivided = std::any_of(lists.begin(), lists.begin() + 8,
                                       [&](const HullList& list) { return list.size() == hulls.size(); });
    const auto keep = [&](const Hull* hull) { node->kept.push_back({SideCode(hull->box, node->split), hull}); };
    if (undivided) {
        // Such a hull need not reach across the split, so its code would turn queries away from it on some axis:
        // it is kept as if it straddled on all three, and only its box decides.
        for (const Hull* hull : hulls)
            node->kept.push_back({kInsideCode, hull});
        return node;
    }
    std::for_each(lists[8].begin(), lists[8].end(), keep);
    for (size_t i = 0; i < 8; ++i) {
        // Each list is shorter than the one this node was given, since the undivided case has
        // returned above. That is what ends the recursion.
        node->children[i] = BuildNode(lists[i]);
        if (node->children[i])
            node->childMask |= static_cast<uint8_t>(1 << i);
    }
    return node;
}

void VHullTree::ImproveSplit(Vec3& split, const HullList& hulls)
{
    // The axes are treated one by one. On each, the split may move to just outside the nearest
    // edge of a hull that straddles it.
    for (int axis = 0; axis < 3; ++axis) {
        const float at = split[axis];
        bool found = false;
        float candidate = at;
        size_t straddling = 0;
        for (const Hull* hull : hulls) {
            if (!Straddles(hull->box, axis, at))
                continue;
            ++straddling;
            const float low = hull->box.min[axis], high = hull->box.max[axis];
            // The nearer edge of the hull is taken: with the split at 5, a hull from 4 to 9
            // proposes 3.9999 rather than 9.0001.
            const float value = at - low < high - at ? low - kSplitNudge : high + kSplitNudge;
            if (!found || std::fabs(value - at) < std::fabs(candidate - at))
                candidate = value;
            found = true;
        }
        if (!found)
            continue;
        const size_t after = static_cast<size_t>(std::count_if(
            hulls.begin(), hulls.end(), [&](const Hull* hull) { return Straddles(hull->box, axis, candidate); }));
        // Moving the split can make it cut other hulls instead, so it moves only if strictly fewer
        // straddle it afterwards.
        if (after < straddling)
            split[axis] = candidate;
    }
}

float VHullTree::SweepSphere(const Vec3& start, const Vec3& delta, float radius, VHullPlane* touched) const
{
    const BoundingBox swept = SweptBox(start, delta, radius);
    // A result of 1 means that the whole way is free, and `touched` is then left as it was.
    if (m_hulls.empty() || !MayReach(m_bounds, swept))
        return 1.0f;
    if (m_root)
        return QueryNode(*m_root, swept, start, delta, radius, touched, 1.0f);
    float best = 1.0f;
    for (const auto& hull : m_hulls)
        if (MayReach(hull->box, swept))
            best = SweepHull(start, delta, radius, touched, *hull, best);
    return best;
}

float VHullTree::QueryNode(const Node& node, const BoundingBox& box, const Vec3& start, const Vec3& delta, float radius,
                           VHullPlane* touched, float best) const
{
    // The marks are for the debug drawing alone; they change nothing a query returns.
    node.queried = true;
    const uint8_t code = SideCode(box, node.split);
    for (const Node::Kept& kept : node.kept) {
        // The hull and the path must reach a common side of the split on every axis. This cheap
        // test comes before the comparison of the boxes.
        if (MeetsOnEveryAxis(kept.sideCode & code) && MayReach(kept.hull->box, box)) {
            best = SweepHull(start, delta, radius, touched, *kept.hull, best);
            kept.hull->queried = true;
        }
    }
    // A child is entered only if the path reaches its side on all three axes. A path wholly below
    // the split in x thus skips the four octants above it.
    for (size_t i = 0; i < 8; ++i)
        if (node.children[i] && (code & kOctantMasks[i]) == kOctantMasks[i])
            best = QueryNode(*node.children[i], box, start, delta, radius, touched, best);
    return best;
}

float VHullTree::SweepHull(const Vec3& start, const Vec3& delta, float radius, VHullPlane* touched, const Hull& hull,
                           float best)
{
    const Vec3 end = start + delta;
    for (size_t i = 0; i < hull.planes.size(); ++i) {
        const VHullPlane& plane = hull.planes[i];
        // Taking off the radius moves the plane outwards, so that the sphere can be handled as a
        // point. This relies on the unit normals from PlaneOf.
        const float a = Vec3::Dot(plane.normal, start) + plane.d - radius;
        const float b = Vec3::Dot(plane.normal, end) + plane.d - radius;
        // With both ends in front of one plane the whole path is, and the hull cannot be met.
        if (a > 0 && b > 0)
            return best;
        // Only a crossing from front to back counts, so a sphere that starts inside is not held.
        // Asking for a > b also keeps the division below from being 0 / 0 when the path runs
        // within the plane.
        if (!(a >= 0 && b <= 0 && a > b))
            continue;
        // Distances of 3 before and -1 after give 3 / 4 = 0.75 of the way.
        const float t = a / (a - b);
        if (t >= best)
            continue;
        const Vec3 q = start + delta * t;
        bool inside = true;
        // The point must lie behind all other planes too, or the path crosses this one beside the
        // hull. The crossed plane itself is left out, since rounding could put the point just in
        // front of it.
        for (size_t j = 0; j < hull.planes.size() && inside; ++j)
            inside = j == i || Vec3::Dot(hull.planes[j].normal, q) + hull.planes[j].d - radius <= 0;
        if (inside) {
            if (touched)
                *touched = plane;
            return t;
        }
    }
    return best;
}

int VHullTree::Depth(const Node& node)
{
    int deepest = 0;
    for (const auto& child : node.children)
        if (child)
            deepest = std::max(deepest, Depth(*child));
    // A node without children has depth 1.
    return 1 + deepest;
}

void VHullTree::DrawDebug(VRenderView& view)
{
    if (m_root)
        DrawNode(view, m_bounds, *m_root, 0);
}

void VHullTree::DrawNode(VRenderView& view, const BoundingBox& box, Node& node, int depth)
{
    if (node.queried) {
        DrawBox(view, box, kNodeColour, 0);
        // Cleared once drawn, so that the next drawing shows only the queries made since this one.
        node.queried = false;
    }
    for (auto kept = node.kept.rbegin(); kept != node.kept.rend(); ++kept) {
        const Hull& hull = *kept->hull;
        if (hull.queried) {
            hull.queried = false;
            DrawBox(view, hull.box, kHullColour, 0);
        }
    }
    for (size_t i = 0; i < 8; ++i) {
        if (!node.children[i])
            continue;
        BoundingBox childBox;
        for (int axis = 0; axis < 3; ++axis) {
            const float corner = (i >> axis) & 1 ? box.max[axis] : box.min[axis];
            // The child takes the part of the box between the split and its own corner: for a box
            // from 0 to 10 split at 4, the upper child gets 4 to 10. ImproveSplit can push the
            // split past the edge of the box, and min and max keep the child's box in order even
            // then.
            childBox.min[axis] = std::min(node.split[axis], corner);
            childBox.max[axis] = std::max(node.split[axis], corner);
        }
        DrawNode(view, childBox, *node.children[i], depth + 1);
    }
}

void VHullTree::DrawBox(VRenderView& view, const BoundingBox& box, uint32_t colour, float inflate)
{
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {3, 2, 6, 7}, {1, 3, 7, 5}, {2, 0, 4, 6}};
    std::array<Vec3, 8> corners;
    for (size_t k = 0; k < 8; ++k)
        for (int axis = 0; axis < 3; ++axis)
            corners[k][axis] = (k >> axis) & 1 ? box.max[axis] + inflate : box.min[axis] - inflate;
    // Each face is drawn as a closed loop. For k = 0 the index (k + 3) % 4 is 3, which joins the
    // last corner to the first. Neighbouring faces share their edges, so each of the 12 is drawn
    // twice.
    for (const auto& face : kFaces)
        for (int k = 0; k < 4; ++k)
            view.DrawLine3D(corners[static_cast<size_t>(face[(k + 3) % 4])], colour,
                            corners[static_cast<size_t>(face[k])], colour, 0);
}
