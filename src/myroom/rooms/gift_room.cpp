/*
 * Shows the received gifts in grouped rows, lets the player read and answer their notes, and moves
 * gifts into the inventory or offers to return them. A row holds an index into m_groups, and a
 * group holds pointers into the game state's list of gifts, so GroupOf gives a group only while
 * IsGroupingCurrent finds that list unchanged. FillGiftList builds the rows from scratch;
 * OnGiftRemoved rebuilds them around the chosen place, and Update calls it when the list has
 * changed unannounced. A press leads to the note or, on the move icon, to MoveGroup, which holds
 * back further moves while one is under way.
 */
#include "myroom/rooms/gift_room.h"

#include "base/encoding.h"
#include "dialogs/return_gift_dialog.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <set>

namespace {

constexpr std::string_view kShopPack = "NEW_SHOP";
constexpr size_t kMoveIcon = 0;

// From a row's corner.
constexpr Vec2 kIcon{20, 30};
constexpr Vec2 kSmallIcon{10, 10};
constexpr Vec2 kCountEnd{70, 70};
constexpr Vec2 kAmountEnd{170, 40};
constexpr Vec2 kNameEnd{175, 15};
constexpr uint32_t kTextColour = 0xff000000;
constexpr uint32_t kCountColour = 0xffffffff;

constexpr Vec2 kBubbleCorner{483, 138};
constexpr float kBubbleMiddle = 162;

/// A note answered from the gift room ends in 1.
constexpr uint8_t kGiftNoteAnswer = 1;

// These types have their icon drawn from 10, 10 in the row instead of 20, 30.
bool HasSmallIcon(ItemType type)
{
    switch (type) {
    case ItemType::Part:
    case ItemType::CaddieItem:
    case ItemType::SetItem:
    case ItemType::HairStyle:
    case ItemType::AuxPart:
    case ItemType::QuestDrop: return true;
    default: return false;
    }
}

/// Balls and items move a whole row at a click, other things one at a time.
bool MovesWholeRow(ItemType type)
{
    return type == ItemType::Ball || type == ItemType::Item;
}

void SendReturn(uint32_t giftSerial, ItemTypeId itemId)
{
    // The order and width of the fields are part of the message: first the serial, then the item
    // id, 32 bits each.
    CPacketWriter packet(ToGame::ReturnGift);
    packet.WriteU32(giftSerial);
    packet.WriteU32(itemId);
    SendPacket(packet);
}

void SendNoteAnswer(std::string_view receiver, std::string_view text)
{
    CPacketWriter packet(ToGame::Friends);
    packet.Write(FriendRequest::Note);
    packet.WriteString(receiver);
    packet.WriteString(text);
    packet.WriteU8(kGiftNoteAnswer);
    SendPacket(packet);
}

} // namespace

GiftRoom::GiftRoom(CMyRoomMain& main) : MyRoomPiece(main)
{
    auto on = main.AddEvents(this, Room::kGift);
    on.Bind("left_item", m_list, [this](FrListBox& list) {
        LoadImages(list);
        list.SetFocus();
        list.SetHoverEvents(true, 0);
        list.SetDataItemsOnly(true);
        list.SetRightButton(true);
        // Rows are indexes into m_groups, so the two are emptied together.
        list.Clear();
        m_groups.clear();
    });
    on.Draw("left_item", &GiftRoom::DrawRow);
    OnRowPresses(on, "left_item", this, &GiftRoom::Press, &GiftRoom::RightPress);
    on.Bind("category", m_category, [this](FrTextButton& category) {
        category.Select(category.GetEntry(0));
        FillGiftList();
    });
    on.Click("category", [this] {
        RewindList(m_list);
        FillGiftList();
    });
    on.Bind("reply", m_reply, [](FrButton& reply) { reply.Show(false); });
    on.Click("reply", &GiftRoom::Answer);
    on.Bind("desc", m_note, [this](FrEdit& note) {
        if (!m_main.HasGiftList()) // the first look asks the server, which may take a moment
            note.InsertText(GetLocalText("선물을 체크하고 있습니다."_ko));
    });
    on.Created("bubble", [this](FrWnd& bubble) {
        m_bubble = BubblePicture::Load(bubble.GetManager(), kShopPack, "gift_message%02d");
    });
    on.Draw("bubble", &GiftRoom::DrawBubble);
}

