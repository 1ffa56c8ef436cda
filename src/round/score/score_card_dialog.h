// The lobby's score card of a thirty-player round ("FrScoreDlg", layout "score" of lobby.xml): the hole by hole record
// of one room player, or of the two players of a guild battle's pair, half a round at a time, on four pages: strokes,
// a graph of the score against par, the Zel won and, in the guild battle, the holes won against the other player.
// The hole columns are revealed from the left each time the page or the half changes. The lobby opens it and hands it
// the players to show (`ShowPlayer`, `ShowVersus`); the lists' items carry the players' user numbers, and each draw
// reads their records from the room's list, so that a card stays live while the round goes on.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/user_basics.h"
#include "round/score/card_digits.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CGameInfo;
class FrButton;
class FrListBox;
class VDib;
struct FrListItem;
struct RoomPlayerRecord;

enum class CardPage : int32_t { Shot = 0, Graph = 1, Zel = 2, Versus = 3 };

/// How one player did against the other on a hole of the guild battle.
enum class HoleOutcome : int { Win = 0, Lose = 1, Draw = 2, NoResult = 3 };

// The card's rules, over plain values.

/// The colour of a hole's strokes by its score against par.
uint32_t CardStrokeColour(int scoreAgainstPar);
/// Compares the strokes of `mine` and `theirs` on a course hole. Once both have finished, a hole that only one of them
/// played is that one's; while either still plays it has no result.
HoleOutcome CompareHole(const RoomPlayerRecord& mine, const RoomPlayerRecord& theirs, uint8_t hole);
/// The first position of the order that a player's row does not show: that of the hole the player is still on, or
/// the order's end when that hole is not in the order.
size_t CurrentHoleStop(std::span<const uint8_t> holeOrder, uint8_t currentHole);
/// The positions of the shown half that are revealed so long after the page or the half changed: from the half's
/// start, one more every 1/20 s, up to nine.
size_t RevealEnd(size_t halfStart, float pageSeconds);
/// "%+d", or "0".
std::string SignedTotal(int32_t value);

class FrScoreDlg : public FrForm {
    DECLARE_CLASS(FrScoreDlg, FrForm);

public:
    static constexpr std::string_view kImages = "SCORECARD";
    static constexpr uint32_t kOwnPair = 0xFFFFFF;
    static constexpr float kRevealSeconds = 5.0f;

    explicit FrScoreDlg(CGameInfo& game);

    /// Shows the room player of that user (the round's current player for `kNoUser` while a round is on); nothing
    /// changes for a user without a record.
    void ShowPlayer(UserNumber user);
    /// Shows the guild battle's pair of that number, or the own pair for `kOwnPair`; nothing changes for an unknown
    /// pair.
    void ShowVersus(uint32_t pair);

    void Update(float dt) override;

    CardPage GetPage() const { return m_page; }
    bool IsFrontNine() const { return m_frontNine; }
    float GetPageSeconds() const { return m_pageSeconds; }
    const std::array<UserNumber, 2>& GetVersusPair() const { return m_versusPair; }
    /// The user numbers of the shown rows.
    std::vector<UserNumber> ShownUsers() const;

private:
    struct Row {
        const RoomPlayerRecord* player; ///< Null for a user without a record.
        float x, y, width, height;
        float textY;
        size_t halfStart;
    };

    void BindControls();
    void LoadImages();
    void ShowRows(std::span<const UserNumber> users);
    void ShowHalfMarkers();
    void ShowPageMarkers();
    void SetPage(CardPage page);
    void ShowHalf(bool frontNine);
    void Resize();
    FrListBox* List(size_t list) const;
    /// The item's row, or nothing to draw while the manager has no renderer.
    std::optional<Row> RowOf(const FrListBox& list, const FrListItem& item) const;
    float ColumnCentre(const Row& row, size_t position) const;

    void DrawHoleRow(FrListBox& list, const FrListItem& item);
    void DrawParRow(FrListBox& list, const FrListItem& item);
    void DrawGolferRow(FrListBox& list, const FrListItem& item);
    void DrawRecordRow(FrListBox& list, const FrListItem& item);
    void DrawTotalRow(FrListBox& list, const FrListItem& item);
    void DrawShotRow(const Row& row);
    void DrawGraphRow(const Row& row);
    void DrawZelRow(const Row& row);
    void DrawVersusRow(const Row& row);
    /// The positions of the row's half that its page shows now, up to the current hole where `stopAtCurrent`.
    std::pair<size_t, size_t> ShownPositions(const Row& row, bool stopAtCurrent) const;
    void FillRow(const Row& row) const;
    /// The black lines between the hole columns and before the totals, over the rows.
    void DrawGrid() const;
    void DrawNumber(std::string_view text, float x, float y, uint32_t colour, bool compress = false) const;

    enum Lists { kGolfers, kRecords, kTotals, kPars, kHoles, kListCount };
    enum Result { kWin, kLose, kDraw, kNoResult, kResults };

    CGameInfo& m_game;
    GameMode m_mode = GameMode::Stroke;
    WindowRef<FrButton> m_back9, m_front9Button, m_back9Button, m_graph, m_versus;
    std::array<WindowRef<FrButton>, 4> m_markers;
    std::array<WindowRef<FrListBox>, kListCount> m_lists;
    bool m_frontNine = true;
    CardPage m_page = CardPage::Shot;
    float m_pageSeconds = 0;
    CardDigits m_digits;
    const VDib* m_point = nullptr;
    std::array<const VDib*, kResults> m_results{};
    std::array<UserNumber, 2> m_versusPair{};
};
