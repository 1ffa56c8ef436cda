// The scorecard's lists, drawn row by row from the round: the hole numbers and pars, the names, the hole columns of
// the shown page and the totals, and the card's grid.
#include "round/score/score_form.h"

#include "app/app_state.h"
#include "base/format.h"
#include "community/emblem_cache.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// Colours are 0xAARRGGBB with full alpha; DrawGrid relies on that layout when it clears the top
// byte to fade a line out.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kParColour = 0xFF9FF5B8;
constexpr uint32_t kPuttColour = 0xFF40C967;
constexpr uint32_t kZelColour = 0xFFE98919;
constexpr uint32_t kBaseLineColour = 0xFF95FFB3;
constexpr uint32_t kPointColour = 0xFF696969;
constexpr uint32_t kLeftColour = 0xFF282828;
constexpr uint32_t kSkinsGridColour = 0xFF9C9C9C;
constexpr int kHoleColumns = 9;
constexpr float kPointSize = 4;

// Either bit is enough: the hole's score board or the end of the game.
bool ShowsHoleEndCard(uint32_t stateBits)
{
    return (stateBits & (RS_SCORE_BOARD | RS_GAME_OVER)) != 0;
}

/// A per-hole value of hole number `hole`, 0 outside 1..18.
int32_t Held(const PlayerRoundRecord::HeldBytes& values, uint8_t hole)
{
    // The lower bound matters as much as the upper one, since hole 0 would otherwise index with
    // -1.
    return hole >= 1 && hole <= values.size() ? values[hole - 1].GetInt() : 0;
}

/// A room player's value of hole number `hole`, 0 outside 1..18.
template <class Value>
int32_t PerHole(const std::array<Value, kCourseHoles>& values, uint8_t hole)
{
    return hole >= 1 && hole <= values.size() ? static_cast<int32_t>(values[hole - 1]) : 0;
}

// A result of 0 doubles as "not played": the pages below test it to stop, or to put a mark in
// place of a value.
int32_t Strokes(const PlayerRoundRecord& player, uint8_t hole)
{
    return Held(player.holeStrokes, hole);
}

/// Somebody took the hole's skin.
bool IsSkinWon(const RoundDocument& round, uint8_t hole)
{
    // Held values of 0 and -1 do not count as a win; -1 is the value that DrawSkins shows as an
    // arrow.
    return std::any_of(round.players.begin(), round.players.end(),
                       [hole](const PlayerRoundRecord& player) { return Held(player.holeValues, hole) > 0; });
}

// Null while there is no UI manager, so callers test the result before they draw.
FrRenderer* Renderer()
{
    FrManager* manager = GetUIManager();
    return manager ? &manager->GetRenderer() : nullptr;
}

} // namespace

// Lays out the centres that the hole, par, pot and record rows share, so a value stands under its
// hole number. The width is always split in nine, even when fewer holes are shown: a six-hole
// round fills the first six places and leaves the rest blank.
std::vector<FrScoreForm::Column> FrScoreForm::Columns(float x, float itemWidth, bool whole) const
{
    const CGameInfo& game = m_game;
    const float step = itemWidth / kHoleColumns;
    // Half a column in from the left edge. For a width of 342 at x = 0 the step is 38 and the
    // centres are 19, 57, 95 and so on.
    float centre = itemWidth / (2 * kHoleColumns) + x;
    if (whole)
        centre = std::trunc(centre);
    std::vector<Column> columns;
    // The position counts places in the playing order, 1 to 9 or 10 to 18, while the hole is the
    // course number found there. The two differ as soon as the order does not start at hole 1, so
    // they must not be swapped in comparisons.
    uint8_t position = m_frontNine ? 1 : kHoleColumns + 1;
    for (const uint8_t hole : ShownHoles(game.round.holeOrder, game.GetHoleCount(), m_frontNine)) {
        columns.push_back({centre, hole, position++});
        // Later centres are cut to whole pixels whatever `whole` says; the flag decides only about
        // the first.
        centre = std::trunc(centre + step);
    }
    return columns;
}

void FrScoreForm::DrawNumber(std::string_view text, float x, float y, uint32_t colour, int align, bool tight)
{
    m_glyphs.Draw(text, x, y, colour, align, tight);
}

