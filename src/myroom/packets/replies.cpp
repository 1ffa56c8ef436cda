/*
 * Decodes the server's answers, brings the game state up to date and sends messages to the screen.
 * HandleMyRoomReply picks a handler by packet id and hands it a Reply, which bundles the game
 * state and the callback for that one call. Balances, worn skins and the gift list are written
 * here directly, and re-hires, enhancements and deletions go through the functions of
 * owned_changes. Moved gifts and refunded things are only announced, so the receiver of the
 * message has to change the records. Two handlers also depend on counters kept between packets:
 * CountSaveAnswer for equipment saves and `pending` for gifts being moved.
 */
#include "myroom/packets/replies.h"

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/records/shop_records.h"
#include "myroom/leave_saves.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "platform/log.h"
#include "task/session_query.h"

#include <array>
#include <vector>

namespace {

// Holds references only, so it is good just for the HandleMyRoomReply call that built it and must
// not be stored.
struct Reply {
    CGameInfo& game;
    const ByteReader& in;
    const MyRoomTell& tell;

    // The code is fixed at compile time and the values are forwarded as given, so the caller picks
    // their types; that is why a 16-bit count is passed as uint32_t{count}.
    template <MyRoomMessage Code, class... Values>
    void Send(Values&&... values) const
    {
        tell(MakeMessage<Code>(std::forward<Values>(values)...));
    }

