/*
 * Runs the rank boards shown during a round: one for tournaments with tips and sizes, a plain one
 * and one for guild battles. The first two fill their list with room slots, then let RankBoard
 * rank the players, sort the rows and take the medals, in that order; RankRowPainter draws each
 * row from the room's current data. The guild board lists pairs instead and paints them itself.
 * RankBillboard is shared by the tournament and guild boards and is driven by their Update, which
 * hands it the line to show when no tip is running.
 */
#include "round/score/rank_boards.h"

#include "app/app_state.h"
#include "base/color.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/name_map.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "round/scoring/round_seats.h"
#include "ui/controls/area.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/skin_frame.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS_WITH(FrRankForm2, CGameInfo);
REGISTER_CLASS_WITH(FrRankForm3, CGameInfo);

namespace {

constexpr std::string_view kFramesPack = "FRAMES4";
// Keeps the low 26 bits of a title's id, the part that numbers its picture.
constexpr ItemTypeId kTitleNumberMask = 0x3FFFFFF;
constexpr std::string_view kDigitsPack = "SCORECARD";
constexpr uint32_t kHighlight = 0x999B9DFF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kOwnRed = 0xFFFF0000, kOwnBlue = 0xFF0060FF;
constexpr uint32_t kFirstGuild = 0xFFCD1836, kSecondGuild = 0xFF1D26AB;
constexpr float kNameWidth = 90;
constexpr Rect kBillboardRect{10, 25, 219, 16};
constexpr float kScrollStartX = 800;
constexpr float kScrollEndMargin = 239;
constexpr int kScrollPasses = 2;

// `leaverShowsHole` makes the painter pass an empty text for leavers, so they keep showing the
// hole they were on.
constexpr RankRowLayout kPlainRow{
    .emblem = 95, .nickname = 122, .score = 186, .zel = 230, .progress = 268, .leaverShowsHole = true};

/// The emblem of one of the guild battle's two guilds, from the room's guild numbers.
const VDib* GuildEmblemOf(const CGameInfo& game, Team side)
{
    const LobbyRoomEntry& room = game.lobby.currentRoom;
    return GetEmblem({room.guildIds[side], static_cast<uint16_t>(room.emblemVersions[side])});
}

/// At half its size, as the pairs' rows show the guilds.
void DrawHalfSize(FrRenderer& renderer, const VDib* image, Vec2 at)
{
    if (image)
        renderer.DrawImage(image, {at.x, at.y, image->Width() * 0.5f, image->Height() * 0.5f});
}

// Rows hold slots, not pointers, so a player is looked up anew each time. Callers must be ready
// for null.
const RoomPlayerRecord* PlayerOfRow(CGameInfo& game, const FrListItem& row)
{
    const int slot = row.data.AsInt();
    return slot < 0 ? nullptr : game.room.Player(static_cast<size_t>(slot));
}

/// Adds one row per room player, by slot, in stored order.
void AddRoomRows(const CGameInfo& game, FrListBox& list)
{
    list.Clear();
    for (size_t slot = 0; slot < game.room.players.size(); ++slot)
        list.AddItem(static_cast<int>(slot));
}

/// Ranks the room, then orders the rows and keeps the medals.
void RankBoard(CGameInfo& game, FrListBox* list, TeamSumRule rule, RankRowPainter& painter)
{
    // Writes the team sums into the room's results, where DefaultLine reads them. The medals are
    // kept by slot, so sorting the rows does not disturb them.
    RecomputeRanks(game.room.players, rule, game.room.results.teamTotals);
    if (list)
        SortRankRows(game, *list);
    painter.TakeMedals(game);
}

/// Gives the list its height and the form's frame panel that height and the rest of the board.
void ResizeBoard(FrForm& board, FrListBox* list, float height, float frameAboveList)
{
    if (list) {
        Rect rect = list->GetRect();
        rect.height = height;
        list->SetListRect(rect);
        list->Refresh();
    }
    // List and frame are handled apart, since either may be absent. The frame stays at the board's
    // top and only its height follows the list.
    if (FrFrame* frame = board.GetFrame()) {
        Rect rect = frame->GetRect();
        rect.y = 0;
        rect.height = height + frameAboveList;
        frame->SetRectRelative(rect);
    }
}

} // namespace

// The shared row