void FrScoreForm::DrawHoleRow(FrListBox& list, const FrListItem& row)
{
    const float y = row.y + list.GetItemHeight() * 0.5f - 7;
    for (const Column& column : Columns(row.x, static_cast<float>(list.GetItemWidth()), false))
        DrawNumber(std::to_string(column.hole), column.centre, y, kWhite, 1);
}

// Draws the par of each shown hole and adds them up on the way, so the sum covers the shown half
// and changes when the card is flipped.
void FrScoreForm::DrawParRow(FrListBox& list, const FrListItem& row)
{
    RoundDocument& round = Round();
    const float width = static_cast<float>(list.GetItemWidth());
    const float y = row.y + list.GetItemHeight() * 0.5f - 7;
    int sum = 0;
    for (const Column& column : Columns(row.x, width, false)) {
        const HoleEntry* hole = round.GetHole(column.hole);
        // A hole without an entry leaves its column blank and adds nothing to the sum.
        if (!hole)
            continue;
        sum += hole->par;
        DrawNumber(std::to_string(hole->par), column.centre, y, kParColour, 1);
    }
    // These modes get no par sum; the pars of the single holes are already drawn by now.
    if (m_mode == GameMode::Match || m_mode == GameMode::Ladder || m_mode == GameMode::GuildBattle)
        return;
    // The sum stands at a fixed distance from the row's left edge plus half a column, not at a
    // tenth column of the list. With a width of 342 at row.x = 0 it is centred at 19 + 355 = 374.
    const float offset = m_mode == GameMode::ZelBattle ? 473.0f : 355.0f;
    DrawNumber(std::to_string(sum), std::trunc(width / 18 + row.x + offset), y, kParColour, 1);
}

void FrScoreForm::DrawPotRow(FrListBox& list, const FrListItem& row)
{
    RoundDocument& round = Round();
    FrRenderer* renderer = Renderer();
    if (!renderer)
        return;
    const float width = static_cast<float>(list.GetItemWidth());
    const float y = row.y + list.GetItemHeight() * 0.5f - 7;
    for (const Column& column : Columns(row.x, width, false))
        if (const HoleEntry* hole = round.GetHole(column.hole)) {
            // Red marks a pot that somebody has won, black one that nobody has.
            renderer->SetColors(IsSkinWon(round, column.hole) ? kRed : kBlack, 0);
            renderer->Printf({column.centre, y}, FrAlign::Centre, "%d", hole->pot);
        }
    // The colour stays set on the renderer, so it has to go back to black here; otherwise the
    // remaining pot would take the colour of the last hole.
    renderer->SetColors(kBlack, 0);
    renderer->Printf({std::trunc(width / 18 + row.x + 473), y}, FrAlign::Centre, "%d", round.zelPot.remainingPot);
}

// Has to run before the row's content is drawn, because the fills would cover it. The row's value
// is a player slot, a team or a guild seat depending on the mode, and IsOwnRow and HasRowLeft get
// it as it is.
void FrScoreForm::DrawRowGround(FrListBox& list, const FrListItem& row, bool leftHalf)
{
    const VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    const int32_t value = row.data.AsInt();
    Rect rect{row.x, row.y, static_cast<float>(list.GetItemWidth()), static_cast<float>(list.GetItemHeight())};
    if (leftHalf)
        rect.width *= 0.5f;
    // The same method serves three lists; the names are recognised by comparing the list's address
    // with the golfer list.
    const bool names = &list == m_golferList.Get();
    // There may be no fill, one or two; a later one is drawn over an earlier one, so their order
    // counts.
    for (const uint32_t fill :
         RowGroundFills(m_mode, names, IsOnlineSession(m_game), IsOwnRow(value), HasRowLeft(value)))
        VDrawRect(*GetAppState().mainView, rect, 0, fill);
}

