/*
 * Runs the in-round score card: it builds the rows from the round's records, switches page and
 * half, times the reveal of the hole columns and words the caption about who leads. The
 * constructor takes the round first, since filling the rows and loading the images read it, and
 * nearly every choice after that follows the game mode. Changes of page and of half both reset
 * `m_pageSeconds`, which `Update` advances while the card is open and `RevealedColumns` turns into
 * a column count. `TakeHoleValues` stores the local side's value for the current hole, and
 * `UpdateCaption` counts that stored value instead of the live one.
 */
#include "round/score/score_form.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/data/round_document.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the page clock stops. The reveal is complete long before, at 0.4 s, and the cap keeps the
// product in `RevealedColumns` small enough for its cast to int.
constexpr float kMaxPageSeconds = 5.0f;
constexpr float kColumnsPerSecond = 20.0f;
constexpr int kHoleColumns = 9;
constexpr int kCardTop = 20;
constexpr float kCardSpace = 396.0f; ///< The height in which the card is centred, above its top offset.
constexpr int kTeamCardWidth = 547, kTeamCardHeight = 280;
// The card's height without its rows; `Layout` adds `kRowHeight` for each row, and `kSkinsHeader`
// on top in the Zel battle.
constexpr int kCardBaseHeight = 164;
constexpr int kSkinsHeader = 22;
constexpr int kSkinsWidening = 36;
constexpr int kSkinsItemWidth = 470, kSkinsItemHeight = 22;

const char* const kGeneric = "현재 플레이어들의 스코어를 보여주는 카드입니다."_ko;
const char* const kLeads = "로 선두입니다."_ko;
const char* const kWinning = "로 이기고 있습니다."_ko;
const char* const kTieRule = "동점일 경우에는 젤으로 순위를 결정합니다."_ko;

bool IsTeamMode(GameMode mode)
{
    return mode == GameMode::Match || mode == GameMode::GuildBattle;
}

// The modes without the graph and putt pages. The Zel battle belongs here but not in
// `ShowsResults`: it has a skins page instead of a page of hole results.
bool HidesStrokePages(GameMode mode)
{
    return mode == GameMode::Match || mode == GameMode::Ladder || mode == GameMode::GuildBattle ||
           mode == GameMode::ZelBattle;
}

bool ShowsResults(GameMode mode)
{
    return mode == GameMode::Match || mode == GameMode::Ladder || mode == GameMode::GuildBattle;
}

// The page the card starts on has to be one whose tab the mode shows: Match and Ladder hide the
// "shot" tab, so they start on the results, and in the Zel battle that same tab leads to the skins
// page.
ScoreCardPage FirstPage(GameMode mode)
{
    if (ShowsResults(mode))
        return ScoreCardPage::Versus;
    return mode == GameMode::ZelBattle ? ScoreCardPage::Skins : ScoreCardPage::Strokes;
}

// Counts the players who have not left. `ResetRows` and `Layout` both use it, so that the number
// of rows and the card's height agree.
uint8_t ActivePlayers(const RoundDocument& round)
{
    return static_cast<uint8_t>(std::count_if(round.players.begin(), round.players.end(),
                                              [](const auto& p) { return p.state != PlayerRoundRecord::kLeft; }));
}

/// The sum of a per-hole value over the order's first holes up to the current one, the current hole counting
/// with `current`.
int32_t SumUpToCurrent(const CGameInfo& game, const PlayerRoundRecord::HeldBytes& perHole, const RoundDocument& round,
                       int32_t current, bool useCurrent)
{
    // Positions count from 1 here, as `GetHoleAt` is asked from 1 on; position 0 gives a sum of 0,
    // and one beyond the course is cut to the whole order. With the order 10, 11, 12, the current
    // hole 12 at position 3, held values 5, 7, 0 and `current` 4, the sum is 5 + 7 + 4 = 16 with
    // `useCurrent` and 12 without.
    const uint8_t position = game.FindSlot18(round.holeNumber);
    const size_t last = position > kCourseHoles ? kCourseHoles : position;
    int32_t sum = 0;
    for (size_t i = 1; i <= last; ++i) {
        const uint8_t hole = game.GetHoleAt(i);
        // The hole number indexes `perHole` less one, so a number outside the course must be
        // skipped before the access.
        if (hole < 1 || hole > kCourseHoles)
            continue;
        sum += useCurrent && hole == round.holeNumber ? current : perHole[hole - 1].GetInt();
    }
    return sum;
}

} // namespace

