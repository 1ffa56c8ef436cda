// One step in the life of a particle.
#include "base/color.h"
#include "base/random.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/particle_manager.h"

#include <algorithm>
#include <utility>

namespace {

/// A bounce weaker than this is the last; so is one that is weaker than a shallow dip below the ground.
constexpr float kRestingSpeed = 0.01f;
constexpr float kShallowDip = 0.03f;

/// A gravity point pulls no harder than at this squared distance.
constexpr float kClosestPullSquared = 0.5f;

constexpr int kPhaseSteps = 1000;
// 2 pi per 1000 ms: after 500 ms a wobble of 1 Hz has gone through pi, half a cycle.
constexpr float kRadiansPerMsAtOneHz = 0.002f * kPi;

/// Below this a ribbon keeps the direction that it had.
constexpr float kSlowestRibbonSpeed = 0.0001f;

/// Friction stops a component but never reverses it.
void Brake(Vec3& velocity, float loss)
{
    // The loss lies along the velocity, so the direction is kept: (3, 4, 0) with a loss of 1
    // becomes (2.4, 3.2, 0), and the speed drops from 5 to 4.
    const Vec3 braking = velocity.Normalized() * loss;
    for (int axis = 0; axis < 3; ++axis) {
        const float speed = velocity[axis];
        const bool stops = (speed > 0 && speed < braking[axis]) || (speed < 0 && speed > braking[axis]);
        velocity[axis] = stops ? 0 : speed - braking[axis];
    }
}

Vec3 Pull(const GravityPoint& point, const Vec3& towards)
{
    const float distance = towards.Length();
    // From the radius outwards the pull is constant; inside, it falls with the squared distance. A
    // near strength of 2 gives 0.5 at distance 2, and 4 at distance 0.1, where the divisor is held
    // at 0.5.
    const float strength = distance >= point.radius
                               ? point.farStrength
                               : point.nearStrength / std::max(distance * distance, kClosestPullSquared);
    return towards.Normalized() * strength;
}

uint32_t FadedColour(const Keyframe<uint32_t>& fade, float age)
{
    // Each channel is blended as a float, because an unsigned difference would wrap when a channel
    // gets darker. From 200 to 100 over ages 0 to 50, age 25 gives 150.
    return MixChannels(fade.from, fade.to, [&](uint32_t from, uint32_t to) {
        return Truncate(
            Keyframe<float>{fade.start, static_cast<float>(from), fade.end, static_cast<float>(to)}.At(age));
    });
}

int NextFrame(const FrameAnimation& animation, int frame)
{
    // Random frames run from 0 to last - 1; the lower bound of 1 keeps the modulus from being
    // zero.
    if (animation.first == FrameAnimation::kRandomFrames)
        return Random() % std::max(animation.last, 1);
    return frame >= animation.last ? animation.first : frame + 1;
}

float RandomPhase()
{
    return static_cast<float>(Random() % (kPhaseSteps + 1)) * (2 * kPi / kPhaseSteps);
}

Vec3 LevelSide(const Vec3& velocity)
{
    // Level and at right angles to the velocity; zero when that points straight up or down, so a
    // caller must be ready for a side without length.
    return {velocity.z, 0, -velocity.x};
}

} // namespace

