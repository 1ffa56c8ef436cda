/*
 * Draws a scorecard for one player, or for the two members of a guild battle pair, as parallel
 * lists whose rows carry user numbers instead of scores. ShowPlayer and ShowVersus fill the lists
 * through ShowRows; each draw callback then uses RowOf to look the player up again, so changed
 * scores appear without refilling. m_page picks what the record and total rows show, m_frontNine
 * picks the half, and m_pageSeconds, counted by Update, uncovers the record columns from left to
 * right. Changing the page or the half sets that clock back to zero.
 */
#include "round/score/score_card_dialog.h"

#include "app/app_state.h"
#include "base/format.h"
#include "base/name_map.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "round/score/score_form.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/running_round.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS_WITH(FrScoreDlg, CGameInfo);

namespace {

constexpr size_t kHalf = 9;
constexpr float kColumnsPerSecond = 20.0f;
constexpr uint32_t kLineColour = 0xFF000000;
constexpr uint32_t kRowFill = 0x809B9DFF;
constexpr uint32_t kParColour = 0xFF9FF5B8;
constexpr uint32_t kParLineColour = 0xFF95FFB3;
constexpr uint32_t kPointColour = 0xFF696969;
constexpr uint32_t kZelColour = 0xFFE98919;
// Offsets from the dialog's own corner. Nine columns of 38 end at 129 + 342 = 471, and the extra
// line that closes the totals stands at 129 + 407 = 536. They have to agree with the layout of the
// lists, whose rows are drawn from their own item positions.
constexpr float kGridTop = 126, kGridLeft = 129, kColumnPitch = 38, kRowHeight = 58, kTotalLine = 380 + 27;
constexpr float kParSumOffset = 355;
constexpr float kNameWidth = 100;
constexpr float kPointSize = 4;
constexpr int kGraphReach = 3;
constexpr float kVersusHeight = 280, kCardHeight = 222;

constexpr std::array<std::string_view, 4> kPageTabs{"shot", "graph", "zel", "versus"};
constexpr std::array<std::string_view, 4> kPageMarkers{"shotbtn", "graphbtn", "zelbtn", "versusbtn"};
constexpr std::array<std::string_view, 5> kListNames{"golfer_list", "record_list", "total_list", "par_list",
                                                     "hole_list"};

const RoomPlayerRecord* FindPlayer(CGameInfo& game, UserNumber user)
{
    return FindBy(game.room.players, &RoomPlayerRecord::userNumber, user);
}

// Course holes count from 1 and the arrays from 0. Hole 0, or one past the array, reads as 0, the
// same value CompareHole takes for a hole without a result.
template <class Value>
int32_t OnHole(const std::array<Value, kCourseHoles>& values, uint8_t hole)
{
    return hole >= 1 && hole <= values.size() ? static_cast<int32_t>(values[hole - 1u]) : 0;
}

bool IsPlaying(const RoomPlayerRecord& player)
{
    return player.status == RoomPlayerStatus::Playing;
}

// A position past the order gives hole 0, which OnHole turns into 0, so callers need no range
// check of their own.
uint8_t HoleAt(const CGameInfo& game, size_t position)
{
    const auto& order = game.round.holeOrder;
    return position < order.size() ? order[position] : 0;
}

/// The positions of a half that the round has: nine, or fewer in a shorter round.
size_t HalfEnd(const CGameInfo& game, size_t halfStart)
{
    const size_t holes = std::min<size_t>(game.GetHoleCount(), kCourseHoles);
    // The end can lie at or before the start: the back half of a 9-hole round gives min(18, 9) = 9
    // and is empty, and a 3-hole round gives 3. Loops counting up from halfStart then simply do
    // not run.
    return std::min(halfStart + kHalf, holes);
}

} // namespace

// Two to four under par share one colour, while one under, par and one over each have their own.
// Other values take the default, two over and worse among them.
uint32_t CardStrokeColour(int scoreAgainstPar)
{
    if (scoreAgainstPar >= -4 && scoreAgainstPar <= -2)
        return 0xFFFF4F4F;
    switch (scoreAgainstPar) {
    case -1: return 0xFFFFBD42;
    case 0: return 0xFFFFFFFF;
    case 1: return 0xFFB9B9B9;
    default: return 0xFF6F6F71;
    }
}