// The clamp folds everything beyond three strokes either way into the end cases: 5 over par
// becomes 3 and takes the default colour, as 2 over does, and 4 under becomes -3 and shares the
// colour of -2.
uint32_t StrokeColour(int strokesOverPar)
{
    switch (std::clamp(strokesOverPar, -3, 3)) {
    case 1: return 0xFFB9B9B9;
    case 0: return 0xFFFFFFFF;
    case -1: return 0xFFFFBD42;
    case -2:
    case -3: return 0xFFFF4F4F;
    default: return 0xFF6F6F71;
    }
}

uint32_t GraphColour(int strokesOverPar)
{
    switch (std::clamp(strokesOverPar, -3, 3)) {
    case 0: return 0xFFFFFFFF;
    case 1: return 0xFF82C3FF;
    case -1: return 0xFFFFBB4F;
    case -2:
    case -3: return 0xFFFF0000;
    default: return 0xFF0036FF;
    }
}

// One column shows at once and another follows every 1/20 s: 0.12 s gives 1 + floor(2.4) = 3
// columns, and from 0.4 s on all nine are shown.
int RevealedColumns(float pageSeconds)
{
    return std::min(1 + static_cast<int>(std::floor(kColumnsPerSecond * pageSeconds)), kHoleColumns);
}

// The position counts from 1, so 9 still opens the front half and 10 the back one. Rounds shorter
// than the full course have no half to switch to and stay on the front.
bool OpensOnFrontNine(uint8_t holeCount, uint8_t currentPosition, bool allHolesPlayed)
{
    return holeCount < kCourseHoles || currentPosition <= kHoleColumns || allHolesPlayed;
}

// Positions in `holeOrder` count from 0 here. The end is the smallest of the half's end, the
// round's length and the order's length, so a back half of a nine-hole round starts at 9, ends at
// 9 and comes out empty, while twelve holes give it three.
std::vector<uint8_t> ShownHoles(std::span<const uint8_t> holeOrder, uint8_t holeCount, bool frontNine)
{
    const size_t first = frontNine ? 0 : kHoleColumns;
    const size_t end = std::min<size_t>({first + kHoleColumns, holeCount, holeOrder.size()});
    std::vector<uint8_t> holes;
    for (size_t i = first; i < end; ++i)
        holes.push_back(holeOrder[i]);
    return holes;
}

// The sum starts at the order's first hole in both halves: the front half gives the putts of the
// first nine holes, the back half those of the whole round so far, not of its own nine columns.
int32_t ShownPutts(const PlayerRoundRecord& player, std::span<const uint8_t> holeOrder, uint8_t holeCount,
                   bool frontNine)
{
    const size_t end = std::min<size_t>({frontNine ? size_t{kHoleColumns} : kCourseHoles, holeCount, holeOrder.size()});
    int32_t putts = 0;
    for (size_t i = 0; i < end; ++i)
        if (const uint8_t hole = holeOrder[i]; hole >= 1 && hole <= kCourseHoles)
            putts += player.holePutts[hole - 1].GetInt();
    return putts;
}

