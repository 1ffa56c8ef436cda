// The scene's effects: the particles of the round and the screens, the special-shot effects, and the camera shake and
// flash that they cause.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "engine/core/render/world_drawable.h"
#include "particles/sprite_sequence.h"

#include <map>

/// Hears of a clearing before anything is removed.
class IFxListener {
public:
    /// Takes itself off the manager's list.
    virtual ~IFxListener();

    virtual void OnEffectsClearing(bool transientOnly) = 0;
};

/// A small scripted object that steers sequences along with the ball or a character.
class CShotEffect {
public:
    virtual ~CShotEffect() = default;

    /// False when it has finished.
    virtual bool Update() = 0;
};

class CFxManager : public IWorldDrawable, public VObject, public ProcessWide<CFxManager> {
public:
    ~CFxManager() override;

    /// Starts a sprite (".spr") or a sequence that follows the anchor. The handle is empty if that fails.
    FxHandle CreateEffect(const FxAnchor& anchor, std::string_view file, bool transient,
                          const ScriptVarTable* variables = nullptr)
    {
        return m_particles.Play(anchor, file, transient, variables);
    }

    /// Without an anchor: the caller places them. Null if that fails.
    std::shared_ptr<CEffectInstance> AddSequence(std::string_view file);
    std::shared_ptr<CParticleEmitter> AddSprite(std::string_view file);

    void RemoveSequence(const FxHandle& sequence, bool withEmitters)
    {
        m_particles.RemoveEffect(sequence, withEmitters);
    }
    void RemoveSprite(const FxHandle& sprite) { m_particles.RemoveEmitter(sprite); }

    bool HasSequence(const FxHandle& sequence) const;
    bool HasSprite(const FxHandle& sprite) const;
    /// Null for an index beyond the live emitters.
    CParticleEmitter* GetSprite(int index) const;

    /// Returns its id, which is never used again. The round's makers of the special shots' effects add theirs here.
    int AddShotEffect(std::unique_ptr<CShotEffect> effect);
    CShotEffect* FindShotEffect(int id) const;
    void RemoveShotEffect(int id) { m_shotEffects.erase(id); }
    void DestroyShotEffects() { m_shotEffects.clear(); }

    /// Tells the listeners, then removes the shot effects and all, or all transient, particles.
    void Clear(bool transientOnly);
    void AddListener(IFxListener& listener) { m_listeners.push_back(&listener); }
    void RemoveListener(const IFxListener* listener);
    void ClearListeners() { m_listeners.clear(); }

    /// While it is not, nothing moves and nothing is drawn.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    void SetWind(const Vec3& wind);

    void Update(float seconds);
    /// Into the main view.
    void Draw() override;

    /// Shakes a camera's position and adds to the alpha of the white flash. False if no emitter is alive.
    bool ApplyForces(Vec3& point, uint8_t& flashAlpha) const;

    CSpriteSequence& Particles() { return m_particles; }

private:
    CSpriteSequence m_particles;
    std::map<int, std::unique_ptr<CShotEffect>> m_shotEffects;
    int m_nextShotEffectId = 0;
    std::vector<IFxListener*> m_listeners;
    bool m_enabled = true;
};
