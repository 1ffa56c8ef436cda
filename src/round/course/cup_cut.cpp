/*
 * Cuts a many-sided round opening into the terrain meshes at the pin and builds the mesh that
 * lines it. The pin is brought into the terrain's model space, a closed circle is laid around it
 * in the ground plane, and the triangles it overlaps are replaced by new ones that fill the space
 * between their corners and the circle. New vertices and triangles gather per mesh and are written
 * back only after all meshes have passed the 16-bit vertex limit, so a cut that fails changes
 * nothing. The wall takes its heights from copies of the old triangles, and the floor lies at one
 * depth below it.
 */
#include "round/course/cup_cut.h"

#include "base/color.h"
#include "engine/model/frame/mesh.h"
#include "round/course/terrain_patch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Compared with a sine: triangles whose first corner is narrower than about 0.06 degrees, or wider
// than 180 degrees less that, are too thin to cut.
constexpr float kTurnEpsilon = 0.001f;
// A distance in the terrain's model space. Points closer than this to a line count as on it, and
// points closer than this to each other count as one.
constexpr float kLineEpsilon = 0.001f;
// Measured in model space from the first point of the rim.
constexpr float kFloorDepth = 1.0f;
// Rows of the cup's texture as fractions of its height: 1/64, 58/64 and 62/64.
constexpr float kWallTopV = 0.015625f, kWallFloorV = 0.90625f, kFloorV = 0.96875f;
constexpr float kTwoPi = 2 * kPi;

/// A point in the ground plane (x, z).
struct Flat {
    float x = 0, z = 0;
    Flat operator-(const Flat& o) const { return {x - o.x, z - o.z}; }
    Flat operator+(const Flat& o) const { return {x + o.x, z + o.z}; }
    Flat operator*(float k) const { return {x * k, z * k}; }
    float Length() const { return std::sqrt(x * x + z * z); }
    Flat Unit() const
    {
        const float length = Length();
        // Two equal points give a zero direction instead of a division by zero. Turn is then 0,
        // which the inside tests reject.
        return length > 0 ? Flat{x / length, z / length} : Flat{};
    }
};

Flat FlatOf(const Vec3& v)
{
    return {v.x, v.z};
}

// Positive when b lies anticlockwise of a, with x to the right and z up: (1, 0) and (0, 1) give 1.
float Cross(const Flat& a, const Flat& b)
{
    return a.x * b.z - a.z * b.x;
}

float Dot(const Flat& a, const Flat& b)
{
    return a.x * b.x + a.z * b.z;
}

/// The turn from the edge a -> b to the point p, on unit directions.
float Turn(const Flat& a, const Flat& b, const Flat& p)
{
    // The result is the sine of the angle at a, whatever the lengths: a = (0, 0), b = (1, 0) and p
    // = (1, 1) give about 0.707.
    return Cross((b - a).Unit(), (p - a).Unit());
}

/// A terrain triangle that the circle touches.
struct CutTriangle {
    // Counts in m_meshes and in m_cuts alike; the triangle's own indices start at triangle * 3.
    size_t mesh = 0;
    size_t triangle = 0;
    std::array<Flat, 3> corners;
    std::array<Vec3, 3> positions;
    float turn = 0;         ///< Its own turn; the sign says which way its corners run.
    std::vector<Flat> ring; ///< The circle clipped to it, without the closing point.
};

// The point must lie on the same side of all three edges as the triangle's inside. Comparing with
// the triangle's own turn makes this work for corners that run either way. A point on an edge is
// outside.
bool StrictlyInside(const std::array<Flat, 3>& t, float turn, const Flat& p)
{
    for (int k = 0; k < 3; ++k) {
        const float side = Turn(t[k], t[(k + 1) % 3], p);
        if (side == 0 || (side > 0) != (turn > 0))
            return false;
    }
    return true;
}

bool InsideCircle(const std::vector<Flat>& circle, float turn, const Flat& p)
{
    // Stops one short because the list repeats its first point at the end. The test holds for
    // convex outlines only, which the circle is.
    for (size_t j = 0; j + 1 < circle.size(); ++j) {
        const float side = Turn(circle[j], circle[j + 1], p);
        if (side == 0 || (side > 0) != (turn > 0))
            return false;
    }
    return true;
}

