// The readouts of the round's screen: the numbers and small pictures around the power gauge, over the cup, in the
// middle of the screen after a shot, and on the players' boxes. Each is made with the round it shows, and reads it by
// itself each frame.
// Their rules (which text, which picture, which colour, where) are free functions, so that they can be checked with no
// picture; the widgets keep the small state machines by which they fade and slide, and draw.
#pragma once

#include "round/data/yards.h"
#include "round/hud/hud_readout.h"
#include "round/widgets/sprite_atlas.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CGameInfo;
class CHudHoleStart;
class VSprite;
struct PlayerRoundRecord;

/// Metres are yards times this.
constexpr float kMetresPerYard = 0.9144f;
/// Yards between two points over the ground, heights left out.
float FlatYards(const Vec3& from, const Vec3& to);

// The readouts' rules.

/// The cup readout's text and the x offset by which it sits beside the cup.
struct CupDistanceText {
    std::string text;
    float offset = 0;
};
CupDistanceText FormatCupDistance(float yards);

/// The height readout's text and picture: 0 low ("[top_hole_l.jpg"), 1 middle, 2 high, and the text's rise.
struct TopHoleLook {
    std::string text;
    int picture = 0;
    float rise = 0;
};
TopHoleLook ComposeTopHole(float metres);

/// One distance after a shot: the whole yards, and the hundredths with the yard sign.
struct SplitYards {
    std::string whole;
    std::string hundredths;
};
SplitYards SplitYardsText(float yards, bool zeroHundredths);

/// The lie's picture by the ground's surface kind.
std::string_view LieName(uint8_t surface);

struct ColouredText {
    std::string text;
    uint32_t colour = 0;
};
/// The wind strength readout: by the item in use, the mode, and whether the ball or the eye is in a wind zone.
ColouredText ComposeWindMeters(uint32_t armedItem, bool hiddenMode, bool inZone, float strength);
/// The shot clock's seconds: the room's limit in ms (0: none) and what is left of the document's.
std::string ComposeShotSeconds(uint32_t roomLimitMs, uint32_t leftMs);

/// The grade names of the swing: main and secondary, empty where none is shown.
struct GradeNames {
    std::string_view main;
    std::string_view secondary;
};
/// Grade below 0: nothing; `shotFlags` of the ball state.
GradeNames ComposeImpactGrade(int32_t grade, uint32_t shotFlags, bool powerShotArmed, bool superFlag);

/// A marker on the power gauge: where its text sits and the yards it reads.
struct CalipersReading {
    float textX = 0;
    float yards = 0;
};
CalipersReading ReadCalipers(float markerX, float clubYards);
/// The marker's x while the cursor drags it, or the gauge's start (no marker).
float CalipersMarkerX(bool dragging, float cursorX);

/// The Zel battle extra stage's leader: whether a player at `distance` yards, who took `timeMs`, now leads one at
/// `leaderDistance` who took `leaderTimeMs`.
bool TakesTheLead(float distance, uint32_t timeMs, float leaderDistance, uint32_t leaderTimeMs);

// The widgets. Each `Draw()` draws into the main view; `Draw(view)` into any.

/// The yards to the cup in large red figures: it fades in at the middle of the screen, holds, and slides to the cup.
class CHudBigReadout : public CHudReadout {
public:
    enum State : int { kAtCup = 0, kSliding = 1, kFadingIn = 2, kFadingOut = 3, kHolding = 4, kOff = 5 };

    CHudBigReadout(RoundDocument& round, const AppServices& services);

    void Refresh() override;
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);
    void ShowAtTop();
    virtual void Relayout();

    State GetState() const { return m_state; }
    float Alpha() const { return m_alpha; }
    float Mix() const { return m_mix; }
    const std::string& Text() const { return m_text; }
    float Offset() const { return m_offset; }

private:
    float m_yards = 0;
    State m_state = kAtCup;
    float m_timer = 0;
    float m_mix = 1;
    float m_centreX = 0, m_centreY = 0;
    float m_x = 0, m_y = 0, m_scale = 0.5f;
    float m_alpha = 255;
    float m_offset = -20;
};

/// The cup's height over the ball's ground, with its picture, drawn at the cup; it owns the yards readout.
class CHudTopHole : public CHudReadout {
public:
    CHudTopHole(RoundDocument& round, const AppServices& services);
    ~CHudTopHole() override;

