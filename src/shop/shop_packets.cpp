/*
 * Turns the server's packets for the shop into changes of the game state and messages to the shop
 * actor. FindShopHandler picks the handler for a packet id, and the caller runs it with the game
 * state and a reader. Handlers that change state read their fields into locals first and stop if
 * the reader failed, so a packet cut short changes nothing. Answers to a request then end the
 * shop's wait before they report the outcome. Some messages carry pointers to a handler's locals,
 * which the receiver may use only during the Send.
 */
#include "shop/shop_packets.h"

#include "app/options/options.h"
#include "base/byte_reader.h"
#include "base/encoding.h"
#include "community/chat/incoming_chat.h"
#include "community/chat/received_chat.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/records/shop_records.h"
#include "gamedata/state/friend_list.h"
#include "net/packet_ids.h"
#include "net/packet_kinds.h"
#include "task/messages/shop_messages.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kNoticeColour = 0xFFFF7878;
constexpr uint32_t kReceivedWhisperColour = 0xFFFFCC00;
/// The most fortune items that one packet reports.
constexpr size_t kMaxFortuneItems = 128;

// Each kind of answer has its own table because the same number differs in meaning: 4 is "already
// bought" for a purchase and "the receiver already has it" for a gift.
struct ResultText {
    uint32_t result;
    const char* text; ///< Untranslated.
};

void TellNotify(const char* text)
{
    Send<SM_NOTIFY>(kShopActor, GetLocalText(std::string_view(text)));
}

void TellResult(std::span<const ResultText> texts, uint32_t result)
{
    // A result without a row shows nothing: a purchase answered with 5, for example, ends the wait
    // and gives no notice.
    const auto row = std::ranges::find(texts, result, &ResultText::result);
    if (row != texts.end())
        TellNotify(row->text);
}

void TellNotice(const std::string& line, uint32_t colour)
{
    Send<SM_NOTICE>(kShopActor, std::string_view(line), colour);
}

// --- Chat ---

void OnChat(CGameInfo&, ByteReader& in)
{
    // The shop shows no chat: the line is consumed so that it reaches no other screen.
    ReceivedChat::Read(in);
}

void OnWhisper(CGameInfo& game, ByteReader& in)
{
    const bool received = in.ReadBool();
    const std::string name = in.ReadString();
    const std::string text = in.ReadString();
    // The sender is checked only after the whole line has been read; a whisper that is not
    // accepted vanishes without a notice. The player's own whispers skip the check.
    if (in.Failed() || (received && !AcceptsWhisperFrom(game, name)))
        return;
    const std::string own(game.user.info.nickname.View());
    // The writer stands first: between A, the player, and B, a received line begins "B>A" and a
    // sent one "A>B".
    const std::string head = received ? name + '>' + own : own + '>' + name;
    TellNotice(head + std::string(kSpeechMark) + '\'' + text + '\'', received ? kReceivedWhisperColour : 0);
}

// --- Purchases ---

constexpr struct {
    // A new purchasable type needs a row here, a case in TellBought and one in
    // CShopMain::BoughtOf; without the row its records are passed over.
    ItemType type;
    ShopMessage code;
} kPurchaseCodes[] = {
    {ItemType::Character, SM_BOUGHT_CHARACTER},
    {ItemType::Part, SM_BOUGHT_PART},
    {ItemType::ClubSet, SM_BOUGHT_CLUB_SET},
    {ItemType::Ball, SM_BOUGHT_BALL},
    {ItemType::Item, SM_BOUGHT_ITEM},
    {ItemType::Caddie, SM_BOUGHT_CADDIE},
    {ItemType::CaddieItem, SM_BOUGHT_CADDIE_ITEM},
    {ItemType::Skin, SM_BOUGHT_SKIN},
    {ItemType::HairStyle, SM_BOUGHT_HAIR_STYLE},
};

template <ShopMessage Code>
void TellBought(const PurchaseRecord& record)
{
    // The braces allow only a widening conversion, so an extra that no longer fits in 32 bits
    // would fail to compile.
    Send<Code>(kShopActor, record.serial, record.id, uint32_t{record.extra});
}

// Send takes the code as a template argument, so the code found at run time has to be turned into
// a constant case by case.
void TellBought(ShopMessage code, const PurchaseRecord& record)
{
    switch (code) {
    case SM_BOUGHT_CHARACTER: return TellBought<SM_BOUGHT_CHARACTER>(record);
    case SM_BOUGHT_PART: return TellBought<SM_BOUGHT_PART>(record);
    case SM_BOUGHT_CADDIE: return TellBought<SM_BOUGHT_CADDIE>(record);
    case SM_BOUGHT_CADDIE_ITEM: return TellBought<SM_BOUGHT_CADDIE_ITEM>(record);
    case SM_BOUGHT_ITEM: return TellBought<SM_BOUGHT_ITEM>(record);
    case SM_BOUGHT_CLUB_SET: return TellBought<SM_BOUGHT_CLUB_SET>(record);
    case SM_BOUGHT_BALL: return TellBought<SM_BOUGHT_BALL>(record);
    case SM_BOUGHT_SKIN: return TellBought<SM_BOUGHT_SKIN>(record);
    case SM_BOUGHT_HAIR_STYLE: return TellBought<SM_BOUGHT_HAIR_STYLE>(record);
    default: return;
    }
}