// Judges the hole from the side of mine. While either player is still playing, a missing count
// means the hole is undecided. Once neither is, the one without a count loses it to the one who
// has one, and if both lack it there is no result. With both counts present fewer strokes win: 3
// against 4 is Win, and with the arguments swapped it is Lose.
HoleOutcome CompareHole(const RoomPlayerRecord& mine, const RoomPlayerRecord& theirs, uint8_t hole)
{
    const int32_t m = OnHole(mine.holeStrokeCount, hole), t = OnHole(theirs.holeStrokeCount, hole);
    if (!IsPlaying(mine) && !IsPlaying(theirs) && (m == 0 || t == 0)) {
        if (m == 0 && t == 0)
            return HoleOutcome::NoResult;
        return m == 0 ? HoleOutcome::Lose : HoleOutcome::Win;
    }
    if (m == 0 || t == 0)
        return HoleOutcome::NoResult;
    return m < t ? HoleOutcome::Win : m > t ? HoleOutcome::Lose : HoleOutcome::Draw;
}

// Gives an exclusive end, so the hole being played is left out: in the order 1, 2, 3, 4 with
// current hole 4 the result is 3, and positions 0 to 2 are shown. A hole that is not in the order
// gives the full length, which cuts nothing off.
size_t CurrentHoleStop(std::span<const uint8_t> holeOrder, uint8_t currentHole)
{
    const auto found = std::find(holeOrder.begin(), holeOrder.end(), currentHole);
    return static_cast<size_t>(found - holeOrder.begin());
}

// One column is visible from the start and twenty more follow per second, up to the nine of the
// half. At 0.25 seconds the back half has 5 + 1 = 6 columns, so the end is 9 + 6 = 15.
size_t RevealEnd(size_t halfStart, float pageSeconds)
{
    const size_t shown = static_cast<size_t>(std::max(0.0f, std::trunc(pageSeconds * kColumnsPerSecond))) + 1;
    return halfStart + std::min(kHalf, shown);
}

std::string SignedTotal(int32_t value)
{
    // Zero is formatted apart because %+d would print it as +0; 5 becomes +5 and -3 stays -3.
    return FormatText(value != 0 ? "%+d" : "%d", value);
}

// A guild battle starts on the versus page. The page is set before BindControls, whose marker
// bindings make the same choice of mode.
FrScoreDlg::FrScoreDlg(CGameInfo& game) : m_game(game), m_mode(m_game.round.mode)
{
    m_page = m_mode == GameMode::GuildBattle ? CardPage::Versus : CardPage::Shot;
    BindControls();
    LoadImages();
}

void FrScoreDlg::BindControls()
{
    const bool guildBattle = m_mode == GameMode::GuildBattle;
    auto on = AddEvents(this);
    for (std::string_view front : {"front9", "front9btn"})
        on.Click(front, [this] { ShowHalf(true); });
    for (std::string_view back : {"back9", "back9btn"})
        on.Click(back, [this] {
            // A round of nine holes or fewer has no back half, so the click is ignored instead of
            // leading to an empty card.
            if (m_game.GetHoleCount() > kHalf)
                ShowHalf(false);
        });
    // The index is cast straight to CardPage and also picks the marker in m_markers, so both name
    // tables must keep the order of the enum.
    for (size_t page = 0; page < kPageTabs.size(); ++page) {
        on.Click(kPageTabs[page], [this, page] { SetPage(static_cast<CardPage>(page)); });
        on.Click(kPageMarkers[page], [this, page] { SetPage(static_cast<CardPage>(page)); });
    }

    on.Bind("back9", m_back9, [this](FrButton& button) { button.Show(m_game.GetHoleCount() > kHalf); });
    on.Bind("front9btn", m_front9Button, [this] { ShowHalfMarkers(); });
    on.Bind("back9btn", m_back9Button, [this] { ShowHalfMarkers(); });
    // The graph and versus tabs exclude each other: a guild battle offers versus, and the other
    // modes offer the graph.
    on.Bind("graph", m_graph, [guildBattle](FrButton& button) { button.Show(!guildBattle); });
    on.Bind("versus", m_versus, [guildBattle](FrButton& button) { button.Show(guildBattle); });
    on.Bind("shotbtn", m_markers[0], [guildBattle](FrButton& marker) { marker.Show(!guildBattle); });
    on.Bind("graphbtn", m_markers[1], [](FrButton& marker) { marker.Show(false); });
    on.Bind("zelbtn", m_markers[2], [](FrButton& marker) { marker.Show(false); });
    on.Bind("versusbtn", m_markers[3], [guildBattle](FrButton& marker) { marker.Show(guildBattle); });

    // The place of a name in kListNames is the index that List and ShowRows use, so reordering the
    // names moves the lists as well.
    for (size_t list = 0; list < kListNames.size(); ++list)
        on.Bind(kListNames[list], m_lists[list]);
    on.Draw("hole_list", &FrScoreDlg::DrawHoleRow);
    on.Draw("par_list", &FrScoreDlg::DrawParRow);
    on.Draw("golfer_list", &FrScoreDlg::DrawGolferRow);
    on.Draw("record_list", &FrScoreDlg::DrawRecordRow);
    on.Draw("total_list", &FrScoreDlg::DrawTotalRow);
}