    void Refresh() override;
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);
    void GetAnchor(int& x, int& y) const override;

    CHudBigReadout& Readout() { return m_readout; }
    float Metres() const { return m_metres; }

private:
    float m_anchorX = 0, m_anchorY = 0;
    float m_metres = 0;
    int m_picture = 0;
    std::array<std::unique_ptr<VSprite>, 3> m_pictures;
    CHudBigReadout m_readout;
};

/// After a shot: the carry and the distance left, and the lie's picture, fading and sliding in.
class CHudLie : public CHudReadout {
public:
    CHudLie(RoundDocument& round, const AppServices& services);

    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    float LieAlpha() const { return m_lieAlpha; }
    float CarryAlpha() const { return m_carryAlpha; }
    float RemainingAlpha() const { return m_remainingAlpha; }
    float Carry() const { return m_carry; }
    float Remaining() const { return m_remaining; }
    const std::string& Lie() const { return m_lie; }

private:
    void ComputeDistances();
    void DrawNumber(VRenderView& view, float value, float dotX, float y, uint32_t rgb, bool zeroHundredths);

    float m_timer = 0;
    float m_lieAlpha = 0, m_carryAlpha = 0, m_remainingAlpha = 0;
    float m_carry = 0, m_remaining = 0;
    CSpriteAtlas m_ground;
    CSpriteAtlas m_labels;
    std::string m_lie;
};

/// The wind's strength, in the bottom right corner.
class CHudWindMeters : public CHudReadout {
public:
    CHudWindMeters(RoundDocument& round, const AppServices& services);
    void Draw() override;
    void Draw(VRenderView& view);
};

/// The seconds of the shot clock.
class CHudBarText : public CHudReadout {
public:
    CHudBarText(RoundDocument& round, const AppServices& services);
    void Draw() override;
    void Draw(VRenderView& view);
};

/// The time-outs the current player has left, shown for a moment after one.
class CHudTimeoutsLeft : public CHudReadout {
public:
    enum State : int { kFadingIn = 0, kFadingOut = 1, kHolding = 2, kHidden = 3 };

    CHudTimeoutsLeft(RoundDocument& round, const AppServices& services);

    void Refresh() override;
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    State GetState() const { return m_state; }
    float Alpha() const { return m_alpha; }

private:
    State m_state = kHidden;
    float m_alpha = 0;
    float m_timer = 0;
};

/// The yards to the landing spot and half of them, under the power gauge. Its owner sets the point.
class CHudGaugeDistance : public CHudReadout {
public:
    CHudGaugeDistance(RoundDocument& round, const AppServices& services);
    void Draw() override;
    void Draw(VRenderView& view);

    Vec3 point;
};

/// The current club's figure.
class CHudClubIcon : public CHudReadout {
public:
    CHudClubIcon(RoundDocument& round, const AppServices& services);
    void Draw() override;
    void Draw(VRenderView& view);
};

/// The swing's grade over the gauge, fading out.
class CHudImpactGrade : public CHudReadout {
public:
    CHudImpactGrade(RoundDocument& round, const AppServices& services);

    void ShowFull();
    /// The grade of the struck shot, with the names of its special shot.
    void ShowGrade(uint32_t shotFlags);
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    bool Shown() const { return m_shown; }
    float Alpha() const { return m_alpha; }
    float X() const { return m_x; }
    std::string_view Main() const { return m_main; }
    std::string_view Secondary() const { return m_secondary; }

private:
    bool m_shown = false;
    float m_alpha = 0;
    float m_x = 0;
    CSpriteAtlas m_atlas;
    std::string_view m_main, m_secondary;
};