// Twice the signed area of the triangle a, b, p, not scaled to unit length. The sign alone matters
// to Crosses; RaiseCircle divides by the edge's length to get a distance.
float Side(const Flat& a, const Flat& b, const Flat& p)
{
    return Cross(b - a, p - a);
}

bool Crosses(const Flat& a, const Flat& b, const Flat& c, const Flat& d)
{
    // Each segment must have the other's ends strictly on opposite sides, so segments that merely
    // touch or lie on one line do not cross. (0, 0)-(2, 2) and (0, 2)-(2, 0) give 4, -4, -4, 4 and
    // cross.
    const float s1 = Side(a, b, c), s2 = Side(a, b, d), s3 = Side(c, d, a), s4 = Side(c, d, b);
    return ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0));
}

/// The line through an edge as a x + b z + c, negative on the side of the triangle's third corner.
struct EdgeLine {
    float a = 0, b = 0, c = 0;
    // The signed distance from the line, because (a, b) has unit length.
    float At(const Flat& p) const { return a * p.x + b * p.z + c; }
};

EdgeLine LineOf(const Flat& from, const Flat& to, const Flat& other)
{
    const Flat normal = Flat{to.z - from.z, from.x - to.x}.Unit();
    EdgeLine line{normal.x, normal.z, -(normal.x * from.x + normal.z * from.z)};
    // Turned so that the third corner is on the negative side, whichever way the corners run. For
    // the edge (0, 0)-(1, 0) with the third corner (0, 1), a point (0, 2) gives -2 and (0, -0.5)
    // gives 0.5.
    if (line.At(other) > 0)
        line = {-line.a, -line.b, -line.c};
    return line;
}

// Cuts a convex ring along one line and keeps the negative side. The ring is open here: the modulo
// joins its last point to the first, so a repeated closing point must not be passed in.
std::vector<Flat> ClipRing(const std::vector<Flat>& ring, const EdgeLine& line)
{
    std::vector<Flat> out;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Flat& s = ring[i];
        const Flat& e = ring[(i + 1) % ring.size()];
        const float ds = line.At(s), de = line.At(e);
        // A point up to the epsilon beyond the line still counts as in, so rounding does not
        // nibble at points that lie on it.
        const bool sIn = ds <= kLineEpsilon, eIn = de <= kLineEpsilon;
        if (sIn)
            out.push_back(s);
        const bool sOn = std::fabs(ds) <= kLineEpsilon, eOn = std::fabs(de) <= kLineEpsilon;
        // No point is added when an end lies on the line, for that end is kept itself. Otherwise
        // the distances have opposite signs and the divisor is not 0: ds = -3 and de = 1 cut the
        // edge at 0.75.
        if (sIn != eIn && !sOn && !eOn)
            out.push_back(s + (e - s) * (ds / (ds - de)));
    }
    // Points that the clip put on top of each other.
    std::vector<Flat> distinct;
    for (const Flat& p : out) {
        if (distinct.empty() || (p - distinct.back()).Length() > kLineEpsilon)
            distinct.push_back(p);
    }
    // The first and the last point are neighbours as well, which the loop above does not compare.
    while (distinct.size() > 1 && (distinct.front() - distinct.back()).Length() <= kLineEpsilon)
        distinct.pop_back();
    return distinct;
}

/// Weights on the triangle in the ground plane: u for the second corner, w for the third.
Barycentric FlatWeights(const CutTriangle& t, const Flat& p)
{
    const Flat e1 = t.corners[1] - t.corners[0], e2 = t.corners[2] - t.corners[0], d = p - t.corners[0];
    const float determinant = Cross(e1, e2);
    // Seen from above the triangle would be a line. FindTouched has already dropped such
    // triangles, so this guards the division.
    if (determinant == 0)
        return {};
    return {Cross(d, e2) / determinant, Cross(e1, d) / determinant};
}

// Outside the triangle this goes on along its plane, which RaiseCircle relies on for points that
// lie a hair beyond a side.
float HeightOn(const CutTriangle& t, const Flat& p)
{
    return FlatWeights(t, p).Mix(t.positions[0].y, t.positions[1].y, t.positions[2].y);
}

/// How far inside the triangle a point is, by its smallest weight; negative outside.
float Inset(const CutTriangle& t, const Flat& p)
{
    const Barycentric w = FlatWeights(t, p);
    // The weights 0.2 and 0.3 leave 0.5 for the first corner, so the inset is 0.2.
    return std::min({w.u, w.w, 1 - w.u - w.w});
}

