// What happens when the ball touches something: the sweeps, bounces, objects, launchers, water and the drop point.
#include "round/sim/course_collision.h"

#include "base/encoding.h"
#include "base/scan.h"
#include "base/text.h"
#include "round/sim/sim_math.h"
#include "round/sim/sweep_geometry.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kWhiteBall = 0x14000005, kWhiteBallToo = 0x14000080, kExplodingBall = 0x14000004;
constexpr float kNearMiss = 3.0f; ///< A corner this close to a ball that has not landed is a near miss.

/// The words of a text, one at a time.
std::function<std::optional<std::string_view>()> WordsOf(std::string_view text)
{
    // The closure keeps its own copy of the view, and mutable lets ReadWord change it between
    // calls. Only the view is copied: the characters must outlive the returned function.
    return [text]() mutable { return ReadWord(text); };
}

bool IsWhiteBall(uint32_t ball)
{
    return ball == kWhiteBall || ball == kWhiteBallToo;
}

} // namespace

// A negative row means the terrain, any other an object. Every index out of range, -1 included,
// gives one shared blank triangle, so callers need no check of their own. The reference points
// into the stored vectors and lasts only until those triangles are rebuilt.
const HoleTriangle& CCourseCollision::Triangle(int objectRow, int triangle) const
{
    static const HoleTriangle kNone{};
    if (objectRow < 0)
        return triangle >= 0 && size_t(triangle) < m_terrain.size() ? m_terrain[size_t(triangle)] : kNone;
    if (size_t(objectRow) >= m_objects.size())
        return kNone;
    const Object& object = m_objects[size_t(objectRow)];
    return triangle >= 0 && size_t(triangle) < object.triangles.size() ? object.triangles[size_t(triangle)] : kNone;
}

void CCourseCollision::AppendContact(const ContactRecord& contact)
{
    contacts.push_back(contact);
}

// The count stops one below the array's size, so the index stays in range however many contacts a
// shot makes; later names then overwrite the last slot. The slot is zeroed first and one byte is
// held back, so even a cut name ends in a null. A texture without a name leaves an empty text.
void CCourseCollision::QueueImpactSound(uint32_t textureHandle)
{
    const char* name = GetTextureName(textureHandle);
    auto& slot = m_impactSounds[size_t(std::min(m_impactSoundCount, int(m_impactSounds.size()) - 1))];
    slot.fill('\0');
    if (name)
        std::strncpy(slot.data(), name, slot.size() - 1);
    if (m_impactSoundCount < int(m_impactSounds.size()) - 1)
        ++m_impactSoundCount;
}

// Takes the upper bits of the seed, as the low bits of such a generator repeat quickly. BeginShot
// sets the seed to 0, so a shot's choices come in the same order each time: the first step gives
// 12345, which shifted by 16 is 0 and picks the first cue. The list must not be empty, because its
// size is the divisor.
const char* CCourseCollision::ChooseCue(std::span<const char* const> cues)
{
    // A generator of its own, so that the choice moves no other chance.
    m_cueSeed = m_cueSeed * 1103515245u + 12345u;
    return cues[(m_cueSeed >> 16) % cues.size()];
}

