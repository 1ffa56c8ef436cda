// An outfit with its parts looked up, and the rules by which a character on the screen changes one part for another.
// Unlike CharacterEquip it knows companions: parts that come and go with another part.
#pragma once

#include "gamedata/loadout.h"

struct CharacterEquip;
struct PartData;

struct ResolvedEquip {
    static constexpr uint32_t kNoSlot = ~0u;

    struct Slot {
        ItemTypeId partId = 0;
        const PartData* part = nullptr;
    };

    ItemTypeId characterId = 0;
    uint8_t partSlotCount = 0;
    uint8_t totalSlots = 0;
    uint8_t hairColour = 0;
    uint8_t shirtColour = 0;
    std::array<Slot, kMaxPartSlots> slots{};

    /// Copies the outfit, which is first reset to the default parts if it is not valid.
    void Assign(CharacterEquip& equip);
    /// Puts a part on or takes it off, here and in `equip`, which must match. The slots that changed; 0 if it is
    /// refused, which changes nothing.
    SlotMask ApplyPart(CharacterEquip& equip, ItemTypeId partId);
    /// Puts the part on, or takes it off if it is worn. False may leave the change half made.
    bool PutOn(ItemTypeId partId);
    /// Drops the companions whose part has gone, and adds those of the worn parts where there is room.
    bool SettleCompanions();
    void ClearSlots(SlotMask mask);

    /// No part but that of `exceptSlot` reaches into the mask.
    bool IsFreeOf(SlotMask mask, uint32_t exceptSlot = kNoSlot) const;
    /// The same character in the same parts.
    bool Matches(const CharacterEquip& equip) const;
    bool HasPart(ItemTypeId partId) const;

    /// Changes both outfits. False if `equip` is another character's or has that colour already.
    bool SetHairColour(CharacterEquip& equip, uint8_t colour);
    bool SetShirtColour(CharacterEquip& equip, uint8_t colour);
};
