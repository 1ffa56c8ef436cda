// Rivers: a strip down the bed of a path, as wide as the banks allow, with an upstream and a downstream layer
// sliding along it, and water boxes over its sections.
#include "round/scene/water.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/core/render/render_view.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/scene/render_flags.h"
#include "round/scene/water_shared.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <cmath>

using namespace water;

namespace {

constexpr float kBankStep = 3.2f;
constexpr float kDepthScale = 3.2f;
constexpr float kPinkDepth = 10.56f;
constexpr float kHighestRise = 1.6f;
constexpr float kOffTerrain = 100000.0f;
// The reciprocal of kHighestRise: one sample for each 1.6 units of height difference.
constexpr float kSamplesPerRise = 0.625f;
constexpr uint8_t kPinkCourse = 11;
constexpr size_t kSectionReserve = 50;
/// So far out from the bed the banks are given up.
constexpr int kMaxBankSteps = 1000;

std::string CourseName(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game && game->round.courseData ? game->round.courseData->fileStem.Str() : std::string();
}

// A negative triangle index means there is no terrain at this spot. The height returned then is so
// large that Build takes a bank there as risen and drops a bed sample there.
float TerrainHeight(CCourseCollision& world, float x, float z)
{
    int triangle = -1;
    const float height = Ground(world, x, z, &triangle);
    return triangle < 0 ? kOffTerrain : height;
}

} // namespace

CRiver::~CRiver()
{
    Release();
}

void CRiver::Release()
{
    // Gives the textures back but leaves their ids in the layers, so a river that lives on has to
    // reset m_layers afterwards, as Load does.
    for (Layer& layer : m_layers)
        ReleaseTexture(layer.texture);
    m_sections.clear();
}

// A name with an underscore carries river table ids, the first number for the upstream layer and
// the second for the downstream one. Any other name switches on both layers at random speeds.
void CRiver::Load(std::string_view name)
{
    static constexpr const char* kSides[] = {"up", "down"};
    Release();
    m_layers = {};
    if (name.find('_') != std::string_view::npos) {
        const std::optional<int> first = NumberAfterUnderscore(name);
        const std::optional<int> second = NumberAfterUnderscore(name, true);
        if (!first && !second)
            Log("%s: a river name without its numbers", name);
        const RoundDocument* round = FindRound();
        const std::string course = CourseName(round);
        // A second number equal to the first counts as none: ids 4 and 4 run the upstream layer
        // alone, while 4 and 7 run both.
        const std::array<std::optional<int>, 2> ids = {first, second && second != first ? second : std::nullopt};
        for (size_t i = 0; i < 2; ++i) {
            if (!ids[i])
                continue;
            Layer& layer = m_layers[i];
            layer.enabled = true;
            layer.offset = RandomRange(-1, 0, 1);
            RiverEntry entry;
            if (round) {
                const auto found = round->riverTable.find(*ids[i]);
                if (found != round->riverTable.end())
                    entry = found->second;
            }
            layer.speed = entry.speed;
            layer.alongScale = entry.alongScale;
            layer.acrossRepeat = entry.acrossRepeat;
            layer.depth = entry.depthFactor * kDepthScale;
            layer.texture = LoadTexture(FormatText("[%s_river_%s.jpg", course, kSides[i]));
        }
        return;
    }
    const bool pink = CourseNumber(FindRound()) == kPinkCourse;
    for (size_t i = 0; i < 2; ++i) {
        Layer& layer = m_layers[i];
        layer.enabled = true;
        layer.offset = RandomRange(-1, 0, 1);
        layer.speed = RandomRange(-1, 1, 3);
        layer.alongScale = layer.acrossRepeat = 1.0f;
        layer.depth = pink ? kPinkDepth : kDepthScale;
        layer.texture = LoadTexture(FormatText(pink ? "[pink_river_%s.jpg" : "[wind_river_%s.jpg", kSides[i]));
    }
}

