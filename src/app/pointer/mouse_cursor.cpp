/*
 * Moves, animates and draws the pointer, and works out which region it is on. Each update either
 * advances a glide, during which the mouse is not read, or reads the input map's cursor and then,
 * outside Ui mode, settles the region and the image. The declared hot regions are tried before the
 * scene, and the held buttons then have the last word on the image. Drawing only reads what the
 * update left behind. The position is kept both here and in the input map, so code that moves the
 * pointer has to change the two together.
 */
#include "app/pointer/mouse_cursor.h"

#include "app/app_state.h"
#include "base/format.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

constexpr float kCellSize = 32.0f;
/// One pass over an image's frames.
constexpr float kAnimationSeconds = 0.35f;
constexpr float kSecondsUntilHidden = 3.0f;
constexpr Vec2 kTipOffset{2, 12};

constexpr float kDialShareOfWidth = 0.65f;
constexpr float kDialAboveBottom = 150.0f;
constexpr float kSecondsToDial = 0.13f;

struct PointerLook {
    std::string_view suffix;
    float raise = 0; ///< Pixels by which the image is drawn above the pointer.
};

// PointerKind indexes this table and the loaded images, so the entries must keep the order of that
// enum.
constexpr PointerLook kLooks[kPointerImageCount] = {{"1"}, {"2"}, {"3"}, {"4"}, {"_up", 4}, {"_down", 28}, {"_zoom"}};

bool IsMouseAtRest(const CInputMap& input)
{
    for (int button = 0; button < MouseButton::kCount; ++button) {
        if (input.GetMouseButton(button) != kButtonUp)
            return false;
    }
    return input.GetMouseDelta().IsNearZero();
}

} // namespace

CMouseCursor::CMouseCursor()
{
    for (int kind = 0; kind < kPointerImageCount; ++kind) {
        PointerImage& image = m_images[kind];
        image.sprite = Resources().CreateSprite(FormatText("[s_pointer%s.png", kLooks[kind].suffix));
        // An image that failed to load keeps a frame count of 0, which the animation and the
        // drawing both check for.
        if (!image.sprite)
            continue;
        image.width = static_cast<float>(image.sprite->ImageWidth());
        image.height = static_cast<float>(image.sprite->ImageHeight());
        // The frames lie side by side, so a strip 128 pixels wide has 4.
        image.frameCount = static_cast<int>(image.width / kCellSize);
    }
    Reset(false);
}

CMouseCursor::~CMouseCursor() = default;

// The mode, the scene, the clip rectangle, the declared hot regions and the enabled and
// idle-hiding switches outlast a reset.
void CMouseCursor::Reset(bool active)
{
    Place(CInputMap::GetCursorHome());
    // Without this, the next SetHold(true) would return to a position from before the reset.
    SavePosition();
    Wake();
    LeaveRegion();
    m_active = active;
    m_forced = m_dialPress = m_cameraDial = m_itemWindowOpen = m_rightButtonTip = false;
    m_frameSeconds = 0;
    m_glide.reset();
    m_pressedRegions.fill(kNoRegion);
    m_disabledRegions.reset();
}

void CMouseCursor::Wake()
{
    m_visible = true;
    m_idleSeconds = 0;
}

void CMouseCursor::LeaveRegion()
{
    m_region = kNoRegion;
    m_kind = kPointerNormal;
}

// The input map's cursor has to move too, since the next update reads the position back from
// there.
void CMouseCursor::Place(Vec2 position)
{
    m_position = position;
    CInputMap::Instance().SetCursor(position.x, position.y);
}

// Requests

void CMouseCursor::SetHold(bool active)
{
    m_active = active;
    if (active) {
        Place(m_holdPosition);
        Wake();
        m_kind = kPointerNormal;
    } else {
        // Saved on release, so that taking hold again can undo whatever the mouse did in between.
        SavePosition();
        LeaveRegion();
    }
}

void CMouseCursor::MoveTo(float x, float y, float seconds)
{
    const Vec2 target{x, y};
    Wake();
    LeaveRegion();
    // A time of 0 still makes a glide, which arrives at the next update; only a negative time
    // moves the pointer at once.
    if (seconds < 0)
        Place(target);
    else
        m_glide = Glide{.target = target, .offset = m_position - target, .seconds = seconds};
}

