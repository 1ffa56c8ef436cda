// The ball on the ground and at the cup: the spin-check pause, rolling, the cup's rim, wall and bottom, the hole-in.
#include "round/sim/course_collision.h"

#include "base/encoding.h"
#include "base/text.h"
#include "round/sim/sim_math.h"
#include "round/sim/sweep_geometry.h"

#include <algorithm>

namespace {

// Cleared together once the spin has been used or the cup's wall or rim has been struck.
// StepRolling reads kShotTopSpin among them to decide whether a stopped ball gets a spin check.
constexpr uint32_t kSpentFlags = kShotTopSpin | kShotBackSpin | kShotTomahawk | kShotCobra;
constexpr int kCheckPauseSteps = 50;
// Limits m_cupPullSteps, and with it the number of steps near the cup in which StepRolling may
// pull the ball.
constexpr int kMaxCupPullSteps = 75;
constexpr float kCupPull = 80.0f;

} // namespace

// Halts the ball and stores the velocity that StepCheckPause releases later. It derives from the
// launch in sample 0, not from the present motion, and runs against the launch when backSpin is
// positive: launch x 30, back spin 0.5 and club power 200 give 30 * 0.5 * -40 / 200 = -3. A club
// power near zero gives no velocity, which avoids the division.
void CCourseCollision::StartSpinCheck()
{
    CBallState& ball = m_ball;
    const Vec3 launch = ball.GetSample(0)->velocity;
    const float power = m_launch.clubPower;
    ball.checkVelocity = IsNearZero(power)
                             ? Vec3{}
                             : Vec3{launch.x * ball.backSpin * -40.0f, 0, launch.z * ball.backSpin * -40.0f} / power;
    ball.liftSpin = ball.backSpin * 1.5f;
    ball.checkStartStep = ball.sampleCount;
    ball.motion = kBallCheckPause;
    ball.velocity = {};
    // StepRolling starts a check when a ball with kShotTopSpin comes to rest, so a flag left set
    // would start the pause again after the next roll.
    ball.activeFlags &= ~kSpentFlags;
}

// The ball turns in place until sampleCount is 50 past the start, say from 200 to 250. The test is
// for equality, so this must run at exactly that count or the ball goes on waiting.
void CCourseCollision::StepCheckPause(float dt)
{
    CBallState& ball = m_ball;
    ball.spinAngles[1] += ball.backSpin * kPi * dt * 20;
    if (ball.sampleCount == ball.checkStartStep + kCheckPauseSteps) {
        ball.velocity += ball.checkVelocity;
        ball.rollStartStep = ball.sampleCount;
        ball.motion = kBallRolling;
        // Rolling starts within this step, so the released velocity moves the ball now and not one
        // step later.
        StepRolling(dt);
    }
}

// Returns the slope's pull plus friction, but also sets contactMaterial and, for a ball about to
// stop, the motion. The caller must have found a valid groundTriangle before and must look at the
// motion afterwards.
Vec3 CCourseCollision::ComputeRollForce()
{
    CBallState& ball = m_ball;
    const HoleTriangle& ground = Triangle(-1, ball.groundTriangle);
    const int surface = ground.surfaceClass;
    ball.contactMaterial = surface;
    const BoundingBox& green = m_greenBox;
    const Vec3 greenSize = green.max - green.min;
    // One plane then stands in for the normals of the single triangles, so the pull does not
    // change direction at their edges.
    const bool onGreen = GetLie(ball.position) == 2 && !greenSize.IsNearZero();
    Vec3 normal = onGreen ? Vec3{m_greenPlane[0], m_greenPlane[1], m_greenPlane[2]}
                          : (ground.doubleSided && ground.normal.y < 0 ? -ground.normal : ground.normal);
    const float theta = sim::Acos(normal.y);
    // The bracket lies in the ground's plane and points downhill: a normal of (0.6, 0.8, 0) gives
    // (0.48, -0.36, 0).
    const Vec3 downhill =
        (normal * normal.y - Vec3{0, 1, 0}).Normalized() * (ball.mass * slope * sim::Sin(theta) * kGravity);
    const Vec3 friction = (-ball.velocity).Normalized() * (GetWeatherRollFactor(surface) * GetSurfaceRoll(surface) *
                                                           roll * ball.mass * normal.y * kGravity);
    // At rest once friction alone would use up the remaining speed within one step; the downhill
    // pull is not weighed here.
    if (friction.Length() / ball.mass * kStep > ball.velocity.Length())
        ball.motion = kBallAtRest;
    return downhill + friction;
}

