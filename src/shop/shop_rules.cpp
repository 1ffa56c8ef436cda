/*
 * Answers the shop's questions from table records and plain values, without keeping state or
 * changing the tables. The sale flags decide icons, permissions and the list order. A line's
 * period selects both its price in UnitPrice and its days in LineDays; UnitPrice feeds the gift
 * price and the totals, and Pay makes the Balance that MoneyLeftText words. The quantity functions
 * agree on one unit count, and BuildPurchase and BuildGift clamp the quantity again before they
 * repeat an entry.
 */
#include "shop/shop_rules.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr uint8_t kSaleKindBuyOrGiftOnItemPage = 28;

// Kept as raw bits, so that the kind can be compared with the plain number 28 as well as with
// ItemSaleKind values.
uint8_t SaleKindBits(const ItemBaseData& item)
{
    return item.flags & ItemBaseData::kSaleKindMask;
}

bool IsSaleKindBuyable(uint8_t kind)
{
    return kind == static_cast<uint8_t>(ItemSaleKind::BuyOrGift) || kind == static_cast<uint8_t>(ItemSaleKind::BuyOnly);
}

bool IsSaleKindGiftable(uint8_t kind)
{
    return kind == static_cast<uint8_t>(ItemSaleKind::BuyOrGift) ||
           kind == static_cast<uint8_t>(ItemSaleKind::GiftOnly);
}

/// The body slot that a Part row is sorted by.
uint8_t ListSlotOf(ShopRow row)
{
    // The cast is unchecked, so the row must be a Part; ShopRowBefore tests both ids before it
    // calls this. The slot is the low five bits: a category of 37 gives 5.
    return static_cast<const PartData*>(row)->category & 31;
}

} // namespace

bool IsCookiePriced(const ItemBaseData& item)
{
    return item.flags & ItemBaseData::kCookiePrice;
}

bool HasReducedPrice(const ItemBaseData& item)
{
    // With a price of 1000, a sale price of 800 counts, while 0 or 1000 does not.
    return item.salePrice != 0 && item.salePrice < item.price;
}

uint32_t EffectivePrice(const ItemBaseData& item)
{
    return HasReducedPrice(item) ? item.salePrice : item.price;
}

uint32_t RefundPrice(const ItemBaseData& item)
{
    return item.secondPrice;
}

bool HasLimitedSale(const ItemBaseData& item)
{
    return item.saleStart.IsSet() || item.saleEnd.IsSet();
}

bool IsMarkedNew(const ItemBaseData& item)
{
    return item.flags & ItemBaseData::kMarkNew;
}

bool IsMarkedHot(const ItemBaseData& item)
{
    return item.flags & ItemBaseData::kMarkHot;
}

bool ShowsBuyIcon(const ItemBaseData& item, ShopPage page)
{
    const uint8_t kind = SaleKindBits(item);
    return IsSaleKindBuyable(kind) || (page == ShopPage::Items && kind == kSaleKindBuyOrGiftOnItemPage);
}

bool ShowsGiftIcon(const ItemBaseData& item, ShopPage page)
{
    const uint8_t kind = SaleKindBits(item);
    const bool giftable = IsSaleKindGiftable(kind) || (page == ShopPage::Items && kind == kSaleKindBuyOrGiftOnItemPage);
    return giftable && IsCookiePriced(item);
}

bool MayCheckOut(const ItemBaseData& item)
{
    const ItemSaleKind kind = item.SaleKind();
    // This excludes three kinds, whereas the buy icon accepts named ones. A kind in neither group
    // can therefore be checked out without showing the icon.
    return kind != ItemSaleKind::NotForSale && kind != ItemSaleKind::GiftOnly && kind != ItemSaleKind::DisplayOnly;
}

bool MayGive(const ItemBaseData& item)
{
    const ItemSaleKind kind = item.SaleKind();
    return kind != ItemSaleKind::NotForSale && kind != ItemSaleKind::BuyOnly && kind != ItemSaleKind::DisplayOnly;
}