// Draws the ground, then one of four layouts: the members of a team in a match, a seat's emblem
// and name in a guild battle, a picture over a centred name in a Zel battle, and picture, emblem
// and name in the other modes.
void FrScoreForm::DrawGolferRow(FrListBox& list, const FrListItem& row)
{
    DrawRowGround(list, row, false);
    FrManager* manager = GetUIManager();
    const RoundDocument& round = Round();
    if (!manager)
        return;
    const CGameInfo& game = m_game;
    const int32_t value = row.data.AsInt();
    const float x = row.x, y = row.y;
    FrRenderer& renderer = manager->GetRenderer();
    renderer.SetColors(kBlack, 0);
    // Looks up with find, since operator[] would add an empty entry for an unknown key. What the
    // key means depends on the mode: the team number in a match, the row's place in the list
    // otherwise.
    const auto image = [this](uint32_t key) {
        const auto found = m_images.find(key);
        return found == m_images.end() ? nullptr : found->second;
    };

    if (m_mode == GameMode::Match) {
        renderer.DrawImageAt(image(static_cast<uint32_t>(value)), {x, y + 3});
        float line = y + 28;
        // One index serves both the round's players and the room's slots, so the loop stops at the
        // shorter of the two. Each member of the team takes a line of 16 pixels: the first at y +
        // 28, the second at y + 44.
        for (size_t slot = 0; slot < round.players.size() && slot < game.room.slots.size(); ++slot) {
            if (round.players[slot].team != value)
                continue;
            const UserInfoBlock& info = game.room.slots[slot].info;
            renderer.DrawImageAt(GetUserEmblem(info.guild, info.flags), {x, line - 6});
            manager->DrawText({x + 27, line}, FrAlign::Left, info.nickname.View(), 100.0f);
            line += 16;
        }
        return;
    }
    const float line = y + 36;
    if (m_mode == GameMode::GuildBattle) {
        // A negative value falls back to seat 0, which keeps the cast to size_t from becoming a
        // huge index. Without a record for the seat the row keeps its ground and stays empty.
        if (const RoomPlayerRecord* seat =
                GetSeatPlayerRecord(m_game, static_cast<size_t>(std::max(value, 0)), IsOnlineSession(m_game))) {
            renderer.DrawImageAt(GetEmblem(seat->guild), {x, line - 6});
            manager->DrawText({x + 27, line}, FrAlign::Left, seat->nickname.View(), 100.0f);
        }
        return;
    }
    // The value indexes the room's slots from here on, so an empty row's negative value and a slot
    // past the end leave now.
    if (value < 0 || static_cast<size_t>(value) >= game.room.slots.size())
        return;
    // The place in the list, not the player's slot: a player of slot 3 listed first gets picture
    // 0.
    const int position = static_cast<int>(list.IndexOf(&row));
    const std::string_view name = game.room.slots[static_cast<size_t>(value)].info.nickname.View();
    if (m_mode == GameMode::ZelBattle) {
        // The characters of those who left are kept four keys higher: the third row has key 2, and
        // key 6 once its player has left.
        const uint32_t key = static_cast<uint32_t>(position) + (HasRowLeft(value) ? 4u : 0u);
        renderer.DrawImageAt(image(key), {x + 43, y + 12});
        manager->DrawText({x + 52, line}, FrAlign::Centre, name, 100.0f);
        return;
    }
    renderer.DrawImageAt(image(static_cast<uint32_t>(position)), {x + 43, y + 12});
    const UserInfoBlock& info = game.room.slots[static_cast<size_t>(value)].info;
    renderer.DrawImageAt(GetUserEmblem(info.guild, info.flags), {x, line - 6});
    manager->DrawText({x + 27, line}, FrAlign::Left, name, 100.0f);
}

// Decides when the running hole's value may replace its dash on the strokes and putts pages. A
// record in state 1 shows it at once; the others wait for the score board or game over state, and
// then only as long as the round is not finished.
bool FrScoreForm::ShowsCurrentHole(const PlayerRoundRecord& player) const
{
    const RoundDocument& round = Round();
    return player.state == 1 || (ShowsHoleEndCard(round.stateBits) && !round.roundFinished);
}