void RankRowPainter::LoadPictures()
{
    // The names stand in the order of the picture indices used by Draw. A medal's grade is itself
    // used as an index, so reordering this list would show wrong medals.
    static constexpr std::array<std::string_view, kPictures> kNames{
        "rank_gold", "rank_silver", "rank_bronze", "rank_noaward", "30in_team_redteam_rank", "30in_team_blueteam_rank",
        "30in_rank"};
    const FrManager* manager = GetUIManager();
    for (size_t i = 0; i < kPictures; ++i)
        m_pictures[i] = manager ? manager->GetImage(kFramesPack, kNames[i]) : nullptr;
}

// Has to run again after each ranking and whenever the number of players changes, because Draw
// reads the medals by slot.
void RankRowPainter::TakeMedals(const CGameInfo& game)
{
    const AwardFacts facts{game.GetHoleCount(), [&game](uint8_t hole) { return game.FindSlot18(hole); }};
    m_medals.resize(game.room.players.size());
    for (size_t slot = 0; slot < m_medals.size(); ++slot)
        m_medals[slot] = GetAwardGrade(game.room.players, slot, facts);
}

std::string ProgressText(const CGameInfo& game, const RoomPlayerRecord& player, std::string_view finished,
                         std::string_view left)
{
    // The order's entries past the round's holes are empty: a hole found there is not played.
    const uint8_t position = game.FindSlot18(player.currentHole);
    const bool pastOrder = position < 1 || position > game.GetHoleCount();
    // Tested before leaving, so a player who finished and then left still counts as finished. In a
    // round of 9, position 10 falls here too.
    if (player.status == RoomPlayerStatus::Finished || pastOrder)
        return std::string(finished);
    if (player.HasLeft() && !left.empty())
        return std::string(left);
    return FormatLocal("%d홀"_ko, static_cast<int32_t>(position));
}

// With `players` given, the row's number indexes that list instead of the room's. Medals are still
// taken by the same number, so the list has to match the one they were made from.
void RankRowPainter::Draw(CGameInfo& game, const FrListBox& list, const FrListItem& row, const RankRowLayout& layout,
                          UserNumber selected, const std::deque<RoomPlayerRecord>* players) const
{
    const int index = row.data.AsInt();
    const RoomPlayerRecord* player =
        !players ? PlayerOfRow(game, row)
                 : (index >= 0 && static_cast<size_t>(index) < players->size() ? &(*players)[index] : nullptr);
    FrManager* manager = GetUIManager();
    VRenderView* view = GetAppState().mainView;
    if (!player || !manager || !view)
        return;
    const size_t slot = static_cast<size_t>(row.data.AsInt());
    const float x = row.x, y = row.y;
    FrRenderer& renderer = manager->GetRenderer();
    // All early returns lie above this line, so the style saved here is restored on every path
    // that changes it.
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetStyle(FrTextStyle::Plain);

    // Drawn before the pictures and texts so that they lie on top of the highlight.
    if (layout.sizeAndHighlight && player->userNumber == selected)
        VDrawRect(*view,
                  {x + 7, y, static_cast<float>(list.GetItemWidth() - 10), static_cast<float>(list.GetItemHeight())}, 0,
                  kHighlight);
    renderer.SetColors(kWhite, kWhite);

    const bool teams = game.round.mode == GameMode::TeamTournament;
    if (teams) {
        renderer.DrawImageAt(m_pictures[player->team == kBlueTeam ? BlueTeam : RedTeam], {x + 12, y + 2});
        renderer.Printf({x + 21, y + 3}, FrAlign::Centre, "%d", player->rank);
    } else {
        renderer.DrawImageAt(m_pictures[Rank], {x + 12, y + 2});
        if (player->HasLeft())
            renderer.DrawText({x + 21, y + 3}, FrAlign::Centre, "-");
        else
            renderer.Printf({x + 21, y + 3}, FrAlign::Centre, "%d", player->rank);
    }

    // No medal is shown while the player is still on the first hole of the order.
    if (player->currentHole != game.round.holeOrder[0])
        if (const AwardGrade medal = MedalOf(slot); medal != AwardGrade::None)
            renderer.DrawImageAt(m_pictures[static_cast<size_t>(medal)], {x + 2, y + 1});
    // Centres the icon in a space 60 pixels wide that starts at x + 35, and on y + 8: an image of
    // 40 by 20 is drawn at x + 45, y - 2.
    if (layout.levelIcon)
        if (const VDib* icon = LevelOrTitleIcon(*player))
            renderer.DrawImageAt(
                icon, {x + 35 + std::trunc((60 - icon->Width()) / 2.0f), y + 8 - std::trunc(icon->Height() / 2.0f)});

    uint32_t colour = kBlack;
    // The own player is tested before leaving, so the own row keeps its colour after a departure.
    // Blue is used only in a team round.
    if (player->userNumber == game.OwnUserId(true))
        colour = teams && player->team == kBlueTeam ? kOwnBlue : kOwnRed;
    else if (player->HasLeft())
        colour = kGrey;
    renderer.SetColors(colour, kWhite);

    if (const VDib* emblem = GetEmblem(player->guild))
        renderer.DrawImageAt(emblem, {x + layout.emblem, y - 3});
    manager->DrawText({x + layout.nickname, y + 3}, FrAlign::Left, player->nickname.View(), kNameWidth);
    renderer.Printf({x + layout.score, y + 3}, FrAlign::Right, "%d", player->scoreTotal);
    renderer.Printf({x + layout.zel, y + 3}, FrAlign::Right, "%d", player->zelTotal);
    renderer.DrawText({x + layout.progress, y + 3}, FrAlign::Right,
                      ProgressText(game, *player, "Fim", layout.leaverShowsHole ? "" : "Fora"));
    renderer.SetStyle(style);
}

