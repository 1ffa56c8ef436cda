// The game's own mouse pointer: its animated image at the input map's cursor and, in a round, the hot spot under it.
#pragma once

#include "app/input/input_map.h"
#include "base/process_wide.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>

class CMouseCursor;
class VSprite;

enum PointerKind : int {
    kPointerNormal,
    kPointerHover,
    kPointerPressed,
    kPointerDrag,
    kPointerScrollUp,
    kPointerScrollDown,
    kPointerZoom,
    kPointerImageCount,
    /// Only for `SetKind`: the hover image with the right-button tip beside it.
    kPointerHoverWithTip = kPointerImageCount,
};

enum class PointerMode {
    Plain, ///< No hot spots.
    Round, ///< The scene's hot spots choose the image.
    Ui,    ///< The screen chooses the image.
};

constexpr int kNoRegion = 0;
constexpr int kRegionCount = 72;

/// What lies under the pointer.
struct PointerHit {
    PointerKind kind = kPointerNormal;
    /// Empty keeps the region of the frame before.
    std::optional<int> region;
    /// Whether a button held on the region shows the pressed image rather than the drag image.
    bool leftShowsPressed = true;
    bool rightShowsPressed = false;
};

/// A spot of the screen that a round's HUD declares for the frames to come: the pointer over it reports the id, unless
/// the id is switched off, and shows the spot's image.
struct HotRegion {
    int id = kNoRegion;
    /// The spot, edges included; a round spot is the circle inscribed in it, its rim left out.
    Rect area;
    bool round = false;
    PointerKind kind = kPointerHover;
    /// Whether the right button held on the spot shows the pressed image rather than the drag image.
    bool rightShowsPressed = false;

    static constexpr HotRegion Circle(int id, Vec2 centre, float radius, PointerKind kind = kPointerHover)
    {
        return {id, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, true, kind};
    }
    bool Contains(Vec2 p) const
    {
        if (!round)
            return area.Contains(p);
        const float radius = area.width * 0.5f;
        const float dx = p.x - (area.x + radius), dy = p.y - (area.y + radius);
        return dx * dx + dy * dy < radius * radius;
    }
};

/// The round, as the pointer sees it. The HUD's declared regions are tested before the scene is asked.
// The camera dial's sectors and the screen edges are round/shot/camera_ring.h's `AimAreaAt`.
class IPointerScene {
public:
    virtual ~IPointerScene() = default;

    virtual PointerHit Classify(CMouseCursor& cursor) = 0;
    virtual bool IsQuitMenuOpen() const = 0;
    virtual bool HidesPointer() const = 0;
};

class CMouseCursor : public ProcessWide<CMouseCursor> {
public:
    /// For `MoveTo`.
    static constexpr float kAtOnce = -1.0f;

    /// Loads the images. The pointer is inactive until a screen resets it.
    CMouseCursor();
    ~CMouseCursor();

    void Reset(bool active);
    void Update(float seconds);
    void Draw() const;

    /// False freezes and hides the pointer; true gives it back where it was.
    void SetHold(bool active);
    bool IsActive() const { return m_active; }
    /// Makes the present position the one that `SetHold(true)` returns to.
    void SavePosition() { m_holdPosition = m_position; }
    /// Glides to the point; the mouse has no say until it is there.
    void MoveTo(float x, float y, float seconds = kAtOnce);
    const Vec2& GetPosition() const { return m_position; }

    void SetScreenMode(PointerMode mode) { m_mode = mode; }
    /// Shows the pointer and starts its idle time again.
    void Wake();
    PointerMode GetScreenMode() const { return m_mode; }
    void SetKind(int kind);
    PointerKind GetKind() const { return m_kind; }

    /// A disabled pointer is neither updated nor drawn.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    /// A forced pointer works even while it is held.
    void SetForced(bool forced) { m_forced = forced; }
    /// Lets the pointer vanish while the mouse rests.
    void SetIdleHiding(bool hiding) { m_idleHiding = hiding; }
    bool IsVisible() const { return m_visible; }