/// False when it dies.
bool CParticleEmitter::StepParticle(CParticle& particle, const Step& step)
{
    const EmitterDefinition& definition = *m_definition;
    // The step works on a world position and converts it back at the end with this same space. The
    // paths through Rebirth return before that, so the old life's place is not written over the
    // new one.
    const ParticleSpace space = SpaceOf(particle);
    const float age = particle.AgePercent();
    // Looked up first, so that the key's table is on its way while the particle moves.
    const int fade = definition.fadeIndex.Find(age);
    if (fade >= 0)
        __builtin_prefetch(&definition.fades[static_cast<size_t>(fade)]);

    Vec3 world = space.ToWorld(particle.position);
    // Most emitters have no trails, spawn rules or wobbles: their particles do not even ask.
    if (definition.trail.pointCount > 0)
        RecordTrail(particle, world + particle.history->displacement);
    world = Move(particle, space, world, step);

    if (fade >= 0)
        particle.colour = FadedColour(definition.fades[static_cast<size_t>(fade)], age);

    if (definition.sheet || particle.model) {
        Animate(particle, age, step.ticks);
        if (definition.HasVolumeParticles() && step.ms != 0) {
            const Vec3 inVolume = step.inverseChain.TransformVector(world - space.origin);
            // Leaving the volume restarts the particle without running its death rules or taking
            // this step off its life. A step of 0 ms skips the check.
            if (!definition.volume.Contains(inVolume)) {
                Rebirth(particle, step, definition.rebornInPlace);
                return true;
            }
            particle.opacity = definition.volume.VolumeOpacity(inVolume, step.core);
        }
    }
    if (particle.model) {
        const auto alpha =
            static_cast<uint8_t>(AlphaOf(ScaleAlpha(particle.colour, particle.opacity * definition.volumeOpacity)));
        particle.model->Update({world, particle.angle, m_turn.frame, particle.size, alpha}, step.ms / 1000);
    }

    if (!spawnRules.empty())
        RunTimedSpawnRules(particle, age);

    // A life that is 0 or less to begin with is not counted down, so such a particle does not die
    // of age. With 10 ms left, a 16 ms step leaves -6 and ends it.
    if (particle.remainingLife > 0 && (particle.remainingLife -= step.ms) <= 0) {
        SpawnEmitters(SpawnRule::Trigger::OnDeath, particle);
        // The birth turn is given back here only on a final death; on a rebirth BeginLife does it,
        // and doing both would release one hold twice.
        if (!definition.rebornInPlace) {
            m_birthTurns.GiveBack(particle.birthTurn);
            return false;
        }
        Rebirth(particle, step, true);
        return true;
    }

    if (!definition.wobbles.empty())
        AddWobble(particle, step.ticks);
    // The flag belongs to the emitter, so the sounds start once, at the first particle to get this
    // far.
    if (!std::exchange(m_soundsPlayed, true)) {
        for (const FxSound& sound : definition.sounds)
            sound.Play(world, m_manager.World());
    }
    // Written last: emitters spawned earlier in the step read the position from before it.
    particle.position = space.ToLocal(world);
    return true;
}

Vec3 CParticleEmitter::Move(CParticle& particle, const ParticleSpace& space, const Vec3& from, const Step& step)
{
    const EmitterDefinition& definition = *m_definition;
    // Velocity is in the particle's space and must be turned, while the wind is added as it is.
    // Friction and gravity below change the velocity only after this, so they show in the next
    // step.
    Vec3 to = from + (space.turn.frame.TransformVector(particle.velocity) + m_wind * particle.windFactor) * step.ticks;

    if (const float friction = particle.onGround ? definition.groundFriction : definition.airFriction; friction != 0)
        Brake(particle.velocity, step.ticks * friction);
    // A particle at rest on the ground is no longer pulled or tested against the ground, but it
    // can still slide under ground friction.
    if (!particle.onGround) {
        for (const GravityPoint& point : definition.gravityPoints)
            particle.velocity += Pull(point, m_origin + point.position - to) * step.ticks;
        Fall(particle, space.origin.y + definition.groundOffset, from, to, step.ticks);
    }
    // Turns about the emitter's origin after the ground test, so the turned place is not tested in
    // this step.
    if (!tracks.particleRotation.empty())
        to = step.particleTurn.TransformVector(to - m_origin) + m_origin;
    return to;
}

/// Gravity, or a bounce.
void CParticleEmitter::Fall(CParticle& particle, float groundHeight, const Vec3& from, Vec3& to, float ticks)
{
    const EmitterDefinition& definition = *m_definition;
    const float margin = definition.groundMargin;
    Vec3& velocity = particle.velocity;
    if (!m_manager.GroundTest(from, to, groundHeight, margin)) {
        velocity += definition.gravity * ticks;
        return;
    }

    // The distance from the resting height, ground plus margin: with ground 0, margin 0.1 and an
    // end at -0.2 it is 0.3.
    const float dip = std::abs(groundHeight - (to.y - margin));
    // A rising particle is held below the ground, a falling one above it.
    to.y = from.y < to.y ? groundHeight - margin : groundHeight + margin;
    velocity.y *= -definition.bouncePercent * kPercent;

    const float rebound = std::abs(velocity.y);
    // The last test asks whether one tick of gravity would outweigh the rebound: a velocity of 0.5
    // up with gravity of 1 down gives -0.5 * 0.5 = -0.25, so the particle rests. Only y is
    // cleared, and sideways motion goes on.
    if ((dip < kShallowDip && rebound < dip) || rebound < kRestingSpeed ||
        Vec3::Dot(velocity + definition.gravity, velocity) < 0) {
        velocity.y = 0;
        particle.onGround = true;
    }
    SpawnEmitters(SpawnRule::Trigger::OnGround, particle);
}