const VDib* LevelOrTitleIcon(const RoomPlayerRecord& player)
{
    const FrManager* manager = GetUIManager();
    if (!manager)
        return nullptr;
    // Levels count from 0 but their pictures from 1: level 0 takes "level_001". A title, when
    // there is one, replaces the level picture.
    if (player.titleId == kNoTitleId)
        return manager->GetImage("LEVELS", FormatText("level_%03d", player.level + 1));
    return manager->GetImage("TITLES", FormatText("title_%03d", player.titleId & kTitleNumberMask));
}

void SortRankRows(CGameInfo& game, FrListBox& list)
{
    list.InsertItems([&game](const FrListItem& a, const FrListItem& b) {
        const RoomPlayerRecord* first = PlayerOfRow(game, a);
        const RoomPlayerRecord* second = PlayerOfRow(game, b);
        // Rows without a player go to the end. Two such rows compare as equal, since the answer is
        // false both ways, which a sort's comparison has to guarantee.
        if (!first || !second)
            return first != nullptr;
        return CompareRankRows(*first, *second);
    });
}

// The billboard

void RankBillboard::Created(FrStatic& label)
{
    m_label = &label;
    label.SetText("");
    m_mode = BillboardMode::Default;
    m_holdSeconds = 0;
}

void RankBillboard::SetText(std::string_view text)
{
    if (FrStatic* label = m_label)
        label->SetText(text);
}

std::string RankBillboard::GetText() const
{
    const FrStatic* label = m_label;
    return label ? label->GetText() : std::string();
}

// For scrolling, the text must be set beforehand, because its width is measured here.
void RankBillboard::SetMode(BillboardMode mode)
{
    m_mode = mode;
    FrStatic* label = m_label;
    if (!label)
        return;
    // Going back to the home place first matters for a repeated pass too: the clip rectangle is
    // read from the label's position, which the last pass left far to the left.
    label->SetRectRelative(kBillboardRect);
    if (mode != BillboardMode::Scroll) {
        label->SetClipRect(std::nullopt);
        return;
    }
    // The text enters at the screen's right edge and is seen only through the billboard's own place.
    Rect rect = label->GetScreenRect();
    // Taken before the label moves, so the window stays in place while the text runs through it.
    label->SetClipRect(rect);
    rect.x = kScrollStartX;
    rect.width = label->GetManager().GetTextWidth(label->GetText());
    label->SetRect(rect);
}

