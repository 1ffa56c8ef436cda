// Rippling water: a grid of springs that random drops set moving, drawn with the mirror image of the sky and the
// course and a highlight of the sun.
#include "round/scene/water.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/color.h"
#include "base/random.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/render_flags.h"
#include "round/scene/sky.h"
#include "round/scene/water_shared.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <cmath>

using namespace water;

namespace {

constexpr float kNodesPerUnit = 0.05f;
constexpr uint32_t kDropIntervalMs = 1000;
constexpr float kDropStrength = 2.0f;
constexpr float kLowestRipple = 2.0f;
// One over the square root of two: on a square cell a diagonal neighbour lies farther off by that
// factor, so its spring pulls less.
constexpr float kDiagonalSpring = 0.7071f;
constexpr float kMirrorFieldOfView = 55.0f;
constexpr float kMirrorHalfAngle = 27.5f;
constexpr int kMirrorStart = 64;
constexpr float kMirrorNear = 10.0f;
constexpr uint8_t kCausticsCourses[] = {8, 10, 11};
constexpr uint8_t kNoSurfaceCourses[] = {8, 11};
constexpr uint8_t kFaintCourse = 10;

uint32_t FrameStamp()
{
    return GetAppState().frameStamp;
}

bool IsOneOf(uint8_t value, std::span<const uint8_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

CRippleWater::CRippleWater()
{
    m_specular = LoadTexture("water_specular.jpg", TextureFlag::kSecondStage);
    if (IsOneOf(CourseNumber(FindRound()), kCausticsCourses))
        m_caustics = std::make_unique<CWaterCaustics>();
}

CRippleWater::~CRippleWater()
{
    Release();
}

void CRippleWater::Release()
{
    ReleaseTexture(m_specular);
    m_reflection.reset();
    m_grid.clear();
    m_caustics.reset();
}

void CRippleWater::Load(const BoundingBox& box, std::string_view options, bool mirrors)
{
    m_box = box;
    const float width = box.max.x - box.min.x, depth = box.max.z - box.min.z;
    m_aspect = width > 0 ? depth / width : 1.0f;
    m_type = 0;
    ScanKeyValue(options, "*type", "%d", &m_type);
    if (Contains(options, "*noripple"))
        m_type = 1;
    // Type 1 is one flat quad without nodes; type 2 keeps the grid but gets no drops, adds no pond
    // to the collision and mirrors the sky alone. "*noripple" overrides any "*type". This
    // assignment must precede the size check, which adds bits to it.
    m_flags = m_type == 1 ? kNoDrops | kNoGrid : m_type == 2 ? kNoDrops | kNoCollision | kSkyOnly : 0;
    if (m_type < 0 || m_type > 2)
        Log("%s: rippling water of an unknown *type %d, drawn as a plain one", options, m_type);
    // A box without width or depth has no cells: it can hold neither a grid nor drops.
    if (!(width > 0) || !(depth > 0)) {
        Log("%s: rippling water in a box of no size", options);
        m_flags |= kNoDrops | kNoGrid;
    }
    if (!(m_flags & kNoCollision))
        World().collision.AddWaterBox({box, WaterBox::kPond});
    if (!(m_flags & kNoGrid))
        BuildGrid();
    SetReflection(mirrors);
    const float level = box.max.y;
    if (m_caustics) {
        const Vec3 corners[] = {{box.max.x, level, box.max.z},
                                {box.max.x, level, box.min.z},
                                {box.min.x, level, box.min.z},
                                {box.min.x, level, box.max.z}};
        m_caustics->Load(corners);
    }
}

void CRippleWater::BuildGrid()
{
    const float width = m_box.max.x - m_box.min.x, depth = m_box.max.z - m_box.min.z;
    // One node for every 20 units, plus one to close the last cell: a width of 90 gives ceil(4.5)
    // + 1 = 6 columns, 18 units apart. A width above zero yields at least two columns, so the
    // divisions by m_columns - 1 hold; Load sets kNoGrid for other boxes.
    m_columns = int(std::ceil(width * kNodesPerUnit)) + 1;
    m_rows = int(std::ceil(depth * kNodesPerUnit)) + 1;
    m_grid.assign(size_t(m_columns * m_rows), Node{});
    CCourseCollision& world = World().collision;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            Node& node = At(r, c);
            node.position = {m_box.min.x + float(c) * width / float(m_columns - 1), m_box.max.y,
                             m_box.min.z + float(r) * depth / float(m_rows - 1)};
            int triangle = -1;
            const Vec3 ground =
                world.GetGroundHeight(node.position.x, node.position.y, node.position.z, false, &triangle);
            // A node moves only where ground was found below the water level and slopes less than
            // 60 degrees. The triangle test comes first because -1 is no index for
            // GetSurfaceNormal. Inactive nodes keep their height and act as a fixed shore.
            node.active = triangle >= 0 && ground.y < m_box.max.y && world.GetSurfaceNormal(triangle).y > 0.5f;
        }
    }
    m_lastDrop = FrameStamp();
}

