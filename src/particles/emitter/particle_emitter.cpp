/*
 * Drives an emitter through its steps and ties it to the effect that it may belong to. Update lets
 * BeginStep move and turn the emitter and gather what its particles share, then updates the screen
 * forces, emits, and steps the particles. BeginStep refreshes m_origin and m_turn, which SpaceOf
 * reads, so it must run before a particle is stepped.
 */
#include "particles/emitter/particle_emitter.h"

#include "engine/core/devices/light.h"
#include "particles/effect_instance.h"
#include "particles/particle_manager.h"

#include <utility>

// initialVelocity is declared ahead of m_definition, so it still reads the parameter before the
// move; the members after that must read m_definition.
CParticleEmitter::CParticleEmitter(CParticleManager& manager, std::shared_ptr<const EmitterDefinition> definition)
    : initialVelocity(definition->velocity),
      m_manager(manager),
      m_definition(std::move(definition)),
      m_wind(m_definition->wind),
      m_fadeDistance(m_definition->fadeDistance),
      m_emitted(m_definition->generations.size())
{
    const std::vector<Generation>& generations = m_definition->generations;
    for (size_t i = 0; i < generations.size(); ++i) {
        if (generations[i].count > 0)
            m_pendingGenerations.push_back(static_cast<uint32_t>(i));
        if (generations[i].end > m_lastGenerationEnd)
            m_lastGenerationEnd = generations[i].end;
    }
}

void CParticleEmitter::SetWind(const Vec3& wind)
{
    if (m_definition->windFactor.low != 0 || m_definition->windFactor.high != 0)
        m_wind = wind;
}

void CParticleEmitter::SetLighting(const VLight& sun)
{
    switch (m_definition->lighting) {
    case ParticleLighting::Off: break;
    case ParticleLighting::Diffuse: m_tint = sun.diffuse; break;
    case ParticleLighting::Ambient: m_tint = sun.ambient; break;
    case ParticleLighting::Ambient2: m_tint = sun.constant; break;
    }
}

void CParticleEmitter::JoinEffect(CEffectInstance& effect)
{
    m_effect = &effect;
    anchor.screenPoint = effect.anchor.screenPoint;
    SetWind(effect.wind);
    effect.AttachEmitter(*this);
}

void CParticleEmitter::LeaveEffect()
{
    if (!m_effect)
        return;
    // Origin returns the position alone once m_effect is null, so the effect's share is added
    // here. One spawned attached already holds a world position.
    if (!m_spawnedAttached)
        position += m_effect->position;
    if (strongBond)
        anchor.slots = m_effect->anchor.slots;
    // m_effect is null before DetachEmitter runs, so a LeaveEffect reached from there returns at
    // once.
    std::exchange(m_effect, nullptr)->DetachEmitter(*this);
}

Vec3 CParticleEmitter::Origin() const
{
    if (m_spawnedAttached || !m_effect)
        return position;
    return m_effect->position + (attached ? m_turn.frame.TransformVector(position) : position);
}

Vec3 CParticleEmitter::WorldPosition(const CParticle& particle) const
{
    // Origin() is worked out afresh here, while m_origin dates from the last BeginStep.
    const Vec3 origin = strongBond ? Origin() : particle.birthOrigin;
    return SpaceOf(particle).turn.frame.TransformVector(particle.position + particle.Displacement()) + origin;
}

bool CParticleEmitter::Update(float ms)
{
    const Step step = BeginStep(ms);
    m_forces.Update(*m_definition, m_clock);
    const bool emitting = Emit(step);
    m_particles.Advance([&](CParticle& particle) { return StepParticle(particle, step); });
    // Advanced last, so that tracks, births and particles see the time at which the step began.
    m_clock += ms;
    return emitting || m_particles.Size() > 0;
}

CParticleEmitter::Step CParticleEmitter::BeginStep(float ms)
{
    Step step{.ms = ms, .ticks = ms * kTicksPerMs};
    position += ownVelocity * step.ticks;
    FollowEffect();
    m_orientation *= EmitterTracks::TurnOf(tracks.orientation, m_clock, step.ticks);
    step.particleTurn = EmitterTracks::TurnOf(tracks.particleRotation, m_clock, step.ticks);
    tracks.Revolve(position, ownVelocity, m_clock, step.ticks);
    // Taken after the position has moved and FollowEffect has set the frame, because Origin reads
    // both.
    m_origin = Origin();

    step.core = m_definition->volume.CoreVolume();
    step.chain = anchor.GetRotation();
    step.inverseChain = step.chain.Inverse();
    if (const int axes = m_definition->externalAxes; axes != 0 && axes != kAllAxes)
        step.externalTurn = CounterRotation(step.chain, axes);
    return step;
}

void CParticleEmitter::FollowEffect()
{
    if (!attached || !m_effect)
        return;
    m_turn.frame = m_effect->anchor.GetRotation();
    if (attachedAxes != 0 && attachedAxes != kAllAxes)
        m_turn.frame = CounterRotation(m_turn.frame, attachedAxes);
    // ParticleTurns::Take compares frames alone, so the inverse must be renewed whenever the frame
    // is.
    m_turn.inverse = m_turn.frame.Inverse();
}

void CParticleEmitter::SpawnEmitter(const SpawnRule& rule, CParticle& particle)
{
    // Counted before the emitter exists: a failed creation still uses up one of the rule's spawns
    // and is not retried without end.
    ++particle.spawnCount;
    std::shared_ptr<CParticleEmitter> child = m_manager.CreateEmitter(rule.definition);
    if (!child)
        return;
    // JoinEffect overwrites the child's screen point with the effect's, so this emitter's own is
    // set after it.
    if (m_effect)
        child->JoinEffect(*m_effect);
    child->m_spawnedAttached = rule.attached;
    child->anchor.screenPoint = anchor.screenPoint;
    child->position = particle.birthOrigin + particle.position;
    child->ownVelocity = particle.velocity;
    child->visible = visible;
    m_manager.AddEmitter(std::move(child));
}

void CParticleEmitter::SpawnEmitters(SpawnRule::Trigger trigger, CParticle& particle)
{
    for (const SpawnRule& rule : spawnRules) {
        if (rule.trigger == trigger)
            SpawnEmitter(rule, particle);
    }
}
