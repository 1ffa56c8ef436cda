/*
 * Runs the strip of items that slides in from the left and the use of an item from it. The
 * window's state is kept with the round, and Update moves it from Closed through Opening, Open and
 * Closing while it reads keys and pointer. A use starts in TryUseItem, which remembers the slot in
 * m_used; offline it is applied at once, online a packet goes out and the ITEM_USED message brings
 * the result to OnItemUsed. Both ways end in ApplyItemUse, which rolls the chance, takes the item
 * out of the slots, arms the player and starts the icon's flight.
 */
#include "round/hud/item_window.h"

#include "round/hud/hud_widgets.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "community/chat/chat_input.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/frame/frame.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/guide_line_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/round_random.h"
#include "round/data/screen_messages.h"
#include "round/scoring/round_seats.h"
#include "round/shot/club_control.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CItemWindow);

namespace {

constexpr int kItemHelp = 17;
// All three bits must be set together, and kOwnObserver is one of them. A user with this set may
// therefore toggle the window while an item is armed, but TryUseItem still refuses every use.
constexpr uint32_t kOwnFlagsAllItems = 0xE;
constexpr uint32_t kOwnObserver = 0x2;
constexpr uint32_t kItemStates = RS_AIM | RS_LOOK_AROUND | RS_TOP_VIEW;
constexpr uint32_t kChannelKeepsSlots = 0x88;
constexpr uint8_t kGreen = 2;
constexpr float kIconSize = 54, kSelectedSize = 70;

// Without a game no flag counts as set.
uint32_t OwnFlags(const CGameInfo* game)
{
    return game ? game->user.info.flags.bits : 0;
}

bool HasAllItemFlags(const CGameInfo* game)
{
    return (OwnFlags(game) & kOwnFlagsAllItems) == kOwnFlagsAllItems;
}

/// A round that the game server runs: items go through it.
bool IsOnlineRound(const CGameInfo* game)
{
    return game && game->round.playType == PlayType::Online && !IsLessonMode(game->round.mode) && IsLinkUp(Link::Game);
}

bool ChatTyping(const CChatInput* chat)
{
    return chat && chat->IsOpen();
}

// Keeps the low 25 bits, so 0x18000004 gives 4.
uint32_t IndexOf(ItemTypeId item)
{
    return item & 0x1FFFFFF;
}

/// The pointer's flag of the open window, under which the screen declares the slots' region.
void TellPointerOpen(CMouseCursor* pointer, bool open)
{
    if (pointer)
        pointer->SetItemWindowOpen(open);
}

} // namespace

CItemWindow::CItemWindow()
{
    m_layer = kLayer;
    SetItemWindowState(FindRound(), ItemWindowState::Closed);
}

CItemWindow::~CItemWindow()
{
    SetItemWindowState(FindRound(), ItemWindowState::Closed);
}

void CItemWindow::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CItemWindow::OnLoad()
{
    const RoundDocument* round = FindRound();
    if (!round || round->phase < RoundDocument::kOrdinaryPhase || !HasResources())
        return;
    // Layout below takes the window's size from this picture, so the picture has to be made first.
    m_sprite = Resources().CreateSpriteWhenDrawn("{Item_win.jpg");
    m_failure = std::make_unique<CSpriteAtlas>("[emoti_object.png");
    for (int cell = 0; cell < 8; ++cell)
        m_failure->AddRect(FormatText("%d", cell),
                           {static_cast<float>(cell % 4 * 64), static_cast<float>(cell < 4 ? 128 : 192), 64, 64});
    Layout();
}

void CItemWindow::OnStart(CTask&)
{
    Reset();
}

void CItemWindow::OnRelease()
{
    m_icons.clear();
    m_sprite.reset();
    m_failure.reset();
}

// Also drops a use that still waits for its answer: with m_used cleared, ApplyItemUse turns down a
// late answer for an own item.
void CItemWindow::Reset()
{
    m_offset = m_speed = 0;
    SetItemWindowState(FindRound(), ItemWindowState::Closed);
    MarkItemWindowOpen(Round(), false);
    m_hovered = m_used = m_selected = kNone;
    m_flyingItem = 0;
    m_flying = false;
    m_selectable = true;
    TellPointerOpen(Services().pointer, false);
}