// The order matters: ground below, forces, rest, objects, walls, then the ground at the target. A
// rest found from the roll force or a wall hit returns early and so skips the cup's pull.
void CCourseCollision::StepRolling(float dt)
{
    CBallState& ball = m_ball;
    const float r = ball.radius;
    ball.groundTriangle = FindGround(ball.position);
    if (ball.groundTriangle < 0) {
        ball.position -= ball.velocity.Normalized() * (0.02f * 0.02f);
        ball.velocity = {};
        ball.lost = 1;
        ball.motion = kBallAtRest;
        return;
    }
    ball.velocity += ComputeRollForce() * (dt / ball.mass);
    // The cup comes first, and water comes before top spin, so a ball stopping in water is lost
    // and gets no spin check.
    if (ball.motion == kBallAtRest) {
        WaterBox water;
        if (InCupRadius(ball.position)) {
            HoleIn();
        } else {
            ball.velocity = {};
            if (FindWaterBox(ball.position, &water)) {
                ball.lost = 1;
                FindDropPoint(water);
            } else if (ball.activeFlags & kShotTopSpin) {
                StartSpinCheck();
            }
        }
        return;
    }

    Vec3 d = ball.velocity * dt;
    Vec3 normal;
    const float hit = SweepObjects(ball.position, d, &normal);
    if (hit < 1.0f) {
        BounceOffObject(d, hit, normal);
        // The bounce changed the velocity, so the motion is worked out afresh; it is not swept
        // against the objects a second time.
        d = ball.velocity * dt;
    }
    Vec3 target = ball.position + d;
    int triangle = -1;
    const float ground = GetHighestHit(target.x, target.y, target.z, &triangle);
    ball.groundTriangle = triangle;
    // Without ground the height is so low that the follow test below fails and the ball takes
    // flight.
    const float targetHeight = triangle >= 0 ? ground + r : -100000.0f;
    // Turns at 0.3 of the rate of rolling without slip: 2 units of travel at radius 1 turn it by
    // 0.6.
    ball.spinAngles[1] -= (target - ball.position).Length() * 0.3f / r;

    // Walls: steep triangles that the motion runs into, reaching up to the ball.
    CollectSegment(ball.position, d);
    for (int i = 0; i < m_candidateCount; ++i) {
        const int index = m_candidates[size_t(i)];
        const HoleTriangle& wall = m_terrain[size_t(index)];
        const Vec3& n = wall.normal;
        // The normal's y is the cosine of the tilt, so above 0.5 a triangle is flatter than 60
        // degrees and is no wall. The dot product drops walls that the ball moves along or away
        // from.
        if (sim::Abs(n.y) > 0.5f || Vec3::Dot(d, n) >= 0)
            continue;
        const auto& c = wall.corners;
        if (c[0].y < ball.position.y && c[1].y < ball.position.y && c[2].y < ball.position.y)
            continue;
        // The point of the ball's surface towards the wall, so that the ball stops on touching and
        // not when its centre arrives.
        const Vec3 contact = ball.position - n * r;
        const float f = sim::SegmentPlaneFraction(contact, d, n, wall.d, false);
        if (f >= 1.0f || !sim::PointInTriangle(contact + d * f, c[0], c[1], c[2]))
            continue;
        ball.curveForce = ball.liftSpin = 0;
        ball.position += d * f;
        ball.position.y += r;
        ball.contactMaterial = wall.surfaceClass;
        // The whole velocity is reversed, not mirrored about the normal: (4, 0, 3) with a product
        // of 0.5 becomes (-2, 0, -1.5).
        ball.velocity *= -(GetSurfaceBound(wall.surfaceClass) * GetWeatherBounceFactor(wall.surfaceClass));
        BallSample& sample = CurrentSample();
        sample.SetSound("충돌_wood"_ko);
        sample.normal = n;
        return;
    }

    // Ground that drops by up to half a radius is still followed. With r 0.04 and a target height
    // of 10.04, a path ending at 10.06 or lower is set on the ground; a higher one takes flight.
    if (ball.position.y + d.y <= targetHeight + 0.5f * r) {
        target.y = targetHeight;
        const BallSample* previous = PreviousSample();
        if (previous->motion == kBallRolling) {
            const float h = sim::FlatDistance(target, ball.position);
            const float rise = target.y - ball.position.y;
            if (h >= kTolerance) {
                // Tilts the velocity to the ground just covered: a rise of 0.1 over 0.4 at flat
                // speed 4 sets y to 1. On a climb of 60 degrees or more the old y stays.
                if (rise / sim::Sqrt(h * h + rise * rise) < sim::kSin60)
                    ball.velocity.y =
                        rise / h * sim::Sqrt(ball.velocity.x * ball.velocity.x + ball.velocity.z * ball.velocity.z);
            } else {
                // Next to no flat progress counts as a stop, which also keeps the division above
                // from a near-zero h.
                ball.velocity = {};
                ball.motion = kBallAtRest;
                if (ball.activeFlags & kShotTopSpin)
                    StartSpinCheck();
            }
        }
        ball.position = target;
    } else {
        ball.position += d;
        ball.curveForce = ball.liftSpin = 0;
        ball.motion = kBallAirborne;
        ball.groundTriangle = -1;
        // An earlier landing step is kept; -1 means that none was recorded.
        if (ball.landingStep == -1)
            ball.landingStep = ball.sampleCount;
    }

    // Steps in range count against the limit even when no pull is given. The pull acts only on a
    // ball moving away from the cup, so it holds back one that is leaving and does not speed an
    // approach.
    if (m_cupApproach[2] < r + m_cupRadius && m_cupPullSteps < kMaxCupPullSteps) {
        ++m_cupPullSteps;
        const Vec3 toCup = sim::FlatDirection(ball.position, m_facts.cup);
        if (Vec3::Dot(Vec3{ball.velocity.x, 0, ball.velocity.z}, toCup) < 0)
            ball.velocity += toCup * (kCupPull * dt);
    }
}

