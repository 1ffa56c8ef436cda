// The podium of the thirty-player rounds ("rankex"): the first-placed player on a stage over the course's picture, a
// line naming that player, and the ranked list of the room as it stood when the podium was made, with each player's
// level or title icon. The score boards actor makes it hidden, shows it at the end of a hole, and asks it whether its
// show is over before the round goes on.
#pragma once

#include "gamedata/tournament_ranks.h"
#include "round/score/rank_boards.h"
#include "round/sim/round_world.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <deque>
#include <memory>

class CAvatarView;
class CGameInfo;

class FrRankFormEx : public FrForm, private HeldRound {
    DECLARE_CLASS(FrRankFormEx, FrForm);

public:
    static constexpr float kFirstDisplaySeconds = 3.0f;
    static constexpr float kAfterMotionSeconds = 1.0f;
    static constexpr float kLongestShowSeconds = 10.0f;
    static constexpr float kZoomPerViewWidth = 0.028125f;
    static constexpr RankRowLayout kRowLayout{
        .emblem = 100, .nickname = 127, .score = 240, .zel = 285, .progress = 323, .levelIcon = true};

    /// Shows `round`, which outlives it.
    FrRankFormEx(CGameInfo& game, RoundDocument& round);
    ~FrRankFormEx() override;

    void Update(float dt) override;

    /// Each showing starts the time afresh and picks the leader again.
    void Show(bool visible);
    /// Ranks the live records and sorts the list; the rows keep the snapshot's values until the next pick.
    void RecomputeRanks();
    bool IsShowDone() const;
    void Relayout();
    void Release();

    UserNumber GetShownUser() const { return m_shownUser; }
    UserNumber GetRequestedUser() const { return m_requestedUser; }
    float GetDisplayTime() const { return m_displayTime; }
    const std::deque<RoomPlayerRecord>& GetSnapshot() const { return m_snapshot; }
    FrListBox* GetList() const { return m_list; }
    std::string GetBillboardText() const;

protected:
    /// Hidden and disabled until the score boards show it.
    void OnOpen() override;

private:
    void OnStageCreated(FrArea& area);
    void DrawStage(FrArea& area);
    void DrawLeaderName() const;
    void OnListCreated(FrListBox& list);
    void DrawListRow(FrListBox& list, const FrListItem& row);
    void OnBillboardCreated(FrStatic& label);
    void PickLeader();
    void LoadLeaderCharacter();
    void SortList();

    CGameInfo& m_game;
    std::deque<RoomPlayerRecord> m_snapshot;
    float m_displayTime = kFirstDisplaySeconds;
    float m_elapsed = 0;
    WindowRef<FrArea> m_stage;
    WindowRef<FrListBox> m_list;
    WindowRef<FrStatic> m_billboard;
    UserNumber m_shownUser = kNoUser;
    UserNumber m_requestedUser = kNoUser;
    std::unique_ptr<CAvatarView> m_stageView;
    RankRowPainter m_painter;
};