/// What the cut makes of one mesh.
struct MeshCut {
    // One flag for each of the mesh's old triangles.
    std::vector<bool> removed;
    std::vector<PatchVertex> added;
    std::vector<uint16_t> triangles; ///< Numbers past the mesh's vertices are `added`.
};

class CupCutter {
public:
    CupCutter(std::span<VMesh* const> meshes, const CupCutInput& input) : m_meshes(meshes), m_input(input) {}

    // Meant to run once for each cutter, since m_circle and m_wall are appended to and not
    // cleared.
    std::unique_ptr<VMesh> Cut();

private:
    void FindTouched();
    void Triangulate(CutTriangle& t);
    uint16_t NewVertex(const CutTriangle& t, const Flat& p);
    void Emit(const CutTriangle& t, uint16_t a, uint16_t b, uint16_t c);
    void RaiseCircle();
    std::unique_ptr<VMesh> CupMesh() const;

    std::span<VMesh* const> m_meshes;
    CupCutInput m_input;
    // From world to model space. The meshes' positions are in model space, so the pin and the
    // light are brought there.
    Matrix43 m_toModel;
    Vec3 m_centre;
    float m_radius = 0;
    std::vector<Flat> m_circle; ///< Closed: the last point repeats the first.
    std::vector<Vec3> m_wall;   ///< The circle with its heights, after the cut.
    // After FindTouched these are candidates; Cut then keeps those whose ring has at least three
    // points, and the later steps count on that.
    std::vector<CutTriangle> m_touched;
    std::vector<MeshCut> m_cuts;
};

void CupCutter::FindTouched()
{
    // The circle is built with z falling as the angle grows, so its turn is negative; taking the
    // sign from its own points spares InsideCircle that knowledge.
    const float circleTurn = Turn(m_circle[0], m_circle[1], m_circle[2]);
    for (size_t m = 0; m < m_meshes.size(); ++m) {
        const VMesh& mesh = *m_meshes[m];
        for (size_t tri = 0; tri < mesh.indices.size() / 3; ++tri) {
            CutTriangle t;
            t.mesh = m;
            t.triangle = tri;
            for (size_t k = 0; k < 3; ++k) {
                t.positions[k] = mesh.positions[mesh.indices[tri * 3 + k]];
                t.corners[k] = FlatOf(t.positions[k]);
            }
            const Vec3 normal =
                Vec3::Cross(t.positions[2] - t.positions[1], t.positions[0] - t.positions[1]).Normalized();
            // Only ground that faces up is cut. Walls, undersides and nearly upright faces under
            // or over the cup stay whole.
            if (normal.y < 0.001f)
                continue;
            t.turn = Turn(t.corners[0], t.corners[1], t.corners[2]);
            if (std::fabs(t.turn) < kTurnEpsilon)
                continue;
            // Three tests are needed. The first finds a triangle that holds part of the circle,
            // the second a small one inside the circle, and the third one that the circle passes
            // through with no point of either inside the other.
            bool touched = false;
            for (size_t j = 0; j + 1 < m_circle.size() && !touched; ++j)
                touched = StrictlyInside(t.corners, t.turn, m_circle[j]);
            for (size_t k = 0; k < 3 && !touched; ++k)
                touched = InsideCircle(m_circle, circleTurn, t.corners[k]);
            for (size_t j = 0; j + 1 < m_circle.size() && !touched; ++j) {
                for (size_t k = 0; k < 3 && !touched; ++k)
                    touched = Crosses(m_circle[j], m_circle[j + 1], t.corners[k], t.corners[(k + 1) % 3]);
            }
            if (touched)
                m_touched.push_back(t);
        }
    }
}

uint16_t CupCutter::NewVertex(const CutTriangle& t, const Flat& p)
{
    const VMesh& mesh = *m_meshes[t.mesh];
    const Barycentric weights = FlatWeights(t, p);
    const Vec3 position{p.x, weights.Mix(t.positions[0].y, t.positions[1].y, t.positions[2].y), p.z};
    MeshCut& cut = m_cuts[t.mesh];
    // Triangles of one mesh that share a side produce the same points, and reusing them keeps the
    // surface joined. With 100 vertices in the mesh, the third added one gets the number 102.
    for (size_t i = 0; i < cut.added.size(); ++i) {
        if (Vec3::NearlyEqual(cut.added[i].position, position))
            return uint16_t(mesh.VertexCount() + i);
    }
    cut.added.push_back(InterpolateWith(mesh, t.triangle, weights, position));
    // A number past 16 bits would wrap here, but Cut then finds the mesh too large and gives up
    // before changing it.
    return uint16_t(mesh.VertexCount() + cut.added.size() - 1);
}

