// The players' boxes in the top corners of the round's screen: one per player of the room, with the player's number
// badge, character picture, name, strokes, special gauge and hole-out or give-up stamp, and the player's records of the
// round while the pointer rests on the box. In match play the two sides have a box each.
#pragma once

#include "app/pointer/mouse_cursor.h"
#include "engine/core/draw2d/rect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CGameInfo;
class CMouseCursor;
struct AppServices;
class CHudSkinsCoins;
class RoundDocument;
class CSpriteAtlas;
class VDib;
class VFontBase;
class VRenderView;
class VSprite;

class CPlayerInfoPanel {
public:
    static constexpr int kSlots = 4;
    static constexpr float kBoxWidth = 120;
    enum State : int { kShown = 0, kHidden = 1, kFadingIn = 2, kSlidingOut = 3 };

    CPlayerInfoPanel(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CPlayerInfoPanel();
    CPlayerInfoPanel(const CPlayerInfoPanel&) = delete;
    CPlayerInfoPanel& operator=(const CPlayerInfoPanel&) = delete;

    void Update(float seconds);
    void Draw();
    void Draw(VRenderView& view);

    void ShowAtOnce();
    void FadeIn();
    void HideAtOnce();
    /// The character pictures of the room's slots afresh.
    void ReloadPictures();
    void RestartStrokesFade();
    void Relayout();

    /// Where the box of a room slot is; none for a slot without a box, in a match, or while the panel is hidden.
    std::optional<Rect> BoxOf(int slot) const;
    /// The pointer's spots over the panel, each box's special gauge before the box itself; in a match each side's
    /// gauge and each member's row. None while the panel is hidden.
    void DeclareHotSpots(const std::function<void(const HotRegion&)>& add) const;
    /// The gauge segments of a held value: the pixel width of each of the three, 0 from the first that is empty.
    static std::array<float, 3> GaugeSegments(float value);
    /// The stamp of a player: none, "HoleOut" or "GiveUp".
    static const char* StampOf(uint32_t playerState, int strokes, int par, bool current, uint32_t stateBits);

    State GetState() const { return m_state; }
    uint8_t Alpha() const { return m_alpha; }
    float LeftX() const { return m_leftX; }
    float RightX() const { return m_rightX; }

private:
    bool SlotHasBox(int slot) const;
    float ColumnX(int slot) const;
    float TopOf(int slot) const;
    void DrawSlot(VRenderView& view, int slot, uint32_t colour);
    void DrawSide(VRenderView& view, int side, uint32_t colour);
    void DrawGauge(VRenderView& view, float value, int slot, float top, uint32_t alpha);
    void DrawRecords(VRenderView& view, int slot, float top, uint32_t colour);

    /// Whether the pointer is over the box of the slot.
    bool PointsAt(int slot) const;

    CGameInfo* m_game;             ///< Null without one.
    const CMouseCursor* m_pointer; ///< Null without one.
    RoundDocument& m_round;
    std::unique_ptr<CHudSkinsCoins> m_strokes;
    std::unique_ptr<VSprite> m_box, m_gaugeDot, m_badges, m_recordLeft, m_recordRight;
    std::unique_ptr<CSpriteAtlas> m_stamps;
    std::array<const VDib*, kSlots> m_pictures{};
    VFontBase* m_font = nullptr;
    float m_boxHeight = 64;
    float m_leftX = -kBoxWidth, m_rightX = 0;
    State m_state = kHidden;
    float m_clock = 1;
    uint8_t m_alpha = 255;
    uint32_t m_lastStateBits = 0;
};
