// The streak of light that follows the club through a swing. Each frame the golfer hands it two points on the club;
// the trail smooths them with a uniform cubic B-spline into a ring of the newest segments, each of which lives 0.3 s,
// and draws them as a band that fades in from the oldest segment to the newest.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/render/world_drawable.h"

#include <array>
#include <string_view>

class VRenderView;

struct TrailSegment {
    bool alive = false;
    float life = 0; ///< Seconds left.
    Vec3 a, b;
};

class CSwingLightTrail : public IWorldDrawable {
public:
    static constexpr int kCapacity = 30;
    static constexpr float kLife = 0.3f;

    explicit CSwingLightTrail(std::string_view texture);
    virtual ~CSwingLightTrail();
    CSwingLightTrail(const CSwingLightTrail&) = delete;
    CSwingLightTrail& operator=(const CSwingLightTrail&) = delete;

    /// A new sample rebuilds the ring; one that repeats the last, or beyond the thirtieth, is not taken.
    void AddSegment(const Vec3& a, const Vec3& b);
    void Update(float seconds);
    void Clear();

    /// Into the main view.
    void Draw() override;
    void Draw(VRenderView& view) const;

    /// The segments that the ring holds, oldest first.
    int Count() const { return (m_head - m_tail + kRingSize) % kRingSize; }
    const TrailSegment& Segment(int fromOldest) const { return m_ring[(m_tail + fromOldest) % kRingSize]; }
    int SampleCount() const { return m_sampleCount; }

private:
    // One slot more than the segments it keeps, so that a full ring is not taken for an empty one.
    static constexpr int kRingSize = kCapacity + 1;

    void Rebuild();

    std::array<TrailSegment, kRingSize> m_ring{};
    std::array<TrailSegment, kCapacity> m_samples{};
    int m_sampleCount = 0;
    int m_head = 0, m_tail = 0;
    int m_texture = 0;
};
