/*
 * Computes two circles of points in Update and joins neighbouring points into upright textured
 * quads in Render. The two steps share the stored points, so a new centre shows only after the
 * next Update of an active ring. While inactive both return at once and the phase stands still, so
 * a ring switched on again goes on from the angle it had.
 */
#include "round/widgets/ring_effect.h"

#include "app/app_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/widgets/band_quad.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kTurnRate = std::numbers::pi_v<float> * 0.8f; ///< Radians a second.
constexpr uint32_t kOuterColour = 0x32FFFFFF;
constexpr uint32_t kInnerColour = 0x50FFFFFF;
constexpr uint32_t kRingFlags = Prim::kDeferred | Prim::kBlendAdd;

Vec3 OnCircle(const Vec3& centre, float radius, float angle)
{
    return centre + Vec3{std::cos(angle), 0, std::sin(angle)} * radius;
}

} // namespace

CRingEffect::CRingEffect(std::string_view texture)
{
    if (HasResources())
        m_texture = Resources().LoadTexture(texture);
}

CRingEffect::~CRingEffect()
{
    // Zero means that no texture was loaded, and the resource manager may be gone before the ring
    // is.
    if (m_texture && HasResources())
        Resources().ReleaseTexture(m_texture);
}

void CRingEffect::Update(float seconds)
{
    if (!m_active)
        return;
    m_phase += kTurnRate * seconds;
    for (int i = 0; i < kSegments; ++i) {
        const float step = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kSegments;
        // The phase is added here and subtracted below, which turns the two bands against each
        // other. Neighbouring points lie 22.5 degrees apart.
        m_outer[i] = OnCircle(m_centre, kRadius, step + m_phase);
        m_inner[i] = OnCircle(m_centre, kInnerFactor * kRadius, step - m_phase);
    }
}

void CRingEffect::Render() const
{
    if (VRenderView* view = GetAppState().mainView)
        Render(*view);
}

void CRingEffect::Render(VRenderView& view) const
{
    if (!m_active)
        return;
    RenderBand(view, m_outer, kBandHeight * 0.5f, kOuterColour);
    RenderBand(view, m_inner, kBandHeight * kInnerFactor * 0.5f, kInnerColour);
}

void CRingEffect::RenderBand(VRenderView& view, const std::array<Vec3, kSegments>& points, float halfHeight,
                             uint32_t colour) const
{
    const Vec3 up{0, halfHeight, 0};
    for (int g = 0; g < kSegments; ++g) {
        const Vec3& from = points[g];
        // The last segment joins point 15 to point 0, but its u still runs from 15/16 to 1, so the
        // texture goes round once without jumping back.
        const Vec3& to = points[(g + 1) % kSegments];
        const float u0 = static_cast<float>(g) / kSegments;
        const float u1 = static_cast<float>(g + 1) / kSegments;
        // Round the quad: up and down at one point, then down and up at the next.
        const std::array<BandCorner, 4> corners{{
            {from + up, {u0, 1}},
            {from - up, {u0, 0}},
            {to - up, {u1, 0}},
            {to + up, {u1, 1}},
        }};
        DrawBandQuad(view, corners, colour, Prim::WithTexture(kRingFlags, m_texture));
    }
}