// Finds how far along d, as a fraction, the ball's sphere can go before it touches this triangle.
// First the sphere's foremost point is swept against the plane; if it lands outside the corners,
// the whole sphere is swept against the nearest point of the triangle. A return equal to best
// means no earlier contact. normalOut may be written even then, so callers use it only after a
// smaller fraction.
float CCourseCollision::SweepTriangle(HoleTriangle& triangle, const Vec3& p, const Vec3& d, bool terrain, bool solid,
                                      float best, Vec3* normalOut)
{
    const CBallState& ball = m_ball;
    const float r = ball.radius;
    triangle.edgeContact = false;
    // True only for a cobra shot in its level phase, before riseStep is set, and only against
    // terrain in a sweep that is not solid.
    const bool glides = terrain && !solid && (ball.activeFlags & kShotCobra) && ball.riseStep == -1;
    // Out of the sphere's reach this step it can be touched neither inside nor on an edge; only the cobra's glide
    // asks about the planes of triangles farther off.
    const auto& c = triangle.corners;
    const auto outOfReach = [&] {
        for (int axis = 0; axis < 3; ++axis) {
            // Per axis, the sphere covers at most its motion plus its radius. With d.x = 4 and a
            // radius of 1, a triangle lying wholly more than 5 away in x cannot be touched.
            const float reach = sim::Abs(d[axis]) + r;
            if (std::min({c[0][axis], c[1][axis], c[2][axis]}) > p[axis] + reach ||
                std::max({c[0][axis], c[1][axis], c[2][axis]}) < p[axis] - reach)
                return true;
        }
        return false;
    };
    if (!glides && outOfReach())
        return best;
    Vec3 n = triangle.normal;
    float d0 = triangle.d;
    // A start behind a double-sided triangle flips the plane, so that its normal faces the ball
    // and the contact point below is taken on the correct side.
    if (triangle.doubleSided && Vec3::Dot(n, p) + d0 < 0) {
        n = -n;
        d0 = -d0;
    }
    // The point of the sphere nearest the plane leads the way. A centre 5 above flat ground with a
    // radius of 1 has this point at 4, so a fall of 8 touches at 4 / 8 = 0.5.
    const Vec3 contact = p - n * r;
    float f = sim::SegmentPlaneFraction(contact, d, n, d0, false);
    // The green culls a start behind its plane; the class is asked only then.
    if (terrain && f > 0 && Vec3::Dot(n, contact) + d0 < 0 && Vec3::Dot(n, d) <= 0 &&
        GetSurfaceClass(triangle.surfaceClass).kind == SurfaceKind::Green)
        f = 0;
    if (f >= best)
        return best;
    const Vec3 point = contact + d * f;
    if (terrain && !solid) {
        // Nearly flat ground does not stop the gliding ball; it only raises m_glideContact. This
        // comes before the reach and corner tests, so the plane alone decides, even for a triangle
        // the ball is not over.
        if (glides && n.y > sim::kCosFlat) {
            m_glideContact = true;
            return best;
        }
        if (InCupRadius(point))
            return best; // The cup is a hole in the ground.
    }
    // The reach test put off for a glide is made up here, before a steep triangle may count as a
    // hit.
    if (glides && outOfReach())
        return best;
    if (normalOut)
        *normalOut = n;
    if (sim::PointInTriangle(point, c[0], c[1], c[2]))
        return f;
    // The plane was reached outside the corners, so only an edge or a corner can still be struck.
    // That contact comes later than the plane's, hence the second comparison with best.
    const float edge = sim::SweepSphereVsPoint(sim::ClosestPointOnTriangle(point, c), p, d, r);
    if (edge >= best)
        return best;
    // Tells TerrainContact that the plane's normal does not fit this hit and has to be taken from
    // the nearest point instead.
    triangle.edgeContact = true;
    return edge;
}

// Gathers the terrain under the box swept by the sphere and keeps the earliest contact. A return
// of 1 with a triangle of -1 means the whole motion is free. The gather overwrites the shared
// candidate list, so no caller may rely on an older one afterwards.
float CCourseCollision::SweepTerrain(const Vec3& p, const Vec3& d, int* triangleOut, bool solid)
{
    const float r = m_ball.radius;
    const Vec3 reach{sim::Abs(d.x) + r, sim::Abs(d.y) + r, sim::Abs(d.z) + r};
    CollectRect(p - reach, p + reach);
    float best = 1.0f;
    int hit = -1;
    for (int i = 0; i < m_candidateCount; ++i) {
        const int32_t index = m_candidates[size_t(i)];
        // The running best goes in, so a later triangle must be struck strictly earlier to win; on
        // a tie the first one gathered stays.
        const float f = SweepTriangle(m_terrain[size_t(index)], p, d, true, solid, best, nullptr);
        if (f < best) {
            best = f;
            hit = index;
        }
    }
    if (triangleOut)
        *triangleOut = hit;
    return best;
}

