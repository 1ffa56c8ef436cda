/*
 * Draws waves that run in and out along a shore line, and textures that scroll over a flat polygon
 * of water. For a shore, Build reads texture, distance and period, turns the points into a strip
 * with an inner and an outer edge, and starts the first wave. Update takes each wave through
 * waiting, rising and fading, and a wave that has risen sets the timer of the next one in the
 * ring. The scrolling kind flattens its points in Load and lays three layers over them, for which
 * the derived classes choose scale and picture; Update moves only their texture coordinates.
 */
#include "round/scene/water.h"

#include "round/scene/water_shared.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/color.h"
#include "base/format.h"
#include "base/random.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/render_flags.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace water;

namespace {

constexpr float kDefaultWaveDistance = 76.8f, kDefaultWavePeriod = 7.5f;
// Speed of each wave slot after SetWaveCount. Wave 0 rises with it the first time; later starts
// use 4 times m_deceleration, about 51.2 with the default distance and period.
constexpr float kWaitingSpeed = 38.4f;
constexpr uint8_t kPinkCourse = 11;

// Reads the digits at the front and ignores what follows, so "12a" gives 12. A sign or an empty
// text gives nothing, and a number too large for an int leaves value at 0.
std::optional<int> ParseNumber(std::string_view text)
{
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0)
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + digits, value);
    return value;
}

// Moves each colour channel a fifth of the way to white: 0 becomes 51, 100 becomes 131 and 255
// stays. The top byte comes out as 0, so the caller has to put in an alpha, as DrawWave does.
uint32_t Brightened(uint32_t colour)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = colour >> shift & 0xFF;
        out |= uint32_t(255 - int(float(255 - c) * 0.8f)) << shift;
    }
    return out;
}

} // namespace

// With two underscores, `last` decides which number counts: "a_3_7" gives 7 with it and 3 without.
std::optional<int> NumberAfterUnderscore(std::string_view name, bool last)
{
    const size_t at = last ? name.rfind('_') : name.find('_');
    if (at == std::string_view::npos)
        return std::nullopt;
    return ParseNumber(name.substr(at + 1));
}

namespace {

/// The wave-table id of a shore's name; a name with '_' but no number after it is logged.
std::optional<int> ShoreId(std::string_view name)
{
    const std::optional<int> id = NumberAfterUnderscore(name);
    if (!id && name.find('_') != std::string_view::npos)
        Log("%s: a shore name without its wave number", name);
    return id;
}

} // namespace

// Shore waves

CWaterSurface2::CWaterSurface2() = default;

CWaterSurface2::~CWaterSurface2()
{
    ReleaseTexture(m_texture);
}

// Takes over the handle: the surface releases it when another replaces it or when it is destroyed.
void CWaterSurface2::SetTexture(int texture)
{
    ReleaseTexture(m_texture);
    m_texture = texture;
}

// Splits the period into phases from the two fractions, and needs m_distance and m_period set
// before. With 76.8, 7.5 and a rise of 0.26667, a wave rises for 2 seconds, the denominator is 8 -
// 2 = 6 and the deceleration 12.8.
void CWaterSurface2::Time(float rise, float fade)
{
    m_riseTime = m_period * rise;
    m_fadeTime = m_period * fade;
    m_spacing = m_period * 0.2f;
    // Starting at 4a and slowing by a, a wave has run exactly the distance when it has risen.
    const float denominator = 4 * m_riseTime - 0.5f * m_riseTime * m_riseTime;
    m_deceleration = denominator != 0 ? m_distance / denominator : 0;
}

// Without a number in the name or without a round, nothing is loaded and m_loaded keeps its value;
// while that is false, Update and this class's Render do nothing.
void CWaterSurface2::Load(std::string_view name)
{
    const RoundDocument* round = FindRound();
    const std::optional<int> id = ShoreId(name);
    if (!id || !round)
        return;
    // An id that the table lacks reads as an entry of zeros.
    const auto found = round->waveTable.find(*id);
    const WaveEntry entry = found != round->waveTable.end() ? found->second : WaveEntry{};
    SetTexture(entry.name.empty() ? 0 : LoadTexture(entry.name));
    m_distance = entry.distance;
    m_period = entry.period;
    Time(0.08f, 0.72f);
    m_loaded = true;
}