// Gives the background colours of a row, in order. Online a row gets one at most: the grey of a
// player who left wins over the own colour only among the names of a Zel battle, elsewhere the own
// colour wins. Offline both can apply, grey first: an own row that has left gives two fills in the
// record list, where online it gives just the own colour.
std::vector<uint32_t> RowGroundFills(GameMode mode, bool names, bool online, bool own, bool left)
{
    constexpr uint32_t kOwnRowColour = 0x809B9DFF, kLeftRowColour = 0x80808080;
    // In the guild battle both name rows count as own, whoever plays.
    own = own || (names && mode == GameMode::GuildBattle);
    if (online) {
        if (names && mode == GameMode::ZelBattle && left)
            return {kLeftRowColour};
        if (own)
            return {kOwnRowColour};
        return left ? std::vector<uint32_t>{kLeftRowColour} : std::vector<uint32_t>{};
    }
    std::vector<uint32_t> fills;
    if (left && (!names || mode == GameMode::ZelBattle))
        fills.push_back(kLeftRowColour);
    if (own)
        fills.push_back(kOwnRowColour);
    return fills;
}

// Zero is handled apart because "%+d" would print it as "+0"; 3 gives "+3" and -2 gives "-2".
std::string SignedScore(int score)
{
    return score == 0 ? std::string("0") : FormatText("%+d", score);
}

// `m_page` is computed from `m_mode`, and members are initialised in the order of their
// declaration, so `m_mode` has to stay declared before `m_page`.
FrScoreForm::FrScoreForm(CGameInfo& game, RoundDocument& round)
    : m_game(game), m_mode(m_game.round.mode), m_page(FirstPage(m_mode))
{
    TakeRound(round);
    BindControls();
    BindPageClicks();
    ResetRows(false);
    LoadImages();
}

FrScoreForm::~FrScoreForm() = default;