// Without a manager the images stay unset. The graph then draws no dots and the versus row skips
// its results, since both test the image first.
void FrScoreDlg::LoadImages()
{
    const FrManager* manager = GetUIManager();
    if (!manager)
        return;
    m_digits.Load(*manager, kImages);
    m_point = manager->GetImage(kImages, "point");
    // DrawVersusRow indexes the images by the value of HoleOutcome, so these names must stand in
    // the order of that enum.
    const char* const results[kResults] = {"win", "lose", "draw", "-"};
    for (size_t i = 0; i < kResults; ++i)
        m_results[i] = manager->GetImage(kImages, results[i]);
}

FrListBox* FrScoreDlg::List(size_t list) const
{
    return m_lists[list];
}

void FrScoreDlg::ShowPlayer(UserNumber user)
{
    const RoomPlayerRecord* player = m_game.FindRoomPlayer(user, TurnSlot(RunningRound()));
    // An unknown user leaves the card with the rows it already has.
    if (!player)
        return;
    const UserNumber shown[] = {player->userNumber};
    ShowRows(shown);
}

// kOwnPair stands for the player's own pair; other numbers are searched for in the list of pairs,
// and an unknown one changes nothing.
void FrScoreDlg::ShowVersus(uint32_t number)
{
    const GuildBattleState& battle = m_game.room.guildBattle;
    const MatchPair* pair = &battle.ownPair;
    if (number != kOwnPair) {
        const auto found = std::find_if(battle.pairs.begin(), battle.pairs.end(),
                                        [number](const MatchPair& entry) { return entry.number == number; });
        if (found == battle.pairs.end())
            return;
        pair = &*found;
    }
    // DrawVersusRow needs both numbers to find the opponent of a row, so the pair has to be set
    // together with the rows.
    m_versusPair = {pair->first, pair->second};
    // A member without a record keeps its row, which then stays empty.
    const UserNumber shown[] = {pair->first, pair->second};
    ShowRows(shown);
}

// Puts the same users in the same order in every list, so that row n belongs to one player across
// names, records and totals. The hole and par lists get one row per user too. A list that the
// layout does not have is skipped.
void FrScoreDlg::ShowRows(std::span<const UserNumber> users)
{
    for (size_t index = 0; index < kListCount; ++index) {
        FrListBox* list = List(index);
        if (!list)
            continue;
        list->Clear();
        for (const UserNumber user : users)
            list->AddItem(static_cast<int64_t>(user));
    }
    // Rounds of ten holes or more open on the back nine and shorter ones on the front: 18 < 10 is
    // false, 9 < 10 is true.
    m_frontNine = m_game.GetHoleCount() < kHalf + 1;
    ShowHalfMarkers();
    Resize();
}

// The record list is the sole keeper of who is shown, so the users are read back from its items;
// without that list the result is empty.
std::vector<UserNumber> FrScoreDlg::ShownUsers() const
{
    std::vector<UserNumber> users;
    if (const FrListBox* list = List(kRecords))
        for (const FrListItem* item : list->GetItems())
            users.push_back(item->data.As<UserNumber>());
    return users;
}

