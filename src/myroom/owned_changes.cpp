/*
 * Applies gifts, refunds, deletions, enhancements and rehiring to the inventory, the selection and
 * the zel balance in the game state. The changes look up the game data or the owned record first
 * and report by their result whether anything was done, which the main actor uses to decide
 * whether to tell the rooms. Counts, hours and balances are computed in a wider type and clamped
 * to the field that stores them, so large values stop at the limit instead of wrapping.
 */
#include "myroom/owned_changes.h"

#include "gamedata/find.h"
#include "gamedata/game_info.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

constexpr int kSkinStateShift = 4;
constexpr uint8_t kHairColourMask = 7;
constexpr uint8_t kDaysMax = 63; ///< The six bits of a caddie's hire period.
constexpr uint32_t kHoursPerDay = 24;

// Adds in 64 bits and stops at the top of int16_t: 32760 plus 20 gives 32767, not a negative
// count.
int16_t AddToCount(int16_t count, uint32_t added)
{
    const int64_t sum = int64_t{count} + added;
    return static_cast<int16_t>(std::min<int64_t>(sum, std::numeric_limits<int16_t>::max()));
}

/// The units that one copy of the gift brings.
std::optional<uint32_t> CountedUnits(const CGameDataTables& tables, ItemTypeId itemId, uint32_t count)
{
    switch (ItemTypeOf(itemId)) {
    case ItemType::Ball:
        if (const BallData* ball = tables.FindBall(itemId))
            return ball->packSize;
        return std::nullopt;
    case ItemType::Item:
        if (const ItemData* item = tables.FindItem(itemId))
            return IsCountedItem(itemId) ? item->packSize : 1u;
        return std::nullopt;
    case ItemType::AuxPart:
        if (const AuxPartData* accessory = tables.FindAuxPart(itemId))
            return count != 0 ? count : accessory->packSize;
        return std::nullopt;
    case ItemType::QuestDrop:
        if (tables.FindQuestDrop(itemId))
            return 1u;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool EraseBySerial(OwnedItemList& list, uint32_t serial)
{
    const auto found = std::ranges::find(list, serial, &OwnedItemRecord::serial);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

bool AppendOwned(CGameInfo& game, uint32_t serial, ItemTypeId id, int16_t count = 0)
{
    // An id that the tables do not know gets no record.
    if (!game.GetDataTables().FindAny(id))
        return false;
    OwnedItemRecord record;
    record.serial = serial;
    record.itemId = id;
    record.SetCount(count);
    return game.inventory.AddItem(record);
}

} // namespace

SkinState GetSkinState(const OwnedItemRecord& skin)
{
    return static_cast<SkinState>((skin.flags & OwnedItemRecord::kSkinStateMask) >> kSkinStateShift);
}

// Replaces only the bits under the mask and keeps the other flags. The state is shifted up by
// four, so the value 1 is stored as 16; GetSkinState shifts it back.
void SetSkinState(OwnedItemRecord& skin, SkinState state)
{
    skin.flags = static_cast<uint8_t>((skin.flags & ~OwnedItemRecord::kSkinStateMask) |
                                      (static_cast<uint8_t>(state) << kSkinStateShift));
}

// Returns the inventory's record of the selected character and creates one with default parts if
// it is missing. The reference points into the inventory, so changes through it are kept, and it
// must not be used after that character is removed.
EquipmentRecord& EnsureCurrentCharacterRecord(CGameInfo& game)
{
    const uint32_t serial = game.user.selection.characterSerial;
    if (EquipmentRecord* record = game.inventory.FindCharacter(serial))
        return *record;
    EquipmentRecord record;
    record.serial = serial;
    record.characterId = game.GetCurrentEquip().characterId;
    // With no character equipped, the id comes from the user's starting character.
    if (record.characterId == 0)
        record.characterId = game.user.info.StartingCharacterId();
    game.GetDataTables().GetDefaultParts(record.characterId, record.parts);
    return game.inventory.characters.emplace(serial, record).first->second;
}

bool AddGiftCharacter(CGameInfo& game, uint32_t serial, ItemTypeId characterId)
{
    EquipmentRecord record;
    record.characterId = characterId;
    record.serial = serial;
    record.colours = EquipmentRecord::kNewCharacter;
    // Both checks come before the insertion, so a serial already owned keeps its record, and a
    // character without default parts is not added. GetDefaultParts also fills the parts of the
    // new record.
    if (game.inventory.characters.contains(serial) || !game.GetDataTables().GetDefaultParts(characterId, record.parts))
        return false;
    game.inventory.characters.emplace(serial, record);
    return true;
}

bool DyeHair(CGameInfo& game, ItemTypeId hairStyleId)
{
    // Makes sure that the selected character is among the records searched below.
    EnsureCurrentCharacterRecord(game);
    const HairStyleData* style = game.GetDataTables().FindHairStyle(hairStyleId);
    if (!style)
        return false;
    // Dyes the first character whose item number matches the style's and then stops; other copies
    // of that character keep their colour.
    for (auto& [serial, record] : game.inventory.characters) {
        if (ItemNumberOf(record.characterId) != style->characterSerial)
            continue;
        const uint8_t colour = style->hairColour & kHairColourMask;
        // Only the low three bits hold the hair colour. With colours 0x2D and a new colour 3, 0x28
        // is kept and the result is 0x2B.
        record.colours = static_cast<uint8_t>((record.colours & ~kHairColourMask) | colour);
        // The current equipment holds its own hair colour, so it must follow when the dyed
        // character is the selected one.
        if (serial == game.user.selection.characterSerial)
            game.GetCurrentEquip().hairColour = colour;
        return true;
    }
    return false;
}

bool AddGiftPart(CGameInfo& game, uint32_t serial, ItemTypeId partId)
{
    return ItemTypeOf(partId) == ItemType::Part && AppendOwned(game, serial, partId);
}

bool AddGiftCaddie(CGameInfo& game, uint32_t serial, ItemTypeId caddieId)
{
    if (!game.GetDataTables().FindCaddie(caddieId) || game.inventory.caddies.contains(serial))
        return false;
    OwnedCaddieRecord caddie;
    caddie.serial = serial;
    caddie.caddieId = caddieId;
    caddie.SetContractDaysLeft(kHireDays);
    game.inventory.caddies.emplace(serial, caddie);
    return true;
}

// Puts the costume on, adds its hours to those left, and extends the hire period if the costume
// would outlast it. An unknown caddie or costume changes nothing.
bool DressCaddie(CGameInfo& game, uint32_t caddieSerial, ItemTypeId costumeId, uint32_t hours)
{
    OwnedCaddieRecord* caddie = game.inventory.FindCaddie(caddieSerial);
    if (!caddie || !game.GetDataTables().FindCaddieItem(costumeId))
        return false;
    caddie->costumeId = costumeId;
    const int64_t costumeHours = int64_t{caddie->costumeHours} + hours;
    caddie->costumeHours = static_cast<int16_t>(std::min<int64_t>(costumeHours, std::numeric_limits<int16_t>::max()));
    // The period counts days: the hours are rounded up to whole days.
    const uint32_t days = std::min<uint32_t>(hours / kHoursPerDay + (hours % kHoursPerDay != 0), kDaysMax);
    // The period is only ever lengthened. 25 hours make 2 days: a caddie with 1 day left gets 2,
    // and one with 10 keeps 10.
    if (caddie->ContractDaysLeft() < days)
        caddie->SetContractDaysLeft(static_cast<uint8_t>(days));
    return true;
}

bool AddCounted(CGameInfo& game, uint32_t serial, ItemTypeId itemId, uint32_t count)
{
    // Zel is a balance and not an owned record, so it is handled before the list lookup; here
    // `count` is the amount and the serial is not used.
    if (itemId == kZelItemId) {
        game.user.stats.zel = ChangeBalance(game.user.stats.zel, count);
        return true;
    }
    const std::optional<uint32_t> units = CountedUnits(game.GetDataTables(), itemId, count);
    OwnedItemList* list = game.inventory.ListOf(ItemTypeOf(itemId));
    if (!units || !list)
        return false;
    // A pack size of 0 in the tables still brings one unit.
    const uint32_t added = std::max<uint32_t>(*units, 1);
    // A serial already owned grows its stack; otherwise a new record starts from 0 with the same
    // limit.
    if (OwnedItemRecord* owned = FindBy(*list, &OwnedItemRecord::serial, serial)) {
        owned->SetCount(AddToCount(owned->Count(), added));
        return true;
    }
    return AppendOwned(game, serial, itemId, AddToCount(0, added));
}

bool AddGiftClubSet(CGameInfo& game, uint32_t serial, ItemTypeId clubSetId)
{
    return ItemTypeOf(clubSetId) == ItemType::ClubSet && AppendOwned(game, serial, clubSetId);
}

bool AddGiftSkin(CGameInfo& game, uint32_t serial, ItemTypeId skinId, uint32_t days)
{
    if (ItemTypeOf(skinId) != ItemType::Skin || !game.GetDataTables().FindSkin(skinId))
        return false;
    OwnedItemRecord skin;
    skin.serial = serial;
    skin.itemId = skinId;
    // Days become hours, 7 giving 168. The product is taken in 64 bits because more than 178956970
    // days would overflow 32.
    skin.hours =
        static_cast<uint32_t>(std::min<uint64_t>(uint64_t{days} * kHoursPerDay, std::numeric_limits<uint32_t>::max()));
    SetSkinState(skin, SkinState::Owned);
    game.inventory.skins.push_back(skin);
    return true;
}

bool RemoveSkin(CGameInfo& game, uint32_t serial)
{
    OwnedItemList& skins = game.inventory.skins;
    const auto found = std::ranges::find(skins, serial, &OwnedItemRecord::serial);
    if (found == skins.end())
        return false;
    // The slot is worked out before the erase, which makes `found` invalid. The range check keeps
    // an id without a slot from writing outside the selection.
    const uint32_t slot = SkinSlotOf(found->itemId);
    if (slot < kSkinSlots)
        game.user.selection.skins[slot] = 0;
    skins.erase(found);
    return true;
}

bool RemoveCharacter(CGameInfo& game, uint32_t serial)
{
    auto& characters = game.inventory.characters;
    const auto found = characters.find(serial);
    // The last character cannot be removed, so there is a neighbour to select below.
    if (found == characters.end() || characters.size() < 2)
        return false;
    // Takes the following character, or the one before if the removed one is last: with 3, 5 and 9
    // in the container's order, removing 5 selects 9 and removing 9 selects 5. The serial is
    // copied and looked up again after the erase.
    const auto next = std::next(found) != characters.end() ? std::next(found) : std::prev(found);
    const uint32_t nextSerial = next->first;
    characters.erase(found);
    game.user.selection.characterSerial = nextSerial;
    game.SetCurrentCharacter(characters.at(nextSerial));
    return true;
}

// Caddies have their own container, and skins go through RemoveSkin so that their selection slot
// is cleared too. For other types, one without a list gives false.
bool RemoveOwned(CGameInfo& game, ItemType type, uint32_t serial)
{
    if (type == ItemType::Caddie)
        return game.inventory.caddies.erase(serial) != 0;
    if (type == ItemType::Skin)
        return RemoveSkin(game, serial);
    OwnedItemList* list = game.inventory.ListOf(type);
    return list && EraseBySerial(*list, serial);
}

bool UseUpFortuneBox(CGameInfo& game)
{
    OwnedItemList& items = game.inventory.items;
    const auto found = std::ranges::find(items, kFortuneBoxId, &OwnedItemRecord::itemId);
    if (found == items.end())
        return false;
    // Takes one box from the first stack found: 3 becomes 2, while 1 becomes 0 and the record
    // goes, so no empty stack stays in the list.
    found->SetCount(found->Count() - 1);
    if (found->Count() <= 0)
        items.erase(found);
    return true;
}

size_t DeleteOwned(CGameInfo& game, ItemTypeId itemId, std::span<const uint32_t> serials)
{
    switch (ItemTypeOf(itemId)) {
    case ItemType::Item: {
        size_t removed = 0;
        OwnedItemList& items = game.inventory.items;
        for (const uint32_t serial : serials) {
            // Id and serial must both match, so a serial that belongs to a different item is
            // skipped. The result can therefore be lower than the number of serials given.
            const auto found = std::ranges::find_if(
                items, [&](const OwnedItemRecord& item) { return item.itemId == itemId && item.serial == serial; });
            if (found != items.end()) {
                items.erase(found);
                ++removed;
            }
        }
        return removed;
    }
    case ItemType::Skin: {
        OwnedItemList& skins = game.inventory.skins;
        const auto found = std::ranges::find(skins, itemId, &OwnedItemRecord::itemId);
        if (found == skins.end())
            return 0;
        skins.erase(found);
        return 1;
    }
    default: return 0;
    }
}

// Clamps at both ends: 100 changed by -150 gives 0, and a sum above the range of uint32_t stays at
// its maximum.
uint32_t ChangeBalance(uint32_t balance, int64_t change)
{
    return static_cast<uint32_t>(
        std::clamp<int64_t>(int64_t{balance} + change, 0, std::numeric_limits<uint32_t>::max()));
}

bool ApplyEnhancement(CGameInfo& game, const Enhancement& change)
{
    // The stat indexes the level arrays below, so it is checked before anything is touched.
    if (change.stat >= kStatCount)
        return false;
    const int step = change.raised ? 1 : -1;
    if (change.clubSet) {
        OwnedItemRecord* clubSet = game.inventory.FindItemBySerial(ItemType::ClubSet, change.serial);
        if (!clubSet)
            return false;
        int16_t& level = clubSet->values[change.stat];
        // A level of 0 stays 0 when lowered, and the maximum stays when raised.
        level = static_cast<int16_t>(std::clamp(level + step, 0, int{std::numeric_limits<int16_t>::max()}));
    } else {
        EquipmentRecord* character = game.inventory.FindCharacter(change.serial);
        if (!character)
            return false;
        uint8_t& level = character->upgrades[change.stat];
        level = static_cast<uint8_t>(std::clamp(level + step, 0, int{std::numeric_limits<uint8_t>::max()}));
    }
    // Reached only once the club set or character was found, so a failed change costs nothing. The
    // price is charged for a raise and for a lowering alike, and is widened before the minus so
    // that it cannot wrap.
    game.user.stats.zel = ChangeBalance(game.user.stats.zel, -int64_t{change.price});
    return true;
}

bool RehireCaddie(CGameInfo& game, uint32_t caddieSerial, uint32_t zelLeft)
{
    OwnedCaddieRecord* caddie = game.inventory.FindCaddie(caddieSerial);
    if (!caddie)
        return false;
    caddie->SetContractDaysLeft(kHireDays);
    // The balance can only fall here: with 500 owned, a `zelLeft` of 300 gives 300, and one of 700
    // leaves 500.
    game.user.stats.zel = std::min(game.user.stats.zel, zelLeft);
    return true;
}
