/*
 * Passes most requests on to m_particles, while keeping the shot effects and the listener list
 * itself. A frame goes through Update, which steps the shot effects before the particles, and then
 * Draw; both do nothing while the manager is disabled. Clear calls the listeners while the effects
 * are still there to be looked up. ApplyForces gathers the live emitters' shake and flash for a
 * camera.
 */
#include "particles/fx_manager.h"

#include "app/app_state.h"
#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"

#include <algorithm>

namespace {

template <class List>
bool Lists(const List& list, const FxHandle& handle)
{
    // An expired or empty handle locks to null, which equals no live object, so the answer is
    // false.
    return std::find(list.begin(), list.end(), handle.lock()) != list.end();
}

} // namespace

IFxListener::~IFxListener()
{
    // The manager may be gone before the listener, so it is looked up rather than stored.
    if (CFxManager* manager = CFxManager::Find())
        manager->RemoveListener(this);
}

CFxManager::~CFxManager()
{
    ClearListeners();
    DestroyShotEffects();
}

std::shared_ptr<CEffectInstance> CFxManager::AddSequence(std::string_view file)
{
    std::shared_ptr<CEffectInstance> sequence = m_particles.CreateEffect(file);
    if (sequence)
        m_particles.AddEffect(sequence);
    return sequence;
}

std::shared_ptr<CParticleEmitter> CFxManager::AddSprite(std::string_view file)
{
    std::shared_ptr<CParticleEmitter> sprite = m_particles.CreateEmitter(file);
    if (sprite)
        m_particles.AddEmitter(sprite);
    return sprite;
}

bool CFxManager::HasSequence(const FxHandle& sequence) const
{
    return Lists(m_particles.LiveEffects(), sequence);
}

bool CFxManager::HasSprite(const FxHandle& sprite) const
{
    return Lists(m_particles.LiveEmitters(), sprite);
}

CParticleEmitter* CFxManager::GetSprite(int index) const
{
    const CParticleManager::Emitters& emitters = m_particles.LiveEmitters();
    return index >= 0 && index < std::ssize(emitters) ? emitters[index].get() : nullptr;
}

int CFxManager::AddShotEffect(std::unique_ptr<CShotEffect> effect)
{
    m_shotEffects[m_nextShotEffectId] = std::move(effect);
    // The first effect gets 0, the next 1. Removal leaves the counter alone, so a stale id finds
    // nothing instead of a newer effect.
    return m_nextShotEffectId++;
}

CShotEffect* CFxManager::FindShotEffect(int id) const
{
    const std::unique_ptr<CShotEffect>* effect = FindValue(m_shotEffects, id);
    return effect ? effect->get() : nullptr;
}

void CFxManager::Clear(bool transientOnly)
{
    // A listener may take itself, or another, off the list.
    for (IFxListener* listener : std::vector(m_listeners)) {
        // The loop runs over a copy, so changes to m_listeners cannot upset it. If A's call
        // destroys B, the copy still holds B's pointer, and this lookup skips it.
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OnEffectsClearing(transientOnly);
    }
    DestroyShotEffects();
    m_particles.Remove(transientOnly);
}

void CFxManager::RemoveListener(const IFxListener* listener)
{
    std::erase(m_listeners, listener);
}

void CFxManager::SetWind(const Vec3& wind)
{
    // Reaches what is live now; an effect added later does not get this wind from here.
    for (const std::shared_ptr<CParticleEmitter>& emitter : m_particles.LiveEmitters())
        emitter->SetWind(wind);
    for (const std::shared_ptr<CEffectInstance>& effect : m_particles.LiveEffects())
        effect->wind = wind;
}

void CFxManager::Update(float seconds)
{
    if (!m_enabled)
        return;
    m_particles.OnPreUpdate();
    // Stepped before the particles, so that what a shot effect moves is seen in the same step.
    std::erase_if(m_shotEffects, [](const auto& entry) { return !entry.second->Update(); });
    m_particles.Update(seconds * 1000);
}

void CFxManager::Draw()
{
    if (m_enabled)
        m_particles.Render(*GetAppState().mainView);
}

bool CFxManager::ApplyForces(Vec3& point, uint8_t& flashAlpha) const
{
    for (const std::shared_ptr<CParticleEmitter>& emitter : m_particles.LiveEmitters()) {
        const ScreenForces& forces = emitter->Forces();
        // The 1 keeps the divisor above zero at the source: full shake there, a quarter of it 3
        // units away. Later emitters measure from the point as already shaken.
        point += forces.Shake() / (1 + (point - forces.Source()).Length());
        // Added as int and capped before the cast: 200 + 100 gives 255, where a bare cast would
        // wrap to 44.
        flashAlpha = static_cast<uint8_t>(std::min(flashAlpha + forces.FlashAlpha(), 255));
    }
    return !m_particles.LiveEmitters().empty();
}