// The result decides what follows it: records and balances when done, the server's time when out
// of the sale period, nothing otherwise. Only after that part has been read is the wait ended and
// the state changed.
void OnPurchaseResult(CGameInfo& game, ByteReader& in)
{
    const auto result = in.Read<PurchaseResult>();
    std::vector<PurchaseRecord> bought;
    Balances balances;
    SystemTime serverTime;
    if (result == PurchaseResult::Done) {
        // The 16-bit count is read before ReadRecords starts, so it comes directly ahead of the
        // records; the balances follow them.
        bought = ReadRecords<PurchaseRecord>(in, in.ReadU16());
        balances = Balances::Read(in);
    } else if (result == PurchaseResult::OutOfPeriod) {
        serverTime = SystemTime::Read(in);
    }
    if (in.Failed())
        return;

    Send<SM_WAIT_END>(kShopActor);
    if (result == PurchaseResult::OutOfPeriod)
        game.server.time = serverTime;
    if (result != PurchaseResult::Done) {
        const ResultText texts[] = {
            {1, "구매가 실패하였습니다"_ko},      {2, "금액이 부족합니다"_ko},
            {3, "잘못된 상품 코드입니다"_ko},     {4, "이미 구매한 물건입니다. 잠시 기다려 주세요"_ko},
            {11, "판매기간을 확인해 주세요."_ko},
        };
        return TellResult(texts, static_cast<uint32_t>(result));
    }

    bool hairStyle = false, clothes = false;
    for (const PurchaseRecord& record : bought) {
        const ItemType type = ItemTypeOf(record.id);
        const auto row =
            std::ranges::find(kPurchaseCodes, type, &std::remove_cvref_t<decltype(kPurchaseCodes[0])>::type);
        // A record of a type without a row is skipped, and the rest of the purchase still counts.
        if (row == std::end(kPurchaseCodes))
            continue;
        TellBought(row->code, record);
        hairStyle |= type == ItemType::HairStyle;
        clothes |= type == ItemType::Character || type == ItemType::Part;
    }
    // These are the server's totals and replace the local ones; no price is subtracted here.
    game.user.stats.zel = balances.zel;
    game.user.stats.cookies = balances.cookies;
    // One notice at most for the whole purchase, and hair comes first: a hair style bought
    // together with a part gives only the hair text. Other goods give none.
    if (hairStyle)
        TellNotify("염색이 예쁘게 잘 되었습니다"_ko);
    else if (clothes)
        TellNotify("마이룸의 의상실에 가면 여기서 구입한 옷으로 캐릭터를 멋지게 꾸며볼 수 있습니다"_ko);
}

void OnGiftResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint32_t kGiven = 0;
    constexpr uint32_t kOutOfPeriod = 11;

    const uint32_t result = in.ReadU32();
    Balances balances;
    SystemTime serverTime;
    // Only results 0 and 11 have more data behind them; reading on for another result would make
    // the reader fail and the answer be lost.
    if (result == kGiven)
        balances = Balances::Read(in);
    else if (result == kOutOfPeriod)
        serverTime = SystemTime::Read(in);
    if (in.Failed())
        return;

    Send<SM_WAIT_END>(kShopActor);
    if (result == kGiven) {
        game.user.stats.zel = balances.zel;
        game.user.stats.cookies = balances.cookies;
    } else if (result == kOutOfPeriod) {
        game.server.time = serverTime;
    }
    // Success has a row as well, so that it takes the same way to a notice as the failures.
    const ResultText texts[] = {
        {kGiven, "선물하기가 완료되었습니다"_ko},
        {1, "선물하기가 실패하였습니다"_ko},
        {2, "금액이 부족합니다"_ko},
        {3, "잘못된 상품 코드입니다"_ko},
        {4, "상대방이 이미 아이템을 가지고 있습니다"_ko},
        {7, "주민번호가 잘못 입력되었습니다"_ko},
        {8, "선물하기를 할 수 없는 계정입니다."_ko},
        {kOutOfPeriod, "판매기간을 확인해 주세요."_ko},
        {12, "상대방에게 해당 캐디가 없습니다"_ko},
        {14, "상대방에게 해당 캐릭터가 없습니다"_ko},
    };
    TellResult(texts, result);
}

void OnCaddieRehired(CGameInfo& game, ByteReader& in)
{
    const auto answer = CaddieRehireAnswer::Read(in);
    if (in.Failed())
        return;
    Send<SM_WAIT_END>(kShopActor);
    // The contract and the money change only on success, but the result is sent on in every case,
    // after the text, if there is one.
    if (answer.result == CaddieRehireAnswer::kRehired)
        game.RenewCaddieContract(answer.serial, answer.zelLeft);
    if (const char* text = answer.Text())
        TellNotify(text);
    Send<SM_REHIRE_RESULT>(kShopActor, answer.result);
}