// Changes the height alone and keeps the position and width. A guild battle needs the taller card
// for its second row.
void FrScoreDlg::Resize()
{
    const Rect& rect = GetScreenRect();
    SetFormRect({rect.x, rect.y, rect.width, m_mode == GameMode::GuildBattle ? kVersusHeight : kCardHeight});
}

void FrScoreDlg::ShowHalf(bool frontNine)
{
    m_frontNine = frontNine;
    ShowHalfMarkers();
}

void FrScoreDlg::ShowHalfMarkers()
{
    // Restarting the clock here makes the columns uncover again for each change of half and each
    // new set of rows.
    m_pageSeconds = 0;
    m_front9Button.Show(m_frontNine);
    m_back9Button.Show(!m_frontNine);
}

void FrScoreDlg::SetPage(CardPage page)
{
    // A click on the current page must not set the clock back, or the columns already uncovered
    // would vanish and run in again.
    if (page == m_page)
        return;
    m_page = page;
    m_pageSeconds = 0;
    ShowPageMarkers();
}

void FrScoreDlg::ShowPageMarkers()
{
    for (size_t marker = 0; marker < m_markers.size(); ++marker)
        m_markers[marker].Show(marker == static_cast<size_t>(m_page));
}

void FrScoreDlg::Update(float dt)
{
    // The card has no closing timer: this stands in for the form's own update.
    if (m_pageSeconds < kRevealSeconds)
        m_pageSeconds += dt;
}

void FrScoreDlg::DrawGrid() const
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    const Rect& rect = GetScreenRect();
    const float top = rect.y + kGridTop;
    const float bottom = top + (m_mode == GameMode::GuildBattle ? 2 * kRowHeight : kRowHeight);
    // Nine columns need ten lines, hence k runs to 9 inclusive. The line after the loop closes the
    // totals at the right.
    for (int k = 0; k <= 9; ++k) {
        const float x = rect.x + kGridLeft + kColumnPitch * static_cast<float>(k);
        view->DrawLine2DColour({x, top}, {x, bottom}, kLineColour);
    }
    const float last = rect.x + kGridLeft + kTotalLine;
    view->DrawLine2DColour({last, top}, {last, bottom}, kLineColour);
}

// An empty result means that there is no manager or no view to draw with. The row drawers rely on
// this check and dereference both without testing again. The player may still be null in a valid
// row, when the user has no record in the room.
std::optional<FrScoreDlg::Row> FrScoreDlg::RowOf(const FrListBox& list, const FrListItem& item) const
{
    if (!GetUIManager() || !GetAppState().mainView)
        return std::nullopt;
    const float height = static_cast<float>(list.GetItemHeight());
    return Row{.player = FindPlayer(m_game, item.data.As<UserNumber>()),
               .x = item.x,
               .y = item.y,
               .width = static_cast<float>(list.GetItemWidth()),
               .height = height,
               .textY = item.y + height * 0.5f - 6,
               .halfStart = m_frontNine ? 0 : kHalf};
}

// Positions count over the whole round, so the start of the half is taken off first. With a width
// of 342, position 10 in the back half is column 1, and its centre lies 342 * 1.5 / 9 = 57 from
// the row's left.
float FrScoreDlg::ColumnCentre(const Row& row, size_t position) const
{
    const float column = static_cast<float>(position - row.halfStart);
    return row.x + row.width * (column + 0.5f) / static_cast<float>(kHalf);
}

void FrScoreDlg::DrawNumber(std::string_view text, float x, float y, uint32_t colour, bool compress) const
{
    m_digits.Draw(text, x, y, colour, 1, compress);
}

void FrScoreDlg::FillRow(const Row& row) const
{
    VDrawRect(*GetAppState().mainView, {row.x, row.y, row.width, row.height}, 0, kRowFill);
}

