// Everything the own user owns. Screens point their list rows at these records, so no container here moves them.
#pragma once

#include "gamedata/records/owned_records.h"

#include <list>
#include <map>
#include <string>

struct QuestData;

using OwnedItemList = std::list<OwnedItemRecord>;

struct OwnedQuest {
    ItemTypeId questId = 0;
    uint32_t state = 0;
    const QuestData* data = nullptr; ///< Null for a quest that the tables lack.
    bool enoughCollected = false;
};

struct Inventory {
    std::map<uint32_t, EquipmentRecord> characters; ///< By serial.
    std::map<uint32_t, OwnedCaddieRecord> caddies;  ///< By serial.
    OwnedItemList parts, clubSets, balls, items, caddieItems, setItems, skins, auxParts, questDrops;
    std::map<ItemTypeId, std::string> titles; ///< Their names.
    std::list<SpecialTrophyEntry> specialTrophies;
    std::list<OwnedQuest> quests;
    std::list<GiftRecord> gifts;

    /// One of the seven parts that the shop offers only to some players.
    static bool IsSpecialPart(ItemTypeId part);

    /// The list that holds things of this type, or null.
    OwnedItemList* ListOf(ItemType type);
    /// Appends the record to the list of its type; false if there is none.
    bool AddItem(const OwnedItemRecord& record);

    /// The first record of that id in the list of its type.
    OwnedItemRecord* FindItem(ItemTypeId itemId);
    OwnedItemRecord* FindItemBySerial(ItemType type, uint32_t serial);
    EquipmentRecord* FindCharacter(uint32_t serial);
    OwnedCaddieRecord* FindCaddie(uint32_t serial);
};
