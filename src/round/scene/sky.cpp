/*
 * Draws the sky around the eye: two picture rings, a plane above and one below, drifting clouds,
 * sprite animations and a sun flare. Load builds the rings and planes once, relative to a centre
 * that Render and RenderReflection move to the eye before drawing, so they never come nearer. Load
 * on a loaded sky releases the clouds, animations and sun too, so those are set up after it.
 * Update moves the clouds with the wind and advances the animations; Render then paints from back
 * to front.
 */
#include "round/scene/sky.h"

#include "app/app_state.h"
#include "base/color.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/billboard.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "particles/sprite_sequence.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/render_flags.h"
#include "round/scene/world_scene.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int kRingColumns = 32;
constexpr float kFarRadius = 500.0f, kNearRadius = 400.0f;
constexpr float kPlaneHeight = kPi * 62.5f;
constexpr float kPlaneHalfSize = 500.0f;
// Across the plane's 1000 units, one repeat of the picture covers 31.25.
constexpr float kPlaneRepeats = 32.0f;
constexpr float kAnimationFrameMs = 33.333f;
constexpr float kAnimationDistance = 50.0f;
constexpr uint32_t kSkyBufferFlags = BufferFlag::kIndexed | BufferFlag::kUnlit | BufferFlag::kTwoSided;

// An element's position is a factor on the line from the middle of the screen to the sun: 1 would
// be on the sun, 0 is the middle, and negative values lie on the far side.
struct FlareElement {
    int sprite;
    float position, size;
    uint32_t colour;
};

constexpr FlareElement kFlareChain[] = {
    {0, 0.5f, 0.03f, 0xFF0B0B0F},   {0, 0.4f, 0.05f, 0xFF0B0B0F},   {0, 0.2f, 0.032f, 0xFF1D1008},
    {0, -0.47f, 0.03f, 0xFF110901}, {0, -0.65f, 0.06f, 0xFF050F0C}, {0, -1.0f, 0.2f, 0xFF110E01},
    {1, -1.3f, 0.4f, 0xFF191919},
};

// Spares callers from normalizing a vector without length, such as that of a marker at the origin.
Vec3 UnitOrZero(const Vec3& v)
{
    if (std::abs(v.x) < 0.00001f && std::abs(v.y) < 0.00001f && std::abs(v.z) < 0.00001f)
        return {};
    return v.Normalized();
}

/// "spr" or "seq" after a '.' and at least three characters; empty otherwise.
std::string_view EffectExtension(std::string_view name)
{
    // Compares just the three characters after the last dot, so "a.sprite" passes as "spr". The
    // result points into `name` and must not outlive it.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot - 1 < 3)
        return {};
    const std::string_view extension = name.substr(dot + 1, 3);
    return EqualsNoCase(extension, "spr") || EqualsNoCase(extension, "seq") ? extension : std::string_view();
}

float HorizontalLength(Vec3 v)
{
    v.y = 0;
    return v.Length();
}

} // namespace

// ---- The sun

CSunFlare::CSunFlare() = default;

// The sprites and billboards free themselves; the textures are held as bare ids and have to be
// given back here.
CSunFlare::~CSunFlare()
{
    if (!HasResources())
        return;
    for (const Picture* picture : {&m_glareSize, &m_sunSize, &m_haloSize, &m_raySize}) {
        if (picture->texture)
            Resources().ReleaseTexture(picture->texture);
    }
}

// The picture's size in pixels times its factor becomes its size in the world: 64 pixels at factor
// 8 make 512 units. The texture is loaded separately from the billboard to get that size and the
// id for the draw flags.
void CSunFlare::Load(const Vec3& towardSun)
{
    VResourceManager& resources = Resources();
    m_flares[0] = resources.CreateSprite("~lensflare01.bmp");
    m_flares[1] = resources.CreateSprite("~lensflare02.bmp");
    const struct {
        const char* image;
        float factor;
        std::unique_ptr<VBillboard>* billboard;
        Picture* size;
    } pictures[] = {
        {"~glaring_yellowish.bmp", 8.0f, &m_glare, &m_glareSize},
        {"~sun.bmp", 1.5f, &m_sun, &m_sunSize},
        {"~lensflare03.bmp", 1.5f, &m_halo, &m_haloSize},
        {"~lensflare04.bmp", 1.0f, &m_ray, &m_raySize},
    };
    for (const auto& picture : pictures) {
        const int texture = resources.LoadTexture(picture.image);
        *picture.size = {texture, float(resources.GetTextureWidth(texture)) * picture.factor,
                         float(resources.GetTextureHeight(texture)) * picture.factor};
        *picture.billboard = resources.CreateBillboard(picture.image);
    }
    // Comes after the billboards are made, because it sets the colours of the halo and the rays.
    SetDirection(towardSun);
    m_rayAngle = 0;
}

