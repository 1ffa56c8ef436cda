// The rules of the skin room over the owned skins: which rows a category lists and which are worn, how a skin is put
// on, and how the room steps through the owned characters.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/state/inventory.h"

#include <map>
#include <optional>
#include <vector>

/// The category that lists the skins of every slot.
constexpr size_t kAllSkins = 5;
/// A slot, kAllSkins, or none for a text that lists nothing.
std::optional<size_t> SkinCategoryOf(std::string_view entryText);

/// Its period has started and is over: it can only be deleted.
bool IsExpiredSkin(const OwnedItemRecord& skin);
/// Worn at least once, so that its period runs.
bool IsStartedSkin(const OwnedItemRecord& skin);

struct SkinRow {
    const OwnedItemRecord* skin = nullptr;
    bool worn = false;
};
/// The owned skins of the category, in list order; a skin that is not expired and is the one of its slot is worn.
std::vector<SkinRow> ListSkins(const Inventory& inventory, size_t category, const SkinList& worn);

/// The skin goes into its slot. False, and nothing changes, for a skin of no slot.
bool WearSkin(SkinList& worn, ItemTypeId skin);
/// Its slot is emptied.
void TakeOffSkin(SkinList& worn, ItemTypeId skin);

/// The owned character before or after the one with that serial, in serial order; none at either end.
std::optional<uint32_t> StepCharacter(const std::map<uint32_t, EquipmentRecord>& characters, uint32_t serial,
                                      bool forward);
