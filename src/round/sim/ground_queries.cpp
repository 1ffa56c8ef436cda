// The ground and surface questions of the collision world.
#include "round/sim/course_collision.h"

#include "base/text.h"
#include "round/sim/sim_math.h"
#include "round/sim/sweep_geometry.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The height of a miss when the caller did not ask to keep the point. It lies so deep that
// GroundOfCandidates lifts it to the course floor.
constexpr float kNoGround = -100000.0f;

/// The ground of `p` on a triangle, tested in the x/z plane with the corners at p's height.
bool CoversPoint(const HoleTriangle& triangle, const Vec3& p)
{
    // Beyond its box a triangle with a plane holds no point; a degenerate one is left to the full test.
    const auto& c = triangle.corners;
    if (!triangle.normal.IsNearZero() &&
        ((p.x < c[0].x && p.x < c[1].x && p.x < c[2].x) || (p.x > c[0].x && p.x > c[1].x && p.x > c[2].x) ||
         (p.z < c[0].z && p.z < c[1].z && p.z < c[2].z) || (p.z > c[0].z && p.z > c[1].z && p.z > c[2].z)))
        return false;
    return sim::PointInTriangleXZ(p, c);
}

float HeightOn(const HoleTriangle& triangle, float x, float z)
{
    const Vec3& n = triangle.normal;
    return -(n.x * x + n.z * z + triangle.d) / n.y;
}

Vec3 UpwardNormal(const HoleTriangle& triangle)
{
    return triangle.doubleSided && triangle.normal.y < 0 ? -triangle.normal : triangle.normal;
}

// A point exactly on the border is outside, and the height is not looked at; callers compare it
// with the box's top themselves.
bool StrictlyInside(const BoundingBox& box, float x, float z)
{
    return x > box.min.x && x < box.max.x && z > box.min.z && z < box.max.z;
}

/// Wider than any rounding of a point's coordinates: a triangle whose box a point misses by less is still asked.
constexpr float kSpanMargin = 0.05f;
/// The probes of a segment lie at t from 0 to 1, give or take a rounding.
constexpr float kLowestT = -0.01f, kHighestT = 1.01f;

/// The span of t over which `origin + direction * t` lies between `low` and `high`, widened by the margin; empty
/// (first above second) when it never does.
std::array<float, 2> AxisSpan(float origin, float direction, float low, float high)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    low -= kSpanMargin;
    high += kSpanMargin;
    // So short a step moves no point across the margin.
    if (sim::Abs(direction) < 1e-6f)
        return origin >= low && origin <= high ? std::array{-kInfinity, kInfinity} : std::array{1.0f, 0.0f};
    // From 0 with a direction of 10, the range 2 to 4 is widened to 1.95 to 4.05 and gives t from
    // 0.195 to 0.405. A negative direction meets the high side first, hence the swap.
    const float a = (low - origin) / direction, b = (high - origin) / direction;
    return direction > 0 ? std::array{a, b} : std::array{b, a};
}

} // namespace

// Gathers the triangles under a whole segment once, with the stretch of t over which each can
// matter, so that GroundAlong can probe many points without a new search. The stored segment stays
// in force until the next call.
void CCourseCollision::CollectGroundAlong(const Vec3& origin, const Vec3& direction)
{
    // Without the pad a segment that runs along an axis would give a strip of no width.
    constexpr float kStripPad = 0.01f;
    const Vec3 end = origin + direction;
    const Vec3 pad{kStripPad, 0, kStripPad};
    CollectGroundStrip(Vec3{std::min(origin.x, end.x), 0, std::min(origin.z, end.z)} - pad,
                       Vec3{std::max(origin.x, end.x), 0, std::max(origin.z, end.z)} + pad);
    m_alongOrigin = origin;
    m_alongDirection = direction;
    m_alongTriangles.clear();
    m_alongSpans.clear();
    for (int i = 0; i < m_candidateCount; ++i) {
        const int32_t index = m_candidates[size_t(i)];
        const auto& c = m_terrain[size_t(index)].corners;
        const auto [xLow, xHigh] = std::minmax({c[0].x, c[1].x, c[2].x});
        const auto [zLow, zHigh] = std::minmax({c[0].z, c[1].z, c[2].z});
        const std::array<float, 2> x = AxisSpan(origin.x, direction.x, xLow, xHigh);
        const std::array<float, 2> z = AxisSpan(origin.z, direction.z, zLow, zHigh);
        // A triangle matters only where its x span, its z span and the segment itself overlap. The
        // two lists grow together, so that one index serves both.
        const float first = std::max({x[0], z[0], kLowestT}), last = std::min({x[1], z[1], kHighestT});
        if (first > last)
            continue;
        m_alongTriangles.push_back(index);
        m_alongSpans.push_back({first, last});
    }
}

