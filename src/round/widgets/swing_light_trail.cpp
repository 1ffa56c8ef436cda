/*
 * Collects club positions as samples and rebuilds a smoothed ring of segments from all of them
 * whenever a new one is taken. Update ages the ring and, once it has run empty, drops the samples
 * as well, which makes room for the next swing. Draw only reads the ring and joins neighbouring
 * segments into quads. Nothing shows before the fourth sample, because one spline span needs four.
 */
#include "round/widgets/swing_light_trail.h"

#include "app/app_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/widgets/band_quad.h"

#include <cmath>

namespace {

constexpr float kSameSample = 0.00001f;
constexpr int kStepsPerSpan = 5;
constexpr uint32_t kTrailFlags = Prim::kTranslucent | Prim::kDeferred | Prim::kBlendAdd;

bool IsNear(const Vec3& p, const Vec3& q)
{
    return std::fabs(p.x - q.x) < kSameSample && std::fabs(p.y - q.y) < kSameSample &&
           std::fabs(p.z - q.z) < kSameSample;
}

/// The uniform cubic B-spline's weights at t.
std::array<float, 4> SplineWeights(float t)
{
    // The weights add up to 1 for every t. At t = 0 they are 1/6, 4/6, 1/6 and 0, so the curve
    // passes near the samples, not through them.
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = 1 - t;
    return {s * s * s / 6, (3 * t3 - 6 * t2 + 4) / 6, (-3 * t3 + 3 * t2 + 3 * t + 1) / 6, t3 / 6};
}

} // namespace

CSwingLightTrail::CSwingLightTrail(std::string_view texture)
{
    if (HasResources())
        m_texture = Resources().LoadTexture(texture);
}

CSwingLightTrail::~CSwingLightTrail()
{
    if (m_texture && HasResources())
        Resources().ReleaseTexture(m_texture);
}

void CSwingLightTrail::AddSegment(const Vec3& a, const Vec3& b)
{
    if (m_sampleCount > 0) {
        // A repeat returns before the rebuild and so renews no lives: the trail of a club at rest
        // dies out. The comparison is with the last sample taken, so slow movement adds up until
        // it counts.
        const TrailSegment& last = m_samples[m_sampleCount - 1];
        if (IsNear(a, last.a) && IsNear(b, last.b))
            return;
    }
    if (m_sampleCount == kCapacity)
        return;
    m_samples[m_sampleCount++] = {true, kLife, a, b};
    // Rebuild writes the whole curve again, so the ring must start empty or the old curve would
    // stay in front of the new one.
    m_head = m_tail = 0;
    if (m_sampleCount >= 4)
        Rebuild();
}

void CSwingLightTrail::Rebuild()
{
    // Each span slides on by one sample and stops at t = 0.8, because the next span's t = 0 is the
    // same point as this one's t = 1. Four samples give 5 segments; thirty give 27 spans and 135
    // segments, of which the last 30 stay. Every segment gets a full life again.
    for (int k = 0; k + 3 < m_sampleCount; ++k) {
        const TrailSegment* p = &m_samples[k];
        for (int j = 0; j < kStepsPerSpan; ++j) {
            const auto w = SplineWeights(0.2f * static_cast<float>(j));
            TrailSegment& entry = m_ring[m_head];
            entry = {true, kLife, p[0].a * w[0] + p[1].a * w[1] + p[2].a * w[2] + p[3].a * w[3],
                     p[0].b * w[0] + p[1].b * w[1] + p[2].b * w[2] + p[3].b * w[3]};
            m_head = (m_head + 1) % kRingSize;
            if (m_head == m_tail)
                m_tail = (m_tail + 1) % kRingSize; // the oldest gives way
        }
    }
}

void CSwingLightTrail::Update(float seconds)
{
    // Only a ring that has just expired clears the samples: one that is still empty because fewer than four samples
    // were taken keeps them, or a swing that updates before it adds would never gather the four it needs.
    const int held = Count();
    if (held == 0)
        return;
    // The tail moves inside the loop, so the starting slot is kept apart; indexing from the moving
    // tail would skip segments.
    const int oldest = m_tail;
    for (int i = 0; i < held; ++i) {
        TrailSegment& entry = m_ring[(oldest + i) % kRingSize];
        if (!entry.alive)
            continue;
        entry.life -= seconds;
        if (entry.life <= 0)
            m_tail = (m_tail + 1) % kRingSize;
    }
    if (Count() == 0)
        Clear();
}

void CSwingLightTrail::Clear()
{
    for (TrailSegment& entry : m_ring)
        entry.alive = false;
    m_head = m_tail = 0;
    m_sampleCount = 0;
}

void CSwingLightTrail::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Draw(*view);
}

void CSwingLightTrail::Draw(VRenderView& view) const
{
    const int count = Count();
    for (int i = 0; i + 1 < count; ++i) {
        const TrailSegment& from = Segment(i);
        const TrailSegment& to = Segment(i + 1);
        const float c = static_cast<float>(count);
        // The alpha grows with the age order: with 10 segments quad 0 has alpha 0 and quad 5 has
        // 127. It is the same over a whole quad.
        const uint32_t colour = static_cast<uint32_t>(static_cast<float>(i) / c * 255) << 24 | 0xFFFFFF;
        const float u0 = static_cast<float>(i) / c;
        const float u1 = static_cast<float>(i + 1) / c;
        // Round the quad: A and B of one segment, then B and A of the next.
        const std::array<BandCorner, 4> corners{{
            {from.a, {u0, 1}},
            {from.b, {u0, 0}},
            {to.b, {u1, 0}},
            {to.a, {u1, 1}},
        }};
        DrawBandQuad(view, corners, colour, Prim::WithTexture(kTrailFlags, m_texture));
    }
}
