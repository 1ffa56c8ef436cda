/*
 * Answers where a point lies on a hole and which record fits a name, a texture handle or a place,
 * by walking the layout's lists in order. The look-ups return pointers into those vectors, so
 * adding or removing records can leave them dangling. The boundary tests work in x and z:
 * ClipToOutline asks IsInsidePath first and, for a point outside, has ClipToPath find the crossed
 * edge and EdgeDistance measure the way to it. IsOutOfBounds needs the collision world to be set,
 * and MaterialFor needs IndexMaterials to run after `materials` is filled.
 */
#include "round/sim/hole_layout.h"

#include "base/scan.h"
#include "base/text.h"
#include "round/sim/course_collision.h"
#include "round/sim/sim_math.h"

namespace {

// Returns the first match in list order, so a later record with the same name is not reached.
template <class Record, class Name>
const Record* FindNamed(const std::vector<Record>& records, std::string_view name, Name nameOf)
{
    // Keeps an empty name from matching a record that has no name itself.
    if (name.empty())
        return nullptr;
    for (const Record& record : records) {
        if (EqualsNoCase(nameOf(record), name))
            return &record;
    }
    return nullptr;
}

/// Quadrants around a point: 1 (x > T.x, z > T.z), 2 (x <= T.x, z > T.z), 3 (both at most), 4 (x > T.x, z <= T.z).
int Quadrant(const Vec3& p, const Vec3& t)
{
    // The numbers run once around t, from +x toward +z, so IsInsidePath can read a difference of
    // two as quarter turns.
    if (p.z > t.z)
        return p.x > t.x ? 1 : 2;
    return p.x > t.x ? 4 : 3;
}

constexpr std::string_view kCameraKey = "*cam";

} // namespace

const HolePlacement* HoleLayout::FindPlacement(std::string_view name) const
{
    return FindNamed(placements, name, [](const HolePlacement& p) { return p.name.View(); });
}

const HoleMarker* HoleLayout::FindGroup(std::string_view name) const
{
    return FindNamed(markers, name, [](const HoleMarker& m) { return m.name.View(); });
}

const HolePath* HoleLayout::FindPath(std::string_view name) const
{
    return FindNamed(paths, name, [](const HolePath& p) { return p.name.View(); });
}

const HoleArea* HoleLayout::FindArea(std::string_view text) const
{
    for (const HoleArea& area : areas) {
        if (Contains(area.name.View(), text))
            return &area;
    }
    return nullptr;
}

const HoleArea* HoleLayout::FindAreaAt(const Vec3& point) const
{
    for (const HoleArea& area : areas) {
        if (area.Contains(point))
            return &area;
    }
    return nullptr;
}

const HoleArea* HoleLayout::FindCameraZone(const Vec3& point) const
{
    for (const HoleArea& area : areas) {
        // The box test comes first, so names are searched just for areas that hold the point.
        if (area.Contains(point) && Contains(area.name.View(), kCameraKey))
            return &area;
    }
    return nullptr;
}

const HolePlacement* HoleLayout::FindZoneCamera(const HoleArea& zone) const
{
    std::string camera;
    // When the scan leaves `camera` empty, FindPlacement turns the empty name into null.
    ScanKeyValue(zone.name.View(), kCameraKey, "%s", &camera);
    return FindPlacement(camera);
}

void HoleLayout::IndexMaterials()
{
    // Without this, a second call would keep indices of the previous hole's materials.
    materialMap.clear();
    // Two records of one texture share its handle: the later one's class applies.
    for (size_t i = 0; i < materials.size(); ++i)
        materialMap.insert_or_assign(materials[i].textureHandle & kMaterialKeyMask, static_cast<int>(i));
}

const HoleMaterial* HoleLayout::MaterialFor(uint32_t textureHandle) const
{
    if (materials.empty())
        return nullptr;
    // Handles 0x805 and 0x1805 both give key 0x005 and so share one entry.
    const auto found = materialMap.find(textureHandle & kMaterialKeyMask);
    const size_t index = found != materialMap.end() ? static_cast<size_t>(found->second) : 0;
    // The size check covers a map that is older than a shortened `materials`.
    return index < materials.size() ? &materials[index] : &materials[0];
}

const SurfaceClass& HoleLayout::GetSurfaceClass(int index) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const SurfaceClass kNeutral{};
    return surfaceClasses ? surfaceClasses->Get(index) : kNeutral;
}

int HoleLayout::FindSurfaceClassIndex(std::string_view textureName) const
{
    return surfaceClasses ? surfaceClasses->FindIndex(textureName) : -1;
}

bool HoleLayout::IsOutOfBounds(const Vec3& point) const
{
    for (const HolePath& path : paths) {
        // The point must pass all boundary paths: inside each Outline and OutsideOut path and
        // outside each InsideOut path. A path with fewer than 3 points holds nothing, so it puts
        // every point out in the first case and none in the second.
        switch (path.kind) {
        case HolePathKind::Outline:
        case HolePathKind::OutsideOut:
            if (!IsInsidePath(path, point))
                return true;
            break;
        case HolePathKind::InsideOut:
            if (IsInsidePath(path, point))
                return true;
            break;
        default: break;
        }
    }
    if (!m_collision)
        return true;
    const int triangle = m_collision->FindGround(point);
    if (triangle < 0)
        return true;
    // The index is used after the test for a negative answer, which stands for no ground.
    const int surface = m_collision->TerrainTriangles()[static_cast<size_t>(triangle)].surfaceClass;
    return GetSurfaceClass(surface).pass & SurfaceClass::kOutOfBounds;
}