// The halo and rays grow stronger with the sun's height: alpha is 51 on the horizon and 255
// straight overhead. A direction of zero length counts as the horizon here.
void CSunFlare::SetDirection(const Vec3& towardSun)
{
    m_direction = UnitOrZero(towardSun);
    m_brightness = std::abs(m_direction.y) * 0.8f + 0.2f;
    const uint32_t colour = WithAlpha(kWhite, static_cast<uint8_t>(m_brightness * 255));
    for (VBillboard* billboard : {m_halo.get(), m_ray.get()}) {
        if (billboard)
            billboard->SetColour(colour);
    }
}

void CSunFlare::Update(float seconds)
{
    m_rayAngle += kPi * seconds;
    // Wraps after 120 seconds without a visible jump. Over 120 pi the factors 0.05, 1/30 and 1/60
    // used in Render make three, two and one whole turns. A ray with another factor would need
    // whole turns as well.
    if (m_rayAngle > 120 * kPi)
        m_rayAngle -= 120 * kPi;
}

// Drops out in stages as the sun leaves the screen: the glare reaches farthest, the sun and halo
// need the point within 0.4 of a screen, and the rays and flare chain need the sun's picture close
// to the edge or inside.
void CSunFlare::Render(VRenderView& view)
{
    const float vw = view.Width(), vh = view.Height();
    const Vec3 sunPoint = view.EyePosition() + m_direction * 1000.0f;
    const Vec3 inView = view.ViewMatrix().TransformPoint(sunPoint);
    if (inView.z <= 0 || !m_glare || !m_sun || !m_halo || !m_ray)
        return;
    // The screen point as the view would project it, from the middle of the viewport.
    VVertex projected;
    view.ProjectWorldPoint(projected, sunPoint);
    const float sx = projected.x, sy = projected.y;
    if (sx < -1.4f * vw || sx > 2.4f * vw || sy < -1.4f * vh || sy > 2.4f * vh)
        return;

    const float nearDistance = view.NearDistance(), farDistance = view.FarDistance();
    // The sun stands 1000 units from the eye, which may be beyond the view's far plane, so that
    // plane is moved to 2000 for the billboards. The old planes are put back below before the next
    // return; a return added in between would leave the view changed.
    view.SetNearFar(nearDistance, 2000.0f);
    view.UpdateProjection();
    const auto place = [&](VBillboard& billboard, float width, float height) {
        billboard.SetRect(width, height, width * 0.5f, height * 0.5f);
        billboard.SetPosition(sunPoint);
    };
    place(*m_glare, m_glareSize.width * 2, m_glareSize.height * 2);
    m_glare->Draw(view, Prim::WithTexture(SceneFlags::kGlare, m_glareSize.texture), QuadFacing::Camera);

    const bool nearScreen = sx >= -0.4f * vw && sx <= 1.4f * vw && sy >= -0.4f * vh && sy <= 1.4f * vh;
    const bool onScreen = nearScreen && sx >= -0.7f * m_sunSize.width && sx <= vw + 0.7f * m_sunSize.width &&
                          sy >= -0.7f * m_sunSize.height && sy <= vh + 0.7f * m_sunSize.height;
    if (nearScreen) {
        place(*m_sun, m_sunSize.width, m_sunSize.height);
        m_sun->Draw(view, Prim::WithTexture(SceneFlags::kGlowSprite, m_sunSize.texture), QuadFacing::Camera);
        place(*m_halo, m_sunSize.width * 2, m_sunSize.height * 2);
        m_halo->Draw(view, Prim::WithTexture(SceneFlags::kGlowSprite, m_haloSize.texture), QuadFacing::Camera);
    }
    if (onScreen) {
        const float a = m_rayAngle;
        const float angles[] = {0.05f * a + 0.45f * kPi, 0.25f * kPi - 0.05f * a, a / 30 + 1.25f * kPi,
                                0.95f * kPi - a / 30, a / 60};
        for (const float angle : angles) {
            // Each ray gets a new random scale between 1.2 and 2.8 every frame, which makes it
            // flicker.
            const float scale = 2 * (1 + float(Random() % 800 - 400) * 0.001f);
            place(*m_ray, m_haloSize.width * scale, m_haloSize.height * scale);
            m_ray->DrawRotated(view, angle, Prim::WithTexture(SceneFlags::kGlowSprite, m_raySize.texture));
        }
    }
    view.SetNearFar(nearDistance, farDistance);
    view.UpdateProjection();
    if (!onScreen)
        return;

    // The sun's offset from the middle as a share of the screen. A sun at three quarters of the
    // width gives k = 0.25, and the element at position -1 lands at one quarter, mirrored through
    // the middle.
    const float k = sx / vw - 0.5f, m = sy / vh - 0.5f;
    for (const FlareElement& element : kFlareChain) {
        const VSprite* sprite = m_flares[size_t(element.sprite)].get();
        // Grows with the square of the width: size 0.05 is 32 pixels on a view 640 wide and 128 on
        // one 1280 wide. The random part adds up to five percent.
        const float side = (1 + float(Random() % 500) * 0.0001f) * element.size * vw * vw / 640.0f;
        if (!sprite)
            continue;
        const Rect destination{(k * element.position + 0.5f) * vw - side / 2,
                               (m * element.position + 0.5f) * vh - side / 2, side, side};
        sprite->DrawQuad(view, sprite->Texture(), kWholeTexture, destination, SceneFlags::kFlareChain, element.colour);
    }
}