// A cheap distance test that saves posing movers far from the ball. It may only answer true when
// no hit and no near miss is possible, since SweepObjects then skips the object altogether.
bool CCourseCollision::IsOutOfReach(const Object& object, const Vec3& position, const Vec3& motion) const
{
    // Only a mover without its own animation keeps its shape: then its triangles lie within its reach of its origin
    // in any pose. An animated model's frames may go anywhere, so it is always posed.
    const bool gatheredAlways = object.kind == kObjectPathMover || object.kind == kObjectAnimated;
    const bool rigid = !m_poser || object.animationLength <= 0;
    if (!gatheredAlways || !rigid)
        return false;
    // Its triangles are tested for a hit within the motion and the radius, and, until the first landing, for a
    // corner near enough to make a near miss.
    const float touch = motion.Length() + m_ball.radius;
    const bool nearMissOpen = m_ball.landingStep == -1 && m_ball.nearMissStep == -1;
    // With a rigid reach of 20, a radius of 1 and a motion of 4, the margin is 20 + 5 + 1 = 26.
    // For a motion of 0.5 the touch is 1.5, and an open near miss widens it to 3, giving 24.
    const float margin = object.rigidReach + (nearMissOpen ? std::max(touch, kNearMiss) : touch) + 1.0f;
    return (position - object.world.translation).LengthSquared() > margin * margin;
}

// The posed flag spares a second pose while it is set. Kind 4 is left out by the upper bound, and
// static objects by the lower.
void CCourseCollision::PoseIfMoving(int row)
{
    Object& object = m_objects[size_t(row)];
    if (object.kind >= kObjectPathMover && object.kind <= kObjectAnimated && !object.posed)
        PoseObjectTriangles(row);
}

// Sweeps the ball against the gathered objects and keeps the earliest hit over all of them. On a
// hit it leaves the contact's identity in m_contact and the surface in contactMaterial, both of
// which BounceOffObject reads afterwards. Without a hit it returns 1 and m_contact keeps its old
// content. SweepObject starts from the ball's position, so p must be that same point.
float CCourseCollision::SweepObjects(const Vec3& p, const Vec3& d, Vec3* normalOut)
{
    CBallState& ball = m_ball;
    const float r = ball.radius;
    const Vec3 reach{sim::Abs(d.x) + r, sim::Abs(d.y) + r, sim::Abs(d.z) + r};
    CollectObjectsInRect(p - reach, p + reach);
    // The gather's rows are copied: posing and sweeping gather triangles of their own.
    std::array<int16_t, kMaxObjectRows> rows;
    const int count = m_objectCount;
    std::copy_n(m_objectRows.begin(), count, rows.begin());

    float best = 1.0f;
    int bestRow = -1, bestTriangle = -1;
    Vec3 bestNormal;
    for (int i = 0; i < count; ++i) {
        const int row = rows[size_t(i)];
        Object& object = m_objects[size_t(row)];
        if (!object.present || IsOutOfReach(object, p, d))
            continue;
        // AddObject leaves the triangles of moving kinds zeroed until their first pose, so this
        // has to come before the sweep.
        PoseIfMoving(row);
        const BoundingBox widened{object.box.min - reach, object.box.max + reach};
        if (p.x < widened.min.x || p.x > widened.max.x || p.y < widened.min.y || p.y > widened.max.y ||
            p.z < widened.min.z || p.z > widened.max.z)
            continue;
        float objectBest = best;
        int triangle = -1;
        Vec3 normal;
        if (SweepObject(d, row, &normal, &objectBest, &triangle) && objectBest < best) {
            best = objectBest;
            bestRow = row;
            bestTriangle = triangle;
            bestNormal = normal;
        }
    }
    if (bestRow < 0)
        return 1.0f;
    Object& object = m_objects[size_t(bestRow)];
    // Counted for the nearest object only, after the search, so objects behind it gain nothing.
    if (ball.activeFlags & kShotTomahawk)
        ++object.hitCount;
    const HoleTriangle& struck = object.triangles[size_t(bestTriangle)];
    // Position and velocity stay blank here; BounceOffObject fills them in once the ball has been
    // moved and turned.
    m_contact = {};
    m_contact.objectKind = object.kind;
    m_contact.objectRow = int16_t(bestRow);
    m_contact.triangle = bestTriangle;
    m_contact.step = ball.sampleCount;
    QueueImpactSound(struck.textureHandle);
    ball.contactMaterial = struck.surfaceClass;
    if (normalOut)
        *normalOut = bestNormal;
    return best;
}