void CupCutter::Emit(const CutTriangle& t, uint16_t a, uint16_t b, uint16_t c)
{
    const VMesh& mesh = *m_meshes[t.mesh];
    const MeshCut& cut = m_cuts[t.mesh];
    const auto at = [&](uint16_t v) {
        return FlatOf(v < mesh.VertexCount() ? mesh.positions[v] : cut.added[v - mesh.VertexCount()].position);
    };
    // Below, the area is compared with the product of the two edge lengths, so the limit is on the
    // sine of the angle and does not depend on size. Repeated vertices make both sides 0 and are
    // dropped as well.
    const float turn = Cross(at(b) - at(a), at(c) - at(a));
    // Slivers on the triangle's own sides cover nothing.
    if (std::fabs(turn) <= 1e-5f * (at(b) - at(a)).Length() * (at(c) - at(a)).Length())
        return;
    // The new triangles face the way the one they replace did.
    if ((turn > 0) != (t.turn > 0))
        std::swap(b, c);
    m_cuts[t.mesh].triangles.insert(m_cuts[t.mesh].triangles.end(), {a, b, c});
}

// The triangle less the convex ring inside it: each ring edge is fanned to the corner that lies farthest beyond it,
// and where that corner changes from one edge to the next, the corners passed are bridged at the ring point between.
void CupCutter::Triangulate(CutTriangle& t)
{
    // Works on a copy, as the order may be reversed below.
    std::vector<Flat> ring = t.ring;
    // Both the ring and the corners run anticlockwise in (x, z) from here on.
    float area = 0;
    // The sum is twice the signed area. Rings cut from the circle run clockwise, so it is normally
    // negative and the reversal takes place.
    for (size_t i = 0; i < ring.size(); ++i)
        area += Cross(ring[i], ring[(i + 1) % ring.size()]);
    if (area < 0)
        std::reverse(ring.begin(), ring.end());
    const VMesh& mesh = *m_meshes[t.mesh];
    std::array<uint16_t, 3> corner{};
    std::array<Flat, 3> flat{};
    for (size_t k = 0; k < 3; ++k) {
        corner[k] = mesh.indices[t.triangle * 3 + k];
        flat[k] = t.corners[k];
    }
    // The numbers and the flat points are swapped together, so that corner[k] and flat[k] stay the
    // same corner.
    if (t.turn < 0) {
        std::swap(corner[1], corner[2]);
        std::swap(flat[1], flat[2]);
    }
    std::vector<uint16_t> points;
    // points[i] is the vertex for ring[i]; the loops below rely on the two running in step.
    for (const Flat& p : ring)
        points.push_back(NewVertex(t, p));

    const size_t n = ring.size();
    const auto farthest = [&](size_t edge, int previous) {
        const Flat a = ring[edge], b = ring[(edge + 1) % n];
        // For an anticlockwise ring this is the edge turned to face away from the inside: the edge
        // (1, 0) gives (0, -1).
        const Flat outward{b.z - a.z, a.x - b.x};
        float best = -1e30f;
        for (int k = 0; k < 3; ++k)
            best = std::max(best, Dot(flat[size_t(k)] - a, outward));
        // Of corners that tie, the first one on from the previous edge's, so that the sweep never turns back.
        const float tie = std::max(1e-5f, std::fabs(best) * 1e-4f);
        for (int step = 0; step < 3; ++step) {
            // After corner 2 the order of trial is 2, 0, 1. The first edge has no predecessor and
            // tries 0, 1, 2.
            const int k = previous < 0 ? step : (previous + step) % 3;
            if (Dot(flat[size_t(k)] - a, outward) >= best - tie)
                return k;
        }
        return 0;
    };
    // The sweep starts at the edge whose corner stands out most clearly, so that ties cannot turn it back.
    size_t start = 0;
    float clearest = -1;
    for (size_t edge = 0; edge < n; ++edge) {
        const Flat a = ring[edge], b = ring[(edge + 1) % n];
        const Flat outward{b.z - a.z, a.x - b.x};
        std::array<float, 3> reach{};
        for (size_t k = 0; k < 3; ++k)
            reach[k] = Dot(flat[k] - a, outward);
        std::sort(reach.begin(), reach.end());
        // The clearness is the gap between the two corners that reach farthest: reaches of 1, 4
        // and 9 give 5.
        if (reach[2] - reach[1] > clearest) {
            clearest = reach[2] - reach[1];
            start = edge;
        }
    }
    std::vector<int> assigned(n);
    int previous = -1;
    for (size_t step = 0; step < n; ++step) {
        // Goes once round the ring from the chosen edge, each edge taking the corner of the one
        // before it as its starting point.
        const size_t edge = (start + step) % n;
        previous = assigned[edge] = farthest(edge, previous);
    }
    for (size_t edge = 0; edge < n; ++edge) {
        const size_t next = (edge + 1) % n;
        const Flat a = ring[edge], b = ring[next];
        const int c = assigned[edge];
        // A ring edge that lies on the triangle's own side has no corner beyond it and gets no
        // fan.
        if (Cross(b - a, flat[size_t(c)] - a) < 0)
            Emit(t, corner[size_t(c)], points[next], points[edge]);
        // If the corner goes from 0 to 2, this adds the triangles 0, 1, point and 1, 2, point. A
        // ring of four points well inside the triangle gives four fans and three bridges, seven
        // triangles in all.
        for (int k = c; k != assigned[next]; k = (k + 1) % 3)
            Emit(t, corner[size_t(k)], corner[size_t((k + 1) % 3)], points[next]);
    }
}

