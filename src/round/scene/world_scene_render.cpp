// The world scene's frame: the sky, the entries in their order, the projected shadows after the terrain, the scenery,
// the impostors, the late overlays and effects, the faded models and the overhead view's marks.
#include "app/app_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/render/world_drawable.h"
#include "engine/model/model.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/render_flags.h"
#include "round/scene/scenery.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/sky.h"
#include "round/scene/world_polygon.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// In world units along each camera axis, so an arm of the cross reaches about 5.7 units from its
// centre.
constexpr float kMarkerHalfSize = 4.0f;
constexpr float kRingInset = 25.6f;
constexpr int kRingSegments = 128;
constexpr float kHighestPlaneRise = 192.0f;
// Within this distance of the camera a label skips the box test and needs only a point that
// projects in front of the view.
constexpr float kLabelDistance = 192.0f;

// The frustum normals point outwards, so a positive distance is outside. With radius 10, a centre
// 12 units beyond a plane is culled and one 8 units beyond is kept. A sphere near a corner of the
// frustum may pass although it is out of view, which costs only a needless draw.
bool IsSphereCulled(const VRenderView& view, const BoundingSphere& sphere)
{
    for (const Plane& plane : view.FrustumPlanes()) {
        if (PlaneDistance(plane, sphere.center) > sphere.radius)
            return true;
    }
    return false;
}

/// Per plane the corner least far along its normal: the box is out when one of them lies outside.
bool IsBoxCulled(const VRenderView& view, const BoundingBox& box)
{
    for (const Plane& plane : view.FrustumPlanes()) {
        const Vec3 corner{plane.normal.x < 0 ? box.max.x : box.min.x, plane.normal.y < 0 ? box.max.y : box.min.y,
                          plane.normal.z < 0 ? box.max.z : box.min.z};
        if (PlaneDistance(plane, corner) > 0)
            return true;
    }
    return false;
}

/// Per plane the corner farthest along its normal: when all of them lie behind their planes nothing needs clipping.
bool IsBoxWhollyInside(const VRenderView& view, const BoundingBox& box)
{
    for (const Plane& plane : view.FrustumPlanes()) {
        const Vec3 corner{plane.normal.x > 0 ? box.max.x : box.min.x, plane.normal.y > 0 ? box.max.y : box.min.y,
                          plane.normal.z > 0 ? box.max.z : box.min.z};
        // A corner that just touches a plane counts as not inside, so clipping stays on for it.
        if (PlaneDistance(plane, corner) >= 0)
            return false;
    }
    return true;
}

float HorizontalLength(Vec3 v)
{
    // The vector is a copy, so dropping its height leaves the caller's untouched.
    v.y = 0;
    return v.Length();
}

} // namespace

int ModelPolygons(const VModel& model)
{
    return model.RootFrame() ? static_cast<int>(model.RootFrame()->CountGeometry().triangles) : 0;
}

// Height is left out, so a camera high above a model still counts as near to it, and the impostor
// ranges depend on the ground distance alone.
float CWorldScene::HorizontalDistance(const VModel& model) const
{
    return HorizontalLength(model.Sphere().center - SceneCamera().translation);
}

void CWorldScene::DrawModel(VRenderView& view, VModel& model, float drawScale, const BoundingBox* debugBox)
{
    const bool inside = IsBoxWhollyInside(view, model.Bounds());
    model.RenderFrames(view, true, drawScale, inside);
    if (m_debugFlags & kDebugModelBox)
        view.DrawBox3D(model.Bounds(), 0xFFFF0000);
    if (m_debugFlags & kDebugFrameBoxes) {
        // Frames named char0, char1 and so on are boxed until the first missing number: with
        // char0, char1 and char3 only two are shown. The entry's debug box is drawn only for
        // models without a char0.
        if (model.FindFrame("char0")) {
            for (int i = 0;; ++i) {
                const VFrame* frame = model.FindFrame(i == 0 ? std::string("char0") : "char" + std::to_string(i));
                if (!frame)
                    break;
                // The box starts inside out, so a frame without geometry leaves min.x above max.x
                // and draws nothing.
                BoundingBox box{Vec3{1e30f, 1e30f, 1e30f}, Vec3{-1e30f, -1e30f, -1e30f}};
                frame->ComputeLocalBox(box, *frame);
                if (box.min.x <= box.max.x)
                    view.DrawBox3DTransformed(frame->world, box, 0xFF00FF00);
            }
        } else if (debugBox) {
            view.DrawBox3D(*debugBox, 0xFF00FF00);
        }
    }
    if (m_debugFlags & kDebugSphere)
        view.DrawSphere(model.Sphere(), 0xFFFFFF00, 24);
}

