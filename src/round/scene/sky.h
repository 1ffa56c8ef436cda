// The sky around the camera in a round and behind the lobby's 3D background: a far and a near ring of pictures round
// the eye, a top and a bottom plane, up to 50 clouds that drift with the wind, two background animations, and the sun
// with its glare and lens flare. The round document owns it; a background actor loads it:
//
//     sky.Load("meadow");            // "meadow_far.jpg", "[meadow_near.jpg", "meadow_up.jpg", "meadow_dn.jpg"
//     sky.SetTexture("meadow_cloud.dds");
//     sky.LoadBackgroundAnim2(); sky.LoadBackgroundAnim(); sky.CreateSunFlare();
//     sky.InitClouds(50, 9 / windStrength + 1);
//
// and the world scene updates and draws it, always centred on the eye. With the device's buffers the four parts are
// built into them once; without, the same vertices are projected every frame, so both give one picture.
#pragma once

#include "base/math/matrix43.h"
#include "round/sim/round_world.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class CSpriteSequence;
class HoleLayout;
class VBillboard;
class VRenderView;
class VSprite;
struct VVertex;

struct SkyVertex {
    Vec3 position; ///< Around the centre.
    uint32_t colour = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct SkyPart {
    int texture = 0;
    int repeats = 2;
    uint32_t flags = 0; ///< Render flags with the texture.
    std::vector<SkyVertex> vertices;
    std::vector<uint16_t> indices; ///< Triangles.
    int vertexBuffer = 0, indexBuffer = 0;
};

struct SkyCloud {
    float speedFactor = 0; ///< -0.1 to 0.1: it moves with (1 + factor) x 3 times the wind.
    float size = 256;
    Vec3 position;
    float alpha = 0;
    bool active = false;
    int cell = 0; ///< Which quarter of the cloud picture, from the top.
    bool mirrored = false;
};

/// The sun, its glare and the flare across the screen.
class CSunFlare {
public:
    CSunFlare();
    ~CSunFlare();

    /// From a vector toward the sun.
    void Load(const Vec3& towardSun);
    void SetDirection(const Vec3& towardSun);
    void Update(float seconds);
    void Render(VRenderView& view);

    const Vec3& Direction() const { return m_direction; }
    float Brightness() const { return m_brightness; }
    float RayAngle() const { return m_rayAngle; }

private:
    struct Picture {
        int texture = 0;
        float width = 0, height = 0; ///< Times the picture's factor.
    };

    Vec3 m_direction;
    float m_rayAngle = 0;
    float m_brightness = 0.2f;
    std::array<std::unique_ptr<VSprite>, 2> m_flares;
    std::unique_ptr<VBillboard> m_glare, m_sun, m_halo, m_ray;
    Picture m_glareSize, m_sunSize, m_haloSize, m_raySize;
};

class CSky : private HeldRound {
public:
    static constexpr int kMaxClouds = 50;
    enum PartIndex { kFarRing, kNearRing, kTopPlane, kBottomPlane };

    /// The sky of `round`, whose brightness tints it and whose wind drives its clouds.
    explicit CSky(RoundDocument* round = nullptr);
    ~CSky();
    CSky(const CSky&) = delete;
    CSky& operator=(const CSky&) = delete;

    /// The defaults; nothing loaded.
    void Reset();
    /// Releases a loaded sky first. `rotation` turns the rings, in texture repeats.
    void Load(std::string_view name, float rotation = 0.0f);
    void Release();
    bool IsLoaded() const { return m_loaded; }

    /// Empties the cloud slots and loads their picture of four cells.
    void SetTexture(std::string_view name);
    void ReleaseClouds();
    /// At most 50 slots, about half of them placed at once; a new one every `interval` seconds.
    void InitClouds(int count, float interval);
    /// The animations of the course record and of the hole's type-3 markers, and the sun of its type-2 marker.
    void LoadBackgroundAnim();
    void LoadBackgroundAnim2();
    void CreateSunFlare();

    void Update(float seconds);
    void Render(VRenderView& view);
    /// The water's mirror image: the planes and the clouds laid flat.
    void RenderReflection(VRenderView& view);

    /// Multiplies every sky vertex and cloud; the owners set it.
    uint32_t tint = 0xFFFFFFFF;

    const SkyPart& Part(PartIndex index) const { return m_parts[size_t(index)]; }
    std::span<const SkyCloud> Clouds() const { return {m_clouds.data(), size_t(m_cloudCount)}; }
    int ActiveClouds() const { return m_activeClouds; }
    float SpawnInterval() const { return m_spawnInterval; }
    const CSunFlare* SunFlare() const { return m_sunFlare.get(); }
    int CloudTexture() const { return m_cloudTexture; }

    float cloudArea = 1120.0f;
    float cloudFadeDistance = 1600.0f;
    float cloudHeight = 416.0f;

private:
    void BuildRing(SkyPart& part, float radius, float offset, bool fadedTop);
    void BuildPlane(SkyPart& part, float height);
    void UploadPart(SkyPart& part);
    void ReleasePart(SkyPart& part);
    void DrawPart(VRenderView& view, const SkyPart& part);
    void DrawClouds(VRenderView& view, bool flat);
    uint32_t ScaledTint() const;
    const HoleLayout* CourseLayout() const;

    bool m_loaded = false;
    std::array<SkyPart, 4> m_parts;
    int m_cloudTexture = 0;
    int m_cloudCount = 0;
    std::array<SkyCloud, kMaxClouds> m_clouds{};
    int m_activeClouds = 0;
    float m_spawnInterval = 0;
    float m_spawnTimer = 0;
    float m_rotation = 0;
    Vec3 m_centre;
    bool m_buffers = false;
    std::unique_ptr<CSunFlare> m_sunFlare;
    std::unique_ptr<CSpriteSequence> m_animation, m_animation2;
    std::shared_ptr<Vec3> m_anchor;                ///< Where the first animation's emitters stand: the eye.
    std::vector<std::shared_ptr<Vec3>> m_anchors2; ///< The second's, each at the eye plus its offset,
    std::vector<Vec3> m_offsets2;                  ///< which these are.
    std::vector<VVertex> m_projected;              ///< Scratch of the software path.
};
