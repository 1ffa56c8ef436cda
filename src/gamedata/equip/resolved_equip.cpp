/*
 * Keeps an outfit with its table entries already looked up, and changes it in step with the
 * CharacterEquip it was assigned from. ApplyPart works on a copy: PutOn toggles the part,
 * SettleCompanions then brings variants and companion parts into line, and only if both succeed
 * are the copy and the caller's outfit updated. The helpers may therefore stop halfway and return
 * false without undoing anything. Assign has to come first, since ApplyPart refuses an outfit that
 * does not match.
 */
#include "gamedata/equip/resolved_equip.h"

#include "gamedata/equip/character_equip.h"
#include "gamedata/equip/part_lookup.h"

#include <algorithm>
#include <bit>

namespace {

// Sets id and pointer together, so that a null part gives a truly empty slot.
ResolvedEquip::Slot Holding(const PartData* part)
{
    return {part ? part->id : 0, part};
}

// For an empty mask this is a number past the last bit, so callers compare it with a slot count
// before they index.
uint32_t LowestSlotOf(const PartData& part)
{
    return static_cast<uint32_t>(std::countr_zero(part.slotMask));
}

/// Dresses the slots that the part in `wornSlot` covered and `incoming` will not.
bool ReplaceRemainder(ResolvedEquip& equip, uint32_t wornSlot, const PartData& incoming)
{
    // This refers to the table's entry, not to the slot, so it stays usable after the slot is
    // cleared below.
    const PartData& worn = *equip.slots[wornSlot].part;
    const PartData* variant = PartOf(worn.id | PART_VARIANT);
    if (!variant)
        variant = VariantDefaultOf(equip.characterId, wornSlot);
    if (variant) {
        equip.ClearSlots(variant->slotMask);
        if (LowestSlotOf(*variant) < equip.totalSlots)
            equip.slots[LowestSlotOf(*variant)] = Holding(variant);
        return true;
    }

    const SlotMask remainder = worn.slotMask & ~incoming.slotMask;
    for (uint32_t slot = 0; slot < equip.totalSlots; ++slot) {
        if (!(remainder & SlotBit(slot)))
            continue;
        const PartData* standIn = DefaultPartOf(equip.characterId, slot);
        if (standIn && (standIn->slotMask & incoming.slotMask))
            return false;
        if (standIn)
            equip.ClearSlots(standIn->slotMask);
        equip.slots[slot] = Holding(standIn);
    }
    return true;
}

bool MakeRoomFor(ResolvedEquip& equip, const PartData& incoming)
{
    SlotMask remaining = incoming.slotMask;
    for (uint32_t slot = 0; slot < equip.totalSlots && remaining != 0; ++slot) {
        const PartData* worn = equip.slots[slot].part;
        const SlotMask overlap = worn ? worn->slotMask & incoming.slotMask : 0;
        if (overlap == 0)
            continue;
        remaining &= ~overlap;
        // A worn variant is already a remainder and is not replaced by another one; it just loses
        // the slots that overlap.
        const bool leavesRemainder = overlap != worn->slotMask && !(worn->id & PART_VARIANT);
        if (leavesRemainder && !ReplaceRemainder(equip, slot, incoming))
            return false;
        equip.ClearSlots(overlap);
    }
    return true;
}

/// `variantDefault` is the piece that goes with the slot just filled. It stays only where no default part fits.
void FillGaps(ResolvedEquip& equip, const PartData* variantDefault)
{
    SlotMask covered = 0;
    for (const ResolvedEquip::Slot& slot : equip.slots)
        covered |= slot.part ? slot.part->slotMask : 0;

    // The piece is not added to `covered`, which lets the loop below overwrite it with the slot's
    // default part.
    if (variantDefault && !(variantDefault->slotMask & covered)) {
        const uint32_t slot = LowestSlotOf(*variantDefault);
        if (slot < equip.partSlotCount && equip.slots[slot].partId == 0)
            equip.slots[slot] = Holding(variantDefault);
    }
    for (uint32_t slot = 0; slot < equip.partSlotCount; ++slot) {
        const PartData* part = covered & SlotBit(slot) ? nullptr : DefaultPartOf(equip.characterId, slot);
        if (part && !(part->slotMask & covered))
            equip.slots[slot] = Holding(part);
    }
}

// The slot must hold a part. Companion lists can contain 0, which would match an empty slot.
bool IsCompanionOfAnother(const ResolvedEquip& equip, uint32_t slot)
{
    for (uint32_t other = 0; other < equip.totalSlots; ++other) {
        const PartData* part = other != slot ? equip.slots[other].part : nullptr;
        if (part && std::ranges::count(part->companionParts, equip.slots[slot].partId) != 0)
            return true;
    }
    return false;
}

// In a part slot a companion may displace a plain default but nothing else, not even a variant
// default. In an extra slot it needs its whole mask free. A companion already worn there is in its
// own way, which keeps PutOn from being called and taking it off again.
bool HasRoomForCompanion(const ResolvedEquip& equip, ItemTypeId companion)
{
    const uint32_t slot = PartSlotOf(companion);
    if (slot < equip.partSlotCount)
        return PartKindOf(equip.slots[slot].partId) == PART_DEFAULT;
    const PartData* part = PartOf(companion);
    return part && equip.IsFreeOf(part->slotMask);
}

// `theirs` decides whether anything changes; both copies are then set together so that they stay
// equal.
bool SetColour(bool sameCharacter, uint8_t& own, uint8_t& theirs, uint8_t colour)
{
    if (!sameCharacter || theirs == colour)
        return false;
    own = theirs = colour;
    return true;
}

} // namespace