// Tests one object's triangles and lowers best on each earlier hit. The three outputs are written
// only then, so a false return leaves them as the caller set them.
bool CCourseCollision::SweepObject(const Vec3& d, int row, Vec3* normalOut, float* best, int* triangleOut)
{
    CBallState& ball = m_ball;
    Object& object = m_objects[size_t(row)];
    if (object.lists.empty())
        return false;
    const Vec3& p = ball.position;
    const float r = ball.radius;

    std::span<const int32_t> indices = object.lists[0];
    // Eight lists mean that BuildObjectLists split the object at its centroid. Bits 1, 2 and 4
    // stand for beyond it in x, y and z: a point beyond in x and y but not in z is in list 3.
    if (object.lists.size() == 8) {
        const auto octant = [&object](const Vec3& q) {
            return (q.x > object.centroid.x ? 1 : 0) | (q.y > object.centroid.y ? 2 : 0) |
                   (q.z > object.centroid.z ? 4 : 0);
        };
        const int from = octant(p), to = octant(p + d);
        const auto& a = object.lists[size_t(from)];
        if (from == to) {
            indices = a;
        } else {
            const auto& b = object.lists[size_t(to)];
            size_t count = 0, i = 0, j = 0;
            // Both lists are in ascending order, so one pass merges them and drops what they
            // share: 1, 4, 7 and 4, 9 give 1, 4, 7, 9. Without this a triangle that spans both
            // octants would be swept twice.
            while ((i < a.size() || j < b.size()) && count < m_merged.size()) {
                int32_t next;
                if (j >= b.size() || (i < a.size() && a[i] < b[j]))
                    next = a[i++];
                else if (i >= a.size() || b[j] < a[i])
                    next = b[j++];
                else {
                    next = a[i++];
                    ++j;
                }
                m_merged[count++] = next;
            }
            indices = {m_merged.data(), count};
        }
    }

    // The heights the sphere passes through in this step. At y = 10 with a radius of 1 and d.y =
    // -4 the band runs from 5 to 11, and a triangle wholly above or below it is skipped.
    const float bandLow = p.y - r + std::min(d.y, 0.0f);
    const float bandHigh = p.y + r + std::max(d.y, 0.0f);
    const bool levelPhase = (ball.activeFlags & kShotCobra) && ball.riseStep == -1;
    bool found = false;
    for (int32_t index : indices) {
        HoleTriangle& triangle = object.triangles[size_t(index)];
        // The triangle the ball is riding, as BounceOffObject stored it, is left out; otherwise
        // the ball would strike its own support in every step.
        if (row == ball.objectRow && index == ball.objectTriangle)
            continue;
        if (triangle.mesh >= 0 && (object.meshes[size_t(triangle.mesh)].flags & kMeshNoSweep))
            continue;
        const SurfaceClass& surface = GetSurfaceClass(triangle.surfaceClass);
        // A surface that lets the ball through only slows it by its bound. With a bound of about 1
        // nothing would change, so the contact is dropped, as it is for tomahawks and for the
        // cobra's level phase.
        if ((surface.pass & SurfaceClass::kPassThrough) &&
            ((ball.activeFlags & kShotTomahawk) || levelPhase || sim::Abs(surface.bound - 1.0f) < kTolerance))
            continue;
        const auto& c = triangle.corners;
        if ((c[0].y > bandHigh && c[1].y > bandHigh && c[2].y > bandHigh) ||
            (c[0].y < bandLow && c[1].y < bandLow && c[2].y < bandLow))
            continue;
        // Measured from the ball's place at the start of the step and before the hit test, so a
        // triangle that is missed counts too. The first near miss stores its step, which closes
        // the test for later triangles.
        if (ball.landingStep == -1 && ball.nearMissStep == -1) {
            for (const Vec3& corner : c) {
                if ((corner - p).LengthSquared() < kNearMiss * kNearMiss) {
                    ball.nearMissStep = ball.sampleCount;
                    break;
                }
            }
        }
        Vec3 n;
        const float f = SweepTriangle(triangle, p, d, false, true, *best, &n);
        if (f >= *best)
            continue;
        *best = f;
        *normalOut = n;
        *triangleOut = index;
        found = true;
    }
    return found;
}

