/*
 * Draws the shown player's items as a strip and plays a stamp animation over it. OnOpen places the
 * strip, makes the atlas once and restarts the clock; Arm only raises the flags. DrawItems does
 * the rest at each drawing: it loads pictures on first need, draws the items, then moves the
 * clock. The animation therefore advances by drawings, not by elapsed time, and stands still while
 * the strip is not drawn.
 */
#include "round/score/match_items.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/loadout.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"
#include "ui/controls/area.h"

#include <cmath>

namespace {

constexpr std::string_view kStampSheet = "[emoti_object.png";
constexpr std::string_view kStampCue = "play_fail_item";
constexpr float kCellSize = 64;
constexpr float kIconSize = 54;
constexpr float kSlotPitch = 49;
constexpr float kStripWidth = 440;
constexpr float kAboveBottom = 100;
// Ten drawings make one unit of the clock, so the wait from -3 takes about 30 drawings, and at 5
// cells per unit each stamp cell lasts about two.
constexpr float kClockStep = 0.1f;
constexpr float kCellsPerClock = 5;
constexpr int kNoMarkedSlot = 7;

/// The shown player's room slot: the own one, or for a spectator the watched player's (in the large rounds) or the
/// round's current one.
uint8_t ShownSlot(const CGameInfo& game, const RoundDocument& round)
{
    const uint8_t turn = round.currentSlot;
    const bool online = IsOnlineSession(game);
    if (!game.IsObserver())
        return game.GetSlotOfUser(game.OwnUserId(), turn, online);
    if (IsTournamentMode(game.round.mode))
        return game.GetSlotOfUser(game.user.info.observedUserNumber, turn, online);
    return game.GetLocalPlayerSlot(turn, online);
}

// Null when the item is not in the tables or no resources exist, so callers must test the result.
std::unique_ptr<VSprite> ItemPicture(const CGameInfo& game, ItemTypeId id)
{
    const ItemData* item = game.GetDataTables().FindItem(id);
    if (!item || !HasResources())
        return nullptr;
    return Resources().CreateSprite(FormatText("%s.tga?items.bres", item->icon.View()));
}

} // namespace

FrMatchItems::FrMatchItems(CGameInfo& game, RoundDocument& round) : m_game(game)
{
    TakeRound(round);
    auto on = AddEvents(this);
    on.Bind("view", m_view);
    on.Draw("view", &FrMatchItems::DrawItems);
}

FrMatchItems::~FrMatchItems()
{
    if (m_stamps)
        m_stamps->Release();
    m_icons.clear();
}

// The clock is not rewound here. It already stands at kWaitClock after a finished run, and arming
// in the middle of one lets it continue.
void FrMatchItems::Arm()
{
    m_animating = true;
    m_soundPending = true;
}

void FrMatchItems::OnOpen()
{
    FrForm::OnOpen();
    const float width = GetAppState().GetScreenWidth(), height = GetAppState().GetScreenHeight();
    m_origin = {(width - kStripWidth) * 0.5f, height - kAboveBottom};
    if (!m_stamps && HasResources()) {
        m_stamps = std::make_unique<CSpriteAtlas>(kStampSheet);
        // Cells 0 to 3 come from the sheet's row at y = 128 and 4 to 7 from the one at y = 192;
        // cell 5 starts at (64, 192).
        for (int cell = 0; cell < kStampCells; ++cell)
            m_stamps->AddRect(std::to_string(cell), {static_cast<float>(cell % 4) * kCellSize,
                                                     (cell < 4 ? 2 : 3) * kCellSize, kCellSize, kCellSize});
    }
    m_cell = 0;
    Arm();
    m_clock = kWaitClock;
}

VSprite* FrMatchItems::Picture(ItemTypeId id)
{
    const auto found = m_icons.find(id);
    return found == m_icons.end() ? nullptr : found->second.get();
}

void FrMatchItems::DrawItems()
{
    VRenderView* view = GetAppState().mainView;
    const UserInfoRecord* shown = m_game.room.Slot(ShownSlot(m_game, Round()));
    if (!view)
        return;
    // The flag, not the pointer, marks the attempt, so a picture that could not be made is not
    // tried again at every drawing.
    if (!m_markedTried) {
        m_marked = ItemPicture(m_game, kMarkedItem);
        m_markedTried = true;
    }

    static const ItemSlots kNoItems{};
    const ItemSlots& items = shown ? shown->selection.items : kNoItems;
    int stamp = kNoMarkedSlot;
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemTypeId id = items[i];
        if (id == 0)
            continue;
        // Only a picture that was made is stored. A failed one stays out of the map and is tried
        // again at the next drawing.
        if (!m_icons.contains(id))
            if (auto picture = ItemPicture(m_game, id))
                m_icons[id] = std::move(picture);
        // The marked item is entered too, so that its own slot shows it once the stamp is over.
        if (id == kMarkedItem) {
            stamp = static_cast<int>(i) - 1;
            break;
        }
    }

    const Rect whole{0, 0, 1, 1};
    float x = m_origin.x + 8;
    for (size_t i = 0; i < items.size(); ++i) {
        // An empty slot does not advance x, so the pictures close up to the left.
        if (items[i] == 0)
            continue;
        const VSprite* picture = Picture(items[i]);
        if (m_animating && m_clock < 0 && static_cast<int>(i) == stamp)
            picture = m_marked.get();
        if (picture)
            picture->Draw(*view, whole, {x, m_origin.y + 28, kIconSize, kIconSize});
        x += kSlotPitch;
    }

    if (!m_animating)
        return;
    m_clock += kClockStep;
    // Truncation goes towards zero, so cell 0 begins just before the clock reaches 0: -0.1 * 5 =
    // -0.5 becomes 0.
    m_cell = static_cast<int>(std::trunc(m_clock * kCellsPerClock));
    if (m_cell >= kStampCells) {
        m_clock = kWaitClock;
        m_animating = false;
        return;
    }
    if (m_cell < 0)
        return;
    // Cell 0 lasts several drawings; the flag limits the cue to the first one after arming.
    if (m_soundPending) {
        PlayCue(kStampCue);
        m_soundPending = false;
    }
    if (m_stamps)
        m_stamps->Draw(*view, std::to_string(m_cell), m_origin.x + kSlotPitch * static_cast<float>(stamp),
                       m_origin.y + 8, 1.0f, 0);
}