void CRippleWater::SetReflection(bool on)
{
    if (!on) {
        m_reflection.reset();
        return;
    }
    const float width = m_box.max.x - m_box.min.x, depth = m_box.max.z - m_box.min.z;
    if (!m_reflection) {
        int w = kMirrorStart, h = kMirrorStart;
        float extent = 0;
        // Doubles the longer side until it exceeds the box, then the other until it covers the
        // box's proportions, and halves both. A box 100 wide and 300 deep reaches h = 512 and w =
        // 256, so its target is 128 by 256.
        if (depth >= width) {
            while (depth >= float(h))
                h *= 2;
            while (width / depth >= float(w) / float(h))
                w *= 2;
            extent = depth;
        } else {
            while (width >= float(w))
                w *= 2;
            while (depth / width >= float(h) / float(w))
                h *= 2;
            extent = width;
        }
        m_reflectionSize = {w / 2, h / 2};
        m_reflection = std::make_unique<VTextureView>();
        if (HasResources())
            m_reflection->SetOwner(&Resources());
        m_reflection->SetViewportSize(float(m_reflectionSize[0]), float(m_reflectionSize[1]));
        m_reflection->SetFieldOfView(Radians(kMirrorFieldOfView));
        // From this far below the surface the field of view just spans the longer side: 300 units
        // need 150 / tan(27.5 degrees), about 288. The camera looks straight up with x to the
        // right and z upward in the picture, so the picture lines up with the box.
        const float distance = extent * 0.5f / std::tan(Radians(kMirrorHalfAngle));
        Matrix43 camera;
        camera.xAxis = {1, 0, 0};
        camera.yAxis = {0, 0, 1};
        camera.zAxis = {0, 1, 0};
        camera.translation = {(m_box.min.x + m_box.max.x) * 0.5f, m_box.max.y - distance,
                              (m_box.min.z + m_box.max.z) * 0.5f};
        m_reflection->SetViewMatrix(camera);
        const VRenderView* main = MainView();
        m_reflection->SetNearFar(distance, main ? main->FarDistance() : distance * 10);
    }
}

// Names a cell by its first corner, so column and row must each stay below the last node's.
// Pushing the velocity rather than the height lets the springs spread the bump over later steps.
void CRippleWater::Drop(int column, int row)
{
    for (const auto& [dr, dc] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
        At(row + dr, column + dc).velocity += kDropStrength;
}

void CRippleWater::ComputeNormals()
{
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            Node& node = At(r, c);
            if (!node.active)
                continue;
            // The last column looks back, having no next one, and so do the last two rows: of five
            // rows, 0 to 2 look ahead, 3 and 4 back.
            const int nextColumn = c + 1 < m_columns ? c + 1 : c - 1;
            // A grid of two rows has no row before the first: it takes the next one.
            const int nextRow = r + 1 < m_rows - 1 || r == 0 ? r + 1 : r - 1;
            const Vec3 along = At(r, nextColumn).position - node.position;
            const Vec3 across = At(nextRow, c).position - node.position;
            Vec3 normal = Vec3::Cross(across, along);
            // The turned vectors at the far sides turn the normal over; it always faces up.
            if (normal.y < 0)
                normal = -normal;
            node.normal = normal.Normalized();
            node.u = (node.normal.x + 1) * 0.5f;
            node.v = (node.normal.z + 1) * 0.5f;
        }
    }
}

