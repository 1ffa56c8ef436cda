// Which records each page of the shop lists, over the data tables: the choosers' texts, the filters and the rows of
// every list, in the shop's order and padded to a page.
#pragma once

#include "shop/shop_rules.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

// --- The character page ---

/// What the player's record says of them, for the parts that only some are offered.
struct PlayerStanding {
    uint8_t level = 0;
    uint32_t forcedQuits = 0;
    uint32_t rounds = 0;
};
/// Level byte 21 and up, and fewer than three forced quits in a hundred rounds.
bool MayBuySpecialParts(const PlayerStanding& player);

/// The categories of clothes as masks over the parts' slots; hair styles and the character itself are their own.
constexpr uint32_t kHairStyleCategory = 64;
constexpr uint32_t kCharacterCategory = 0;
uint32_t CharacterCategoryMask(std::string_view entry);

/// Every character that is for sale in any way, in table order.
std::vector<ShopRow> CharacterChooserRows(const CGameDataTables& tables);
/// The records of a category for a character, each for sale and in its period, in the shop's order.
std::vector<ShopRow> CharacterItemRows(const CGameDataTables& tables, ItemTypeId character, uint32_t category,
                                       const SystemTime& now, const PlayerStanding& player);

// --- The caddie page ---

/// Every caddie whose sale kind is not 20, in table order.
std::vector<ShopRow> CaddieChooserRows(const CGameDataTables& tables);
/// The caddie itself and its costumes, each for sale and in its period, in the shop's order.
std::vector<ShopRow> CaddieItemRows(const CGameDataTables& tables, ItemTypeId caddie, const SystemTime& now);

// --- The item page ---

enum class ItemTab { ClubSets, Balls, Equipped, Owned, Packages };
/// The tab that a requested page name opens: "ITEMSHOP_BALL" the balls.
ItemTab ItemTabOfPage(std::string_view page);
ItemTab ItemTabOfCategory(std::string_view entry);
std::vector<ShopRow> ItemTabRows(const CGameDataTables& tables, ItemTab tab, const SystemTime& now);
/// The bag's ids for a tab, from the owned counts outside the bag: none on the first two tabs.
std::vector<ItemTypeId> BagRows(const std::map<ItemTypeId, int>& counts, ItemTab tab);

// --- The skin page ---

/// The slot that a chooser's entry shows; nullopt for every slot, and kNoSkinSlot for an unknown text.
constexpr size_t kNoSkinSlot = 99;
std::optional<size_t> SkinCategorySlot(std::string_view entry);
/// The skins of the slot (or of all) that are for sale, from the last to the first, then in the shop's order. A skin
/// of a slot that does not exist is never listed.
std::vector<ShopRow> SkinRows(const CGameDataTables& tables, std::optional<size_t> slot);
