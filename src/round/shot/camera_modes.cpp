// The camera modes, a row each: what a mode starts with and how it moves each frame, and the paths of the flight
// modes. Every share of the flight whose span is empty or negative (a short flight, no landing, no apex) counts as 1.
#include "round/shot/camera_director.h"

#include "base/random.h"
#include "engine/core/common/aim_matrix.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <cmath>

namespace {

// Holds the table of camera modes, their start functions and per-frame rules, and the curves that
// flight modes follow. A start function places the eye, target or station, and its rule then moves
// them from the sample position and the elapsed seconds. BuildPath fills the four control points
// that EvalBezier reads; modes 12 and 18 take m_eye as the first point, so their start has to run
// before it. Rules ask for another mode through m_pendingMode or SetModeCallback. Random seeds and
// SideSign vary the side and the choice of shot.
constexpr Vec3 Up(float height)
{
    return {0, height, 0};
}

// Angle 0 is +z and 90 degrees is -x.
Vec3 Dir(float angle)
{
    return {-std::sin(angle), 0, std::cos(angle)};
}

// Turns the same way as Dir: (0, 0, 1) rotated by an angle equals Dir of that angle.
Vec3 RotateY(const Vec3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

// The level unit vector at right angles to v: +z gives +x. The height of v has no influence.
Vec3 Side(const Vec3& v)
{
    return Vec3{v.z, 0, -v.x}.Normalized();
}

// The length is not restored, so callers that need a direction normalize the result.
Vec3 Level(Vec3 v)
{
    v.y = 0;
    return v;
}

/// A share of a span; an empty or negative span is over.
float Share(float part, float span)
{
    // Not clamped: 30 of 120 gives 0.25, but 150 of 120 gives 1.25. The test also prevents a
    // division by zero.
    return span > 0 ? part / span : 1.0f;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t)
{
    return a + (b - a) * t;
}

} // namespace

// The row of mode 0 must stay first, because FindMode falls back to it. A null start means that
// the mode has nothing to set up. A new mode whose rule calls EvalBezier also needs a case in
// BuildPath.
const CCameraDirector::ModeRow CCameraDirector::kModes[] = {
    {0, nullptr, &CCameraDirector::RuleDefault},
    {1, &CCameraDirector::StartMode1, &CCameraDirector::RuleMode1},
    {2, nullptr, &CCameraDirector::RuleMode2},
    {3, &CCameraDirector::StartMode3, &CCameraDirector::RuleMode3},
    {4, &CCameraDirector::StartStation, &CCameraDirector::RuleStation},
    {8, nullptr, &CCameraDirector::RuleMode8},
    {9, &CCameraDirector::StartMode9, &CCameraDirector::RuleMode9},
    {10, nullptr, &CCameraDirector::RuleCaddie},
    {11, &CCameraDirector::StartStation, &CCameraDirector::RuleMode11},
    {12, &CCameraDirector::StartMode12, &CCameraDirector::RuleMode12},
    {13, &CCameraDirector::StartMode13, &CCameraDirector::RuleMode13},
    {14, &CCameraDirector::StartMode14, &CCameraDirector::RuleMode14},
    {18, &CCameraDirector::StartMode18, &CCameraDirector::RuleMode18},
    {21, &CCameraDirector::StartMode21, &CCameraDirector::RuleLookAtBall},
    {22, &CCameraDirector::StartMode22, &CCameraDirector::RuleMode22},
    {100, nullptr, &CCameraDirector::RulePutt},
    {101, &CCameraDirector::StartMode101, &CCameraDirector::RuleMode101},
    {102, &CCameraDirector::StartMode102, &CCameraDirector::RulePutt},
    {103, &CCameraDirector::StartMode103, &CCameraDirector::RulePutt},
    {106, &CCameraDirector::StartMode106, &CCameraDirector::RuleLeavingView},
    {107, &CCameraDirector::StartMode107, &CCameraDirector::RuleLeavingView},
    {108, &CCameraDirector::StartMode108, &CCameraDirector::RulePutt},
    {109, &CCameraDirector::StartMode109, &CCameraDirector::RulePutt},
    {110, &CCameraDirector::StartMode110, &CCameraDirector::RuleMode110},
    {111, &CCameraDirector::StartMode111, &CCameraDirector::RuleMode111},
    {202, &CCameraDirector::StartMode202, &CCameraDirector::RuleFollow},
    {203, &CCameraDirector::StartMode203, &CCameraDirector::RuleOpening},
    {204, &CCameraDirector::StartMode204, &CCameraDirector::RuleToAim},
};

// Never returns null: a number without a row, such as 5, gets the row of mode 0.
const CCameraDirector::ModeRow* CCameraDirector::FindMode(int number)
{
    for (const ModeRow& row : kModes) {
        if (row.mode == number)
            return &row;
    }
    return &kModes[0];
}

// With a start sample of -1, 119 samples and the ball at sample 59, this gives 60 / 120 = 0.5.
float CCameraDirector::FlightFraction(float fraction) const
{
    return Share(fraction + m_currentSample - m_startSample, m_sampleCount - m_startSample);
}

// A cubic curve that begins at m_path[0] and ends at m_path[3]; the two middle points only pull it
// towards them. At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
Vec3 CCameraDirector::EvalBezier(float t) const
{
    const float u = 1 - t;
    return m_path[0] * (u * u * u) + m_path[1] * (3 * t * u * u) + m_path[2] * (3 * t * t * u) +
           m_path[3] * (t * t * t);
}

// Follows the ball until it lands, then lifts the target above it by a growing part of
// m_targetRise. With landing at 200, 300 samples and the ball at 250, half the rise is added.
// After the last sample the target is left as it is.
void CCameraDirector::LookAtBallThenRise(float fraction)
{
    if (m_currentSample < m_landingSample) {
        m_target = Ball();
    } else if (m_currentSample < m_sampleCount) {
        const float rise = Share(fraction + m_currentSample - m_landingSample, m_sampleCount - m_landingSample);
        m_target = Ball() + Up(m_targetRise * rise);
    }
}

// Builds the curve from the shot's sampled positions at its marks. In modes 4 and 11 the curve
// carries the target, in the others the eye. A mode without a case keeps the old points but still
// gets a new m_targetRise.
void CCameraDirector::BuildPath()
{
    const Marks at = SampleMarks();
    const Vec3 rest = SamplePosition(at.last);
    const Vec3 toCup = (Cup() - rest).Normalized();
    const Vec3 launch = SampleAt(0).velocity;
    const float s = SideSign();
    const bool lost = m_ball.lost != 0;
    const auto p = [this](int index) { return SamplePosition(index); };
    const auto v = [this](int index) { return SampleAt(index).velocity; };
    switch (mode) {
    case 0: {
        // Points from the resting ball back towards the start, along the line to the cup. With the
        // start at 0 and the cup at 300, a ball at rest at 280 or at 320 gives the same direction,
        // so the eye ends 75 units on the start's side either way.
        const Vec3 away = Level(toCup).Normalized() * (Vec3::Dot(Level(p(0) - rest), Level(toCup)) <= 0 ? -1.0f : 1.0f);
        m_path = {m_shotFrame.translation, p(at.apex) + launch * 0.5f, p(at.roll) + Up(25) + Side(launch) * (30 * s),
                  rest + away * 75 + Up(25)};
        break;
    }
    case 1:
        // Adding a part of the velocity puts a control point ahead of the ball at that mark.
        m_path = {p(at.first) + v(at.first) * 0.8f, p(at.apex) + v(at.apex) * 2 + Up(50),
                  p(at.roll) + v(at.roll) + Up(10), rest + Up(10)};
        break;
    case 2: {
        const Vec3 q = Side(launch) * (25 * s);
        // A lost ball is seen from farther off: 125 units aside and 30 up, instead of 25 and 10.
        m_path = {p(at.first) + q, p(at.apex) + v(at.apex) * 1.2f + Up(50) + q, p(at.roll) + v(at.roll) * 1.5f + q,
                  lost ? rest + Up(30) + q * 5 : rest + Up(10) + q};
        break;
    }
    case 4:
    case 11: {
        const int span = at.last - at.landing;
        // With landing at sample 200 and the last at 300, the points come from samples 200, 250
        // and 275 and from the resting place.
        m_path = {p(at.landing), p(at.landing + span / 2), p(at.landing + static_cast<int>(0.75f * span)),
                  rest + Up(3)};
        break;
    }
    case 8: {
        const Vec3 q = Side(launch) * (30 * s);
        Vec3 end = rest + Up(5) + toCup * 40;
        // The opposite end to mode 0: the eye finishes beyond the ball as seen from the start.
        // With the cup at 300, a ball at 280 gives 300 and a ball at 320 gives 340.
        if (!lost)
            end = rest + Up(10) + toCup * (Vec3::Dot(Level(p(0) - rest), toCup) > 0 ? -20.0f : 20.0f);
        m_path = {m_shotFrame.translation, p(at.apex) + Up(25) + launch * 2.5f + q, p(at.roll) + v(at.apex) * 1.5f + q,
                  end};
        break;
    }
    case 12: {
        const Vec3 q = Side(toCup) * (15 * s);
        const float m = lost ? 5.0f : 3.0f;
        // The factor m scales the whole end offset: 45 units back and 9 up normally, 75 and 15 for
        // a lost ball.
        m_path = {m_eye, p(at.apex) + Vec3{10 * s, 50, 10 * s}, p(at.roll) + Vec3{10 * s, 25, 10 * s} + q,
                  rest + (toCup * -15 + q * 0.3f + Up(3)) * m};
        break;
    }
    case 18: {
        const Vec3 q = Side(launch) * 100;
        // Subtracting q at one point and adding it at the next makes the curve swing across the
        // line of flight.
        m_path = {m_eye, p(at.apex) + Up(10) - q, p((at.roll + at.apex) / 2) + Up(10) + q, rest - toCup * 20 + Up(5)};
        break;
    }
    default: break;
    }
    // A tenth of the distance between the resting ball and the curve's end. In mode 18 that
    // distance is about 20.6, so the rise is about 2.1; in mode 0 it is about 79, which the limit
    // cuts to 5.
    m_targetRise = std::clamp(0.1f * (rest - m_path[3]).Length(), 1.0f, 5.0f);
}

// Flight modes.

void CCameraDirector::RuleDefault(float, float fraction)
{
    m_eye = EvalBezier(FlightFraction(fraction));
    LookAtBallThenRise(fraction);
}

void CCameraDirector::StartMode1()
{
    // FlightFraction then counts from -1, so at sample 0 the share is already slightly above 0.
    m_startSample = -1;
}

void CCameraDirector::RuleMode1(float, float fraction)
{
    m_eye = EvalBezier(FlightFraction(fraction));
    if (m_flags & kObjectHitFlag) {
        // Changes the shot 40 steps before the hit, so with the event at step 200 the ball is
        // followed up to sample 160.
        if (m_currentSample < static_cast<float>(m_eventStep - 40))
            m_target = Ball();
        else
            m_pendingMode = kObjectHitMode;
    } else if (m_currentSample < m_landingSample * 0.65f && (m_eye - m_target).Length() > 10) {
        // Reached while less than 65% of the way to landing is done and the eye is over 10 units
        // from the previous target. With landing at 200 that ends at sample 130 at the latest.
        m_target = Ball();
    } else {
        m_pendingMode = 2;
    }
}

void CCameraDirector::RuleMode2(float, float fraction)
{
    const float t = FlightFraction(fraction);
    m_eye = EvalBezier(t);
    // The view narrows by 25 degrees at mid-flight and is back at the base value at both ends.
    m_fieldOfView = kBaseFieldOfView - std::sin(kPi * t) * Radians(25);
    LookAtBallThenRise(fraction);
}

void CCameraDirector::StartMode3()
{
    const Marks at = SampleMarks();
    m_station = SamplePosition(at.apex) + Up(static_cast<float>(SeedEleven() - 5)) +
                Side(SampleAt(at.apex).velocity) * (10 * SideSign());
    // An even seed gives 1 and an odd seed 2. RuleMode3 tests bit 0, so odd seeds look behind the
    // ball.
    m_flags = static_cast<uint32_t>(m_seed % 2) + 1;
}

// Runs until 70% of the way to landing, or until 40 steps before an object is hit, and then asks
// for the next mode.
void CCameraDirector::RuleMode3(float, float fraction)
{
    const bool hit = (m_flags & kObjectHitFlag) != 0;
    const float end = m_landingSample * 0.7f;
    const bool active = hit ? m_currentSample <= static_cast<float>(m_eventStep - 40) : m_currentSample <= end;
    if (!active) {
        // The default mode's rule never sets the field of view, so the narrowed one has to be
        // undone here.
        m_fieldOfView = kBaseFieldOfView;
        m_pendingMode = hit ? int{kObjectHitMode} : int{kDefaultMode};
        return;
    }
    const bool trailing = (m_flags & 1) == 0;
    if (trailing) {
        const int c = m_currentStep;
        // Blends two neighbouring samples by `fraction`, so the point about ten steps behind the
        // ball moves smoothly between steps.
        m_target = Lerp(SamplePosition(c - 10), SamplePosition(c - 9), fraction);
    } else {
        m_target = Ball();
    }
    const float share = Share(fraction + m_currentSample - m_startSample, end - m_startSample);
    // A quarter sine wave: the narrowing reaches its full 25 degrees just as the mode ends.
    m_fieldOfView = kBaseFieldOfView - std::sin(share * kPi / 2) * Radians(25);
    PlayPassBy(trailing);
}

// Plays the cue at most once while m_passSoundPlayed stays set, and only for a wood.
void CCameraDirector::PlayPassBy(bool trailing)
{
    if (m_passSoundPlayed || !m_host.IsWood())
        return;
    const float lag = trailing ? -10.0f : 0.0f;
    // With the apex at sample 100 the cue waits until the ball is past sample 85, or past 75 for
    // the trailing view.
    if (m_apexSample - m_currentSample >= 15 - lag)
        return;
    m_passSoundPlayed = true;
    const int c = m_currentStep;
    const Vec3 p = SamplePosition(c), q = SamplePosition(c + 1);
    // The sign tells on which side of the ball's path the eye lies. For a ball moving along +z, an
    // eye at greater x gives a positive value and thus pass_LR; zero counts as pass_RL.
    const bool rightToLeft = (q.z - p.z) * (m_eye.x - p.x) - (m_eye.z - p.z) * (q.x - p.x) <= 0;
    m_host.PlayCue(rightToLeft ? "pass_RL" : "pass_LR", nullptr, 0, {}, 0.5f, 200);
}

// Puts the station near the resting place, in the direction of the roll turned at random by up to
// 120 degrees either way. A lost ball gets 50 units out and 25 up instead of 20 and 10.
void CCameraDirector::StartStation()
{
    const Marks at = SampleMarks();
    const Vec3 rest = SamplePosition(at.last);
    Vec3 d = Level(rest - SamplePosition(at.landing));
    // A ball that stopped where it landed leaves no roll direction, so the line from the start is
    // used, without the random turn.
    if (IsNearZero(d.x) && IsNearZero(d.z))
        d = Level(rest - SamplePosition(0)).Normalized();
    else
        d = RotateY(d, Radians(RandomRange(-1, -120, 120))).Normalized();
    m_station = m_ball.lost ? rest + d * 50 + Up(25) : rest + d * 20 + Up(10);
}

void CCameraDirector::RuleStation(float, float fraction)
{
    if (m_currentSample < m_landingSample)
        m_target = Ball();
    else if (m_currentSample < m_sampleCount)
        m_target = EvalBezier(Share(fraction + m_currentSample - m_landingSample, m_sampleCount - m_landingSample));
}

void CCameraDirector::RuleMode8(float, float fraction)
{
    const float t = FlightFraction(fraction);
    m_eye = EvalBezier(t);
    m_fieldOfView = kBaseFieldOfView - std::sin(kPi * t) * Radians(25);
    if (m_flags & kObjectHitFlag) {
        // Leaves 50 steps before the hit, 10 earlier than modes 1, 3 and 13.
        if (m_currentSample >= static_cast<float>(m_eventStep - 50))
            m_pendingMode = kObjectHitMode;
        else
            m_target = Ball();
    } else {
        LookAtBallThenRise(fraction);
    }
}

void CCameraDirector::StartMode9()
{
    m_startSample = -1;
    const Marks at = SampleMarks();
    const Vec3 first = SamplePosition(0);
    const Vec3 apexVelocity = SampleAt(at.apex).velocity;
    // Beside the start, 40 units off the line of flight and 8 up, with a small seeded shift along
    // it. Modes 12 and 18 reuse this eye as the first point of their curves.
    m_eye = first + Side(apexVelocity) * 40 + Up(8) + apexVelocity.Normalized() * static_cast<float>(SeedEleven() - 5);
    m_target = first + Up(2);
}

void CCameraDirector::RuleMode9(float, float fraction)
{
    if (m_currentSample < m_apexSample) {
        const float g = Share(fraction + m_currentSample, m_apexSample);
        // Narrows from 55 degrees at the start to 20 at the apex, while the target sinks from 2
        // units above the ball onto it. Halfway, that is 37.5 degrees and 1 unit.
        m_fieldOfView = Radians(55 - 35 * g);
        m_target = Ball() + Up(2 * (1 - g));
    } else {
        m_fieldOfView = kBaseFieldOfView;
        m_pendingMode = (m_flags & kObjectHitFlag) ? int{kObjectHitMode} : 11;
    }
}

void CCameraDirector::RuleCaddie(float, float)
{
    const Vec3 ball = Ball();
    // Without a caddie the eye stays where it was, and only the target follows the ball.
    if (const std::optional<CaddieSight> caddie = m_host.FindCaddie()) {
        Vec3 d = (caddie->position - ball).Normalized();
        d.y = std::min(d.y + 10, 0.0f);
        const Vec3 base = caddie->head ? *caddie->head + Up(5) : caddie->position + Up(10);
        // d points from the ball to the caddie, so the eye ends up beyond the caddie, who stands
        // between it and the ball, and a little to one side.
        m_eye = base + d * 35 + Vec3{d.z, 0, -d.x} * 10;
    }
    m_target = ball;
}

void CCameraDirector::RuleMode11(float, float fraction)
{
    if (m_currentSample < m_landingSample) {
        // Widens from 15 degrees to 55 at landing; at half the share it is 35.
        m_fieldOfView =
            Radians(15 + 40 * Share(fraction + m_currentSample - m_startSample, m_landingSample - m_startSample));
        m_target = Ball();
    } else if (m_currentSample < m_sampleCount) {
        m_target = EvalBezier(Share(fraction + m_currentSample - m_landingSample, m_sampleCount - m_landingSample));
    }
}

void CCameraDirector::StartMode12()
{
    // BuildPath begins this mode's curve at m_eye, which this call sets.
    StartMode9();
}

void CCameraDirector::RuleMode12(float, float fraction)
{
    const float t = FlightFraction(fraction);
    m_eye = EvalBezier(t);
    if (m_currentSample < m_landingSample)
        m_target = Ball() + Up(2 * (1 - t));
    else
        LookAtBallThenRise(fraction);
}

void CCameraDirector::StartMode13()
{
    m_startSample = -1;
    const Marks at = SampleMarks();
    const Vec3 first = SamplePosition(0);
    m_eye = first + (SamplePosition(at.last) - first) * 0.5f + Side(SampleAt(0).velocity) * (30 * SideSign());
    // Replaces the height from the line above, so that sum only counts for x and z.
    m_eye.y = SamplePosition(at.apex).y + 2;
}

void CCameraDirector::RuleMode13(float, float fraction)
{
    if (m_flags & kObjectHitFlag) {
        if (m_currentSample >= static_cast<float>(m_eventStep - 40))
            m_pendingMode = kObjectHitMode;
        else
            m_target = Ball();
        return;
    }
    if (m_currentSample < m_landingSample) {
        m_target = Ball();
    } else if (m_landingSample > 250) {
        // A ball that lands after sample 250 is handed to mode 4; an earlier landing stays with
        // this camera.
        m_pendingMode = 4;
    } else {
        // The + 1 keeps the span positive when landing is the last sample; otherwise Share would
        // return 1 and the target would jump up by 5.
        m_target =
            Ball() + Up(5 * Share(fraction + m_currentSample - m_landingSample, m_sampleCount - m_landingSample + 1));
    }
}

void CCameraDirector::StartMode14()
{
    m_startSample = -1;
    const int e = m_eventStep;
    const Vec3 at = SamplePosition(e);
    // The sum of the directions to the next and the previous sample points into the bend of the
    // path. Coming in along +z and leaving along +x gives (1, 0, -1), so the eye looks from the
    // inside of the bend.
    const Vec3 bisector = Level((SamplePosition(e + 1) - at).Normalized() + (SamplePosition(e - 1) - at).Normalized());
    m_eye = at + bisector.Normalized() * 160 + Up(96);
}

void CCameraDirector::RuleMode14(float, float fraction)
{
    if (m_currentSample < m_landingSample)
        m_target = Ball();
    else
        m_target =
            Ball() + Up(5 * Share(fraction + m_currentSample - m_landingSample, m_sampleCount - m_landingSample));
}

void CCameraDirector::StartMode18()
{
    // Sets the eye that BuildPath needs as the curve's first point.
    StartMode9();
    m_modeAngle = Radians(15);
}

// Looks past the ball by a pitch offset that starts at 15 degrees and shrinks by 2 a second until
// landing; after 5 seconds it is 5 degrees.
void CCameraDirector::RuleMode18(float seconds, float fraction)
{
    m_eye = EvalBezier(FlightFraction(fraction));
    if (m_currentSample < m_landingSample)
        m_modeAngle -= Radians(2) * seconds;
    const Vec3 d = Ball() - m_eye;
    const float c = std::cos(m_modeAngle), s = std::sin(m_modeAngle);
    // Rotates the line of sight about the world's x axis. At angle 0 the target is the ball
    // itself.
    m_target = m_eye + Vec3{d.x, d.y * c + d.z * s, -d.y * s + d.z * c};
}

void CCameraDirector::StartMode21()
{
    const Vec3 rest = SamplePosition(m_ball.sampleCount);
    m_modeAngle = Radians(90);
    m_target = rest + Up(3);
    // Stands 15 units to the side of the resting place, square to the aim. The target set here
    // lasts until RuleLookAtBall first runs.
    m_eye = rest - Dir(Aim() + Radians(90)) * 15 + Up(3);
}

void CCameraDirector::RuleLookAtBall(float, float)
{
    m_target = Ball();
}

void CCameraDirector::StartMode22()
{
    const Vec3 rest = SamplePosition(m_ball.sampleCount);
    m_target = rest + Up(3);
    // Up to 90 degrees to either side of the aim, so never on the near side of the resting ball.
    m_eye = rest + Dir(Aim() + Radians(RandomRange(-1, -90, 90))) * 30 + Up(10);
}

void CCameraDirector::RuleMode22(float, float fraction)
{
    const float t = FlightFraction(fraction);
    // Slides the target from the start to the moving ball: at t = 0.5 it lies midway between them.
    m_target = SamplePosition(0) * (1 - t) + Ball() * t + Up(3);
}

// Putting modes.

void CCameraDirector::RulePutt(float seconds, float)
{
    const Vec3 ball = Ball();
    // Only kPuttMode controls the pitch; the other modes that share this rule look straight at the
    // ball.
    if (mode == kPuttMode) {
        const Vec3 d = (ball - m_eye).Normalized();
        const Vec3 f = m_cameraFrame.zAxis;
        const Vec3 g = (m_ballAtFrame - m_cameraFrame.translation).Normalized();
        if (f.y < d.y || d.y < g.y) {
            // Outside the range between the current pitch and the one recorded with the frame, the
            // pitch closes the gap slowly, by about a tenth of it a second.
            m_target = m_eye + Vec3{d.x, f.y + (d.y - f.y) * seconds * 0.1f, d.z};
        } else {
            // Keeps the pitch and turns sideways with the ball.
            const float q = std::sqrt(Share(1 - f.y * f.y, 1 - d.y * d.y));
            // q stretches the level part so that the direction keeps length 1 at the old pitch.
            // With f.y = -0.6 and d.y = -0.8, q is 1.33 and the level part grows from 0.6 to 0.8.
            m_target = m_eye + Vec3{q * d.x, f.y, q * d.z};
        }
    } else {
        m_target = ball;
    }
    const Vec3 cup = Cup();
    const Vec3 rest = SamplePosition(m_ball.sampleCount);
    // Cuts to a cup camera in the second half of a putt of over 180 samples that stops within 16
    // units of the cup and on the start's side of it. An even seed picks mode 110, an odd one 111.
    if (m_sampleCount > 180 && m_currentSample > m_sampleCount * 0.5f &&
        Vec3::Dot(SamplePosition(0) - cup, rest - cup) > 0 && (rest - cup).Length() < 16)
        SetModeCallback(110 + m_seed % 2, true);
}

void CCameraDirector::StartMode101()
{
    const BallSample& first = SampleAt(0);
    m_eye = first.position + Side(first.velocity) * 16 + Up(32);
    m_target = first.position + Up(2.5f);
}

void CCameraDirector::RuleMode101(float seconds, float)
{
    const Vec3 v = m_ball.velocity;
    // Moves at 0.8 of the ball's level speed, so the ball gradually draws ahead; the height stays
    // fixed.
    m_eye += Vec3{v.x, 0, v.z} * (0.8f * seconds);
    m_target = Ball() + Up(2.5f);
}

void CCameraDirector::StartMode102()
{
    const BallSample& first = SampleAt(0);
    // Just behind the ball and high above it, looking down at the start.
    m_eye = first.position + Up(25) - first.velocity.Normalized() * 5;
    m_target = first.position;
}

void CCameraDirector::StartMode103()
{
    const Vec3 first = SamplePosition(0);
    const Vec3 cup = Cup();
    const Vec3 n = (first - cup).Normalized();
    // Stands past the cup as seen from the ball, and 3 units to one side.
    m_eye = cup + Up(25) - (n + Side(n) * SideSign()) * 3;
    m_target = first;
}

void CCameraDirector::StartMode106()
{
    const Vec3 first = SamplePosition(0);
    const Vec3 cup = Cup();
    const Vec3 n = Level(cup - first).Normalized();
    // Minus 150 degrees puts the eye about 17 units behind the ball and 10 to the side. Both ends
    // of the putt lie around the target, which is the midpoint.
    m_eye = first + RotateY(n * 20, Radians(-150)) + Up(20);
    m_target = (first + cup) * 0.5f;
}

void CCameraDirector::StartMode107()
{
    const Vec3 first = SamplePosition(0);
    const Vec3 cup = Cup();
    const Vec3 n = Level(cup - first).Normalized();
    // The same view from the other end: about 10 units past the cup and 17 to the side.
    m_eye = cup + RotateY(n * 20, Radians(-60)) + Up(20);
    m_target = (first + cup) * 0.5f;
}

// Holds the fixed shot until the ball is about to leave the picture, then cuts to mode 108 or 109
// by the seed.
void CCameraDirector::RuleLeavingView(float, float)
{
    if (m_host.IsLeavingView(Ball(), m_ball.radius))
        SetModeCallback(108 + m_seed % 2, true);
}

void CCameraDirector::StartMode108()
{
    const Vec3 cup = Cup();
    const Vec3 n = Level(cup - SamplePosition(0)).Normalized();
    // A quarter turn, so the eye stands exactly beside the line of the putt, level with the cup.
    m_eye = cup + RotateY(n * 10, Radians(-90)) + Up(20);
    m_target = Ball();
}

void CCameraDirector::StartMode109()
{
    const Vec3 v = m_ball.velocity.Normalized();
    // Uses the velocity at the moment of the cut, so the eye stands on the side the ball is coming
    // from.
    m_eye = Cup() - v * 10 + Up(10);
    m_target = Ball();
}

void CCameraDirector::StartMode110()
{
    const Vec3 cup = Cup();
    const Vec3 d = Level(cup - Ball()).Normalized();
    // About 14 units past the cup and 5 to the side; RuleMode110 then sinks the eye by 9 units a
    // second.
    m_eye = cup + RotateY(d * 15, Radians(-20)) + Up(20);
    m_target = Ball();
}

void CCameraDirector::RuleMode110(float seconds, float)
{
    m_eye.y -= 9 * seconds;
    m_target = Ball();
}

void CCameraDirector::StartMode111()
{
    const Vec3 cup = Cup();
    const Vec3 n = Level(cup - SamplePosition(0)).Normalized();
    // Almost in line with the putt, 60 units past the cup, with a narrow view that RuleMode111
    // widens.
    m_eye = cup + RotateY(n * 60, Radians(-3));
    m_target = Ball();
    m_fieldOfView = Radians(10);
}

void CCameraDirector::RuleMode111(float seconds, float)
{
    const Vec3 cup = Cup();
    // The eye closes in at 20 units a second, so it covers the way from 60 to 16 in about 2.2
    // seconds, by when the view has widened from 10 to about 32 degrees. Clearing the rule then
    // freezes the shot.
    if ((SceneCamera().translation - cup).Length() < 16) {
        m_updateRule = nullptr;
        return;
    }
    m_eye += Level(SamplePosition(0) - cup).Normalized() * (20 * seconds);
    m_target = Ball();
    m_fieldOfView += Radians(10) * seconds;
}

// The caddie's call, the hole's opening and the way back to the aim.

void CCameraDirector::StartMode202()
{
    m_startSample = -1;
}

void CCameraDirector::RuleFollow(float, float)
{
    // w falls from 1 to 0 over three seconds, fading out both the distance to m_toPosition and the
    // extra turn. At 1.5 seconds both are half done.
    const float w = std::clamp(1 - m_cameraTime / 3, 0.0f, 1.0f);
    m_eye = m_toPosition + (m_fromPosition - m_toPosition) * w;
    m_target = m_eye + RotateY(m_followFrame.zAxis, w * m_modeAngle);
}

void CCameraDirector::StartMode203()
{
    // The opening circles the ball from 150 degrees. At 30 degrees a second that takes 5 seconds,
    // in which RuleOpening brings the distance from 80 to 25 and the height from 15 to 5.
    if (!m_host.IsOthersTournamentShot()) {
        m_modeAngle = Radians(150);
        m_flyDistance = 80;
        m_flyHeight = 15;
        m_startSample = -1;
        m_groundClamp = false;
        return;
    }
    // Another client's tournament shot: straight to the aim.
    const float aim = Aim();
    m_eye = Ball() - Dir(aim) * 25 + Up(5);
    m_target = m_eye + Dir(aim);
    // StartMode204 takes its starting position and rotation from m_cameraFrame, so the frame has
    // to be set first.
    m_cameraFrame = VAimMatrix(m_eye, m_target);
    // The mode changes inside a start function, so the number, the start and the rule are all set
    // by hand.
    mode = kToAimMode;
    StartMode204();
    m_updateRule = &CCameraDirector::RuleToAim;
}

void CCameraDirector::RuleOpening(float seconds, float)
{
    m_modeAngle -= Radians(30) * seconds;
    m_flyDistance -= 11 * seconds;
    m_flyHeight -= 2 * seconds;
    const float a = Aim() + m_modeAngle;
    m_eye = Ball() - Dir(a) * m_flyDistance + Up(m_flyHeight);
    m_target = m_eye + Dir(a);
    // The angle passing zero means that the eye is behind the ball, looking along the aim.
    if (m_modeAngle < 0)
        m_pendingMode = kToAimMode;
}

// Records both ends of the move once: the current camera frame and the round's aim frame. Later
// changes to the aim frame do not bend the move.
void CCameraDirector::StartMode204()
{
    const Matrix43 aim = m_round.aimFrame;
    m_fromRotation = VQuaternion::FromMatrix(m_cameraFrame);
    m_toRotation = VQuaternion::FromMatrix(aim);
    m_fromPosition = m_cameraFrame.translation;
    m_toPosition = aim.translation;
    m_cameraTime = 0;
    m_transitionTime = 1.0f;
    m_startSample = -1;
}

void CCameraDirector::RuleToAim(float, float)
{
    if (m_cameraTime > m_transitionTime)
        return;
    // The time serves directly as the share because m_transitionTime is 1 second. With another
    // length it would have to be divided by it.
    const float u = m_cameraTime;
    m_eye = m_fromPosition + (m_toPosition - m_fromPosition) * u;
    Matrix43 turn;
    // Position and rotation are blended apart; the target is then one unit ahead along the blended
    // z axis.
    CameraSlerp(m_fromRotation, m_toRotation, u).ToMatrix(turn);
    m_target = m_eye + turn.zAxis;
}
