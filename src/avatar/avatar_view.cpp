// CAvatarView: its place, the mouse, and the frame's update and drawing.
#include "avatar/avatar_view.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/pointer/mouse_cursor.h"
#include "avatar/character_model.h"
#include "avatar/view/avatar_effects.h"
#include "avatar/view/lens.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/render/render_view.h"
#include "engine/model/model.h"

#include <algorithm>

namespace {

// Update advances one figure frame by frame and Render draws it; both return at once while
// GetModel gives null. Mouse input reaches the camera first, then come the turn check, the face,
// the delayed animation and the effects. Render and ProjectFrame build their camera and lens in
// the same way, from GetCameraPlacement and LensDepths, and must stay in step for projected points
// to fit the drawn figure. m_centre is shared by the hit test, the effects and the lens.
constexpr float kOpaque = 255;
// Alpha units a second: from 0 to 255 takes about a quarter of a second.
constexpr float kFadeSpeed = 1000;
constexpr float kRadiansPerPixel = 0.01f;
constexpr float kZoomPerPixel = 0.1f;
constexpr float kItemSpin = Radians(-60); ///< A second.
constexpr float kTurnCheckSeconds = 1;
constexpr float kSmallestTurn = Radians(1);

constexpr DepthRange kSmallItemDepths{0.5f, 10};
constexpr DepthRange kDepthLimits{0.5f, 100};

/// Just deep enough for the sphere.
DepthRange DepthsAround(const BoundingSphere& sphere, float scale, const Vec3& eye)
{
    // With an eye 10 away from a sphere of radius 1 at scale 2, the depths are 8 to 12. An eye
    // inside the sphere would give a negative near depth, which the lower limit raises to 0.5.
    const float distance = (sphere.center - eye).Length();
    const float radius = sphere.radius * scale;
    const DepthRange depths{std::max(distance - radius, kDepthLimits.nearest),
                            std::min(distance + radius, kDepthLimits.farthest)};
    // A sphere wholly outside the limits leaves an empty range: distance 150 and radius 10 give
    // 140 to 100. The full limits then stand in.
    return depths.nearest < depths.farthest ? depths : kDepthLimits;
}

/// The depths of the lens that a figure is drawn through.
DepthRange LensDepths(const VModel& model, AvatarKind kind, float scale, const Vec3& eye)
{
    const bool isSmall = kind == AvatarKind::Ball || kind == AvatarKind::ClubSet;
    return isSmall ? kSmallItemDepths : DepthsAround(model.Sphere(), scale, eye);
}

} // namespace

CAvatarView::CAvatarView(float x, float y, float viewScale, bool autoReturn)
    : m_centre{x, y}, m_viewScale(viewScale), m_autoReturn(autoReturn), m_effects(std::make_unique<AvatarEffects>())
{
    m_effects->SetScreenPoint(m_centre);
}

// Defined here because the header only declares AvatarEffects and CCharacterModel, and their
// unique_ptrs need the complete types to delete them.
CAvatarView::~CAvatarView() = default;

VModel* CAvatarView::GetModel() const
{
    return m_character ? m_character->GetModel() : m_item.get();
}

// The place

void CAvatarView::SetViewSize(float width, float height)
{
    m_size = {width, height};
    m_radius = 0;
}

// The size has to be cleared, since HitTest tries the rectangle first and would never reach the
// radius.
void CAvatarView::SetViewRadius(float radius)
{
    m_size = {};
    m_radius = radius;
}

void CAvatarView::SetPosition(float x, float y)
{
    m_centre = {x, y};
    m_effects->SetScreenPoint(m_centre);
    // Without a model only the new centre is kept, and the high-rank effect is left alone.
    if (!GetModel())
        return;
    PlaceFigure();
    AttachNodeEffects();
    m_effects->Remove(EffectGroup::HighRank);
}

// The edges themselves are outside. With neither a size nor a radius set, nothing hits.
bool CAvatarView::HitTest() const
{
    const Vec2 away = CInputMap::Instance().GetCursorPosition() - m_centre;
    if (m_size.x > 0 && m_size.y > 0)
        return std::abs(away.x) < m_size.x / 2 && std::abs(away.y) < m_size.y / 2;
    return m_radius > 0 && std::hypot(away.x, away.y) < m_radius;
}

// Updating

void CAvatarView::Update(float seconds, bool allowZoom)
{
    if (!GetModel())
        return;

    FadeIn(seconds);
    FollowMouse(seconds, allowZoom);
    m_camera.Update(seconds);
    // An item spins only while the camera rests, so a drag is not mixed with its own turning. A
    // full turn takes six seconds.
    if (m_camera.IsAtRest() && !IsPerson())
        VOrientation::Rotate(m_world, kItemSpin * seconds, VOrientation::About::WorldY);
    CheckTurn(seconds);

    UpdateFace(seconds);
    // The face and the effects run during the wait. A delay of 0.05 with frames of 0.02 seconds
    // lets the animation start in the third frame.
    m_startDelay -= seconds;
    if (m_startDelay <= 0)
        Animate(seconds);
    m_effects->Update(seconds);
}