// --- Friends ---

void OnFriendList(CGameInfo& game, ByteReader& in)
{
    const auto records = ReadRecords<FriendRecord>(in, in.ReadU8());
    if (in.Failed())
        return;
    // The exchange leaves the friend list empty for the new records and moves the old ones into a
    // local, which dies when the handler returns and thus after the message below.
    CFriendList& friends = game.social.friends;
    // The picker's rows point at the old records until it has refreshed.
    const CFriendList::Map former = std::exchange(friends.GetMap(), {});
    for (const FriendRecord& record : records)
        friends.AddFriend(record);
    Send<SM_FRIENDS_CHANGED>(kShopActor);
}

std::string NoticeOf(const FriendRecord& record, const char* rest)
{
    return NoticeAbout(record.nickname.View(), rest);
}

void OnFriendRequest(CGameInfo& game, ByteReader& in)
{
    const FriendRecord record = FriendRecord::Read(in);
    if (in.Failed())
        return;
    game.social.friends.AddFriend(record);
    TellNotice(NoticeOf(record, " 님이 친구요청을 했습니다."_ko), kNoticeColour);
}

void OnFriendLoggedIn(CGameInfo& game, ByteReader& in)
{
    const FriendRecord record = FriendRecord::Read(in);
    // News of someone who is not in the list is ignored. A known record is overwritten in place,
    // so pointers to it stay good.
    FriendRecord* known = game.social.friends.FindById(record.userNumber);
    if (in.Failed() || !known)
        return;
    *known = record;
    TellNotice(NoticeOf(record, " 님이 로그인했습니다."_ko), kNoticeColour);
}

void OnFriends(CGameInfo& game, ByteReader& in)
{
    switch (in.Read<FriendNews>()) {
    case FriendNews::List: return OnFriendList(game, in);
    case FriendNews::RequestArrived: return OnFriendRequest(game, in);
    case FriendNews::LoggedIn: return OnFriendLoggedIn(game, in);
    // News of another kind is ignored and the rest of its packet left unread.
    default: return;
    }
}

// --- The rest ---

void OnCookieBalance(CGameInfo& game, ByteReader& in)
{
    const uint32_t cookies = in.ReadU32();
    const SystemTime time = SystemTime::Read(in);
    if (in.Failed())
        return;
    game.user.stats.cookies = cookies;
    game.server.time = time;
}

void OnReceiverFound(CGameInfo&, ByteReader& in)
{
    // Any value but 0 means that the user was not found, and then neither number nor record
    // follows.
    const bool failed = in.ReadU8() != 0;
    uint32_t user = 0;
    UserInfoBlock receiver;
    if (!failed)
        ReadFields(in, user, receiver);
    if (in.Failed())
        return;
    Send<SM_WAIT_END>(kShopActor);
    if (failed)
        return TellNotify("잘못된 아이디입니다."_ko);
    // The record lives on this handler's stack, so the gift dialog must take what it needs before
    // Send returns.
    Send<SM_GIFT_RECEIVER>(kShopActor, UserNumber{user}, &receiver);
}

// Having a row with an empty handler makes team chat a known packet that has no effect in the
// shop.
void OnTeamChat(CGameInfo&, ByteReader&) {}

void OnShopValue(CGameInfo&, ByteReader& in)
{
    const uint32_t value = in.ReadU32();
    if (!in.Failed())
        Send<SM_SERVER_VALUE>(kShopActor, value);
}

void OnFortuneOpened(CGameInfo&, ByteReader& in)
{
    // Ids beyond the most that a box holds stay unread.
    const size_t count = std::min<size_t>(in.ReadU8(), kMaxFortuneItems);
    const auto items = ReadRecords<ItemTypeId>(in, count);
    if (in.Failed())
        return;
    // The pointer is good only during the Send. With no items data() may be null, which the shop
    // takes as nothing to open.
    Send<SM_FORTUNE_OPENED>(kShopActor, items.data(), static_cast<uint32_t>(items.size()));
}

constexpr struct {
    FromGame id;
    ShopPacketHandler handler;
} kRows[] = {
    {FromGame::Chat, OnChat},
    {FromGame::PurchaseResult, OnPurchaseResult},
    {FromGame::GiftResult, OnGiftResult},
    {FromGame::Whisper, OnWhisper},
    {FromGame::CaddieRehired, OnCaddieRehired},
    {FromGame::Friends, OnFriends},
    {FromGame::ShopEntry, OnCookieBalance},
    {FromGame::UserLookup, OnReceiverFound},
    {FromGame::TeamChat, OnTeamChat},
    {FromGame::ShopValue, OnShopValue},
    {FromGame::FortuneResult, OnFortuneOpened},
};

} // namespace

// Searches the rows in order and returns null for an id that the shop does not handle, so the
// caller has to test the result before calling it.
ShopPacketHandler FindShopHandler(uint8_t id)
{
    for (const auto& row : kRows)
        if (static_cast<uint8_t>(row.id) == id)
            return row.handler;
    return nullptr;
}