// Puts the window at its hidden place even when it is open. Update writes x again from m_offset
// while the window is not closed, so a resize does not lose the slide.
void CItemWindow::Layout()
{
    const float width = m_sprite ? static_cast<float>(m_sprite->ImageWidth()) : 458;
    const float height = m_sprite ? static_cast<float>(m_sprite->ImageHeight()) : 80;
    m_home = {kLeft, HudBaseOf(Services().options) - 25, width, height};
    m_window = {kLeft - kHiddenShift, m_home.y, width, height};
}

// Counts for the player whose turn it is, who need not be the local user. The cap at kSlots keeps
// indices below this count inside the slot array.
int CItemWindow::ItemCount() const
{
    RoundDocument* round = FindRound();
    const PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    return player ? std::min<int>(player->hasItems, kSlots) : 0;
}

// Points into the room's own record, so what ApplyItemUse changes through it is changed for every
// reader of the room. Null without a game or an entry for the slot.
std::array<ItemTypeId, CItemWindow::kSlots>* CItemWindow::SlotsOf(uint8_t slot) const
{
    CGameInfo* game = FindGame();
    UserInfoRecord* entry = game ? game->room.Slot(slot) : nullptr;
    return entry ? &entry->selection.items : nullptr;
}

void CItemWindow::HoverItem(ItemTypeId item)
{
    if (CHelpPopup* help = CHelpPopup::Of(FindRound()))
        help->SetHoveredItem(item);
}

void CItemWindow::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case ITEM_CHECK_TOGGLE: CheckToggle(true); break;
    // Toggle closes from Open or Opening, so the state is set to Opening first to make it close
    // from any state. If the window was already shut, the next StepClosing takes the offset below
    // 0 and ends in Closed again.
    case ITEM_CLOSE:
        SetItemWindowState(FindRound(), ItemWindowState::Opening);
        Toggle(false);
        m_selectable = true;
        break;
    // The reverse of ITEM_CLOSE: from Closing, Toggle takes its opening branch. The items slide
    // in, but StepOpen ignores choices while m_selectable is false, until ITEM_CLOSE or a reset
    // sets it again.
    case ITEM_HOLD_FOR_QUESTION:
        SetItemWindowState(FindRound(), ItemWindowState::Closing);
        Toggle(false);
        m_selectable = false;
        break;
    // Answers 1 during both slides too, not just when the window stands open.
    case ITEM_IS_OPEN:
        if (int32_t* answer = message.p1.AsPointer<int32_t>())
            *answer = IsItemWindowClosed(FindRound()) ? 0 : 1;
        break;
    case ITEM_DRAW:
        if (VRenderView* view = GetAppState().mainView)
            Draw(*view);
        break;
    case ITEM_GET_STATE:
        if (int32_t* answer = message.p1.AsPointer<int32_t>())
            *answer = static_cast<int32_t>(GetItemWindowState(FindRound()));
        break;
    case ITEM_ACTIVE: m_active = true; break;
    case ITEM_INACTIVE: m_active = false; break;
    case ITEM_USE_SLOT: TryUseItem(message.p1.AsInt()); break;
    case ITEM_USED: {
        const auto [user, item, value] = Unpack<ITEM_USED>(message);
        OnItemUsed(user, item, value);
        break;
    }
    case ITEM_RESET: Reset(); break;
    case PM_SCREEN_RESIZED: Layout(); break;
    default: CTaskMain::OnMessage(message); break;
    }
}

void CItemWindow::CheckToggle(bool withSound)
{
    const RoundDocument* round = FindRound();
    if (IsQuitMenuOpen(FindRound()) || !round || ItemCount() == 0 || !(round->stateBits & kItemStates))
        return;
    const CInputMap* input = Services().input;
    const CMouseCursor* pointer = Services().pointer;
    const bool key = input && input->IsPressed("ITEMSLOT") == kFreshPress;
    // A click counts when the button went down and came up over the same region, so a drag that
    // ends on the window does not toggle it.
    const bool click = pointer && input && pointer->GetRegion() == kRegionWindow &&
                       pointer->GetPressedRegion(0) == kRegionWindow && input->GetMouseButton(0) == kButtonReleased;
    if (!key && !click)
        return;
    if (CChatInput* chat = Services().chat)
        chat->Reset();
    RoundDocument* document = FindRound();
    const PlayerRoundRecord* player = document->GetPlayer(document->currentSlot);
    // One item at a time: the window stays as it is while an item is armed or a use waits for its
    // answer.
    if (((player && player->armedItem != 0) || m_used != kNone) && !HasAllItemFlags(FindGame()))
        return;
    Toggle(withSound);
}

