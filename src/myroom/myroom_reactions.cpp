// How the main actor answers its messages: the boxes and dialogs it keeps, and the changes of the owned records that
// the rooms then hear of.
#include "gamedata/game_info.h"
#include "myroom/dialogs/compound_dialog.h"
#include "myroom/myroom_main.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"

namespace {

/// The type of the records that a refund message removes.
ItemType RefundedType(int code)
{
    switch (code) {
    case MR_REFUND_PART: return ItemType::Part;
    case MR_REFUND_CADDIE: return ItemType::Caddie;
    case MR_REFUND_ITEM: return ItemType::Item;
    case MR_REFUND_CLUB_SET: return ItemType::ClubSet;
    case MR_REFUND_BALL: return ItemType::Ball;
    // Two codes end here, MR_REFUND_SKIN and MR_REMOVE_SKIN. MR_REFUND_CHARACTER does not need a
    // case, because OnRefundMessage returns before it asks for the type.
    default: return ItemType::Skin;
    }
}

// Works for the messages whose fields are named serial and itemId. The code is a template argument
// because Unpack picks the argument struct at compile time.
template <MyRoomMessage Code>
std::pair<uint32_t, ItemTypeId> SerialAndId(const ActorMessage& message)
{
    const auto args = Unpack<Code>(message);
    return {args.serial, args.itemId};
}

// Turns the run-time code into the compile-time one that SerialAndId needs, so a new refund code
// needs a case here as well as in RefundedType.
std::pair<uint32_t, ItemTypeId> RefundedSerialAndId(const ActorMessage& message)
{
    switch (message.code) {
    // This message carries a serial alone, so the id is 0 and the rooms receive that 0 in
    // OnOwnedRemoved.
    case MR_REMOVE_SKIN: return {Unpack<MR_REMOVE_SKIN>(message).serial, 0};
    case MR_REFUND_CHARACTER: return SerialAndId<MR_REFUND_CHARACTER>(message);
    case MR_REFUND_PART: return SerialAndId<MR_REFUND_PART>(message);
    case MR_REFUND_CADDIE: return SerialAndId<MR_REFUND_CADDIE>(message);
    case MR_REFUND_ITEM: return SerialAndId<MR_REFUND_ITEM>(message);
    case MR_REFUND_CLUB_SET: return SerialAndId<MR_REFUND_CLUB_SET>(message);
    case MR_REFUND_BALL: return SerialAndId<MR_REFUND_BALL>(message);
    default: return SerialAndId<MR_REFUND_SKIN>(message);
    }
}

} // namespace

// Answers the simple messages in place and passes the two groups that change owned records to
// OnRecordMessage and OnRefundMessage. Where a message changes the actor's own state or the
// inventory, that happens before TellRooms, so a room that reads the state in its handler finds it
// up to date.
void CMyRoomMain::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case MR_SHOW_ROOM: return SwitchRoom(Unpack<MR_SHOW_ROOM>(message).room);
    case MR_GET_ROOM:
        // The answer is written through the sender's pointer, which must stay valid during the
        // call. A null pointer gets no answer.
        if (std::string* room = Unpack<MR_GET_ROOM>(message).room)
            *room = m_room;
        return;
    case MR_WAIT_BEGIN: return BeginWait();
    case MR_WAIT_END: return EndWait();
    case MR_NOTIFY: return Notify(Unpack<MR_NOTIFY>(message).text);
    case MR_KEEP_NOTICE: return KeepNotice(Unpack<MR_KEEP_NOTICE>(message).text);
    case MR_CLOSE_KEPT_NOTICE: return CloseKeptNotice();
    case MR_BUBBLE: {
        const auto [text, colour] = Unpack<MR_BUBBLE>(message);
        return Bubble(text, colour);
    }
    case MR_CADDIE_REHIRE_RESULT: return OnCaddieRehireResult(Unpack<MR_CADDIE_REHIRE_RESULT>(message).result);
    case MR_SHOW_ROW_ICONS: {
        const bool visible = Unpack<MR_SHOW_ROW_ICONS>(message).visible;
        for (RowIcon& icon : m_rowIcons)
            icon.visible = visible;
        // Showing the icons again also ends the moves in progress: no gift counts as moving
        // afterwards. Hiding them leaves the set as it is.
        if (visible)
            m_movingGifts.clear();
        return;
    }
    case MR_GIFT_GONE: {
        const uint32_t serial = Unpack<MR_GIFT_GONE>(message).giftSerial;
        // The gift leaves the inventory and the set of moving gifts before the rooms hear of it. A
        // serial that is not in the list removes nothing, but the rooms are still told.
        std::erase_if(Game().inventory.gifts, [serial](const GiftRecord& gift) { return gift.serial == serial; });
        m_movingGifts.erase(serial);
        return TellRooms([serial](MyRoomPiece& piece) { piece.OnGiftRemoved(serial); });
    }
    case MR_GIFT_LIST_RECEIVED:
        // Set before the rooms are told, so the flag already holds when their handlers run.
        m_giftListReceived = true;
        return TellRooms([](MyRoomPiece& piece) { piece.OnGiftListReceived(); });
    case MR_ENCHANT_RESULT: return OnEnchantResult(Unpack<MR_ENCHANT_RESULT>(message).result);
    case MR_UPGRADES_CHANGED: return OnUpgradesChanged();
    case MR_OPEN_ENCHANT: {
        const auto [target, stat] = Unpack<MR_OPEN_ENCHANT>(message);
        return OpenEnchant(target, stat);
    }
    case MR_FORTUNE_OPENED: {
        const auto [items, count] = Unpack<MR_FORTUNE_OPENED>(message);
        return OnFortuneOpened(items, count);
    }
    case MR_ITEMS_DELETED: {
        const auto [id, count] = Unpack<MR_ITEMS_DELETED>(message);
        return TellRooms([id, count](MyRoomPiece& piece) { piece.OnItemsDeleted(id, count); });
    }
    case MR_CADDIE_REHIRED: return TellRooms([](MyRoomPiece& piece) { piece.OnCaddieRehired(); });
    case MR_COMPOUND_RESULT: {
        const auto [serial, id, count] = Unpack<MR_COMPOUND_RESULT>(message);
        return OnCompoundResult(serial, id, count);
    }
    case MR_COMPOUND_FAILED:
        // The dialog is closed as cancelled first, and then the text of the failure is shown.
        m_compoundDialog.Close(FrResult::Cancel);
        return Notify(Unpack<MR_COMPOUND_FAILED>(message).text);
    case MR_REFILL_COLLECTION: return TellRooms([](MyRoomPiece& piece) { piece.OnRefillCollection(); });
    default:
        // These two range checks rest on the order of the enum: MR_ADD_CHARACTER to MR_ADD_SKIN
        // are 7 to 14, and MR_REFUND_CHARACTER to MR_REFUND_SKIN are 25 to 31. MR_REMOVE_SKIN is
        // 23, outside both, and is named by itself. A code put inside a range is routed with it
        // unless it has its own case above.
        if (message.code >= MR_ADD_CHARACTER && message.code <= MR_ADD_SKIN)
            return OnRecordMessage(message);
        if (message.code == MR_REMOVE_SKIN || (message.code >= MR_REFUND_CHARACTER && message.code <= MR_REFUND_SKIN))
            return OnRefundMessage(message);
    }
}