void GiftRoom::LoadImages(FrListBox& list)
{
    m_cells = ItemCellImages::Load(list.GetManager());
    RowIcon& move = m_main.RowIcons()[kMoveIcon];
    // Loading replaces the whole icon, its visible flag included. The flag is carried over so that
    // loading the images again during a move does not bring back an icon that AllowMoves has
    // hidden.
    const bool visible = move.visible;
    move = LoadRowIcon(list.GetManager(), kShopPack, "icon_move", {85, 65});
    move.visible = visible;
}

bool GiftRoom::IsGroupingCurrent() const
{
    // Compares the size and the addresses of the first and last gift with those that Regroup
    // noted, without following the old pointers. If three gifts were grouped and one is removed, 2
    // no longer equals 3 and the groups are out of date.
    const std::list<GiftRecord>& gifts = Game().inventory.gifts;
    return gifts.size() == m_groupedSize &&
           (gifts.empty() || (&gifts.front() == m_groupedFront && &gifts.back() == m_groupedBack));
}

void GiftRoom::Regroup()
{
    std::list<GiftRecord>& gifts = Game().inventory.gifts;
    // Until the whole list has come its pages may empty it again, so nothing points into it before.
    m_groups = m_main.HasGiftList() ? GroupGifts(gifts) : std::vector<GiftGroup>();
    // Noted even when no groups were made, so that the next check compares with the list as it was
    // at this call.
    m_groupedSize = gifts.size();
    m_groupedFront = gifts.empty() ? nullptr : &gifts.front();
    m_groupedBack = gifts.empty() ? nullptr : &gifts.back();
}

/// A page of the list that empties it again comes without a word to the rooms.
void GiftRoom::Update(float)
{
    // Without groups there is no pointer that could go stale. OnGiftRemoved ignores its serial, so
    // 0 will do.
    if (!m_groups.empty() && !IsGroupingCurrent())
        OnGiftRemoved(0);
}

GiftGroup* GiftRoom::GroupOf(const FrListItem* row)
{
    // Gives null for a padding row, an outdated grouping, an index past the end and an empty
    // group, so a caller that gets a group may take its front() at once.
    if (!row || row->data.IsEmpty() || !IsGroupingCurrent())
        return nullptr;
    const size_t index = row->data.AsUint();
    return index < m_groups.size() && !m_groups[index].empty() ? &m_groups[index] : nullptr;
}

// Filling

void GiftRoom::FillGiftList()
{
    if (!m_list || !m_category)
        return;
    // The old note goes first, because the texts below are inserted and not set.
    ClearNote();
    m_list->Clear();
    m_groups.clear();
    // This category lists no gifts. With m_groups empty, GroupOf gives null for its rows, and a
    // press on one just clears the note.
    if (GiftCategoryOf(SelectedCategory(m_category)) == GiftCategory::Diary) {
        m_reply.Show(false);
        PadRoomList(*m_list);
        return;
    }
    Regroup();
    for (size_t index = 0; index < m_groups.size(); ++index)
        m_list->AddItem(index);
    PadRoomList(*m_list);
    if (!m_groups.empty()) {
        m_list->Select(m_list->GetItem(0));
        ShowNote(&m_groups.front());
    } else if (m_note) {
        m_note->InsertText(
            GetLocalText(m_main.HasGiftList() ? "도착한 선물이 없습니다."_ko : "선물을 체크하고 있습니다."_ko));
    }
}

void GiftRoom::OnGiftListReceived()
{
    FillGiftList();
}

/// The gift has left the game state's list already, so the groups are made again from what is left; the row in the
/// same place stays chosen.
void GiftRoom::OnGiftRemoved(uint32_t)
{
    if (!m_list || !m_category || GiftCategoryOf(SelectedCategory(m_category)) == GiftCategory::Diary) {
        m_groups.clear();
        return;
    }
    const FrListItem* chosen = m_list->GetCurrentItem();
    // The place is read before Clear, after which chosen must not be used. If the only gift of row
    // 2 is removed, the group that moves up to row 2 is chosen next; if only padding is left
    // there, GroupOf gives null and the note is cleared.
    const int place = chosen && chosen->selected ? m_list->IndexOf(chosen) : -1;
    m_list->Clear();
    Regroup();
    for (size_t index = 0; index < m_groups.size(); ++index)
        m_list->AddItem(index);
    PadRoomList(*m_list);
    FrListItem* row = place >= 0 ? m_list->GetItem(static_cast<size_t>(place)) : nullptr;
    if (GiftGroup* group = GroupOf(row)) {
        m_list->Select(row);
        ShowNote(group);
    } else {
        ClearNote();
    }
}

