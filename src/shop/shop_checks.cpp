#include "shop/shop_checks.h"

#include "base/encoding.h"
#include "base/text.h"
#include "shop/shop_purchases.h"

#include <algorithm>

namespace {

bool Counts(const CGameDataTables& tables, ItemTypeId id, bool zelOnly)
{
    const ItemBaseData* record = tables.FindAny(id);
    return record && !(zelOnly && IsCookiePriced(*record));
}

int CountInList(const OwnedItemList& list, const CGameDataTables& tables, ItemTypeId id, bool zelOnly)
{
    if (!Counts(tables, id, zelOnly)) {
        return 0;
    }
    return static_cast<int>(std::ranges::count(list, id, &OwnedItemRecord::itemId));
}

bool IsSetMemberCounted(ItemTypeId member)
{
    const ItemType type = ItemTypeOf(member);
    if (member == 0 || type == ItemType::Character || type == ItemType::Item) {
        return false;
    }
    return type != ItemType::Ball || member == kDefaultBallId;
}

constexpr SystemTime Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour)
{
    SystemTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    return time;
}

CheckoutVerdict Refuse(std::string_view text)
{
    return {.kind = CheckoutVerdict::Kind::Refused, .text = text};
}

} // namespace

int CountOwned(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id, bool zelOnly)
{
    if (id == 0) {
        return 1;
    }
    switch (ItemTypeOf(id)) {
    case ItemType::Character:
        if (!Counts(tables, id, zelOnly)) {
            return 0;
        }
        return static_cast<int>(std::ranges::count_if(
            inventory.characters, [id](const auto& entry) { return entry.second.characterId == id; }));
    case ItemType::Caddie:
        if (!Counts(tables, id, zelOnly)) {
            return 0;
        }
        return static_cast<int>(
            std::ranges::count_if(inventory.caddies, [id](const auto& entry) { return entry.second.caddieId == id; }));
    case ItemType::Part: return CountInList(inventory.parts, tables, id, zelOnly);
    case ItemType::ClubSet: return CountInList(inventory.clubSets, tables, id, zelOnly);
    case ItemType::Ball: return id == kDefaultBallId ? CountInList(inventory.balls, tables, id, zelOnly) : 0;
    case ItemType::Skin: return CountInList(inventory.skins, tables, id, zelOnly);
    case ItemType::HairStyle: return 1;
    case ItemType::SetItem: {
        const SetItemData* set = tables.FindSetItem(id);
        if (!set) {
            return 0;
        }
        int count = 0;
        for (ItemTypeId member : set->Items()) {
            if (member == 0 || ItemTypeOf(member) == ItemType::Character) {
                continue;
            }
            count += SetKindOf(id) == kCharacterSet ? CountInList(inventory.parts, tables, member, zelOnly)
                                                    : CountOwned(inventory, tables, member, zelOnly);
        }
        return count;
    }
    default: return 0;
    }
}

int CountOwnedForLine(const Inventory& inventory, const CGameDataTables& tables, const ItemBaseData& record)
{
    if (ItemTypeOf(record.id) != ItemType::SetItem) {
        return CountOwned(inventory, tables, record.id, false);
    }
    const SetItemData* set = tables.FindSetItem(record.id);
    int count = 0;
    for (ItemTypeId member : set ? set->Items() : std::span<const ItemTypeId>{}) {
        if (IsSetMemberCounted(member)) {
            count += CountOwned(inventory, tables, member, false);
        }
    }
    return count;
}

std::vector<CheckoutLine> MakeCheckoutLines(const Inventory& inventory, const CGameDataTables& tables,
                                            std::span<const ItemBaseData* const> cart)
{
    std::vector<CheckoutLine> lines;
    for (const ItemBaseData* entry : cart) {
        lines.push_back({.item = entry, .owned = CountOwnedForLine(inventory, tables, *entry)});
    }
    return lines;
}

std::string_view CheckoutCartRefusal(std::span<const ItemBaseData* const> cart)
{
    if (cart.empty()) {
        return "구매할 상품을 선택해 주십시오"_ko;
    }
    if (!std::ranges::all_of(cart, [](const ItemBaseData* entry) { return MayCheckOut(*entry); })) {
        return "구매할 수 없는 상품이 포함되어 있습니다."_ko;
    }
    return {};
}

