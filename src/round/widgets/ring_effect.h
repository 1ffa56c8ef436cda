// A glowing double ring lying flat around a point of the course: an outer band of 16 textured segments turning one
// way and a slightly smaller inner band turning the other. A caddie whose model asks for a ring keeps one above itself.
#pragma once

#include "base/math/vec3.h"

#include <array>
#include <string_view>

class VRenderView;

class CRingEffect {
public:
    static constexpr int kSegments = 16;
    static constexpr float kRadius = 2.0f;
    static constexpr float kBandHeight = 0.6f;
    static constexpr float kInnerFactor = 0.98f;

    explicit CRingEffect(std::string_view texture);
    ~CRingEffect();
    CRingEffect(const CRingEffect&) = delete;
    CRingEffect& operator=(const CRingEffect&) = delete;

    void SetPosition(const Vec3& centre) { m_centre = centre; }
    /// The ring stays still and unseen until it is switched on.
    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    /// Turns the bands by 0.8 pi a second.
    void Update(float seconds);
    void Render(VRenderView& view) const;
    /// Into the main view.
    void Render() const;

    float Phase() const { return m_phase; }
    const std::array<Vec3, kSegments>& OuterPoints() const { return m_outer; }
    const std::array<Vec3, kSegments>& InnerPoints() const { return m_inner; }

private:
    void RenderBand(VRenderView& view, const std::array<Vec3, kSegments>& points, float halfHeight,
                    uint32_t colour) const;

    std::array<Vec3, kSegments> m_outer{};
    std::array<Vec3, kSegments> m_inner{};
    Vec3 m_centre{};
    float m_phase = 0;
    bool m_active = false;
    int m_texture = 0;
};