// Draws one frame in a fixed order. DrawEntry draws the main pass and, on its way, fills the late,
// impostor and fade lists that the later steps use up, so these are emptied first and the entries
// must be walked before any of those steps.
void CWorldScene::Render(VRenderView& view)
{
    RoundDocument* round = FindRound();
    const uint32_t state = round ? round->stateBits : 0;
    view.EnableFog(m_fogEnabled && state != RS_HOLE_OVERVIEW);
    m_stats = {0, 0, m_course ? m_course->ObjectCount() : 0};
    DrawSky(view);

    m_lateOverlays.clear();
    m_lateEffects.clear();
    m_farImpostors.clear();
    m_crossFades.clear();
    m_fadedModels.clear();
    m_crossFadeTotal = 0;
    // Render targets are never lost, so the pictures never need to be made again for that.

    if (m_needsSort) {
        // The sort is stable, so entries of one class keep the order in which they stood, and the
        // terrain comes first with its shadows under everything that follows.
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const SceneModelEntry& a, const SceneModelEntry& b) { return a.type < b.type; });
        m_needsSort = false;
    }
    RefreshImpostors(view);
    // A drawable must not add or remove entries from within its Draw, since that would invalidate
    // this loop over the vector.
    for (SceneModelEntry& entry : m_entries) {
        if (entry.visible)
            DrawEntry(entry, view);
    }

    view.SetDeviceState(1);
    ISceneryElement* weather = m_scenery->weather.get();
    ISceneryElement* flowers = m_scenery->flowers.get();
    m_scenery->markers.Render(view);
    if (weather)
        weather->Render();
    if (flowers)
        flowers->Render();
    if (weather || flowers)
        view.SetDeviceState(0);
    if (m_scenery->sea)
        m_scenery->sea->Render();
    for (const SceneryList* list :
         {&m_scenery->shoreWaves, &m_scenery->rivers, &m_scenery->ripples, &m_scenery->shoreWaves2}) {
        for (const auto& element : *list)
            element->Render();
    }

    DrawFarImpostors(view);
    DrawCrossFadeGroup(view, m_crossFades, 0, m_crossFadeTotal);
    for (std::vector<DeferredDrawable>* list : {&m_lateOverlays, &m_lateEffects}) {
        for (const DeferredDrawable& late : *list) {
            if (late.drawable)
                late.drawable->Draw();
        }
        view.SetDeviceState(0);
    }
    // With static buffers DrawEntry has already drawn its faded models in place, and a second pass
    // would draw them twice.
    if (!m_fadedModels.empty() && !m_staticBuffers)
        DrawFadedModels(view);
    if (state == RS_TOP_VIEW)
        DrawOverheadMarks(view);
    DrawDebugPlanes(view);
    if (m_showNames)
        DrawNames(view);
}

