/*
 * Compares the equipment with an earlier state and turns the differences into save requests.
 * PlanLeaveSaves checks the selection and the outfits against the copies from entry, while
 * PlanWornPartSave checks the worn parts against the stored record. Both return data and send
 * nothing: the caller turns a save into a packet with ToPacket. Parts are compared and written up
 * to the slot count from SavedPartCount.
 */
#include "myroom/leave_saves.h"

#include "base/byte_writer.h"
#include "gamedata/game_info.h"
#include "myroom/owned_changes.h"
#include "net/packet_writer.h"

#include <algorithm>

namespace {

EquipmentSave MakeSave(SaveKind kind, const auto&... fields)
{
    ByteWriter body;
    WriteFields(body, fields...);
    return {kind, body.Take()};
}

/// The record as it is saved: its parts past the character's slots are cleared.
EquipmentSave OutfitSave(EquipmentRecord record, size_t slots)
{
    // The count is capped so that the start never passes the end of the list. With 20 slots, parts
    // 0 to 19 stay and the rest become 0; the record is a copy, so the inventory keeps its own.
    std::fill(record.parts.begin() + static_cast<std::ptrdiff_t>(std::min(slots, kMaxPartSlots)), record.parts.end(),
              0);
    ByteWriter body;
    record.Write(body);
    return {SaveKind::Outfit, body.Take()};
}

bool FirstPartsDiffer(const PartList& a, const PartList& b, size_t count)
{
    return !std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(count, kMaxPartSlots)), b.begin());
}

/// A skin that the player put on in my room is worn from now on.
void MarkWornSkins(Inventory& inventory, const SkinList& worn)
{
    for (OwnedItemRecord& skin : inventory.skins) {
        const uint32_t slot = SkinSlotOf(skin.itemId);
        // The slot is checked before it indexes the worn list, as an item id may yield a slot
        // outside it.
        if (slot < kSkinSlots && worn[slot] == skin.itemId && GetSkinState(skin) == SkinState::Owned)
            SetSkinState(skin, SkinState::Worn);
    }
}

} // namespace

CPacketWriter EquipmentSave::ToPacket() const
{
    CPacketWriter packet(ToGame::ChangeEquipment);
    packet.Write(static_cast<uint8_t>(kind));
    packet.WriteBytes(body);
    return packet;
}

std::optional<size_t> SavedPartCount(const CGameInfo& game, ItemTypeId characterId)
{
    const CharacterData* data = game.GetDataTables().FindCharacter(characterId);
    if (!data)
        return std::nullopt;
    return std::min<size_t>(size_t{data->partSlots} + data->extraSlots, kMaxPartSlots);
}

std::vector<EquipmentSave> PlanLeaveSaves(CGameInfo& game, const std::map<uint32_t, EquipmentRecord>& atEntry,
                                          const SelectionBlock& before)
{
    const SelectionBlock& now = game.user.selection;
    std::vector<EquipmentSave> saves;

    if (now.characterSerial != before.characterSerial)
        saves.push_back(MakeSave(SaveKind::Character, now.characterSerial));

    // The map runs in ascending order of serial. A character that is no longer owned, or that has
    // no data record, is skipped.
    for (const auto& [serial, old] : atEntry) {
        const EquipmentRecord* current = game.inventory.FindCharacter(serial);
        if (!current)
            continue;
        const std::optional<size_t> slots = SavedPartCount(game, current->characterId);
        if (!slots)
            continue;
        if (FirstPartsDiffer(current->parts, old.parts, *slots) || current->accessories != old.accessories)
            saves.push_back(OutfitSave(*current, *slots));
    }

    if (now.caddieSerial != before.caddieSerial)
        saves.push_back(MakeSave(SaveKind::Caddie, now.caddieSerial));
    if (now.items != before.items)
        saves.push_back(MakeSave(SaveKind::BagItems, now.items));
    // Both ids share one request, so a change of either sends both.
    if (now.ballId != before.ballId || now.clubSetId != before.clubSetId)
        saves.push_back(MakeSave(SaveKind::BallAndClubs, now.ballId, now.clubSetId));
    if (now.skins != before.skins) {
        MarkWornSkins(game.inventory, now.skins);
        saves.push_back(MakeSave(SaveKind::Skins, now.skins));
    }
    return saves;
}

std::optional<EquipmentSave> PlanWornPartSave(CGameInfo& game)
{
    EquipmentRecord& record = EnsureCurrentCharacterRecord(game);
    const std::optional<size_t> slots = SavedPartCount(game, record.characterId);
    const CharacterEquip& equip = game.GetCurrentEquip();
    // The outfit must belong to the record's character, or its parts would be saved to another
    // one. Accessories are not compared here.
    if (!slots || equip.characterId != record.characterId || !FirstPartsDiffer(equip.parts, record.parts, *slots))
        return std::nullopt;
    // The worn parts go into a copy, so the stored record stays as it was.
    EquipmentRecord saved = record;
    std::copy_n(equip.parts.begin(), *slots, saved.parts.begin());
    return OutfitSave(saved, *slots);
}