// Adds up the quarter turns that the path makes around the point. For the square (1,1), (-1,1),
// (-1,-1), (1,-1) around the origin the quadrants are 1, 2, 3, 4 and the sum is 4; seen from (5,0)
// they are 2, 2, 3, 3 and the sum is 0.
bool HoleLayout::IsInsidePath(const HolePath& path, const Vec3& point)
{
    const size_t count = path.points.size();
    if (count < 3)
        return false;
    int sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& self = path.points[i];
        const Vec3& next = path.points[(i + 1) % count];
        int d = Quadrant(next, point) - Quadrant(self, point);
        // Opposite quadrants lie on different sides of the point's row, so self.z - next.z is not
        // 0 in the division.
        if (d == 2 || d == -2) {
            // Passes the point diagonally: which side of it does the edge cross the point's row?
            const float x = next.x - (self.x - next.x) * (next.z - point.z) / (self.z - next.z);
            // From quadrant 1 to 3, a crossing at larger x passes through 4, which is two quarters
            // backward: 2 becomes -2.
            if (x > point.x)
                d = -d;
        } else if (d == 3) {
            // From quadrant 1 to 4 is one quarter backward, not three forward; the next case is
            // its mirror.
            d = -1;
        } else if (d == -3) {
            d = 1;
        }
        sum += d;
    }
    // Either direction of the path's points is accepted, but exactly one full turn is required.
    return sum == 4 || sum == -4;
}

// Tells from the first edge which way the path turns as seen from q. With q at the origin, (-1,1)
// to (1,1) gives 2 and true; the reverse order gives -2 and false.
bool HoleLayout::PathOrientation(const HolePath& path, const Vec3& q)
{
    if (path.points.size() < 2)
        return false;
    const Vec3& p0 = path.points[0];
    const Vec3& p1 = path.points[1];
    return (p1.x - q.x) * (p0.z - q.z) - (p1.z - q.z) * (p0.x - q.x) > 0;
}

// Splits the triangle of the origin and the edge's two ends along the ray and equates the areas.
// The ends must lie on opposite sides of the ray, since the angles carry no sign. For ends (-3,4)
// and (3,4) with the ray along z, a = b = 5 and both sines are 0.6, so 25 * 0.96 / 6 = 4.
float HoleLayout::EdgeDistance(const Vec3& toFirst, const Vec3& toSecond, const Vec3& direction)
{
    const Vec3 first{toFirst.x, 0, toFirst.z};
    const Vec3 second{toSecond.x, 0, toSecond.z};
    const Vec3 ray = Vec3{direction.x, 0, direction.z}.Normalized();
    const float alpha = sim::Acos(Vec3::Dot(first.Normalized(), ray));
    const float gamma = sim::Acos(Vec3::Dot(second.Normalized(), ray));
    const float a = first.Length(), b = second.Length();
    const float denominator = a * sim::Sin(alpha) + b * sim::Sin(gamma);
    if (IsNearZero(denominator))
        return a; // The ray runs along the edge's end point.
    return a * b * sim::Sin(alpha + gamma) / denominator;
}

Vec3 HoleLayout::ClipToPath(const HolePath& path, const Vec3& point, const Vec3& reference)
{
    const Vec3 d{point.x - reference.x, 0, point.z - reference.z};
    const float length = d.Length();
    // A point right above or below the reference gives no direction and would divide by 0 at the
    // end.
    if (IsNearZero(length))
        return reference;
    const bool orientation = PathOrientation(path, reference);
    const auto cross = [&d](const Vec3& s) { return d.z * s.x - d.x * s.z; };
    // Stays at the full length when no edge is crossed, which leaves the point's x and z as they
    // were.
    float distance = length;
    const size_t count = path.points.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec3 si = path.points[i] - reference;
        const Vec3 sj = path.points[(i + 1) % count] - reference;
        // With both ends ahead of the reference, a crossing cannot lie on the line's backward
        // half.
        if (Vec3::Dot(d, si) < 0 || Vec3::Dot(d, sj) < 0)
            continue;
        // The sign of `cross` tells the side of the line that an end lies on. The orientation
        // picks the change of side that counts, so an edge running the other way is passed over.
        const bool crosses = orientation ? cross(si) < 0 && cross(sj) > 0 : cross(si) > 0 && cross(sj) < 0;
        if (crosses) {
            distance = EdgeDistance(si, sj, d);
            break;
        }
    }
    // The result is not pushed past the point. It takes the reference's height, because d has no
    // height part.
    const float along = distance < length ? distance : length;
    return reference + d * (along / length);
}

Vec3 HoleLayout::ClipToOutline(const Vec3& point, const Vec3& reference) const
{
    // With `cameraPath` set, the outline is not tried, even if no camera path is found.
    const HolePathKind wanted = cameraPath ? HolePathKind::Camera : HolePathKind::Outline;
    for (const HolePath& path : paths) {
        if (path.kind != wanted)
            continue;
        // The first path of the wanted kind decides; later ones of that kind are not looked at.
        return IsInsidePath(path, point) ? point : ClipToPath(path, point, reference);
    }
    return point;
}