void FrScoreForm::BindControls()
{
    const GameMode mode = m_mode;
    const bool skins = mode == GameMode::ZelBattle;
    const bool eighteen = m_game.GetHoleCount() >= kCourseHoles;
    auto on = AddEvents(this);
    const auto halfButton = [eighteen](FrButton& button) { button.Show(eighteen); };
    on.Bind("front9", m_front9, halfButton);
    on.Bind("front9btn", m_front9Button, halfButton);
    on.Bind("back9", m_back9, halfButton);
    on.Bind("back9btn", m_back9Button, halfButton);
    // All four half buttons toggle, whichever is pressed; none of them picks a fixed half.
    for (std::string_view half : {"front9", "front9btn", "back9", "back9btn"})
        on.Click(half, &FrScoreForm::FlipHalf);

    on.Bind("shot", m_shotTab, [mode, skins](FrButton& tab) {
        tab.Show(mode != GameMode::Match && mode != GameMode::Ladder);
        if (skins)
            tab.SetImages("skin");
    });
    on.Bind("graph", m_graphTab, [mode](FrButton& tab) { tab.Show(!HidesStrokePages(mode)); });
    on.Bind("putt", m_puttTab, [mode](FrButton& tab) { tab.Show(!HidesStrokePages(mode)); });
    // Match and Ladder hide the "shot" tab, and the versus tab moves into its place. That needs
    // `m_shotTab` to be bound already, so "shot" must stay ahead of "versus"; without it the tab
    // keeps its layout position.
    on.Bind("versus", m_versusTab, [this, mode](FrButton& tab) {
        if ((mode == GameMode::Match || mode == GameMode::Ladder) && m_shotTab)
            tab.SetPosition(m_shotTab->GetPosition());
        tab.Show(ShowsResults(mode));
    });

    // A marker's index is the numeric value of its page, which `ShowPageMarkers` compares. In the
    // Zel battle the "shotbtn" control therefore goes to index 4 for the skins page, and index 0
    // stays unbound. The visibility set in these callbacks is only a start: `ShowPageMarkers`
    // later shows the current page's marker alone.
    on.Bind("shotbtn", m_markers[skins ? 4 : 0], [mode](FrButton& marker) { marker.Show(!ShowsResults(mode)); });
    on.Bind("graphbtn", m_markers[1], [mode](FrButton& marker) { marker.Show(!HidesStrokePages(mode)); });
    on.Bind("puttbtn", m_markers[2], [mode](FrButton& marker) { marker.Show(!HidesStrokePages(mode)); });
    on.Bind("zelbtn", m_markers[3]);
    on.Bind("versusbtn", m_markers[5], [this, mode](FrButton& marker) {
        if ((mode == GameMode::Match || mode == GameMode::Ladder) && m_markers[0])
            marker.SetPosition(m_markers[0]->GetPosition());
        marker.Show(ShowsResults(mode));
    });

    // The header lists hold a single item, there only so that their draw handler has a row to
    // draw.
    const auto headerList = [skins](FrListBox& list) {
        list.AddItem(0);
        if (skins) {
            list.SetItemSize(kSkinsItemWidth, kSkinsItemHeight);
            list.SetPosition(list.GetPosition() + Vec2{-22, 0});
        }
    };
    on.Bind("hole_list", m_holeList, headerList);
    on.Bind("par_list", m_parList, headerList);
    if (skins)
        on.Bind("zel_list", m_zelList, headerList);
    // Sizes and shifts for the Zel battle. All three lists move down by 22, the height of the
    // extra `zel_list` row above them, which `Layout` adds to the card as `kSkinsHeader`.
    const struct {
        std::string_view name;
        WindowRef<FrListBox>& list;
        int width;
        Vec2 shift;
    } rowLists[] = {
        {"golfer_list", m_golferList, 103, {-1, 22}},
        {"record_list", m_recordList, 470, {-24, 22}},
        {"total_list", m_totalList, 63, {104, 22}},
    };
    // Width and shift are captured by value because `rowLists` ends with this method;
    // `rowList.list` refers to a member and lives on. The callback fills the list from the rows
    // known when it runs, and `ResetRows` refills the lists that are already bound.
    for (const auto& rowList : rowLists)
        on.Bind(rowList.name, rowList.list,
                [this, skins, width = rowList.width, shift = rowList.shift](FrListBox& list) {
                    if (skins) {
                        list.SetItemSize(width, kRowHeight);
                        list.SetPosition(list.GetPosition() + shift);
                    }
                    list.Clear();
                    for (int i = 0; i < m_rowCount; ++i)
                        list.AddItem(m_rows[static_cast<size_t>(i)]);
                });
    on.Draw("hole_list", &FrScoreForm::DrawHoleRow);
    on.Draw("par_list", &FrScoreForm::DrawParRow);
    on.Draw("zel_list", &FrScoreForm::DrawPotRow);
    on.Draw("golfer_list", &FrScoreForm::DrawGolferRow);
    on.Draw("record_list", &FrScoreForm::DrawRecordRow);
    on.Draw("total_list", &FrScoreForm::DrawTotalRow);

    on.Created("total", [mode, skins](FrArea& area) {
        if (ShowsResults(mode)) {
            area.SetImageFrom(kImages, "header04");
        } else if (skins) {
            area.SetImageFrom(kImages, "header03_skins");
            area.SetPosition(area.GetPosition() + Vec2{-52, 0});
        } else {
            area.SetImageFrom(kImages, "header03");
        }
    });
    on.Bind("kvt", m_kvt, [mode, skins](FrArea& area) {
        if (ShowsResults(mode))
            area.SetPosition(area.GetPosition() + Vec2{-65, 0});
        else if (skins)
            area.SetPosition(area.GetPosition() + Vec2{43, 0});
        area.Show(false);
    });
    on.Created("board1", [skins](FrArea& area) {
        area.SetImageFrom(kImages, skins ? "header01_skins" : "header01");
        if (skins)
            area.SetPosition(area.GetPosition() + Vec2{-1, 0});
    });
    on.Created("board2", [skins](FrArea& area) {
        area.SetImageFrom(kImages, skins ? "header02_skins" : "header02");
        if (skins)
            area.SetPosition(area.GetPosition() + Vec2{-32, 0});
    });
    on.Created("drawlines", [skins](FrArea& area) { area.Show(skins); });
    on.Draw("drawlines", [this] { DrawGrid(); });
    on.Click("close", [this] {
        if (m_onClose)
            m_onClose();
    });
}