void CupCutter::RaiseCircle()
{
    // Extra points where the circle crosses the sides of the triangles it cuts, so that the wall follows the ground.
    std::vector<Flat> points;
    for (size_t j = 0; j + 1 < m_circle.size(); ++j) {
        const Flat a = m_circle[j], b = m_circle[j + 1];
        points.push_back(a);
        std::vector<float> crossings;
        for (const CutTriangle& t : m_touched) {
            for (size_t k = 0; k < 3; ++k) {
                const Flat c = t.corners[k], d = t.corners[(k + 1) % 3];
                // Signed distances of the two ends from the side's line. The side has a length,
                // because triangles with coinciding corners did not pass FindTouched.
                const float sa = Side(c, d, a) / (d - c).Length(), sb = Side(c, d, b) / (d - c).Length();
                // An end that lies on the line is a wall point already, and ends on the same side
                // mean no crossing.
                if (std::fabs(sa) < kLineEpsilon || std::fabs(sb) < kLineEpsilon || (sa > 0) == (sb > 0))
                    continue;
                // The share of the way from a to b: distances of 1 and -3 give 0.25.
                const float s = sa / (sa - sb);
                const Flat p = a + (b - a) * s;
                // The line has no ends but the side does, so the crossing counts only between c
                // and d.
                const float along = Dot(p - c, d - c) / Dot(d - c, d - c);
                if (along >= 0 && along <= 1)
                    crossings.push_back(s);
            }
        }
        // The triangles come in no useful order, so the crossings are sorted along the circle's
        // edge. Neighbours report a shared side twice; the distance test below drops the repeat.
        std::sort(crossings.begin(), crossings.end());
        for (const float s : crossings) {
            const Flat p = a + (b - a) * s;
            if ((p - points.back()).Length() > kLineEpsilon)
                points.push_back(p);
        }
    }
    // Closes the list again, which CupMesh needs for the last piece of the wall.
    points.push_back(m_circle.back());
    for (const Flat& p : points) {
        float height = m_centre.y, best = -1e30f;
        for (const CutTriangle& t : m_touched) {
            // The triangle that holds the point most deeply gives the height. On a shared side
            // rounding can put the point slightly outside both neighbours, and the better one is
            // still chosen.
            const float inset = Inset(t, p);
            if (inset > best) {
                best = inset;
                height = HeightOn(t, p);
            }
        }
        m_wall.push_back({p.x, height, p.z});
    }
}

