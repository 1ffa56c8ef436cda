// The round's scorecard ("FrScoreForm"): one row per player (or team, or guild seat), nine hole columns and a total,
// shown by TAB and at the end of every hole. Its pages show per hole the strokes, a graph of the score against par,
// the putts, the Zel, the skins of a Zel battle and the wins of a match; the caption names the leader. The score
// boards actor makes it from the layout form "score" ("score_skins" in a Zel battle) and opens and closes it.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "round/score/award_rules.h"
#include "round/score/card_digits.h"
#include "round/sim/round_world.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class CGameInfo;
class FrArea;
class FrButton;
class FrListBox;
class FrRenderer;
class VDib;
struct FrListItem;
struct PlayerRoundRecord;
struct RoomPlayerRecord;

/// How the card is open.
enum class ScoreCardOpen : int { Closed = 0, ByKey = 1, HoleEnd = 2 };

enum class ScoreCardPage : int { Strokes = 0, Graph = 1, Putts = 2, Zel = 3, Skins = 4, Versus = 5 };

// The card's small rules, over plain values.

/// Strokes against par, cut to -3 .. 3: the colour of a stroke count on the strokes page.
uint32_t StrokeColour(int strokesOverPar);
/// The colour of a point of the graph.
uint32_t GraphColour(int strokesOverPar);
/// The hole columns drawn so long after the page or the half changed: one more every 0.05 s, up to nine.
int RevealedColumns(float pageSeconds);
/// Whether the card opens on the front nine: always with nine holes or fewer, else while the current hole is one of
/// the first nine of the order or play has passed the order's end.
bool OpensOnFrontNine(uint8_t holeCount, uint8_t currentPosition, bool allHolesPlayed);
/// The course hole numbers of the card's columns: the order's first nine, or its second nine, cut at the hole count.
std::vector<uint8_t> ShownHoles(std::span<const uint8_t> holeOrder, uint8_t holeCount, bool frontNine);
/// The putts of the holes that the card shows up to its half's end: the order's first nine, or all its holes.
int32_t ShownPutts(const PlayerRoundRecord& player, std::span<const uint8_t> holeOrder, uint8_t holeCount,
                   bool frontNine);
/// The fills of a row's ground on the names (`names`), hole or total list, in drawing order: the own row's and a
/// leaver's. Online only the first that applies is drawn (the own one first, but a leaver's first on the names of a Zel
/// battle); offline a leaver's and the own one over it, the names showing a leaver's only in a Zel battle. Every name
/// row of a guild battle counts as the own row.
std::vector<uint32_t> RowGroundFills(GameMode mode, bool names, bool online, bool own, bool left);
/// "+3", "-2" or "0".
std::string SignedScore(int score);

class FrScoreForm : public FrForm, private HeldRound {
    DECLARE_CLASS(FrScoreForm, FrForm);

public:
    static constexpr int kRowHeight = 58;
    static constexpr std::string_view kImages = "SCORECARD";

    /// Shows `round`, which outlives it.
    FrScoreForm(CGameInfo& game, RoundDocument& round);
    ~FrScoreForm() override;

    void SetOpen(ScoreCardOpen mode);
    ScoreCardOpen GetOpen() const { return m_open; }
    /// Counts the rows again from the round, and with `relayout` sizes and places the card for them.
    void ResetRows(bool relayout);
    /// Keeps the local player's (or team's) Zel of the current hole and its total for the rows and the caption.
    void TakeHoleValues();
    void UpdateCaption();
    void Layout();
    void ShowPageMarkers();
    void ShowHalfMarkers();

    ScoreCardPage GetPage() const { return m_page; }
    void SetPage(ScoreCardPage page);
    bool IsFrontNine() const { return m_frontNine; }
    int GetRowCount() const { return m_rowCount; }
    const RowOrder& GetRowValues() const { return m_rows; }
    const std::string& GetCaptionLine() const { return m_caption; }
    /// Called when the card's close button is clicked.
    void SetCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }

    void Update(float dt) override;
    void SetCaptionText(std::string_view text) override;

protected:
    void OnOpen() override;

private:
    void BindControls();
    void BindPageClicks();
    void LoadImages();
    const VDib* Image(std::string_view name, std::string_view pack = kImages) const;
    void FlipHalf();
    bool IsOwnRow(int32_t row) const;
    bool HasRowLeft(int32_t row) const;

    // Drawing, in score_form_draw.cpp.
    struct Column {
        float centre;
        uint8_t hole;     ///< Course hole number.
        uint8_t position; ///< In the order, from 1.
    };
    std::vector<Column> Columns(float x, float itemWidth, bool whole) const;
    void DrawHoleRow(FrListBox& list, const FrListItem& row);
    void DrawParRow(FrListBox& list, const FrListItem& row);
    void DrawPotRow(FrListBox& list, const FrListItem& row);
    void DrawGolferRow(FrListBox& list, const FrListItem& row);
    void DrawRecordRow(FrListBox& list, const FrListItem& row);
    void DrawTotalRow(FrListBox& list, const FrListItem& row);
    void DrawRowGround(FrListBox& list, const FrListItem& row, bool leftHalf);
    void DrawStrokes(const std::vector<Column>& columns, int32_t row, float y);
    void DrawGraph(const std::vector<Column>& columns, int32_t row, float x, float y, float width, float height);
    void DrawPutts(const std::vector<Column>& columns, int32_t row, float y);
    void DrawZel(const std::vector<Column>& columns, int32_t row, float y);
    void DrawSkins(const std::vector<Column>& columns, int32_t row, float y);
    void DrawVersus(const std::vector<Column>& columns, int32_t row, float y);
    void DrawGrid();
    /// Each character an image of the card's digits; `align` 0 left, 1 centred, 2 right.
    void DrawNumber(std::string_view text, float x, float y, uint32_t colour, int align, bool tight = false);
    /// Whether the column of the current hole shows its value yet.
    bool ShowsCurrentHole(const PlayerRoundRecord& player) const;

    CGameInfo& m_game;
    GameMode m_mode = GameMode::Stroke;
    ScoreCardOpen m_open = ScoreCardOpen::Closed;
    WindowRef<FrButton> m_front9, m_front9Button, m_back9, m_back9Button;
    std::array<WindowRef<FrButton>, 6> m_markers;
    WindowRef<FrButton> m_graphTab, m_versusTab, m_puttTab, m_shotTab;
    WindowRef<FrListBox> m_holeList, m_parList, m_zelList, m_golferList, m_recordList, m_totalList;
    WindowRef<FrArea> m_kvt;
    RowOrder m_rows{kNoRow, kNoRow, kNoRow, kNoRow};
    bool m_frontNine = true;
    ScoreCardPage m_page = ScoreCardPage::Strokes;
    float m_pageSeconds = 0;
    int32_t m_currentHoleValue = 0, m_currentTotal = 0;
    int m_rowCount = 1;
    std::map<uint32_t, const VDib*> m_images; ///< Place pictures, team pictures and the players' characters.
    CardDigits m_glyphs;
    const VDib *m_point = nullptr, *m_arrow = nullptr;
    enum Result { kWin, kLose, kDraw, kDash, kQuestion, kResults };
    std::array<const VDib*, kResults> m_results{};
    std::string m_caption;
    std::function<void()> m_onClose;
};
