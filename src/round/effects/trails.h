// The trails along the ball's recorded flight: the ribbon, the skid mark, the wind streaks around the camera, the
// comet tail, the rings, and a putt's trace. Each reads the ball's samples and draws strips of quads beside the path.
#pragma once

#include "round/effects/round_effect.h"

#include <array>
#include <cstdint>
#include <vector>

class CTrailEffect {
public:
    virtual ~CTrailEffect();

    virtual void Start() = 0;
    virtual void Update(float seconds) = 0;
    virtual void Render(VRenderView& view) = 0;
    virtual void AddPoint() {}

    /// Takes a texture of the resource manager, released with the trail.
    void LoadTexture(const char* name);

    int texture = 0;
    bool active = false;
    RoundEffectContext context;
};

/// Two points beside a path point, across its velocity.
struct TrailPair {
    Vec3 left, right;
};

class CSwingTrail : public CTrailEffect {
public:
    CSwingTrail();
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::vector<TrailPair> pairs;
    int built = 0;
    int lastUsed = 0;
    float alpha = 255;
    float fadeTimer = 0, fadeTime = 0;
    bool hasLive = false;
    TrailPair live;
};

class CSkidMark : public CTrailEffect {
public:
    struct Point {
        TrailPair pair;
        uint8_t shade = 0;
    };

    CSkidMark();
    /// A negative or too large end stands for the last sample.
    void SetRange(int from, int to);
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;
    uint8_t GetShade(int point, int sample) const;

    int rangeFrom = 0, rangeTo = -1;
    std::vector<Point> points;
    int capacity = 0;
    int built = 0;
    int lastUsed = -1;
    bool hasLive = false;
    TrailPair live;
};

class CLineTrail : public CTrailEffect {
public:
    struct Streak {
        Vec3 head, tail;
        int alpha = 0;
        float length = 0;
        bool alive = false;
    };

    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    CSwingTrail ribbon;
    std::array<Streak, 256> streaks{};
    Vec3 direction;
    Vec3 lastCamera;
    float intensity = 0;
};

class CBallStraightTrail : public CTrailEffect {
public:
    static constexpr int kRing = 20;

    CBallStraightTrail();
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;
    void AddPoint() override;

    std::array<TrailPair, kRing> ring{};
    int head = 0;
    float count = 0;
    float accumulator = 0;
    float alpha = 255;
    bool hasLive = false;
    TrailPair live;

private:
    TrailPair PairAtBall() const;
};

class CBallCircleTrail : public CTrailEffect {
public:
    struct Ring {
        float size = 0, alpha = 0;
        bool alive = false;
        Matrix43 frame;
    };

    CBallCircleTrail();
    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;

    std::array<Ring, 10> rings{};
    int head = 0;
    float accumulator = 0;
};

class CShotTrace : public CTrailEffect {
public:
    static constexpr int kMarker = 256;
    static constexpr uint32_t kMarkerColour = 0x80E6C882;

    struct Point {
        int alpha = 0;
        TrailPair pair;
    };

    void Start() override;
    void Update(float seconds) override;
    void Render(VRenderView& view) override;
    /// Keeps only the marker points.
    void Finish();
    bool HasMarkers() const;

    std::vector<Point> points;
    uint32_t startMs = 0;

private:
    /// Once finished, the pieces that still show: a kept trace walks only these.
    std::vector<int> m_shownPieces;
    bool m_finished = false;
};