// Unlike the base class, this one falls back to a default texture, distance and period, so it
// always ends up loaded.
void CWaterSurface::Load(std::string_view name)
{
    const RoundDocument* round = FindRound();
    const std::optional<int> id = ShoreId(name);
    if (id && round) {
        const auto found = round->waveTable.find(*id);
        const WaveEntry entry = found != round->waveTable.end() ? found->second : WaveEntry{};
        SetTexture(entry.name.empty() ? 0 : LoadTexture(entry.name));
        m_distance = entry.distance;
        m_period = entry.period;
    } else {
        SetTexture(LoadTexture("[water.dds"));
        m_distance = kDefaultWaveDistance;
        m_period = kDefaultWavePeriod;
    }
    Time(0.26667f, 0.53333f);
    m_loaded = true;
}

// Load comes first because the outer edge and the texture coordinates are measured in m_distance.
// Fewer than two points leave no segments, and DrawWave then draws nothing.
void CWaterSurface2::Build(std::span<const Vec3> points, std::string_view name, int waveCount)
{
    Load(name);
    m_segments.clear();
    if (points.size() < 2) {
        SetWaveCount(waveCount);
        return;
    }
    // One height, that of the ground under the second point, serves the whole strip, so the
    // lengths below are horizontal. DrawWave looks up the ground again for each corner.
    const float level = Ground(World().collision, points[1].x, points[1].z);
    for (size_t i = 0; i < points.size(); ++i) {
        Segment segment;
        segment.inner = {points[i].x, level, points[i].z};
        if (i + 1 < points.size()) {
            const Vec3 d = points[i + 1] - points[i];
            // The horizontal perpendicular of the step to the next point: a step along +x gives
            // +z. The order of the points therefore decides on which side the outer edge lies.
            segment.direction = Vec3{-d.z, 0, d.x}.Normalized();
        } else {
            // The last point has no next one and takes over the direction before it.
            segment.direction = m_segments.back().direction;
        }
        segment.outer = segment.inner + segment.direction * m_distance;
        // The texture repeats once per m_distance along the shore. Each edge sums its own length,
        // since at a bend the outer one is longer or shorter than the inner one.
        if (i > 0 && m_distance != 0) {
            const Segment& previous = m_segments.back();
            segment.innerU = previous.innerU + (segment.inner - previous.inner).Length() / m_distance;
            segment.outerU = previous.outerU + (segment.outer - previous.outer).Length() / m_distance;
        }
        m_segments.push_back(segment);
    }
    SetWaveCount(waveCount);
}

// Only wave 0 starts by itself. The others wait with a timer of 0, which does not count down until
// the wave before them has risen and set it.
void CWaterSurface2::SetWaveCount(int count)
{
    m_waves.assign(size_t(std::max(count, 0)), Wave{0, 0, 0, 0, kWaitingSpeed, Wave::Waiting});
    if (!m_waves.empty())
        m_waves[0].state = Wave::Rising;
}

void CWaterSurface2::Update(float seconds)
{
    if (!m_loaded)
        return;
    for (size_t i = 0; i < m_waves.size(); ++i) {
        Wave& wave = m_waves[i];
        wave.age += seconds;
        switch (wave.state) {
        case Wave::Rising:
            // A rise time of 0 would divide by zero, so the full 255 is added in one update
            // instead.
            wave.alpha += m_riseTime > 0 ? seconds * 255 / m_riseTime : 255;
            wave.speed -= seconds * m_deceleration;
            wave.offset += seconds * wave.speed;
            if (wave.alpha > 255) {
                wave.alpha = 255;
                wave.state = Wave::Fading;
                // The ring closes with the modulo, so the last wave starts the first again, and a
                // single wave sets its own timer, which counts once it has faded. With the default
                // period the gap is 1.5 seconds.
                m_waves[(i + 1) % m_waves.size()].timer = m_spacing;
            }
            break;
        case Wave::Fading:
            wave.alpha -= m_fadeTime > 0 ? seconds * 255 / m_fadeTime : 255;
            // The slowing goes on past the rise, so the speed turns negative and the wave runs
            // back. Started at 51.2 with the defaults, it is at 25.6 after 2 seconds, stops after
            // 4 at about 102.4, and is back near 76.8 when it has faded after 6.
            wave.speed -= seconds * m_deceleration;
            wave.offset += seconds * wave.speed;
            if (wave.alpha < 0)
                wave.state = Wave::Waiting;
            break;
        default:
            if (wave.timer > 0) {
                wave.timer -= seconds;
                if (wave.timer < 0)
                    wave = Wave{0, wave.timer, 0, 0, 4 * m_deceleration, Wave::Rising};
            }
            break;
        }
    }
}