// Moves the ball to the contact, bounces it and writes the sample. Material and position must be
// set before Bounce, which looks up the surface class, lie and texture from them.
void CCourseCollision::TerrainContact(const Vec3& d, float t, int triangleIndex)
{
    CBallState& ball = m_ball;
    const HoleTriangle& triangle = m_terrain[size_t(triangleIndex)];
    Vec3 normal = triangle.normal;
    if (triangle.doubleSided && Vec3::Dot(normal, d) > 0)
        normal = -normal;
    const Vec3 at = ball.position + d * t;
    // On an edge hit the normal points from the nearest point of the triangle to the ball's
    // centre. If the two coincide there is no direction, and the plane's normal stays.
    if (triangle.edgeContact) {
        const Vec3 away = at - sim::ClosestPointOnTriangle(at, triangle.corners);
        if (!away.IsNearZero())
            normal = away.Normalized();
    }
    ball.contactMaterial = triangle.surfaceClass;
    ball.position = at;
    Bounce(normal);
    BallSample& sample = CurrentSample();
    sample.event = kEventGround;
    sample.normal = normal;
    // Read after Bounce, which may just have set sandLie. A sand lie wins over the slope.
    sample.surface = sandLie != 0 ? kSurfaceSand : normal.y <= sim::kCos45 ? kSurfaceSteep : kSurfaceGentle;
    QueueImpactSound(triangle.textureHandle);
    // Added after Bounce, so the record holds the outgoing velocity. Its object row of -1 marks
    // the ground, and BounceOffObject uses that to end a ride.
    AppendContact({0, -1, triangleIndex, ball.sampleCount, ball.position, ball.velocity});
}

void CCourseCollision::WaterEntry(const WaterBox& box)
{
    CBallState& ball = m_ball;
    if (ball.landingStep == -1)
        ball.landingStep = ball.sampleCount;
    ball.activeFlags &= ~kShotCobra;
    const Vec3 v = ball.velocity;
    const float speed = v.Length();
    // The angle from straight down: 0 is a vertical fall, 90 degrees is level. A ball without
    // speed gets 0 and therefore sinks.
    const float angle = sim::Acos(std::clamp(speed > 0 ? -v.y / speed : 1.0f, 0.0f, 1.0f));
    const float flatSpeed = sim::Sqrt(v.x * v.x + v.z * v.z);
    BallSample& sample = CurrentSample();
    // A skip needs a fall faster than 10, a level speed above 10 and an angle below 80 degrees,
    // and without top spin also one above 60. A velocity of (30, -15, 0) has about 63 degrees and
    // skips; (20, -20, 0) has 45 and skips only with top spin.
    const bool sinks = (ball.activeFlags & kShotTomahawk) || angle >= Radians(80) || v.y >= -10.0f ||
                       flatSpeed <= 10.0f || (angle <= Radians(60) && !(ball.activeFlags & kShotTopSpin));
    sample.surface = kSurfaceWater;
    sample.SetSound("충돌_water"_ko);
    if (sinks) {
        ball.motion = kBallAtRest;
        ball.velocity = {};
        ball.lost = 1;
        FindDropPoint(box);
        return;
    }
    ++m_skipCount;
    ball.hazardKind = 0;
    // With a backSpin of 1 the level speed keeps 0.9 of itself, and the rise is (0.1 + 0.75) * 0.9
    // = 0.765 of the fall: -20 becomes 15.3.
    const float f = 1.0f - ball.backSpin * 0.1f;
    ball.velocity.x *= f;
    ball.velocity.z *= f;
    ball.velocity.y = -(ball.backSpin * 0.1f + 0.75f) * f * v.y;
    sample.event = kEventWaterSkip;
    sample.normal = {0, 1, 0};
}

