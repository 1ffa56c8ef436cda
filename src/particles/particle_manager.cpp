/*
 * Keeps the live effects and emitters in two lists and steps, draws and removes them. Update steps
 * the emitters first, then the effects' timelines, and takes out what has finished. An effect's
 * emitters are in the emitter list too, so when the effect goes they are detached from it and play
 * on, unless the caller has them killed.
 */
#include "particles/particle_manager.h"

#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"

#include <algorithm>

namespace {

// About 50 ms: after a 100 ms frame the effects fall behind a little instead of jumping.
constexpr float kLongestStepMs = 1.5f * kEffectFrameMs;

template <class T>
void AddOnce(std::vector<std::shared_ptr<T>>& live, std::shared_ptr<T> object)
{
    // A second entry would be stepped and drawn twice in each frame.
    if (std::find(live.begin(), live.end(), object) == live.end())
        live.push_back(std::move(object));
}

/// Null if it is not there.
template <class T>
std::shared_ptr<T> TakeOut(std::vector<std::shared_ptr<T>>& live, const FxObject* object)
{
    const auto found =
        std::find_if(live.begin(), live.end(), [object](const auto& each) { return each.get() == object; });
    if (found == live.end())
        return nullptr;
    // The caller now holds the reference, so the object outlives its place in the list. Erasing,
    // rather than swapping with the last, keeps the others in order.
    std::shared_ptr<T> taken = std::move(*found);
    live.erase(found);
    return taken;
}

void HandOverEmitters(CEffectInstance& effect)
{
    // Ends because LeaveEffect takes the emitter off the effect's list; that list must shrink with
    // each call.
    while (!effect.Emitters().empty())
        effect.Emitters().back()->LeaveEffect();
}

} // namespace

IParticleWorld& CParticleManager::World() const
{
    static IParticleWorld none; // the defaults: the main view's camera, no ground, no models
    return m_world ? *m_world : none;
}

CParticleManager::~CParticleManager()
{
    // Detaches emitters from their effects while both exist, which matters for objects that others
    // still share.
    Remove(false);
}

std::shared_ptr<CEffectInstance> CParticleManager::CreateEffect(std::string_view script,
                                                                const ScriptVarTable* variables)
{
    std::shared_ptr<const EffectScript> loaded = m_library.GetScript(script);
    if (!loaded)
        return nullptr;
    return std::make_shared<CEffectInstance>(*this, std::move(loaded), ScriptVarTable::InitScriptVars(variables));
}

std::shared_ptr<CParticleEmitter> CParticleManager::CreateEmitter(std::string_view definition,
                                                                  const ScriptVarTable* variables)
{
    std::shared_ptr<const EmitterDefinition> loaded = m_library.GetDefinition(definition, variables);
    return loaded ? std::make_shared<CParticleEmitter>(*this, std::move(loaded)) : nullptr;
}

void CParticleManager::AddEffect(std::shared_ptr<CEffectInstance> effect)
{
    // Times are settled before the effect can be advanced.
    effect->ResolveTimes();
    AddOnce(m_effects, std::move(effect));
}

void CParticleManager::AddEmitter(std::shared_ptr<CParticleEmitter> emitter)
{
    AddOnce(m_emitters, std::move(emitter));
}

void CParticleManager::RemoveEffect(const FxHandle& effect, bool killEmitters)
{
    // An expired handle, or one to an emitter, matches nothing here.
    const std::shared_ptr<CEffectInstance> taken = TakeOut(m_effects, effect.lock().get());
    if (!taken)
        return;
    // Copied first, because handing over empties the effect's own list. The pointers serve only to
    // find entries by address.
    const std::vector<CParticleEmitter*> emitters = taken->Emitters();
    HandOverEmitters(*taken);
    if (killEmitters) {
        for (const CParticleEmitter* emitter : emitters)
            TakeOut(m_emitters, emitter);
    }
}

void CParticleManager::RemoveEmitter(const FxHandle& emitter)
{
    if (const std::shared_ptr<CParticleEmitter> taken = TakeOut(m_emitters, emitter.lock().get()))
        taken->LeaveEffect();
}

void CParticleManager::Remove(bool transientOnly)
{
    // Walks a copy, since RemoveEffect erases from the list. The emitters of a removed effect stay
    // live, and the next loop judges them by their own transient flag.
    for (const std::shared_ptr<CEffectInstance>& effect : Effects(m_effects)) {
        if (effect->transient || !transientOnly)
            RemoveEffect(effect, false);
    }
    for (const std::shared_ptr<CParticleEmitter>& emitter : Emitters(m_emitters)) {
        if (emitter->transient || !transientOnly)
            RemoveEmitter(emitter);
    }
}

bool CParticleManager::Update(float ms)
{
    if (paused)
        return true;
    // The limit comes before the scale: 100 ms at a timeScale of 2 gives a step of about 100 ms,
    // not 50.
    const float step = (clampSteps ? std::min(ms, kLongestStepMs) : ms) * timeScale;
    UpdateEmitters(step);
    return AdvanceEffects(step);
}

void CParticleManager::UpdateEmitters(float ms)
{
    // Particles add emitters on the way, which begin with the next step; a model's events may remove any.
    m_toStep.assign(m_emitters.begin(), m_emitters.end());
    for (const std::shared_ptr<CParticleEmitter>& emitter : m_toStep) {
        if (!emitter->Update(ms))
            RemoveEmitter(emitter);
    }
    // Lets go of the extra references, so that an emitter removed in this step is freed unless
    // someone else shares it.
    m_toStep.clear();
}

bool CParticleManager::AdvanceEffects(float ms)
{
    bool sound = true;
    // The index stays put after a removal, as the next effect slides into its place: when B of A,
    // B, C ends, C is at 1.
    for (size_t i = 0; i < m_effects.size();) {
        const CEffectInstance::Status status = m_effects[i]->Advance(ms);
        sound &= status != CEffectInstance::Status::Failed;
        if (status == CEffectInstance::Status::Running)
            ++i;
        else
            RemoveEffect(m_effects[i], false);
    }
    return sound;
}

void CParticleManager::Render(VRenderView& view)
{
    m_liveParticles = 0;
    m_drawnElements = 0;
    for (const std::shared_ptr<CParticleEmitter>& emitter : m_emitters) {
        m_drawnElements += emitter->Render(view, renderFlags);
        // A hidden emitter is still asked to render, but its particles are not counted.
        m_liveParticles += emitter->visible ? static_cast<int>(emitter->Particles().Size()) : 0;
    }
}

bool CParticleManager::GroundTest(const Vec3& from, const Vec3& to, float& height, float margin) const
{
    // Turns both ends into heights above the ground: with ground at 2, a fall from 3 to 1.5 is
    // passed as 1 and -0.5.
    return TouchesGround(from.y - height, to.y - height, margin);
}