// ---- The sky

CSky::CSky(RoundDocument* round)
{
    if (round)
        TakeRound(*round);
    Reset();
}

CSky::~CSky()
{
    Release();
}

// Overwrites texture and buffer ids without giving them back, so it is meant for a sky that holds
// none; Release comes first otherwise.
void CSky::Reset()
{
    m_loaded = false;
    for (SkyPart& part : m_parts)
        part = SkyPart{};
    cloudArea = 1120.0f;
    cloudFadeDistance = 1600.0f;
    cloudHeight = 416.0f;
    m_cloudTexture = 0;
    m_cloudCount = 0;
    m_activeClouds = 0;
    m_spawnTimer = 0;
    tint = 0xFFFFFFFF;
    m_rotation = 0;
}

// The rings and planes take this colour into their vertices when Load builds them, so a later
// change of tint or brightness doesn't reach them until the next Load. Clouds ask for it at each
// draw.
uint32_t CSky::ScaledTint() const
{
    const RoundDocument* round = FindRound();
    return ScaleColor(tint, round ? round->brightness : 1.0f);
}

const HoleLayout* CSky::CourseLayout() const
{
    const CWorldScene* scene = CWorldScene::Of(FindRound());
    return scene && scene->Course() ? &scene->Course()->Layout() : nullptr;
}

