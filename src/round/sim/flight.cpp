// The step of the ball and the flight through the air.
#include "round/sim/course_collision.h"

#include "base/encoding.h"
#include "round/sim/sim_math.h"
#include "round/sim/sweep_geometry.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kDrag = 0.00008f;
constexpr float kWindFactor = 0.02f;
constexpr float kCurveFactor = 0.75f;
constexpr float kLiftFactor = 3.0f;
constexpr int kStuckSteps = 5;
constexpr int kCupRestSteps = 100;
constexpr int kCaddieSteps = 100;

bool SamePlace(const Vec3& a, const Vec3& b)
{
    return sim::Abs(a.x - b.x) < kTolerance && sim::Abs(a.y - b.y) < kTolerance && sim::Abs(a.z - b.z) < kTolerance;
}

} // namespace

// sampleCount is the index of the newest sample, not one past it: sample 0 is the start of the
// shot, and SimulateShot appends one before each step.
BallSample& CCourseCollision::CurrentSample()
{
    return *m_ball.GetSample(m_ball.sampleCount);
}

const BallSample* CCourseCollision::PreviousSample() const
{
    return std::as_const(m_ball).GetSample(std::max(m_ball.sampleCount - 1, 0));
}

bool CCourseCollision::InCupRadius(const Vec3& point) const
{
    return sim::FlatDistance(point, m_facts.cup) < m_cupRadius;
}

// Sets the ball up from the launch and puts the lie and the animation clock aside for FinishShot
// to bring back. It must run before the first UpdateBall, which reads sample 0 and the motion set
// here.
void CCourseCollision::PrepareShot(const ShotLaunch& launch)
{
    m_launch = launch;
    CBallState& ball = m_ball;
    ball.ResetShot(launch.start);
    m_savedLie = GetLie(launch.start);
    ball.lie = m_savedLie;
    BallSample& first = *ball.GetSample(0);
    first.velocity = launch.velocity;
    first.motion = launch.motion;

    ball.velocity = launch.velocity;
    ball.sideSpin = launch.sideSpin;
    ball.backSpin = launch.backSpin;
    // shotFlags keeps the flags as launched while activeFlags can lose them on the way;
    // SimulateShot compares the two to find the step at which a flag ended.
    ball.shotFlags = ball.activeFlags = launch.shotFlags;
    ball.motion = launch.motion;
    ball.curveForce = launch.curveForce;
    ball.liftSpin = launch.liftSpin;
    ball.checkVelocity = {};
    ball.groundTriangle = -1;
    // A shot that starts rolling has rolled since step 0, which also shuts off the drop straight
    // into the cup in UpdateBall.
    ball.rollStartStep = launch.motion == kBallRolling ? 0 : -1;
    sandLie = 0;
    m_savedTicks = animationTicks;
    animationTicks = launch.strikeTick;
    animationTime = 0;
    BeginShot();
}