// Picks where play goes on after a ball is lost in water. The sea sends it back to the start of
// the shot. Other water is searched in steps of 32 on the flat line through the ball and the
// start, both toward the start and away from it, and the start is the fallback if neither way
// finds a place.
void CCourseCollision::FindDropPoint(const WaterBox& box)
{
    CBallState& ball = m_ball;
    const Vec3 start = ball.GetSample(0)->position;
    if (ball.hazardKind == WaterBox::kSea) {
        dropPoint = start;
        return;
    }
    const Vec3 step = sim::FlatDirection(ball.position, start) * 32.0f;
    if (step.IsNearZero()) {
        dropPoint = start; // Sank right above the start: there is no way to search.
        return;
    }
    const auto flatEnough = [this](const Vec3& point) {
        const int triangle = FindGround(point);
        return triangle >= 0 && GetSlopeAngle(triangle) < Radians(20);
    };
    const auto search = [&](const Vec3& way, Vec3& found) {
        for (Vec3 point = ball.position + way;; point += way) {
            // Running out of ground is the only way a search fails; water, steep ground and places
            // out of bounds are stepped over.
            if (FindGround(point) == -1)
                return false;
            int triangle = -1;
            const Vec3 ground = GetGroundHeight(point.x, point.y, point.z, true, &triangle);
            if (ground.y <= box.box.max.y || (m_layout && m_layout->IsOutOfBounds(point)) ||
                GetSlopeAngle(triangle) >= Radians(20))
                continue;
            bool around = true;
            // Turns the step through the full circle, 18 times 20 degrees, and asks for gentle
            // ground 32 away on each side, so that a place on a narrow ledge is refused.
            for (int k = 0; k < 18 && around; ++k) {
                const float angle = Radians(20.0f * float(k));
                const float c = sim::Cos(angle), s = sim::Sin(angle);
                const Vec3 turned{way.x * c + way.z * s, 0, -way.x * s + way.z * c};
                around = flatEnough(point + turned);
            }
            if (around) {
                found = ground;
                return true;
            }
        }
    };
    Vec3 toward, away;
    const bool hasToward = search(step, toward);
    const bool hasAway = search(-step, away);
    Vec3 result = start;
    if (hasToward && hasAway) {
        const float a = sim::FlatDistance(toward, m_facts.cup), b = sim::FlatDistance(away, m_facts.cup);
        // Of two places the one farther from the cup is taken, so the ball gains nothing from the
        // water; on a tie it is the one away from the start.
        result = a > b ? toward : away;
    } else if (hasToward || hasAway) {
        result = hasToward ? toward : away;
    }
    // A place found is on the ground, so the ball's centre is lifted by its radius. The start is a
    // ball position already.
    if (hasToward || hasAway)
        result.y += ball.radius;
    dropPoint = result;
}