void CRippleWater::Simulate(float seconds)
{
    for (Node& node : m_grid)
        node.force = 0;
    // Only inner nodes start springs, so all eight neighbours exist. A spring between two active
    // inner nodes is counted from both ends: if one stands 1 unit above the other beside it, the
    // spring gives it a force of -2 and the other +2.
    for (int r = 1; r + 1 < m_rows; ++r) {
        for (int c = 1; c + 1 < m_columns; ++c) {
            Node& node = At(r, c);
            if (!node.active)
                continue;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0)
                        continue;
                    Node& other = At(r + dr, c + dc);
                    const float weight = dr != 0 && dc != 0 ? kDiagonalSpring : 1.0f;
                    const float pull = (node.position.y - other.position.y) * weight;
                    node.force -= pull;
                    other.force += pull;
                }
            }
        }
    }
    // Nodes move only after all forces are summed, or the result would depend on the scan order.
    // The new velocity acts at once: from rest, a force of -2 over 0.1 seconds gives a velocity of
    // -0.2 and a height change of -0.02. Troughs stop kLowestRipple below the level; crests have
    // no limit.
    for (Node& node : m_grid) {
        if (!node.active)
            continue;
        node.velocity += seconds * node.force;
        node.position.y = std::max(m_box.max.y - kLowestRipple, node.position.y + seconds * node.velocity);
    }
}

void CRippleWater::Update(float seconds)
{
    const VRenderView* view = MainView();
    // Out of view the water freezes, caustics included. Where drops are on, an absence longer than
    // kDropIntervalMs makes one fall in the first visible update.
    if (view && IsOutsideView(*view, m_box))
        return;
    if (!(m_flags & kNoDrops) && m_columns > 1 && m_rows > 1 && FrameStamp() - m_lastDrop > kDropIntervalMs) {
        m_lastDrop = FrameStamp();
        const int column = Random() % (m_columns - 1);
        const int row = Random() % (m_rows - 1);
        Drop(column, row);
    }
    if (!(m_flags & kNoGrid) && !m_grid.empty()) {
        // The normals come from the heights before this step, so the shading trails the drawn
        // positions by one step.
        ComputeNormals();
        Simulate(seconds);
    }
    if (m_caustics)
        m_caustics->Update(seconds);
}

void CRippleWater::DrawMirror()
{
    VTextureView& mirror = *m_reflection;
    mirror.CreateTarget();
    if (!mirror.GetTexture())
        return;
    const float farPlane = mirror.FarDistance(), nearPlane = mirror.NearDistance();
    // The stored near plane lies at the water level, as SetReflection placed it. The sky is drawn
    // from the much closer kMirrorNear, the course from the stored plane, which keeps everything
    // under the surface out of the picture.
    mirror.SetNearFar(kMirrorNear, farPlane);
    mirror.UpdateProjection();
    mirror.MarkDirty();
    if (const RoundDocument* round = FindRound(); round && round->sky)
        round->sky->RenderReflection(mirror);
    if (!(m_flags & kSkyOnly)) {
        mirror.SetNearFar(nearPlane, farPlane);
        mirror.UpdateProjection();
        if (const CWorldScene* scene = CWorldScene::Of(FindRound()); scene && scene->Course())
            scene->Course()->DrawInto(mirror);
    }
    mirror.SetDeviceState(0);
    mirror.RestoreTarget();
    // Sky-only water skips the course pass, so this is what puts its near plane back; without it
    // the next frame would read kMirrorNear as the stored distance.
    mirror.SetNearFar(nearPlane, farPlane);
}

uint32_t CRippleWater::VertexColour(const Vec3& normal, uint32_t alpha) const
{
    if (!m_reflection)
        return WithAlpha(SceneLight().diffuse, alpha);
    const Vec3 sun = -SceneLight().vector;
    const float grey = std::max(0.0f, Vec3::Dot(sun, normal * 255));
    // The bounds keep the cast defined and the level within a byte: a dot product of 0.5 gives
    // 127.5 and ends as 127.
    const uint32_t level = uint32_t(std::min(grey, 255.0f));
    return MakeArgb(alpha, level, level, level);
}