void RankBillboard::Update(float dt, const std::function<std::string()>& defaultLine)
{
    FrStatic* label = m_label;
    if (!label)
        return;
    switch (m_mode) {
    // The line is built again at every update, so ranks and counts that change show without any
    // notice to the billboard.
    case BillboardMode::Default: label->SetText(defaultLine()); return;
    case BillboardMode::Hold:
        m_holdSeconds += dt;
        if (m_holdSeconds > kHoldSeconds) {
            m_holdSeconds = 0;
            SetMode(BillboardMode::Default);
        }
        return;
    case BillboardMode::Scroll: {
        Rect rect = label->GetScreenRect();
        rect.x -= kScrollSpeed * dt;
        label->SetRect(rect);
        // The pass lasts until the text's right end has gone by the billboard's left part: on a
        // screen 800 wide, until it is below 561.
        if (rect.x + rect.width >= GetAppState().GetScreenWidth() - kScrollEndMargin)
            return;
        // The first pass ends with a count of 1 and starts over; the second reaches 2 and returns
        // to the default line.
        if (++m_passes >= kScrollPasses) {
            m_passes = 0;
            SetMode(BillboardMode::Default);
        } else {
            SetMode(BillboardMode::Scroll);
        }
        return;
    }
    }
}

// The tournament board

FrRankForm::FrRankForm(CGameInfo& game, RoundDocument& round) : m_game(game)
{
    TakeRound(round);
    auto on = AddEvents(this);
    on.Bind("list", m_list, &FrRankForm::OnListCreated);
    on.Draw("list", &FrRankForm::DrawListRow);
    on.Press("list", &FrRankForm::OnListLButtonDown);
    on.RightClick("list", &FrRankForm::OnListRightClick);
    // A double click does the same as a right click: it selects the row and opens the player's
    // information.
    on.DoubleClick("list", &FrRankForm::OnListRightClick);
    on.Click("center", &FrRankForm::OnCenterClick);
    on.Click("info", &FrRankForm::OnInfoClick);
    on.Click("size", &FrRankForm::OnSizeClick);
    on.Created("billboard", [this](FrStatic& label) {
        m_billboard.Created(label);
        m_tips.priority = RankBoardTips::kFree;
    });
}

void FrRankForm::OnListCreated(FrListBox& list)
{
    AddRoomRows(m_game, list);
    list.SetRightButton(true);
    // Set before RecomputeRanks, which finds the last place by comparing ranks with this count. It
    // is held to 255 to fit its byte.
    m_tips.playerCount = static_cast<uint8_t>(std::min(m_game.room.players.size(), size_t{UINT8_MAX}));
    m_tips.holeCounts[0] = m_tips.playerCount;
    RecomputeRanks();
    m_sizeMode = 1;
    m_painter.LoadPictures();
}

void FrRankForm::RecomputeRanks()
{
    RankBoard(m_game, m_list, TeamSumRule::WithLeavers, m_painter);
    m_leader = m_tips.lastPlace = kNoUser;
    size_t leaders = 0;
    for (const RoomPlayerRecord& player : m_game.room.players) {
        if (player.HasLeft())
            continue;
        // Counts everyone present at rank 1 but remembers only the first. A shared lead is cleared
        // after the loop, so the billboard names a leader only when there is exactly one.
        if (player.rank == 1 && leaders++ == 0)
            m_leader = player.userNumber;
        // If nobody present has a rank equal to the player count, there is no last place and
        // kNoUser stays.
        if (player.rank == m_tips.playerCount)
            m_tips.lastPlace = player.userNumber;
    }
    if (leaders != 1)
        m_leader = kNoUser;
}

// At size 0 the list is folded away, so its rows are not painted.
void FrRankForm::DrawListRow(FrListBox& list, const FrListItem& row)
{
    if (m_sizeMode != 0)
        m_painter.Draw(m_game, list, row, kRowLayout, m_selected);
}

void FrRankForm::OnListLButtonDown(FrListBox& list)
{
    if (const FrListItem* current = list.GetCurrentItem())
        if (const RoomPlayerRecord* player = PlayerOfRow(m_game, *current))
            m_selected = player->userNumber;
}

void FrRankForm::OnListRightClick(FrListBox& list)
{
    // Selects first, so that the highlight follows the right click even when no information window
    // opens.
    OnListLButtonDown(list);
    const FrListItem* current = list.GetCurrentItem();
    const RoomPlayerRecord* player = current ? PlayerOfRow(m_game, *current) : nullptr;
    const RoundDocument& round = Round();
    // The window opens only for players who are in the round. The info button makes no such test
    // and uses the last selection.
    if (player && IsPlayerInRound(m_game, round, player->userNumber))
        ShowUserInfo(player->userNumber, /*checkAge=*/false);
}

