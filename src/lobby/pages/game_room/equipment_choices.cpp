/*
 * Lists what the user owns of one kind and finds the current choice in that list, so that a
 * stepper can ask for the entry before or after it. List and position are fixed when an
 * EquipmentChoices is built, so a change to the inventory or to the choice needs a new object.
 * Storing a choice through GetOwnChoice and sending it are separate steps, both left to the
 * caller.
 */
#include "lobby/pages/game_room/equipment_choices.h"

#include "gamedata/game_info.h"
#include "net/packet_writer.h"

#include <algorithm>

namespace {

std::vector<uint32_t> SerialsOf(const auto& records, std::vector<uint32_t> first = {})
{
    for (const auto& entry : records)
        first.push_back(entry.first);
    return first;
}

std::vector<uint32_t> DistinctIdsOf(const OwnedItemList& records)
{
    std::vector<uint32_t> ids;
    for (const OwnedItemRecord& record : records) {
        // Keeps the first of each id. With 5, 5, 8 left as it is, a step on from 5 would find the
        // first 5 again and never reach 8.
        if (std::find(ids.begin(), ids.end(), record.itemId) == ids.end())
            ids.push_back(record.itemId);
    }
    return ids;
}

std::vector<uint32_t> ListOwned(const CGameInfo& game, RoomEquipment kind)
{
    constexpr uint32_t kNoCaddie = 0;
    const Inventory& inventory = game.inventory;
    switch (kind) {
    case RoomEquipment::Character: return SerialsOf(inventory.characters);
    case RoomEquipment::Caddie: return SerialsOf(inventory.caddies, {kNoCaddie});
    case RoomEquipment::ClubSet: return DistinctIdsOf(inventory.clubSets);
    case RoomEquipment::Ball: return DistinctIdsOf(inventory.balls);
    default: return {};
    }
}

} // namespace

uint32_t& GetOwnChoice(CGameInfo& game, RoomEquipment kind)
{
    SelectionBlock& selection = game.user.selection;
    switch (kind) {
    case RoomEquipment::Caddie: return selection.caddieSerial;
    case RoomEquipment::ClubSet: return selection.clubSetId;
    case RoomEquipment::Ball: return selection.ballId;
    default: return selection.characterSerial;
    }
}

void SendEquipmentChoice(RoomEquipment kind, uint32_t choice)
{
    CPacketWriter packet(ToGame::ChangeRoomEquipment);
    WriteFields(packet, kind, choice);
    SendPacket(packet);
}

EquipmentChoices::EquipmentChoices(CGameInfo& game, RoomEquipment kind) : m_choices(ListOwned(game, kind))
{
    // A choice that is not in the list gives end(), so m_current becomes the size of the list.
    m_current = static_cast<size_t>(std::find(m_choices.begin(), m_choices.end(), GetOwnChoice(game, kind)) -
                                    m_choices.begin());
}

// With three choices and m_current at 3, -1 gives the third and +1 nothing. An empty list gives
// nothing either way.
std::optional<uint32_t> EquipmentChoices::Neighbour(int step) const
{
    if (step < 0)
        return m_current > 0 ? std::optional(m_choices[m_current - 1]) : std::nullopt;
    return m_current + 1 < m_choices.size() ? std::optional(m_choices[m_current + 1]) : std::nullopt;
}
