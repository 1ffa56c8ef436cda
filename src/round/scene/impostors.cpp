// Far course models are drawn as pictures of themselves on upright quads. Each entry that may have one keeps a texture
// view, which paints its model from the camera's direction again only when that has turned far enough. Between 800
// and 960 units the model fades out while its picture fades in.
#include "engine/core/render/render_view.h"
#include "engine/core/render/texture_view.h"
#include "engine/model/model.h"
#include "round/data/scene_camera.h"
#include "round/scene/render_flags.h"
#include "round/scene/world_polygon.h"
#include "round/scene/world_scene.h"

#include <algorithm>
#include <cmath>

namespace {

// The planes face outward: a positive distance lies outside. One plane with the whole sphere
// beyond it is enough; a sphere outside near a corner of the frustum may still count as inside.
bool IsSphereOut(const VRenderView& view, const BoundingSphere& sphere)
{
    return std::any_of(view.FrustumPlanes().begin(), view.FrustumPlanes().end(),
                       [&](const Plane& plane) { return PlaneDistance(plane, sphere.center) > sphere.radius; });
}

// For each plane only the corner lying furthest inward is tested; if even that one is outside, the
// whole box is. A normal of (1, 0, 0) picks min.x, a normal of (-1, 0, 0) picks max.x.
bool IsBoxOut(const VRenderView& view, const BoundingBox& box)
{
    return std::any_of(view.FrustumPlanes().begin(), view.FrustumPlanes().end(), [&](const Plane& plane) {
        const Vec3 corner{plane.normal.x < 0 ? box.max.x : box.min.x, plane.normal.y < 0 ? box.max.y : box.min.y,
                          plane.normal.z < 0 ? box.max.z : box.min.z};
        return PlaneDistance(plane, corner) > 0;
    });
}

// The diagonal of the box's footprint; height is left out. A footprint of 3 by 4 gives 5.
float LevelDiagonal(const BoundingBox& box)
{
    return std::hypot(box.max.x - box.min.x, box.max.z - box.min.z);
}

} // namespace

void CWorldScene::RefreshImpostors(VRenderView& view)
{
    if (!m_impostorsEnabled)
        return;
    const Matrix43 camera = SceneCamera();
    for (SceneModelEntry& entry : m_entries) {
        if (!entry.visible || !entry.model || entry.drawable || !entry.textureView)
            continue;
        const SceneDrawClassInfo& info = DrawClassInfo(entry.type);
        if (info.pass != SceneDrawClassInfo::Pass::Now)
            continue;
        VModel& model = *entry.model;
        // The sphere goes first as the cheaper test; the box is looked at only when the sphere
        // does not settle it.
        if (info.boxTest && (IsSphereOut(view, model.Sphere()) || IsBoxOut(view, model.Bounds())))
            continue;
        // The distance is tested before AimAt, so a model at or inside the start distance leaves
        // its picture's aim alone.
        if (HorizontalDistance(model) <= kImpostorStart || !entry.textureView->AimAt(camera))
            continue;
        VTextureView& picture = *entry.textureView;
        picture.CreateTarget();
        if (!picture.GetTexture())
            continue;
        // The picture is painted at full alpha so that no fade is baked into it; the fade comes
        // from the quad's colour when it is drawn.
        model.SetAlpha(255);
        picture.SetStateBlock(view.GetStateBlock());
        picture.MarkDirty();
        model.RenderFrames(picture, true, entry.drawScale);
        picture.SetDeviceState(0);
        picture.RestoreTarget();
    }
}

void CWorldScene::DrawImpostorQuad(VRenderView& view, const ImpostorRecord& record)
{
    const BoundingSphere& sphere = record.model->Sphere();
    // The quad turns with the camera's x axis but rises along the world's y, so it stays upright
    // when the camera tilts. Its width and height are both twice the sphere's radius.
    const Vec3 side = SceneCamera().xAxis * sphere.radius;
    const Vec3 up{0, sphere.radius, 0};
    // The picture's alpha completes the model's: a model at 200 gives the quad 55, that is
    // 0x37FFFFFF.
    const uint32_t colour = 0xFFFFFF | uint32_t(255 - record.model->GetFrameAlpha()) << 24;
    const WorldCorner corners[] = {
        {sphere.center - side - up, colour, 0, 1},
        {sphere.center - side + up, colour, 0, 0},
        {sphere.center + side + up, colour, 1, 0},
        {sphere.center + side - up, colour, 1, 1},
    };
    DrawWorldPolygon(view, corners, Prim::WithTexture(SceneFlags::kImpostorQuad, record.texture));
    if (m_debugFlags & kDebugImpostorQuads)
        DrawWorldPolygon(view, corners, SceneFlags::kDebugWireframe);
}

void CWorldScene::DrawFarImpostors(VRenderView& view)
{
    for (const ImpostorRecord& record : m_farImpostors)
        DrawImpostorQuad(view, record);
    if (!m_staticBuffers)
        view.SetDeviceState(0);
}

// Draws the group if it is light enough, or else splits it in two and calls itself on each part.
// The total must be the sum of the records' polygons, since the split is measured against it. The
// records are reordered in place.
void CWorldScene::DrawCrossFadeGroup(VRenderView& view, std::vector<ImpostorRecord>& records, int depth, int total)
{
    if (records.empty())
        return;
    if (m_staticBuffers) {
        for (const ImpostorRecord& record : records)
            DrawImpostorQuad(view, record);
        return;
    }
    // A group of one cannot be split, however many polygons its model has.
    if (total < kCrossFadeGroupPolygons || records.size() == 1) {
        for (const ImpostorRecord& record : records) {
            DrawModel(view, *record.model, record.drawScale, record.debugBox);
            DrawImpostorQuad(view, record);
        }
        view.SetDeviceState(0);
        return;
    }

    // The axis of the split alternates with the depth, so a crowd that lies in a line across one
    // axis is parted along the other at the next level.
    const Vec3 axis = depth % 2 == 0 ? SceneCamera().xAxis : SceneCamera().zAxis;
    const auto along = [&](const ImpostorRecord& record) { return Vec3::Dot(axis, record.model->Sphere().center); };
    std::stable_sort(records.begin(), records.end(),
                     [&](const ImpostorRecord& a, const ImpostorRecord& b) { return along(a) > along(b); });
    std::vector<ImpostorRecord> groupA, groupB;
    int sumA = 0, sumB = 0;
    bool switched = false;
    float diagonal = LevelDiagonal(records.front().model->Bounds());
    // The first record goes to group A and the last, left out of the loop, to group B. Neither
    // part can be empty, so each is smaller than the whole and the recursion ends.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const ImpostorRecord& record = records[i];
        const float nextDiagonal = LevelDiagonal(records[i + 1].model->Bounds());
        if (switched) {
            groupB.push_back(record);
            sumB += record.polygons;
        } else {
            groupA.push_back(record);
            sumA += record.polygons;
            // With a total of 900, group A fills to 300 first. From 300 to 600 it closes only at a
            // gap wider than both footprint diagonals together, and above 600 it closes whatever
            // the gap. The record that closes it still belongs to A.
            if (sumA >= total / 3) {
                if (sumA > 2 * total / 3)
                    switched = true;
                else
                    switched = std::abs(along(record) - along(records[i + 1])) > diagonal + nextDiagonal;
            }
        }
        diagonal = nextDiagonal;
    }
    groupB.push_back(records.back());
    sumB += records.back().polygons;
    DrawCrossFadeGroup(view, groupA, depth + 1, sumA);
    DrawCrossFadeGroup(view, groupB, depth + 1, sumB);
}
