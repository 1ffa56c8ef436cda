// The banner that opens every turn: the course, the hole and its par in the upper middle of the screen, the standing
// under it, on the first hole the completion and score-event panels, and in a Zel battle the pot and its multiplier.
// After a few seconds it moves and shrinks into the top left corner, where it stays dimmed for the rest of the turn.
#pragma once

#include "round/hud/hud_readout.h"
#include "round/widgets/sprite_atlas.h"

#include <array>
#include <cstdint>
#include <memory>

class CGameInfo;
class VSprite;

class CHudHoleStart : public CHudReadout {
public:
    enum State : int { kShowing = 0, kMoving = 1, kDimming = 2, kInCorner = 3, kBlinking = 4 };

    /// One line of the banner, moving from the middle into the corner.
    struct BannerItem {
        float startX = 0, startY = 0, endX = 0, endY = 0;
        float x = 0, y = 0, scale = 1;
    };

    static constexpr float kCornerAlpha = 178.5f;

    /// With the game mode of the moment: the Zel battle's pictures only in its rounds.
    CHudHoleStart(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CHudHoleStart() override;

    void Refresh() override;
    void ShowSmall();
    void Blink();
    void Relayout();
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    State GetState() const { return m_state; }
    float AlphaA() const { return m_alphaA; }
    float AlphaB() const { return m_alphaB; }
    const BannerItem& Item(int i) const { return m_items.at(static_cast<size_t>(i)); }
    uint8_t LeadingSeat() const { return m_leadingSeat; }
    int StampFrame() const { return m_stampFrame; }
    /// How long the banner stays at full size on this hole.
    float HoldSeconds() const;

private:
    void DrawItems(VRenderView& view);
    void DrawPanels(VRenderView& view);
    void DrawStanding(VRenderView& view, float w);

    CGameInfo* m_game; ///< Null without one.
    std::array<BannerItem, 3> m_items;
    float m_alphaA = 0, m_alphaB = 0;
    float m_timer = 0;
    int m_blinks = 0;
    State m_state = kInCorner;
    CSpriteAtlas m_names, m_hole, m_standing, m_seats;
    std::unique_ptr<CSpriteAtlas> m_emoticons;
    std::unique_ptr<VSprite> m_complete, m_scoreEvent;
    std::array<std::unique_ptr<VSprite>, 7> m_zelPictures;
    uint8_t m_leadingSeat = 0;
    int m_stampFrame = 0;
    bool m_zelBattle = false;
};