// Draws one row of the hole columns and hands it to the shown page. The ground comes first, then
// the columns are cut to those revealed so far, so a page needs no timing of its own.
void FrScoreForm::DrawRecordRow(FrListBox& list, const FrListItem& row)
{
    // The grid goes over the card's frame, which is drawn after the form itself: so with the first row.
    if (row.viewIndex == 0 && m_mode != GameMode::ZelBattle)
        DrawGrid();
    DrawRowGround(list, row, false);
    const float width = static_cast<float>(list.GetItemWidth()), height = static_cast<float>(list.GetItemHeight());
    std::vector<Column> columns = Columns(row.x, width, true);
    // Cutting the list leaves the remaining centres where they are, so values appear from left to
    // right without moving.
    if (columns.size() > static_cast<size_t>(RevealedColumns(m_pageSeconds)))
        columns.resize(static_cast<size_t>(RevealedColumns(m_pageSeconds)));
    const int32_t value = row.data.AsInt();
    const float y = std::trunc(row.y + height * 0.5f - 6);
    switch (m_page) {
    case ScoreCardPage::Strokes: return DrawStrokes(columns, value, y);
    // The graph gets the row's whole rectangle because it scales its points to the height; the
    // other pages need just the line of their digits.
    case ScoreCardPage::Graph: return DrawGraph(columns, value, row.x, row.y, width, height);
    case ScoreCardPage::Putts: return DrawPutts(columns, value, y);
    case ScoreCardPage::Zel: return DrawZel(columns, value, y);
    case ScoreCardPage::Skins: return DrawSkins(columns, value, y);
    case ScoreCardPage::Versus: return DrawVersus(columns, value, y);
    }
}

// Two rules for holes without a value: a guild battle puts "?" in each such column and goes on,
// while the other modes stop at the first one and leave the rest blank.
void FrScoreForm::DrawStrokes(const std::vector<Column>& columns, int32_t row, float y)
{
    RoundDocument& round = Round();
    if (m_mode == GameMode::GuildBattle) {
        const RoomPlayerRecord* seat =
            GetSeatPlayerRecord(m_game, static_cast<size_t>(std::max(row, 0)), IsOnlineSession(m_game));
        if (!seat)
            return;
        const bool ownSeat = seat->userNumber == m_game.OwnUserId();
        // Compared with a column's position, not its hole number, to hide what another seat has
        // already recorded for later holes.
        const uint8_t current = m_game.FindSlot18(round.holeNumber);
        for (const Column& column : columns) {
            const int32_t strokes = PerHole(seat->holeStrokeCount, column.hole);
            const HoleEntry* hole = round.GetHole(column.hole);
            // The missing hole entry must be caught here, because the other branch reads its par.
            if (strokes == 0 || !hole || (!ownSeat && column.position > current))
                DrawNumber("?", column.centre, y, kWhite, 1);
            else
                DrawNumber(std::to_string(strokes), column.centre, y, StrokeColour(strokes - hole->par), 1);
        }
        return;
    }
    const PlayerRoundRecord* player = row >= 0 ? round.GetPlayer(static_cast<uint8_t>(row)) : nullptr;
    if (!player)
        return;
    for (const Column& column : columns) {
        const HoleEntry* hole = round.GetHole(column.hole);
        const int32_t strokes = Strokes(*player, column.hole);
        const bool current = column.hole == round.holeNumber;
        // Tested before the stroke count, so that a hole in progress shows a dash and not the
        // strokes taken so far. With two holes done in 4 strokes each and the third in play, the
        // row reads 4, 4, "-" and then blanks.
        if (current && !ShowsCurrentHole(*player)) {
            DrawNumber("-", column.centre, y, kWhite, 1);
            break;
        }
        if (strokes == 0 || !hole)
            break;
        // The colour follows the difference to par: 3 strokes on a par 4 pass -1.
        DrawNumber(std::to_string(strokes), column.centre, y, StrokeColour(strokes - hole->par), 1);
    }
}

