/*
 * Makes balls, rings and tubes as rows of hoops, and tells where a point of such a surface lies
 * and which way it faces. Point and Normal work from the hoops, so Place can turn and move a
 * finished shape by changing these. The hoops must follow each other in the direction of `a` x
 * `b`, because Normal finds the outside from that order. A ball or tube that is still open at an
 * end is narrowed to a tip by AppendEnd.
 */
#include "devkit/figures/surface.h"

#include <algorithm>

namespace {

constexpr int kRingHoops = 12;
constexpr int kHoopsPerKnot = 2;
constexpr int kHoopsPerEnd = 2;

float Share(int part, int whole)
{
    return static_cast<float>(part) / static_cast<float>(whole);
}

/// The Catmull-Rom curve, `t` of the way from `p1` to `p2`.
template <class Value>
Value Curve(Value p0, Value p1, Value p2, Value p3, float t)
{
    const Value square = p0 * 2 - p1 * 5 + p2 * 4 - p3;
    const Value cube = (p1 - p2) * 3 + p3 - p0;
    return p1 + (p2 - p0 + (square + cube * t) * t) * (t / 2);
}

struct PathPoint {
    Vec3 center;
    float radius;
    Binding binding;
};

std::vector<PathPoint> SmoothPath(const std::vector<TubeKnot>& knots)
{
    const int last = static_cast<int>(knots.size()) - 1;
    // Two knots make a straight line, which needs no points between. Four knots give 3 * 2 + 1 = 7
    // points, the last of them on the last knot itself.
    const int steps = last == 1 ? 1 : kHoopsPerKnot;
    const auto knot = [&](int i) -> const TubeKnot& { return knots[std::clamp(i, 0, last)]; };

    std::vector<PathPoint> path;
    for (int n = 0; n <= last * steps; ++n) {
        const int i = n / steps;
        const float t = Share(n % steps, steps);
        const TubeKnot &k0 = knot(i - 1), &k1 = knot(i), &k2 = knot(i + 1), &k3 = knot(i + 2);
        // The curve can swing below zero between thin knots: radii of 1, 0, 0, 1 give -0.125
        // halfway.
        path.push_back({Curve(k0.center, k1.center, k2.center, k3.center, t),
                        std::max(0.0f, Curve(k0.radius, k1.radius, k2.radius, k3.radius, t)),
                        {k1.bone, k2.bone, t}});
    }
    return path;
}

/// Closes a tube beyond its last hoop. `outwards` is 1 at the tube's end and -1 at its start.
void AppendEnd(std::vector<Hoop>& hoops, float outwards, float bulge)
{
    // A copy, because the pushes below may move the list in memory.
    const Hoop rim = hoops.back();
    if (rim.IsTip())
        return;
    const Vec3 reach = Vec3::Cross(rim.a.Normalized(), rim.b.Normalized()) * (outwards * bulge * rim.a.Length());
    for (int i = 1; i <= kHoopsPerEnd; ++i) {
        // The steps are 45 and 90 degrees: a hoop of 0.71 of the radius at 0.71 of the reach, then
        // a tip at the full reach.
        const float angle = Share(i, kHoopsPerEnd) * kPi / 2;
        hoops.push_back(
            {rim.center + reach * std::sin(angle), rim.a * std::cos(angle), rim.b * std::cos(angle), rim.binding});
    }
}

} // namespace

Vec3 Surface::Point(int hoop, int side) const
{
    const float angle = Share(side, sides) * 2 * kPi;
    // Odd sides lie deeper, and so does -1, which Normal asks for at side 0.
    const float size = side % 2 == 0 ? 1 : 1 - pleats;
    return hoops[hoop].center + (hoops[hoop].a * std::cos(angle) + hoops[hoop].b * std::sin(angle)) * size;
}

Vec3 Surface::Normal(int hoop, int side) const
{
    const int before = std::max(hoop - 1, 0);
    const int after = std::min(hoop + 1, static_cast<int>(hoops.size()) - 1);
    // The points of a tip coincide and give no direction around it, so it faces away from the hoop
    // beside it.
    if (hoops[hoop].IsTip())
        return (hoops[hoop].center - hoops[hoop == 0 ? after : before].center).Normalized();
    const Vec3 around = Point(hoop, side + 1) - Point(hoop, side - 1);
    const Vec3 along = Point(after, side) - Point(before, side);
    return Vec3::Cross(around.Normalized(), along.Normalized()).Normalized();
}

void Surface::Place(const Matrix43& placement)
{
    for (Hoop& hoop : hoops) {
        hoop.center = placement.TransformPoint(hoop.center);
        hoop.a = placement.TransformVector(hoop.a);
        hoop.b = placement.TransformVector(hoop.b);
    }
}

std::vector<Hoop> BallHoops(const Vec3& radii, float share, int sides, int bone)
{
    const int steps = std::max(2, static_cast<int>(std::lround(static_cast<float>(sides) * share * 0.6f)));
    std::vector<Hoop> hoops;
    for (int i = 0; i <= steps; ++i) {
        const float angle = Share(i, steps) * share * kPi;
        const float size = std::sin(angle);
        hoops.push_back(
            {{0, radii.y * std::cos(angle), 0}, {radii.x * size, 0, 0}, {0, 0, radii.z * size}, {bone, bone}});
    }
    // Without any bulge the tip would lie in the centre of the rim, and Normal would find no
    // direction for it. A whole ball ends in a tip already and gets no end.
    constexpr float kAlmostFlat = 0.05f;
    AppendEnd(hoops, 1, kAlmostFlat);
    return hoops;
}

std::vector<Hoop> RingHoops(float radius, float thickness, int bone)
{
    std::vector<Hoop> hoops;
    // One hoop more than there are steps: the last lies on the first and closes the ring.
    for (int i = 0; i <= kRingHoops; ++i) {
        const float angle = Share(i, kRingHoops) * 2 * kPi;
        const Vec3 outwards{std::cos(angle), 0, std::sin(angle)};
        hoops.push_back({outwards * radius, outwards * thickness, {0, thickness, 0}, {bone, bone}});
    }
    return hoops;
}

std::vector<Hoop> TubeHoops(const std::vector<TubeKnot>& knots, const TubeStyle& style)
{
    const std::vector<PathPoint> path = SmoothPath(knots);
    std::vector<Hoop> hoops;
    // The width lies along x as far as it can, and is carried along the path without a twist.
    Vec3 width{1, 0, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 along = (path[std::min(i + 1, path.size() - 1)].center - path[i - (i > 0)].center).Normalized();
        // Removes the part of the last width that points along the path. On a path along x nothing
        // is left of the first width, hence the y axis below.
        width = (width - along * Vec3::Dot(width, along)).Normalized();
        if (width.IsNearZero())
            width = {0, 1, 0};
        const Vec3 depth = Vec3::Cross(along, width) * style.flatness;
        hoops.push_back({path[i].center, width * path[i].radius, depth * path[i].radius, path[i].binding});
        // The start is closed backwards from the first hoop. Reversing puts the tip first and the
        // rim last, where the next hoop joins on.
        if (i == 0) {
            AppendEnd(hoops, -1, style.ends);
            std::ranges::reverse(hoops);
        }
    }
    AppendEnd(hoops, 1, style.ends);
    return hoops;
}
