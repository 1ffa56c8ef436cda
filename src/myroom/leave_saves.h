// What my room saves of the equipment when the player leaves: one request for each part of it that differs from what it
// was when my room opened, in the order in which the server takes them.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/records/user_record.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class CGameInfo;
class CPacketWriter;

enum class SaveKind : uint8_t {
    Outfit = 0,   ///< one character's `EquipmentRecord`
    Caddie = 1,   ///< the chosen caddie's serial
    BagItems = 2, ///< the eight item slots
    BallAndClubs = 3,
    Skins = 4,     ///< the five worn skins
    Character = 5, ///< the chosen character's serial
};

/// One request to save part of the equipment.
struct EquipmentSave {
    SaveKind kind = SaveKind::Outfit;
    Bytes body;

    CPacketWriter ToPacket() const;
};

/// The saves of a leave, in the order character, outfits (by serial), caddie, bag, ball and club set, skins. Before the
/// skins are saved, an owned skin that is not yet worn but now fills its slot is marked worn.
std::vector<EquipmentSave> PlanLeaveSaves(CGameInfo& game, const std::map<uint32_t, EquipmentRecord>& atEntry,
                                          const SelectionBlock& selectionAtEntry);

/// The save of the current outfit, when it differs from the current character's record: before a worn part is
/// refunded. A current character without a record gets a default one.
std::optional<EquipmentSave> PlanWornPartSave(CGameInfo& game);

/// The slots of the character's outfit that are saved: both slot counts of its data record. None without a record.
std::optional<size_t> SavedPartCount(const CGameInfo& game, ItemTypeId characterId);
