// The shot bonus panel at the bottom right of the round's screen: after each shot it lists the bonuses the shot
// earned as picture cells that appear while the ball is replayed, counts each into the Zel or the bonus readout with a
// counting sound once the ball rests, lets the failed ones float away, and shows what the other players receive. What
// a shot earns is decided by EvaluateShot; the panel gathers the facts, writes the totals and shows them.
#pragma once

#include "round/hud/hud_readout.h"
#include "round/scoring/shot_bonus.h"

#include <array>
#include <memory>
#include <string_view>

class CBallState;
class CCourseCollision;
class VSprite;

class CHudShotBonus : public CHudReadout {
public:
    /// Panel flags.
    enum Flag : int {
        kEvaluated = 0x1,
        kRestarted = 0x2,
        kSettled = 0x4,  ///< Every candidate revealed and every slide done.
        kResolved = 0x8, ///< Outcomes given; the side displays run.
        kFinished = 0x10,
    };
    /// Cell states.
    enum State : int {
        kCandidate = 1,
        kAppearing = 2,
        kSettling = 4,
        kShown = 8,
        kCounting = 16,
        kCounted = 32,
        kFading = 64,
        kGone = 128,
        kHidden = 256,
        kDone = 8192,
    };
    /// Readout states.
    enum ReadoutState : int { kPop = 2, kShrink = 4, kRest = 8 };

    struct Cell {
        int state = kCandidate;
        bool sliding = false;
        int amount = 0;
        int row = -1;
        float timer = 0;
        float y = 0, targetY = 0;
        float u = 0, v = 0;
        float alpha = 0;
    };
    struct Readout {
        int state = kRest;
        int shown = 0;
        float timer = 0;
        float y = 0;
        float v = 0;
        int start = 0;   ///< The player's figure when the shot began.
        int counted = 0; ///< The start plus everything counted in.
    };

    /// Reads the ball and the collision of the round's world unless given others.
    CHudShotBonus(RoundDocument& round, const AppServices& services, CBallState* ball = nullptr,
                  CCourseCollision* world = nullptr);
    ~CHudShotBonus() override;

    /// Places the readouts and the side displays' targets for the view's size.
    void Layout();
    /// A new turn: the readouts start from the current player's figures and every cell is a candidate.
    void BeginShot();
    /// Decides the shot's bonuses and writes them into the records (not in the special-shot practice).
    void Evaluate(bool holeEnded);
    /// Shows the same evaluation again from its first reveal.
    void Restart();
    /// Jumps to the final readouts.
    void SkipToEnd();
    /// After a hole: the settlement of match and ladder play, the readouts' refresh in a Zel battle.
    void SettleHole();
    bool IsFinished() const { return m_flags & kFinished; }

    void Update(float seconds) override;
    void Draw() override;
    void Draw(VRenderView& view);

    int Flags() const { return m_flags; }
    const Cell& CellOf(ShotBonusKind kind) const { return m_cells[static_cast<size_t>(kind)]; }
    const Readout& ReadoutOf(int index) const { return m_readouts.at(static_cast<size_t>(index)); }
    int ZelTotal() const { return m_zel; }
    int BonusTotal() const { return m_bonus; }
    /// Room for "x" and any int.
    using NumberText = std::array<char, 16>;
    /// The cell's text: its amount, "x" and the factor for the multipliers, "?" for a gift not yet known.
    std::string_view CellText(ShotBonusKind kind, NumberText& text) const;
    static std::string_view Number(int value, NumberText& text);
    /// The digit width of the readouts by the larger value shown.
    static float DigitWidth(int largest);
    /// The screen's y of a row.
    float RowY(int row) const;

private:
    Cell& At(ShotBonusKind kind) { return m_cells[static_cast<size_t>(kind)]; }
    void ResetCells(int flags, int state);
    void TakeCells(const BonusCells& cells);
    void StartReadouts(int zel, int bonus);
    void StopCounting();

    void Track(bool flying);
    void CheckCells(bool flying, bool atRest);
    void RevealCell(ShotBonusKind kind);
    void ResolveCell(ShotBonusKind kind, bool success);
    void AnimateCells(float seconds);
    void CountIn(ShotBonusKind kind, float seconds);
    int CountedValue(ShotBonusKind kind, int readout) const;
    void Settle(bool atRest);
    void CheckFinished(bool atRest, float seconds);
    bool InResultState() const;
    bool ShotHoled() const;
    bool ShotOutOfPlay() const;
    bool TowardsPin() const;

    void DrawSideDisplays(VRenderView& view);

    CBallState& m_ball;
    CCourseCollision& m_world;
    std::unique_ptr<VSprite> m_sheet;
    int m_flags = 0;
    std::string_view m_sound;
    int m_zel = 0, m_bonus = 0;
    int m_preDoubleZel = 0, m_preDoubleBonus = 0;
    std::array<Readout, 2> m_readouts{};
    std::array<Cell, kShotBonusKinds> m_cells{};
    Vec3 m_startToPin;
    int m_overPar = 0;
    int m_strokes = 0, m_par = 0;
    int m_clubKind = 0;
    float m_clubYards = 0;
    float m_startYards = 0;
    float m_carryYards = 0;
    float m_pinYards = 0;
    bool m_quadrupleChip = false;
    int m_nextRow = 0;
    int m_lastSample = 0;
    float m_originX = 0, m_originY = 0;
    std::array<std::array<float, 8>, 2> m_targets{};
    std::array<float, 4> m_sideTimers{};
    float m_finishTimer = 0;
    int m_sideDisplays = 0;
    std::array<int, 4> m_courseBonus{};
    int m_bounces = 0;
    int m_lastBounce = -1;
};