// The checks that can end or redirect the step come first, then the step of the current motion
// runs. An early return skips that motion step, but SimulateShot still records the position and
// velocity left behind.
void CCourseCollision::UpdateBall(float dt)
{
    CBallState& ball = m_ball;
    const int step = ball.sampleCount;
    const float r = ball.radius;
    const Vec3& cup = m_facts.cup;
    m_glideContact = false;

    if (ball.motion != kBallCheckPause) {
        // The current sample is not filled until the step is over, so the two before it are
        // compared. At step 1 both indices clamp to 0 and the ball counts as still once; step 2
        // compares samples 1 and 0.
        const BallSample* last = ball.GetSample(std::max(ball.sampleCount - 1, 0));
        const BallSample* before = ball.GetSample(std::max(ball.sampleCount - 2, 0));
        if (SamePlace(last->position, before->position)) {
            if (++ball.stillSteps == kStuckSteps) {
                // Five still steps earn a push of speed 2 towards the cup. The test is for
                // equality, so a longer standstill gives no second push until the count has been
                // cleared.
                ball.velocity = sim::FlatDirection(ball.position, cup) * 2.0f;
                return;
            }
        } else if (InCupRadius(ball.position)) {
            // The same counter serves a ball that keeps moving within the cup's radius: if it is
            // still there when the count reaches 100, it is set on the bottom and holed.
            if (++ball.stillSteps == kCupRestSteps) {
                ball.position = {cup.x, r + m_cupBottom, cup.z};
                HoleIn();
                return;
            }
        } else {
            ball.stillSteps = 0;
        }
    }

    ball.lie = GetLie(ball.position);

    if (InCupRadius(ball.position) && ball.position.y < r + m_cupBottom) {
        ball.position.y = r + m_cupBottom;
        HoleIn();
        return;
    }
    // The cup reaches below the ground, on a flat course below the terrain's box too: a ball falling in it is held by
    // the cup's bottom, not lost under the course.
    if (ball.position.y < CourseFloor() && !InCupRadius(ball.position)) {
        ball.velocity = {};
        ball.lost = 1;
        ball.motion = kBallAtRest;
        return;
    }

    if (step < kCaddieSteps && caddieDodge == 0)
        TestCaddieDodge(dt);

    // The closest approach of this step's path to the cup's axis.
    const Vec3 motion = ball.velocity * dt;
    {
        const Vec3 flat{motion.x, 0, motion.z};
        const Vec3 toCup{cup.x - ball.position.x, 0, cup.z - ball.position.z};
        const float length = flat.LengthSquared();
        // The flat way to the cup is projected on the flat path and clamped to this step. With a
        // path of 4 along x and the cup 3 ahead, u = 12 / 16 = 0.75. A ball without flat motion
        // takes 0, which avoids a division by zero.
        const float u = length > 0 ? std::clamp(Vec3::Dot(toCup, flat) / length, 0.0f, 1.0f) : 0.0f;
        const Vec3 at = ball.position + motion * u;
        // Above the cup's bottom `along` cancels the height, so dy is 0 and the approach is the
        // flat distance to the axis. Below the bottom `along` is 0 and the depth counts too.
        const float along = std::max(at.y - m_cupBottom, 0.0f);
        const float dx = at.x - cup.x, dz = at.z - cup.z, dy = at.y - (m_cupBottom + along);
        m_cupApproach = {along, u, sim::Sqrt(dx * dx + dy * dy + dz * dz)};
    }
    const float approach = m_cupApproach[2];

    // A ball that has not rolled yet falls straight in when all of it fits inside the rim at its
    // closest approach. With kShotCobra active it must be descending as well.
    if (ball.cupDropStep == -1 && ball.rollStartStep == -1 && approach < m_cupRadius - r &&
        (!(ball.activeFlags & kShotCobra) || ball.velocity.y < 0)) {
        ball.cupDropStep = step;
        ball.position += ball.velocity * (m_cupApproach[1] * dt);
        // The share of flat speed that is kept runs from 0.1 on the axis to just under 0.5 where
        // the ball would touch the rim.
        const float f = 0.4f * sim::FlatDistance(ball.position, cup) / (m_cupRadius - r) + 0.1f;
        ball.velocity.x *= f;
        ball.velocity.z *= f;
        ball.velocity.y = -2 * sim::Abs(ball.velocity.y);
        return;
    }

    const Vec3 next = ball.position + motion;
    if (approach >= r + m_cupRadius) {
        m_cupPullSteps = 0;
        if (ball.motion == kBallAtCup) {
            const Vec3 ground = GetGroundHeight(next.x, next.y, next.z, true);
            if (next.y - ground.y <= r + 0.01f) {
                ball.position.y = r + GetGroundHeight(ball.position.x, ball.position.y, ball.position.z, true).y;
                ball.motion = kBallRolling;
            } else {
                ball.motion = kBallAirborne;
            }
            ball.cupExitStep = step;
        }
    } else {
        const float speed = ball.velocity.Length();
        const Vec3 way = Vec3{ball.velocity.x, 0, ball.velocity.z}.Normalized();
        // A dot product of 0.5 allows 60 degrees between the path and the way to the cup. It is
        // measured from the end of the step, so a ball that will be past the axis by then does not
        // hop.
        if (ball.motion == kBallRolling && speed > 12.0f && Vec3::Dot(way, sim::FlatDirection(next, cup)) >= 0.5f) {
            // Too fast to drop: it hops over the cup.
            ball.liftSpin = ball.curveForce = 0;
            ball.velocity.y = std::min(speed * 0.5f, 5.0f);
            ball.motion = kBallAirborne;
            // With no ground triangle StepAirborne sweeps for a new contact; with the old one it
            // could press the ball back onto the ground it has just left.
            ball.groundTriangle = -1;
            ball.position += ball.velocity * dt;
            BallSample& sample = CurrentSample();
            sample.event = kEventCup;
            sample.surface = kSurfaceSteep;
            sample.normal = {0, 1, 0};
            sample.SetSound("충돌_wood"_ko);
            ball.cupExitStep = step;
            return;
        }
        const Vec3 ground = GetGroundHeight(next.x, next.y, next.z, true);
        if (next.y - ground.y <= r + 0.01f) {
            // Between the cup's radius and that radius plus the ball's, the ball merely overlaps
            // the rim and keeps its motion.
            if (approach < m_cupRadius) {
                ball.motion = kBallAtCup;
                if (ball.cupEntryStep == -1)
                    ball.cupEntryStep = step;
            }
        } else {
            ball.groundTriangle = -1;
            ball.motion = kBallAirborne;
        }
    }

    switch (ball.motion) {
    case kBallAirborne: StepAirborne(dt); break;
    case kBallCheckPause: StepCheckPause(dt); break;
    case kBallRolling: StepRolling(dt); break;
    case kBallAtCup: StepAtCup(dt); break;
    default: break;
    }
}

