// The checks that a cart and a check-out pass before anything is sent, and the counts of what the player owns that
// they read.
#pragma once

#include "gamedata/records/social_records.h"
#include "gamedata/state/inventory.h"
#include "shop/shop_rules.h"

#include <span>
#include <string_view>
#include <vector>

/// The owned copies of an id, counting only records the tables know and, with `zelOnly`, only those priced in Zel.
/// A hair style, and id 0, give 1.
int CountOwned(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id, bool zelOnly);
/// What a check-out line shows as owned: of a set, the sum over its members that a player can own once.
int CountOwnedForLine(const Inventory& inventory, const CGameDataTables& tables, const ItemBaseData& record);

/// The check-out's lines of a cart, in its order, with what is owned of each and the default period.
std::vector<CheckoutLine> MakeCheckoutLines(const Inventory& inventory, const CGameDataTables& tables,
                                            std::span<const ItemBaseData* const> cart);

/// Why the cart cannot go to the check-out, or to the gift dialog; empty when it may.
std::string_view CheckoutCartRefusal(std::span<const ItemBaseData* const> cart);
std::string_view GiftCartRefusal(std::span<const ItemBaseData* const> cart, bool accountMayGive);

/// The level flags of a check-out, over its lines.
struct LevelFlags {
    bool needsHigherLevel = false;
    bool exceedsMaxLevel = false;
};
LevelFlags CheckLineLevels(std::span<const CheckoutLine> lines, uint8_t playerLevel);

struct CheckoutState {
    const Inventory& inventory;
    const CGameDataTables& tables;
    uint8_t playerLevel = 0;
    uint32_t currentCharacter = 0; ///< The serial of the character shown, whom a hair dye colours.
    SystemTime serverTime;
    int64_t zel = 0;
    int64_t cookies = 0;
    int quantity = 1;
};

enum class ConfirmKind { Plain, HairDye, Decoration, Extension };

struct CheckoutVerdict {
    enum class Kind {
        Refused,       ///< The notice `text`.
        RestingCaddie, ///< The caddie has to be hired again first: its dialog opens.
        ShortOfCookies,
        Confirm, ///< The question `text` asks for the purchase.
    };
    Kind kind = Kind::Refused;
    std::string_view text;
    ConfirmKind confirm = ConfirmKind::Plain;
    const OwnedCaddieRecord* caddie = nullptr;
};
/// The check-out's checks in their order; the first that fails decides.
CheckoutVerdict CheckCheckout(const CheckoutState& state, std::span<const CheckoutLine> lines);

/// A count above this cannot be held.
constexpr int kMaxHeldQuantity = 32767;
/// Beyond this many owned items, only cookie-priced ones may be bought, and none in the year-end period.
constexpr size_t kMaxOwnedItems = 1000;
/// Hours of a caddie decoration beyond which no more may be bought.
constexpr int kMaxDecorationHours = 17520;

/// What the gift dialog knows when it is asked to send.
struct GiftState {
    const CGameDataTables& tables;
    std::span<const FriendRecord> friends;
    std::string_view confirmedName; ///< The receiver that a pick or a look-up confirmed.
    std::string_view receiverText;  ///< What the receiver's field shows now.
    UserNumber receiverId = kNoUser;
    std::string_view ownAccountName;
    bool accountMayGive = true;
    SystemTime serverTime;
    int64_t zel = 0;
    int64_t cookies = 0;
    int quantity = 1;
};
/// The gift dialog's checks in their order, over the one item given at its period. A confirmation's text carries the
/// receiver's name in its "%s".
CheckoutVerdict CheckGift(const GiftState& state, const ItemBaseData& item, int period);