// Clicks

void GiftRoom::Press(FrListBox& list, FrListItem& row)
{
    // Presses are ignored while an answer is awaited, so a second move cannot start on top of the
    // first.
    if (m_main.IsWaiting())
        return;
    GiftGroup* group = GroupOf(&row);
    const RowIcon& move = m_main.RowIcons()[kMoveIcon];
    if (group && move.visible && IsOnRowIcon(list, move, row)) {
        MoveGroup(list, row);
        return;
    }
    if (group && row.selected)
        ShowNote(group);
    else
        ClearNote();
}

// Needs a row that has a group, which Press has checked, because the result of GroupOf is used
// here without a test.
void GiftRoom::MoveGroup(FrListBox& list, FrListItem& row)
{
    // The click on the icon may have unselected the row; it is chosen again before its gifts are
    // moved.
    if (!row.selected)
        list.Select(&row);
    const CGameInfo& game = Game();
    const CGameDataTables& tables = game.GetDataTables();
    // The group may change while it is walked: a move's answer can come in between.
    const std::vector<GiftRecord> gifts = [&] {
        std::vector<GiftRecord> copies;
        for (const GiftRecord* gift : *GroupOf(&row))
            copies.push_back(*gift);
        return copies;
    }();
    std::set<ItemTypeId> seen;
    for (const GiftRecord& gift : gifts) {
        if (m_main.IsGiftMoving(gift.serial))
            continue;
        const ItemType type = ItemTypeOf(gift.itemId);
        // In a row with three copies of one part, the first is moved and the others are skipped
        // through seen, while three gifts of balls are all sent for. An item that is already owned
        // ends the walk with the question about returning that gift.
        if (!MovesWholeRow(type)) {
            if (CountOwned(game.inventory, tables, gift.itemId) > 0) {
                m_main.EndWait();
                AllowMoves(true);
                AskToReturn(gift);
                list.Unselect(&row);
                break;
            }
            if (!seen.insert(gift.itemId).second)
                continue;
        }
        // This leaves the method and does not just skip the gift, so the gifts after it stay where
        // they are too.
        if (type == ItemType::CaddieItem && IsCostumeOfRestingCaddie(game.inventory, tables, gift.itemId)) {
            m_main.Notify("휴가중인 캐디입니다. 재고용 후 선물 옮기기를 해주세요"_ko);
            return;
        }
        if (gift.itemId == kZelGiftId) {
            m_main.OpenZelGift(gift);
            continue;
        }
        // The icons are hidden and the wait begins before the gift is sent for, so an answer that
        // comes in during MoveGift finds the room already waiting.
        AllowMoves(false);
        m_main.BeginWait();
        m_main.KeepNotice("선물을 인벤토리로 옮기고 있습니다..."_ko);
        m_main.MoveGift(gift);
    }
    // The list may have been made again during the walk, so the row is read only if the list still
    // contains it.
    if (m_list && !m_list->Contains(&row))
        return;
    if (!row.selected)
        ClearNote();
}

void GiftRoom::AskToReturn(const GiftRecord& gift)
{
    auto* question = CreateDialog<FrReturnGiftDlg>(&m_main, "notify_yesno");
    if (!question)
        return;
    const ItemBaseData* record = GetGameDataTables().FindAny(gift.itemId);
    const bool cookies = record && (record->flags & ItemBaseData::kCookiePrice);
    question->SetMessage(GetLocalText(cookies ? "이미 가지고 있는 아이템입니다.\n쿠키로 전환하시겠습니까?"_ko
                                              : "이미 가지고 있는 아이템입니다.\n젤아이템의 경우에는 환불되지 "
                                                "않습니다.\n선물함에서 지우시겠습니까?"_ko));
    // The dialog keeps its own serial and item id, because gift belongs to the local copies in
    // MoveGroup and may be gone when the player answers.
    question->giftSerial = gift.serial;
    question->itemId = gift.itemId;
    question->Open(
        [](FrResult result, FrForm& form) {
            const auto& answered = static_cast<const FrReturnGiftDlg&>(form);
            if (result == FrResult::Ok)
                SendReturn(answered.giftSerial, answered.itemId);
        },
        FrOpen::kNone);
}

