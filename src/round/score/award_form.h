// The award form ("FrAwardForm"): the result panel at the end of a round of up to four players. One row per player in
// result order with place, nickname, score and Zel; beside each an experience bar that counts the round's gain in,
// with its level picture and a level-up picture; the win, loss or draw pictures of a match, a Zel battle or the
// ladder; and the ladder points. The score boards actor opens it from the layout form "award".
#pragma once

#include "round/score/award_rules.h"
#include "round/sim/round_world.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <string>

class CGameInfo;
class CWaveSoundTable;
class FrArea;
class FrGaugeBar;
class FrListBox;
class FrStatic;
struct FrListItem;

class FrAwardForm : public FrForm, private HeldRound {
    DECLARE_CLASS(FrAwardForm, FrForm);

public:
    static constexpr int kPositions = 4;
    static constexpr float kCountDelay = 1.0f;

    /// Shows `round`, which outlives it.
    /// Its cues play on `sounds`, none without.
    FrAwardForm(CGameInfo& game, RoundDocument& round, CWaveSoundTable* sounds);
    /// Stops the counting sound however the form goes.
    ~FrAwardForm() override;

    void Update(float dt) override;
    using FrForm::Close;
    bool Close(bool animate) override;

    const RowOrder& GetOrder() const { return m_order; }
    const ExperienceBar& GetBar(size_t slot) const { return m_bars.at(slot); }

protected:
    void OnOpen() override;

private:
    void OnUserListCreated(FrListBox& list);
    void DrawUserRow(FrListBox& list, const FrListItem& row);
    void SetupExperience();
    void SetupLadder();
    void PlaceMatchPictures(bool draw, bool secondShown);
    /// The gain of a slot: the server's, or offline the round's own count.
    int GainOf(size_t slot) const;
    void ShowBar(size_t position, const ExperienceBar& bar);
    void FinishSlot(size_t slot, size_t position);
    void StopSound();
    uint8_t OwnSlot() const;

    CGameInfo& m_game;
    CWaveSoundTable* m_sounds;
    std::string m_sound;
    float m_elapsed = 0;
    RowOrder m_order{kNoRow, kNoRow, kNoRow, kNoRow};
    WindowRef<FrListBox> m_userList;
    struct PositionControls {
        WindowRef<FrGaugeBar> bar;
        WindowRef<FrStatic> experience, end;
        WindowRef<FrArea> level, levelUp;
    };
    std::array<PositionControls, kPositions> m_controls;
    WindowRef<FrArea> m_matchResult0, m_matchResult1;
    std::array<ExperienceBar, kPositions> m_bars{};
    std::array<int, kPositions> m_positions{-1, -1, -1, -1}; ///< Of each slot, -1 for none.
    int m_count = 0;
    std::array<WindowRef<FrStatic>, 2> m_gainedLadderPoints, m_ladderPoints;
};