void CCourseCollision::TestCaddieDodge(float dt)
{
    const BoundingBox& box = caddieBox;
    if (box.max.x <= box.min.x || box.max.z <= box.min.z)
        return; // No caddie stands on the course.
    const Vec3& p = m_ball.position;
    const float way[2] = {m_ball.velocity.x * dt, m_ball.velocity.z * dt};
    const float from[2] = {p.x, p.z};
    const float low[2] = {box.min.x, box.min.z}, high[2] = {box.max.x, box.max.z};
    for (int axis = 0; axis < 2; ++axis) {
        if (sim::Abs(way[axis]) < kTolerance)
            continue;
        const float face = way[axis] > 0 ? low[axis] : high[axis];
        // A ball at 10 that moves by 4 towards a side at 12 meets it at t = 0.5. A ball that
        // starts within the box has these sides behind it, at a negative t, and gets no answer.
        const float t = (face - from[axis]) / way[axis];
        const int other = 1 - axis;
        const float across = from[other] + way[other] * t;
        if (t >= 0 && t < 1.0f && across >= low[other] && across <= high[other]) {
            caddieDodge = p.y > box.max.y ? 1 : p.y < box.min.y ? 2 : 3;
            return;
        }
    }
}

// The caller divides by the mass, so gravity is multiplied by it here and pulls light and heavy
// balls alike, while wind, lift, curve and drag move a heavier ball less.
Vec3 CCourseCollision::ComputeFlightForce()
{
    const CBallState& ball = m_ball;
    Vec3 force;
    if (sim::Abs(ball.curveForce) >= kTolerance && ball.riseStep == -1) {
        const Vec3 side = Vec3{-ball.velocity.z, 0, ball.velocity.x}.Normalized();
        force += side * (m_launch.clubCurve * ball.curveForce * kCurveFactor);
    }
    // Until its rise such a ball feels no gravity, wind, lift or drag; the curve alone turns it.
    if ((ball.activeFlags & kShotCobra) && ball.riseStep == -1)
        return force;
    if (!m_launch.windless && m_wind)
        force += m_wind->GetWindAt(ball.position) * kWindFactor;
    force.y -= ball.mass * kGravity;
    if (sim::Abs(ball.liftSpin) >= kTolerance)
        force.y += m_launch.clubLift * ball.liftSpin * kLiftFactor;
    force -= ball.velocity * (ball.velocity.Length() * kDrag);
    return force;
}