// Plots a player's strokes against par around a line through the middle of the row. Points are
// gathered first, up to the first hole without a value, and then drawn in two passes.
void FrScoreForm::DrawGraph(const std::vector<Column>& columns, int32_t row, float x, float y, float width,
                            float height)
{
    RoundDocument& round = Round();
    VRenderView* view = GetAppState().mainView;
    FrRenderer* renderer = Renderer();
    const PlayerRoundRecord* player = row >= 0 ? round.GetPlayer(static_cast<uint8_t>(row)) : nullptr;
    if (!player || !view || !renderer)
        return;
    const float centre = y + height * 0.5f;
    // The line for par grows with the revealed columns: with three of nine and a width of 342 it
    // is 114 pixels long.
    view->DrawLine2DColour({std::trunc(x), centre},
                           {std::trunc(static_cast<float>(columns.size()) * width / kHoleColumns + x), centre},
                           kBaseLineColour);
    std::vector<std::pair<Vec2, uint32_t>> points;
    for (const Column& column : columns) {
        const HoleEntry* hole = round.GetHole(column.hole);
        const int32_t strokes = Strokes(*player, column.hole);
        if (strokes == 0 || !hole)
            break;
        // The running hole gets no point while the player's state is 0, unless the score board is
        // the one state bit set; this compares the whole value, not a single bit.
        if (column.hole == round.holeNumber && player->state == 0 && round.stateBits != RS_SCORE_BOARD)
            break;
        const int d = std::clamp(strokes - hole->par, -3, 3);
        // Screen y grows downwards, so strokes over par lie below the middle. At a height of 58
        // one stroke is 53 / 6, about 8.8 pixels, and the limit of 3 is 26.5, which keeps the
        // 4-pixel point inside the half row of 29.
        points.push_back(
            {{column.centre, std::trunc(centre + static_cast<float>(d) * (height - 5) / 6)}, GraphColour(d)});
    }
    // Starting at 1 makes an empty or single-point graph draw no segment. Each segment takes the
    // colours of both its ends.
    for (size_t i = 1; i < points.size(); ++i)
        view->DrawLine2D(points[i - 1].first, points[i].first, points[i - 1].second, points[i].second);
    // Drawn after the segments so the points lie on top, moved by half their size to be centred.
    for (const auto& [point, colour] : points)
        renderer->DrawImage(m_point, {point.x - 2, point.y - 2, kPointSize, kPointSize}, kPointColour);
}

void FrScoreForm::DrawPutts(const std::vector<Column>& columns, int32_t row, float y)
{
    RoundDocument& round = Round();
    const PlayerRoundRecord* player = row >= 0 ? round.GetPlayer(static_cast<uint8_t>(row)) : nullptr;
    if (!player)
        return;
    for (const Column& column : columns) {
        const bool played = Strokes(*player, column.hole) != 0;
        // The current hole keeps its dash until it is played, even once its value may show.
        if (column.hole == round.holeNumber && (!ShowsCurrentHole(*player) || !played)) {
            DrawNumber("-", column.centre, y, kWhite, 1);
            break;
        }
        if (!played)
            break;
        // Whether the hole was played is judged by its strokes, so a hole finished without a putt
        // shows 0 and does not end the row.
        DrawNumber(std::to_string(Held(player->holePutts, column.hole)), column.centre, y, kPuttColour, 1);
    }
}