// Makes the tab and the marker of a page lead to the same `SetPage`. The "shot" controls mean the
// skins page in the Zel battle and the strokes elsewhere, in step with the marker index chosen in
// `BindControls`.
void FrScoreForm::BindPageClicks()
{
    auto on = AddEvents(this);
    const ScoreCardPage shot = m_mode == GameMode::ZelBattle ? ScoreCardPage::Skins : ScoreCardPage::Strokes;
    const struct {
        std::string_view tab, marker;
        ScoreCardPage page;
    } pages[] = {
        {"shot", "shotbtn", shot},
        {"zel", "zelbtn", ScoreCardPage::Zel},
        {"graph", "graphbtn", ScoreCardPage::Graph},
        {"versus", "versusbtn", ScoreCardPage::Versus},
        {"putt", "puttbtn", ScoreCardPage::Putts},
    };
    for (const auto& page : pages) {
        on.Click(page.tab, [this, p = page.page] { SetPage(p); });
        on.Click(page.marker, [this, p = page.page] { SetPage(p); });
    }
}

// A click on the page already shown returns early, so it does not start the column reveal again.
void FrScoreForm::SetPage(ScoreCardPage page)
{
    if (page == m_page)
        return;
    m_page = page;
    ShowPageMarkers();
}

// Shorter rounds have no second half, so the flip is refused even if a click arrives.
void FrScoreForm::FlipHalf()
{
    if (m_game.GetHoleCount() < kCourseHoles)
        return;
    m_frontNine = !m_frontNine;
    ShowHalfMarkers();
}

const VDib* FrScoreForm::Image(std::string_view name, std::string_view pack) const
{
    return GetUIManager() ? GetUIManager()->GetImage(pack, name) : nullptr;
}

// `m_images` is one map with keys that depend on the mode: the team numbers 0 and 1 in Match,
// character type ids together with the place pictures under 0 to 7 in the other modes, and nothing
// in the guild battle.
void FrScoreForm::LoadImages()
{
    const GameMode mode = m_mode;
    const bool results = ShowsResults(mode);
    if (mode == GameMode::Match) {
        m_images[0] = Image("red");
        m_images[1] = Image("blue");
    } else if (mode != GameMode::GuildBattle) {
        const CGameInfo& game = m_game;
        const RoundDocument& round = Round();
        for (size_t slot = 0; slot < round.players.size() && slot < game.room.slots.size(); ++slot) {
            const ItemTypeId id = game.room.slots[slot].character.characterId;
            // Players who left need no picture, and a character shared by several players is
            // looked up once.
            if (round.players[slot].state == PlayerRoundRecord::kLeft || m_images.contains(id))
                continue;
            if (const CharacterData* character = game.GetDataTables().FindCharacter(id))
                m_images[id] = Image(character->icon.View(), "ITEMS");
        }
        const char* const places[] = {"1st", "2nd", "3rd", "4th", "1st_01", "2nd_01", "3rd_01", "4th_01"};
        for (uint32_t key = 0; key < std::size(places); ++key)
            m_images[key] = Image(places[key]);
    }
    if (results) {
        const char* const names[kResults] = {"win", "lose", "draw", "-", "question"};
        for (size_t i = 0; i < kResults; ++i)
            m_results[i] = Image(names[i]);
    }
    if (const FrManager* manager = GetUIManager())
        m_glyphs.Load(*manager, kImages);
    // Has to follow the loading of the results above, from which it takes its picture.
    m_glyphs.question = m_results[kQuestion]; // only the pages of results have one
    m_point = Image("point");
    m_arrow = Image("arrow");
}

// Setting the current mode again changes nothing, so a half the player has flipped to survives.
// Any real change to an open mode picks the half anew from the current hole and restarts the
// reveal; the page is kept.
void FrScoreForm::SetOpen(ScoreCardOpen mode)
{
    if (mode == m_open)
        return;
    m_open = mode;
    if (mode == ScoreCardOpen::Closed) {
        Enable(false);
        Show(false);
        return;
    }
    Enable(true);
    Show(true);
    const CGameInfo& game = m_game;
    const RoundDocument& round = Round();
    const uint8_t position = game.FindSlot18(round.holeNumber);
    // Play passes the order's last hole only into a play-off, which starts over at hole 1.
    m_frontNine = OpensOnFrontNine(game.GetHoleCount(), position, round.playOff);
    ShowHalfMarkers();
}

