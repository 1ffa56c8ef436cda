/*
 * Sorts received gifts into rows, works out the numbers that a row and an ownership check need,
 * and writes the text of a gift's note. Grouping compares gifts by a key of item, sender, message
 * and amount that only views the texts inside the records. Counting goes by the item's type, which
 * picks the table or the part of the inventory to search. Nothing is kept between calls: the
 * gifts, tables and inventory all come in as arguments.
 */
#include "myroom/rooms/gift_rules.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/tables/game_data_tables.h"
#include "myroom/rooms/category_text.h"

#include <functional>
#include <tuple>
#include <unordered_map>

namespace {

using GiftKey = std::tuple<ItemTypeId, std::string_view, std::string_view, uint16_t>;

// The key borrows the gift's texts instead of copying them, so it must not outlive the gift.
GiftKey KeyOf(const GiftRecord& gift)
{
    return {gift.itemId, gift.sender.View(), gift.message.View(), gift.amount};
}

struct GiftKeyHash {
    size_t operator()(const GiftKey& key) const
    {
        // The names follow the order in which KeyOf fills the tuple; change both together.
        const auto& [id, sender, message, amount] = key;
        const std::hash<std::string_view> text;
        // The amount has 16 bits, so the shifted id leaves them free: id 0x1a000011 with amount 3
        // gives 0x1a0000110003. Widening comes first, or the shift would lose the id's high bits.
        size_t hash = std::hash<uint64_t>()(uint64_t{id} << 16 | amount);
        for (const size_t part : {text(sender), text(message)})
            hash ^= part + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
        return hash;
    }
};

// Three gifts of a pack of 20 count 60. Without a record or a pack size the answer is the number
// of gifts or 0, as orGifts says.
template <class Record>
int PackedCount(const Record* record, size_t gifts, bool orGifts)
{
    const int count = static_cast<int>(gifts);
    if (record && record->packSize > 0)
        return count * record->packSize;
    return orGifts ? count : 0;
}

// Counts matching entries, not the quantity inside an entry. An id that the tables do not know
// gives 0 however many entries carry it.
template <class List, class Key>
int CountKnown(const List& list, const CGameDataTables& tables, Key key, ItemTypeId id)
{
    int count = 0;
    for (const auto& entry : list) {
        if (key(entry) == id && tables.FindAny(id))
            ++count;
    }
    return count;
}

constexpr uint32_t kCharacterSet = 1;
constexpr ItemTypeId kHairStyleCharacterBase = 0x4000000;

// Adds up the owned copies of the set's parts: parts owned twice, once and not at all give 3.
int CountOwnedSet(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id)
{
    const SetItemData* set = tables.FindSetItem(id);
    // Bits 21 to 25 of the id must hold 1; other sets count as not owned.
    if (!set || (id >> 21 & 31) != kCharacterSet)
        return 0;
    int count = 0;
    for (const ItemTypeId part : set->Items()) {
        if (ItemTypeOf(part) != ItemType::Character)
            count += CountKnown(
                inventory.parts, tables, [](const OwnedItemRecord& r) { return r.itemId; }, part);
    }
    return count;
}

// A hair style is not an inventory entry of its own, so this counts the characters that wear it: a
// characterSerial of 3 looks for character 0x4000003 with the same masked colour.
int CountOwnedHairStyle(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id)
{
    const HairStyleData* hair = tables.FindHairStyle(id);
    if (!hair)
        return 0;
    int count = 0;
    for (const auto& [serial, character] : inventory.characters) {
        if (character.characterId == kHairStyleCharacterBase + hair->characterSerial &&
            character.HairColour() == (hair->hairColour & EquipmentRecord::kColourMask))
            ++count;
    }
    return count;
}

} // namespace

// A gift of Zel does not even equal itself here. Testing a alone is enough, since equal keys mean
// equal item ids.
bool IsSameGift(const GiftRecord& a, const GiftRecord& b)
{
    return a.itemId != kZelGiftId && KeyOf(a) == KeyOf(b);
}

std::vector<GiftGroup> GroupGifts(std::list<GiftRecord>& gifts)
{
    std::vector<GiftGroup> groups;
    // Holds indices, because references to groups would break when the vector grows.
    std::unordered_map<GiftKey, size_t, GiftKeyHash> groupOf;
    groupOf.reserve(gifts.size());
    for (GiftRecord& gift : gifts) {
        if (gift.itemId != kZelGiftId) {
            // groups.size() is the index that a new group is about to get. For gifts A, B, A the
            // keys get 0 and 1, and the third gift joins group 0.
            const auto [place, added] = groupOf.try_emplace(KeyOf(gift), groups.size());
            if (!added) {
                groups[place->second].push_back(&gift);
                continue;
            }
        }
        // Reached by the first gift of a key and by each gift of Zel, which never enters the map.
        groups.push_back({&gift});
    }
    return groups;
}