/// A player's strokes on a box of the players' panel, and in a Zel battle the player's Zel and its change.
class CHudSkinsCoins : public CHudReadout {
public:
    CHudSkinsCoins(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CHudSkinsCoins() override;

    void StartChange();
    void Update(float seconds) override;
    void DrawPlayer(float x, float y, uint8_t seat);
    void DrawPlayer(VRenderView& view, float x, float y, uint8_t seat);

    int Steps() const { return m_steps; }
    int AnimationAlpha() const { return m_animationAlpha; }

private:
    CGameInfo* m_game; ///< Null without one.
    std::unique_ptr<VSprite> m_coin;
    int m_animationAlpha = 0;
    int m_steps = 0;
    float m_stepTimer = 0;
    FontTarget m_red, m_blue, m_grey;
};

/// A marker that the player drags along the power gauge, with the yards at that power.
class CHudCalipers : public CHudReadout {
public:
    CHudCalipers(RoundDocument& round, const AppServices& services);
    ~CHudCalipers() override;

    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

private:
    std::unique_ptr<VSprite> m_picture;
};

/// The result of a Zel battle hole: won, lost or drawn, with the Zel won.
class CHudSkinsResult : public CHudReadout {
public:
    enum State : int { kIdle = 0, kHolding = 1, kFading = 2 };

    CHudSkinsResult(RoundDocument& round, const AppServices& services);
    ~CHudSkinsResult() override;

    void Show(int32_t result, int32_t amount);
    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    State GetState() const { return m_state; }
    int FirstPicture() const { return m_first; }
    int SecondPicture() const { return m_second; }

private:
    std::array<std::unique_ptr<VSprite>, 7> m_pictures;
    int m_first = -1, m_second = -1;
    int32_t m_amount = 0, m_result = 0;
    float m_alpha = 0;
    float m_hold = 2.0f;
    State m_state = kIdle;
};

/// In a Zel battle's extra stage: each player's distance to the cup and shot time, and who leads.
class CHudPlayerPanel : public CHudReadout {
public:
    static constexpr uint8_t kNoLeader = 255;

    CHudPlayerPanel(RoundDocument& round, const AppServices& services);

    void SetTime(uint32_t shotTimeMs);
    void Measure();
    void Draw() override;
    void Draw(VRenderView& view);

    uint8_t Leader() const { return m_leader; }
    float Distance(uint8_t seat) const { return m_distances.at(seat); }

private:
    std::array<uint32_t, 4> m_times{};
    std::array<float, 4> m_distances{-1, -1, -1, -1};
    uint8_t m_leader = kNoLeader;
    CSpriteAtlas m_seats;
};

/// The round's Zel gains and the items received, on the score board.
class CHudRewards : public CHudReadout {
public:
    struct Figures {
        int32_t currency = 0, bonus = 0, eventBonus = 0, itemReward = 0, total = 0;
    };

    CHudRewards(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CHudRewards() override;

    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    const Figures& GetFigures() const { return m_figures; }
    /// The bonus of an event: what the rate adds to currency and bonus together.
    static int32_t EventBonus(int32_t currency, int32_t bonus, float rate);
    /// The picture of an item's icon by the item's table; empty when the table has none.
    static std::string IconName(uint32_t itemId, std::string_view icon);

private:
    const VSprite* IconOf(uint32_t itemId);

    CGameInfo* m_game; ///< Null without one.
    std::unique_ptr<VSprite> m_background;
    float m_timer = 0;
    Figures m_figures;
    std::map<uint32_t, std::unique_ptr<VSprite>> m_icons;
};

/// Five readouts that the screen keeps together: top hole, lie, hole start, impact grade and time-outs left.
class CHudWidgetGroup {
public:
    CHudWidgetGroup(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CHudWidgetGroup();
    CHudWidgetGroup(const CHudWidgetGroup&) = delete;
    CHudWidgetGroup& operator=(const CHudWidgetGroup&) = delete;

    void Update(float seconds);
    void Draw();
    void Draw(VRenderView& view);
    void OnScreenResized();

    CHudTopHole& TopHole() { return *m_topHole; }
    CHudLie& Lie() { return *m_lie; }
    CHudHoleStart& HoleStart() { return *m_holeStart; }
    CHudImpactGrade& ImpactGrade() { return *m_impactGrade; }
    CHudTimeoutsLeft& TimeoutsLeft() { return *m_timeoutsLeft; }

    bool showTopHole = false;
    bool showLie = false;
    bool showImpactGrade = true;
    bool showTimeoutsLeft = true;

private:
    const RoundDocument& m_round;
    std::unique_ptr<CHudTopHole> m_topHole;
    std::unique_ptr<CHudLie> m_lie;
    std::unique_ptr<CHudHoleStart> m_holeStart;
    std::unique_ptr<CHudImpactGrade> m_impactGrade;
    std::unique_ptr<CHudTimeoutsLeft> m_timeoutsLeft;
};