// Closes from Open or Opening and opens otherwise, so a second press turns a running slide round
// from where it stands. The sounds are tied to the two resting states and are not played when a
// slide is reversed.
void CItemWindow::Toggle(bool withSound)
{
    const ItemWindowState state = GetItemWindowState(FindRound());
    if (state == ItemWindowState::Open || state == ItemWindowState::Opening) {
        if (withSound && state == ItemWindowState::Open)
            PlayCue("play_menu_close");
        SetItemWindowState(FindRound(), ItemWindowState::Closing);
        m_hovered = m_selected = kNone;
        TellPointerOpen(Services().pointer, false);
        Send<SM_GAUGE_CLICKS_OFF>(kRoundScreenActor);
        HoverItem(0);
        return;
    }
    if (withSound && state == ItemWindowState::Closed)
        PlayCue("play_menu_open");
    if (state == ItemWindowState::Closed)
        MarkItemWindowOpen(Round(), true);
    SetItemWindowState(FindRound(), ItemWindowState::Opening);
    m_speed = kOpeningSpeed;
    // The distance grows with the number of items: three items give three slot widths plus 64. The
    // last 15 is taken off again in StepOpen, where the closing area begins.
    m_target = static_cast<float>(ItemCount()) * kSlotWidth + (140 - 91) + 15;
    Send<SM_GAUGE_CLICKS_ON>(kRoundScreenActor);
}

void CItemWindow::Update(float seconds)
{
    RoundDocument* round = FindRound();
    if (!round || round->phase < RoundDocument::kOrdinaryPhase)
        return;
    // Stepped before the checks on activity and turn, so that a flight goes on when this player
    // may not work the window. Leaving the aim state ends it.
    if (m_flying) {
        if (!(round->stateBits & RS_AIM))
            m_flying = false;
        else
            StepAnimation(seconds);
    }
    if (!m_active)
        return;
    const CGameInfo* game = FindGame();
    // In an online round the window answers input on the user's own turn. Observers pass this
    // check and can look at the current player's items.
    if (game && game->round.playType == PlayType::Online && IsLinkUp(Link::Game) &&
        !(OwnFlags(FindGame()) & kOwnObserver) &&
        SlotOfUser(*game, *round, game->user.info.userNumber, IsOnlineSession(*game)) != round->currentSlot)
        return;
    if (const CMouseCursor* pointer = Services().pointer) {
        m_pointerX = pointer->GetPosition().x;
        m_pointerY = pointer->GetPosition().y;
    }
    CheckToggle(true);
    switch (GetItemWindowState(FindRound())) {
    case ItemWindowState::Open: StepOpen(); break;
    case ItemWindowState::Opening: StepOpening(seconds); break;
    case ItemWindowState::Closing: StepClosing(seconds); break;
    // With the window shut, the help keeps showing the armed item.
    case ItemWindowState::Closed:
        if (const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot); player && player->armedItem)
            HoverItem(player->armedItem);
        break;
    }
    if (!IsItemWindowClosed(FindRound()))
        m_window.x = kLeft - kHiddenShift + m_offset;
}

