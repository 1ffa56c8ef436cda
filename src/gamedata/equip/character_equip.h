// A character's outfit. One part may occupy several slots, and every part slot has to be covered by something: where
// nothing else is worn, by the character's default part.
#pragma once

#include "gamedata/loadout.h"

struct EquipmentRecord;

/// The rules read the tables of GetGameDataTables.
struct CharacterEquip {
    static constexpr uint8_t kAnyLevel = 255;

    ItemTypeId characterId = 0;
    uint8_t partSlotCount = 0; ///< The slots that have to be covered.
    uint8_t slotCount = 0;     ///< Those and the extra slots behind them.
    uint8_t hairColour = 0;
    uint8_t shirtColour = 0;
    PartList parts{};

    /// The record's outfit whatever the wearer's level, or the character's default parts if that outfit is broken.
    static CharacterEquip FromRecord(const EquipmentRecord& record);

    /// Fills the outfit from a saved one. Parts above `level` are taken off again, in `saved` too. False for an unknown
    /// character, which changes nothing, or for a foreign or unknown part, after which ResetParts mends the outfit.
    bool Set(ItemTypeId character, uint8_t hair, uint8_t shirt, PartList& saved, uint8_t level);
    /// Set, followed by ResetParts if the outfit was rejected or is not valid, which gives false.
    bool SetOrReset(EquipmentRecord& record, uint8_t level);
    /// Becomes that character in its first colours and default parts. False, and no change, for an unknown one.
    bool SetDefault(ItemTypeId character);

    /// Puts the part on, or takes it off if it is worn. False, and no change, if the part or its stand-in is unknown.
    bool EquipPart(ItemTypeId part);
    void ClearSlots(SlotMask slots);
    void ResetParts();

    /// All parts are the character's own, no two share a slot, and all part slots are covered.
    bool IsValid() const;
    /// Whether the part is worn.
    bool FindPart(ItemTypeId part) const;
    /// The slots that hold a part which is in this one's way; 0 if any of the parts is foreign or unknown.
    SlotMask GetOverlapMask(ItemTypeId part) const;
    /// Whether every part slot could still be covered with this part on.
    bool CanEquip(ItemTypeId part) const;
};
