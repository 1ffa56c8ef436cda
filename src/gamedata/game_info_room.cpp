// The game state's rules about the players of the room.
#include "gamedata/game_info.h"

#include "gamedata/find.h"

namespace {

// Ties users to the room's slots and puts together the own player's record. AssignPlayerSlot fills
// room.slotOfUser, and the look-ups go through that map; offline, GetSlotOfUser answers with the
// turn slot that the caller passes in. CopyRoomPlayerInfo draws on the selection, the inventory
// and the tables, so these must be filled first. ResetRoom and ResetRoomSlots each forget a
// different part of the room, and ClearRoom forgets it all.
constexpr float kPercent = 0.01f;

uint16_t PercentOf(const AuxPartData& accessory, AuxBonusKind kind)
{
    switch (kind) {
    case AuxBonusKind::ItemDrop: return accessory.itemDropPercent;
    case AuxBonusKind::ComboGauge: return accessory.comboGaugePercent;
    case AuxBonusKind::Zel: return accessory.zelPercent;
    // Zero means no effect: GetAuxPartBonus skips it, as multiplying by it would wipe out the
    // whole bonus.
    default: return 0;
    }
}

} // namespace

void CGameInfo::AssignPlayerSlot(UserNumber userNumber, bool online)
{
    // The map's size serves as the next free slot. That holds only while entries are dropped all
    // together, as in ResetRoom; removing a single user could hand out a slot still in use.
    const size_t slot = room.slotOfUser.size();
    if (room.slotOfUser.contains(userNumber) || slot >= kMaxRoomPlayers)
        return;
    if (userNumber == user.info.userNumber && IsTournamentMode(round.mode) && online)
        room.slots[0].info = user.info;
    room.slotOfUser[userNumber] = static_cast<uint8_t>(slot);
}

uint8_t CGameInfo::GetSlotOfUser(UserNumber userNumber, uint8_t turnSlot, bool online) const
{
    if (userNumber == kNoUser || !online)
        return turnSlot;
    const uint8_t* slot = FindValue(room.slotOfUser, userNumber);
    return slot ? *slot : kNoPlayerSlot;
}

uint8_t CGameInfo::GetLocalPlayerSlot(uint8_t turnSlot, bool online) const
{
    // A thirty-player round holds the own player in its one record and in the room's first slot; the room's map
    // leads to the own card among everybody's.
    if (!IsObserver() && IsTournamentMode(round.mode) && online)
        return FindValue(room.slotOfUser, user.info.userNumber) ? 0 : kNoPlayerSlot;
    if (!IsObserver())
        return GetSlotOfUser(user.info.userNumber, turnSlot, online);
    if (IsTournamentMode(round.mode))
        return GetSlotOfUser(user.info.observedUserNumber, turnSlot, online);
    // Outside the thirty-player modes an observer watches whoever has the turn.
    return turnSlot;
}

void CGameInfo::CopyRoomPlayerInfo()
{
    UserInfoRecord& player = room.slots[0];
    player.info = user.info;
    player.stats = user.stats;
    player.selection = user.selection;

    const EquipmentRecord* character = inventory.FindCharacter(user.selection.characterSerial);
    // An empty record replaces a missing character, so that nothing of the slot's earlier content
    // remains.
    player.character = character ? *character : EquipmentRecord();

    const OwnedCaddieRecord* caddie = inventory.FindCaddie(user.selection.caddieSerial);
    player.caddie = caddie ? *caddie : OwnedCaddieRecord();
    // Has to follow the copies of the stats and the caddie, since it compares the two within the
    // player's record.
    DropUnavailableCaddie(player);

    const ClubSetData* chosen = m_tables.FindClubSet(user.selection.clubSetId);
    const bool outranked = chosen && chosen->RequiredLevel() > user.stats.level;
    // At level 12 a club set that needs level 20 is exchanged for the default one. That one must
    // be owned as well, or the player's club set stays empty.
    const ItemTypeId clubSetId = outranked ? kDefaultClubSetId : user.selection.clubSetId;
    player.clubSet = {};
    if (const OwnedItemRecord* clubSet = FindBy(inventory.clubSets, &OwnedItemRecord::itemId, clubSetId)) {
        player.clubSet.serial = clubSet->serial;
        player.clubSet.clubSetId = clubSet->itemId;
        player.clubSet.upgrades = clubSet->values;
    }
}