void CSky::Load(std::string_view name, float rotation)
{
    if (m_loaded)
        Release();
    m_loaded = true;
    if (!HasResources())
        return;
    VResourceManager& resources = Resources();
    const std::string base(name);
    // A picture of the JPEG name may come as its PNG twin.
    const auto hasPicture = [&](const std::string& picture) {
        return resources.HasFile(picture) ||
               (picture.ends_with(".jpg") && resources.HasFile(picture.substr(0, picture.size() - 4) + ".png"));
    };
    // Prefers the picture that goes round twice and falls back to the "_1" one, which goes round
    // once. If neither loads, the texture stays 0 and the ring is neither built nor drawn.
    const auto loadRing = [&](SkyPart& part, const std::string& twice, const std::string& once) {
        part.repeats = 2;
        // A course that has only the picture to wrap once is not missing the other.
        const bool onlyOnce = !hasPicture(twice) && hasPicture(once);
        part.texture = onlyOnce ? 0 : resources.LoadTexture(twice, TextureFlag::kFullDetail);
        if (!part.texture) {
            part.texture = resources.LoadTexture(once, TextureFlag::kFullDetail);
            if (part.texture)
                part.repeats = 1;
        }
        part.flags = Prim::WithTexture(SceneFlags::kSkyRing, part.texture);
    };
    loadRing(m_parts[kFarRing], base + "_far.jpg", base + "_far_1.jpg");
    loadRing(m_parts[kNearRing], "[" + base + "_near.jpg", "[" + base + "_near_1.jpg");
    for (const auto& [index, suffix] : {std::pair{kTopPlane, "_up.jpg"}, {kBottomPlane, "_dn.jpg"}}) {
        SkyPart& part = m_parts[size_t(index)];
        part.texture = resources.LoadTexture(base + suffix);
        part.flags = Prim::WithTexture(SceneFlags::kSkyPlane, part.texture);
    }

    m_rotation = rotation;
    const VVideoDevice* device = resources.VideoDevice();
    m_buffers = device && device->UsesBuffers();
    // `make` has to fill the vertices and indices before UploadPart copies them to the device.
    // They are kept afterwards, for their counts and for drawing without buffers.
    const auto build = [&](SkyPart& part, auto&& make) {
        if (!part.texture)
            return;
        make(part);
        if (m_buffers)
            UploadPart(part);
    };
    // The rotation counts in picture widths while BuildRing wants turns. With two repeats, a
    // rotation of 0.5 becomes a quarter turn, which is half of one picture.
    build(m_parts[kFarRing],
          [&](SkyPart& part) { BuildRing(part, kFarRadius, m_rotation / float(std::max(part.repeats, 1)), true); });
    build(m_parts[kNearRing],
          [&](SkyPart& part) { BuildRing(part, kNearRadius, m_rotation / float(std::max(part.repeats, 1)), false); });
    build(m_parts[kTopPlane], [&](SkyPart& part) { BuildPlane(part, kPlaneHeight); });
    build(m_parts[kBottomPlane], [&](SkyPart& part) { BuildPlane(part, -kPlaneHeight); });
}

// Makes a wall of three rows of vertices, joined by two bands. The far ring's rows lie at about
// 393, 314 and -314; its top row is transparent, so the upper band fades into the plane behind it.
void CSky::BuildRing(SkyPart& part, float radius, float offset, bool fadedTop)
{
    const int repeats = std::clamp(part.repeats, 1, 2);
    const int columns = kRingColumns / repeats;
    const uint32_t colour = ScaledTint();
    const float rows[3][2] = {{kPi * radius * 0.25f, 0.0f}, {kPi * radius * 0.2f, 0.1f}, {-kPi * radius * 0.2f, 1.0f}};
    part.vertices.clear();
    part.indices.clear();
    for (int repeat = 0; repeat < repeats; ++repeat) {
        // Each repeat has vertices of its own. Where two repeats meet, or the ring closes, the
        // same place needs u = 0 for one side and u = 1 for the other, which one vertex can't
        // hold. Two repeats give 2 * 17 * 3 = 102 vertices.
        const auto first = static_cast<uint16_t>(part.vertices.size());
        for (int j = 0; j <= columns; ++j) {
            const int k = j + columns * repeat;
            const float a = 2 * kPi * (float(k) / kRingColumns - offset);
            const float u = 1.0f - float(j) * float(repeats) / kRingColumns;
            for (int row = 0; row < 3; ++row) {
                const uint32_t rowColour = row == 0 && fadedTop ? colour & 0x00FFFFFF : colour | 0xFF000000;
                part.vertices.push_back(
                    {{radius * std::cos(a), rows[row][0], radius * std::sin(a)}, rowColour, u, rows[row][1]});
            }
        }
        for (int j = 0; j < columns; ++j) {
            for (int band = 0; band < 2; ++band) {
                const auto at = [&](int column, int row) { return uint16_t(first + column * 3 + row); };
                part.indices.insert(part.indices.end(), {at(j, band), at(j + 1, band), at(j + 1, band + 1), at(j, band),
                                                         at(j + 1, band + 1), at(j, band + 1)});
            }
        }
    }
}