std::string_view SaleKindNote(const ItemBaseData& item)
{
    switch (item.SaleKind()) {
    case ItemSaleKind::GiftOnly: return "(선물전용)"_ko;
    case ItemSaleKind::BuyOnly: return "(구입전용)"_ko;
    case ItemSaleKind::DisplayOnly: return "(전시용)"_ko;
    default: return {};
    }
}

LevelFit CheckLevel(const ItemBaseData& item, uint8_t playerLevel)
{
    if (SaleKindBits(item) == 0) {
        return LevelFit::Fits;
    }
    const uint8_t level = item.RequiredLevel();
    // The player's own level fits both ways. With a level of 10, a maximum turns away 11 and a
    // minimum turns away 9.
    if (item.IsLevelLimit()) {
        return level < playerLevel ? LevelFit::TooHigh : LevelFit::Fits;
    }
    return level > playerLevel ? LevelFit::TooLow : LevelFit::Fits;
}

uint32_t SetKindOf(ItemTypeId set)
{
    // The kind sits in bits 21 to 25 of the id; the shift binds before the mask.
    return set >> 21 & 31;
}

bool IsKnownSkinSlot(ItemTypeId skin)
{
    return SkinSlotOf(skin) <= 4;
}

bool ShopRowBefore(ShopRow a, ShopRow b)
{
    // Two empty rows give false both ways and so count as equal, which the sort requires. Past
    // this test both pointers can be read.
    if (!a || !b) {
        return a && !b;
    }
    if (HasLimitedSale(*a) != HasLimitedSale(*b)) {
        return HasLimitedSale(*a);
    }
    if (IsMarkedNew(*a) != IsMarkedNew(*b)) {
        return IsMarkedNew(*a);
    }
    if (IsMarkedHot(*a) != IsMarkedHot(*b)) {
        return IsMarkedHot(*a);
    }
    if (ItemTypeOf(a->id) == ItemType::Part && ItemTypeOf(b->id) == ItemType::Part && ListSlotOf(a) != ListSlotOf(b)) {
        return ListSlotOf(a) < ListSlotOf(b);
    }
    // Equal ids count as equal rows, and the stable sort keeps them in the order they came in.
    return a->id > b->id;
}

void OrderShopList(std::vector<ShopRow>& rows)
{
    // Three rows gain five empty ones, which then sort to the end. A longer list is not rounded
    // up: nine rows stay nine.
    if (rows.size() < kShopListPage) {
        rows.resize(kShopListPage, nullptr);
    }
    // A stable merge never leaves the range, even for a list that mixes Parts with other rows, which the slot rule
    // does not order strictly.
    std::stable_sort(rows.begin(), rows.end(), ShopRowBefore);
}

bool IsRentedType(ItemTypeId id)
{
    const ItemType type = ItemTypeOf(id);
    return type == ItemType::Skin || type == ItemType::CaddieItem;
}

const RentalPrices* FindRentalPrices(const CGameDataTables& tables, ItemTypeId id)
{
    switch (ItemTypeOf(id)) {
    case ItemType::Skin:
        if (const SkinData* skin = tables.FindSkin(id)) {
            // The pointer leads into the table's record, so it must not outlive that record.
            return &skin->rentalPrices;
        }
        return nullptr;
    case ItemType::CaddieItem:
        if (const CaddieItemData* decoration = tables.FindCaddieItem(id)) {
            return &decoration->rentalPrices;
        }
        return nullptr;
    default: return nullptr;
    }
}

int FirstOfferedPeriod(const RentalPrices& prices, int current, size_t periods)
{
    // A caller may ask for fewer periods than the record has, and a larger number is cut to the
    // array. A price of 0 means not offered: 0, 0, 50 gives 2, but with only two periods it gives
    // `current`.
    const size_t end = std::min(periods, prices.size());
    for (size_t i = 0; i < end; ++i) {
        if (prices[i] != 0) {
            return static_cast<int>(i);
        }
    }
    return current;
}

bool CheckoutOffersDecorationPeriod(const RentalPrices& prices, size_t period)
{
    // The range test comes first, so a period past the fourth is turned away before it is used as
    // an index.
    return period < 4 && period != 1 && prices[period] != 0;
}