// The order of the checks matters: the pointer's slot is handled before the keyboard's choice, so
// space over a slot uses that slot and not the selected one. Each use or close returns at once,
// since the state and the slots may have changed by then.
void CItemWindow::StepOpen()
{
    if (IsQuitMenuOpen(FindRound()))
        return;
    if (ChatTyping(Services().chat)) {
        Toggle(false);
        return;
    }
    // From TryUseItem until ApplyItemUse or a reset clears m_used, no second item can be chosen.
    if (m_used != kNone || !m_selectable)
        return;
    m_hovered = kNone;
    const CMouseCursor* pointer = Services().pointer;
    const CInputMap* input = Services().input;
    const int count = ItemCount();
    const auto* slots = SlotsOf(Round().currentSlot);
    const bool click = pointer && input && pointer->GetRegion() == kRegionStrip &&
                       pointer->GetPressedRegion(0) == kRegionStrip && input->GetMouseButton(0) == kButtonReleased;
    const bool space = input && input->IsPressed("스페이스바"_ko) == kFreshPress;
    if (pointer && pointer->GetRegion() == kRegionStrip) {
        // The first slot begins one slot width right of kLeft. The cast cuts towards zero, so a
        // pointer half a width before it gives -0.5 and then slot 0; the sign is therefore tested
        // on the uncut value below.
        const int slot = static_cast<int>((m_pointerX - kLeft - kSlotWidth) * (1 / kSlotWidth));
        if (m_pointerX - kLeft - kSlotWidth < 0 || slot >= count || !slots) {
            HoverItem(0);
        } else if (click || space) {
            TryUseItem(slot);
            return;
        } else {
            m_hovered = slot;
            HoverItem((*slots)[static_cast<size_t>(slot)]);
        }
        // A click on a filled slot has already returned above, so this is reached for clicks off
        // the items, and those far enough right close the window.
        if (click && m_pointerX > kLeft + m_target - 15) {
            PlayCue("play_menu_close");
            Toggle(false);
            return;
        }
    }
    if (m_selected >= 0 && m_selected < count && slots) {
        // Comes after the pointer's call to HoverItem, so where the two differ the help is told
        // the selected item last.
        if (m_selected != m_hovered)
            HoverItem((*slots)[static_cast<size_t>(m_selected)]);
        if (space) {
            TryUseItem(m_selected);
            return;
        }
    }
    const bool left = input && input->IsPressed("좌"_ko) == kFreshPress;
    const bool right = input && input->IsPressed("우"_ko) == kFreshPress;
    // The count must be above 0, because clamp needs its upper bound not to be below its lower
    // one. If both keys are pressed, left wins.
    if ((left || right) && count > 0) {
        const int before = m_selected;
        m_selected = std::clamp(m_selected + (left ? -1 : 1), 0, count - 1);
        // The pointer follows the choice while it rests over the slots.
        const Vec3& moved = input->GetMouseDelta();
        const bool resting = moved.x == 0 && moved.y == 0;
        // At either end the clamp leaves the choice unchanged, the difference is 0 and the pointer
        // stays where it is.
        if (CMouseCursor* cursor = Services().pointer; cursor && resting && cursor->GetRegion() == kRegionStrip)
            cursor->MoveTo(cursor->GetPosition().x + kSlotWidth * static_cast<float>(m_selected - before),
                           cursor->GetPosition().y);
        if (slots)
            HoverItem((*slots)[static_cast<size_t>(m_selected)]);
    }
}

// Slides out at full speed, brakes once past the target, and comes back when the speed has turned
// negative. The window counts as open when it reaches the target on the way back, and is then set
// exactly onto it.
void CItemWindow::StepOpening(float seconds)
{
    if (ChatTyping(Services().chat)) {
        Toggle(false);
        return;
    }
    m_offset += seconds * m_speed;
    if (m_offset > m_target) {
        m_speed -= seconds * kBrake;
        // Limits the overshoot, so that one long frame cannot throw the window far past its place.
        m_offset = std::min(m_offset, m_target + kOvershoot);
    }
    if (m_offset <= m_target && m_speed < 0) {
        m_offset = m_target;
        SetItemWindowState(FindRound(), ItemWindowState::Open);
        m_selected = 0;
        // The pointer hears of the open window when it has come to rest, so the slots cannot be
        // clicked during the slide.
        TellPointerOpen(Services().pointer, true);
    }
}

// Goes back at a constant speed, with no brake. The gauge's clicks, turned off when Toggle began
// the closing, are turned on again at the end.
void CItemWindow::StepClosing(float seconds)
{
    m_offset -= seconds * kOpeningSpeed;
    if (m_offset < 0) {
        m_offset = 0;
        SetItemWindowState(FindRound(), ItemWindowState::Closed);
        MarkItemWindowOpen(Round(), false);
        Send<SM_GAUGE_CLICKS_ON>(kRoundScreenActor);
    }
}