void CSky::BuildPlane(SkyPart& part, float height)
{
    const uint32_t colour = ScaledTint() | 0xFF000000;
    const float s = kPlaneHalfSize;
    part.vertices = {{{-s, height, -s}, colour, 0, 0},
                     {{s, height, -s}, colour, kPlaneRepeats, 0},
                     {{s, height, s}, colour, kPlaneRepeats, kPlaneRepeats},
                     {{-s, height, s}, colour, 0, kPlaneRepeats}};
    part.indices = {0, 1, 2, 0, 2, 3};
}

// Needs a video device, which Load has checked. If either buffer can't be made, both are dropped
// and DrawPart projects the kept vertices itself.
void CSky::UploadPart(SkyPart& part)
{
    VVideoDevice& device = *Resources().VideoDevice();
    part.vertexBuffer =
        device.CreateVertexBuffer(int(part.vertices.size()), device.MakeVertexFormat(part.flags, kSkyBufferFlags));
    part.indexBuffer = device.CreateIndexBuffer(int(part.indices.size()));
    if (!part.vertexBuffer || !part.indexBuffer) {
        ReleasePart(part);
        return;
    }
    // The device's stride sets the distance between vertices, whatever the size of the data.
    // Position, colour and texture coordinates are written in that order, matching the format made
    // from the part's flags.
    const int stride = device.GetBufferStride(part.vertexBuffer);
    if (const std::span<uint8_t> memory = device.LockVertexBuffer(part.vertexBuffer); !memory.empty()) {
        uint8_t* out = memory.data();
        for (const SkyVertex& vertex : part.vertices) {
            const float uv[2] = {vertex.u, vertex.v};
            std::memcpy(out, &vertex.position, sizeof(Vec3));
            std::memcpy(out + sizeof(Vec3), &vertex.colour, sizeof(uint32_t));
            std::memcpy(out + sizeof(Vec3) + sizeof(uint32_t), uv, sizeof(uv));
            out += stride;
        }
    }
    device.UnlockVertexBuffer(part.vertexBuffer);
    if (const std::span<uint16_t> indices = device.LockIndexBuffer(part.indexBuffer); !indices.empty())
        std::copy_n(part.indices.begin(), std::min(indices.size(), part.indices.size()), indices.begin());
    device.UnlockIndexBuffer(part.indexBuffer);
}

// Gives back the buffers but not the texture, which a part needs for drawing without buffers after
// a failed upload.
void CSky::ReleasePart(SkyPart& part)
{
    if (HasResources()) {
        if (VVideoDevice* device = Resources().VideoDevice()) {
            if (part.vertexBuffer)
                device->ReleaseVertexBuffer(part.vertexBuffer);
            if (part.indexBuffer)
                device->ReleaseIndexBuffer(part.indexBuffer);
        }
    }
    part.vertexBuffer = part.indexBuffer = 0;
}

void CSky::Release()
{
    if (HasResources()) {
        for (SkyPart& part : m_parts) {
            // Has to come before the part is reset, as its buffer and texture ids would be lost.
            ReleasePart(part);
            if (part.texture)
                Resources().ReleaseTexture(part.texture);
            part = SkyPart{};
        }
    }
    ReleaseClouds();
    m_sunFlare.reset();
    m_animation.reset();
    m_animation2.reset();
    m_anchors2.clear();
    m_offsets2.clear();
    m_loaded = false;
}

// Drops the clouds along with their old texture, so InitClouds has to be called after this, not
// before.
void CSky::SetTexture(std::string_view name)
{
    ReleaseClouds();
    if (HasResources())
        m_cloudTexture = Resources().LoadTexture(name);
}

void CSky::ReleaseClouds()
{
    if (m_cloudTexture && HasResources())
        Resources().ReleaseTexture(m_cloudTexture);
    m_cloudTexture = 0;
    m_cloudCount = 0;
    m_activeClouds = 0;
}