std::string_view GiftCartRefusal(std::span<const ItemBaseData* const> cart, bool accountMayGive)
{
    if (!accountMayGive) {
        return "선물하기를 할 수 없는 계정입니다."_ko;
    }
    if (cart.empty()) {
        return "구매할 상품을 선택해 주십시오"_ko;
    }
    if (!std::ranges::all_of(cart, [](const ItemBaseData* entry) { return MayGive(*entry); })) {
        return "선물할 수 없는 상품이 포함되어 있습니다."_ko;
    }
    return {};
}

LevelFlags CheckLineLevels(std::span<const CheckoutLine> lines, uint8_t playerLevel)
{
    LevelFlags flags;
    for (const CheckoutLine& line : lines) {
        if (!line.item) {
            continue;
        }
        const LevelFit fit = CheckLevel(*line.item, playerLevel);
        flags.needsHigherLevel |= fit == LevelFit::TooLow;
        flags.exceedsMaxLevel |= fit == LevelFit::TooHigh;
    }
    return flags;
}

CheckoutVerdict CheckCheckout(const CheckoutState& state, std::span<const CheckoutLine> lines)
{
    const LevelFlags levels = CheckLineLevels(lines, state.playerLevel);
    if (levels.needsHigherLevel || levels.exceedsMaxLevel) {
        return Refuse("현재 레벨로는 구입할 수 없습니다"_ko);
    }
    const Inventory& inventory = state.inventory;
    const CGameDataTables& tables = state.tables;
    const size_t ownedItems = inventory.items.size();
    ConfirmKind confirm = ConfirmKind::Plain;
    for (const CheckoutLine& line : lines) {
        if (!line.item) {
            continue;
        }
        const ItemBaseData& item = *line.item;
        const ItemType type = ItemTypeOf(item.id);

        const OwnedCaddieRecord* owner = nullptr;
        if (type == ItemType::CaddieItem) {
            const ItemTypeId caddieId = CaddieOfItem(item.id);
            for (const auto& [serial, caddie] : inventory.caddies) {
                if (caddie.caddieId == caddieId) {
                    owner = &caddie;
                    break;
                }
            }
            if (!owner) {
                return Refuse("꾸미기할 캐디를 가지고 있지 않습니다."_ko);
            }
            const CaddieData* record = tables.FindCaddie(caddieId);
            if (record && owner->IsResting(*record)) {
                return {.kind = CheckoutVerdict::Kind::RestingCaddie, .caddie = owner};
            }
        }
        if ((type == ItemType::Item || (type == ItemType::SetItem && SetKindOf(item.id) == kItemPackage)) &&
            ownedItems > kMaxOwnedItems) {
            const bool yearEnd =
                CGameDataTables::IsInPeriod(Time(2006, 12, 13, 4), Time(2007, 1, 10, 4), state.serverTime);
            if (yearEnd || !IsCookiePriced(item)) {
                return Refuse("더 이상 아이템을 구매할 수 없습니다."_ko);
            }
        }
        if ((type == ItemType::Item && IsCountedItem(item.id)) || type == ItemType::Ball) {
            const OwnedItemList& list = type == ItemType::Ball ? inventory.balls : inventory.items;
            const auto held = std::ranges::find(list, item.id, &OwnedItemRecord::itemId);
            if (held != list.end() && held->Count() + UnitsPerPurchase(tables, item.id) > kMaxHeldQuantity) {
                return Refuse("더 이상 아이템을 구매할 수 없습니다."_ko);
            }
        }
        if (line.owned != 0 && type != ItemType::Ball && type != ItemType::Item && type != ItemType::HairStyle) {
            return Refuse("이미 가지고 있는 물건을 구입할 수 없습니다"_ko);
        }
        if (type == ItemType::HairStyle) {
            confirm = ConfirmKind::HairDye;
            // Only the character that the dye colours matters: another copy may wear that colour already.
            const HairStyleData* dye = tables.FindHairStyle(item.id);
            const auto dyed =
                dye ? inventory.characters.find(DyedCharacterSerial(inventory, state.currentCharacter, *dye))
                    : inventory.characters.end();
            if (dyed != inventory.characters.end() &&
                dyed->second.HairColour() == (dye->hairColour & EquipmentRecord::kColourMask)) {
                return Refuse("해당캐릭터는 선택한 염색약과 같은 색의 염색을 하고 있습니다"_ko);
            }
        }
        if (type == ItemType::CaddieItem) {
            confirm = owner->costumeId == item.id ? ConfirmKind::Extension : ConfirmKind::Decoration;
            for (const auto& [serial, caddie] : inventory.caddies) {
                if (caddie.costumeHours >= kMaxDecorationHours) {
                    return Refuse("더이상 구입이 불가능합니다."_ko);
                }
            }
        }
        if (!tables.IsInSalePeriod(item.id, state.serverTime)) {
            return Refuse("판매기간을 확인해 주세요."_ko);
        }
    }

    const Totals totals = SumUnitPrices(tables, lines);
    const int64_t quantity = ClampQuantity(state.quantity, kMaxCheckoutQuantity);
    if (!Pay(state.zel, quantity * totals.zel).Enough()) {
        return Refuse("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko);
    }
    if (!Pay(state.cookies, quantity * totals.cookies).Enough()) {
        return {.kind = CheckoutVerdict::Kind::ShortOfCookies,
                .text = "\\c0xffff0000\\c쿠키\\c0xff000000\\c가 모자랍니다.\n지금 쿠키를 충전하시겠습니까?"_ko};
    }
    std::string_view question;
    switch (confirm) {
    case ConfirmKind::HairDye:
        question = "\\c0xffff0000\\염색약은 구매와 동시에 사용이 됩니다.\n해당 캐릭터의 머리색을 선택한 색으로 "
                   "염색하시겠습니까?"_ko;
        break;
    case ConfirmKind::Decoration:
        question = "\\c0xffff0000\\c기존의 캐디꾸미기 아이템이 있다면 덮어쓰게 됩니다.\n 구입하시겠습니까?"_ko;
        break;
    case ConfirmKind::Extension:
        question = "\\c0xffff0000\\c선택하신 일수만큼 기간이 연장됩니다.\n 구입하시겠습니까?"_ko;
        break;
    case ConfirmKind::Plain: question = "\\c0xffff0000\\c정말 구입하시겠습니까?"_ko; break;
    }
    return {.kind = CheckoutVerdict::Kind::Confirm, .text = question, .confirm = confirm};
}

CheckoutVerdict CheckGift(const GiftState& state, const ItemBaseData& item, int period)
{
    if (state.confirmedName.empty() || !EqualsNoCase(state.confirmedName, state.receiverText) ||
        state.receiverId == kNoUser) {
        return Refuse(
            "보내기 전에 받는 이가 확실히 맞는지\n꼭 \\c0xffff0000\\c'아이디확인'\\c0xff000000\\c 버튼을 눌러 "
            "확인해 주세요"_ko);
    }
    if (!state.accountMayGive) {
        return Refuse("선물하기를 할 수 없는 계정입니다."_ko);
    }
    const auto receiver = std::ranges::find_if(state.friends, [&](const FriendRecord& entry) {
        return EqualsNoCase(entry.loginName.View(), state.confirmedName);
    });
    if (receiver == state.friends.end() || !(receiver->flags & FriendRecord::kAccepted)) {
        return Refuse("서로 친구로 등록된 유저에게만 선물할 수 있습니다"_ko);
    }
    if (state.confirmedName == state.ownAccountName) {
        return Refuse("자기 자신에게는 선물을 보낼 수 없습니다."_ko);
    }
    const Price price = GiftUnitPrice(state.tables, item, period);
    const int64_t cost = int64_t{ClampQuantity(state.quantity, kMaxGiftQuantity)} * price.amount;
    if (!price.cookies && !Pay(state.zel, cost).Enough()) {
        return Refuse("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko);
    }
    if (price.cookies && !Pay(state.cookies, cost).Enough()) {
        return {.kind = CheckoutVerdict::Kind::ShortOfCookies,
                .text = "\\c0xffff0000\\c쿠키\\c0xff000000\\c가 모자랍니다.\n쿠키를 충전하시겠습니까?"_ko};
    }
    if (!state.tables.IsInSalePeriod(item.id, state.serverTime)) {
        return Refuse("판매기간을 확인해 주세요."_ko);
    }
    return {.kind = CheckoutVerdict::Kind::Confirm,
            .text = "'\\c0xffff0000\\c%s\\c0xff000000\\c'님에게 선물을 보내시겠습니까?"_ko};
}