// Turns the velocity at a ground contact, or ends the flight if the first landing sticks. The
// velocity must still be the incoming one, and contactMaterial that of the struck triangle.
void CCourseCollision::Bounce(const Vec3& n)
{
    CBallState& ball = m_ball;
    const int surface = ball.contactMaterial;
    const SurfaceClass& surfaceClass = GetSurfaceClass(surface);
    if (!surfaceClass.boundSound.empty()) {
        const char* const kIceCues[] = {"ball_ice절벽3"_ko, "ball_ice절벽3-1"_ko, "ball_ice절벽3-2"_ko,
                                        "ball_ice절벽3-3"_ko};
        const char* texture = GetTextureNameAt(ball.position);
        const std::string_view name = texture ? texture : "";
        const char* cue = surfaceClass.boundSound.c_str();
        // The ball's own cue wins over the texture's, and that over the surface's. A surface
        // without a bound sound stays silent for all of them.
        if (IsWhiteBall(m_launch.ballItem))
            cue = "wb_bounce";
        else if (EqualsNoCase(name, "icegrass07_03.dds") || EqualsNoCase(name, "igrass03.dds") ||
                 EqualsNoCase(name, "igrass06.dds"))
            cue = ChooseCue(kIceCues);
        CurrentSample().SetSound(cue);
    }

    bool bounces = true;
    if (ball.landingStep == -1) {
        ball.landingStep = ball.sampleCount;
        ball.curveForce = 0;
        // Only a first landing on nearly flat ground can stick. The flags are cleared after this
        // test, as it still needs the tomahawk bit.
        if (n.y > sim::kCosFlat && ((ball.activeFlags & kShotTomahawk) || IsPlugged(n)))
            bounces = false;
        ball.activeFlags &= ~(kShotTomahawk | kShotCobra);
    }
    if (!bounces) {
        // A spinning ball that sticks is handed to the spin check instead of being put to rest
        // here.
        if (ball.activeFlags & (kShotTopSpin | kShotBackSpin)) {
            StartSpinCheck();
            return;
        }
        // Asks shotFlags for the tomahawk, because activeFlags lost that bit above. The speed has
        // to be read before the velocity is cleared.
        if (GetLie(ball.position) == uint8_t(SurfaceKind::Bunker))
            sandLie = ball.velocity.Length() > 150.0f || (ball.shotFlags & kShotTomahawk) ? 2 : 1;
        else
            sandLie = 0;
        ball.motion = kBallAtRest;
        ball.velocity = {};
        return;
    }
    ball.liftSpin = std::min(ball.liftSpin, 0.0f);
    // vN is the normal part already reversed, vT the part along the surface. With v = (30, -20,
    // 0), a normal straight up, e = 0.5 and backSpin 1, k is 0.4: the level part keeps 1 - 0.5 *
    // 0.4 = 0.8, and the result is (24, 10, 0).
    const Vec3 vN = n * -Vec3::Dot(ball.velocity, n);
    const Vec3 vT = ball.velocity + vN;
    const float e = surfaceClass.bound * GetWeatherBounceFactor(surface) * bounce;
    const float k = 0.3f + 0.1f * ball.backSpin;
    ball.velocity = vT * (1 - (1 - e) * k) + vN * e;
}

// True for a ball that enters sand faster than 50 and within 45 degrees of the surface normal. The
// speed test also keeps the division below away from zero.
bool CCourseCollision::IsPlugged(const Vec3& n)
{
    const CBallState& ball = m_ball;
    const uint8_t lie = GetLie(ball.position);
    if (lie != uint8_t(SurfaceKind::Bunker) && lie != uint8_t(SurfaceKind::Sand))
        return false;
    const float speed = ball.velocity.Length();
    if (speed <= 50.0f)
        return false;
    return sim::Acos(Vec3::Dot(-ball.velocity * (1 / speed), n)) < Radians(45);
}