// Opening the form must not make a closed card visible, so its state is set again from `m_open`.
// The Zel battle's extra width is added here because `Layout` changes only the height in that mode
// and keeps the width it finds.
void FrScoreForm::OnOpen()
{
    FrForm::OnOpen();
    const bool open = m_open != ScoreCardOpen::Closed;
    Enable(open);
    Show(open);
    if (m_mode == GameMode::ZelBattle) {
        Rect rect = GetScreenRect();
        rect.width += kSkinsWidening;
        SetFormRect(rect);
    }
}

// Team modes have two rows, one a side. The Zel battle keeps rows for players who left, while the
// other modes count only those still playing. The count is clamped to the size of `m_rows`, since
// it bounds the indexing below. The lists' items are the values of `FillOrder`, which `IsOwnRow`
// and `HasRowLeft` take as their `row`.
void FrScoreForm::ResetRows(bool relayout)
{
    const RoundDocument& round = Round();
    if (IsTeamMode(m_mode))
        m_rowCount = 2;
    else if (m_mode == GameMode::ZelBattle)
        m_rowCount = round.playerCount;
    else
        m_rowCount = ActivePlayers(round);
    m_rowCount = std::clamp(m_rowCount, 0, static_cast<int>(m_rows.size()));
    if (relayout)
        Layout();
    m_rows = FillOrder(m_mode, round.players, round.sides);
    for (FrListBox* list : {m_golferList.Get(), m_recordList.Get(), m_totalList.Get()}) {
        if (!list)
            continue;
        list->Clear();
        for (int i = 0; i < m_rowCount; ++i)
            list->AddItem(m_rows[static_cast<size_t>(i)]);
    }
}

// Keeps the local player's value of the current hole, or in Match that of the player's team,
// together with the total. Without a local player, or with a hole number outside the course, the
// earlier values stay.
void FrScoreForm::TakeHoleValues()
{
    RoundDocument& round = Round();
    const uint8_t hole = round.holeNumber;
    const PlayerRoundRecord* local = round.GetPlayer(LocalPlayerSlot(m_game, round, IsOnlineSession(m_game)));
    if (!local || hole < 1 || hole > kCourseHoles)
        return;
    if (m_mode == GameMode::Match) {
        if (const PlayerInfoRecord* side = round.GetPlayerInfo(local->team)) {
            m_currentHoleValue = side->holeScores[hole - 1].GetInt();
            m_currentTotal = side->roundZel.GetInt();
        }
        return;
    }
    m_currentHoleValue = local->holeScores[hole - 1].GetInt();
    m_currentTotal = local->roundZel.GetInt();
}

// Sizes the card by mode and centres it. The height must follow the row rule of `ResetRows`: all
// players in the Zel battle, the active ones in the other modes without teams.
void FrScoreForm::Layout()
{
    const RoundDocument& round = Round();
    const int active = ActivePlayers(round);
    Rect rect = GetScreenRect();
    if (IsTeamMode(m_mode)) {
        rect.width = kTeamCardWidth;
        rect.height = kTeamCardHeight;
    } else if (m_mode == GameMode::ZelBattle) {
        rect.height = static_cast<float>(kRowHeight * (round.playerCount) + kCardBaseHeight + kSkinsHeader);
    } else {
        if (m_mode == GameMode::Ladder)
            rect.width = kTeamCardWidth;
        rect.height = static_cast<float>(kRowHeight * active + kCardBaseHeight);
    }
    const float viewWidth = GetAppState().GetScreenWidth();
    // Truncation keeps the card on whole pixels. On a view 800 wide a team card of 547 by 280
    // lands at x = trunc(126.5) = 126 and y = 58 + 20 = 78.
    rect.x = std::trunc((viewWidth - rect.width) * 0.5f);
    rect.y = std::trunc((kCardSpace - rect.height) * 0.5f) + kCardTop;
    SetFormRect(rect);
}

