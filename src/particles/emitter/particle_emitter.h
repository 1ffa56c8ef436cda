// An emitter, or "sprite": one definition at work. It moves itself, gives birth to particles, steps them and draws
// them.
#pragma once

#include "particles/emitter/emitter_tracks.h"
#include "particles/emitter/particle.h"
#include "particles/emitter/screen_forces.h"
#include "particles/fx_object.h"

#include <limits>

class CEffectInstance;
class CParticleManager;
class VRenderView;
struct VLight;

/// Starts another emitter at a particle.
struct SpawnRule {
    enum class Trigger { Interval, Age, OnDeath, OnGround };

    std::string definition;
    /// The new emitter stays at the particle's place, whatever its sequence's position.
    bool attached = false;
    Trigger trigger = Trigger::Interval;
    /// Milliseconds between spawns, or the age in percent.
    float when = 0;
    /// For an interval: spawns per particle.
    int most = 0;
};

class CParticleEmitter : public FxObject {
public:
    CParticleEmitter(CParticleManager& manager, std::shared_ptr<const EmitterDefinition> definition);

    // What a script or an owner may set.

    Vec3 ownVelocity;
    /// Starts as the definition's.
    Range<Vec3> initialVelocity;
    /// Its particles move and turn with it, instead of staying where they were born.
    bool strongBond = false;
    /// It turns with the bones of its sequence's anchor; with some but not all of `attachedAxes`, against them.
    bool attached = false;
    int attachedAxes = 0;
    EmitterTracks tracks;
    std::vector<SpawnRule> spawnRules;

    /// Counts only if the definition lets the wind act.
    void SetWind(const Vec3& wind);
    void SetLighting(const VLight& sun);
    /// Particles fade out between the two distances from the camera; a far one of 0 switches that off.
    void SetDistanceLimit(float near, float far) { m_fadeDistance = {near, far}; }

    /// Becomes part of a sequence, and takes its screen point and its wind.
    void JoinEffect(CEffectInstance& effect);
    /// Goes on by itself from where it is.
    void LeaveEffect();
    CEffectInstance* GetEffect() const { return m_effect; }

    /// False once it has no particles and none to come.
    bool Update(float ms);
    /// Returns how many trail and ribbon elements it drew.
    int Render(VRenderView& view, uint32_t extraFlags) const;

    /// In the world.
    Vec3 Origin() const;
    const ScreenForces& Forces() const { return m_forces; }
    const ParticlePool& Particles() const { return m_particles; }
    /// Where one of its particles is drawn.
    Vec3 WorldPosition(const CParticle& particle) const;

private:
    /// What is worked out once a step for all particles.
    struct Step {
        float ms;
        float ticks;
        Matrix43 particleTurn;
        GenerationVolume core;
        /// Of the emitter's own anchor.
        Matrix43 chain;
        Matrix43 inverseChain;
        /// What the definition's external axes do to a new velocity.
        Matrix43 externalTurn;
    };

    class Painter;

    // particle_emitter.cpp
    Step BeginStep(float ms);
    void FollowEffect();
    ParticleSpace SpaceOf(const CParticle& particle) const
    {
        return strongBond ? ParticleSpace{m_origin, m_turn}
                          : ParticleSpace{particle.birthOrigin, m_birthTurns[particle.birthTurn]};
    }
    void SpawnEmitter(const SpawnRule& rule, CParticle& particle);
    void SpawnEmitters(SpawnRule::Trigger trigger, CParticle& particle);

    // particle_birth.cpp
    bool Emit(const Step& step);
    void SpawnParticle(CParticle& particle, const Step& step, float speedPercent, float spread);
    void Rebirth(CParticle& particle, const Step& step, bool inPlace);
    void CreateModel(CParticle& particle) const;
    Vec3 Launch(CParticle& particle, const Step& step, float speedPercent, float spread) const;
    /// Takes one of the birth turns; a particle that lives again gives its own back first.
    void BeginLife(CParticle& particle, const GenerationVolume& core);

    // particle_motion.cpp
    bool StepParticle(CParticle& particle, const Step& step);
    Vec3 Move(CParticle& particle, const ParticleSpace& space, const Vec3& from, const Step& step);
    void Fall(CParticle& particle, float groundHeight, const Vec3& from, Vec3& to, float ticks);
    void Animate(CParticle& particle, float age, float ticks) const;
    // Each only where there is something to do: spawn rules, wobbles, a trail.
    void RunTimedSpawnRules(CParticle& particle, float age);
    void AddWobble(CParticle& particle, float ticks) const;
    void RecordTrail(CParticle& particle, const Vec3& place) const;

    CParticleManager& m_manager;
    const std::shared_ptr<const EmitterDefinition> m_definition;
    CEffectInstance* m_effect = nullptr;
    /// Its position is in the world even while it belongs to a sequence.
    bool m_spawnedAttached = false;

    float m_clock = 0;
    Vec3 m_origin;
    ParticleTurn m_turn;
    /// Those of its particles.
    ParticleTurns m_birthTurns;
    Matrix43 m_orientation;
    Vec3 m_wind;
    uint32_t m_tint = kRgbMask;
    Range<float> m_fadeDistance;

    /// For each of the definition's generations.
    std::vector<int> m_emitted;
    /// Those generations that have particles still to give, in their order: one that has given all gives no more.
    std::vector<uint32_t> m_pendingGenerations;
    float m_lastGenerationEnd = -std::numeric_limits<float>::infinity();
    ParticlePool m_particles;
    ScreenForces m_forces;
    bool m_soundsPlayed = false;
};
