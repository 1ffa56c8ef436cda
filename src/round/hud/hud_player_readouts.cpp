// The readouts of the players: strokes and Zel on their boxes, the Zel battle's result, the extra stage, rewards.
#include "round/hud/hud_widgets.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_kit.h"
#include "round/hud/screen.h"
#include "round/scoring/round_seats.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/wind.h"
#include "task/session_query.h"

#include <cmath>

using namespace hud_kit;

// The strokes and Zel on a player's box.

CHudSkinsCoins::CHudSkinsCoins(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : CHudReadout(round, services), m_game(game)
{
    SetFont("[font_hole.jpg");
    alignment = HudAlign::kCentre;
    if (Mode(m_game) == GameMode::ZelBattle)
        m_coin = LoadSprite("coin_zel.tga");
    // These fonts go into holders of their own; DrawPlayer passes the red one to DrawText for a
    // loss and the blue one for a gain.
    SetFont("[font_hole_skins_red.jpg", &m_red);
    SetFont("[font_hole_skins_blue.jpg", &m_blue);
    SetFont("[font_hole_skins_grey.jpg", &m_grey);
    alignment = HudAlign::kCentre;
}

CHudSkinsCoins::~CHudSkinsCoins()
{
    // release() gives up the fonts without deleting them, so that they aren't destroyed once the
    // resources are gone.
    if (!HasResources()) {
        (void)m_red.font.release();
        (void)m_blue.font.release();
        (void)m_grey.font.release();
    }
}

void CHudSkinsCoins::StartChange()
{
    // Starts sixty steps of a thirtieth of a second, two seconds in all. A timer above zero means
    // that the animation is running.
    m_stepTimer = 1.0f / 30.0f;
    m_steps = 0;
    m_animationAlpha = 255;
}

void CHudSkinsCoins::Update(float seconds)
{
    if (m_stepTimer <= 0)
        return;
    // One call makes at most one step and then sets the timer afresh, so frames longer than a step
    // stretch the animation.
    m_stepTimer -= seconds;
    if (m_stepTimer >= 0)
        return;
    // The sixtieth step stops the timer and leaves the alpha alone. The 59 steps before it took 4
    // each, so the alpha ends at 19.
    const bool last = m_steps == 59;
    ++m_steps;
    if (last) {
        m_stepTimer = 0;
    } else {
        m_animationAlpha = std::max(0, m_animationAlpha - 4);
        m_stepTimer = 1.0f / 30.0f;
    }
}

void CHudSkinsCoins::DrawPlayer(float x, float y, uint8_t seat)
{
    if (VRenderView* view = MainView())
        DrawPlayer(*view, x, y, seat);
}

void CHudSkinsCoins::DrawPlayer(VRenderView& view, float x, float y, uint8_t seat)
{
    RoundDocument& round = Round();
    CGameInfo* game = m_game;
    const PlayerRoundRecord* player = round.GetPlayer(seat);
    if (!player)
        return;
    const GameMode mode = Mode(game);
    // Hole numbers count from 1 and the arrays from 0. The clamp keeps a number outside the course
    // in range: 0 reads the first hole.
    const size_t hole = static_cast<size_t>(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    int holeStrokes = player->holeStrokes[hole].GetInt();
    int totalStrokes = player->totalStrokesByte;
    // In match play both figures come from the team's record, so partners show the same numbers;
    // without that record the player's own figures stay.
    if (mode == GameMode::Match)
        if (const PlayerInfoRecord* side = round.GetPlayerInfo(player->team)) {
            holeStrokes = side->holeStrokes[hole].GetInt();
            totalStrokes = side->strokeSum;
        }
    // The guild battle replaces just the total, with the one kept in the room.
    if (mode == GameMode::GuildBattle && game)
        if (const RoomPlayerRecord* entry = game->room.Player(seat))
            totalStrokes = entry->strokeTotal;
    // The owner's colour: its box's, dimmed for every player but the current one.
    const uint32_t tint = colour;
    alignment = HudAlign::kCentre;
    m_text = FormatText("%d", holeStrokes);
    DrawText(view, x, y, m_text, 1, 0, 1);
    m_text = FormatText("%d", totalStrokes);
    DrawText(view, x, y + 16, m_text, 1, 0, 1);
    if (mode != GameMode::ZelBattle)
        return;

    // For seats 2 and 3 the coin and balance move 48 to the left and the change 108.
    const bool right = seat >= 2;
    const float o = right ? -48.0f : 0.0f;
    DrawWhole(view, m_coin.get(), x - 52 + o, y + 32, 32, 32, tint);
    const int32_t balance = player->roundBalance;
    // Widened to 64 bits before negation, since the lowest 32-bit value has no positive
    // counterpart.
    m_text = balance < 0 ? FormatText("-%s", FormatThousands(-int64_t{balance})) : FormatThousands(balance);
    DrawText(view, x - 22 + o, y + 39, m_text, 0, 0, 1);
    // The change shows while the hole-in pose bit is set, and a result of zero shows nothing.
    if (!(round.stateBits & RS_HOLE_IN_POSE) || player->holeZelResult == 0)
        return;
    const float o2 = right ? -108.0f : 0.0f;
    const int32_t change = player->holeZelResult;
    // A loss rises from y + 29 by one pixel a step and fades out. A gain starts 60 lower, climbs
    // to y + 29 and fades in, because it uses 255 minus the same alpha, from 0 up to 236.
    if (change < 0) {
        colour = WithAlpha(kWhite, static_cast<float>(m_animationAlpha));
        m_text = FormatText("-%s", FormatThousands(-int64_t{change}));
        DrawText(view, x + 20 + o2, y + 29 - static_cast<float>(m_steps), m_text, 1, 0, 1, &m_red);
    } else {
        colour = WithAlpha(kWhite, static_cast<float>(255 - m_animationAlpha));
        m_text = FormatText("+%s", FormatThousands(change));
        DrawText(view, x + 20 + o2, y + 29 + 60 - static_cast<float>(m_steps), m_text, 1, 0, 1, &m_blue);
    }
    // Restores the caller's colour, which the fading text has overwritten.
    colour = tint;
}

// The Zel battle hole's result.

namespace {

constexpr std::array<std::string_view, 7> kSkinsPictures = {
    "skins_win01.jpg",  "skins_win02.jpg",  "skins_win03.jpg",  "skins_lose01.jpg",
    "skins_lose02.jpg", "skins_draw01.jpg", "skins_draw02.jpg",
};
// Indexes kSkinsPictures and m_pictures, so both lists must keep one order.
enum SkinsPicture : int { kWin1, kWin2, kWin3, kLose1, kLose2, kDraw1, kDraw2 };

} // namespace

CHudSkinsResult::CHudSkinsResult(RoundDocument& round, const AppServices& services) : CHudReadout(round, services)
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    for (size_t i = 0; i < kSkinsPictures.size(); ++i)
        m_pictures[i] = LoadSprite(kSkinsPictures[i]);
}

CHudSkinsResult::~CHudSkinsResult() = default;

void CHudSkinsResult::Show(int32_t result, int32_t amount)
{
    // A call while a result is still held or fading is ignored, so the first one runs to its end.
    if (m_state != kIdle)
        return;
    m_amount = amount;
    m_result = result;
    m_alpha = 255;
    m_state = kHolding;
    m_hold = 2.0f;
    if (result > 0) {
        m_first = kWin1;
        // A win has no single second picture: -1 makes Draw compose that line from kWin2, the
        // amount and kWin3.
        m_second = -1;
    } else if (result < 0) {
        m_first = kLose1;
        m_second = kLose2;
    } else {
        m_first = kDraw1;
        m_second = kDraw2;
    }
}

void CHudSkinsResult::Update(float seconds)
{
    // Leaving the pose ends the display at once, without a fade. Show therefore needs the bit set,
    // or the next Update clears the result.
    if (!(Round().stateBits & RS_HOLE_IN_POSE)) {
        m_state = kIdle;
        return;
    }
    if (m_state == kHolding) {
        m_hold -= seconds;
        if (m_hold < 0)
            m_state = kFading;
    } else if (m_state == kFading) {
        // At kFadeRate the picture is gone after half a second.
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            m_alpha = 0;
            m_state = kIdle;
        }
    }
}

