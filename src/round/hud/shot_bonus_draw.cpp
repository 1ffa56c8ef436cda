// The shot bonus panel on the screen: its cells, its two readouts and its side displays.
#include "round/hud/shot_bonus_panel.h"

#include "round/hud/hud_widgets.h"
#include "round/hud/shot_bonus_kit.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/data/yards.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

using namespace shot_bonus_kit;

namespace {

using enum ShotBonusKind;

constexpr float kCellWidth = 256, kCellHeight = 32;
constexpr float kSpacing = 3.0f;

// The amounts of these kinds are factors, so CellText puts an x before them: a ContactChain amount
// of 3 reads "x3".
bool IsMultiplier(ShotBonusKind kind)
{
    return kind == SuperImpact || kind == PowerSpinBonus || kind == PowerCurveBonus || kind == ContactChain ||
           kind == RainDouble;
}

/// Writes the number after `at` and gives its end; the buffer holds any int.
char* NumberTextEnd(char* at, CHudShotBonus::NumberText& text, int value)
{
    // to_chars adds no terminating zero, so the callers must take the length from the returned end
    // pointer.
    return std::to_chars(at, text.data() + text.size(), value).ptr;
}

bool IsPresentOther(const PlayerRoundRecord& player, size_t slot, uint8_t current)
{
    return slot != current && !player.HasLeft();
}

} // namespace

// The returned view points into the caller's buffer, except for the "?" literal, so that buffer
// must outlive the use of the text.
std::string_view CHudShotBonus::CellText(ShotBonusKind kind, NumberText& text) const
{
    const int amount = CellOf(kind).amount;
    if (kind == GiftToOthers && amount < 0)
        return "?";
    char* at = text.data();
    if (IsMultiplier(kind))
        *at++ = 'x';
    return {text.data(), static_cast<size_t>(NumberTextEnd(at, text, amount) - text.data())};
}

std::string_view CHudShotBonus::Number(int value, NumberText& text)
{
    return {text.data(), static_cast<size_t>(NumberTextEnd(text.data(), text, value) - text.data())};
}

void CHudShotBonus::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudShotBonus::Draw(VRenderView& view)
{
    const RoundDocument& round = Round();
    // Below phase 5 neither the readouts nor the cells are drawn.
    if (round.phase < 5)
        return;
    const float width = view.Width();
    // The larger readout sets the digit column for both readouts and for the cells below, which
    // keeps their strips aligned. A largest value of 1200 gives 85, or 51 pixels at scale 0.6.
    const float w0 = DigitWidth(std::max(m_readouts[0].shown, m_readouts[1].shown));
    for (size_t i = 0; i < m_readouts.size(); ++i) {
        const Readout& readout = m_readouts[i];
        if (i == kReadoutBonus && readout.shown == 0)
            continue;
        // The pop grows from 0.6 to 0.7 in 0.15 of the timer, and the shrink starts at 0.7 and
        // takes the same time back, so the size does not jump between the two states.
        float scale = 0.6f;
        if (readout.state == kPop)
            scale = std::min(0.6f + readout.timer * 0.6667f, 0.7f);
        else if (readout.state == kShrink)
            scale = std::max(0.6f + (0.15f - readout.timer) * 0.6667f, 0.6f);
        const float x = std::floor(width - kRight - kCellWidth * scale - scale * w0);
        // Taking off 0.7 of the scaled height keeps a line near the strip's lower part fixed while
        // it grows. The bonus readout sits 20 further along y than the zel readout.
        const float y = std::floor(readout.y - kCellHeight * scale * 0.7f) + (i == kReadoutBonus ? 20.0f : 0.0f);
        if (m_sheet)
            m_sheet->Draw(view, {0.5f, readout.v, 0.5f, 0.0625f}, {x, y, kCellWidth * scale, kCellHeight * scale}, 0,
                          kWhite);
        colour = kWhite;
        NumberText digits;
        DrawText(view, width - kRight, y + 2.0f, Number(readout.shown, digits), kSpacing, 0, scale);
    }
    // The readouts above are drawn from phase 5 on, while the cells and side displays also need a
    // result state.
    if (!InResultState())
        return;
    // The index runs from the last cell down to 0, so where strips overlap the lower kinds end up
    // on top. Testing before the decrement keeps the unsigned index from wrapping.
    for (size_t n = m_cells.size(); n-- > 0;) {
        const Cell& cell = m_cells[n];
        if (cell.state == kCandidate || cell.state == kCounted || cell.state == kGone || cell.state == kHidden)
            continue;
        float scale = 0.6f;
        float alpha = cell.alpha;
        if (cell.state == kAppearing) {
            // Over half a unit of the timer the cell grows from 0.6 to 1.0 and its alpha rises
            // from 0 to 255. Settling then runs the size back from 1.0 to 0.6 over the same span.
            scale = std::min(0.6f + cell.timer * 0.8f, 1.0f);
            alpha = std::min(cell.timer * 510.0f, 255.0f);
        } else if (cell.state == kSettling) {
            scale = std::max(0.6f + 0.8f * (0.5f - cell.timer), 0.6f);
        }
        if (alpha <= 0 && cell.state != kAppearing)
            continue;
        const float x = std::floor(width - kRight - kCellWidth * scale - scale * w0);
        const float y = cell.y - kCellHeight * scale * 0.7f;
        if (m_sheet)
            m_sheet->Draw(view, {cell.u, cell.v, 0.5f, 0.0625f}, {x, y, kCellWidth * scale, kCellHeight * scale}, 0,
                          WithAlpha(0xFFFFFFFFu, alpha));
        colour = WithAlpha(0xFFFFFFFFu, alpha);
        NumberText digits;
        DrawText(view, width - kRight, y + 2.0f, CellText(static_cast<ShotBonusKind>(n), digits), kSpacing, 0, scale);
    }
    // The last cell may have left a partly transparent colour behind, which the side displays'
    // numbers would otherwise take over.
    colour = kWhite;
    DrawSideDisplays(view);
}