void CCourseCollision::StepAirborne(float dt)
{
    CBallState& ball = m_ball;
    const int step = ball.sampleCount;
    ball.velocity += ComputeFlightForce() * (dt / ball.mass);

    if (ball.objectTriangle >= 0) {
        const Vec3 n = Triangle(ball.objectRow, ball.objectTriangle).normal;
        ball.velocity -= n * Vec3::Dot(ball.velocity, n);
        if (ball.velocity.y > 0) {
            ball.velocity = {};
            ball.motion = kBallAtRest;
        }
    }

    ball.spinAngles[0] += ball.curveForce * kPi * dt * 4;
    if (ball.activeFlags & (kShotTopSpin | kShotBackSpin))
        ball.spinAngles[1] += ball.backSpin * kPi * dt * 20;
    else
        ball.spinAngles[1] += ball.liftSpin * kPi * dt * 8;

    const Vec3 lastNormal = PreviousSample()->normal;
    if (ball.groundTriangle == -1 || Vec3::Dot(ball.velocity, lastNormal) >= 0) {
        const Vec3 d = ball.velocity * dt;
        int triangle = -1;
        const float t = SweepTerrain(ball.position, d, &triangle, false);
        ball.groundTriangle = triangle;
        WaterBox water;
        // Asking only a falling ball keeps -d.y above zero. From height 6, with water at 4 and a
        // fall of 8, the surface is met at 0.25; a ball already below it is clamped to 0.
        if (d.y < 0 && FindWaterBox(ball.position + d, &water)) {
            const float toWater = (ball.position.y - water.box.max.y) / -d.y;
            if (toWater < t) {
                ball.position += d * std::max(toWater, 0.0f);
                WaterEntry(water);
                return;
            }
            // FindWaterBox has already noted the hazard, but the ground is met first, so the note
            // is taken back.
            ball.hazardKind = 0;
        }
        if (t < 1.0f) {
            TerrainContact(d, t, triangle);
            return;
        }
        Vec3 normal;
        const float hit = SweepObjects(ball.position, d, &normal);
        if (hit >= 1.0f || m_launch.shotItem == kPassThroughItem) {
            ball.position += d;
            // Past the triangle's outline the ball is free again; without the reset the next step
            // would still bend its velocity to that plane.
            if (ball.objectTriangle >= 0) {
                if (!sim::PointInTriangleXZ(ball.position, Triangle(ball.objectRow, ball.objectTriangle).corners)) {
                    ball.objectRow = -1;
                    ball.objectTriangle = -1;
                }
            }
            return;
        }
        if (GetSurfaceClass(ball.contactMaterial).kind == SurfaceKind::Special)
            LauncherContact(d);
        else
            ObjectContact(d, hit, normal);
        return;
    }

    // Pressed into the surface it touched last step: it goes over to the ground.
    ball.velocity -= lastNormal * Vec3::Dot(ball.velocity, lastNormal);
    ball.position.y = GetGroundHeight(ball.position.x, ball.position.y, ball.position.z, true).y + ball.radius;
    if (!(ball.activeFlags & kShotBackSpin)) {
        ball.rollStartStep = step;
        ball.motion = kBallRolling;
    } else {
        StartSpinCheck();
    }
    const float speed = (ball.velocity + ball.checkVelocity).Length();
    const int surface =
        ball.groundTriangle >= 0 ? m_terrain[size_t(ball.groundTriangle)].surfaceClass : ball.contactMaterial;
    const std::string& rollSound = GetRollSound(surface);
    if (!rollSound.empty() && speed > 20.0f)
        CurrentSample().SetSound(rollSound.c_str());
    if (speed > 20.0f && GetLie(ball.position) == 2)
        ball.greenLandingStep = step;
    if (ball.motion == kBallCheckPause)
        StepCheckPause(dt);
    else if (ball.motion == kBallRolling)
        StepRolling(dt);
}