void CHudSkinsResult::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudSkinsResult::Draw(VRenderView& view)
{
    if (m_state == kIdle || m_first < 0)
        return;
    const float w = view.Width(), h = view.Height();
    const uint32_t tint = WithAlpha(kWhite, m_alpha);
    const VSprite* first = m_pictures[static_cast<size_t>(m_first)].get();
    const float firstHeight = first ? static_cast<float>(first->ImageHeight()) : 0.0f;
    // Centres the first picture on a quarter of the height. In a view 600 high, a picture 60 tall
    // starts at 120 and the second line at 230. A missing picture counts as height 0.
    const float firstTop = h * 0.25f - firstHeight * 0.5f;
    if (first)
        DrawNatural(view, first, w * 0.5f - static_cast<float>(first->ImageWidth()) * 0.5f, firstTop, tint);
    const float secondTop = firstTop + firstHeight + 50;
    if (m_second >= 0) { // a loss or a draw: the second line alone
        if (const VSprite* second = m_pictures[static_cast<size_t>(m_second)].get())
            DrawNatural(view, second, w * 0.5f - static_cast<float>(second->ImageWidth()) * 0.5f, secondTop, tint);
        return;
    }
    m_text = FormatText("%d", m_amount);
    // The amount's width sets the gap between the two pictures: kWin2 ends at its left edge and
    // kWin3 begins at its right.
    const float t = TextWidth(m_text, 3, 1);
    if (const VSprite* left = m_pictures[kWin2].get())
        DrawNatural(view, left, w * 0.5f - t * 0.5f - static_cast<float>(left->ImageWidth()), secondTop, tint);
    colour = WithAlpha(kSkinsGold, m_alpha);
    alignment = HudAlign::kCentre;
    DrawText(view, w * 0.5f + 5, secondTop + 3, m_text, 3, 0, 1);
    DrawNatural(view, m_pictures[kWin3].get(), (w + t) * 0.5f, secondTop, tint);
}

