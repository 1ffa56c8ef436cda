// The strip of the shown player's eight item slots ("FrMatchItems") under the end-of-hole scorecard of a ladder
// round. Each showing after it was armed waits, then stamps one slot with an eight-frame animation and a sound. The
// score boards actor makes it from the layout form "items" and arms it whenever it hides it.
#pragma once

#include "gamedata/basics/item_id.h"
#include "round/sim/round_world.h"
#include "round/widgets/sprite_atlas.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <map>
#include <memory>

class CGameInfo;
class FrArea;
class VSprite;

class FrMatchItems : public FrForm, private HeldRound {
    DECLARE_CLASS(FrMatchItems, FrForm);

public:
    /// The item whose slot the stamp marks.
    static constexpr ItemTypeId kMarkedItem = 0x1800000D;
    static constexpr float kWaitClock = -3.0f;
    static constexpr int kStampCells = 8;

    /// Shows `round`, which outlives it.
    FrMatchItems(CGameInfo& game, RoundDocument& round);
    ~FrMatchItems() override;

    /// The next showing stamps again.
    void Arm();
    bool IsAnimating() const { return m_animating; }
    int GetCurrentCell() const { return m_cell; }
    Vec2 GetOrigin() const { return m_origin; }

protected:
    void OnOpen() override;

private:
    void DrawItems();
    VSprite* Picture(ItemTypeId id);

    CGameInfo& m_game;
    std::map<ItemTypeId, std::unique_ptr<VSprite>> m_icons;
    std::unique_ptr<VSprite> m_marked; ///< Made once, on the first drawing.
    bool m_markedTried = false;
    Vec2 m_origin{};
    WindowRef<FrArea> m_view;
    std::unique_ptr<CSpriteAtlas> m_stamps;
    bool m_animating = false, m_soundPending = false;
    int m_cell = 0;
    float m_clock = kWaitClock;
};