GiftCategory GiftCategoryOf(std::string_view entryText)
{
    return IsCategoryText(entryText, "내다이어리"_ko) ? GiftCategory::Diary : GiftCategory::Box;
}

std::optional<int> GiftRowCount(const CGameDataTables& tables, const GiftGroup& group)
{
    if (group.empty())
        return std::nullopt;
    // The gifts of a group share their item id, so the first one speaks for the row.
    const ItemTypeId id = group.front()->itemId;
    const size_t gifts = group.size();
    switch (ItemTypeOf(id)) {
    case ItemType::Ball: {
        const BallData* ball = tables.FindBall(id);
        if (!ball || ball->packSize == 0)
            return std::nullopt;
        return PackedCount(ball, gifts, false);
    }
    case ItemType::Item: {
        const ItemData* item = tables.FindItem(id);
        // An item that is not counted shows the number of gifts even if its record has a pack
        // size.
        return IsCountedItem(id) ? PackedCount(item, gifts, true) : static_cast<int>(gifts);
    }
    case ItemType::AuxPart: return PackedCount(tables.FindAuxPart(id), gifts, true);
    default: return static_cast<int>(gifts);
    }
}

// Hair styles and sets are worked out from characters and parts; types without a case give 0.
int CountOwned(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id)
{
    const auto byItemId = [](const OwnedItemRecord& r) { return r.itemId; };
    switch (ItemTypeOf(id)) {
    case ItemType::Character:
        return CountKnown(
            inventory.characters, tables, [](const auto& pair) { return pair.second.characterId; }, id);
    case ItemType::Caddie:
        return CountKnown(
            inventory.caddies, tables, [](const auto& pair) { return pair.second.caddieId; }, id);
    case ItemType::Part: return CountKnown(inventory.parts, tables, byItemId, id);
    case ItemType::Item: return CountKnown(inventory.items, tables, byItemId, id);
    case ItemType::ClubSet: return CountKnown(inventory.clubSets, tables, byItemId, id);
    case ItemType::Ball: return CountKnown(inventory.balls, tables, byItemId, id);
    case ItemType::Skin: return CountKnown(inventory.skins, tables, byItemId, id);
    case ItemType::HairStyle: return CountOwnedHairStyle(inventory, tables, id);
    case ItemType::SetItem: return CountOwnedSet(inventory, tables, id);
    default: return 0;
    }
}

bool IsCostumeOfRestingCaddie(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId costume)
{
    const ItemTypeId caddieId = CaddieOfItem(costume);
    for (const auto& [serial, caddie] : inventory.caddies) {
        if (caddie.caddieId != caddieId)
            continue;
        const CaddieData* record = tables.FindCaddie(caddieId);
        // The first owned caddie with the id decides. One without a rehire fee, or with a price in
        // cookies, does not count as resting.
        return caddie.ContractDaysLeft() == 0 && record && record->rehireFee != 0 &&
               !(record->flags & ItemBaseData::kCookiePrice);
    }
    return false;
}

std::string GiftDate(std::string_view sentAt)
{
    // substr throws when it starts past the end, so a text cut short yields empty pieces: "2006"
    // becomes "--2006".
    const auto piece = [&](size_t from, size_t length) {
        return from < sentAt.size() ? sentAt.substr(from, length) : std::string_view{};
    };
    return FormatText("%s-%s-%s", piece(8, 2), piece(5, 2), piece(0, 4));
}

std::string GiftTime(std::string_view sentAt)
{
    const size_t blank = sentAt.find(' ');
    return blank == std::string_view::npos ? std::string() : std::string(sentAt.substr(blank + 1));
}

std::string GiftNote(const GiftRecord& gift)
{
    std::string note = FormatLocal("%s님께서 선물을 보냈습니다.\n\n"_ko, gift.sender.View());
    // A sentAt of an unexpected form leaves the date or time blank and the rest of the note
    // intact.
    note += FormatLocal("보낸 날짜 : %s\n\n"_ko, GiftDate(gift.sentAt));
    note += FormatLocal("보낸 시간 : %s\n\n"_ko, GiftTime(gift.sentAt));
    note += FormatLocal("메세지    : %s\n\n"_ko, gift.message.View());
    return note;
}

bool CanAnswerGift(const GiftRecord& gift)
{
    return !gift.sender.View().starts_with('@');
}