Price UnitPrice(const CGameDataTables& tables, const ItemBaseData& item, int period)
{
    Price price{.amount = 0, .cookies = IsCookiePriced(item)};
    // The plain price of a rented record is not used. A missing record or a period out of range
    // leaves the amount at 0, though the currency is still set.
    if (IsRentedType(item.id)) {
        const RentalPrices* rental = FindRentalPrices(tables, item.id);
        if (rental && period >= 0 && static_cast<size_t>(period) < rental->size()) {
            price.amount = (*rental)[static_cast<size_t>(period)];
        }
        return price;
    }
    price.amount = EffectivePrice(item);
    return price;
}

uint32_t GiftFee(const Price& base)
{
    // The product is taken in 64 bits because five times a large price would overflow 32. The
    // division drops the fraction: 999 gives 49.
    return base.cookies ? 0 : static_cast<uint32_t>(uint64_t{base.amount} * 5 / 100);
}

Price GiftUnitPrice(const CGameDataTables& tables, const ItemBaseData& item, int period)
{
    Price price = UnitPrice(tables, item, period);
    // The fee is worked out from the base price before the sum is stored, so 999 Zel become 1048.
    price.amount += GiftFee(price);
    return price;
}

Totals SumUnitPrices(const CGameDataTables& tables, std::span<const CheckoutLine> lines)
{
    Totals totals;
    for (const CheckoutLine& line : lines) {
        // A line without an item adds nothing. Each other line counts as one piece; the quantity
        // has no part here.
        if (!line.item) {
            continue;
        }
        const Price price = UnitPrice(tables, *line.item, line.period);
        (price.cookies ? totals.cookies : totals.zel) += price.amount;
    }
    return totals;
}

Balance Pay(int64_t balance, int64_t cost)
{
    // A negative balance or cost counts as 0. Paying 800 from 500 gives -300, returned as 0 left
    // and 300 short.
    const int64_t left = std::max<int64_t>(balance, 0) - std::max<int64_t>(cost, 0);
    return left < 0 ? Balance{.left = 0, .shortBy = -left} : Balance{.left = left, .shortBy = 0};
}

int ParseQuantity(std::string_view text)
{
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits even for 64 bits: the sign picks the limit. The text can't be empty here,
    // since digits were read.
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? INT32_MIN : INT32_MAX;
    }
    if (error != std::errc{}) {
        return 0;
    }
    // Reading stops at the first character that is no digit, so "12x" gives 12. Values that fit 64
    // bits but not an int are held at the int's limits.
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int ClampQuantity(int n, int most)
{
    // `most` must be at least 1, as std::clamp is undefined when its bounds are reversed.
    return std::clamp(n, 1, most);
}

int UnitsPerPurchase(const CGameDataTables& tables, ItemTypeId id)
{
    uint16_t units = 1;
    if (ItemTypeOf(id) == ItemType::Ball) {
        if (const BallData* ball = tables.FindBall(id)) {
            units = ball->packSize;
        }
    } else if (ItemTypeOf(id) == ItemType::Item) {
        if (const ItemData* item = tables.FindItem(id)) {
            units = item->packSize;
        }
    }
    // The pack size is read as a signed 16-bit number: 65535 becomes -1 and so counts as 1. The
    // result stays within 1 to 32767.
    const int count = static_cast<int16_t>(units);
    return count > 0 ? count : 1;
}

int QuantityUnitCount(const CGameDataTables& tables, ItemTypeId id)
{
    if (ItemTypeOf(id) != ItemType::Item || IsCountedItem(id)) {
        return 0;
    }
    const ItemData* item = tables.FindItem(id);
    // Read as signed here too, but a missing record, 0 or a negative size gives 0, the mark for no
    // unit count.
    const int count = item ? static_cast<int16_t>(item->packSize) : 0;
    return std::max(count, 0);
}

bool OffersQuantity(const CGameDataTables& tables, std::span<const CheckoutLine> lines)
{
    if (lines.size() != 1 || !lines.front().item) {
        return false;
    }
    const ItemTypeId id = lines.front().item->id;
    // QuantityUnitCount also gives 0 for other types and for counted items, so those have to be
    // ruled out separately.
    return ItemTypeOf(id) == ItemType::Item && !IsCountedItem(id) && QuantityUnitCount(tables, id) == 0;
}

