/*
 * Dresses a character so that no two parts share a slot and the part slots are covered. Set loads
 * a saved outfit, fills its gaps and takes off what the level forbids; SetOrReset then judges the
 * result with IsValid and falls back on ResetParts. EquipPart toggles one part: MakeRoomFor frees
 * the slots, the new id is written, and FillGapsWithDefaults covers what is left bare. A part is
 * listed by id in one slot, and its slotMask, read from the shared game tables, tells which others
 * it covers.
 */
#include "gamedata/equip/character_equip.h"

#include "gamedata/equip/part_lookup.h"
#include "gamedata/records/owned_records.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint32_t kHairSlot = 0;

const PartData* OwnPartOf(const CharacterEquip& equip, ItemTypeId id)
{
    return PartBelongsTo(id, equip.characterId) ? PartOf(id) : nullptr;
}

// Anybody may write the counts, so they are bounded before they index the parts.
uint32_t UsedSlots(const CharacterEquip& equip)
{
    return std::min<uint32_t>(equip.slotCount, kMaxPartSlots);
}
uint32_t PartSlots(const CharacterEquip& equip)
{
    return std::min<uint32_t>(equip.partSlotCount, kMaxPartSlots);
}

// The slot counts come from the character's table entry, not from the saved record. The old parts
// are dropped, so a caller that still needs them copies them first.
void Become(CharacterEquip& equip, const CharacterData& character, uint8_t hair, uint8_t shirt)
{
    equip = {character.id, character.PartSlotCount(), character.SlotCount(), hair, shirt, {}};
}

/// A saved outfit prefers a slot's variant default, which for the hair exists once for each hair colour.
void FillWithVariantDefaults(CharacterEquip& equip, SlotMask covered, uint8_t level)
{
    for (uint32_t slot = 0; slot < PartSlots(equip); ++slot) {
        if (covered & SlotBit(slot))
            continue;
        // For hair colour 3 the number is 3, which asks for the default part's id with 0x200 and 3
        // added to it. Other slots use number 0.
        const PartData* part = VariantDefaultOf(equip.characterId, slot, slot == kHairSlot ? equip.hairColour : 0);
        equip.parts[slot] = part && part->RequiredLevel() <= level ? part->id : 0;
    }
}

// Walks `saved`, not the outfit, and relies on EquipPart taking off a part that is already worn.
// If no part is above the level, `saved` stays as it came, without the defaults that fill the
// gaps.
void TakeOffPartsAbove(CharacterEquip& equip, PartList& saved, uint8_t level)
{
    for (uint32_t slot = 0; slot < UsedSlots(equip); ++slot) {
        const PartData* part = PartOf(saved[slot]);
        if (!part || part->RequiredLevel() <= level)
            continue;
        if (!equip.EquipPart(part->id))
            equip.ResetParts();
        // Taking one part off can change other slots. Without this copy, a later turn could find a
        // part in `saved` that is no longer worn, and EquipPart would put it on again.
        std::copy_n(equip.parts.begin(), UsedSlots(equip), saved.begin());
    }
}

/// The whole form of a worn variant, if it would reach into `slot`.
const PartData* WholeFormCovering(const CharacterEquip& equip, uint32_t slot)
{
    for (uint32_t i = 0; i < UsedSlots(equip); ++i) {
        const ItemTypeId worn = equip.parts[i];
        // Only the plain variant kind counts. A variant default has both kind bits set and is
        // passed over.
        const PartData* whole = PartKindOf(worn) == PART_VARIANT ? PartOf(worn & ~PART_VARIANT) : nullptr;
        if (whole && (whole->slotMask & SlotBit(slot)))
            return whole;
    }
    return nullptr;
}

/// Dresses the slots that `worn` covered and `incoming` will not: in the variant of `worn`, or else in defaults.
void ReplaceRemainder(CharacterEquip& equip, const PartData& worn, const PartData& incoming)
{
    if (const PartData* variant = PartOf(worn.id | PART_VARIANT)) {
        equip.ClearSlots(variant->slotMask);
        const auto lowest = static_cast<uint32_t>(std::countr_zero(variant->slotMask));
        // An empty mask gives a bit number beyond the slots, which this test turns away along with
        // slots the outfit does not use.
        if (lowest < UsedSlots(equip))
            equip.parts[lowest] = variant->id;
        return;
    }
    const SlotMask remainder = worn.slotMask & ~incoming.slotMask;
    for (uint32_t slot = 0; slot < UsedSlots(equip); ++slot)
        if (const PartData* part = remainder & SlotBit(slot) ? DefaultPartOf(equip.characterId, slot) : nullptr)
            equip.parts[slot] = part->id;
}

