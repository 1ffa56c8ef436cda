// The round effects of the hole and of a ball that is replaced by light: the hole marker's beam over the pin, the
// coin drop, the vortex into the hole, and the stardust and comet that hide the ball until it comes down.
#pragma once

#include "round/effects/round_effect.h"

#include <array>
#include <memory>
#include <vector>

class CModelActor;
class IActor;
class RoundDocument;

/// What the hole effects read of the round; the actor fills it from the document each frame.
struct HoleEffectFacts {
    Vec3 pin;
    int strokes = 0; ///< Of the own player (or side) on the current hole.
    int par = 0;
    bool zelBattleFlag = false;
    bool overheadView = false;
};

class CHoleInEffect : public CRoundEffect {
public:
    static constexpr float kHeight = 1600;
    static constexpr float kLowerShare = 0.6f;
    static constexpr float kScanReach = 320;
    enum Fade { kNoFade, kFadingIn, kFadingOut };

    ~CHoleInEffect() override;
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    /// The beam picture: 0 under par, 1 at par, 2 one over, 3 more; 4 in a Zel battle's marked hole.
    int BeamIndex() const;

    HoleEffectFacts facts;
    std::array<int, 5> beams{};
    int scan = 0;
    Fade fade = kNoFade;
    float size = 0;
    int beamAlpha = 255, scanAlpha = 255;
    float scroll = 0;
};

class CCoinDropEffect : public CRoundEffect {
public:
    struct Coin {
        std::unique_ptr<CModelActor> actor;
        float yaw = 0;
        Vec3 position, velocity;
        float bounceSpeed = 0;
    };
    struct Sparkle {
        bool alive = false;
        Vec3 position, velocity;
        float alpha = 0, life = 0, fadeLife = 0;
    };
    static constexpr int kMostBounceSounds = 4;

    CCoinDropEffect(int coins, const Vec3& where);
    ~CCoinDropEffect() override;
    void Start() override;
    void Spawn() override;
    void SetActive(bool on) override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Coin> coins;
    std::array<Sparkle, 50> sparkles{};
    float timer = 0;
    float duration = 3;
    int bounceSounds = 0;
};

class CHoleVortexEffect : public CRoundEffect {
public:
    struct Particle {
        bool alive = false;
        Vec3 position, direction;
        float alpha = 0;
    };

    CHoleVortexEffect(int particles, const Vec3& centre, float turnAngle);
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Particle> particles;
    int spawned = 0;
    float turnAngle = 0;
    float brightness = 1;
    float level = 255, appliedLevel = 255;
    float rotation = 0;
    bool darkening = false; ///< The document's switch, with the effect level 0.
    IActor* background = nullptr;
};

/// A swirl of star sprites around the ball.
class CStardustEffect : public CRoundEffect {
public:
    struct Particle {
        bool alive = false;
        float radius = 0;
        Vec3 position, axisA, axisB, centre;
        float angle = 0, angularSpeed = 0, alpha = 0;
    };

    explicit CStardustEffect(int particleCount = 400, float interval = 0.01f);
    void Start() override;
    void Spawn() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;
    virtual void StepParticle(float seconds, int index);

    std::vector<Particle> particles;
    float intensity = 255;
    float rotation = 0;
    int cursor = 0;

protected:
    void SpawnOne(float radius, float alpha);
    /// Moves a live particle along its orbit; false for a dead one.
    bool Orbit(float seconds, int index);
    /// The ball shows again as the intensity falls; the effect ends with it.
    void FadeBall(float seconds, float rate);
};

class CCometEffect : public CStardustEffect {
public:
    CCometEffect();
    void Spawn() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;
    void StepParticle(float seconds, int index) override;
};

/// The round's world scene's ball model, "공", at an alpha.
void SetBallAlpha(const RoundDocument* round, uint8_t alpha);