// Takes the nearest of up to three limits: the columns uncovered so far, the holes of the half
// and, if asked, the player's current hole. On the back half, a player still at position 3 gives
// an end of 3, which is raised to 9 so that the range is empty and does not run backwards.
std::pair<size_t, size_t> FrScoreDlg::ShownPositions(const Row& row, bool stopAtCurrent) const
{
    size_t end = std::min(RevealEnd(row.halfStart, m_pageSeconds), HalfEnd(m_game, row.halfStart));
    if (stopAtCurrent && row.player)
        end = std::min(end, CurrentHoleStop(m_game.round.holeOrder, row.player->currentHole));
    return {row.halfStart, std::max(end, row.halfStart)};
}

void FrScoreDlg::DrawHoleRow(FrListBox& list, const FrListItem& item)
{
    const auto row = RowOf(list, item);
    if (!row)
        return;
    // Hole numbers need no player and do not wait for the reveal. Width / 18 is half a column,
    // which puts each number at the centre of its column.
    for (size_t k = row->halfStart; k < HalfEnd(m_game, row->halfStart); ++k) {
        const float column = static_cast<float>(k - row->halfStart);
        DrawNumber(std::to_string(HoleAt(m_game, k)), row->x + row->width / 18 + column * row->width / 9, row->textY,
                   kWhite);
    }
}

void FrScoreDlg::DrawParRow(FrListBox& list, const FrListItem& item)
{
    const auto row = RowOf(list, item);
    if (!row || !row->player)
        return;
    // The pars are stepped by the fixed column pitch instead of by the row's width. The sum covers
    // just the half on show, so it changes when the half is switched.
    const auto& par = m_game.round.par;
    int sum = 0;
    for (size_t k = row->halfStart; k < HalfEnd(m_game, row->halfStart); ++k) {
        const int holePar = OnHole(par, HoleAt(m_game, k));
        sum += holePar;
        DrawNumber(std::to_string(holePar),
                   row->x + row->width / 18 + kColumnPitch * static_cast<float>(k - row->halfStart), row->textY,
                   kParColour);
    }
    DrawNumber(std::to_string(sum), row->x + row->width / 18 + kParSumOffset, row->textY, kParColour);
}

void FrScoreDlg::DrawGolferRow(FrListBox& list, const FrListItem& item)
{
    const auto row = RowOf(list, item);
    if (!row || !row->player)
        return;
    FillRow(*row);
    FrManager& manager = *GetUIManager();
    manager.GetRenderer().SetColors(kBlack, 0);
    manager.DrawText({row->x + 22, row->y + 36}, FrAlign::Left, row->player->nickname.View(), kNameWidth);
}

// A row without a player stays blank, but the grid must still be drawn, so the test for the last
// item stands outside the player branch.
void FrScoreDlg::DrawRecordRow(FrListBox& list, const FrListItem& item)
{
    const auto row = RowOf(list, item);
    if (!row)
        return;
    if (row->player) {
        FillRow(*row);
        switch (m_page) {
        case CardPage::Shot: DrawShotRow(*row); break;
        case CardPage::Graph: DrawGraphRow(*row); break;
        case CardPage::Zel: DrawZelRow(*row); break;
        case CardPage::Versus: DrawVersusRow(*row); break;
        }
    }
    // The lines go over every row's ground, and over the card's frame, which is drawn after the form itself.
    if (list.IndexOf(&item) + 1 == list.GetItemCount())
        DrawGrid();
}

// The number is the stroke count while its colour comes from the score against par, so the same
// count may be coloured differently on two holes.
void FrScoreDlg::DrawShotRow(const Row& row)
{
    const auto [first, end] = ShownPositions(row, true);
    for (size_t k = first; k < end; ++k) {
        const uint8_t hole = HoleAt(m_game, k);
        DrawNumber(std::to_string(OnHole(row.player->holeStrokeCount, hole)), ColumnCentre(row, k), row.textY,
                   CardStrokeColour(OnHole(row.player->holeScore, hole)));
    }
}