// The row is a seat in a guild battle, a team in a match and a player slot otherwise. The current
// hole of the own row comes from m_currentHoleValue, which TakeHoleValues keeps, and the other
// values from the records.
void FrScoreForm::DrawZel(const std::vector<Column>& columns, int32_t row, float y)
{
    RoundDocument& round = Round();
    if (row < 0)
        return;
    const uint8_t local = LocalPlayerSlot(m_game, round, IsOnlineSession(m_game));
    if (m_mode == GameMode::GuildBattle) {
        const RoomPlayerRecord* seat = GetSeatPlayerRecord(m_game, static_cast<size_t>(row), IsOnlineSession(m_game));
        if (!seat)
            return;
        const bool ownSeat = seat->userNumber == m_game.OwnUserId();
        const uint8_t current = m_game.FindSlot18(round.holeNumber);
        // True when a state bit other than the two of the hole-end card is set.
        const bool live = (round.stateBits & ~(RS_SCORE_BOARD | RS_GAME_OVER)) != 0;
        for (const Column& column : columns) {
            // Comes before the test for strokes, so the own seat's running value shows even while
            // its hole has no strokes recorded yet.
            if (column.hole == round.holeNumber && live && ownSeat)
                DrawNumber(std::to_string(m_currentHoleValue), column.centre, y, kZelColour, 1, true);
            else if (PerHole(seat->holeStrokeCount, column.hole) == 0 || (!ownSeat && column.position > current))
                DrawNumber("?", column.centre, y, kWhite, 1);
            else
                DrawNumber(std::to_string(PerHole(seat->holeZel, column.hole)), column.centre, y, kZelColour, 1, true);
        }
        return;
    }
    // At most one of the two is set, and a row with neither is left blank; below, a null `side`
    // therefore means that `player` is valid.
    const PlayerInfoRecord* side = m_mode == GameMode::Match ? round.GetPlayerInfo(static_cast<uint8_t>(row)) : nullptr;
    const PlayerRoundRecord* player = m_mode == GameMode::Match ? nullptr : round.GetPlayer(static_cast<uint8_t>(row));
    if (!side && !player)
        return;
    const PlayerRoundRecord* own = round.GetPlayer(local);
    // In a match the own row is the one of the local player's team, so the lookup of that player
    // may fail and is checked first.
    const bool ownRow = side ? own && own->team == row : row == local;
    for (const Column& column : columns) {
        const bool played = side ? Held(side->holeStrokes, column.hole) != 0 : Strokes(*player, column.hole) != 0;
        if (!played) {
            DrawNumber("-", column.centre, y, kWhite, 1);
            // Goes on where the strokes page stops: each revealed hole that is not played gets its
            // own dash.
            continue;
        }
        const bool current = column.hole == round.holeNumber && ownRow;
        const int32_t zel =
            current ? m_currentHoleValue : Held(side ? side->holeScores : player->holeScores, column.hole);
        DrawNumber(std::to_string(zel), column.centre, y, kZelColour, 1, true);
    }
}

// Draws the row with the renderer's text in place of the card's digits, and an arrow where the
// held value is -1.
void FrScoreForm::DrawSkins(const std::vector<Column>& columns, int32_t row, float y)
{
    RoundDocument& round = Round();
    FrRenderer* renderer = Renderer();
    const PlayerRoundRecord* player = row >= 0 ? round.GetPlayer(static_cast<uint8_t>(row)) : nullptr;
    if (!player || !renderer)
        return;
    const bool left = player->state == PlayerRoundRecord::kLeft;
    for (const Column& column : columns) {
        const bool played = Strokes(*player, column.hole) != 0;
        const bool current = column.hole == round.holeNumber;
        // For a player who left, the dash depends on whether the hole was played. For the others
        // it stays until the card is open for the hole's end, or a play-off is on.
        if (current && (left ? !played : m_open != ScoreCardOpen::HoleEnd && !round.playOff)) {
            DrawNumber("-", column.centre, y, kWhite, 1);
            break;
        }
        // The current hole passes even without strokes, since the test above has already let its
        // value show.
        if (!played && !current)
            break;
        const int32_t won = Held(player->holeValues, column.hole);
        if (won == -1) {
            if (m_arrow)
                renderer->DrawImageAt(m_arrow, {column.centre - m_arrow->Width() * 0.5f, y});
            // The arrow takes the place of the number, and the row goes on with the next hole.
            continue;
        }
        // Having left outranks a win: a leaver's skins stay dark grey and do not turn red.
        const uint32_t colour = left ? kLeftColour : won > 0 ? kRed : kBlack;
        renderer->SetColors(colour, 0);
        renderer->Printf({column.centre, y}, FrAlign::Centre, "%d", won);
    }
}