/// Spin, size and the frame of the sheet.
void CParticleEmitter::Animate(CParticle& particle, float age, float ticks) const
{
    const EmitterDefinition& definition = *m_definition;
    // Overlapping spin keys add up. A spin of 2 at 50 percent over 3 ticks turns the particle by
    // 3.
    for (const uint32_t spin : definition.spinIndex.At(age)) {
        if (const Keyframe<float>& key = definition.spinPercents[spin]; key.Covers(age))
            particle.angle += particle.spin * (ticks * key.At(age) * kPercent);
    }
    // Scaled from the base size and not from the current one, so steps do not compound: 150
    // percent of 2 is 3.
    if (const int size = definition.sizeIndex.Find(age); size >= 0)
        particle.size = definition.sizePercents[static_cast<size_t>(size)].At(age) * particle.baseSize * kPercent;
    if (particle.onGround)
        return;
    for (const uint32_t covering : definition.animationIndex.At(age)) {
        const FrameAnimation& animation = definition.animations[covering];
        if (animation.startAge <= age && age <= animation.endAge &&
            m_clock - particle.history->lastFrameChange >= animation.interval) {
            // Shared by the particle's animations: once one has changed the frame, another with an
            // interval above 0 is no longer due in this step.
            particle.history->lastFrameChange = m_clock;
            particle.frame = NextFrame(animation, particle.frame);
        }
    }
}

void CParticleEmitter::RunTimedSpawnRules(CParticle& particle, float age)
{
    for (const SpawnRule& rule : spawnRules) {
        // The spawn count is shared by all rules, so an earlier spawn of any kind keeps an age
        // rule from firing. The added 1 lets a rule for 100 fire once the age is past 99, before
        // the particle dies.
        if (rule.trigger == SpawnRule::Trigger::Age && particle.spawnCount == 0 && age + 1 > rule.when) {
            SpawnEmitter(rule, particle);
        } else if (rule.trigger == SpawnRule::Trigger::Interval && m_clock - particle.lastSpawn > rule.when &&
                   particle.spawnCount < rule.most) {
            particle.lastSpawn = m_clock;
            SpawnEmitter(rule, particle);
        }
    }
}

void CParticleEmitter::AddWobble(CParticle& particle, float ticks) const
{
    const std::vector<Wobble>& wobbles = m_definition->wobbles;
    ParticleHistory& history = *particle.history;
    // Phases are drawn once and then kept; fresh ones in each step would make the sway jump.
    while (history.wobblePhases.size() < wobbles.size())
        history.wobblePhases.push_back({RandomPhase(), RandomPhase(), RandomPhase()});

    const Vec3& velocity = particle.velocity;
    // A vertical velocity has no level side, so the z axis stands in and the cross product below
    // keeps a length.
    const Vec3 side = LevelSide(velocity).IsNearZero() ? Vec3{0, 0, 1} : LevelSide(velocity);
    const Matrix43 axes{velocity.Normalized(), Vec3::Cross(velocity, side).Normalized(), side.Normalized()};

    const float angleAtOneHz = m_clock * kRadiansPerMsAtOneHz;
    Vec3 sway;
    for (size_t i = 0; i < wobbles.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis)
            sway[axis] += wobbles[i].amplitude[axis] *
                          std::cos(wobbles[i].frequency[axis] * angleAtOneHz + history.wobblePhases[i][axis]);
    }
    // Gathered apart from the position, so that movement and the ground test do not see the sway.
    history.displacement += axes.TransformVector(sway) * ticks;
}

void CParticleEmitter::RecordTrail(CParticle& particle, const Vec3& place) const
{
    const TrailStyle& style = m_definition->trail;
    ParticleHistory& history = *particle.history;
    if (m_clock - history.lastTrailTime < style.interval)
        return;
    history.lastTrailTime = m_clock;

    std::vector<TrailPoint>& trail = history.trail;
    TrailPoint point{place, particle.frame};
    if (style.ribbonTexture) {
        const Vec3 side = style.facesCamera ? Vec3::Cross(m_manager.World().GetCamera().zAxis, particle.velocity)
                                            : LevelSide(particle.velocity);
        point.halfWidth = side.Normalized() * (particle.size * style.ribbonWidthPercent * kPercent);
        if (!trail.empty()) {
            const TrailPoint& newest = trail.back();
            // A side without length or with a flipped sign would pinch or twist the ribbon, so a
            // nearly still particle reuses the last side, and one that points the other way is
            // negated.
            if (particle.velocity.Length() < kSlowestRibbonSpeed)
                point.halfWidth = newest.halfWidth;
            else if (Vec3::Dot(point.halfWidth, newest.halfWidth) < 0)
                point.halfWidth = -point.halfWidth;
            point.length = (place - newest.position).Length();
        }
    }
    // Each call adds one point, so testing for equality is enough to hold the limit. The count
    // must be above 0, which StepParticle checks, or this would erase from an empty trail.
    if (std::ssize(trail) == style.pointCount)
        trail.erase(trail.begin());
    trail.push_back(point);
}
