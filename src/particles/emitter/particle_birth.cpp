// How an emitter gives birth.
#include "particles/emitter/particle_emitter.h"

#include "particles/particle_manager.h"

#include <algorithm>

namespace {

/// Keeps a particle that is due this very moment from being rounded into the next step.
constexpr float kDueSlack = 0.0001f;
constexpr float kFullSpeedPercent = 100;

/// How many of a generation's particles are born by now. The first comes at its very start.
int DueCount(const Generation& generation, float clock)
{
    if (clock < generation.start)
        return 0;
    if (clock >= generation.end)
        return generation.count;
    // Reached only with start <= clock < end, so the divisor is above 0. Five particles over 0 to
    // 10 give 4 * 5 / 10 = 2 at clock 4, and 3 with the one from the start.
    const float due =
        (clock - generation.start) * static_cast<float>(generation.count) / (generation.end - generation.start);
    return std::min(Truncate(due + kDueSlack) + 1, generation.count);
}

/// Turns a velocity aside by up to `spread`, in any direction.
Vec3 Scatter(const Vec3& velocity, const Vec3& position, float spread)
{
    const Vec3 side = velocity.x != 0 || velocity.z != 0 ? Vec3{-velocity.z, 0, velocity.x} : Vec3{0, 0, 1};
    const Vec3 bent = AxisRotation(side - position, RandomUnit() * spread).TransformVector(velocity);
    // This turn is about the unbent velocity, so it swings the bent one around it and leaves the
    // angle between them as it was.
    return AxisRotation(velocity, RandomUnit() * 2 * kPi).TransformVector(bent);
}

} // namespace

bool CParticleEmitter::Emit(const Step& step)
{
    float speedPercent = kFullSpeedPercent;
    // Keys may overlap: the loop runs on, so the last that covers the clock wins.
    for (const Keyframe<float>& key : m_definition->speedPercents) {
        if (key.Covers(m_clock))
            speedPercent = key.At(m_clock);
    }

    // A generation runs until its end and until it has given all its particles.
    const bool running = !m_pendingGenerations.empty() || m_clock <= m_lastGenerationEnd;
    // The predicate gives birth as it goes. `m_emitted` keeps each generation's count between
    // steps, so a long step catches up: with 2 given and 5 due, 3 are born now. `running` was read
    // beforehand, so the step that gives the last ones still answers true.
    std::erase_if(m_pendingGenerations, [&](uint32_t i) {
        const Generation& generation = m_definition->generations[i];
        for (const int due = DueCount(generation, m_clock); m_emitted[i] < due; ++m_emitted[i])
            SpawnParticle(m_particles.Add(), step, speedPercent, generation.spread);
        return m_emitted[i] >= generation.count;
    });
    return running;
}

void CParticleEmitter::SpawnParticle(CParticle& particle, const Step& step, float speedPercent, float spread)
{
    CreateModel(particle);
    // Has to come before the next two calls: the scattering and the opacity both read the
    // position.
    particle.position = m_definition->volume.RandomPoint();
    Launch(particle, step, speedPercent, spread);
    // A volume that is its own core has nothing to fade over, so the opacity comes out as 1.
    BeginLife(particle, m_definition->HasVolumeParticles() ? m_definition->volume : step.core);
}

void CParticleEmitter::Rebirth(CParticle& particle, const Step& step, bool inPlace)
{
    const EmitterDefinition& definition = *m_definition;
    CreateModel(particle);
    if (!inPlace)
        particle.position = definition.volume.RandomPoint();

    Vec3 motion = Launch(particle, step, kFullSpeedPercent, /*spread=*/0);
    // A particle without motion enters as if it moved along gravity; with neither, it stays where
    // it was put.
    if (motion.IsNearZero())
        motion = definition.gravity;
    if (!motion.IsNearZero())
        particle.position = definition.volume.EntryPoint(particle.position, motion);
    // Goes before `BeginLife`, which overwrites `birthTurn`: the old place would otherwise stay
    // held.
    m_birthTurns.GiveBack(particle.birthTurn);
    BeginLife(particle, step.core);
}

void CParticleEmitter::CreateModel(CParticle& particle) const
{
    particle.model.reset();
    if (!m_definition->modelOptions.empty())
        particle.model = m_manager.World().CreateModel(m_definition->modelOptions, m_definition->modelIsLit);
}

/// Sets the velocity. Returns how the particle will move through the volume, wind included.
Vec3 CParticleEmitter::Launch(CParticle& particle, const Step& step, float speedPercent, float spread) const
{
    const Vec3 straight = RandomInBox(initialVelocity) * (speedPercent * kPercent);
    const Vec3 velocity = m_orientation.TransformVector(Scatter(straight, particle.position, spread));
    particle.windFactor = RandomIn(m_definition->windFactor);
    const Vec3 wind = m_wind * particle.windFactor;

    // Both ways return the motion in the volume's frame, where `EntryPoint` measures it against
    // the faces; the inverse chain takes the wind there.
    if (m_definition->externalAxes == kAllAxes) {
        const Vec3 motion = velocity + step.inverseChain.TransformVector(wind);
        particle.velocity = step.chain.TransformVector(motion);
        return motion;
    }
    particle.velocity = step.externalTurn.TransformVector(velocity);
    return step.inverseChain.TransformVector(particle.velocity + wind);
}

// A place from the pool still has the fields of its last particle, so a value that must start
// afresh has to be set here or in `Launch`.
void CParticleEmitter::BeginLife(CParticle& particle, const GenerationVolume& core)
{
    const EmitterDefinition& definition = *m_definition;
    particle.birthOrigin = m_origin;
    particle.birthTurn = m_birthTurns.Take(m_turn);
    particle.onGround = false;

    particle.spin = m_orientation.TransformVector(RandomInBox(definition.spin));
    particle.angle = m_orientation.TransformVector(RandomInBox(definition.angle));
    particle.size = particle.baseSize = RandomIn(definition.size);
    particle.colour = definition.birthColour;
    particle.opacity = definition.volume.VolumeOpacity(particle.position, core);
    // Equal at the start, so `AgePercent` begins at 0, except that a lifetime of 0 reads as 100.
    particle.remainingLife = particle.lifetime = RandomIn(definition.lifetime);
    particle.frame = Truncate(RandomIn(definition.firstFrame));

    particle.lastSpawn = m_clock;
    particle.spawnCount = 0;
    if (!definition.KeepsHistories())
        return;
    if (!particle.history)
        particle.history = std::make_unique<ParticleHistory>();
    ParticleHistory& history = *particle.history;
    history.displacement = {};
    history.lastFrameChange = 0;
    history.lastTrailTime = 0;
    history.trail.clear();
    // The lower limit keeps a negative count from turning into a huge size.
    history.trail.reserve(std::max(definition.trail.pointCount, 0));
}