void ResolvedEquip::Assign(CharacterEquip& equip)
{
    // A broken outfit is replaced by default parts in the caller's object too, so both sides start
    // out the same.
    if (!equip.IsValid())
        GetGameDataTables().GetDefaultParts(equip.characterId, equip.parts);

    // Bounds the counts before they index the slots. The part slots are held to the total as well,
    // so loops over either count stay inside the array.
    const uint8_t total = std::min<uint8_t>(equip.slotCount, kMaxPartSlots);
    *this = {equip.characterId, std::min(equip.partSlotCount, total), total, equip.hairColour, equip.shirtColour, {}};
    for (uint32_t slot = 0; slot < totalSlots; ++slot)
        slots[slot] = {equip.parts[slot], PartOf(equip.parts[slot])};
}

// Gives the slots whose ids changed. 0 means that the part was refused or that nothing came out
// different.
SlotMask ResolvedEquip::ApplyPart(CharacterEquip& equip, ItemTypeId partId)
{
    if (!PartBelongsTo(partId, characterId) || !Matches(equip) || !equip.IsValid())
        return 0;
    ResolvedEquip next = *this;
    if (!next.PutOn(partId) || !next.SettleCompanions())
        return 0;
    *this = next;

    SlotMask changed = 0;
    for (uint32_t slot = 0; slot < totalSlots; ++slot) {
        if (equip.parts[slot] != slots[slot].partId)
            changed |= SlotBit(slot);
        equip.parts[slot] = slots[slot].partId;
    }
    return changed;
}

bool ResolvedEquip::PutOn(ItemTypeId partId)
{
    const uint32_t slot = PartSlotOf(partId);
    if (slot >= totalSlots)
        return false;

    // As in CharacterEquip::EquipPart, a worn part comes off. In a part slot the default becomes
    // the incoming part. In an extra slot the part itself is passed to MakeRoomFor, which clears
    // its slots, and nothing is written back.
    const bool takingOff = slots[slot].partId == partId;
    const bool takesSlot = !takingOff || slot < partSlotCount;
    const PartData* incoming = takingOff && takesSlot ? DefaultPartOf(characterId, slot) : PartOf(partId);
    if (!incoming || !MakeRoomFor(*this, *incoming))
        return false;

    if (takesSlot)
        slots[slot] = Holding(incoming);
    FillGaps(*this, takesSlot ? VariantDefaultOf(characterId, slot) : nullptr);
    return true;
}

// Variants that no other worn part lists as a companion go first. That can leave default parts in
// their slots, which is what HasRoomForCompanion looks for when the second loop adds missing
// companions.
bool ResolvedEquip::SettleCompanions()
{
    for (uint32_t slot = 0; slot < totalSlots; ++slot) {
        const PartData* part = slots[slot].part;
        if (!part || PartKindOf(part->id) != PART_VARIANT)
            continue;
        if (!IsCompanionOfAnother(*this, slot)) {
            // The variant is worn, so PutOn takes it off and fills the gap.
            if (!PutOn(part->id))
                return false;
        } else if (slot >= partSlotCount && !IsFreeOf(part->slotMask, slot)) {
            slots[slot] = {};
        }
    }
    for (uint32_t slot = 0; slot < totalSlots; ++slot) {
        const PartData* part = slots[slot].part;
        if (!part)
            continue;
        // PutOn may change the slots during this loop. `part` points into the tables, so its
        // companion list stays valid even if the part itself is displaced.
        for (const ItemTypeId companion : part->companionParts)
            if (companion != 0 && HasRoomForCompanion(*this, companion) && !PutOn(companion))
                return false;
    }
    return true;
}

void ResolvedEquip::ClearSlots(SlotMask mask)
{
    for (uint32_t slot = 0; slot < slots.size(); ++slot)
        if (mask & SlotBit(slot))
            slots[slot] = {};
}

bool ResolvedEquip::IsFreeOf(SlotMask mask, uint32_t exceptSlot) const
{
    // `exceptSlot` lets a worn part be tested against the others without colliding with itself.
    for (uint32_t slot = 0; slot < totalSlots; ++slot)
        if (slot != exceptSlot && slots[slot].part && (slots[slot].part->slotMask & mask))
            return false;
    return true;
}

// Colours are not compared, so a difference in them does not stop ApplyPart. The slot counts are
// checked before the ids, which are compared up to totalSlots only.
bool ResolvedEquip::Matches(const CharacterEquip& equip) const
{
    return characterId == equip.characterId && partSlotCount == equip.partSlotCount && totalSlots == equip.slotCount &&
           std::equal(slots.begin(), slots.begin() + totalSlots, equip.parts.begin(),
                      [](const Slot& slot, ItemTypeId id) { return slot.partId == id; });
}

bool ResolvedEquip::HasPart(ItemTypeId partId) const
{
    return std::any_of(slots.begin(), slots.begin() + totalSlots, [&](const Slot& s) { return s.partId == partId; });
}

// Needs only the same character, not matching parts. False also means that the outfit already has
// this colour.
bool ResolvedEquip::SetHairColour(CharacterEquip& equip, uint8_t colour)
{
    return SetColour(characterId == equip.characterId, hairColour, equip.hairColour, colour);
}

bool ResolvedEquip::SetShirtColour(CharacterEquip& equip, uint8_t colour)
{
    return SetColour(characterId == equip.characterId, shirtColour, equip.shirtColour, colour);
}