void CRippleWater::Render()
{
    // Comes before the exits below, so courses 8 and 11, which have caustics but no surface, still
    // show them.
    if (m_caustics)
        m_caustics->Render();
    VRenderView* view = MainView();
    const uint8_t course = CourseNumber(FindRound());
    if (!view || IsOneOf(course, kNoSurfaceCourses) || SceneCamera().translation.y < m_box.max.y ||
        IsOutsideView(*view, m_box))
        return;
    float mu = 0, mv = 0;
    if (m_reflection) {
        DrawMirror();
        const float w = float(m_reflectionSize[0]), h = float(m_reflectionSize[1]);
        // The target's proportions can differ from the box's, so the margins are cut off. For the
        // box of 100 by 300, m_aspect is 3 and mu = (1 - 256 / 3 / 128) / 2 = 0.167, so u runs
        // from 0.167 to 0.833.
        if (m_aspect >= 1)
            mu = (1 - h / m_aspect / w) * 0.5f;
        else
            mv = (1 - w * m_aspect / h) * 0.5f;
    }
    const uint32_t alpha = course == kFaintCourse ? 0x28 : m_type == 2 ? 0x50 : 0xA0;
    const Vec3 sun = -SceneLight().vector;
    const Vec3 eye = SceneCamera().translation;
    const auto highlight = [&](const Vec3& point, const Vec3& normal) {
        // The direction halfway between eye and sun; squaring its dot product with the normal
        // tightens the glint: 0.9 gives 0.81, but 0.5 only 0.25.
        const Vec3 half = ((eye - point).Normalized() + sun).Normalized();
        const float s = Vec3::Dot(half, normal);
        return s >= 0 ? s * s : 1.0f;
    };
    const uint32_t flags = Prim::WithSecondTexture(
        Prim::WithTexture(SceneFlags::kGlintWater, m_reflection ? m_reflection->GetTexture() : 0), m_specular);
    if (m_flags & kNoGrid || m_grid.empty()) {
        std::array<Corner, 4> corners;
        for (int k = 0; k < 4; ++k) {
            const bool east = k >= 2, north = (k & 1) != 0;
            const Vec3 point{east ? m_box.max.x : m_box.min.x, m_box.max.y, north ? m_box.max.z : m_box.min.z};
            const float s = highlight(point, {0, 1, 0});
            corners[size_t(k)] = {point, VertexColour({0, 1, 0}, alpha), east ? 1 - mu : mu, north ? mv : 1 - mv, s, s};
        }
        DrawQuad(*view, corners, flags);
        return;
    }
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 0; c + 1 < m_columns; ++c) {
            const std::array<const Node*, 4> nodes = {&At(r, c), &At(r, c + 1), &At(r + 1, c), &At(r + 1, c + 1)};
            // One active corner is enough to draw a cell, so the surface reaches on to the
            // inactive nodes at the shore.
            if (std::none_of(nodes.begin(), nodes.end(), [](const Node* node) { return node->active; }))
                continue;
            const std::array<std::pair<int, int>, 4> places = {{{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}}};
            std::array<Corner, 4> corners;
            for (size_t k = 0; k < 4; ++k) {
                const Node& node = *nodes[k];
                const float s = Vec3::Dot(((eye - node.position).Normalized() + sun).Normalized(), node.normal);
                const float glint = s >= 0 ? s * s : 1.0f;
                // Level water covers the same span as the single quad: with mu = 0.167 and 6
                // columns, column 1 gets 0.667 / 5 + 0.167 = 0.3. A tilted normal shifts the
                // lookup by a quarter of its x and z, which bends the mirror image as ripples
                // pass.
                const float u =
                    float(places[k].second) * (1 - 2 * mu) / float(m_columns - 1) + node.normal.x * 0.25f + mu;
                const float v =
                    (1 - mv) - float(places[k].first) * (1 - 2 * mv) / float(m_rows - 1) + node.normal.z * 0.25f;
                corners[k] = {node.position, VertexColour(node.normal, alpha), u, v, glint, glint};
            }
            DrawQuad(*view, corners, flags);
        }
    }
}