void CWaterSurface::Update(float seconds)
{
    CWaterSurface2::Update(seconds);
}

// Draws one quad between each two neighbouring points of the strip. `solidEnds` makes the two ends
// of the shore opaque whatever the wave's alpha; otherwise they are fully transparent and the wave
// fades out toward them.
void CWaterSurface2::DrawWave(const Wave& wave, float innerLift, float outerLift, uint32_t colour, bool solidEnds,
                              uint32_t flags) const
{
    VRenderView* view = MainView();
    if (!view || m_segments.size() < 2)
        return;
    const uint32_t alpha = uint32_t(std::clamp(wave.alpha, 0.0f, 255.0f));
    const size_t last = m_segments.size() - 1;
    for (size_t k = 0; k < last; ++k) {
        std::array<Corner, 4> corners;
        for (size_t j = 0; j < 4; ++j) {
            // The high bit of j picks the point, the low bit the edge: inner and outer of k, then
            // inner and outer of k + 1.
            const size_t index = k + (j >> 1);
            const Segment& segment = m_segments[index];
            const bool inner = (j & 1) == 0;
            const bool end = index == 0 || index == last;
            // The inner edge moves the full offset, half of it at the ends of the shore, and the
            // outer edge a tenth, so the wave stretches as it runs. At an offset of 50 they have
            // moved 50, 25 and 5.
            const float f = inner ? (end ? 0.5f : 1.0f) : 0.1f;
            Vec3 point = (inner ? segment.inner : segment.outer) - segment.direction * (f * wave.offset);
            point.y = Ground(World().collision, point.x, point.z) + (inner ? innerLift : outerLift);
            const uint32_t cornerAlpha = end ? (solidEnds ? 0xFF : 0) : alpha;
            corners[j] = {point, WithAlpha(colour, cornerAlpha), inner ? segment.innerU : segment.outerU,
                          inner ? 0.0f : 1.0f};
        }
        DrawQuad(*view, corners, flags);
    }
}

void CWaterSurface::Render()
{
    // The oldest wave first, then the others in their order.
    size_t oldest = 0;
    // Waves start in ring order, so going round from the oldest draws newer ones over older ones.
    // Of equal ages the lowest index wins.
    for (size_t i = 1; i < m_waves.size(); ++i) {
        if (m_waves[i].age > m_waves[oldest].age)
            oldest = i;
    }
    const uint32_t colour = Brightened(SceneLight().constant);
    const uint32_t flags = Prim::WithTexture(SceneFlags::kFoggedTranslucent, m_texture);
    for (size_t n = 0; n < m_waves.size(); ++n) {
        const Wave& wave = m_waves[(oldest + n) % m_waves.size()];
        if (wave.state != Wave::Waiting)
            DrawWave(wave, 1.0f, 1.5f, colour, true, flags);
    }
}

void CWaterSurface2::Render()
{
    if (!m_loaded)
        return;
    const uint32_t flags = Prim::WithTexture(SceneFlags::kFoggedGlow, m_texture);
    for (const Wave& wave : m_waves) {
        if (wave.state != Wave::Waiting)
            DrawWave(wave, 0, 0, kRgbMask, false, flags);
    }
}

// Scrolling layers

CScrollingWater::~CScrollingWater()
{
    ReleaseTextures();
}

// Leaves the old handles in the layers, so the caller must clear or refill them before the next
// release.
void CScrollingWater::ReleaseTextures()
{
    for (ScrollLayer& layer : m_layers)
        ReleaseTexture(layer.texture);
}

