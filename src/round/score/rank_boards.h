// The live rank boards of the thirty-player rounds, at the top right of the screen: "rank" (FrRankForm), the board of
// the tournaments and the guild battle with its billboard line; "rank2" (FrRankForm2), a plain list of the same rows
// that the score boards show instead for some users; and "rank3" (FrRankForm3), the guild battle's pairs with the two
// guilds' scores. The score boards actor makes, places, shows and hides them and asks them to rank again.
#pragma once

#include "gamedata/tournament_ranks.h"
#include "round/score/rank_tips.h"
#include "round/sim/round_world.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CGameInfo;
class FrArea;
class FrGaugeBar;
class FrListBox;
class FrStatic;
class VDib;
struct FrListItem;

enum class BillboardMode : uint8_t { Default = 0, Hold = 1, Scroll = 2 };

/// Where a tournament row puts its cells, and how it shows a player who left; one per board.
struct RankRowLayout {
    bool sizeAndHighlight = false; ///< Nothing drawn while folded, and the selected row marked.
    float emblem = 0, nickname = 0, score = 0, zel = 0, progress = 0;
    bool leaverShowsHole = false; ///< The hole it left on, instead of "Fora".
    bool levelIcon = false;
};

/// The pictures and the medals that a tournament row reads. The medals are worked out when the round reports a change,
/// not per frame: each depends only on the ranks, the award classes and who left on which hole, and the round reports
/// every change of those.
class RankRowPainter {
public:
    enum Picture : size_t { Gold, Silver, Bronze, NoAward, RedTeam, BlueTeam, Rank, kPictures };

    void LoadPictures();
    /// Keeps each room player's medal, by slot.
    void TakeMedals(const CGameInfo& game);
    AwardGrade MedalOf(size_t slot) const { return slot < m_medals.size() ? m_medals[slot] : AwardGrade::None; }

    /// Draws the row of the room player at `slot` at the row's corner. A slot outside the room draws nothing. With
    /// `players` the row's record is taken from there (a copy of the room) instead of the live room.
    void Draw(CGameInfo& game, const FrListBox& list, const FrListItem& row, const RankRowLayout& layout,
              UserNumber selected, const std::deque<RoomPlayerRecord>* players = nullptr) const;

private:
    std::array<const VDib*, kPictures> m_pictures{};
    std::vector<AwardGrade> m_medals;
};

/// The one-line billboard above a board's list: its default line, a tip held for ten seconds, or a tip that scrolls
/// in from the right twice.
class RankBillboard {
public:
    static constexpr float kScrollSpeed = 30.0f;
    static constexpr float kHoldSeconds = 10.0f;

    void Created(FrStatic& label);
    void SetMode(BillboardMode mode);
    /// `defaultLine` is asked for again on every update in the default mode.
    void Update(float dt, const std::function<std::string()>& defaultLine);
    void SetText(std::string_view text);
    std::string GetText() const;
    BillboardMode GetMode() const { return m_mode; }

private:
    WindowRef<FrStatic> m_label;
    BillboardMode m_mode = BillboardMode::Default;
    uint8_t m_passes = 0;
    float m_holdSeconds = 0;
};

/// The level icon ("level_%03d" with the level + 1) of a player without a title, else the title's icon.
const VDib* LevelOrTitleIcon(const RoomPlayerRecord& player);

/// Orders a board's rows, which hold room slots, by the ranking list; rows whose slot has gone sort last.
void SortRankRows(CGameInfo& game, FrListBox& list);

/// The progress cell: the finished word for a finished player or one past the hole order, the leaver's word, or the
/// hole's position with "%d홀" (also for a leaver when `left` is empty).
std::string ProgressText(const CGameInfo& game, const RoomPlayerRecord& player, std::string_view finished,
                         std::string_view left);

class FrRankForm : public FrForm, private HeldRound {
    DECLARE_CLASS(FrRankForm, FrForm);

public:
    static constexpr float kListHeights[3] = {0, 90, 180};
    static constexpr float kFrameAboveList = 70;
    static constexpr RankRowLayout kRowLayout{
        .sizeAndHighlight = true, .emblem = 40, .nickname = 67, .score = 186, .zel = 230, .progress = 268};