// Each round appends a sample, moves the objects, then the ball, and writes the outcome into that
// sample, until the ball is at rest. The objects go first so that the ball is tested against their
// places in this step.
void SimulateShot(ShotWorld& world, const ShotLaunch& launch)
{
    CBallState& ball = world.ball;
    CCourseCollision& collision = world.collision;
    collision.PrepareShot(launch);
    const bool fullShot = launch.clubCategory == 4;
    const float rootPower = sim::Sqrt(std::max(launch.powerFactor, 0.0f));

    while (ball.motion != kBallAtRest) {
        BallSample& sample = *ball.AppendSample();
        sample.sound[0] = '\0';
        sample.event = kEventNone;
        sample.surface = 0;
        const int step = ball.sampleCount;

        collision.StepMovingObjects(CCourseCollision::kStep, true);
        collision.UpdateBall(CCourseCollision::kStep);

        if (fullShot) {
            if (!(ball.activeFlags & kShotCobra)) {
                // Lift fades more slowly after a landing or an object contact. Before that
                // backSpin holds it up: 0 costs 0.01 a step, 2 only 0.006.
                if (ball.landingStep != -1 || collision.CountObjectContacts() > 0)
                    ball.liftSpin -= 0.002f;
                else
                    ball.liftSpin -= (0.5f - ball.backSpin * 0.1f) * 0.02f;
            } else if (ball.riseStep != -1) {
                ball.liftSpin -= 0.02f;
            } else {
                const Vec3& p = ball.position;
                ball.position.y = std::max(p.y, collision.GetClearHeight(p.x, p.y, p.z, 2 * ball.radius));
            }
        }

        // A ball already at rest keeps the place it came to, the cup included.
        if (ball.motion != kBallAtRest && step >= CCourseCollision::kSoftStepLimit) {
            const bool goesOn = step < CCourseCollision::kHardStepLimit && ball.velocity.Length() >= 0.1f &&
                                collision.CountObjectContacts() < 10 && collision.FindGround(ball.position) >= 0;
            if (!goesOn) {
                ball.velocity = {};
                ball.motion = kBallAtRest;
                const Vec3& p = ball.position;
                ball.position.y = collision.GetGroundHeight(p.x, p.y, p.z, false).y + ball.radius;
            }
        }

        BallSample& record = *ball.GetSample(step);
        record.position = ball.position;
        record.velocity = ball.velocity;
        record.spinAngles = ball.spinAngles;
        record.motion = ball.motion;

        if (ball.motion == kBallAtRest)
            ball.activeFlags &= ~kShotTomahawk;
        if (ball.motion == kBallAirborne && ball.velocity.y < 0 && ball.apexStep == -1)
            ball.apexStep = step;
        if (ball.flagEndStep == -1 && (ball.shotFlags & kShotTomahawk) && !(ball.activeFlags & kShotTomahawk))
            ball.flagEndStep = step;

        // The sample is already written, so changes to the velocity made here first show in the
        // next one.
        if (ball.activeFlags & kShotCobra) {
            if (step == 1) {
                ball.velocity.y = 0;
                ball.velocity = ball.velocity.Normalized() * launch.velocity.Length();
            }
            const Vec3& start = ball.GetSample(0)->position;
            // A power factor of 1 and a clubDistance of 200 give (200 - 100) * 3.2 = 320 flat
            // units before the rise. At a factor of 0.25 the root is 0.5 and the limit falls to 0.
            if (ball.riseStep == -1 &&
                sim::FlatDistance(ball.position, start) > (rootPower * launch.clubDistance - 100) * 3.2f) {
                ball.riseStep = step;
                static constexpr float kRiseSpeeds[3] = {74.0f, 76.0f, 80.0f};
                if (launch.clubIndex >= 0 && launch.clubIndex < 3)
                    ball.velocity = ball.velocity.Normalized() * (kRiseSpeeds[launch.clubIndex] * rootPower);
                ball.liftSpin = 2.5f;
            }
        }
    }
    collision.FinishShot();
}

// The samples keep the flight, while flags and lie return to their launch values and lift and
// curve are set again from backSpin and sideSpin. The animation clock goes one tick short of its
// saved value, and the objects are stepped once from there.
void CCourseCollision::FinishShot()
{
    CBallState& ball = m_ball;
    ball.liftSpin = ball.backSpin;
    ball.curveForce = ball.sideSpin;
    ball.activeFlags = ball.shotFlags;
    ball.lie = m_savedLie;
    ball.flightTime = float(ball.sampleCount) * kStep;
    if (CountObjectContacts() > 0)
        ball.nearMissStep = -1;
    animationTicks = m_savedTicks - 1;
    StepMovingObjects(kStep, true);
    PoseMoversForFrame();
    // A holed ball lies below the ground it fell through, where no ground is found above it; it is not out.
    if (!ball.lost && ball.holed.GetInt() != 1 && m_layout)
        ball.lost = m_layout->IsOutOfBounds(ball.position);
}