// Draws a won, lost or drawn image per hole from the hole's own state, the records serving only to
// tell whether the hole was played.
void FrScoreForm::DrawVersus(const std::vector<Column>& columns, int32_t row, float y)
{
    RoundDocument& round = Round();
    FrRenderer* renderer = Renderer();
    if (!renderer || row < 0)
        return;
    const PlayerInfoRecord* side = m_mode == GameMode::Match ? round.GetPlayerInfo(static_cast<uint8_t>(row)) : nullptr;
    const RoomPlayerRecord* seat = m_mode == GameMode::GuildBattle
                                       ? GetSeatPlayerRecord(m_game, static_cast<size_t>(row), IsOnlineSession(m_game))
                                       : nullptr;
    const PlayerRoundRecord* player = m_mode == GameMode::Match || m_mode == GameMode::GuildBattle
                                          ? nullptr
                                          : round.GetPlayer(static_cast<uint8_t>(row));
    // Asks whichever record the mode has chosen. With none of them found it answers false, and the
    // row ends at its first column.
    const auto played = [&](uint8_t hole) {
        if (side)
            return Held(side->holeStrokes, hole) != 0;
        if (seat)
            return PerHole(seat->holeStrokeCount, hole) != 0;
        return player && Strokes(*player, hole) != 0;
    };
    const bool live = (round.stateBits & ~(RS_SCORE_BOARD | RS_GAME_OVER)) != 0;
    for (const Column& column : columns) {
        const HoleEntry* hole = round.GetHole(column.hole);
        // A hole still in play has no result to show, so it gets "?" and ends the row.
        if (column.hole == round.holeNumber && live) {
            DrawNumber("?", column.centre, y, kWhite, 1);
            break;
        }
        if (!hole || !played(column.hole))
            break;
        const VDib* image = nullptr;
        switch (hole->holeState) {
        case 0:
        // States 0 and 1 name the row that won: with state 1, row 1 gets the win image and row 0
        // the lose image.
        case 1: image = m_results[hole->holeState == row ? kWin : kLose]; break;
        case 2: image = m_results[kDraw]; break;
        case 3: image = m_results[kQuestion]; break;
        default: break;
        }
        if (image)
            renderer->DrawImageAt(image, {std::trunc(column.centre - image->Width() * 0.5f), y});
    }
}

// Draws up to two numbers: the page's total, and in the modes played against par the signed score
// beside it, whatever the page.
void FrScoreForm::DrawTotalRow(FrListBox& list, const FrListItem& row)
{
    // In a match the right half, where the score against par stands in other modes, is left
    // without ground.
    DrawRowGround(list, row, m_mode == GameMode::Match);
    RoundDocument& round = Round();
    FrRenderer* renderer = Renderer();
    if (!renderer)
        return;
    const int32_t value = row.data.AsInt();
    const float width = static_cast<float>(list.GetItemWidth());
    // The total is centred in the left half, as the score takes the right one; a Zel battle has
    // one number and puts it in the middle. With a width of 100 that is 25, or 50 in a Zel battle.
    const float x = row.x + (m_mode == GameMode::ZelBattle ? width / 2 : width / 4);
    const float y = row.y + list.GetItemHeight() * 0.5f - 6;
    // The mode decides which of player, side and seat is looked up, so at most one of them is not
    // null and the branches below can test them in any order.
    const PlayerRoundRecord* player = value >= 0 && m_mode != GameMode::Match && m_mode != GameMode::GuildBattle
                                          ? round.GetPlayer(static_cast<uint8_t>(value))
                                          : nullptr;
    const PlayerInfoRecord* side =
        m_mode == GameMode::Match && value >= 0 ? round.GetPlayerInfo(static_cast<uint8_t>(value)) : nullptr;
    const RoomPlayerRecord* seat =
        m_mode == GameMode::GuildBattle && value >= 0
            ? GetSeatPlayerRecord(m_game, static_cast<size_t>(value), IsOnlineSession(m_game))
            : nullptr;
    // Applies to the graph and putts pages; the strokes page shows the total in a ladder or Zel
    // battle all the same.
    const bool strokesHidden = m_mode == GameMode::Match || m_mode == GameMode::Ladder ||
                               m_mode == GameMode::GuildBattle || m_mode == GameMode::ZelBattle;

    switch (m_page) {
    case ScoreCardPage::Strokes:
        if (m_mode == GameMode::GuildBattle)
            DrawNumber("?", x, y, kWhite, 1);
        else if (player)
            DrawNumber(std::to_string(player->totalStrokesByte), x, y, kWhite, 1);
        break;
    case ScoreCardPage::Graph:
        if (player && !strokesHidden)
            DrawNumber(std::to_string(player->totalStrokesByte), x, y, kWhite, 1);
        break;
    case ScoreCardPage::Putts:
        if (player && !strokesHidden) {
            const CGameInfo& game = m_game;
            // Depends on the shown half, unlike the stroke total, which is read from the record
            // and stays the same when the card is flipped.
            const int32_t putts = ShownPutts(*player, game.round.holeOrder, game.GetHoleCount(), m_frontNine);
            DrawNumber(std::to_string(putts), x, y, kWhite, 1);
        }
        break;
    case ScoreCardPage::Zel: {
        const uint8_t local = LocalPlayerSlot(m_game, round, IsOnlineSession(m_game));
        const PlayerRoundRecord* own = round.GetPlayer(local);
        if (side)
            DrawNumber(std::to_string(own && own->team == value ? m_currentTotal : side->roundZel.GetInt()), x, y,
                       kWhite, 1);
        else if (seat)
            DrawNumber(std::to_string(seat->zelTotal), x, y, kWhite, 1);
        else if (player)
            DrawNumber(std::to_string(value == local ? m_currentTotal : player->roundZel.GetInt()), x, y, kWhite, 1);
        break;
    }
    case ScoreCardPage::Skins:
        if (player) {
            renderer->SetColors(kBlack, 0);
            renderer->Printf({x, y}, FrAlign::Centre, "%d", player->roundBalance);
        }
        break;
    case ScoreCardPage::Versus:
        // The number differs by mode: the seat's guildValue, the holes a side has won, or a
        // player's total strokes.
        if (seat)
            DrawNumber(std::to_string(seat->guildValue), x, y, kWhite, 1);
        else if (side)
            DrawNumber(std::to_string(side->holesWon), x, y, kWhite, 1);
        else if (player)
            DrawNumber(std::to_string(player->totalStrokesByte), x, y, kWhite, 1);
        break;
    }
    const bool againstPar = m_mode == GameMode::Stroke || m_mode == GameMode::Tournament ||
                            m_mode == GameMode::TeamTournament || m_mode == GameMode::GuildBattle;
    if (!againstPar)
        return;
    const int32_t score = seat ? seat->scoreTotal : player ? static_cast<int32_t>(player->totalScore) : 0;
    // Without a record nothing is drawn, so a 0 here means a score level with par and not a
    // missing player.
    if (seat || player)
        DrawNumber(SignedScore(score), row.x + width * 0.75f, y, kWhite, 1);
}

