// The global packets that change what the user owns.
#include "client/packets/global_handlers.h"
#include "gamedata/game_info.h"
#include "task/messages/actor_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <algorithm>

namespace {

// Clears the part by item id on every character that wears it. The bounds check keeps a slot
// number beyond the accessories from being used as an index.
void TakeOffAuxPart(Inventory& inventory, ItemTypeId auxPart)
{
    const size_t slot = AuxPartSlotOf(auxPart);
    for (auto& [serial, character] : inventory.characters) {
        if (slot < character.accessories.size() && character.accessories[slot] == auxPart)
            character.accessories[slot] = 0;
    }
}

// Called by OnItemCounts once a count has reached zero. The record is erased here, so a pointer to
// it must not be used afterwards.
void OnUsedUp(CGameInfo& game, const ItemCountUpdate& update)
{
    const ItemType type = ItemTypeOf(update.itemId);
    // A quest drop keeps its record at count zero and leaves before the removal below; only an
    // open My Room is told to refill its collection.
    if (type == ItemType::QuestDrop) {
        if (IsCurrentTask(kMyRoomTask))
            Send<kMyRoomRefillCollectionMessage>(kMyRoomActor);
        return;
    }

    // Matching by serial removes just this stack and leaves others with the same item id alone.
    game.inventory.ListOf(type)->remove_if([&](const OwnedItemRecord& item) { return item.serial == update.serial; });
    if (type == ItemType::Ball)
        game.user.selection.ballId = kDefaultBallId;
    else if (type == ItemType::AuxPart)
        TakeOffAuxPart(game.inventory, update.itemId);
}

// The types whose count OnItemCounts may change. Updates for other types are skipped there without
// a lookup.
bool HasCount(ItemType type)
{
    return type == ItemType::Ball || type == ItemType::Item || type == ItemType::AuxPart || type == ItemType::QuestDrop;
}

// Builds a new record without looking for one with the same serial; AddToStack does that search
// first.
void AddNew(Inventory& inventory, const GrantRecord& grant, int count)
{
    OwnedItemRecord item;
    item.serial = grant.serial;
    item.itemId = grant.itemId;
    item.SetCount(count);
    inventory.AddItem(item);
}

// The serial identifies the stack. If it holds 30 and the grant brings 10, the count becomes 40;
// if no record has that serial, a new one starts at 10.
void AddToStack(Inventory& inventory, const GrantRecord& grant, int count)
{
    if (OwnedItemRecord* owned = inventory.FindItemBySerial(ItemTypeOf(grant.itemId), grant.serial))
        owned->SetCount(owned->Count() + count);
    else
        AddNew(inventory, grant, count);
}

void GrantCharacter(CGameInfo& game, const GrantRecord& grant)
{
    EquipmentRecord character;
    character.characterId = grant.itemId;
    character.serial = grant.serial;
    // The grant carries just an id and a serial, so the parts the character wears come from the
    // data tables.
    game.GetDataTables().GetDefaultParts(grant.itemId, character.parts);
    game.AddOwnedCharacter(character);
}

void GrantCaddie(CGameInfo& game, const GrantRecord& grant)
{
    OwnedCaddieRecord caddie;
    caddie.caddieId = grant.itemId;
    caddie.serial = grant.serial;
    game.AddOwnedRecord(caddie);
}

// The type encoded in the item id decides how a grant is stored. Types without a case are ignored.
void Grant(CGameInfo& game, const GrantRecord& grant)
{
    const CGameDataTables& tables = game.GetDataTables();
    switch (ItemTypeOf(grant.itemId)) {
    case ItemType::Character: GrantCharacter(game, grant); break;
    case ItemType::Caddie: GrantCaddie(game, grant); break;
    case ItemType::Part:
    // Parts and club sets are stored with count 0, as they are not among the types that HasCount
    // accepts.
    case ItemType::ClubSet: AddNew(game.inventory, grant, 0); break;
    case ItemType::Ball:
        // The pack size comes from the table, so a ball the tables do not know is not added at
        // all.
        if (const BallData* ball = tables.FindBall(grant.itemId))
            AddToStack(game.inventory, grant, ball->packSize);
        break;
    case ItemType::Item:
        // An item that is not counted gets its own record with count 1. A counted one grows by its
        // pack size, but at least by 1: a pack size of 0 still adds one.
        if (!IsCountedItem(grant.itemId))
            AddNew(game.inventory, grant, 1);
        else if (const ItemData* item = tables.FindItem(grant.itemId))
            AddToStack(game.inventory, grant, std::max<int>(item->packSize, 1));
        break;
    case ItemType::QuestDrop:
        if (tables.FindQuestDrop(grant.itemId))
            AddToStack(game.inventory, grant, 1);
        break;
    default: break;
    }
}

} // namespace

void GlobalPacket::OnCaddieGranted(CGameInfo& game, CPacketReader& packet)
{
    // The leading flag tells whether a caddie record follows.
    if (!packet.ReadBool())
        return;
    const auto caddie = OwnedCaddieRecord::Read(packet);
    if (packet.Failed())
        return;
    game.AddOwnedRecord(caddie);
    // The new caddie becomes the selected one at once. The selection holds the serial, by which
    // OnOwnStats finds the caddie to train.
    game.user.selection.caddieSerial = caddie.serial;
}

void GlobalPacket::OnItemCounts(CGameInfo& game, CPacketReader& packet)
{
    for (const ItemCountUpdate& update : ReadRecords<ItemCountUpdate>(packet, packet.ReadU8())) {
        const ItemType type = ItemTypeOf(update.itemId);
        OwnedItemRecord* owned = HasCount(type) ? game.inventory.FindItemBySerial(type, update.serial) : nullptr;
        if (!owned)
            continue;
        owned->SetCount(update.count);
        // The count is already 0 when OnUsedUp runs, which is what a quest drop's remaining record
        // relies on.
        if (update.count == 0)
            OnUsedUp(game, update);
    }
}

void GlobalPacket::OnItemsGranted(CGameInfo& game, CPacketReader& packet)
{
    for (const GrantRecord& grant : ReadRecords<GrantRecord>(packet, packet.ReadU16()))
        Grant(game, grant);
}

void GlobalPacket::OnItemsAdded(CGameInfo& game, CPacketReader& packet)
{
    // These records arrive complete with their counts, so neither the data tables nor the stacking
    // of Grant is involved.
    for (const OwnedItemRecord& item : ReadRecords<OwnedItemRecord>(packet, packet.ReadU8()))
        game.inventory.AddItem(item);
}

void GlobalPacket::OnSpecialTrophies(CGameInfo& game, CPacketReader& packet)
{
    // One byte precedes the count and is not used; without the skip it would be taken for the
    // count.
    packet.Skip(1);
    for (const SpecialTrophyEntry& trophy : ReadRecords<SpecialTrophyEntry>(packet, packet.ReadU8()))
        game.inventory.specialTrophies.push_back(trophy);
}