// About half the clouds start at random places in the square of cloudArea around the origin. The
// others wait for Update to place them, one per interval. m_activeClouds must match the number of
// active flags, since Update relies on it to see whether a cloud is free.
void CSky::InitClouds(int count, float interval)
{
    m_cloudCount = std::clamp(count, 0, kMaxClouds);
    m_spawnInterval = interval;
    m_spawnTimer = 0;
    m_activeClouds = 0;
    for (int i = 0; i < m_cloudCount; ++i) {
        SkyCloud& cloud = m_clouds[size_t(i)];
        cloud.size = RandomRange(-1, 1, 2) * 256.0f;
        cloud.cell = Random() % 4;
        // A tenth slower to a tenth faster than the common drift, so clouds slowly pass one
        // another.
        cloud.speedFactor = RandomRange(-1, -0.1f, 0.1f);
        cloud.mirrored = Random() % 2 == 1;
        cloud.active = Random() % 2 == 0;
        if (cloud.active) {
            cloud.position = {RandomRange(-1, -1, 1) * cloudArea, cloudHeight, RandomRange(-1, -1, 1) * cloudArea};
            ++m_activeClouds;
        }
    }
}

// ---- Background animations and the sun

void CSky::LoadBackgroundAnim()
{
    m_animation.reset();
    const CGameInfo* game = GameOf(FindRound());
    const CourseData* course = game ? game->round.courseData : nullptr;
    if (!course || !HasResources())
        return;
    const std::string name(course->backgroundAnimation.View());
    // The length test also turns away a bare ".spr" with nothing before the dot. An empty name
    // means the course has no animation and isn't logged.
    if (name.size() <= 4 || EffectExtension(name).empty()) {
        if (!name.empty())
            Log("%s: the course's sky animation is neither a \".spr\" nor a \".seq\" file", name);
        return;
    }
    // The animation shares this point instead of copying it, so Render can carry it along with the
    // eye by writing to it.
    m_anchor = std::make_shared<Vec3>(SceneCamera().translation);
    m_animation = std::make_unique<CSpriteSequence>();
    FxAnchor anchor;
    anchor.slots[0].point = m_anchor;
    m_animation->Play(anchor, name, false);
    m_animation->Update(kAnimationFrameMs);
}

void CSky::LoadBackgroundAnim2()
{
    m_animation2.reset();
    m_anchors2.clear();
    m_offsets2.clear();
    const HoleLayout* layout = CourseLayout();
    if (!layout || !HasResources())
        return;
    for (const HoleMarker& marker : layout->markers) {
        const std::string name(marker.text.View());
        if (marker.type != HoleMarker::kNight)
            continue;
        if (EffectExtension(name).empty()) {
            if (!name.empty())
                Log("%s: the night marker's animation is neither a \".spr\" nor a \".seq\" file", name);
            continue;
        }
        // One sequence plays the animations of all night markers, and it is made when the first
        // usable marker turns up. Without one, m_animation2 stays null and is passed over each
        // frame.
        if (!m_animation2)
            m_animation2 = std::make_unique<CSpriteSequence>();
        // The marker's position serves as a direction from the eye; its distance doesn't matter. A
        // marker at (0, 30, 40) gives the offset (0, 30, 40), and one at (0, 300, 400) gives the
        // same. Offsets and anchors are added in pairs because Render matches them by index.
        const Vec3 offset = UnitOrZero(marker.position) * kAnimationDistance;
        m_offsets2.push_back(offset);
        m_anchors2.push_back(std::make_shared<Vec3>(SceneCamera().translation + offset));
        FxAnchor anchor;
        anchor.slots[0].point = m_anchors2.back();
        m_animation2->Play(anchor, name, false);
    }
}

// The first sun marker wins and later ones are ignored. Its position is read as the direction
// toward the sun.
void CSky::CreateSunFlare()
{
    m_sunFlare.reset();
    const HoleLayout* layout = CourseLayout();
    if (!layout || !HasResources())
        return;
    for (const HoleMarker& marker : layout->markers) {
        if (marker.type == HoleMarker::kSunFlare) {
            m_sunFlare = std::make_unique<CSunFlare>();
            m_sunFlare->Load(marker.position);
            return;
        }
    }
}