/// What a moved gift or a compound brings.
void CMyRoomMain::OnRecordMessage(const ActorMessage& message)
{
    CGameInfo& game = Game();
    // Passes the result of a change on to the rooms. The change runs first, as the argument
    // `added`; when it is false, nothing was stored and the rooms hear nothing. The type they get
    // is derived from the item id, not from the message code.
    const auto tell = [this](bool added, ItemTypeId id, uint32_t serial) {
        if (added)
            TellRooms([&](MyRoomPiece& piece) { piece.OnOwnedAdded(ItemTypeOf(id), serial, id); });
    };
    switch (message.code) {
    case MR_ADD_CHARACTER: {
        const auto [serial, id] = Unpack<MR_ADD_CHARACTER>(message);
        return tell(AddGiftCharacter(game, serial, id), id, serial);
    }
    // Dyeing and dressing alter a record that is already owned, so there is no OnOwnedAdded for
    // them.
    case MR_DYE_HAIR: DyeHair(game, Unpack<MR_DYE_HAIR>(message).hairStyleId); return;
    case MR_ADD_PART: {
        const auto [serial, id] = Unpack<MR_ADD_PART>(message);
        return tell(AddGiftPart(game, serial, id), id, serial);
    }
    case MR_ADD_CADDIE: {
        const auto [serial, id] = Unpack<MR_ADD_CADDIE>(message);
        return tell(AddGiftCaddie(game, serial, id), id, serial);
    }
    case MR_DRESS_CADDIE: {
        const auto [serial, costume, hours] = Unpack<MR_DRESS_CADDIE>(message);
        DressCaddie(game, serial, costume, hours);
        return;
    }
    case MR_ADD_COUNTED: {
        const auto [serial, id, count] = Unpack<MR_ADD_COUNTED>(message);
        // Also true when the units went onto an existing record or into the zel balance, so a room
        // can be told of a serial it already knows.
        return tell(AddCounted(game, serial, id, count), id, serial);
    }
    case MR_ADD_CLUB_SET: {
        const auto [serial, id] = Unpack<MR_ADD_CLUB_SET>(message);
        return tell(AddGiftClubSet(game, serial, id), id, serial);
    }
    case MR_ADD_SKIN: {
        const auto [serial, id, days] = Unpack<MR_ADD_SKIN>(message);
        return tell(AddGiftSkin(game, serial, id, days), id, serial);
    }
    default: return;
    }
}

/// What a refund, or the clearing of a skin, takes away.
void CMyRoomMain::OnRefundMessage(const ActorMessage& message)
{
    CGameInfo& game = Game();
    const auto [serial, id] = RefundedSerialAndId(message);
    switch (message.code) {
    case MR_REFUND_CHARACTER:
        // RemoveCharacter refuses an unknown serial and the last character left; the rooms are
        // told only after a real removal. It also selects another character, so this case returns
        // before the common removal below.
        if (RemoveCharacter(game, serial))
            TellRooms([serial = serial](MyRoomPiece& piece) { piece.OnCharacterRemoved(serial); });
        return;
    // Runs while the part's record is still in the inventory; RemoveOwned erases it further down.
    case MR_REFUND_PART: RefundWornPart(); break;
    case MR_REFUND_CADDIE:
        // The preview is emptied before the caddie's record is erased below, whether or not that
        // serial is then found.
        m_itemPreviewId = 0;
        ClearPreview();
        break;
    default: break;
    }
    const ItemType type = RefundedType(message.code);
    // The init captures copy the structured bindings into the lambda. The record is gone by the
    // time the rooms are called, so they get its type, serial and id instead of a reference.
    if (RemoveOwned(game, type, serial))
        TellRooms([type, serial = serial, id = id](MyRoomPiece& piece) { piece.OnOwnedRemoved(type, serial, id); });
}