bool CGameInfo::DropUnavailableCaddie(UserInfoRecord& player) const
{
    const CaddieData* caddie = m_tables.FindCaddie(player.caddie.caddieId);
    if (!caddie || (caddie->RequiredLevel() <= player.stats.level && !player.caddie.IsResting(*caddie)))
        return false;
    // Only the id in this copy is cleared; the inventory and the selection keep the caddie.
    player.caddie.caddieId = 0;
    return true;
}

bool CGameInfo::IsPlayerInRoom(UserNumber userNumber) const
{
    if (!IsTournamentMode(round.mode))
        return false;
    const RoomPlayerRecord* player = FindBy(room.players, &RoomPlayerRecord::userNumber, userNumber);
    // Those who left can still be in the list, so finding a record is not enough.
    return player && !player->HasLeft();
}

RoomPlayerRecord* CGameInfo::FindRoomUser(UserNumber userNumber, bool online)
{
    for (const MatchPair& pair : room.guildBattle.pairs)
        if (pair.first == userNumber || pair.second == userNumber) {
            const UserNumber opponent = pair.first == userNumber ? pair.second : pair.first;
            return room.Player(GetSlotOfUser(opponent, kNoPlayerSlot, online));
        }
    return nullptr;
}

RoomPlayerRecord* CGameInfo::FindRoomPlayer(UserNumber userNumber, uint8_t turnSlot)
{
    return userNumber == kNoUser ? room.Player(turnSlot) : room.PlayerOf(userNumber);
}

float CGameInfo::GetAuxPartBonus(size_t slot, AuxBonusKind kind) const
{
    // The neutral start for each kind: 0 for a sum, 1 for a product. A slot out of range returns
    // it unchanged.
    float bonus = kind == AuxBonusKind::Distance ? 0.0f : 1.0f;
    if (slot >= room.slots.size())
        return bonus;

    for (const ItemTypeId id : room.slots[slot].character.accessories) {
        const AuxPartData* accessory = m_tables.FindAuxPart(id);
        if (!accessory)
            continue;
        if (kind == AuxBonusKind::Distance)
            bonus += accessory->distanceBonus;
        else if (const uint16_t percent = PercentOf(*accessory, kind))
            bonus *= percent * kPercent;
    }
    return bonus;
}

size_t CGameInfo::CompactSlotItems(size_t slot)
{
    UserInfoRecord* player = room.Slot(slot);
    if (!player)
        return 0;
    ItemSlots& items = player->selection.items;
    // std::remove keeps the order but leaves old values behind the new end, hence the fill: 5, 0,
    // 7, 0 becomes 5, 7, 0, 0 and counts 2.
    const auto end = std::remove(items.begin(), items.end(), 0u);
    std::fill(end, items.end(), 0u);
    return static_cast<size_t>(end - items.begin());
}

void CGameInfo::ClearRoom()
{
    room = RoomState{};
    // The guild members live in the social state, so replacing the room does not reach them.
    social.guildMembers.clear();
}

void CGameInfo::ResetRoom()
{
    room.results = {};
    // With the map empty, AssignPlayerSlot starts again at slot 0, though the slots' records are
    // still there.
    room.slotOfUser.clear();
}

void CGameInfo::ResetRoomSlots()
{
    // The map of users to slots stays, so rebuilt records can be found under the same slots.
    room.slots = {};
    room.players.clear();
    room.guildBattle.pairs.clear();
    room.guildBattle.ownPair = {};
    social.guildMembers.clear();
}