// Settles a contact that SweepObjects found, in one of four ways: passing through, turning back
// while rolling, bouncing freely, or riding the object touched before. It needs m_contact and
// contactMaterial from that sweep.
void CCourseCollision::BounceOffObject(const Vec3& d, float t, const Vec3& n)
{
    CBallState& ball = m_ball;
    const int surface = ball.contactMaterial;
    const SurfaceClass& surfaceClass = GetSurfaceClass(surface);
    BallSample& sample = CurrentSample();
    sample.normal = n;
    if (!surfaceClass.boundSound.empty()) {
        if (m_launch.ballItem == kExplodingBall) {
            static constexpr const char* kCues[] = {"t_Ex4-1", "t_Ex4-2", "t_Ex4-3", "t_Ex4-4"};
            sample.SetSound(ChooseCue(kCues));
        } else {
            sample.SetSound(surfaceClass.boundSound.c_str());
        }
    }
    const auto record = [&] {
        m_contact.position = ball.position;
        m_contact.velocity = ball.velocity;
        AppendContact(m_contact);
    };

    if (surfaceClass.pass & SurfaceClass::kPassThrough) {
        if (d.IsNearZero())
            return;
        // Goes on past the contact by one radius, so the next sweep does not begin at the same
        // surface: with d of length 10, a radius of 1 and t = 0.3 the ball moves 0.4 of d. A zero
        // d has returned above, before this division.
        ball.position += d * (ball.radius / d.Length() + t);
        ball.velocity *= surfaceClass.bound;
        record();
        return;
    }
    if (ball.motion == kBallRolling) {
        ball.position += d * t;
        ball.velocity *= -surfaceClass.bound;
        record();
        return;
    }

    // A ball whose newest contact was the ground rides nothing.
    const bool riding = ball.objectTriangle >= 0 && !contacts.empty() && contacts.back().objectRow >= 0;
    // The same split as in Bounce, but weather and the bounce factor play no part. The contact is
    // recorded after the move, with the outgoing velocity.
    if (!riding) {
        const Vec3 vN = n * -Vec3::Dot(ball.velocity, n);
        const Vec3 vT = ball.velocity + vN;
        const float e = surfaceClass.bound;
        const float k = 0.3f + 0.1f * ball.backSpin;
        ball.velocity = vT * (1 - (1 - e) * k) + vN * e;
        if (ball.activeFlags & kShotTomahawk)
            ball.velocity *= 0.25f;
        ball.position += d * t;
        record();
    } else {
        const ContactRecord& newest = contacts.back();
        ball.objectRow = newest.objectRow;
        ball.objectTriangle = newest.triangle;
        const HoleTriangle& ridden = Triangle(ball.objectRow, ball.objectTriangle);
        // The height below is solved from the plane by dividing by normal.y, which an upright
        // triangle does not allow; the ball then comes to rest.
        if (sim::Abs(ridden.normal.y) < kTolerance) {
            ball.motion = kBallAtRest;
            ball.velocity = {};
            return;
        }
        const Vec3& p = ball.position;
        ball.position.y = -(ridden.normal.x * p.x + ridden.normal.z * p.z + ridden.d) / ridden.normal.y + ball.radius;
    }

    // Looks one step of gravity ahead. If that would press the ball back into the surface, it has
    // too little speed to leave: it rests on nearly flat ground and slides on anything steeper.
    const Vec3 falling = ball.velocity - Vec3{0, kGravity * kStep, 0};
    if (Vec3::Dot(falling, n) < 0) {
        if (n.y > sim::kCosFlat) {
            ball.motion = kBallAtRest;
            ball.velocity = {};
            return;
        }
        if (ball.velocity.y > 0)
            ball.velocity = -ball.velocity;
        // Remembers the support, so that SweepObject skips this triangle and the next contact is
        // treated as a ride.
        if (!contacts.empty()) {
            ball.objectRow = contacts.back().objectRow;
            ball.objectTriangle = contacts.back().triangle;
        }
    }
}

// The spin forces and flags are cleared only after BounceOffObject, which still reads the tomahawk
// bit. From here on the ball flies as a plain one.
void CCourseCollision::ObjectContact(const Vec3& d, float fraction, const Vec3& normal)
{
    CBallState& ball = m_ball;
    BounceOffObject(d, fraction, normal);
    BallSample& sample = CurrentSample();
    sample.event = kEventObject;
    sample.surface = kSurfaceSteep;
    ball.curveForce = ball.liftSpin = 0;
    ball.activeFlags = 0;
}

// Takes the whole step without a bounce. SweepObjects must have just hit the launcher, since
// m_contact names its row.
void CCourseCollision::LauncherContact(const Vec3& d)
{
    CBallState& ball = m_ball;
    ball.position += d;
    CurrentSample().event = kEventLauncher;
    const Object& object = m_objects[size_t(m_contact.objectRow)];
    float a = 0, b = 0;
    // The object's second name holds the two added speeds; if it does not give two numbers, the
    // velocity stays. With 50 and 80, a ball at (5, -20, 30) leaves with 70 along the object's y
    // axis and 110 along its z axis, and its x speed is dropped.
    if (ScanWords("%f %f", {&a, &b}, WordsOf(object.secondName)) == 2) {
        const Vec3 v = ball.velocity;
        ball.velocity = object.world.yAxis * (sim::Abs(v.y) + a) + object.world.zAxis * (sim::Abs(v.z) + b);
    }
}