// Needs an earlier CollectGroundAlong. It overwrites the shared candidates with those whose span
// holds t, so a candidate list that a caller gathered before is gone afterwards.
Vec3 CCourseCollision::GroundAlong(float t, int* triangle)
{
    const Vec3 point = m_alongOrigin + m_alongDirection * t;
    // The strip's order is kept, so that of two grounds at one height the same one answers.
    m_candidateCount = 0;
    for (size_t i = 0; i < m_alongTriangles.size(); ++i)
        if (t >= m_alongSpans[i][0] && t <= m_alongSpans[i][1])
            m_candidates[size_t(m_candidateCount++)] = m_alongTriangles[i];
    return GroundOfCandidates(point.x, point.y, point.z, false, triangle);
}

// Finds the highest ground at the point's x and z among the candidates already gathered, which
// must belong to that place. The point's own height does not limit the search: ground above it is
// found too.
Vec3 CCourseCollision::DropToTerrain(const Vec3& p, bool keep, int* triangleOut, bool includeDoubleSided)
{
    int best = -1;
    float bestHeight = 0;
    for (int i = 0; i < m_candidateCount; ++i) {
        const int index = m_candidates[size_t(i)];
        const HoleTriangle& triangle = m_terrain[size_t(index)];
        if (triangle.doubleSided ? !includeDoubleSided : triangle.normal.y < 0)
            continue;
        // Nearly upright triangles are left out, as HeightOn would divide by a tiny number and
        // give wild heights.
        if (sim::Abs(triangle.normal.y) < 0.1f || !CoversPoint(triangle, p))
            continue;
        const float height = HeightOn(triangle, p.x, p.z);
        // Only a strictly higher ground replaces the best one, so of two at the same height the
        // first candidate stays.
        if (best < 0 || height > bestHeight) {
            best = index;
            bestHeight = height;
        }
    }
    if (triangleOut)
        *triangleOut = best;
    if (best >= 0)
        return {p.x, bestHeight, p.z};
    if (keep)
        return p;
    // It is the ball's height, not the point's, that decides between the course floor and
    // kNoGround.
    return {p.x, m_ball.position.y < CourseFloor() ? CourseFloor() : kNoGround, p.z};
}

Vec3 CCourseCollision::GetGroundHeight(float x, float y, float z, bool keep, int* triangleOut, bool water)
{
    CollectCell(x, z);
    return GroundOfCandidates(x, y, z, keep, triangleOut, water);
}

// Turns a drop into a final height and a triangle index, where -1 stands for no terrain and -2 for
// a water surface. The result is not lower than the course floor.
Vec3 CCourseCollision::GroundOfCandidates(float x, float y, float z, bool keep, int* triangleOut, bool water)
{
    int triangle = -1;
    Vec3 ground = DropToTerrain({x, y, z}, keep, &triangle, true);
    // A kept point comes back with its own height, which is no ground, so the floor takes its
    // place.
    if (keep && triangle < 0)
        ground.y = CourseFloor();
    if (water) {
        for (const WaterBox& box : m_waterBoxes) {
            // Water counts only where it stands above the ground. The first such box ends the
            // search, even if a later one reaches higher.
            if (StrictlyInside(box.box, x, z) && box.box.max.y > ground.y) {
                ground.y = box.box.max.y;
                triangle = -2;
                break;
            }
        }
    }
    if (ground.y < CourseFloor()) {
        ground.y = CourseFloor();
        if (triangle != -2)
            triangle = -1;
    }
    if (triangleOut)
        *triangleOut = triangle;
    return ground;
}