void FrScoreForm::ShowPageMarkers()
{
    m_pageSeconds = 0;
    for (size_t i = 0; i < m_markers.size(); ++i)
        m_markers[i].Show(static_cast<int>(i) == static_cast<int>(m_page));
}

void FrScoreForm::ShowHalfMarkers()
{
    m_pageSeconds = 0;
    const bool eighteen = m_game.GetHoleCount() >= kCourseHoles;
    m_front9Button.Show(eighteen && m_frontNine);
    m_back9Button.Show(eighteen && !m_frontNine);
}

void FrScoreForm::Update(float dt)
{
    FrForm::Update(dt);
    if (m_open != ScoreCardOpen::Closed && m_pageSeconds < kMaxPageSeconds)
        m_pageSeconds = std::min(m_pageSeconds + dt, kMaxPageSeconds);
}

void FrScoreForm::SetCaptionText(std::string_view text)
{
    m_caption = text;
    FrForm::SetCaptionText(text);
}

// In Match a row is a team number and is compared with the own player's team; otherwise it is a
// player slot. Online the slot's `connectionId` decides, offline the local slot. A negative row or
// one beyond the players is not own.
bool FrScoreForm::IsOwnRow(int32_t row) const
{
    const RoundDocument& round = Round();
    if (row < 0)
        return false;
    const CGameInfo& game = m_game;
    const bool online = IsOnlineSession(m_game);
    if (m_mode == GameMode::Match) {
        // An observer, or anyone offline, goes by the local slot; an online player is looked up by
        // user number. A slot outside the players leaves `own` null and the answer false.
        const uint8_t slot = !online || game.IsObserver() ? LocalPlayerSlot(game, round, online)
                                                          : SlotOfUser(game, round, m_game.OwnUserId(), online);
        const PlayerRoundRecord* own = slot < round.players.size() ? &round.players[slot] : nullptr;
        return own && own->team == row;
    }
    if (static_cast<size_t>(row) >= round.players.size())
        return false;
    if (online)
        return round.players[static_cast<size_t>(row)].connectionId == m_game.OwnUserId();
    return row == LocalPlayerSlot(game, round, online);
}

// Rows of team modes never count as left, because their two rows stay whatever the players do.
bool FrScoreForm::HasRowLeft(int32_t row) const
{
    const RoundDocument& round = Round();
    if (IsTeamMode(m_mode) || row < 0 || static_cast<size_t>(row) >= round.players.size())
        return false;
    return round.players[static_cast<size_t>(row)].state == PlayerRoundRecord::kLeft;
}