void FrRankForm::OnInfoClick()
{
    if (m_selected != kNoUser)
        ShowUserInfo(m_selected, /*checkAge=*/false);
}

void FrRankForm::OnCenterClick()
{
    FrListBox* list = m_list;
    if (!list || m_sizeMode == 0)
        return;
    const UserNumber own = m_game.OwnUserId(true);
    const auto& items = list->GetItems();
    // Starts one past the last row, so if the own player is not listed the list goes to its end.
    int n = static_cast<int>(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (const RoomPlayerRecord* player = PlayerOfRow(m_game, *items[i]); player && player->userNumber == own) {
            n = static_cast<int>(i);
            break;
        }
    const int visible = m_sizeMode == 1 ? 5 : 10;
    const int count = static_cast<int>(m_game.room.players.size());
    // Puts two rows above the own one in the small size and four in the large. With 30 players and
    // 5 visible rows, row 7 gives 5, row 1 gives 0 instead of -1, and row 29 gives 25 instead of
    // 27.
    int position = n - (m_sizeMode == 1 ? 2 : 4);
    position = position < 0 ? 0 : std::min(position, count - visible);
    list->GetScrollBar().SetPos(position);
}

void FrRankForm::OnSizeClick()
{
    // Cycles through 0, 1 and 2. The board starts at 1, so the first click enlarges it and the
    // second folds it away.
    m_sizeMode = static_cast<uint8_t>((m_sizeMode + 1) % 3);
    ResizeBoard(*this, m_list, kListHeights[m_sizeMode], kFrameAboveList);
}

std::string FrRankForm::DefaultLine() const
{
    const CGameInfo& game = m_game;
    if (game.round.mode == GameMode::TeamTournament) {
        const TeamTotal& red = game.room.results.teamTotals[kRedTeam];
        const TeamTotal& blue = game.room.results.teamTotals[kBlueTeam];
        return FormatLocal("RED %d점/%d젤  vs  BLUE %d점/%d젤"_ko, static_cast<int32_t>(red.points), red.zel,
                           static_cast<int32_t>(blue.points), blue.zel);
    }
    // Without a single leader the line falls back to the number of players.
    if (const RoomPlayerRecord* leader = m_game.room.PlayerOf(m_leader))
        return FormatLocal("현재 1위 %s님, 스코어 %d"_ko, leader->nickname.View(), leader->scoreTotal);
    return FormatLocal("현재 게임중인 인원은 %d명입니다."_ko, static_cast<int32_t>(m_tips.playerCount));
}

bool FrRankForm::ShowTip(const TipLine& line)
{
    // Take decides whether the line may be shown; a refused one leaves the billboard as it is.
    if (!m_tips.Take(line))
        return false;
    // The text goes in before the mode, because SetMode measures it for scrolling.
    m_billboard.SetText(line.text);
    m_billboard.SetMode(line.scrolling ? BillboardMode::Scroll : BillboardMode::Hold);
    return true;
}

void FrRankForm::Update(float dt)
{
    // No automatic close: the form's own update is left out on purpose.
    if (m_billboard.GetMode() == BillboardMode::Default)
        m_tips.priority = RankBoardTips::kFree;
    m_billboard.Update(dt, [this] { return DefaultLine(); });
}

// The plain board

FrRankForm2::FrRankForm2(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("list", m_list, &FrRankForm2::OnListCreated);
    on.Draw("list", &FrRankForm2::DrawListRow);
}

void FrRankForm2::OnListCreated(FrListBox& list)
{
    AddRoomRows(m_game, list);
    // The rows must exist by now, since ranking also sorts them.
    RecomputeRanks();
    m_painter.LoadPictures();
}

void FrRankForm2::RecomputeRanks()
{
    // Team sums leave out those who left, unlike the tournament board's, and both boards write
    // them to the same place in the room.
    RankBoard(m_game, m_list, TeamSumRule::WithoutLeavers, m_painter);
}

void FrRankForm2::DrawListRow(FrListBox& list, const FrListItem& row)
{
    m_painter.Draw(m_game, list, row, kPlainRow, kNoUser);
}

// The guild battle's board

FrRankForm3::FrRankForm3(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("list", m_list, &FrRankForm3::OnListCreated);
    on.Draw("list", &FrRankForm3::DrawPairRow);
    on.Click("size", &FrRankForm3::OnSizeClick);
    on.Created("billboard", [this](FrStatic& label) { m_billboard.Created(label); });
    on.Bind("score_gb", m_gauge, &FrRankForm3::OnScoreGaugeCreated);
    on.Bind("score_info", m_scoreInfo, &FrRankForm3::OnScoreInfoCreated);
    on.Draw("score_info", &FrRankForm3::DrawScoreInfo);

    // The digits are looked up only in a guild battle. Index 10 holds the plus and 11 the minus,
    // as DrawDigits expects.
    if (m_game.round.mode == GameMode::GuildBattle)
        if (const FrManager* manager = GetUIManager())
            for (size_t i = 0; i < m_digits.size(); ++i)
                m_digits[i] = manager->GetImage(kDigitsPack, i < 10 ? std::to_string(i) : (i == 10 ? "+" : "-"));
}

void FrRankForm3::OnListCreated(FrListBox& list)
{
    list.Clear();
    const auto& pairs = m_game.room.guildBattle.pairs;
    int index = 0;
    // Rows hold the pair's index, which DrawPairRow turns back into a pair by walking the
    // container.
    for (auto it = pairs.begin(); it != pairs.end() && index < int{kMaxRoomPlayers}; ++it, ++index)
        list.AddItem(index);
    list.SetRightButton(false);
    m_playerCount = static_cast<uint8_t>(2 * index);
    if (const FrManager* manager = GetUIManager())
        m_groupPicture = manager->GetImage(kFramesPack, "30in_rank_02");
    // The click handler flips 0 to 1, so the board opens unfolded and gets its size by the same
    // path as a click.
    m_sizeMode = 0;
    OnSizeClick();
}

void FrRankForm3::OnSizeClick()
{
    m_sizeMode = static_cast<uint8_t>((m_sizeMode + 1) % 2);
    FrListBox* list = m_list;
    // The guild board knows two sizes: folded with height 0, or three rows high.
    const float height = m_sizeMode == 0 || !list ? 0.0f : 3.0f * static_cast<float>(list->GetItemHeight());
    ResizeBoard(*this, list, height, kFrameAboveList);
}

void FrRankForm3::DrawPairRow(FrListBox& list, const FrListItem& row)
{
    const auto& pairs = m_game.room.guildBattle.pairs;
    const int index = row.data.AsInt();
    FrManager* manager = GetUIManager();
    VRenderView* view = GetAppState().mainView;
    // The range test must come before std::next, which would otherwise walk past the end.
    if (index < 0 || index >= static_cast<int>(pairs.size()) || !manager || !view)
        return;
    const MatchPair& pair = *std::next(pairs.begin(), index);
    const float x = row.x, y = row.y;
    const auto width = static_cast<float>(list.GetItemWidth()), height = static_cast<float>(list.GetItemHeight());
    FrRenderer& renderer = manager->GetRenderer();
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.SetColors(kWhite, kWhite);

    const UserNumber own = m_game.OwnUserId();
    if (own == pair.first || own == pair.second) {
        // The test of `selected` keeps the own row from being selected again at every drawing.
        if (FrListItem* item = list.GetItem(static_cast<size_t>(list.IndexOf(&row))); item && !item->selected)
            list.Select(item, false);
        VDrawRect(*view, {x + 2, y, width, height}, 0, kHighlight);
    }
    renderer.DrawImageAt(m_groupPicture, {x + 5, y + 8});
    renderer.DrawText({x + 18, y + 12}, FrAlign::Centre, FormatLocal("%d 조"_ko, static_cast<int32_t>(pair.number)));

    // Draws one member of the pair. Only the name takes the guild's colour; the text colour is
    // left black, so each call has to set its own.
    const auto line = [&](UserNumber user, Team guild, float emblemY, float dy, uint32_t nameColour) {
        // Through the room's own map, online or not; not among the room's players, nothing to show.
        const RoomPlayerRecord* player = m_game.room.PlayerOf(user);
        if (!player)
            return;
        DrawHalfSize(renderer, GuildEmblemOf(m_game, guild), {x + 45, y + emblemY});
        renderer.SetColors(nameColour, kWhite);
        manager->DrawText({x + 60, y + dy}, FrAlign::Left, player->nickname.View(), kNameWidth);
        renderer.SetColors(kBlack, kWhite);
        renderer.Printf({x + 180, y + dy}, FrAlign::Left, "%d", static_cast<int32_t>(player->guildValue));
        renderer.Printf({x + 210, y + dy}, FrAlign::Left, "%d", player->zelTotal);
        renderer.DrawText({x + 268, y + dy}, FrAlign::Right, ProgressText(m_game, *player, "End", "Out"));
    };
    line(pair.first, kRedTeam, 2, 3, kFirstGuild);
    line(pair.second, kBlueTeam, 20, 20, kSecondGuild);
    VDrawLine(*view, {x + 1, y + height}, {x + width, y + height}, 0, kBlack);
    renderer.SetStyle(style);
}

void FrRankForm3::OnScoreGaugeCreated(FrGaugeBar& gauge)
{
    gauge.SetRange(0, 10);
    // Half of the range, the same picture that SetGuildScores gives for 0 to 0.
    gauge.SetValueNow(5);
}

void FrRankForm3::OnScoreInfoCreated(FrArea& area)
{
    m_scores = {};
    area.Show(true);
}

// The scores are kept even while there is no gauge, because DrawScoreInfo draws its numbers from
// them.
void FrRankForm3::SetGuildScores(int32_t first, int32_t second)
{
    m_scores = {first, second};
    if (FrGaugeBar* gauge = m_gauge) {
        // Both scores count from 0, so the range stays positive however the server's values come.
        gauge->SetRange(0, std::max(first + second + 2, 1));
        // One is added for each guild, so that 0 to 0 stands in the middle (1 of 2) and an early
        // lead does not fill the gauge: 3 to 5 gives 4 of 10.
        gauge->SetValueNow(static_cast<float>(first + 1));
    }
}

void FrRankForm3::DrawScoreInfo(FrArea& area)
{
    const Rect rect = area.GetScreenRect();
    if (FrManager* manager = GetUIManager()) {
        manager->GetRenderer().DrawImageAt(GuildEmblemOf(m_game, kRedTeam), {rect.x + 10, rect.y + 1});
        manager->GetRenderer().DrawImageAt(GuildEmblemOf(m_game, kBlueTeam), {rect.x + 260, rect.y + 1});
    }
    // Alignment 1 centres each number on its point, so it grows evenly to both sides as digits are
    // added.
    DrawDigits(std::to_string(m_scores[0]), {rect.x + 50, rect.y + 3}, kOwnRed, 1, false);
    DrawDigits(std::to_string(m_scores[1]), {rect.x + 240, rect.y + 3}, 0xFF0000FF, 1, false);
}

void FrRankForm3::DrawDigits(std::string_view text, Vec2 at, uint32_t colour, int alignment, bool tight) const
{
    const FrManager* manager = GetUIManager();
    if (!manager)
        return;
    const auto pictureOf = [this](char c) -> const VDib* {
        if (c >= '0' && c <= '9')
            return m_digits[static_cast<size_t>(c - '0')];
        return c == '+' ? m_digits[10] : c == '-' ? m_digits[11] : nullptr;
    };
    // The sign counts as a character: "-123" is already narrowed when `tight` is set, "123" is
    // not.
    const bool narrow = tight && text.size() >= 4;
    float width = 0;
    // Measures with the same step as the drawing loop below. If the two differed, centred and
    // right-aligned numbers would shift.
    for (char c : text)
        if (const VDib* picture = pictureOf(c))
            width += static_cast<float>(picture->Width()) - (narrow ? 2.0f : 0.0f);
    float x = alignment == 1 ? at.x - width / 2 : alignment == 2 ? at.x - width : at.x;
    x = std::trunc(x);
    for (char c : text)
        if (const VDib* picture = pictureOf(c)) {
            manager->GetRenderer().DrawImageAt(picture, {x, at.y}, colour);
            x += static_cast<float>(picture->Width()) - (narrow ? 2.0f : 0.0f);
        }
}

void FrRankForm3::Update(float dt)
{
    m_billboard.Update(
        dt, [this] { return FormatLocal("현재 게임중인 인원은 %d명입니다."_ko, static_cast<int32_t>(m_playerCount)); });
}
