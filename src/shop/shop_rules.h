// The shop's rules over the records of the data tables: what may be bought or given, in which order the lists show
// their rows, what a line of a check-out or a gift costs, and what a purchase request carries.
#pragma once

#include "gamedata/tables/game_data_tables.h"
#include "screens/money_text.h"

#include <span>
#include <string_view>
#include <vector>

// --- Sale rules ---

/// The price of a record counts in cookies, else in Zel.
bool IsCookiePriced(const ItemBaseData& item);
/// The reduced price counts only when it is set and below the price.
bool HasReducedPrice(const ItemBaseData& item);
/// The reduced price when it counts, else the price.
uint32_t EffectivePrice(const ItemBaseData& item);
/// What selling it back pays.
uint32_t RefundPrice(const ItemBaseData& item);
/// A sale limited in time: either bound of the sale period is set.
bool HasLimitedSale(const ItemBaseData& item);
bool IsMarkedNew(const ItemBaseData& item);
bool IsMarkedHot(const ItemBaseData& item);

/// The item page also sells the kind 28 as one to buy and to give.
enum class ShopPage { Other, Items };
/// Whether a row shows the buy icon, or the gift icon (which also needs a cookie price).
bool ShowsBuyIcon(const ItemBaseData& item, ShopPage page);
bool ShowsGiftIcon(const ItemBaseData& item, ShopPage page);
/// Whether a cart holding it may go to the check-out, or be given.
bool MayCheckOut(const ItemBaseData& item);
bool MayGive(const ItemBaseData& item);
/// The note shown after a name in the information form.
std::string_view SaleKindNote(const ItemBaseData& item);

enum class LevelFit { Fits, TooLow, TooHigh };
/// Compares the record's level, a minimum or a maximum, with the player's level byte. A record that is not for sale
/// asks nothing.
LevelFit CheckLevel(const ItemBaseData& item, uint8_t playerLevel);

/// The kind of a set: 1 a character's set, 6 an item package.
uint32_t SetKindOf(ItemTypeId set);
constexpr uint32_t kCharacterSet = 1;
constexpr uint32_t kItemPackage = 6;

/// Skins have five slots; one whose id names another is neither listed nor tried on.
bool IsKnownSkinSlot(ItemTypeId skin);

// --- List order ---

/// A list row: a record of the tables, or empty. A Part row is read as the tables' part record.
using ShopRow = const ItemBaseData*;
/// Empty rows last; a limited sale, then "new", then "hot" first; Parts by their slot; then the higher id first.
bool ShopRowBefore(ShopRow a, ShopRow b);
/// Pads the list with empty rows up to a page of eight and puts it in the shop's order.
void OrderShopList(std::vector<ShopRow>& rows);
constexpr size_t kShopListPage = 8;

// --- Check-out ---

/// Index into kRentalDays of a line.
constexpr int kDefaultRentalPeriod = 1;
/// Lines that are neither skins nor caddie decorations carry the days of this period.
bool IsRentedType(ItemTypeId id);
/// The record's rental prices, for a skin or a caddie decoration; null for anything else or a missing record.
const RentalPrices* FindRentalPrices(const CGameDataTables& tables, ItemTypeId id);
/// The first offered period, or `current` when none is.
int FirstOfferedPeriod(const RentalPrices& prices, int current, size_t periods = kRentalDays.size());
/// The periods a check-out offers for a caddie decoration: priced ones among the first four, never the week.
bool CheckoutOffersDecorationPeriod(const RentalPrices& prices, size_t period);

struct Price {
    uint32_t amount = 0;
    bool cookies = false;
};
/// One piece of a line: a rented thing at its period, anything else at its effective price.
Price UnitPrice(const CGameDataTables& tables, const ItemBaseData& item, int period);
/// A Zel price of a gift carries a fee of five percent; cookie prices carry none.
uint32_t GiftFee(const Price& base);
Price GiftUnitPrice(const CGameDataTables& tables, const ItemBaseData& item, int period);

struct CheckoutLine {
    const ItemBaseData* item = nullptr;
    int32_t owned = 0;
    int32_t period = kDefaultRentalPeriod;
};

struct Totals {
    int64_t zel = 0;
    int64_t cookies = 0;
};
Totals SumUnitPrices(const CGameDataTables& tables, std::span<const CheckoutLine> lines);

/// What a balance keeps after paying `cost`; never below 0, with `shortBy` the part that is missing.
struct Balance {
    int64_t left = 0;
    int64_t shortBy = 0;
    bool Enough() const { return shortBy == 0; }
};
Balance Pay(int64_t balance, int64_t cost);

/// The pieces that a typed quantity asks; a text that is not a number reads 0.
int ParseQuantity(std::string_view text);
constexpr int kMaxCheckoutQuantity = 99;
constexpr int kMaxGiftQuantity = 10;
int ClampQuantity(int n, int most);

/// Copies per purchase of a Ball or an Item; 0 counts as 1, and anything else gives 1.
int UnitsPerPurchase(const CGameDataTables& tables, ItemTypeId id);
/// The unit count that a single Item of one purchase writes into the quantity: 0 when it has none.
int QuantityUnitCount(const CGameDataTables& tables, ItemTypeId id);
/// Whether the quantity can be typed and stepped: a one-line cart of an Item without a unit count.
bool OffersQuantity(const CGameDataTables& tables, std::span<const CheckoutLine> lines);
/// What the quantity starts at: the unit count of a one-line cart's Item, else 1.
int StartQuantity(const CGameDataTables& tables, std::span<const CheckoutLine> lines);

struct PurchaseEntry {
    ItemTypeId id = 0;
    uint16_t days = 0;
    bool operator==(const PurchaseEntry&) const = default;
};
struct PurchaseRequest {
    bool unitCount = false; ///< The count is the unit count of the single Item.
    std::vector<PurchaseEntry> entries;
};
/// What a check-out sends: the quantity repeats the only line of a one-line cart, else one entry per line.
PurchaseRequest BuildPurchase(const CGameDataTables& tables, std::span<const CheckoutLine> lines, int quantity);
/// What a gift sends: the quantity, clamped to the gift's steps, repeats the one item; its days are 0 unless rented.
PurchaseRequest BuildGift(const CGameDataTables& tables, const ItemBaseData& item, int period, int quantity);

// --- Price texts ---

/// What is left after paying, or by how much the balance falls short.
std::string MoneyLeftText(const Balance& balance, bool cookies);

/// A list cell's price: with a reduced price, the struck-through price and the reduced one; else only `plain`.
struct PriceText {
    std::string plain;   ///< The whole text without a reduced price, or the lead-in before the struck price.
    std::string struck;  ///< Empty without a reduced price.
    std::string reduced; ///< Drawn in red after the struck price.
};
PriceText ListPriceText(const ItemBaseData& item);
/// A gift's Zel price as its line shows it: "999젤 + 49젤(수수료)".
std::string GiftZelText(uint32_t base);