void FrScoreForm::UpdateCaption()
{
    RoundDocument& round = Round();
    const CGameInfo& game = m_game;
    const uint8_t local = LocalPlayerSlot(game, round, IsOnlineSession(m_game));
    // The stored hole value replaces the held one only for the local side; the others' sums are
    // read from their records as they are.
    const auto zelSum = [&](const PlayerRoundRecord::HeldBytes& perHole, bool isLocal) {
        return SumUpToCurrent(m_game, perHole, round, m_currentHoleValue, isLocal);
    };
    const auto nickname = [&](size_t slot) -> std::string {
        return slot < game.room.slots.size() ? std::string(game.room.slots[slot].info.nickname.View()) : std::string();
    };
    // The fallback text: every case below that finds no leader, or lacks the records to compare,
    // leaves this in place.
    std::string text = GetLocalText(kGeneric);

    switch (m_mode) {
    // A leader here is a player still in the round whose upper nibble of `turnNibbles` is 1. The
    // caption names one only if there is exactly one: a second match puts the general text back
    // and ends the search.
    case GameMode::Stroke: {
        uint32_t remembered = kNoUser;
        for (size_t slot = 0; slot < round.players.size(); ++slot) {
            const PlayerRoundRecord& player = round.players[slot];
            if (player.state == PlayerRoundRecord::kLeft || (player.turnNibbles >> 4) != 1)
                continue;
            if (remembered != kNoUser) {
                text = GetLocalText(kGeneric);
                remembered = kNoUser;
                break;
            }
            text = FormatText(GetLocalText("현재 %s님이 스코어 %d, 젤 %d"_ko), nickname(slot),
                              static_cast<int32_t>(player.totalScore), zelSum(player.holeScores, slot == local)) +
                   GetLocalText(kLeads);
            remembered = player.connectionId;
        }
        if (remembered == kNoUser)
            text = GetLocalText(kGeneric);
        break;
    }
    case GameMode::Match: {
        const PlayerInfoRecord* red = round.sides.size() > 0 ? &round.sides[0] : nullptr;
        const PlayerInfoRecord* blue = round.sides.size() > 1 ? &round.sides[1] : nullptr;
        if (!red || !blue)
            break;
        // Holes won decide first, the larger number always written first: 3 for red and 5 for blue
        // gives the BLUE text with "5 vs 3". Only at equal holes are the Zel sums compared, and if
        // these are equal too the caption states the tie rule.
        const int32_t r = static_cast<int32_t>(red->holesWon), b = static_cast<int32_t>(blue->holesWon);
        const PlayerRoundRecord* own = round.GetPlayer(local);
        const int ownTeam = own ? own->team : -1;
        if (r != b) {
            text = FormatText(GetLocalText(r > b ? "현재 RED 팀이 %d vs %d"_ko : "현재 BLUE 팀이 %d vs %d"_ko),
                              std::max(r, b), std::min(r, b)) +
                   GetLocalText(kWinning);
            break;
        }
        const int32_t redSum = zelSum(red->holeScores, ownTeam == 0), blueSum = zelSum(blue->holeScores, ownTeam == 1);
        if (redSum > blueSum)
            text = FormatText(GetLocalText("현재 스코어는 동점이지만, RED 팀이 젤 %d"_ko), redSum) +
                   GetLocalText(kWinning);
        else if (blueSum > redSum)
            text = FormatText(GetLocalText("현재 스코어는 동점이지만, BLUE 팀이 젤 %d"_ko), blueSum) +
                   GetLocalText(kWinning);
        else
            text = GetLocalText(kTieRule);
        break;
    }
    case GameMode::Ladder: {
        if (round.players.size() < 2)
            break;
        // The higher total leads in this mode, and the Zel sums break a tie in the same way as in
        // Match.
        const int32_t s0 = static_cast<int32_t>(round.players[0].totalScore);
        const int32_t s1 = static_cast<int32_t>(round.players[1].totalScore);
        if (s0 != s1) {
            const size_t leader = s0 > s1 ? 0 : 1;
            text = FormatText(GetLocalText("현재 %s님이 스코어 %d vs %d"_ko), nickname(leader), std::max(s0, s1),
                              std::min(s0, s1)) +
                   GetLocalText(kLeads);
            break;
        }
        const int32_t z0 = zelSum(round.players[0].holeScores, local == 0);
        const int32_t z1 = zelSum(round.players[1].holeScores, local == 1);
        if (z0 != z1)
            text = FormatText(GetLocalText("현재 스코어는 동점이지만, %s님이 젤 %d"_ko), nickname(z0 > z1 ? 0 : 1),
                              std::max(z0, z1)) +
                   GetLocalText(kWinning);
        else
            text = GetLocalText(kTieRule);
        break;
    }
    // Tournaments read the room's player records instead of the round's. The loop counts everyone
    // of rank 1 but keeps the first, so `leader` is set whenever the count is exactly 1; a shared
    // first place keeps the general text.
    case GameMode::Tournament:
    case GameMode::TeamTournament: {
        const RoomPlayerRecord* leader = nullptr;
        int leaders = 0;
        for (const RoomPlayerRecord& player : game.room.players)
            if (player.rank == 1 && ++leaders == 1)
                leader = &player;
        if (leaders == 1)
            text = FormatText(GetLocalText("현재 %s님이 스코어 %d, 젤 %d"_ko), leader->nickname.View(),
                              leader->scoreTotal, leader->zelTotal) +
                   GetLocalText(kLeads);
        break;
    }
    default: break;
    }
    SetCaptionText(text);
}