    // Hot spots. The scene gives the numbers their meaning.

    /// The scene must take itself away again before it goes.
    void SetScene(IPointerScene* scene) { m_scene = scene; }
    int GetRegion() const { return m_region; }
    /// The region on which the button last went down.
    int GetPressedRegion(int button) const { return m_pressedRegions.at(button); }
    /// False when the region is switched off.
    bool SetRegion(int region);
    void EnableRegion(int region, bool enabled);
    bool IsRegionEnabled(int region) const;
    /// A hit also shows the hover image.
    bool IsInRect(const Rect& area);
    /// Replaces the HUD's regions; where two overlap, the earlier one wins. At most `kRegionCount` are kept. An
    /// empty list leaves the pointer to the scene alone.
    void SetHotRegions(std::span<const HotRegion> regions);
    std::span<const HotRegion> GetHotRegions() const { return {m_hotRegions.data(), m_hotRegionCount}; }
    /// Confines the pointer in a round.
    void SetClipRect(std::optional<Rect> area) { m_clip = area; }

    /// Switching the camera dial on sends the pointer to its centre.
    void SetCameraDial(bool on);
    bool IsCameraDialOn() const { return m_cameraDial; }
    static Vec2 GetDialCentre();
    /// The scene notes a press that began on the dial. It is remembered until the next `Reset`.
    void NoteDialPress() { m_dialPress = true; }
    bool IsDialPress() const { return m_dialPress; }

    void SetItemWindowOpen(bool open) { m_itemWindowOpen = open; }
    bool IsItemWindowOpen() const { return m_itemWindowOpen; }
    /// The cup's marker on the screen, which has a hot spot around it.
    void SetHudAnchor(float x, float y) { m_hudAnchor = {x, y}; }
    const Vec2& GetHudAnchor() const { return m_hudAnchor; }

private:
    /// A strip of square frames.
    struct PointerImage {
        std::unique_ptr<VSprite> sprite;
        float width = 0, height = 0;
        int frameCount = 0;
    };

    struct Glide {
        Vec2 target, offset;
        float seconds = 0;
        float fraction = 1; ///< Of the way that is still to go.
    };

    bool IsAwake() const { return m_enabled && (m_active || m_forced); }
    void LeaveRegion();
    void Place(Vec2 position);

    void UpdateGlide(float seconds);
    void UpdateIdle(const CInputMap& input, float seconds);
    void UpdateAnimation(float seconds);
    void UpdateRegion(const CInputMap& input);
    PointerHit Classify();
    const HotRegion* HotRegionUnderPointer() const;
    PointerKind KindUnderButtons(const CInputMap& input, const PointerHit& hit) const;

    std::array<PointerImage, kPointerImageCount> m_images;
    PointerKind m_kind = kPointerNormal;
    bool m_rightButtonTip = false;
    int m_frame = 0;
    float m_frameSeconds = 0;

    Vec2 m_position{};
    Vec2 m_holdPosition{};
    std::optional<Glide> m_glide;
    std::optional<Rect> m_clip;

    PointerMode m_mode = PointerMode::Plain;
    bool m_enabled = true;
    bool m_active = false;
    bool m_forced = false;
    bool m_visible = true;
    bool m_idleHiding = false;
    float m_idleSeconds = 0;

    IPointerScene* m_scene = nullptr;
    int m_region = kNoRegion;
    std::array<int, MouseButton::kCount> m_pressedRegions{};
    std::bitset<kRegionCount> m_disabledRegions;
    std::array<HotRegion, kRegionCount> m_hotRegions{};
    size_t m_hotRegionCount = 0;
    bool m_cameraDial = false;
    bool m_dialPress = false;
    bool m_itemWindowOpen = false;
    Vec2 m_hudAnchor{};
};