    // Takes the untranslated text, since the lookup happens here; a text that is already formatted
    // goes through Send<MR_NOTIFY> instead.
    void Notify(const char* text) const { Send<MR_NOTIFY>(std::string_view(GetLocalText(text))); }
};

struct ResultText {
    uint32_t result;
    const char* text;
};

// Null when no row has the result. Callers must check: an equipment save then shows a general
// text, a gift move shows nothing.
const char* FindText(std::span<const ResultText> texts, uint32_t result)
{
    const ResultText* row = FindBy(texts, &ResultText::result, result);
    return row ? row->text : nullptr;
}

// Asked after the reads of a branch instead of after each one, so values read before it must not
// be acted on until it has answered false.
bool DropShort(const ByteReader& in, std::string_view what)
{
    if (!in.Failed())
        return false;
    // A string_view need not end in a zero, so its length is passed along.
    Log("my room: a cut-short %.*s was dropped", static_cast<int>(what.size()), what.data());
    return true;
}

// Refunds

/// The message that takes a refunded thing away, by its type.
void TellRefunded(const Reply& reply, const GrantRecord& entry)
{
    // Types without a message of their own are passed over, and the remaining entries are still
    // told.
    switch (ItemTypeOf(entry.itemId)) {
    case ItemType::Character: return reply.Send<MR_REFUND_CHARACTER>(entry.serial, entry.itemId);
    case ItemType::Part: return reply.Send<MR_REFUND_PART>(entry.serial, entry.itemId);
    case ItemType::Caddie: return reply.Send<MR_REFUND_CADDIE>(entry.serial, entry.itemId);
    case ItemType::Item: return reply.Send<MR_REFUND_ITEM>(entry.serial, entry.itemId);
    case ItemType::ClubSet: return reply.Send<MR_REFUND_CLUB_SET>(entry.serial, entry.itemId);
    case ItemType::Ball: return reply.Send<MR_REFUND_BALL>(entry.serial, entry.itemId);
    case ItemType::Skin: return reply.Send<MR_REFUND_SKIN>(entry.serial, entry.itemId);
    default: return;
    }
}

constexpr uint8_t kRefundRefused = 5;

void OnRefundResult(ByteReader& in, const Reply& reply)
{
    const uint8_t result = in.ReadU8();
    // The count byte is an argument of the call, so it is read before the records that it counts.
    const std::vector<GrantRecord> entries = ReadRecords<GrantRecord>(in, in.ReadU8());
    const Balances balances = Balances::Read(in);
    if (DropShort(in, "refund result"))
        return;
    reply.Send<MR_WAIT_END>();
    // Any result other than 5 is announced as a success. The entries and balances below are
    // handled the same way for both.
    reply.Notify(result == kRefundRefused ? "물건을 환불받지 못했습니다"_ko : "환불이 완료되었습니다"_ko);
    for (const GrantRecord& entry : entries)
        TellRefunded(reply, entry);
    // These are whole balances that replace the held ones, unlike a gift conversion, which brings
    // changes to add.
    reply.game.user.stats.zel = balances.zel;
    reply.game.user.stats.cookies = balances.cookies;
}

// Saves of the equipment

namespace save_result {
constexpr uint8_t kBadItem = 0, kDatabase = 1, kSaved = 4, kRefused = 5;
}

// Worn skins are held twice, in the player's selection and in the record among the room's users.
// Both must change together, or the two would disagree; without such a record only the selection
// is set.
void StoreWornSkins(CGameInfo& game, const SkinList& skins)
{
    game.user.selection.skins = skins;
    if (RoomPlayerRecord* own = game.FindRoomUser(game.OwnUserId(), IsOnlineSession(game)))
        own->skins = skins;
}

// Answers one save. Failed saves are counted just like good ones, because the way out of the room
// waits for the answers and not for their success.
void OnEquipmentResult(ByteReader& in, const Reply& reply)
{
    const ResultText kTexts[] = {
        {save_result::kBadItem, "잘못된 아이템 코드"_ko},
        {save_result::kDatabase, "DB 에러"_ko},
        {save_result::kRefused, "장착 실패"_ko},
    };
    const uint8_t result = in.ReadU8();
    if (result == save_result::kSaved) {
        const uint8_t kind = in.ReadU8();
        SkinList skins{};
        // Only a save of skins carries a body after its kind. Reading it for another kind would
        // run past the packet's end and drop a good answer.
        if (kind == static_cast<uint8_t>(SaveKind::Skins))
            ReadFields(in, skins);
        if (DropShort(in, "equipment result"))
            return;
        // Kinds up to Character other than Skins need nothing done here; a higher kind is reported
        // as unknown but still counts as an answer.
        if (kind == static_cast<uint8_t>(SaveKind::Skins))
            StoreWornSkins(reply.game, skins);
        else if (kind > static_cast<uint8_t>(SaveKind::Character))
            reply.Notify("알 수 없는 명령 코드"_ko);
    } else if (DropShort(in, "equipment result")) {
        return;
    } else {
        // Result 2, for example, has no row in the table and so gets the text for an unknown code.
        const char* text = FindText(kTexts, result);
        reply.Notify(text ? text : "알 수 없는 결과 코드"_ko);
    }

    // Until the count says that this was the last answer, the wait stays up and the player stays
    // in the room.
    if (!CountSaveAnswer())
        return;
    // The current character is selected before leaving, so that the target screen starts from it.
    reply.game.SelectCurrentCharacter();
    reply.Send<MR_WAIT_END>();
    LeaveMyRoomFor(reply.game, GetMyRoomReplies().target);
}

// Gifts

void OnGiftListPage(ByteReader& in, const Reply& reply)
{
    // `first` is the position of the page's first gift in the whole list, and `total` is how many
    // gifts the server holds.
    const uint16_t first = in.ReadU16();
    const uint16_t count = in.ReadU16();
    const uint16_t total = in.ReadU16();
    // The page is read whole first: one that is cut short leaves the list that is held as it is.
    std::list<GiftRecord> page = ReadRecords<GiftRecord, std::list>(in, count);
    if (DropShort(in, "gift list page"))
        return;
    std::list<GiftRecord>& gifts = reply.game.inventory.gifts;
    // A page from position 0 starts the list afresh, so a repeated first page replaces the gifts
    // and does not double them.
    if (first == 0)
        gifts.clear();
    // A page that starts inside what is already held is a repeat. It is ignored and asks for
    // nothing further.
    if (first < gifts.size())
        return;
    // Must be noted before the splice, which moves the nodes out and leaves `page` empty.
    const bool added = !page.empty();
    gifts.splice(gifts.end(), page);
    // A page that brings nothing ends the paging too, or a total that the server miscounts would be asked for ever.
    if (gifts.size() >= total || !added) {
        reply.Send<MR_GIFT_LIST_RECEIVED>();
        return;
    }
    // The next request starts at the number held. With a total of 45 and pages of 20, the requests
    // carry 0, 20 and 40, and the list ends at 45.
    CPacketWriter next(ToGame::GiftListPage);
    next.WriteU16(static_cast<uint16_t>(gifts.size()));
    SendPacket(next);
}

/// The message that adds what a moved gift brings, by its type.
void TellMovedItem(const Reply& reply, uint32_t serial, ItemTypeId id, uint16_t count, bool fromSet)
{
    switch (ItemTypeOf(id)) {
    case ItemType::Character: return reply.Send<MR_ADD_CHARACTER>(serial, id);
    case ItemType::Part: return reply.Send<MR_ADD_PART>(serial, id);
    case ItemType::Caddie: return reply.Send<MR_ADD_CADDIE>(serial, id);
    case ItemType::ClubSet: return reply.Send<MR_ADD_CLUB_SET>(serial, id);
    case ItemType::Skin: return reply.Send<MR_ADD_SKIN>(serial, id, uint32_t{count});
    case ItemType::Ball:
    case ItemType::Item:
    case ItemType::AuxPart: return reply.Send<MR_ADD_COUNTED>(serial, id, uint32_t{count});
    case ItemType::QuestDrop:
        // A quest drop, caddie costume or hair style that comes in a set sends no message; on its
        // own it does.
        if (!fromSet)
            reply.Send<MR_ADD_COUNTED>(serial, id, uint32_t{count});
        return;
    case ItemType::CaddieItem:
        // The count is in days and the message takes hours: 7 becomes 168.
        if (!fromSet)
            reply.Send<MR_DRESS_CADDIE>(serial, id, uint32_t{count} * 24);
        return;
    case ItemType::HairStyle:
        if (!fromSet)
            reply.Send<MR_DYE_HAIR>(serial, id);
        return;
    default: return;
    }
}

namespace move_result {
constexpr uint32_t kOneItem = 0, kSet = 5;
}

void OnGiftMoved(ByteReader& in, const Reply& reply)
{
    const ResultText kTexts[] = {
        {3, "잘못된 상품 코드입니다"_ko},
        {4, "이미 가지고 있는 아이템입니다"_ko},
        {6, "선물이 존재하지 않습니다"_ko},
        {12, "해당 캐디가 없습니다"_ko},
        {13, "휴가중인 캐디입니다. 재고용 후 선물 옮기기를 해주세요"_ko},
        {14, "해당 캐릭터가 없습니다"_ko},
    };
    const uint32_t result = in.ReadU32();
    uint32_t giftSerial = 0;
    // One shape for both kinds of success, so that the telling below does not care whether one
    // item or a set was moved.
    struct Moved {
        uint32_t serial;
        ItemTypeId id;
        uint16_t count;
    };
    std::vector<Moved> moved;
    if (result == move_result::kOneItem) {
        const MovedGift gift = MovedGift::Read(in);
        giftSerial = gift.giftSerial;
        moved.push_back({gift.serial, gift.itemId, gift.count});
    } else if (result == move_result::kSet) {
        giftSerial = in.ReadU32();
        for (const GrantRecord& entry : ReadRecords<GrantRecord>(in, in.ReadU8()))
            moved.push_back({entry.serial, entry.itemId, 0});
    }
    // Other results have no body, so for them this checks only the result itself.
    if (DropShort(in, "moved gift"))
        return;

    // The wait and the kept notice are closed first, so that they do not outlast a failure,
    // including one without a text.
    reply.Send<MR_WAIT_END>();
    reply.Send<MR_CLOSE_KEPT_NOTICE>();
    if (result == move_result::kOneItem || result == move_result::kSet) {
        for (const Moved& item : moved)
            TellMovedItem(reply, item.serial, item.id, item.count, result == move_result::kSet);
        // Sent after the items are told, and only on success; a gift that could not be moved stays
        // in the list.
        reply.Send<MR_GIFT_GONE>(giftSerial);
    } else if (const char* text = FindText(kTexts, result)) {
        reply.Notify(text);
    }
    MyRoomReplies& replies = GetMyRoomReplies();
    // Each complete answer counts, failures too. With 2 pending, the first answer leaves 1 and the
    // second brings the row icons back.
    if (--replies.pending <= 0)
        reply.Send<MR_SHOW_ROW_ICONS>(true);
}

void OnGiftConverted(ByteReader& in, const Reply& reply)
{
    const GiftConversion conversion = GiftConversion::Read(in);
    if (DropShort(in, "converted gift"))
        return;
    auto& stats = reply.game.user.stats;
    // ChangeBalance keeps the sum in range: a balance of 50 with a change of -80 ends at 0.
    stats.zel = ChangeBalance(stats.zel, conversion.zelChange);
    stats.cookies = ChangeBalance(stats.cookies, conversion.cookieChange);
    reply.Send<MR_GIFT_GONE>(conversion.giftSerial);
}

// Caddies, notes, upgrades

void OnCaddieRehired(ByteReader& in, const Reply& reply)
{
    constexpr uint8_t kNotDue = 1, kRehired = 2, kTooDear = 4, kLastFailure = 6;
    const uint8_t result = in.ReadU8();
    uint32_t serial = 0, zelLeft = 0;
    // Only this result is followed by a serial and the Zel left.
    if (result == kRehired) {
        serial = in.ReadU32();
        zelLeft = in.ReadU32();
    }
    if (DropShort(in, "caddie re-hire"))
        return;
    reply.Send<MR_WAIT_END>();
    if (result == kNotDue) {
        reply.Notify("\\c0xffff0000\\c고용기간이 아직 남아 있습니다."_ko);
    } else if (result == kRehired) {
        RehireCaddie(reply.game, serial, zelLeft);
        reply.Notify("캐디를 \\c0xffff0000\\c한달간 \\c0xff000000\\c재고용 했습니다."_ko);
        reply.Send<MR_CADDIE_REHIRED>();
    } else if (result == kTooDear) {
        reply.Notify("\\c0xffff0000\\c금액이 부족합니다."_ko);
    } else if (result <= kLastFailure) {
        // Reached by 0, 3, 5 and 6. A result above 6 shows no text, but the message below still
        // carries it.
        reply.Notify("\\c0xffff0000\\c캐디 재고용에 실패했습니다."_ko);
    }
    reply.Send<MR_CADDIE_REHIRE_RESULT>(result);
}

constexpr uint16_t kNoteNews = 14;
constexpr uint32_t kNoteStamp = 10;

/// Only the answer to a note is my room's; the rest of the friends' news goes to the application.
bool OnFriendsNews(ByteReader& in, const Reply& reply)
{
    constexpr uint8_t kFailed = 0, kLeft = 1, kMailboxFull = 7;
    if (in.ReadU16() != kNoteNews)
        return false;
    const uint8_t result = in.ReadU8();
    // The flag is in the packet only when the note was left.
    const uint8_t free = result == kLeft ? in.ReadU8() : 0;
    if (DropShort(in, "note answer"))
        return true;
    if (result == kFailed) {
        reply.Notify("쪽지 보내기에 실패했습니다."_ko);
    } else if (result == kLeft) {
        // A note that is not free costs 10 Zel, taken here because the answer carries no new
        // balance. With 6 Zel held the balance becomes 0.
        if (free == 0)
            reply.game.user.stats.zel = ChangeBalance(reply.game.user.stats.zel, -int64_t{kNoteStamp});
        reply.Notify("쪽지를 남겼습니다. 상대방이 다음 로그인할 때 전달됩니다."_ko);
    } else if (result == kMailboxFull) {
        reply.Notify("상대방의 쪽지함이 가득차서 쪽지를 보낼 수 없습니다."_ko);
    }
    return true;
}

// A level change is applied before the screen is told, so that a screen reading the state on the
// message finds the new level and price taken. Other results carry no record and change nothing.
void OnEnhanced(ByteReader& in, const Reply& reply)
{
    constexpr uint8_t kRaised = 1, kLowered = 2;
    const uint8_t result = in.ReadU8();
    if (result == kRaised || result == kLowered) {
        const EnhancementRecord record = EnhancementRecord::Read(in);
        if (DropShort(in, "enhancement"))
            return;
        ApplyEnhancement(reply.game, {.raised = result == kRaised,
                                      .clubSet = (record.target & EnhancementRecord::kClubSet) != 0,
                                      .stat = record.stat,
                                      .serial = record.serial,
                                      .price = record.price});
    } else if (DropShort(in, "enhancement")) {
        return;
    }
    reply.Send<MR_ENCHANT_RESULT>(result);
}

// Fortune boxes, deletions, compounds

constexpr size_t kFortuneItemsMax = 128;

// At most 128 ids are taken: a count byte of 200 reads 128 and leaves the rest of the packet
// unread.
void OnFortuneResult(ByteReader& in, const Reply& reply)
{
    const size_t count = std::min<size_t>(in.ReadU8(), kFortuneItemsMax);
    std::array<ItemTypeId, kFortuneItemsMax> items{};
    for (size_t i = 0; i < count; ++i)
        items[i] = in.ReadU32();
    if (DropShort(in, "fortune result"))
        return;
    // The pointer leads into the local array, so it is good only until this handler returns.
    reply.Send<MR_FORTUNE_OPENED>(static_cast<const ItemTypeId*>(items.data()), static_cast<uint32_t>(count));
}

void OnItemsDeleted(ByteReader& in, const Reply& reply)
{
    const ItemTypeId id = in.ReadU32();
    const uint32_t count = in.ReadU32();
    std::vector<uint32_t> serials;
    // Serials follow only for items. For a skin the list stays empty, and DeleteOwned goes by the
    // id alone.
    if (ItemTypeOf(id) == ItemType::Item)
        serials = ReadRecords<uint32_t>(in, count);
    if (DropShort(in, "deleted items"))
        return;

    // The records go before the lists hear of it, so that no row is pointed at a copy that is about to go.
    CGameInfo& game = reply.game;
    DeleteOwned(game, id, serials);
    reply.Send<MR_ITEMS_DELETED>(id, count);
    reply.Send<MR_WAIT_END>();

    const ItemBaseData* record = game.GetDataTables().FindAny(id);
    // An id that the tables do not know gives an empty name, and the notice is still shown.
    const std::string_view name = record ? record->name.View() : std::string_view();
    if (ItemTypeOf(id) == ItemType::Item)
        reply.Send<MR_NOTIFY>(FormatLocal("%d개의 %s 아이템이 삭제되었습니다."_ko, count, name));
    else if (ItemTypeOf(id) == ItemType::Skin)
        reply.Send<MR_NOTIFY>(FormatLocal("%s 아이템이 삭제되었습니다."_ko, name));
}

// Only result 0 carries the made item. The event results, 5 and 6, share the failure message
// because they bring no item, just a text; a result above 6 merely ends the wait.
void OnCompoundResult(ByteReader& in, const Reply& reply)
{
    constexpr uint8_t kMade = 0, kLastFailure = 4, kEventWon = 5, kEventLost = 6;
    const uint8_t result = in.ReadU8();
    const CompoundedItem made = result == kMade ? CompoundedItem::Read(in) : CompoundedItem{};
    if (DropShort(in, "compound result"))
        return;
    reply.Send<MR_WAIT_END>();
    const auto fail = [&](const char* text) { reply.Send<MR_COMPOUND_FAILED>(std::string_view(GetLocalText(text))); };
    if (result == kMade)
        reply.Send<MR_COMPOUND_RESULT>(made.serial, made.itemId, uint32_t{made.count});
    else if (result <= kLastFailure)
        fail("조합에 실패했습니다."_ko);
    else if (result == kEventWon)
        fail("축하합니다. 이벤트에 당첨되셨습니다. 자세한 사항은 홈페이지를 참조하세요."_ko);
    else if (result == kEventLost)
        fail("이벤트에 당첨이 안되셨습니다."_ko);
}

} // namespace

// True means that the packet was taken, even when its handler dropped it as cut short. Ids outside
// the switch give false.
bool HandleMyRoomReply(CGameInfo& game, uint8_t id, ByteReader& in, const MyRoomTell& tell)
{
    const Reply reply{game, in, tell};
    switch (static_cast<FromGame>(id)) {
    case FromGame::RefundResult: OnRefundResult(in, reply); return true;
    case FromGame::EquipmentResult: OnEquipmentResult(in, reply); return true;
    // Pages of the gift list arrive under this id.
    case FromGame::GiftCounters: OnGiftListPage(in, reply); return true;
    case FromGame::GiftMoved: OnGiftMoved(in, reply); return true;
    case FromGame::CaddieRehired: OnCaddieRehired(in, reply); return true;
    case FromGame::Friends: return OnFriendsNews(in, reply);
    case FromGame::Enhanced: OnEnhanced(in, reply); return true;
    case FromGame::GiftConverted: OnGiftConverted(in, reply); return true;
    case FromGame::FortuneResult: OnFortuneResult(in, reply); return true;
    case FromGame::ItemsDeleted: OnItemsDeleted(in, reply); return true;
    case FromGame::CompoundResult: OnCompoundResult(in, reply); return true;
    default: return false;
    }
}