uint32_t ShadeChannel(uint32_t diffuse, uint32_t ambient, int shift, int lit)
{
    // A diffuse channel of 200 at lit 128 gives 100, and with an ambient of 60 the result is 160.
    // The limit of 255 keeps a bright sum from spilling into the next channel.
    const uint32_t value = (diffuse >> shift & 0xFF) * uint32_t(lit) / 256 + (ambient >> shift & 0xFF);
    return std::min<uint32_t>(value, 255) << shift;
}

std::unique_ptr<VMesh> CupCutter::CupMesh() const
{
    // The wall takes two vertices for each point, the upper one at 2 * i and the lower one at 2 *
    // i + 1; the last four are the floor's corners.
    const size_t n = m_wall.size();
    auto mesh = std::make_unique<VMesh>();
    mesh->positions = SharedArray<Vec3>(2 * n + 4);
    mesh->normals = SharedArray<Vec3>(2 * n + 4);
    mesh->baseColours = SharedArray<uint32_t>(2 * n + 4);
    mesh->uv = SharedArray<VTexCoord>(2 * n + 4);
    // Turned into model space, where the wall's normals are, and reversed so that it points at the
    // light.
    const Vec3 toLight = (-m_toModel.TransformVector(m_input.lightDirection)).Normalized();
    const uint32_t ambient = WithAlpha(m_input.ambient, 0xFF);
    // The floor is level, at a depth set by the first rim point alone, while the rim goes up and
    // down with the ground.
    const float floorY = m_wall[0].y - kFloorDepth;
    for (size_t i = 0; i < n; ++i) {
        // Level and pointing at the axis, since the wall is seen from inside the cup.
        const Vec3 normal = Vec3{m_centre.x - m_wall[i].x, 0, m_centre.z - m_wall[i].z}.Normalized();
        // acos covers half a turn, and the sign of z tells which half. The clamp catches a value
        // just past 1 from rounding, for which acos would give no number.
        float angle = std::acos(std::clamp(-normal.x, -1.0f, 1.0f));
        if (normal.z < 0)
            angle = kTwoPi - angle;
        // The last point repeats the first and would get the angle 0, which would draw the whole
        // texture backwards across the last piece.
        if (i == n - 1)
            angle = kTwoPi;
        // Runs from 0 to 3, so the texture goes round the wall three times.
        const float u = angle / (kTwoPi / 3);
        const float light = Vec3::Dot(toLight, normal) * 255;
        uint32_t colour = ambient;
        // A part of the wall that faces away from the light keeps the ambient colour alone.
        if (light > 0) {
            const int lit = int(light);
            colour = 0xFF000000 | ShadeChannel(m_input.diffuse, m_input.ambient, 0, lit) |
                     ShadeChannel(m_input.diffuse, m_input.ambient, 8, lit) |
                     ShadeChannel(m_input.diffuse, m_input.ambient, 16, lit);
        }
        for (size_t k = 0; k < 2; ++k) {
            const size_t v = 2 * i + k;
            mesh->positions[v] = {m_wall[i].x, k == 0 ? m_wall[i].y : floorY, m_wall[i].z};
            mesh->normals[v] = normal;
            mesh->baseColours[v] = colour;
            mesh->uv[v] = {u, k == 0 ? kWallTopV : kWallFloorV};
        }
    }
    // A square around the circle, so its corners reach past the wall. Its four vertices share one
    // texture point, so the floor shows a single spot of the texture.
    const std::array<Flat, 4> floor = {Flat{-1, 1}, Flat{1, 1}, Flat{-1, -1}, Flat{1, -1}};
    for (size_t k = 0; k < 4; ++k) {
        const size_t v = 2 * n + k;
        mesh->positions[v] = {m_centre.x + floor[k].x * m_radius, floorY, m_centre.z + floor[k].z * m_radius};
        mesh->normals[v] = {0, 1, 0};
        mesh->baseColours[v] = ambient;
        mesh->uv[v] = {0, kFloorV};
    }
    std::vector<uint16_t> indices;
    // The closing point is in the list, so n points make n - 1 pieces of two triangles each.
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto v = uint16_t(2 * i);
        indices.insert(indices.end(),
                       {v, uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3)});
    }
    const auto f = uint16_t(2 * n);
    indices.insert(indices.end(),
                   {f, uint16_t(f + 1), uint16_t(f + 2), uint16_t(f + 2), uint16_t(f + 1), uint16_t(f + 3)});
    mesh->indices = SharedArray<uint16_t>(std::span<const uint16_t>(indices));
    // The light is already worked into the base colours above, so the lit ones start as a copy.
    mesh->litColours.assign(mesh->baseColours.begin(), mesh->baseColours.end());
    mesh->materialColour = kRgbMask;
    mesh->stateFlags = 0;
    mesh->opacity = 1.0f;
    mesh->ComputeCentre();
    return mesh;
}