// Works in screen coordinates taken from the form, not from the list whose row calls it, so its
// offsets must be kept in step with the places of the lists.
void FrScoreForm::DrawGrid()
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    const Rect form = GetScreenRect();
    const float rows = static_cast<float>(m_rowCount);
    const bool skins = m_mode == GameMode::ZelBattle;
    const uint32_t colour = skins ? kSkinsGridColour : kBlack;
    const float left = form.x + (skins ? 107.0f : 129.0f), pitch = skins ? 52.0f : 38.0f;
    // The height follows the row count, so m_rowCount has to be current when the card is drawn.
    const float top = form.y + (skins ? 148.0f : 126.0f), bottom = top + kRowHeight * rows;
    // Ten lines enclose nine columns: with a left offset of 129 and a pitch of 38 they run from
    // 129 to 471.
    for (int k = 0; k <= kHoleColumns; ++k)
        view->DrawLine2DColour({left + pitch * k, top}, {left + pitch * k, bottom}, colour);
    // Separates the total from the score beside it: 129 + 380 + 27 = 536 from the form's left
    // edge, 65 pixels after the last hole line.
    const float last = left + pitch * (kHoleColumns + 1) + (skins ? 14.0f : 27.0f);
    view->DrawLine2DColour({last, top}, {last, bottom}, colour);
    // Lines go between rows only: three rows get two, at 58 and 116 below the top, and a single
    // row gets none.
    for (int j = 0; j + 1 < m_rowCount; ++j) {
        const float y = top + kRowHeight * static_cast<float>(j + 1);
        if (skins) {
            view->DrawLine2DColour({form.x + 3, y}, {form.Right() - 11, y}, colour);
            continue;
        }
        // The mask clears the alpha and keeps the colour, so the line fades in over its first 25
        // pixels and out over its last 25.
        view->DrawLine2D({form.x + 3, y}, {form.x + 28, y}, colour & 0x00FFFFFF, colour);
        view->DrawLine2DColour({form.x + 28, y}, {form.Right() - 36, y}, colour);
        view->DrawLine2D({form.Right() - 36, y}, {form.Right() - 11, y}, colour, colour & 0x00FFFFFF);
    }
}