void CAvatarView::FadeIn(float seconds)
{
    if (m_alpha >= kOpaque)
        return;
    // Capped before the cast, because a float above 255 does not fit a uint8_t.
    m_alpha = std::min(m_alpha + kFadeSpeed * seconds, kOpaque);
    GetModel()->SetAlpha(static_cast<uint8_t>(m_alpha));
}

// A drag must begin inside the view but may leave it. The plain up state also ends it, so a
// release that fell between two updates cannot leave the button held.
void CAvatarView::TrackButton(int button, bool& held) const
{
    const ButtonState state = CInputMap::Instance().GetMouseButton(button);
    if (state == kButtonPressed && HitTest())
        held = true;
    else if (state == kButtonReleased || state == kButtonUp)
        held = false;
}

void CAvatarView::FollowMouse(float seconds, bool allowZoom)
{
    const CInputMap& input = CInputMap::Instance();
    const Vec3& moved = input.GetMouseDelta();
    TrackButton(MouseButton::kRight, m_rightHeld);
    TrackButton(MouseButton::kLeft, m_leftHeld);
    m_clicked = false;

    const bool middleClick = input.GetMouseButton(MouseButton::kMiddle) == kButtonReleased;
    // Tested before the drags, because both buttons are held here and the left branch would
    // otherwise take the click.
    if ((m_flags & AvatarFlag::kCyclePoses) && m_leftHeld && m_rightHeld && middleClick) {
        m_clicked = PlayNextAnimation();
    } else if (m_leftHeld) {
        // Ten pixels to the right change the yaw by -0.1 radians. Even with both flags off, a held
        // left button keeps Idle from running.
        if (m_flags & (AvatarFlag::kPitch | AvatarFlag::kYaw))
            m_camera.Drag({.pitch = m_flags & AvatarFlag::kPitch ? -kRadiansPerPixel * moved.y : 0,
                           .yaw = m_flags & AvatarFlag::kYaw ? -kRadiansPerPixel * moved.x : 0});
    } else if (m_rightHeld && allowZoom) {
        if (m_flags & AvatarFlag::kZoom) {
            AddZoom(kZoomPerPixel * moved.y);
            CMouseCursor::Instance().SetKind(kPointerZoom);
        }
    } else if (m_autoReturn) {
        m_camera.Idle(seconds);
    }
}

// The yaw is compared with the last reported one, not with the last check, so slow turns add up:
// at half a degree a second the third check reports. While a report waits, the noted yaw stays.
void CAvatarView::CheckTurn(float seconds)
{
    m_turnCheckSeconds += seconds;
    if (m_turnCheckSeconds < kTurnCheckSeconds)
        return;
    m_turnCheckSeconds = 0;
    if (!m_turned && std::abs(GetYaw() - m_notedYaw) > kSmallestTurn) {
        m_notedYaw = GetYaw();
        m_turned = true;
    }
}

bool CAvatarView::WasTurned()
{
    // While the left button is held the exchange is skipped, so the report is kept until the
    // release. Reading it clears it.
    return !m_leftHeld && std::exchange(m_turned, false);
}

// Drawing

Matrix43 CAvatarView::GetCameraPlacement() const
{
    // Only x and z follow the hips, so their rise and fall does not move the camera. Callers make
    // sure that there is a model.
    Matrix43 placement = m_camera.GetPlacement();
    if (m_character && (m_flags & AvatarFlag::kFollowBody)) {
        if (const VFrame* hips = GetModel()->FindFrame("Bip01"))
            placement.translation += {hips->world.translation.x, 0, hips->world.translation.z};
    }
    return placement;
}

void CAvatarView::Render()
{
    VModel* model = GetModel();
    if (!model)
        return;

    VRenderView& view = *GetAppState().mainView;
    const Matrix43 camera = GetCameraPlacement();
    const float scale = m_world.xAxis.Length();
    // The lens must stay in scope until the effects are drawn, as they share it with the model.
    const ScopedLens lens(view, camera, LensDepths(*model, m_kind, scale, camera.translation));
    if (!ShiftsModelItself())
        view.SetScreenCentre(m_centre.x, m_centre.y);

    model->UpdateTransforms(&view, scale);
    model->ApplyLight(m_light);
    model->RenderFrames(view, false);
    m_effects->Render(view);
}

std::optional<Vec2> CAvatarView::ProjectFrame(std::string_view name) const
{
    const VModel* model = GetModel();
    const VFrame* frame = model ? model->FindFrame(name) : nullptr;
    VRenderView* view = GetAppState().mainView;
    if (!frame || !view)
        return std::nullopt;
    const Matrix43 camera = GetCameraPlacement();
    const ScopedLens lens(*view, camera, LensDepths(*model, m_kind, m_world.xAxis.Length(), camera.translation));
    if (!ShiftsModelItself())
        view->SetScreenCentre(m_centre.x, m_centre.y);
    VVertex point;
    view->ProjectWorldPoint(point, frame->world.translation);
    // A point in front of the near plane has no usable screen position.
    if (point.clip & Clip::kNear)
        return std::nullopt;
    return Vec2{point.x, point.y};
}