// A single triangle over or under the point is the answer whatever its distance. Among several,
// the nearest one with the point on its front wins: with level grounds at 0 and 10, a point at 5
// gets the lower and one at 12 the upper. If the point is in front of none of them, the result is
// -1.
int CCourseCollision::FindGround(const Vec3& point, bool water)
{
    CollectCell(point.x, point.z);
    int hits = 0, only = -1, best = -1;
    float bestDistance = 100000.0f;
    for (int i = 0; i < m_candidateCount; ++i) {
        const int index = m_candidates[size_t(i)];
        const HoleTriangle& triangle = m_terrain[size_t(index)];
        if (!(triangle.doubleSided || triangle.normal.y > 0) || !CoversPoint(triangle, point))
            continue;
        ++hits;
        only = index;
        float distance = Vec3::Dot(triangle.normal, point) + triangle.d;
        // A double-sided triangle has a front on both sides, so its distance counts without the
        // sign.
        if (triangle.doubleSided && distance < 0)
            distance = -distance;
        if (distance > 0 && distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    int result = hits == 1 ? only : best;
    if (water) {
        for (const WaterBox& box : m_waterBoxes) {
            if (!StrictlyInside(box.box, point.x, point.z))
                continue;
            // The candidates of the point's cell are still gathered.
            if (box.box.max.y > DropToTerrain(point, true, nullptr, true).y) {
                result = -2;
                break;
            }
        }
    }
    return result;
}

// With no ground found the height passed in comes back, so a caller that must tell the two apart
// has to look at triangleOut.
float CCourseCollision::GetHighestHit(float x, float y, float z, int* triangleOut)
{
    CollectCell(x, z);
    int triangle = -1;
    const Vec3 ground = DropToTerrain({x, y, z}, true, &triangle, true);
    if (triangleOut)
        *triangleOut = triangle;
    return triangle >= 0 ? ground.y : y;
}

float CCourseCollision::GetLowestHit(float x, float y, float z)
{
    CollectCell(x, z);
    bool found = false;
    float lowest = y;
    for (int i = 0; i < m_candidateCount; ++i) {
        const HoleTriangle& triangle = m_terrain[size_t(m_candidates[size_t(i)])];
        if ((!triangle.doubleSided && triangle.normal.y < 0) || sim::Abs(triangle.normal.y) < 0.1f)
            continue;
        if (!CoversPoint(triangle, {x, y, z}))
            continue;
        const float height = HeightOn(triangle, x, z);
        // The first hit replaces y even when it lies higher; without `found`, y itself would
        // compete as if it were ground.
        if (!found || height < lowest)
            lowest = height;
        found = true;
    }
    return lowest;
}

// Both -1 and the water mark -2 fall back to the ground below the ball. That fallback returns the
// normal as stored, while a valid index gets it turned upwards.
Vec3 CCourseCollision::GetSurfaceNormal(int triangle)
{
    if (triangle < 0 || size_t(triangle) >= m_terrain.size())
        return GetNormalBelow(m_ball.position);
    return UpwardNormal(m_terrain[size_t(triangle)]);
}

Vec3 CCourseCollision::GetNormalBelow(const Vec3& point)
{
    const int triangle = FindGround(point);
    return triangle >= 0 ? m_terrain[size_t(triangle)].normal : Vec3{};
}

float CCourseCollision::GetSlopeAngle(int triangle) const
{
    if (triangle < 0 || size_t(triangle) >= m_terrain.size())
        return 0;
    return sim::Acos(UpwardNormal(m_terrain[size_t(triangle)]).y);
}

// Water and missing ground share the code 9, because FindGround answers both with a negative
// index. The tee spot is checked first, before the first shot only, and by x and z alone.
uint8_t CCourseCollision::GetLie(const Vec3& point)
{
    constexpr uint8_t kTeeSpot = 0, kNothing = 9;
    if (m_facts.beforeFirstShot && sim::Abs(point.x - m_facts.teeSpot.x) < kTolerance &&
        sim::Abs(point.z - m_facts.teeSpot.z) < kTolerance)
        return kTeeSpot;
    const int triangle = FindGround(point, true);
    if (triangle < 0)
        return kNothing;
    return GetSurfaceClass(m_terrain[size_t(triangle)].surfaceClass).LieCode();
}

// A point with no ground under it counts as out. Water is not asked for, so below a water box the
// terrain decides.
bool CCourseCollision::IsOutOfBoundsSurface(const Vec3& point)
{
    const int triangle = FindGround(point);
    return triangle < 0 ||
           (GetSurfaceClass(m_terrain[size_t(triangle)].surfaceClass).pass & SurfaceClass::kOutOfBounds);
}

uint32_t CCourseCollision::GetTextureAt(const Vec3& point)
{
    const int triangle = FindGround(point);
    return triangle >= 0 ? m_terrain[size_t(triangle)].textureHandle : 0;
}

const char* CCourseCollision::GetTextureNameAt(const Vec3& point)
{
    const int triangle = FindGround(point);
    return triangle >= 0 ? GetTextureName(m_terrain[size_t(triangle)].textureHandle) : nullptr;
}

// The text belongs to the layout's material and is not copied; it must not be used once that
// material is gone or renamed.
const char* CCourseCollision::GetTextureName(uint32_t textureHandle) const
{
    const HoleMaterial* material = m_layout ? m_layout->MaterialFor(textureHandle) : nullptr;
    return material ? material->name.c_str() : nullptr;
}

Vec3 CCourseCollision::GetGroundInfo(const Vec3& point)
{
    const Vec3 p = m_layout ? m_layout->ClipToOutline(point, m_ball.position) : point;
    const Vec3 ground = GetGroundHeight(p.x, p.y, p.z, true, nullptr, true);
    // With ground at 10 and a clearance of 2, a point at 8 is lifted to 12, while one at 20 keeps
    // its height.
    return {p.x, std::max(ground.y + m_facts.cameraClearance, p.y), p.z};
}

// A hit also writes the box's kind into the ball's hazardKind, so this is more than a question. A
// miss leaves the old value alone, and StepAirborne clears it itself when the terrain is met
// before the water.
bool CCourseCollision::FindWaterBox(const Vec3& point, WaterBox* boxOut)
{
    for (const WaterBox& box : m_waterBoxes) {
        if (StrictlyInside(box.box, point.x, point.z) && point.y < box.box.max.y) {
            if (boxOut)
                *boxOut = box;
            m_ball.hazardKind = box.kind;
            return true;
        }
    }
    return false;
}

bool CCourseCollision::IsInWaterBox(float x, float z)
{
    for (const WaterBox& box : m_waterBoxes) {
        if (!StrictlyInside(box.box, x, z))
            continue;
        CollectCell(x, z);
        int triangle = -1;
        // Ground that rises through the surface makes this spot dry for this box, and the search
        // goes on with the next.
        const Vec3 ground = DropToTerrain({x, box.box.max.y, z}, true, &triangle, true);
        if (triangle < 0 || box.box.max.y > ground.y)
            return true;
    }
    return false;
}

float CCourseCollision::GetClearHeight(float x, float y, float z, float offset)
{
    // Lifting the start to the water's surface first makes the water count as ground for the
    // sweeps below.
    for (const WaterBox& box : m_waterBoxes) {
        if (StrictlyInside(box.box, x, z) && y < box.box.max.y) {
            y = box.box.max.y;
            break;
        }
    }
    if (m_glideContact && m_ball.sampleCount > 0)
        return GetLowestHit(x, y, z) + offset;
    constexpr float kReach = 100.0f;
    const Vec3 point{x, y, z};
    // With one surface 30 above the point, the sweep up gives 0.3 and the one down from 100 above
    // gives 0.7, so `above` is 0.3 and the point is raised onto it. If the way up is blocked
    // sooner, say at 0.2, the point is under something, and the ground below it is used instead.
    const float up = SweepTerrain(point, {0, kReach, 0}, nullptr, true);
    const float down = SweepTerrain({x, y + kReach, z}, {0, -kReach, 0}, nullptr, true);
    const float above = 1 - down;
    float result;
    if (up >= above && down < 1.0f) {
        result = y + above * kReach + offset;
    } else {
        const float fall = SweepTerrain(point, {0, -kReach, 0}, nullptr, true);
        result = fall < 1.0f ? y - fall * kReach + offset : y;
    }
    return std::max(result, m_floorLevel + offset);
}

// Surfaces

const SurfaceClass& CCourseCollision::GetSurfaceClass(int index) const
{
    // One static neutral class answers when there is no layout, so the returned reference stays
    // valid and callers need no test of their own.
    static const SurfaceClass kNeutral{};
    return m_layout ? m_layout->GetSurfaceClass(index) : kNeutral;
}

namespace {

struct WeatherFactors {
    float bounce, roll;
};

// Only weather 2 and 3 change anything. On lie 3 they give a bounce of 0.7 and a roll of 1.5; lie
// 7 keeps both at 1, and lies not named share the last row.
WeatherFactors WeatherFactorsOf(uint8_t weather, uint8_t lie)
{
    if (weather != 2 && weather != 3)
        return {1.0f, 1.0f};
    switch (lie) {
    case 0: return {0.8f, 1.3f};
    case 2: return {0.9f, 1.13f};
    case 3: return {0.7f, 1.5f};
    case 7: return {1.0f, 1.0f};
    default: return {0.8f, 1.8f};
    }
}

} // namespace

float CCourseCollision::GetWeatherBounceFactor(int index) const
{
    return WeatherFactorsOf(m_facts.weather, GetSurfaceClass(index).LieCode()).bounce;
}

float CCourseCollision::GetWeatherRollFactor(int index) const
{
    return WeatherFactorsOf(m_facts.weather, GetSurfaceClass(index).LieCode()).roll;
}

namespace {

// Picks a row by `max` and a column by sandLie, where values of 3 and more fall back to the first
// column. The table holds percent: 90 with a condition of -3 gives 0.87.
float LiePower(const SurfaceClass& surface, uint8_t sandLie, bool max, float condition)
{
    const float values[2][3] = {{surface.min, surface.min2, surface.min3}, {surface.max, surface.max2, surface.max3}};
    return (values[max][sandLie < 3 ? sandLie : 0] + condition) * 0.01f;
}

} // namespace

// Uses the triangle the ball last touched. Without a valid one the class index is -1, which
// GetSurfaceClass has to answer.
float CCourseCollision::GetLiePowerMin()
{
    const int triangle = m_ball.groundTriangle;
    const int surface =
        triangle >= 0 && size_t(triangle) < m_terrain.size() ? m_terrain[size_t(triangle)].surfaceClass : -1;
    return LiePower(GetSurfaceClass(surface), sandLie, false, condition);
}

float CCourseCollision::GetLiePowerMax()
{
    const int triangle = m_ball.groundTriangle;
    const int surface =
        triangle >= 0 && size_t(triangle) < m_terrain.size() ? m_terrain[size_t(triangle)].surfaceClass : -1;
    return LiePower(GetSurfaceClass(surface), sandLie, true, condition);
}

// Only the surface comes from the point; sandLie and condition are still the current ones.
float CCourseCollision::GetLiePowerMinAt(const Vec3& point)
{
    const int triangle = FindGround(point);
    return LiePower(GetSurfaceClass(triangle >= 0 ? m_terrain[size_t(triangle)].surfaceClass : -1), sandLie, false,
                    condition);
}

float CCourseCollision::GetLiePowerMaxAt(const Vec3& point)
{
    const int triangle = FindGround(point);
    return LiePower(GetSurfaceClass(triangle >= 0 ? m_terrain[size_t(triangle)].surfaceClass : -1), sandLie, true,
                    condition);
}

// Bookkeeping and other queries

void CCourseCollision::UpdateCondition()
{
    // These are percent points that LiePower adds, so -3 takes 0.03 off the power. A weather value
    // above 3 leaves the last condition in force.
    if (m_facts.weather == 2 || m_facts.weather == 3)
        condition = m_ball.lie == 2 ? 0.0f : m_ball.lie >= 4 ? -3.0f : -2.0f;
    else if (m_facts.weather == 0 || m_facts.weather == 1)
        condition = 0;
}

int CCourseCollision::CountObjectContacts() const
{
    return int(
        std::count_if(contacts.begin(), contacts.end(), [](const ContactRecord& c) { return c.objectRow >= 0; }));
}

// Contacts within five steps of the last counted one belong to the same bounce: steps 10, 12, 16
// and 17 make two, at 10 and 16. As `last` starts at -1, contacts before step 5 are not counted.
int CCourseCollision::CountBounces() const
{
    int bounces = m_skipCount;
    int last = -1;
    for (const ContactRecord& contact : contacts) {
        if (contact.step - last > 5) {
            ++bounces;
            last = contact.step;
        }
    }
    return bounces;
}

// Returns a value from 0 to n - 1 and keeps it as the next seed, so the same seed and the same
// calls repeat the same sequence. From seed 0 with n = 10 the rounds give 1, 2, 5 and 26, and the
// result is 6.
int32_t CCourseCollision::PseudoRandom(int32_t n)
{
    if (n <= 0)
        return 0;
    // Squares wrap in 32 bits; a handful of rounds reaches any period that a model can have.
    for (int round = 0; randomSeed < n && round < 64; ++round) {
        // The square is taken unsigned, since an overflow of a signed integer is undefined. The
        // wrapped value can turn negative, which is why the remainder is corrected below.
        const uint32_t seed = static_cast<uint32_t>(randomSeed);
        randomSeed = static_cast<int32_t>(seed * seed + 1u);
    }
    randomSeed %= n;
    if (randomSeed < 0)
        randomSeed += n;
    return randomSeed;
}

namespace {

bool IsDegenerate(const BoundingBox& box)
{
    const Vec3 size = box.max - box.min;
    return sim::Abs(size.x) < kTolerance && sim::Abs(size.y) < kTolerance && sim::Abs(size.z) < kTolerance;
}

} // namespace

// Lays a plane through the green's centre that tilts with the ball's offset from it, scaled by
// greenSpeed. On a box 20 wide, a ball 5 off the centre in x gives a slope term of 0.25 *
// greenSpeed. A green without size keeps the former plane.
void CCourseCollision::UpdateGreenPlane(const Vec3& ball)
{
    if (IsDegenerate(m_greenBox))
        return;
    const Vec3 size = m_greenBox.max - m_greenBox.min;
    // A ball off the green leans it as one on the green's nearest edge would: measured from the tee or the fairway,
    // the offset across the box would tilt the green by tens of degrees and roll every approach back off it.
    const float x = std::min(std::max(ball.x, m_greenBox.min.x), m_greenBox.max.x);
    const float z = std::min(std::max(ball.z, m_greenBox.min.z), m_greenBox.max.z);
    // A box flat in x or z tilts nothing that way.
    const float a = IsNearZero(size.x) ? 0 : (x - m_greenCentre.x) / size.x * greenSpeed;
    const float c = IsNearZero(size.z) ? 0 : (z - m_greenCentre.z) / size.z * greenSpeed;
    const Vec3 normal = Vec3{a, 1, c}.Normalized();
    m_greenPlane = {normal.x, normal.y, normal.z, -Vec3::Dot(normal, m_greenCentre)};
}

// Off lie 2, or with a plane too steep to solve for y, the point's own height comes back.
// UpdateGreenPlane must have run before the result means anything.
float CCourseCollision::GetGreenPlaneHeight(const Vec3& point)
{
    if (IsDegenerate(m_greenBox) || GetLie(point) != 2 || IsNearZero(m_greenPlane[1]))
        return point.y;
    return -(m_greenPlane[0] * point.x + m_greenPlane[2] * point.z + m_greenPlane[3]) / m_greenPlane[1];
}

float CCourseCollision::GetLineOfSightFraction(const Vec3& start, const Vec3& direction)
{
    float result = 1.0f;
    CollectObjectsOnSegment(start, direction);
    for (int i = 0; i < m_objectCount; ++i) {
        const Object& object = m_objects[size_t(m_objectRows[size_t(i)])];
        result = std::min(result, sim::SegmentBoxEntry(start, direction, object.box));
    }
    CollectSegment(start, direction);
    for (int i = 0; i < m_candidateCount; ++i) {
        const HoleTriangle& triangle = m_terrain[size_t(m_candidates[size_t(i)])];
        Vec3 n = triangle.normal;
        float d0 = triangle.d;
        // A double-sided triangle is turned so that its front faces the ball, not the start of the
        // line.
        if (triangle.doubleSided && Vec3::Dot(n, m_ball.position) + d0 < 0) {
            n = -n;
            d0 = -d0;
        }
        const float a = Vec3::Dot(n, start) + d0;
        const float b = Vec3::Dot(n, start + direction) + d0;
        if (a < 0 || b >= 0)
            continue; // Not crossed from the front.
        // Both ends are signed distances to the plane: 3 in front and 1 behind give t = 3 / 4 =
        // 0.75.
        const float t = a / (a - b);
        if (t >= result)
            continue;
        if (sim::PointInTriangle(start + direction * t, triangle.corners[0], triangle.corners[1], triangle.corners[2]))
            return 0;
        result = t;
    }
    return result;
}

Vec3 CCourseCollision::PickGround(const Vec3& origin, const Vec3& direction)
{
    constexpr float kStride = 160.0f;
    constexpr int kStrides = 15;
    const Vec3 step = direction.Normalized() * kStride;
    Vec3 start = origin;
    float t = 1.0f;
    for (int i = 0; i < kStrides; ++i) {
        const Vec3 end = start + step;
        // Only a stride that ends below the ground is searched triangle by triangle. This height
        // query overwrites the candidates, so the segment has to be collected after it.
        if (end.y < GetGroundHeight(end.x, end.y, end.z, true).y) {
            CollectSegment(start, step);
            for (int c = 0; c < m_candidateCount; ++c)
                t = std::min(t,
                             sim::RayTriangleFraction(start, step, m_terrain[size_t(m_candidates[size_t(c)])].corners));
            if (t < 1.0f)
                break;
        }
        start = end;
    }
    const Vec3 hit = start + step * t;
    return GetGroundHeight(hit.x, hit.y, hit.z, false);
}

float CCourseCollision::GetShadowFraction(const Vec3& point)
{
    if (!m_facts.shadows || !m_layout)
        return 1.0f;
    const Vec3 light = m_layout->lightDirection.Normalized();
    // The segment runs against the light, back towards its source, and ends after 320 units;
    // objects farther away cast no shadow on the point.
    const Vec3 segment = light * -320.0f;
    CollectObjectsOnSegment(point, segment);
    float result = 1.0f;
    for (int i = 0; i < m_objectCount; ++i) {
        const Object& object = m_objects[size_t(m_objectRows[size_t(i)])];
        const BoundingBox& box = object.box;
        if (box.max.y - box.min.y < 16.0f)
            continue;
        const Vec3 centre = box.Center();
        const bool inside = point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y &&
                            point.y <= box.max.y && point.z >= box.min.z && point.z <= box.max.z;
        if (inside && Vec3::Dot(point - centre, light) > 0)
            return 0; // Beyond the object's middle from the sun: its full shadow.
        const Vec3 half = (box.max - box.min) * 0.5f;
        // The box is cut to three quarters of its width and half its height about the centre, so
        // that a line through its outer corners is not taken for shade.
        const Vec3 shrunk{half.x * 0.75f, half.y * 0.5f, half.z * 0.75f};
        result = std::min(result, sim::SegmentBoxEntry(point, segment, {centre - shrunk, centre + shrunk}));
    }
    return result;
}

// Looks only through the object rows gathered by an earlier collecting call, so the caller must
// have collected around this point. An object with zones of its own is judged by them alone, and
// its second box is then not asked.
bool CCourseCollision::IsInCharacterZone(float x, float y, float z, float margin)
{
    const Vec3 point{x, y, z};
    for (int i = 0; i < m_objectCount; ++i) {
        const Object& object = m_objects[size_t(m_objectRows[size_t(i)])];
        if (!object.present || (object.collisionMode & kCollisionNoCharacterZone))
            continue;
        if (!object.characterZones.empty()) {
            for (const CharacterZoneFrame& zone : object.characterZones) {
                const Vec3 centre = zone.frame.TransformPoint(zone.box.Center());
                const Vec3 half = (zone.box.max - zone.box.min) * 0.5f;
                // The frame's own axes give the directions, so that a flat or empty box has them too: a box of no
                // height holds no point above or below its plane.
                const Vec3 axes[3] = {zone.frame.xAxis, zone.frame.yAxis, zone.frame.zAxis};
                // The axis lengths carry the frame's scale: a half size of 2, an axis of length
                // 1.5 and a margin of 1 reach 4 from the centre. The margin widens x and z but not
                // the height.
                const float lengths[3] = {axes[0].Length() * half.x + margin, axes[1].Length() * half.y,
                                          axes[2].Length() * half.z + margin};
                const Vec3 offset = point - centre;
                bool inside = true;
                for (int axis = 0; axis < 3 && inside; ++axis)
                    inside = sim::Abs(Vec3::Dot(offset, axes[axis].Normalized())) <= lengths[axis];
                if (inside)
                    return true;
            }
            continue;
        }
        const BoundingBox& box = object.secondBox;
        // The box reaches 10 further down than its bottom, and here too the margin applies
        // sideways only.
        if (y <= box.max.y && y >= box.min.y - 10.0f && x > box.min.x - margin && x < box.max.x + margin &&
            z > box.min.z - margin && z < box.max.z + margin)
            return true;
    }
    return false;
}