// Can be called again: the old layers go first. Without points it stops there, with the box
// unchanged and OnLoaded not called.
void CScrollingWater::Load(std::span<const Vec3> points)
{
    ReleaseTextures();
    m_layers.clear();
    m_points.assign(points.begin(), points.end());
    if (m_points.empty())
        return;
    const float level = m_points[0].y;
    m_box = {m_points[0], m_points[0]};
    for (Vec3& point : m_points) {
        point.y = level;
        m_box.Include(point);
    }
    // The box becomes a slab one unit thick below the first point's height: for a level of 10 it
    // reaches from 8 to 9. Render draws the surface at its top.
    m_box.max.y = level - 1;
    m_box.min.y = m_box.max.y - 1;
    const float angle = Radians(30.0f);
    // The three layers drift 120 degrees apart at the same speed, so their movements cancel out
    // and the water seems to go nowhere. At 0.02 repeats a second, one repeat takes 50 seconds.
    AddLayer(1, -0.02f * std::cos(angle), -0.02f * std::sin(angle), 255);
    AddLayer(2, 0.02f * std::cos(angle), -0.02f * std::sin(angle), 255);
    AddLayer(3, 0, 0.02f, 255);
    OnLoaded();
}

// Needs the finished m_box, from whose corner the coordinates count: at a scale of 260, a point
// 130 from it gets 0.5. The light's colour is taken once here, and Update does not refresh it.
void CScrollingWater::AddLayer(int layer, float speedU, float speedV, uint32_t alpha)
{
    ScrollLayer scroll;
    scroll.speedU = speedU;
    scroll.speedV = speedV;
    scroll.colour = WithAlpha(SceneLight().constant, alpha);
    const float scale = LayerScale(layer);
    for (const Vec3& point : m_points)
        scroll.uv.push_back({(point.x - m_box.min.x) / scale, (point.z - m_box.min.z) / scale});
    scroll.texture = LoadTexture(LayerTexture(layer));
    m_layers.push_back(std::move(scroll));
}

void CScrollingWater::Update(float seconds)
{
    for (ScrollLayer& layer : m_layers) {
        for (VTexCoord& uv : layer.uv) {
            uv.u += seconds * layer.speedU;
            uv.v += seconds * layer.speedV;
        }
    }
}

void CScrollingWater::Render()
{
    VRenderView* view = MainView();
    if (!view || m_points.size() < 3 || IsOutsideView(*view, m_box))
        return;
    // Keeps its capacity between frames, so that drawing does not allocate each time.
    thread_local std::vector<Corner> corners;
    for (const ScrollLayer& layer : m_layers) {
        corners.clear();
        for (size_t i = 0; i < m_points.size(); ++i)
            corners.push_back(
                {{m_points[i].x, m_box.max.y, m_points[i].z}, layer.colour, layer.uv[i].u, layer.uv[i].v});
        DrawRing(*view, corners, Prim::WithTexture(SceneFlags::kGlowSprite, layer.texture));
    }
}

float CWaterCaustics::LayerScale(int layer) const
{
    return layer == 1 ? 260.0f : layer == 2 ? 130.0f : 195.0f;
}

std::string CWaterCaustics::LayerTexture(int layer) const
{
    // There are two pictures for three layers: the third shares the second's and differs by its
    // scale and drift.
    const int number = std::min(layer, 2);
    return CourseNumber(FindRound()) == kPinkCourse ? FormatText("[caustic_pink0%d.jpg", number)
                                                    : FormatText("[caustic_0%d.jpg", number);
}

float CSea::LayerScale(int layer) const
{
    return layer == 1 ? 200.0f : layer == 2 ? 100.0f : 150.0f;
}

std::string CSea::LayerTexture(int layer) const
{
    return FormatText("[sea_0%d.jpg", std::min(layer, 2));
}

// Runs at the end of Load, when the box has its final height, and enters that box as sea in the
// collision world.
void CSea::OnLoaded()
{
    World().collision.AddWaterBox({m_box, WaterBox::kSea});
}

// Exchanges only the textures; the layers keep their scroll positions and colours.
void CSea::ReloadTextures()
{
    for (size_t i = 0; i < m_layers.size(); ++i) {
        ReleaseTexture(m_layers[i].texture);
        m_layers[i].texture = LoadTexture(FormatText("[sea_0%d.jpg", int(i) + 1));
    }
}