// Decides by the item's index and by where the ball lies; it changes nothing. TryUseItem shows the
// help text when it says no.
bool CItemWindow::CanUseItem(ItemTypeId item) const
{
    // The unsigned subtraction wraps for ids below 0x18000000 to a huge number, so one comparison
    // tests both ends of the range 0x18000000 to 0x1BFFFFFF.
    if (item == 0 || item - 0x18000000u >= 0x4000000u || IndexOf(item) > 22)
        return false;
    CCourseCollision& world = World().collision;
    const bool green = world.GetLie(world.Ball().position) == kGreen;
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    uint32_t index = IndexOf(item);
    // Index 12 needs at least 33 in the power gauge and then follows the rule of index 4: neither
    // on the green nor with a putter.
    if (index == 12) {
        RoundDocument* document = FindRound();
        const PlayerRoundRecord* player = document ? document->GetPlayer(document->currentSlot) : nullptr;
        if (!player || player->powerGauge.GetFloat() < 33)
            return false;
        index = 4;
    }
    switch (index) {
    case kItemGuide: return green;
    case kItemPointer: return true;
    case kItemNever: return false;
    case kItemOutOfPlay: return world.Ball().lost != 0;
    case 4:
    case 6:
    case 16:
    case 20:
    case 21:
    case 22: return !green && !putter;
    default: return !green;
    }
}

void CItemWindow::TryUseItem(int slot)
{
    if (OwnFlags(FindGame()) & kOwnObserver)
        return;
    RoundDocument* round = FindRound();
    const auto* slots = round ? SlotsOf(round->currentSlot) : nullptr;
    if (!slots || slot < 0 || slot >= ItemCount())
        return;
    const ItemTypeId item = (*slots)[static_cast<size_t>(slot)];
    if (!CanUseItem(item)) {
        ShowHelp(FindRound(), kItemHelp);
        return;
    }
    TellPointerOpen(Services().pointer, false);
    // Must be set before the use is applied, because ApplyItemUse checks that this slot still
    // holds the item it is given.
    m_used = slot;
    SetItemWindowState(FindRound(), ItemWindowState::Closing);
    // Online nothing is taken from the slots yet. m_used stays set and blocks further choices
    // until the answer comes.
    if (IsOnlineRound(FindGame())) {
        CPacketWriter packet(ToGame::UseItem);
        packet.WriteU32(item);
        SendPacket(packet);
        return;
    }
    // Sent while the slots still hold the item, since ApplyItemUse removes it.
    Send<PM_COPY_ITEM_SLOTS>(kGolfRuleActor);
    ApplyItemUse(round->currentSlot, item, true, round->random.Next());
}

// Brings a use to the right seat. Online the user is looked up among the players who have not
// left, and an unknown one is ignored; otherwise the use belongs to the current player and counts
// as the local user's own.
void CItemWindow::OnItemUsed(uint32_t userNumber, ItemTypeId item, uint32_t random)
{
    if (HasAllItemFlags(FindGame()) && !IsItemWindowClosed(FindRound())) {
        TellPointerOpen(Services().pointer, false);
        SetItemWindowState(FindRound(), ItemWindowState::Closing);
        HoverItem(item);
    }
    RoundDocument* round = FindRound();
    if (!round)
        return;
    const CGameInfo* game = FindGame();
    if (IsOnlineRound(FindGame()) && userNumber != kNoUser) {
        for (uint8_t slot = 0; slot < round->players.size(); ++slot) {
            const PlayerRoundRecord& player = round->players[slot];
            if (player.connectionId == userNumber && !player.HasLeft()) {
                ApplyItemUse(slot, item, game && userNumber == game->user.info.userNumber, random);
                return;
            }
        }
        return;
    }
    ApplyItemUse(round->currentSlot, item, true, random);
}