// The extra stage's players.

CHudPlayerPanel::CHudPlayerPanel(RoundDocument& round, const AppServices& services)
    : CHudReadout(round, services), m_seats("[nplayer.jpg")
{
    SetFont("[font_hole.jpg");
    alignment = HudAlign::kRight;
    m_seats.AddRect("1", {0, 0, 32, 16});
    m_seats.AddRect("2", {32, 0, 32, 16});
    m_seats.AddRect("3", {0, 16, 32, 16});
    m_seats.AddRect("4", {32, 16, 32, 16});
}

void CHudPlayerPanel::SetTime(uint32_t shotTimeMs)
{
    // The time goes to the seat whose turn it is, and a slot outside the table is ignored.
    if (const uint8_t seat = Round().currentSlot; seat < m_times.size())
        m_times[seat] = shotTimeMs;
}

void CHudPlayerPanel::Measure()
{
    const HoleEntry* cup = Cup();
    const PlayerRoundRecord* player = TurnPlayer();
    const uint8_t seat = Round().currentSlot;
    if (!player || !cup || seat >= m_distances.size())
        return;
    // Compares the current player's ball with the best so far, by distance and shot time. The time
    // is read from m_times, so SetTime has to come before this for the same shot.
    m_distances[seat] = FlatYards(player->ballPosition, cup->pinPosition);
    // Testing for kNoLeader first keeps that mark from being used as an index.
    if (m_leader == kNoLeader ||
        TakesTheLead(m_distances[seat], m_times[seat], m_distances[m_leader], m_times[m_leader]))
        m_leader = seat;
}

