// The round's effect actor ("Effect"): it plays the round effects (sparks, rings, sand, dust, ripples, coins, the
// vortex, the stardust and the comet) in one list with the persistent hole marker, and the named ".eft" emitters,
// on the messages of effect_messages.h. It draws through the world scene, after the landing spot.
#pragma once

#include "engine/core/render/world_drawable.h"
#include "round/data/effect_messages.h"
#include "round/effects/eft_emitter.h"
#include "round/effects/round_effect.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <map>
#include <memory>
#include <string>

class CHoleInEffect;

class CParticleEffect : public IActor, public IWorldDrawable, public HeldRound {
    DECLARE_CLASS(CParticleEffect, IActor);

public:
    CParticleEffect();
    ~CParticleEffect() override;

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    /// Into the main view, through the world scene.
    void Draw() override;
    void DrawInto(VRenderView& view);

    void ClearEmitters() { m_emitters.clear(); }
    CEftEmitter* FindEmitter(std::string_view name) const;
    CRoundEffectList* Effects() const { return m_effects.get(); }
    CHoleInEffect* HoleMarker() const { return m_holeMarker; }

    /// What the effects read; a test gives its own ball and world.
    RoundEffectContext context;
    EmitterPlacement lastPlacement;

private:
    struct Handler {
        EffectMessage code;
        void (CParticleEffect::*handle)(const ActorMessage&);
    };
    static const Handler kHandlers[];

    bool Add(std::unique_ptr<CRoundEffect> effect, const char* textureName);
    void UpdateHoleFacts();
    /// The pin of the round's hole, or the origin.
    Vec3 Pin() const;

    void OnShockwave(const ActorMessage&);
    void OnImpactSparks(const ActorMessage&);
    void OnGrass(const ActorMessage& message);
    void OnBunkerSand(const ActorMessage&);
    void OnBunkerPuff(const ActorMessage&);
    void OnEmitter(const ActorMessage& message);
    void OnDust(const ActorMessage&);
    void OnContactSparks(const ActorMessage& message);
    void OnStopEmitter(const ActorMessage& message);
    void OnRipple(const ActorMessage&);
    void OnClear(const ActorMessage&);
    void OnMarker(const ActorMessage& message);
    void OnCoins(const ActorMessage& message);
    void OnVortex(const ActorMessage& message);
    void OnEndDarkening(const ActorMessage&);
    void OnStardust(const ActorMessage&);
    void OnComet(const ActorMessage&);

    std::map<std::string, std::unique_ptr<CEftEmitter>> m_emitters;
    std::unique_ptr<CRoundEffectList> m_effects;
    CHoleInEffect* m_holeMarker = nullptr;
};