// `remaining` holds the incoming part's slots not yet met, so the walk can end early. Example: a
// worn part covers slots 2 and 3 (mask 1100) and the new one slot 3 (1000). The overlap is 1000,
// less than the worn mask, so slot 2 is dressed again before slot 3 is cleared. A default part
// gets no such care, since FillGapsWithDefaults follows.
void MakeRoomFor(CharacterEquip& equip, const PartData& incoming)
{
    SlotMask remaining = incoming.slotMask;
    for (uint32_t slot = 0; slot < UsedSlots(equip) && remaining != 0; ++slot) {
        const PartData* worn = PartOf(equip.parts[slot]);
        const SlotMask overlap = worn ? worn->slotMask & incoming.slotMask : 0;
        if (overlap == 0)
            continue;
        remaining &= ~overlap;
        if (overlap != worn->slotMask && !(worn->id & PART_DEFAULT))
            ReplaceRemainder(equip, *worn, incoming);
        equip.ClearSlots(overlap);
    }
}

void FillGapsWithDefaults(CharacterEquip& equip)
{
    SlotMask covered = 0;
    for (uint32_t slot = 0; slot < UsedSlots(equip); ++slot)
        if (const PartData* worn = PartOf(equip.parts[slot]))
            covered |= worn->slotMask;
    for (uint32_t slot = 0; slot < PartSlots(equip); ++slot) {
        const PartData* part = covered & SlotBit(slot) ? nullptr : DefaultPartOf(equip.characterId, slot);
        // A default part may cover several slots. One that reaches into a slot already covered
        // would overlap there, so the slot stays empty instead.
        if (part && !(part->slotMask & covered))
            equip.parts[slot] = part->id;
    }
}

} // namespace

CharacterEquip CharacterEquip::FromRecord(const EquipmentRecord& record)
{
    // SetOrReset writes to the record it is given, so it works on a copy here. For an unknown
    // character the result has id 0 and no slots.
    EquipmentRecord saved = record;
    CharacterEquip equip;
    equip.SetOrReset(saved, kAnyLevel);
    return equip;
}

bool CharacterEquip::Set(ItemTypeId character, uint8_t hair, uint8_t shirt, PartList& saved, uint8_t level)
{
    const CharacterData* data = GetGameDataTables().FindCharacter(character);
    if (!data)
        return false;
    const PartList wanted = saved; // `saved` may be our own list.
    Become(*this, *data, hair, shirt);

    SlotMask covered = 0;
    for (uint32_t slot = 0; slot < slotCount; ++slot) {
        if (wanted[slot] == 0)
            continue;
        const PartData* part = OwnPartOf(*this, wanted[slot]);
        if (!part)
            return false;
        // Overlaps between saved parts are not looked for here; IsValid finds them when the call
        // comes through SetOrReset.
        parts[slot] = part->id;
        covered |= part->slotMask;
    }
    FillWithVariantDefaults(*this, covered, level);
    TakeOffPartsAbove(*this, saved, level);
    return true;
}

bool CharacterEquip::SetOrReset(EquipmentRecord& record, uint8_t level)
{
    if (Set(record.characterId, record.HairColour(), record.ShirtColour(), record.parts, level) && IsValid())
        return true;
    // The record's own part list is not reset with the outfit.
    ResetParts();
    return false;
}

bool CharacterEquip::SetDefault(ItemTypeId character)
{
    const CharacterData* data = GetGameDataTables().FindCharacter(character);
    if (!data)
        return false;
    Become(*this, *data, 0, 0);
    ResetParts();
    return true;
}