void CHudPlayerPanel::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudPlayerPanel::Draw(VRenderView& view)
{
    // Only the extra stage that decides a Zel battle shows it.
    RoundDocument& round = Round();
    if (!round.playOff)
        return;
    constexpr std::array<std::string_view, 4> kNumbers = {"1", "2", "3", "4"};
    const float w = view.Width();
    const size_t hole = static_cast<size_t>(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    for (uint8_t seat = 0; seat < 4; ++seat) {
        const PlayerRoundRecord* player = round.GetPlayer(seat);
        if (!player || seat >= round.players.size() || player->HasLeft())
            continue;
        // Rows are placed by seat, so a player who has left leaves a gap: seat 2 is always at y
        // 259.
        const float y = 213 + 23.0f * seat;
        m_seats.colour = 0xFF000000 | player->playerColour;
        m_seats.Draw(view, kNumbers[seat], w - 161, y, 1, 0);
        // State 1 takes precedence, so a player in it is red even while being the leader.
        colour = player->state == 1 ? kLostRed : seat == m_leader ? kLeaderGold : kWhite;
        alignment = HudAlign::kLeft;
        // A player without strokes on this hole gets a dash in both columns, whatever the tables
        // still hold.
        if (player->holeStrokes[hole].GetInt() == 0) {
            DrawText(view, w - 85, y, "-", 3, 0, 1);
            DrawText(view, w - 25, y, "-", 3, 0, 1);
            continue;
        }
        // A distance of 0 stands for none measured and shows a dash, as does a time of 0 below.
        if (m_distances[seat] > 0) {
            alignment = HudAlign::kRight;
            m_text = FormatText("%.2fy", m_distances[seat]);
            DrawText(view, w - 65, y, m_text, 0, 0, 1);
        } else {
            alignment = HudAlign::kLeft;
            DrawText(view, w - 85, y, "-", 3, 0, 1);
        }
        if (m_times[seat] != 0) {
            alignment = HudAlign::kRight;
            // Milliseconds to seconds with three decimals: 12345 shows as "12.345".
            m_text = FormatText("%.3f", static_cast<double>(m_times[seat]) * 0.001);
            DrawText(view, w - 5, y, m_text, 0, 0, 1);
        } else {
            alignment = HudAlign::kLeft;
            DrawText(view, w - 25, y, "-", 3, 0, 1);
        }
    }
}

// The round's rewards on the score board.

CHudRewards::CHudRewards(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : CHudReadout(round, services), m_game(game)
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    m_background = LoadSprite(Mode(m_game) == GameMode::ZelBattle ? "[add_zel_skins.png" : "[add_zel.png");
}

CHudRewards::~CHudRewards() = default;

namespace {

/// The record whose rewards are shown: the own one, or for a watcher the followed player's.
PlayerRoundRecord* ShownRecord(CGameInfo* game, RoundDocument& round)
{
    if (!game)
        return round.GetPlayer(round.currentSlot);
    if (!game->IsObserver()) {
        const uint8_t own = LocalPlayerSlot(*game, round, IsOnlineSession(*game));
        // Without a seat of its own, the user sees the record of the player whose turn it is.
        return round.GetPlayer(own == kNoPlayerSlot ? round.currentSlot : own);
    }
    if (IsTournamentMode(game->round.mode))
        if (const auto found = game->room.slotOfUser.find(game->user.info.observedUserNumber);
            found != game->room.slotOfUser.end())
            return round.GetPlayer(found->second);
    return round.GetPlayer(round.currentSlot);
}

} // namespace

void CHudRewards::Update(float seconds)
{
    m_timer += seconds;
    const PlayerRoundRecord* record = ShownRecord(m_game, Round());
    if (!record)
        return;
    const CGameInfo* game = m_game;
    m_figures.currency = record->roundZel.GetInt();
    m_figures.bonus = record->roundValue.GetInt();
    // Without a game state the event rate is taken as 1. The result enters the total, so it must
    // be worked out before it.
    m_figures.eventBonus = EventBonus(m_figures.currency, m_figures.bonus, game ? game->server.eventRate : 1.0f);
    m_figures.itemReward = static_cast<int32_t>(record->zelGain);
    m_figures.total = m_figures.currency + m_figures.bonus + m_figures.eventBonus + m_figures.itemReward;
}

const VSprite* CHudRewards::IconOf(uint32_t itemId)
{
    if (const auto found = m_icons.find(itemId); found != m_icons.end())
        return found->second.get();
    // The entry is made before the lookup, so an item without a record or icon stays in the map as
    // null and isn't looked up again on the next frame.
    std::unique_ptr<VSprite>& icon = m_icons[itemId];
    const CGameInfo* game = m_game;
    if (const ItemBaseData* record = game ? game->GetDataTables().FindAny(itemId) : nullptr)
        if (const std::string name = IconName(itemId, record->icon.View()); !name.empty())
            icon = LoadSprite(name);
    return icon.get();
}

void CHudRewards::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudRewards::Draw(VRenderView& view)
{
    const float w = view.Width(), h = view.Height();
    const bool skins = Mode(m_game) == GameMode::ZelBattle;
    if (skins)
        DrawWhole(view, m_background.get(), w * 0.5f - 256, (h - 324) * 0.5f, 256, 256, kWhite);
    else
        DrawWhole(view, m_background.get(), w * 0.5f - 256, (h - 128) * 0.5f, 256, 128, kWhite);

    colour = kWhite;
    alignment = HudAlign::kRight;
    const auto number = [&](int32_t value, float x, float y) {
        m_text = FormatText("%d", value);
        DrawText(view, x, y, m_text, 3, 0, 1);
    };
    const float cx = w * 0.5f, cy = h * 0.5f;
    if (skins) {
        number(m_figures.itemReward, cx + 105, cy - 88);
        number(m_figures.currency, cx + 100, cy - 53);
        number(m_figures.bonus, cx + 100, cy - 18);
    } else {
        number(m_figures.currency, cx + 40, cy - 53);
        number(m_figures.bonus, cx + 40, cy - 18);
    }
    alignment = HudAlign::kLeft;
    // Prints the percent sign in front of the number: 12 shows as "%12".
    m_text = FormatText("%%%d", m_figures.eventBonus);
    DrawText(view, skins ? cx + 105 : cx + 45, cy - 18, m_text, 3, 0, 1);
    if (skins)
        number(m_figures.total, cx + 100, cy + 25);
    // A black bar with a white line one pixel inside it, which gives the line a black border.
    VDrawRect(view, {(w - 400) * 0.5f, cy + 15, 400, 3}, 0, kBlack);
    VDrawRect(view, {(w - 400) * 0.5f + 1, cy + 16, 398, 1}, 0, kWhite);

    // The items the round gave.
    const PlayerRoundRecord* record = ShownRecord(m_game, Round());
    // In a Zel battle the items start 28 lower, leaving room for the total above them.
    const float r = skins ? 28.0f : 0.0f;
    float x = cx + 15, y = cy + r + 25, advance = 0;
    bool any = false;
    const auto place = [&](uint32_t itemId) {
        if (itemId == 0)
            return;
        // An item without an icon takes no room in the row and doesn't count for the dash below.
        const VSprite* icon = IconOf(itemId);
        if (!icon)
            return;
        any = true;
        const auto width = static_cast<float>(icon->ImageWidth());
        // Icons of these two types are drawn 11 pixels further up and left, but take up the same
        // room in the row.
        const bool shifted = ItemTypeOf(itemId) == ItemType::Part || ItemTypeOf(itemId) == ItemType::QuestDrop;
        DrawNatural(view, icon, x + advance - (shifted ? 11.0f : 0.0f), y - (shifted ? 11.0f : 0.0f), kWhite);
        // Narrow icons still take 40 pixels. The row breaks once the advance passes 132, so four
        // icons of 40 fit: 120 after the third, 160 after the fourth.
        advance += std::max(width, 40.0f);
        if (advance > 132) {
            advance = 0;
            y += 40;
        }
    };
    if (record) {
        for (const ItemTypeId item : record->prizes.prizeItems)
            place(item);
        // Bounded by the array's size as well as by the record's count, so a count that is too
        // large can't read past the end.
        for (uint8_t i = 0; i < record->prizes.extraCount && i < record->prizes.extraValues.size(); ++i)
            place(record->prizes.extraValues[i]);
    }
    // Not one icon was placed, so a dash fills the place of the first.
    if (!any) {
        alignment = HudAlign::kLeft;
        DrawText(view, cx + 30, cy + r + 28, "-", 3, 0, 1);
    }
}