// Returns false before anything is changed if the slot is not the current one or the item is not
// where it should be. After that the order is: remove the item, start the flight, send the effect,
// arm the player, play the sound.
bool CItemWindow::ApplyItemUse(uint8_t slot, ItemTypeId item, bool own, uint32_t random)
{
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    if (!round || slot >= round->players.size() || slot != round->currentSlot)
        return false;
    PlayerRoundRecord& player = round->players[slot];
    auto* slots = SlotsOf(slot);
    if (!slots)
        return false;
    // A use takes effect by the item's chance; one without a record fails.
    const ItemData* data = game ? game->GetDataTables().FindItem(item) : nullptr;
    // The remainder is 0 to 99: at 30 percent, 0 to 29 succeed and 30 to 99 fail, so 100 percent
    // never fails and 0 always does. The number is handed in and not drawn here, so online it is
    // the one that came with the message.
    const bool fails = !data || random % 100 >= data->successPercent;
    auto at = slots->end();
    if (own) {
        // An own use must match the slot remembered by TryUseItem, which tells two equal items
        // apart. For another player the first slot with the item is taken.
        if (m_used < 0 || m_used >= kSlots || (*slots)[static_cast<size_t>(m_used)] != item)
            return false;
        at = slots->begin() + m_used;
    } else {
        at = std::ranges::find(*slots, item);
        if (at == slots->end())
            return false;
    }
    if (!own || !game || game->round.playType != PlayType::SpecialShotPractice) {
        // Closes the gap: A, B, C with A used becomes B, C. The last slot is zeroed because the
        // move leaves its old value there, and hasItems goes down with it so that ItemCount still
        // matches. Own uses in special shot practice skip this and keep the item.
        std::move(at + 1, slots->end(), at);
        slots->back() = 0;
        if (player.hasItems > 0)
            --player.hasItems;
    }
    const int usedSlot = own ? m_used : static_cast<int>(at - slots->begin());
    m_used = kNone;
    // Asks for the aim state with no other bit set, while Update lets a running flight go on as
    // long as the aim bit is among the others.
    if (round->stateBits == RS_AIM)
        StartAnimation(usedSlot);
    m_flyingItem = item;
    m_failed = fails;
    // A failed use still costs the item, but from here on kFailedItem stands in for it, both in
    // the effect and in armedItem.
    const ItemTypeId effective = fails ? kFailedItem : item;
    switch (IndexOf(effective)) {
    case 4:
    case 16:
    case 20:
    case 21: Send<PM_PLAYER_POWER_READY>(kPlayerActor); break;
    case kItemGuide: Send<PM_GUIDE_SHOW>(kGuideLineActor, 1); break;
    case kItemPointer:
        if (CMouseCursor* pointer = Services().pointer)
            pointer->MoveTo(320, HudBaseOf(Services().options), 0.5f);
        break;
    default: break;
    }
    player.armedItem = effective;
    if (own && IsOnlineRound(FindGame()) && game) {
        OwnedItemList& owned = game->inventory.items;
        // Erases one record, the first with this id, so other copies stay owned.
        if (const auto found = std::ranges::find_if(owned, [&](const OwnedItemRecord& r) { return r.itemId == item; });
            found != owned.end())
            owned.erase(found);
        const uint32_t kinds = game->lobby.currentChannel.flags;
        // Copies the shortened slots to the user's own selection, unless the channel has either
        // bit of kChannelKeepsSlots.
        if (!(kinds & kChannelKeepsSlots))
            game->user.selection.items = *slots;
    }
    if (fails)
        PlayCue("play_fail_item");
    else if (item == kVoiceItem)
        PlayCue(FormatText("t_Ex9-%d", 1 + Random() % 4));
    else
        PlayCue("play_use_item");
    // This item acts at once, so nothing stays armed and the window can be opened again. A failed
    // use does not get here, as its effective id is another.
    if (effective == kShotCancelItemId) {
        Send<PM_NET_CANCEL_SHOT>(kGolfRuleActor);
        player.armedItem = 0;
    }
    return true;
}

void CItemWindow::StartAnimation(int slot)
{
    m_flightX = kLeft + kSlotWidth + kSlotWidth * static_cast<float>(std::max(slot, 0));
    m_flightY = HudBaseOf(Services().options) - 23;
    m_velocityX = 0;
    m_velocityY = -3;
    m_flightTime = 0;
    m_failureFrame = 0;
    m_flying = true;
}