int StartQuantity(const CGameDataTables& tables, std::span<const CheckoutLine> lines)
{
    if (lines.size() != 1 || !lines.front().item) {
        return 1;
    }
    // No unit count starts at 1, and a unit count of 150 starts at 99.
    return ClampQuantity(std::max(QuantityUnitCount(tables, lines.front().item->id), 1), kMaxCheckoutQuantity);
}

namespace {

uint16_t LineDays(const ItemBaseData& item, int period, uint16_t plainDays)
{
    if (!IsRentedType(item.id)) {
        return plainDays;
    }
    // A period out of range is moved to the nearest valid one: -1 takes the first entry of
    // kRentalDays, one too high the last. Raising it to 0 comes before the cast, which would make
    // a negative value huge.
    const size_t index = std::clamp<size_t>(static_cast<size_t>(std::max(period, 0)), 0, kRentalDays.size() - 1);
    return kRentalDays[index];
}

PurchaseRequest Repeat(const CGameDataTables& tables, const ItemBaseData& item, int n, uint16_t days)
{
    PurchaseRequest request;
    request.unitCount = QuantityUnitCount(tables, item.id) > 0;
    request.entries.assign(static_cast<size_t>(n), PurchaseEntry{.id = item.id, .days = days});
    return request;
}

} // namespace

PurchaseRequest BuildPurchase(const CGameDataTables& tables, std::span<const CheckoutLine> lines, int quantity)
{
    constexpr uint16_t kPlainDays = kRentalDays[kDefaultRentalPeriod];
    const int n = ClampQuantity(quantity, kMaxCheckoutQuantity);
    // The quantity matters only here: 3 for a single line sends three equal entries. With more
    // lines it is ignored, and a quantity of 1 takes the loop below, which leaves unitCount false.
    if (lines.size() == 1 && lines.front().item && n >= 2) {
        const CheckoutLine& line = lines.front();
        return Repeat(tables, *line.item, n, LineDays(*line.item, line.period, kPlainDays));
    }
    PurchaseRequest request;
    for (const CheckoutLine& line : lines) {
        if (line.item) {
            request.entries.push_back({.id = line.item->id, .days = LineDays(*line.item, line.period, kPlainDays)});
        }
    }
    return request;
}

PurchaseRequest BuildGift(const CGameDataTables& tables, const ItemBaseData& item, int period, int quantity)
{
    // A quantity of 15 is cut to 10, and 0 is raised to 1.
    const int n = ClampQuantity(quantity, kMaxGiftQuantity);
    const uint16_t days = LineDays(item, period, 0);
    if (n >= 2) {
        return Repeat(tables, item, n, days);
    }
    return PurchaseRequest{.unitCount = false, .entries = {PurchaseEntry{.id = item.id, .days = days}}};
}

std::string MoneyLeftText(const Balance& balance, bool cookies)
{
    if (!balance.Enough()) {
        return FormatThousands(balance.shortBy) + GetLocalText(" 부족"_ko);
    }
    return cookies ? CookieText(balance.left) : ZelText(balance.left);
}

PriceText ListPriceText(const ItemBaseData& item)
{
    const bool cookies = IsCookiePriced(item);
    if (!HasReducedPrice(item)) {
        return {.plain = cookies ? CookieText(item.price) : FormatLocal("%d젤"_ko, item.price)};
    }
    if (cookies) {
        // With a reduced cookie price, `plain` holds only the lead-in word, and the amounts go
        // into the other two texts.
        return {.plain = GetLocalText("쿠키 "_ko),
                .struck = FormatLocal("%d개(CK)"_ko, item.price),
                .reduced = FormatLocal(" %d개(CK)"_ko, item.salePrice)};
    }
    return {.struck = FormatLocal("%d젤"_ko, item.price), .reduced = FormatLocal(" %d젤"_ko, item.salePrice)};
}

std::string GiftZelText(uint32_t base)
{
    return FormatLocal("%d젤 + %d젤(수수료)"_ko, base, GiftFee({.amount = base, .cookies = false}));
}