// ---- Each frame

void CSky::Update(float seconds)
{
    m_spawnTimer += seconds;
    const CWind& wind = World().wind;
    if (m_spawnTimer > m_spawnInterval) {
        // Subtracting the interval keeps the time left over. After a long frame the surplus is
        // worked off at one interval per call, so at most one cloud appears each frame.
        m_spawnTimer -= m_spawnInterval;
        if (m_activeClouds < m_cloudCount) {
            for (int i = 0; i < m_cloudCount; ++i) {
                SkyCloud& cloud = m_clouds[size_t(i)];
                if (cloud.active)
                    continue;
                // Puts the cloud on one side of a square turned with the wind, r choosing the
                // place along that side. Its distance from the origin is a * sqrt(1 + r * r),
                // between cloudArea and the limit where clouds are retired below. It therefore
                // starts invisible and shows once the drift brings it inside cloudArea.
                const float a = cloudArea, r = RandomRange(-1, -1, 1), t = wind.GetDirection();
                cloud.position = {r * a * std::cos(t) + a * std::sin(t), cloudHeight,
                                  r * a * std::sin(t) - a * std::cos(t)};
                cloud.mirrored = Random() % 2 == 1;
                cloud.active = true;
                ++m_activeClouds;
                break;
            }
        }
    }
    const Vec3 drift = wind.GetVector();
    const Vec3& camera = SceneCamera().translation;
    for (int i = 0; i < m_cloudCount; ++i) {
        SkyCloud& cloud = m_clouds[size_t(i)];
        if (!cloud.active)
            continue;
        cloud.position += drift * (seconds * (1 + cloud.speedFactor) * 3);
        // Fades with the distance from the camera: with a fade distance of 1600 a cloud is full up
        // to 800, about half at 1200 and gone at 1600.
        const float f = 1 - HorizontalLength(cloud.position - camera) / cloudFadeDistance;
        cloud.alpha = f <= 0 ? 0.0f : f > 0.5f ? 255.0f : f * 2 * 255.0f;
        const float e = HorizontalLength(cloud.position);
        // A second fade, by distance from the world's origin, over the last tenth of cloudArea. At
        // 1120, a cloud 1064 out has g = 0.05 and keeps half its alpha.
        const float g = 1 - e / cloudArea;
        if (g <= 0)
            cloud.alpha = 0;
        else if (g < 0.1f)
            cloud.alpha *= g * 10;
        // The square's corners lie this far out. Retiring clouds any nearer would take away ones
        // that were just placed there.
        if (e > std::sqrt(2.0f) * cloudArea) {
            cloud.active = false;
            --m_activeClouds;
        }
    }
    // Sequences count in milliseconds, the sun in seconds.
    if (m_animation)
        m_animation->Update(seconds * 1000.0f);
    if (m_animation2)
        m_animation2->Update(seconds * 1000.0f);
    if (m_sunFlare)
        m_sunFlare->Update(seconds);
}

// The vertices are relative to m_centre, so the caller must set that first. With buffers the
// device shifts them by a world matrix; without, each one is shifted and projected here into
// m_projected, which is reused from part to part.
void CSky::DrawPart(VRenderView& view, const SkyPart& part)
{
    if (!part.texture || part.vertices.empty())
        return;
    if (part.vertexBuffer) {
        VDrawState draw;
        draw.flags = part.flags;
        draw.bufferFlags = BufferFlag::WithIndexBuffer(BufferFlag::WithVertexBuffer(kSkyBufferFlags, part.vertexBuffer),
                                                       part.indexBuffer);
        draw.vertexCount = int(part.vertices.size());
        draw.indexCount = int(part.indices.size());
        draw.world = Matrix43::Translation(m_centre);
        view.CommitView();
        view.ApplyStateBlock(draw);
        return;
    }
    m_projected.resize(part.vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        const SkyVertex& vertex = part.vertices[i];
        m_projected[i] = VVertex{.colour = vertex.colour, .u = vertex.u, .v = vertex.v};
        view.ProjectWorldPoint(m_projected[i], m_centre + vertex.position);
    }
    view.DrawIndexed(m_projected, part.indices, ClipMode::kTwoSided, part.flags);
}