void CWorldScene::DrawEntry(SceneModelEntry& entry, VRenderView& view)
{
    const SceneDrawClassInfo& info = DrawClassInfo(entry.type);
    // Late classes take drawables only: a model registered there is queued with a null drawable,
    // which Render skips.
    if (info.pass != SceneDrawClassInfo::Pass::Now) {
        (info.pass == SceneDrawClassInfo::Pass::LateOverlay ? m_lateOverlays : m_lateEffects)
            .push_back({entry.type, entry.drawable});
        return;
    }
    // A drawable takes precedence over a model in the same entry and goes without culling, fading
    // and statistics.
    if (entry.drawable) {
        entry.drawable->Draw();
        if (info.shadowsAfter)
            DrawShadows(view);
        return;
    }
    if (!entry.model)
        return;
    VModel& model = *entry.model;
    // The sphere test is the cheaper one and goes first; the box test follows only for terrain and
    // static objects. A terrain culled here returns before its shadows are drawn.
    if (IsSphereCulled(view, model.Sphere()) || (info.boxTest && IsBoxCulled(view, model.Bounds())))
        return;

    const ImpostorRecord record{&model, entry.drawScale, entry.debugBox,
                                entry.textureView ? entry.textureView->GetTexture() : 0, 0};
    uint8_t alpha = 255;
    // Entries with a picture fall into three ranges: up to 800 units the model alone, with the
    // near fade; from there to 960 the model and its picture together; beyond that the picture
    // alone. They are counted in the statistics up to 960, whatever their class says.
    if (m_impostorsEnabled && entry.textureView) {
        const float d = HorizontalDistance(model);
        const int polygons = ModelPolygons(model);
        if (d < kImpostorFadeEnd) {
            ++m_stats.models;
            m_stats.polygons += polygons;
        }
        if (d > kImpostorStart) {
            // The factor is 1/160, the width of the cross-fade: at 840 units alpha is 191, at 880
            // it is 127 and at 960 it is 0.
            alpha = static_cast<uint8_t>(std::clamp((kImpostorFadeEnd - d) * 0.00625f, 0.0f, 1.0f) * 255.0f);
            if (d > kImpostorFadeEnd) {
                m_farImpostors.push_back(record);
            } else {
                // The record is built again with its polygon count, which DrawCrossFadeGroup
                // receives in sum through m_crossFadeTotal.
                m_crossFades.push_back({record.model, record.drawScale, record.debugBox, record.texture, polygons});
                m_crossFadeTotal += polygons;
            }
        } else {
            alpha = GetNearFadeAlpha(entry);
            if (alpha < 255)
                m_fadedModels.push_back(record);
        }
    } else {
        if (info.counted) {
            ++m_stats.models;
            m_stats.polygons += ModelPolygons(model);
        }
        if (info.ownerAlpha)
            alpha = model.GetFrameAlpha();
        else
            alpha = HorizontalDistance(model) > kImpostorStart ? 255 : GetNearFadeAlpha(entry);
        if (alpha < 255)
            m_fadedModels.push_back(record);
    }
    // The alpha stays on the model between frames, so a model that faded before is set back to 255
    // here. With ownerAlpha the two are equal and the owner's value is left alone.
    if (alpha != model.GetFrameAlpha())
        model.SetAlpha(alpha);
    // With static buffers everything outside the batched group is drawn now, faded or not. Without
    // them only opaque models are drawn, and the others wait in m_fadedModels or m_crossFades.
    if (m_staticBuffers ? !info.batchedWithBuffers : alpha == 255)
        DrawModel(view, model, entry.drawScale, entry.debugBox);
    if (info.shadowsAfter)
        DrawShadows(view);
}

// Blending needs what lies behind to be drawn first, so the models go from far to near by the
// depth of their sphere centres along the camera's forward axis. The camera's position would shift
// every depth equally and is left out.
void CWorldScene::DrawFadedModels(VRenderView& view)
{
    const Vec3 forward = SceneCamera().zAxis;
    std::stable_sort(m_fadedModels.begin(), m_fadedModels.end(), [&](const ImpostorRecord& a, const ImpostorRecord& b) {
        return Vec3::Dot(forward, a.model->Sphere().center) > Vec3::Dot(forward, b.model->Sphere().center);
    });
    for (const ImpostorRecord& record : m_fadedModels) {
        DrawModel(view, *record.model, record.drawScale, record.debugBox);
        view.SetDeviceState(2);
    }
}

