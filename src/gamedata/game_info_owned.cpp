// The game state's rules about what the user owns and has chosen.
#include "gamedata/game_info.h"

#include <algorithm>

// Stores what the user owns and turns their selection into the character on the screens.
// Characters and caddies have to be added before SetSelection, which looks them up by serial. An
// outfit is checked at any level when it is stored, but against the user's level when
// WearCharacter puts it on, so user.stats must be filled by then.
void CGameInfo::AddOwnedCharacter(EquipmentRecord record)
{
    CharacterEquip equip;
    if (!equip.SetOrReset(record, CharacterEquip::kAnyLevel))
        record.parts = equip.parts;
    inventory.characters.emplace(record.serial, record);
}

void CGameInfo::AddOwnedRecord(const OwnedCaddieRecord& record)
{
    inventory.caddies.emplace(record.serial, record);
}

void CGameInfo::SetSelection(const SelectionBlock& selection)
{
    user.selection = selection;
    SelectCurrentCharacter();

    uint32_t& caddie = user.selection.caddieSerial;
    // With no caddies yet there is no replacement to take, so the serial stays as sent; a serial
    // of 0 is left alone too.
    if (caddie != 0 && !inventory.caddies.empty() && !inventory.FindCaddie(caddie))
        caddie = inventory.caddies.begin()->first;
}

void CGameInfo::SortLists()
{
    for (OwnedItemList* list : {&inventory.parts, &inventory.clubSets, &inventory.balls, &inventory.items,
                                &inventory.caddieItems, &inventory.setItems})
        list->sort([](const OwnedItemRecord& a, const OwnedItemRecord& b) { return a.itemId < b.itemId; });
}

bool CGameInfo::HasQuestItems(ItemTypeId questId) const
{
    const QuestData* quest = m_tables.FindQuest(questId);
    if (!quest)
        return false;
    for (size_t i = 0; i < QuestData::kRequirements; ++i) {
        const auto suffices = [&](const OwnedItemRecord& drop) {
            // A single record must hold the whole count: records of 3 and 2 do not meet a demand
            // for 5.
            return drop.itemId == quest->requiredItems[i] && drop.Count() >= quest->requiredCounts[i];
        };
        if (quest->requiredItems[i] != 0 && std::ranges::none_of(inventory.questDrops, suffices))
            return false;
    }
    return true;
}

void CGameInfo::SelectCurrentCharacter()
{
    if (EquipmentRecord* owned = inventory.FindCharacter(user.selection.characterSerial)) {
        WearCharacter(*owned);
        return;
    }
    // The starter is a local record: it is shown but does not enter the inventory.
    EquipmentRecord starter;
    starter.characterId = user.info.StartingCharacterId();
    m_tables.GetDefaultParts(starter.characterId, starter.parts);
    WearCharacter(starter);
}

void CGameInfo::SetCurrentCharacter(EquipmentRecord record)
{
    WearCharacter(record);
}

bool CGameInfo::SetCurrentCharacterById(ItemTypeId characterId)
{
    if (!m_currentEquip.SetDefault(characterId))
        return false;
    // Cleared only after success, so an unknown id leaves both outfit and accessories as they
    // were.
    m_currentAuxParts = {};
    return true;
}

void CGameInfo::WearCharacter(EquipmentRecord& record)
{
    m_currentEquip.SetOrReset(record, user.stats.level);
    m_currentAuxParts = record.accessories;
}

void CGameInfo::RenewCaddieContract(uint32_t serial, uint32_t zelLeft)
{
    constexpr uint8_t kContractDays = 30;

    if (OwnedCaddieRecord* caddie = inventory.FindCaddie(serial))
        caddie->SetContractDaysLeft(kContractDays);
    // Applied even if the serial is unknown. With 5000 Zel, a zelLeft of 4200 gives 4200, and 6000
    // leaves 5000.
    user.stats.zel = std::min(user.stats.zel, zelLeft);
}