bool CharacterEquip::EquipPart(ItemTypeId part)
{
    const uint32_t slot = PartSlotOf(part);
    if (slot >= kMaxPartSlots)
        return false;

    const PartData* incoming = PartOf(part);
    bool takesSlot = true;
    // The part is worn, so it is to come off. In a part slot the default takes its place; an extra
    // slot is just left empty. If a worn variant's whole form reaches this slot, that form only
    // marks which slots to free.
    if (parts[slot] == part) {
        const PartData* whole = WholeFormCovering(*this, slot);
        takesSlot = !whole && slot < partSlotCount;
        if (whole)
            incoming = whole;
        else if (takesSlot)
            incoming = DefaultPartOf(characterId, slot);
    }
    // The last way to fail. It comes before the first change, which is what keeps the outfit
    // intact on false.
    if (!incoming)
        return false;

    // Room is made before the id is written, because clearing the overlap would wipe the new entry
    // too.
    MakeRoomFor(*this, *incoming);
    if (takesSlot)
        parts[slot] = incoming->id;
    FillGapsWithDefaults(*this);
    return true;
}

// Empties entries of the list, not coverage: a part listed in slot 2 that also covers slot 3 stays
// on if only slot 3 is named.
void CharacterEquip::ClearSlots(SlotMask slots)
{
    for (uint32_t slot = 0; slot < UsedSlots(*this); ++slot)
        if (slots & SlotBit(slot))
            parts[slot] = 0;
}

void CharacterEquip::ResetParts()
{
    parts = {};
    FillGapsWithDefaults(*this);
}

bool CharacterEquip::IsValid() const
{
    SlotMask covered = 0;
    for (uint32_t slot = 0; slot < UsedSlots(*this); ++slot) {
        if (parts[slot] == 0)
            continue;
        const PartData* part = OwnPartOf(*this, parts[slot]);
        if (!part || (part->slotMask & covered))
            return false;
        covered |= part->slotMask;
    }
    // Counts the unbroken run of covered slots from slot 0. With four part slots, 1111 gives 4 and
    // passes, while 1011 gives 2 and fails. Extra slots lie above the run that is needed and may
    // be bare.
    return static_cast<uint32_t>(std::countr_one(covered)) >= PartSlots(*this);
}

bool CharacterEquip::FindPart(ItemTypeId part) const
{
    // Id 0 matches an empty slot, so it can give true.
    return std::count(parts.begin(), parts.begin() + UsedSlots(*this), part) != 0;
}

// The bits name the slots where the obstructing parts are listed, not where they collide. A part
// listed in slot 2 that covers 2 and 3 gives bit 2 against a newcomer for slot 3.
SlotMask CharacterEquip::GetOverlapMask(ItemTypeId part) const
{
    const PartData* incoming = OwnPartOf(*this, part);
    if (!incoming)
        return 0;
    SlotMask inTheWay = 0;
    for (uint32_t slot = 0; slot < UsedSlots(*this); ++slot) {
        if (parts[slot] == 0)
            continue;
        const PartData* worn = OwnPartOf(*this, parts[slot]);
        if (!worn)
            return 0;
        if (worn->slotMask & incoming->slotMask)
            inTheWay |= SlotBit(slot);
    }
    return inTheWay;
}

bool CharacterEquip::CanEquip(ItemTypeId part) const
{
    const PartData* incoming = OwnPartOf(*this, part);
    if (!incoming)
        return false;

    // First collects the slots that displaced parts would leave bare, then asks whether the
    // default parts for them would reach into the newcomer's slots. With a worn mask of 1100 and a
    // newcomer of 0100, slot 3 is bared; a default for it with mask 1100 would collide, so the
    // answer is false. A slot that has no default does not count against the part.
    SlotMask bared = 0;
    for (uint32_t slot = 0; slot < PartSlots(*this); ++slot) {
        if (parts[slot] == 0)
            continue;
        const PartData* worn = PartOf(parts[slot]);
        if (!worn)
            return false;
        if (worn->slotMask & incoming->slotMask)
            bared |= worn->slotMask & ~incoming->slotMask;
    }
    for (uint32_t slot = 0; slot < PartSlots(*this); ++slot) {
        const PartData* standIn = bared & SlotBit(slot) ? DefaultPartOf(characterId, slot) : nullptr;
        if (standIn && (standIn->slotMask & incoming->slotMask))
            return false;
    }
    return true;
}