void CWorldScene::DrawOverheadMarks(VRenderView& view)
{
    const Matrix43& camera = SceneCamera();
    // The two diagonals are built from the camera's own axes, so each marker is a cross that faces
    // the viewer however the camera is turned.
    const Vec3 rising = (camera.xAxis + camera.yAxis) * kMarkerHalfSize;
    const Vec3 falling = (camera.xAxis - camera.yAxis) * kMarkerHalfSize;
    for (const RouteMarker& marker : m_routeMarkers) {
        view.DrawLine3D(marker.position - rising, marker.colour, marker.position + rising, marker.colour,
                        SceneFlags::kOverlayMarks);
        view.DrawLine3D(marker.position - falling, marker.colour, marker.position + falling, marker.colour,
                        SceneFlags::kOverlayMarks);
    }

    const RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? const_cast<RoundDocument*>(round)->CurrentHole() : nullptr;
    if (!round || !round->ballMoveMode || !hole)
        return;
    const Vec3 pin = hole->pinPosition;
    // The circle runs around the pin, 25.6 units nearer to it than the ball: a ball 345.6 units
    // away on the ground gives a radius of 320.
    const float r = HorizontalLength(World().ball.position - pin) - kRingInset;
    const auto at = [&](float radius, int k) {
        // Each of the 128 steps is pi/64, so k = 32 is a quarter turn. The remainder takes k = 128
        // back to 0, and the last segment ends exactly on the first point.
        const float a = float(k % kRingSegments) * std::numbers::pi_v<float> / 64.0f;
        return Vec3{pin.x + radius * std::cos(a), pin.y, pin.z + radius * std::sin(a)};
    };
    for (int k = 0; k < kRingSegments; ++k) {
        // One wedge of the filled disc, then its piece of the rim, one unit wide. Both lie flat at
        // the pin's height.
        DrawWorldPolygon(view, {pin, at(r, k), at(r, k + 1)}, 0x66000000, SceneFlags::kOverlayMarks);
        DrawWorldPolygon(view, {at(r, k), at(r + 1.0f, k), at(r + 1.0f, k + 1), at(r, k + 1)}, 0xFF000000,
                         SceneFlags::kOverlayMarks);
    }
}

void CWorldScene::DrawDebugPlanes(VRenderView& view)
{
    const BoundingBox* box = m_course ? m_course->TerrainBox() : nullptr;
    if (!box)
        return;
    // Each plane spans the terrain's box, the lower one at the collision's floor and the other 192
    // units above it.
    for (const auto& [bit, rise] : {std::pair{kDebugLowestPlane, 0.0f}, {kDebugHighestPlane, kHighestPlaneRise}}) {
        if (!(m_debugFlags & bit))
            continue;
        const float y = World().collision.CourseFloor() + rise;
        DrawWorldPolygon(view,
                         {Vec3{box->min.x, y, box->min.z},
                          {box->max.x, y, box->min.z},
                          {box->max.x, y, box->max.z},
                          {box->min.x, y, box->max.z}},
                         0x808080FF, 0);
    }
}

void CWorldScene::DrawNames(VRenderView& view)
{
    VFontBase* font = GetAppState().debugFont;
    if (!font)
        return;
    for (const SceneModelEntry& entry : m_entries) {
        if (!entry.model)
            continue;
        const BoundingBox& box = entry.model->Bounds();
        Vec3 point = box.Center();
        // The label hangs over the middle of the top of the box.
        point.y = box.max.y;
        if ((point - SceneCamera().translation).Length() > kLabelDistance && IsBoxCulled(view, box))
            continue;
        VVertex vertex;
        view.ProjectWorldPoint(vertex, point);
        // A point that is not in front of the camera has no usable screen position.
        if (vertex.rhw <= 0)
            continue;
        const float width = font->MeasureText(&view, entry.key);
        font->DrawText(view, vertex.x - width * 0.5f, vertex.y, entry.key, 0, 0xFFFFFFFF);
    }
    // The font is flushed once, after all the labels have been handed to it.
    font->Flush(view);
}

void CWorldScene::DrawSky(VRenderView& view)
{
    // Without a round, or before it has a sky, nothing is drawn.
    if (RoundDocument* round = FindRound(); round && round->sky)
        round->sky->Render(view);
}

// DrawEntry calls this right after an entry whose class has shadowsAfter, which in the table is
// the terrain alone, so the shadows fall on ground already drawn.
void CWorldScene::DrawShadows(VRenderView& view)
{
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->Render(view);
}