// A failed use plays its eight pictures in place at ten a second: 0.35 s shows cell 3, and 0.8 s
// ends it. Otherwise the icon first hops up from its slot and then flies to the player's head.
void CItemWindow::StepAnimation(float seconds)
{
    m_flightTime += seconds;
    if (m_failed) {
        m_failureFrame = static_cast<int>(m_flightTime * 10);
        if (m_failureFrame >= 8)
            m_flying = false;
        return;
    }
    if (m_flightTime < 0.8f) {
        // From -3 the speed reaches 0 after half a second, so the icon rises for 0.5 s and sinks
        // until 0.8 s.
        m_velocityY += seconds * 6.0f;
        m_flightX += m_velocityX;
        m_flightY += m_velocityY;
        return;
    }
    VFrame* head = nullptr;
    Send<PM_PLAYER_FIND_FRAME>(kPlayerActor, &head, std::string_view("Bip01 Head"));
    VRenderView* view = GetAppState().mainView;
    if (!head || !view) {
        m_flying = false;
        return;
    }
    VVertex screen;
    // Projected anew at each step, so the icon follows the head when the player or the camera
    // moves. The flight ends once the icon is to the right of it.
    view->ProjectWorldPoint(screen, head->world.translation);
    m_velocityX += seconds * (screen.x - m_flightX) * 0.5f;
    m_velocityY += seconds * (screen.y - m_flightY) * 0.5f;
    m_flightX += m_velocityX;
    m_flightY += m_velocityY;
    if (m_flightX > screen.x)
        m_flying = false;
}

const VSprite* CItemWindow::IconOf(ItemTypeId item)
{
    if (const auto found = m_icons.find(item); found != m_icons.end())
        return found->second.get();
    // The entry is made before the picture, so an item without one is remembered as null and not
    // tried again until OnRelease clears the table.
    std::unique_ptr<VSprite>& icon = m_icons[item];
    const CGameInfo* game = FindGame();
    const ItemData* data = game ? game->GetDataTables().FindItem(item) : nullptr;
    if (data && HasResources() && !data->icon.View().empty())
        icon = Resources().CreateSprite(FormatText("%s.tga?items.bres", data->icon.View()));
    return icon.get();
}

void CItemWindow::Draw(VRenderView& view)
{
    RoundDocument* round = FindRound();
    if (!round || round->phase < RoundDocument::kOrdinaryPhase)
        return;
    if (!IsItemWindowClosed(FindRound())) {
        if (m_sprite)
            m_sprite->Draw(view, {0, 0, 1, 1}, {m_window.x, m_window.y, m_window.width, m_window.height});
        const int count = ItemCount();
        // The icons sit at the right end of the strip. At rest the offset adds one width per item
        // and this term takes one away, so the first icon comes to the same x for any count, and
        // StepOpen can work out the slot without it.
        float x = static_cast<float>(kSlots - count) * kSlotWidth + kSlotWidth + m_window.x + 8;
        const float y = HudBaseOf(Services().options) - 25 + 8;
        if (const auto* slots = SlotsOf(round->currentSlot))
            for (int i = 0; i < kSlots; ++i) {
                const ItemTypeId item = (*slots)[static_cast<size_t>(i)];
                // Skipping leaves x where it is, so an empty slot makes no gap. While x is still
                // left of kLeft during a slide, no icon is drawn.
                if (item == 0 || x < kLeft)
                    continue;
                if (const VSprite* icon = IconOf(item)) {
                    const bool selected = i == m_selected;
                    const float size = selected ? kSelectedSize : kIconSize;
                    // The selected icon is 16 larger, so moving it by 8 keeps it centred on its
                    // slot.
                    const float shift = selected ? 8.0f : 0.0f;
                    icon->Draw(view, {0, 0, 1, 1}, {x - shift, y - shift, size, size});
                }
                x += kSlotWidth;
            }
    }
    // The flight is drawn whether or not the window is closed, as it goes on after the strip has
    // slid away.
    if (!m_flying)
        return;
    if (m_failed) {
        if (m_failure)
            m_failure->Draw(view, FormatText("%d", m_failureFrame), m_flightX, m_flightY, 1.0f, 0);
    } else if (const VSprite* icon = IconOf(m_flyingItem)) {
        icon->Draw(
            view, {0, 0, 1, 1},
            {m_flightX, m_flightY, static_cast<float>(icon->ImageWidth()), static_cast<float>(icon->ImageHeight())});
    }
}