std::unique_ptr<VMesh> CupCutter::Cut()
{
    const Matrix43& world = m_input.terrainWorld;
    // A placement that flattens space has no inverse and no cup.
    if (Vec3::Dot(world.xAxis, Vec3::Cross(world.yAxis, world.zAxis)) == 0)
        return nullptr;
    m_toModel = world.Inverse();
    m_centre = m_toModel.TransformPoint(m_input.pin);
    m_radius = 3 * m_input.ballRadius;
    // Written as a negation so that a radius that is not a number is refused too.
    if (!(m_radius > 0))
        return nullptr;
    for (int j = 0; j < kCupCirclePoints; ++j) {
        // A step is pi / 16, so 32 of them make a full turn.
        const float angle = float(j) * kPi * 0.0625f;
        m_circle.push_back({m_centre.x + m_radius * std::cos(angle), m_centre.z - m_radius * std::sin(angle)});
    }
    // Copied rather than computed, so that the circle closes exactly and no rounding gap is left
    // in the wall.
    m_circle.back() = m_circle.front();
    FindTouched();

    // Without the closing point, as ClipRing joins the ends itself.
    const std::vector<Flat> open(m_circle.begin(), m_circle.end() - 1);
    std::vector<CutTriangle> kept;
    for (CutTriangle& t : m_touched) {
        t.ring = open;
        // Clips the circle against the three sides in turn, each time passing the corner opposite
        // as the one to keep. It stops early once no area is left.
        for (size_t k = 0; k < 3 && t.ring.size() >= 3; ++k)
            t.ring = ClipRing(t.ring, LineOf(t.corners[k], t.corners[(k + 1) % 3], t.corners[(k + 2) % 3]));
        // Triangles that the circle barely grazes leave no ring and stay in the mesh whole.
        if (t.ring.size() >= 3)
            kept.push_back(std::move(t));
    }
    m_touched = std::move(kept);
    // There is no upward-facing ground around the pin to cut.
    if (m_touched.empty())
        return nullptr;

    m_cuts.resize(m_meshes.size());
    for (size_t m = 0; m < m_meshes.size(); ++m)
        m_cuts[m].removed.assign(m_meshes[m]->indices.size() / 3, false);
    for (CutTriangle& t : m_touched) {
        m_cuts[t.mesh].removed[t.triangle] = true;
        Triangulate(t);
    }
    RaiseCircle();
    // All meshes are checked before the first is changed; testing inside the commit loop could
    // leave one mesh cut and another not.
    for (size_t m = 0; m < m_meshes.size(); ++m) {
        VMesh& mesh = *m_meshes[m];
        if (mesh.VertexCount() + m_cuts[m].added.size() > 0xFFFF)
            return nullptr;
    }
    for (size_t m = 0; m < m_meshes.size(); ++m) {
        const MeshCut& cut = m_cuts[m];
        // A triangle wholly inside the circle yields no new triangles but does add its ring
        // points, so testing both lists makes sure that its removal is carried out.
        if (cut.added.empty() && cut.triangles.empty())
            continue;
        VMesh& mesh = *m_meshes[m];
        std::vector<uint16_t> indices;
        // The surviving triangles keep their order and the new ones follow. They may use numbers
        // past the old vertex count, so the added vertices go in together with them.
        for (size_t tri = 0; tri < cut.removed.size(); ++tri) {
            if (!cut.removed[tri])
                indices.insert(indices.end(), &mesh.indices[tri * 3], &mesh.indices[tri * 3] + 3);
        }
        indices.insert(indices.end(), cut.triangles.begin(), cut.triangles.end());
        CommitPatch(mesh, cut.added, indices);
    }
    return CupMesh();
}

} // namespace

// The meshes are changed in place when this succeeds. Null means that there was nothing to cut or
// no room, and they are as before. The caller owns the cup and has to give it its texture.
std::unique_ptr<VMesh> CutCupIntoTerrain(std::span<VMesh* const> meshes, const CupCutInput& input)
{
    return CupCutter(meshes, input).Cut();
}