// Loads the layers first, because their depths decide the river's width and the height of its
// surface. With fewer than two points there are no sections and Render draws nothing.
void CRiver::Build(std::span<const Vec3> points, std::string_view name)
{
    Load(name);
    m_sections.reserve(kSectionReserve);
    if (points.size() < 2)
        return;
    const float depth = std::max(m_layers[0].depth, m_layers[1].depth);

    // As wide as it takes the banks to rise above the water, and one step more.
    CCourseCollision& world = World().collision;
    const Vec3 first = points[1] - points[0];
    const Vec3 across = Vec3{-first.z, 0, first.x}.Normalized();
    const float bed = TerrainHeight(world, points[1].x, points[1].z);
    // The width is measured once, at the second point and to one side, and serves the whole river.
    // If the terrain at 3.2 and 6.4 stays low and at 9.6 tops bed plus depth, the half-width
    // becomes 12.8. A first segment without horizontal extent has no side to search, so the loop
    // ends after one step.
    m_halfWidth = 0;
    for (int step = 0; step < kMaxBankSteps; ++step) {
        m_halfWidth += kBankStep;
        const Vec3 bank = points[1] + across * m_halfWidth;
        if (TerrainHeight(world, bank.x, bank.z) > bed + depth || across.IsNearZero())
            break;
    }
    m_halfWidth += kBankStep;

    for (size_t k = 1; k < points.size(); ++k) {
        const Vec3 d = points[k] - points[k - 1];
        const Vec3 side = Vec3{-d.z, 0, d.x}.Normalized() * m_halfWidth;
        const float rise = std::fabs(TerrainHeight(world, points[k].x, points[k].z) -
                                     TerrainHeight(world, points[k - 1].x, points[k - 1].z));
        const int samples = std::clamp(int(std::ceil(rise * kSamplesPerRise)), 1, kMaxBankSteps);
        float previous = 0;
        // t starts at 0 and stays short of 1, so a point shared by two segments is sampled once,
        // as the start of the later one. A height difference of 4 gives ceil(2.5) = 3 samples, at
        // 0, 1/3 and 2/3.
        for (int s = 0; s < samples; ++s) {
            const float t = float(s) / float(samples);
            const Vec3 centre = points[k] * t + points[k - 1] * (1 - t);
            const float h = TerrainHeight(world, centre.x, centre.z);
            if (h > previous + kHighestRise)
                continue;
            previous = h;
            Section section;
            section.left = {centre.x - side.x, h + m_layers[0].depth, centre.z - side.z};
            section.right = {centre.x + side.x, h + m_layers[0].depth, centre.z + side.z};
            if (!m_sections.empty()) {
                const Section& last = m_sections.back();
                // Texture coordinates grow with the length of the edge in half-widths, along the
                // left edge for layer 0 and the right for layer 1. At half-width 12.8 and scale 1,
                // an edge of 6.4 adds 0.5. `last` points into m_sections, so it must be used
                // before the push_back below.
                section.along[0] =
                    last.along[0] + (section.left - last.left).Length() * m_layers[0].alongScale / m_halfWidth;
                section.along[1] =
                    last.along[1] + (section.right - last.right).Length() * m_layers[1].alongScale / m_halfWidth;
                BoundingBox box{section.left, section.left};
                for (const Vec3& p : {section.right, last.left, last.right})
                    box.Include(p);
                // Replaces the corners' heights by a level top at the lower of the two surfaces.
                // Surfaces at 5 and 4 with a depth of 3.2 give a box from 0.8 to 4.
                box.max.y = std::min(section.left.y, last.left.y);
                box.min.y = box.max.y - depth;
                world.AddWaterBox({box, WaterBox::kRiver});
            }
            m_sections.push_back(section);
        }
    }
}

void CRiver::Update(float seconds)
{
    for (Layer& layer : m_layers) {
        if (layer.enabled)
            layer.offset -= seconds * layer.speed;
    }
}

void CRiver::Render()
{
    VRenderView* view = MainView();
    if (!view || m_sections.size() < 2)
        return;
    const size_t last = m_sections.size() - 1;
    for (size_t i = 0; i < 2; ++i) {
        const Layer& layer = m_layers[i];
        if (!layer.enabled)
            continue;
        const uint32_t flags = Prim::WithTexture(SceneFlags::kFoggedGlow, layer.texture);
        for (size_t k = 0; k < last; ++k) {
            std::array<Corner, 4> corners;
            for (size_t j = 0; j < 4; ++j) {
                const size_t index = k + j / 2;
                const Section& section = m_sections[index];
                const bool left = j % 2 == 0;
                // The first and last sections get zero alpha, so the strip fades in and out at its
                // ends instead of stopping at a hard edge.
                const uint32_t alpha = index == 0 || index == last ? 0 : 0xFF;
                corners[j] = {left ? section.left : section.right, (alpha << 24) | 0xFFFFFF,
                              left ? layer.acrossRepeat : 0.0f, section.along[i] + layer.offset};
            }
            DrawQuad(*view, corners, flags);
        }
    }
}