Vec2 CMouseCursor::GetDialCentre()
{
    // On a screen of 800 by 600 this is (520, 450).
    return {kDialShareOfWidth * GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight() - kDialAboveBottom};
}

void CMouseCursor::SetCameraDial(bool on)
{
    m_cameraDial = on;
    if (on)
        MoveTo(GetDialCentre().x, GetDialCentre().y, kSecondsToDial);
}

void CMouseCursor::SetKind(int kind)
{
    // kPointerHoverWithTip equals the image count and must never reach m_kind, which is an array
    // index. It is split into the hover image and the tip flag, and negative kinds become the
    // normal one.
    m_rightButtonTip = kind >= kPointerHoverWithTip;
    m_kind = m_rightButtonTip ? kPointerHover : static_cast<PointerKind>(std::max<int>(kind, kPointerNormal));
}

bool CMouseCursor::IsRegionEnabled(int region) const
{
    // Ids run from 0 to 71. The range is tested first because the bitset's index operator does not
    // check it.
    return region >= 0 && region < kRegionCount && !m_disabledRegions[region];
}

void CMouseCursor::EnableRegion(int region, bool enabled)
{
    if (region >= 0 && region < kRegionCount)
        m_disabledRegions.set(static_cast<size_t>(region), !enabled);
}

void CMouseCursor::SetHotRegions(std::span<const HotRegion> regions)
{
    // Regions beyond the array's capacity are dropped from the end of the list.
    m_hotRegionCount = std::min(regions.size(), m_hotRegions.size());
    std::copy_n(regions.begin(), m_hotRegionCount, m_hotRegions.begin());
}

const HotRegion* CMouseCursor::HotRegionUnderPointer() const
{
    for (const HotRegion& hot : GetHotRegions()) {
        if (IsRegionEnabled(hot.id) && hot.Contains(m_position))
            return &hot;
    }
    return nullptr;
}

bool CMouseCursor::SetRegion(int region)
{
    // A refusal leaves the current region as it was.
    if (!IsRegionEnabled(region))
        return false;
    m_region = region;
    return true;
}

bool CMouseCursor::IsInRect(const Rect& area)
{
    if (m_scene && m_scene->IsQuitMenuOpen())
        return false;
    // The edges do not count as inside here, whereas a rectangular HotRegion includes them.
    const bool inside =
        m_position.x > area.x && m_position.x < area.Right() && m_position.y > area.y && m_position.y < area.Bottom();
    if (inside)
        m_kind = kPointerHover;
    return inside;
}

// The frame

void CMouseCursor::Update(float seconds)
{
    if (!IsAwake())
        return;
    if (m_glide) {
        UpdateGlide(seconds);
        return;
    }

    const CInputMap& input = CInputMap::Instance();
    UpdateIdle(input, seconds);
    UpdateAnimation(seconds);
    m_position = input.GetCursorPosition();
    // In Ui mode the image set through SetKind has to survive the update, so nothing is
    // classified.
    if (m_mode != PointerMode::Ui)
        UpdateRegion(input);
}

void CMouseCursor::UpdateGlide(float seconds)
{
    Glide& glide = *m_glide;
    // The fraction runs from 1 down to 0: a glide of 0.2 seconds updated with 0.05 goes to 0.75. A
    // duration of 0 ends at once instead of dividing by zero.
    glide.fraction = glide.seconds > 0 ? std::max(glide.fraction - seconds / glide.seconds, 0.0f) : 0;
    Place(glide.target + glide.offset * glide.fraction);
    if (glide.fraction == 0) {
        // The end of the glide becomes the place that SetHold(true) returns to.
        SavePosition();
        m_glide.reset();
    }
}

void CMouseCursor::UpdateIdle(const CInputMap& input, float seconds)
{
    // With idle hiding off, this runs on every such update, so a pointer that was hidden shows
    // again.
    if (!m_idleHiding || !IsMouseAtRest(input)) {
        Wake();
        return;
    }
    m_idleSeconds += seconds;
    if (m_idleSeconds > kSecondsUntilHidden)
        m_visible = false;
}

