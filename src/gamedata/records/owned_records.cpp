/*
 * Packs and reads the bit fields of owned characters and caddies.
 */
#include "gamedata/records/owned_records.h"

#include "base/bits.h"
#include "gamedata/tables/avatar_data.h"

void EquipmentRecord::SetColours(uint8_t hair, uint8_t shirt)
{
    ClearBits(colours, kColourMask | kColourMask << kShirtShift);
    // Hair 2 and shirt 5 give 2 | 5 << 3 = 42; bits above these fields, such as kNewCharacter, are
    // kept.
    SetBits(colours, (hair & kColourMask) | (shirt & kColourMask) << kShirtShift);
}

void OwnedCaddieRecord::SetContractDaysLeft(uint8_t days)
{
    const int flags = contract & ((1 << kDaysShift) - 1);
    contract = static_cast<uint8_t>(days << kDaysShift | flags);
}

bool OwnedCaddieRecord::IsResting(const CaddieData& caddie) const
{
    // A caddie without a rehire fee never rests, whatever its days say.
    return caddie.rehireFee != 0 && (contract & kUnderContract) && ContractDaysLeft() == 0;
}