void CHudShotBonus::DrawSideDisplays(VRenderView& view)
{
    RoundDocument& round = Round();
    const CGameInfo* game = round.FindGame();
    const GameMode mode = Mode(game);
    const bool tournament = IsTournamentMode(mode);
    const bool resolved = m_flags & kResolved;
    // With two or more displays the ball strip is lifted by -10 and the gift uses the second
    // target table. For a first target of 48 they come to rest at y 38 and 58.
    const bool many = m_sideDisplays >= 2;
    const PlayerRoundRecord* shooter = round.GetPlayer(round.currentSlot);
    const UserInfoRecord* shooterEntry = game ? game->room.Slot(round.currentSlot) : nullptr;
    struct Display {
        ShotBonusKind kind;
        Side side;
        bool on;
        float lift;
        size_t table;
    };
    const Display displays[] = {
        {BallBonus, kSideBall, resolved && !tournament, many ? -10.0f : 0.0f, 0},
        {GiftToOthers, kSideGift, resolved && !tournament, many ? -10.0f : 0.0f, many ? size_t{1} : size_t{0}},
        {HoleInOne, kSideHoleInOne, resolved || (round.stateBits & RS_HOLE_IN_POSE), many ? 10.0f : 0.0f, 0},
    };
    for (const Display& display : displays) {
        const Cell& cell = CellOf(display.kind);
        if (!display.on || cell.state == kCandidate || cell.state == kHidden)
            continue;
        // The strip travels in a straight line from the shared origin at 0 to the player's target
        // at 1, and the clamp holds it there afterwards.
        const float p = std::min(m_sideTimers[display.side], 1.0f);
        // A target table has four x and y pairs, hence the limit of four slots.
        for (size_t slot = 0; slot < round.players.size() && slot < 4; ++slot) {
            const PlayerRoundRecord& player = round.players[slot];
            if (!IsPresentOther(player, slot, round.currentSlot))
                continue;
            int value = 20;
            if (display.kind == BallBonus) {
                value = 5;
                // The shooter is already skipped, so a player of the same team here is the
                // partner, who gets 30, or 60 when the shooter's entry has the double flag. Other
                // players keep 5.
                if (mode == GameMode::Match && shooter && player.team == shooter->team)
                    value = shooterEntry && shooterEntry->info.flags.HasFlags(UserFlags::kDoubleBallBonus) ? 60 : 30;
            } else if (display.kind == GiftToOthers) {
                // The gift depends on the level of the player receiving it, so the numbers can
                // differ from slot to slot.
                value = GiftByLevel(player.level);
            }
            size_t target = slot;
            if (mode == GameMode::Match) {
                const bool alone = player.partner == PlayerRoundRecord::kNoPartner;
                // Match mode uses just the first two targets. With a partner, team 0 goes to
                // target 0, and the other team goes to 1 from slots 0 and 1 and to 0 from later
                // slots. Without one, team 0's slot 0 goes to 1, and the other team's limit moves
                // up to slot 3.
                target = player.team == 0 ? (alone && slot == 0 ? 1 : 0) : (slot < (alone ? 3u : 2u) ? 1 : 0);
            }
            const auto& table = m_targets[display.table];
            const float x = p * table[target * 2] + (1 - p) * m_originX;
            const float y = p * table[target * 2 + 1] + (1 - p) * m_originY + display.lift;
            if (m_sheet)
                m_sheet->Draw(view, {cell.u, cell.v, 0.5f, 0.0625f}, {x, y, 153.6f, 19.2f}, 0, kWhite);
            NumberText digits;
            DrawText(view, x + 180, y + 2, Number(value, digits), kSpacing, 0, 0.6f);
        }
    }
}