void CMouseCursor::UpdateAnimation(float seconds)
{
    const int frameCount = m_images[m_kind].frameCount;
    if (frameCount == 0)
        return;
    const float secondsPerFrame = kAnimationSeconds / static_cast<float>(frameCount);
    m_frameSeconds += seconds;
    if (m_frameSeconds > secondsPerFrame) {
        // The excess is carried over to keep the pace even. With 7 frames each lasts 0.05 seconds,
        // and one update advances by one frame at most.
        m_frameSeconds -= secondsPerFrame;
        m_frame = (m_frame + 1) % frameCount;
    }
}

void CMouseCursor::UpdateRegion(const CInputMap& input)
{
    PointerHit hit;
    // A hidden pointer is not classified; it keeps its region and image, and the hit keeps its
    // default values.
    if (m_visible) {
        hit = Classify();
        m_kind = hit.kind;
        m_region = hit.region.value_or(m_region);
    }
    // Catches a region that was switched off while the pointer was on it, before a press can be
    // recorded for it.
    if (!IsRegionEnabled(m_region))
        LeaveRegion();

    // Must come before KindUnderButtons, which compares these regions with the current one.
    for (int button = 0; button < MouseButton::kCount; ++button) {
        if (input.GetMouseButton(button) == kButtonPressed)
            m_pressedRegions[button] = m_region;
    }
    m_kind = KindUnderButtons(input, hit);
}

PointerHit CMouseCursor::Classify()
{
    if (m_mode != PointerMode::Round || (m_scene && m_scene->IsQuitMenuOpen()))
        return {};
    // Confined before the hit test, so that the regions are tested against the corrected position.
    if (m_clip) {
        Place({std::min(std::max(m_position.x, m_clip->x), m_clip->Right()),
               std::min(std::max(m_position.y, m_clip->y), m_clip->Bottom())});
    }
    if (const HotRegion* hot = HotRegionUnderPointer())
        return {.kind = hot->kind, .region = hot->id, .rightShowsPressed = hot->rightShowsPressed};
    if (m_scene)
        return m_scene->Classify(*this);
    // An explicit kNoRegion clears the region, while the empty result below keeps that of the
    // frame before.
    if (m_hotRegionCount > 0)
        return {.region = kNoRegion};
    return {};
}

PointerKind CMouseCursor::KindUnderButtons(const CInputMap& input, const PointerHit& hit) const
{
    if (m_kind == kPointerNormal) {
        // A left button held without moving from where it went down is not yet a drag.
        const bool dragging = input.GetMouseButton(MouseButton::kLeft) == kButtonHeld &&
                              m_position != input.GetPressPosition(MouseButton::kLeft);
        return dragging ? kPointerDrag : kPointerNormal;
    }
    // The scroll, zoom and other special images are shown whatever the buttons do.
    if (m_kind != kPointerHover)
        return m_kind;

    // The left button is looked at first and decides alone when both are down.
    for (const int button : {MouseButton::kLeft, MouseButton::kRight}) {
        if (input.GetMouseButton(button) == kButtonUp)
            continue;
        // A press that began on another region does not act on this one. A dial press is exempt,
        // since it may cross regions.
        if (m_pressedRegions[button] != m_region && !m_dialPress)
            return kPointerNormal;
        const bool showsPressed = button == MouseButton::kLeft ? hit.leftShowsPressed : hit.rightShowsPressed;
        return showsPressed ? kPointerPressed : kPointerDrag;
    }
    return kPointerHover;
}

void CMouseCursor::Draw() const
{
    if (!IsAwake() || !m_visible || (m_mode == PointerMode::Round && m_scene && m_scene->HidesPointer()))
        return;

    const PointerImage& image = m_images[m_kind];
    if (image.sprite) {
        // The size of one frame in texture coordinates: 0.25 across for a strip of 128 pixels, so
        // frame 3 starts at 0.75.
        const Vec2 cell{kCellSize / image.width, kCellSize / image.height};
        // The frame may have been counted on an image that has more of them.
        const auto frame = static_cast<float>(m_frame % std::max(image.frameCount, 1));
        image.sprite->Draw(*GetAppState().mainView, {frame * cell.x, 0, cell.x, cell.y},
                           {m_position.x, m_position.y - kLooks[m_kind].raise, kCellSize, kCellSize},
                           Prim::kClampUV | Prim::kNearest);
    }
    // Drawn even when the pointer's own image is absent.
    if (m_rightButtonTip)
        GetAppHost().DrawPointerTip(m_position.x + kTipOffset.x, m_position.y + kTipOffset.y);
}