// Plots the score against par around a middle line that stands for par; y grows downwards, so
// holes over par lie below it. Scores are held to three either way to stay inside the row. In a
// row 59 high one stroke is (59 - 5) / 6 = 9, so two over sits 18 below the middle.
void FrScoreDlg::DrawGraphRow(const Row& row)
{
    VRenderView& view = *GetAppState().mainView;
    const float middle = row.y + row.height * 0.5f;
    view.DrawLine2DColour({row.x, middle}, {row.x + row.width, middle}, kParLineColour);
    const auto [first, end] = ShownPositions(row, true);
    Vec2 previous{};
    uint32_t previousColour = 0;
    for (size_t k = first; k < end; ++k) {
        const int score = std::clamp(OnHole(row.player->holeScore, HoleAt(m_game, k)), -kGraphReach, kGraphReach);
        const Vec2 point{ColumnCentre(row, k), middle + static_cast<float>(score) * (row.height - 5) / 6};
        const uint32_t colour = GraphColour(score);
        // The first point has nothing to its left to join. Each later segment blends from the
        // colour of the previous score to its own.
        if (k > first)
            view.DrawLine2D(previous, point, previousColour, colour);
        previous = point;
        previousColour = colour;
    }
    if (!m_point)
        return;
    FrRenderer& renderer = GetUIManager()->GetRenderer();
    // The dots take a second pass after all the segments, or the next segment would be drawn over
    // the dot where it starts. Subtracting 2 centres the 4-wide image on the point.
    for (size_t k = first; k < end; ++k) {
        const int score = std::clamp(OnHole(row.player->holeScore, HoleAt(m_game, k)), -kGraphReach, kGraphReach);
        const float y = middle + static_cast<float>(score) * (row.height - 5) / 6;
        renderer.DrawImage(m_point, {ColumnCentre(row, k) - 2, y - 2, kPointSize, kPointSize}, kPointColour);
    }
}

void FrScoreDlg::DrawZelRow(const Row& row)
{
    const auto [first, end] = ShownPositions(row, true);
    for (size_t k = first; k < end; ++k)
        DrawNumber(std::to_string(OnHole(row.player->holeZel, HoleAt(m_game, k))), std::trunc(ColumnCentre(row, k) + 2),
                   std::trunc(row.textY), kZelColour, true);
}

void FrScoreDlg::DrawVersusRow(const Row& row)
{
    // A row whose player is not the first of the pair is taken to face the first. Each row
    // compares from its own side, so a hole won in one row is lost in the other.
    const UserNumber other = row.player->userNumber == m_versusPair[0] ? m_versusPair[1] : m_versusPair[0];
    const RoomPlayerRecord* opponent = FindPlayer(m_game, other);
    if (!opponent)
        return;
    FrRenderer& renderer = GetUIManager()->GetRenderer();
    // No stop at the current hole is needed here, because CompareHole itself gives NoResult for a
    // hole that is still undecided.
    const auto [first, end] = ShownPositions(row, false);
    for (size_t k = first; k < end; ++k) {
        // The hole played at this position of the order, whichever course hole it is.
        const VDib* image = m_results[static_cast<size_t>(CompareHole(*row.player, *opponent, HoleAt(m_game, k)))];
        if (!image)
            continue;
        renderer.DrawImageAt(image, {ColumnCentre(row, k) - static_cast<float>(image->Width()) * 0.5f, row.textY});
    }
}

void FrScoreDlg::DrawTotalRow(FrListBox& list, const FrListItem& item)
{
    const auto row = RowOf(list, item);
    if (!row || !row->player)
        return;
    FillRow(*row);
    const RoomPlayerRecord& player = *row->player;
    std::string first, second;
    // The graph page shares the totals of the shot page, being another view of the same scores.
    // The versus page has a single value, which fills both columns.
    switch (m_page) {
    case CardPage::Shot:
    case CardPage::Graph:
        first = std::to_string(player.strokeTotal);
        second = SignedTotal(player.scoreTotal);
        break;
    case CardPage::Zel:
        first = std::to_string(player.zelTotal);
        second = SignedTotal(player.extraTotal); // the bonus Zel beside the Zel won
        break;
    case CardPage::Versus: first = second = std::to_string(player.guildValue); break;
    }
    // The two totals stand at a quarter and three quarters of the width, the centres of two equal
    // columns.
    DrawNumber(first, row->x + 0.25f * row->width, row->textY, kWhite);
    DrawNumber(second, row->x + 0.75f * row->width, row->textY, kWhite);
}