void GiftRoom::RightPress(FrListBox& list, FrListItem& row)
{
    list.Select(&row);
    if (GiftGroup* group = GroupOf(&row)) {
        ShowNote(group);
        m_main.ShowItemInfo(group->front()->itemId);
    }
}

void GiftRoom::AllowMoves(bool allowed)
{
    // Goes through the whole set of row icons that the rooms share, not just the move icon.
    for (RowIcon& icon : m_main.RowIcons())
        icon.visible = allowed;
}

// The note

void GiftRoom::ShowNote(const GiftGroup* group)
{
    if (!m_note)
        return;
    m_note->Clear();
    if (!group || group->empty()) {
        m_reply.Show(false);
        return;
    }
    // The first gift speaks for its group: the note, the reply button and the row's picture are
    // all taken from it.
    const GiftRecord& gift = *group->front();
    m_note->InsertText(GiftNote(gift));
    m_reply.Show(CanAnswerGift(gift));
}

void GiftRoom::ClearNote()
{
    if (m_note)
        m_note->Clear();
    m_reply.Show(false);
}

void GiftRoom::Answer()
{
    const GiftGroup* group = m_list ? GroupOf(m_list->GetCurrentItem()) : nullptr;
    // While m_noteDialog is set, another press opens no second dialog.
    if (!group || m_noteDialog)
        return;
    m_noteDialog = CreateDialog<FrNoteDlg>(&m_main, "note");
    if (!m_noteDialog)
        return;
    const GiftRecord& gift = *group->front();
    m_noteDialog->Setup(gift.sender.View(), gift.message.View());
    m_noteDialog->Open(
        [](FrResult result, FrForm& form) {
            if (result != FrResult::Ok)
                return;
            // The receiver is read from the form at the answer, so the note goes to the name that
            // stands in the field then. Without the field the name is empty.
            const auto* receiver = form.FindChild<FrEdit>("nick");
            SendNoteAnswer(receiver ? receiver->GetLineText(1) : std::string(),
                           static_cast<const FrNoteDlg&>(form).GetMessageText());
        },
        FrOpen::kEscapeCancels);
}

// Drawing

void GiftRoom::DrawRow(const FrListBox& list, const FrListItem& row)
{
    FrRenderer& renderer = list.GetRenderer();
    const GiftGroup* group = GroupOf(&row);
    const float shift = DrawRowGround(list, m_cells, row, group != nullptr);
    if (!group)
        return;
    const GiftRecord& gift = *group->front();
    const CGameDataTables& tables = GetGameDataTables();
    const ItemBaseData* record = tables.FindAny(gift.itemId);
    if (!record)
        return;
    const Vec2 corner = row.Position() + Vec2{shift, shift};
    const ItemType type = ItemTypeOf(gift.itemId);
    renderer.DrawImageAt(m_main.Icons().Find(gift.itemId), corner + (HasSmallIcon(type) ? kSmallIcon : kIcon));
    if (const std::optional<int> count = GiftRowCount(tables, *group))
        m_main.DrawDigitText(corner + kCountEnd, std::to_string(*count), 0, FrAlign::Right, 1, kCountColour);
    // The amount counts days for this type and zel for the zel gift; for other gifts it is not
    // drawn.
    if (type == ItemType::Skin)
        DrawRowText(list, corner + kAmountEnd, FrAlign::Right, FormatLocal("%d일"_ko, gift.amount), kTextColour, false);
    else if (gift.itemId == kZelGiftId)
        DrawRowText(list, corner + kAmountEnd, FrAlign::Right, FormatLocal("%d젤"_ko, gift.amount), kTextColour, false);
    DrawRowText(list, corner + kNameEnd, FrAlign::Right, record->name.View(), kTextColour, true);
    DrawRowIcon(list, m_main.RowIcons()[kMoveIcon], row);
}

void GiftRoom::DrawBubble()
{
    // A note that is bound but hidden takes its bubble with it.
    if (m_note && !m_note.IsVisible())
        return;
    // The bubble borrows the list's renderer, so without the list nothing is drawn.
    if (const FrWnd* list = m_list)
        m_bubble.Draw(list->GetRenderer(), kBubbleCorner, kBubbleMiddle);
}