// Upright clouds face the scene's camera and use the alpha from Update. Flat ones, for the
// reflection, lie level in the world at full alpha.
void CSky::DrawClouds(VRenderView& view, bool flat)
{
    const Matrix43& camera = SceneCamera();
    const uint32_t colour = ScaledTint() & 0x00FFFFFF;
    const uint32_t flags = Prim::WithTexture(SceneFlags::kSkyPlane, m_cloudTexture);
    for (int i = 0; i < m_cloudCount; ++i) {
        const SkyCloud& cloud = m_clouds[size_t(i)];
        if (!cloud.active)
            continue;
        const auto corner = [&](float h, float v) {
            return flat ? cloud.position + Vec3{cloud.size * h, 0, cloud.size * v}
                        : cloud.position + (camera.xAxis * h + camera.yAxis * v) * cloud.size;
        };
        const uint32_t alpha = flat ? 0xFFu : uint32_t(std::clamp(cloud.alpha, 0.0f, 255.0f));
        const uint32_t shade = colour | alpha << 24;
        const float left = cloud.mirrored ? 1.0f : 0.0f, right = 1.0f - left;
        // The texture holds four cloud pictures one above the other: cell 2 covers v from 0.5 to
        // 0.75.
        const float top = float(cloud.cell) * 0.25f, bottom = top + 0.25f;
        VVertex ring[4] = {{.colour = shade, .u = left, .v = top},
                           {.colour = shade, .u = right, .v = top},
                           {.colour = shade, .u = right, .v = bottom},
                           {.colour = shade, .u = left, .v = bottom}};
        // A cloud is half as high as it is wide, so size 400 makes a quad of 400 by 200.
        const Vec3 points[4] = {corner(-0.5f, 0.25f), corner(0.5f, 0.25f), corner(0.5f, -0.25f), corner(-0.5f, -0.25f)};
        for (int k = 0; k < 4; ++k)
            view.ProjectWorldPoint(ring[k], points[k]);
        view.DrawPrimitives(ring, ClipMode::kTwoSided, flags);
    }
}

void CSky::Render(VRenderView& view)
{
    m_centre = view.EyePosition();
    DrawPart(view, m_parts[kTopPlane]);
    DrawPart(view, m_parts[kBottomPlane]);
    const RoundDocument* round = FindRound();
    const uint32_t state = round ? round->stateBits : 0;
    // Seen from above, the planes are all there is. The whole state is compared, so any further
    // bit set brings the rest of the sky back.
    if (state == RS_TOP_VIEW)
        return;
    DrawPart(view, m_parts[kFarRing]);
    if (m_animation) {
        *m_anchor = m_centre;
        m_animation->UpdateAnchors();
        m_animation->Render(view);
        view.SetDeviceState(0);
    }
    if (m_animation2) {
        // The anchors have to move before UpdateAnchors, or the animations would trail the eye by
        // a frame.
        for (size_t i = 0; i < m_anchors2.size(); ++i)
            *m_anchors2[i] = m_centre + m_offsets2[i];
        m_animation2->UpdateAnchors();
        m_animation2->Render(view);
        view.SetDeviceState(0);
    }
    const CGameInfo* game = GameOf(FindRound());
    // The sun is drawn after the far ring and before the near one, so the near scenery covers it.
    // It shows in fine weather, or when there is no game to ask.
    if (m_sunFlare && (!game || game->round.weather == Weather::Fine))
        m_sunFlare->Render(view);
    DrawPart(view, m_parts[kNearRing]);
    if (state != RS_HOLE_OVERVIEW)
        DrawClouds(view, false);
}

// Leaves out the rings, animations and sun. Render sets m_centre anew, so the two may be called in
// either order, even with different views.
void CSky::RenderReflection(VRenderView& view)
{
    m_centre = view.EyePosition();
    DrawPart(view, m_parts[kTopPlane]);
    DrawPart(view, m_parts[kBottomPlane]);
    DrawClouds(view, true);
}
