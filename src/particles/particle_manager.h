// Creates, runs and draws a set of particle effects. Several managers exist at once: the scene has one, and so has each
// avatar view. Effects take their turns in the order in which they were added.
#pragma once

#include "particles/effect_library.h"
#include "particles/fx_object.h"
#include "particles/particle_world.h"

#include <vector>

class CEffectInstance;
class CParticleEmitter;
class VRenderView;

class CParticleManager {
public:
    using Effects = std::vector<std::shared_ptr<CEffectInstance>>;
    using Emitters = std::vector<std::shared_ptr<CParticleEmitter>>;

    CParticleManager() = default;
    virtual ~CParticleManager();

    float timeScale = 1;
    bool paused = false;
    /// Limits a step to one and a half frames.
    bool clampSteps = true;
    /// Added to the flags of every sprite and ribbon.
    uint32_t renderFlags = 0;

    /// Null if the file is missing or bad. What they make does not play until it is added.
    std::shared_ptr<CEffectInstance> CreateEffect(std::string_view script, const ScriptVarTable* variables = nullptr);
    std::shared_ptr<CParticleEmitter> CreateEmitter(std::string_view definition,
                                                    const ScriptVarTable* variables = nullptr);

    void AddEffect(std::shared_ptr<CEffectInstance> effect);
    void AddEmitter(std::shared_ptr<CParticleEmitter> emitter);

    // Removing what is not playing does nothing.

    /// Emitters that are not killed finish their particles by themselves.
    void RemoveEffect(const FxHandle& effect, bool killEmitters);
    void RemoveEmitter(const FxHandle& emitter);
    /// Everything, or only what is transient.
    void Remove(bool transientOnly);

    /// What the particles see of the game around them: borrowed, for as long as the owner says; without one, a screen
    /// without a course.
    void SetWorld(IParticleWorld* world) { m_world = world; }
    IParticleWorld& World() const;

    /// Owners call it before `Update`.
    virtual void OnPreUpdate() {}
    /// False if a script failed in this step; it has ended, and the others go on.
    bool Update(float ms);
    void Render(VRenderView& view);

    /// Whether a particle's move meets the ground, whose height an override may correct. By default the ground is
    /// level.
    virtual bool GroundTest(const Vec3& from, const Vec3& to, float& height, float margin) const;

    const Effects& LiveEffects() const { return m_effects; }
    const Emitters& LiveEmitters() const { return m_emitters; }

    // As of the last `Render`.
    int LiveParticles() const { return m_liveParticles; }
    int DrawnElements() const { return m_drawnElements; }

private:
    void UpdateEmitters(float ms);
    bool AdvanceEffects(float ms);

    EffectLibrary m_library;
    IParticleWorld* m_world = nullptr;
    Effects m_effects;
    Emitters m_emitters;
    /// Those that were live when the step began. A member, so that its room is kept.
    Emitters m_toStep;
    int m_liveParticles = 0;
    int m_drawnElements = 0;
};
