// The round effects of shots and ball contacts: the power shot's ring, the impact's spark lines, thrown grass, bunker
// sand and puffs, dust, contact sparks, and water ripples with their drops.
#pragma once

#include "round/effects/round_effect.h"

#include <array>
#include <vector>

// Declares effects that share the life cycle of `CRoundEffect` and differ in what they keep
// between Start and their end. Times are in seconds unless a field is a share of the life, and
// alphas are on a scale of 0 to 255. Sparks and blades that end one by one carry an `alive` flag,
// while dust, contact sparks and drops fade together under one timer or alpha.
class CShockwaveEffect : public CRoundEffect {
public:
    static constexpr float kDuration = 0.8f;
    static constexpr float kGrowth = 20.0f;

    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    float size = 0;
    float elapsed = 0;
    float alpha = 255;
};

class CImpactSparkEffect : public CRoundEffect {
public:
    struct Spark {
        bool alive = false;
        Vec3 position, velocity;
        // `slowLife` is the life left when slowing starts, not a time since birth.
        float life = 0, length = 0, slowLife = 0;
    };

    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::array<Spark, 100> sparks{};
};

class CGrassEffect : public CRoundEffect {
public:
    struct Blade {
        bool alive = false;
        float alpha = 0, angle = 0, spin = 0;
        Vec3 position, velocity;
        int frame = 0;
    };

    CGrassEffect(int blades, const Vec3& baseVelocity);
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Blade> blades;
    // The middle of the random speeds on each axis. Start only reads it, so a restart throws
    // around the same speed.
    Vec3 baseVelocity;
};

class CBunkerSandEffect : public CRoundEffect {
public:
    struct Puff {
        Vec3 position, velocity;
    };
    struct Grain {
        bool alive = false;
        Vec3 position, velocity;
        float length = 0, life = 0, halfLife = 0;
    };

    CBunkerSandEffect(int puffCount, int grainCount);
    void Start() override;
    void Spawn() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Puff> puffs;
    std::vector<Grain> grains;
    // False when the ball had too few samples; the sand is then neither moved nor drawn.
    bool spawned = false;
    float timer = 0;
};

class CBunkerPuffEffect : public CRoundEffect {
public:
    static constexpr float kDuration = 0.7f;

    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    // The share of the life left, from 1 to 0, not seconds.
    float timer = 0;
};

class CDustPuffEffect : public CRoundEffect {
public:
    struct Puff {
        Vec3 position;
        // `rotation` is the turn at birth; Render scales it by the time left.
        float rotation = 0, startSize = 0, endSize = 0;
    };

    explicit CDustPuffEffect(int puffCount);
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Puff> puffs;
    float timer = 0;
};

class CContactSparkEffect : public CRoundEffect {
public:
    struct Spark {
        Vec3 position, velocity;
    };

    // Must come before Start, which builds the axes from it; a later call shows only after the
    // next Start.
    void SetDirection(const Vec3& normal) override { m_normal = normal; }
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::array<Spark, 30> sparks{};
    float alpha = 0;
    float scale = 0;
    float size = 0;
    /// The frame of the contact: along the ground, the normal, across.
    Vec3 e, n, m;

private:
    Vec3 m_normal{0, 1, 0};
};

class CWaterDropEffect : public CRoundEffect {
public:
    static constexpr float kLife = 1.5f;

    CWaterDropEffect();
    ~CWaterDropEffect() override;
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    struct Drop {
        Vec3 position, velocity;
    };
    std::array<Drop, 100> drops{};
    float alpha = 0;
};

class CRippleEffect : public CRoundEffect {
public:
    struct Ring {
        // `growth` is width per second and `fadeRate` alpha per second. `startAlpha` outlives a
        // run, so Start can restore `alpha` from it.
        float size = 0, alpha = 0, startAlpha = 0, fadeRate = 0, growth = 0;
        bool visible = false;
        float delay = 0, countdown = 0;
    };

    CRippleEffect();
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<Ring> rings;
    // Started, moved and drawn only through the ripple's own methods.
    CWaterDropEffect drops;
};