    /// Shows `round`, which outlives it.
    FrRankForm(CGameInfo& game, RoundDocument& round);

    void Update(float dt) override;

    /// Ranks every room player again, sorts the rows and keeps the leader, the last place and the medals.
    void RecomputeRanks();
    /// The actor writes the line before it holds or scrolls it.
    RankBillboard& Billboard() { return m_billboard; }
    void SetBillboardMode(BillboardMode mode) { m_billboard.SetMode(mode); }

    uint8_t GetSizeMode() const { return m_sizeMode; }
    UserNumber GetLeader() const { return m_leader; }
    UserNumber GetLastPlace() const { return m_tips.lastPlace; }
    UserNumber GetSelectedUser() const { return m_selected; }
    FrListBox* GetList() const { return m_list; }
    const RankRowPainter& GetPainter() const { return m_painter; }

    /// The counts, the line's priority and the last place, which the score boards actor keeps for its tips.
    RankBoardTips& Tips() { return m_tips; }
    /// Puts a tip on the billboard, held or scrolling, when it is more important than the line there.
    bool ShowTip(const TipLine& line);

private:
    void OnListCreated(FrListBox& list);
    void DrawListRow(FrListBox& list, const FrListItem& row);
    void OnListLButtonDown(FrListBox& list);
    void OnListRightClick(FrListBox& list);
    void OnCenterClick();
    void OnInfoClick();
    void OnSizeClick();
    std::string DefaultLine() const;

    CGameInfo& m_game;
    WindowRef<FrListBox> m_list;
    RankBillboard m_billboard;
    uint8_t m_sizeMode = 0;
    UserNumber m_leader = kNoUser, m_selected = kNoUser;
    RankBoardTips m_tips;
    RankRowPainter m_painter;
};

class FrRankForm2 : public FrForm {
    DECLARE_CLASS(FrRankForm2, FrForm);

public:
    explicit FrRankForm2(CGameInfo& game);

    void RecomputeRanks();
    FrListBox* GetList() const { return m_list; }

private:
    void OnListCreated(FrListBox& list);
    void DrawListRow(FrListBox& list, const FrListItem& row);

    CGameInfo& m_game;
    WindowRef<FrListBox> m_list;
    RankRowPainter m_painter;
};

class FrRankForm3 : public FrForm {
    DECLARE_CLASS(FrRankForm3, FrForm);

public:
    static constexpr float kFrameAboveList = 95;

    explicit FrRankForm3(CGameInfo& game);

    void Update(float dt) override;
    RankBillboard& Billboard() { return m_billboard; }
    void SetBillboardMode(BillboardMode mode) { m_billboard.SetMode(mode); }
    /// Both scores, and the gauge between the guilds.
    void SetGuildScores(int32_t first, int32_t second);

    uint8_t GetSizeMode() const { return m_sizeMode; }
    uint8_t GetPlayerCount() const { return m_playerCount; }
    std::array<int32_t, 2> GetGuildScores() const { return m_scores; }
    FrListBox* GetList() const { return m_list; }

    /// Draws digits, "+" and "-" in the scorecard's pictures; alignment 0 left, 1 centred, 2 right.
    void DrawDigits(std::string_view text, Vec2 at, uint32_t colour, int alignment, bool tight) const;

private:
    void OnListCreated(FrListBox& list);
    void DrawPairRow(FrListBox& list, const FrListItem& row);
    void OnSizeClick();
    void OnScoreGaugeCreated(FrGaugeBar& gauge);
    void OnScoreInfoCreated(FrArea& area);
    void DrawScoreInfo(FrArea& area);

    CGameInfo& m_game;
    WindowRef<FrListBox> m_list;
    RankBillboard m_billboard;
    WindowRef<FrGaugeBar> m_gauge;
    WindowRef<FrArea> m_scoreInfo;
    uint8_t m_sizeMode = 0;
    uint8_t m_playerCount = 0;
    const VDib* m_groupPicture = nullptr;
    std::array<const VDib*, 12> m_digits{}; ///< "0" to "9", "+" and "-".
    std::array<int32_t, 2> m_scores{};
};