// Solves for where the centre's flat path meets the circle of radius w, at which the ball touches
// the wall. With w 2, ox -4 and d.x 4: a = 16, b = -32, c = 12, root = 16, so t0 = 0.5 and the
// centre is then at -2. Without flat motion or a crossing the result is 1.
float CCourseCollision::CupWallFraction(const Vec3& d) const
{
    const Vec3& p = m_ball.position;
    const float w = m_cupRadius - m_ball.radius;
    const float ox = p.x - m_facts.cup.x, oz = p.z - m_facts.cup.z;
    const float a = d.x * d.x + d.z * d.z;
    if (a <= 0)
        return 1.0f;
    const float b = 2 * (ox * d.x + oz * d.z);
    const float c = ox * ox + oz * oz - w * w;
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return 1.0f;
    const float root = sim::Sqrt(discriminant);
    const float t0 = (-b - root) / (2 * a), t1 = (-b + root) / (2 * a);
    return t1 >= 0 && t0 < 1.0f ? t0 : 1.0f;
}

// Applies gravity, moves the ball by one of three cases, then corrects a centre left outside the
// free circle of the cup. HoleIn and the rim bounce return at once, so that the correction does
// not alter their result.
void CCourseCollision::StepAtCup(float dt)
{
    CBallState& ball = m_ball;
    const float r = ball.radius;
    const Vec3& cup = m_facts.cup;
    const float w = m_cupRadius - r;
    ball.velocity.y -= kGravity * dt;

    Vec3 d = ball.velocity * dt;
    bool reachedBottom = false;
    const float bottom = ball.position.y - r;
    if (d.y < 0 && bottom >= m_cupBottom && bottom + d.y < m_cupBottom) {
        // Shortens the motion so that the underside ends on the bottom: 0.3 above it with d.y -0.5
        // scales d by 0.6.
        d *= (bottom - m_cupBottom) / -d.y;
        reachedBottom = true;
    }
    int triangle = -1;
    const float t = SweepTerrain(ball.position, d, &triangle, false);
    if (t < 1.0f && triangle >= 0)
        ball.contactMaterial = m_terrain[size_t(triangle)].surfaceClass;
    const auto bounceOffGround = [&] {
        if (t < 1.0f && triangle >= 0)
            Bounce(m_terrain[size_t(triangle)].normal);
    };
    // How far the centre is beyond the circle in which the ball clears the wall, before and after
    // the motion; negative means inside.
    const float s0 = sim::FlatDistance(ball.position, cup) - w;
    const float s1 = sim::FlatDistance(ball.position + d, cup) - w;
    const bool wasAirborne = PreviousSample()->motion == kBallAirborne;

    if (!wasAirborne || s0 <= 0) {
        if (s1 >= 0) {
            const float wall = CupWallFraction(d);
            if (wall < t) {
                ball.position += d * t;
                bounceOffGround();
            } else if (wall < 1.0f) {
                ball.position += d * wall;
                ball.activeFlags &= ~kSpentFlags;
                const Vec3 toAxis = sim::FlatDirection(ball.position, cup);
                ball.velocity = toAxis * (0.3f * ball.velocity.Length());
                BallSample& sample = CurrentSample();
                sample.event = kEventCup;
                sample.surface = kSurfaceCup;
                sample.normal = toAxis;
                sample.SetSound("충돌_pole"_ko);
            } else {
                ball.position += d;
            }
        } else {
            ball.position += d;
            if (reachedBottom) {
                HoleIn();
                return;
            }
        }
    } else if (s1 <= r) {
        ball.position += d;
        // Height of the centre above the ground when the ball touches the rim's edge. r - s1 is
        // the flat distance to that edge: r 5 and s1 2 leave 3, so the height is 4. The max keeps
        // the root from a negative value when s1 is below 0.
        const float rim = sim::Sqrt(std::max(r * r - (r - s1) * (r - s1), 0.0f));
        const Vec3& p = ball.position;
        const float ground = GetGroundHeight(p.x, p.y, p.z, true).y;
        if (s1 > 0 && p.y < ground + rim) {
            const Vec3 out = sim::FlatDirection(cup, p);
            const Vec3 rimPoint{cup.x + out.x * m_cupRadius, cup.y, cup.z + out.z * m_cupRadius};
            const Vec3 n = (p - rimPoint).Normalized();
            ball.position.y = ground + rim;
            ball.liftSpin = ball.curveForce = 0;
            ball.activeFlags &= ~kSpentFlags;
            // Adding 1.3 times the approach speed leaves 0.3 of it outwards: 10 into the rim
            // becomes 3 away from it.
            ball.velocity += n * (1.3f * sim::Abs(Vec3::Dot(ball.velocity, n)));
            BallSample& sample = CurrentSample();
            sample.event = kEventCup;
            sample.surface = kSurfaceCup;
            sample.normal = n;
            sample.SetSound("충돌_pole"_ko);
            return;
        }
    } else {
        ball.position += d * t;
        bounceOffGround();
    }

    const float distance = sim::FlatDistance(ball.position, cup);
    if (distance <= w)
        return;
    const Vec3 toAxis = sim::FlatDirection(ball.position, cup);
    const auto onWall = [&] {
        // toAxis was taken before the move, so the ball returns to the wall on the side where it
        // was.
        ball.position.x = cup.x - toAxis.x * w;
        ball.position.z = cup.z - toAxis.z * w;
    };
    if (ball.rollStartStep != -1) {
        onWall();
        ball.velocity = toAxis * (0.3f * ball.velocity.Length());
    } else if (ball.position.y < cup.y) {
        if (reachedBottom) {
            HoleIn();
            return;
        }
        onWall();
        ball.activeFlags &= ~kSpentFlags;
        // Only the flat part turns back, while the ball keeps falling: (4, -10, 0) becomes (-1.2,
        // -3, 0).
        ball.velocity = {-0.3f * ball.velocity.x, 0.3f * ball.velocity.y, -0.3f * ball.velocity.z};
    } else if (ball.position.y < cup.y + r) {
        const Vec3& p = ball.position;
        const float ground = GetGroundHeight(p.x, p.y, p.z, true).y;
        if (distance <= m_cupRadius) {
            // The same rim height as above, with the flat distance to the edge written out.
            const float rim =
                ground + sim::Sqrt(std::max(r * r - (m_cupRadius - distance) * (m_cupRadius - distance), 0.0f));
            if (p.y < rim) {
                ball.position.y = rim;
                ball.activeFlags &= ~kSpentFlags;
                ball.velocity *= -0.3f;
            }
        } else if (p.y < ground + r) {
            ball.position.y = ground + r;
            ball.activeFlags &= ~(kShotTomahawk | kShotCobra);
            const int under = FindGround(ball.position);
            const int surface = under >= 0 ? m_terrain[size_t(under)].surfaceClass : -1;
            ball.velocity.y *= -GetSurfaceBound(surface);
            BallSample& sample = CurrentSample();
            sample.event = kEventGround;
            sample.surface = kSurfaceGentle;
            sample.normal = {0, 1, 0};
            const std::string& sound = GetBoundSound(surface);
            if (!sound.empty())
                sample.SetSound(sound.c_str());
        }
    }
}

// Ends the ball's play. StepAtCup calls it when the ball reaches the bottom, StepRolling when it
// stops within the cup's radius.
void CCourseCollision::HoleIn()
{
    CBallState& ball = m_ball;
    ball.holed.Set(1);
    ball.velocity = {};
    ball.motion = kBallAtRest;
    BallSample& sample = CurrentSample();
    sample.event = kEventCup;
    sample.surface = kSurfaceCup;
    const uint32_t item = m_launch.ballItem;
    sample.SetSound(item == 0x14000005 || item == 0x14000080 ? "wb_holein" : "공_홀인"_ko);
}
