/*
 * Answers the collection's questions from the inventory and the game tables, without touching any
 * window. The button texts become enum values that decide which listing function the room calls,
 * and the ids made here for costumes and medals are what the room compares and previews.
 * ListQuests alone writes to the inventory: it stores each quest's data and flag, which
 * IsQuestReady later reads.
 */
#include "myroom/rooms/collection_rules.h"

#include "base/encoding.h"
#include "gamedata/tables/game_data_tables.h"
#include "myroom/rooms/category_text.h"

namespace {

struct CategoryName {
    const char* text;
    CollectionCategory index;
};

constexpr uint32_t kQuestFinished = 1;
constexpr uint8_t kRetiredSaleKind = 20;
constexpr float kFirstMedalX = 130;
constexpr float kMedalWidth = 60;

} // namespace

CollectionCategory CollectionCategoryOf(std::string_view entryText)
{
    static const CategoryName kNames[] = {
        {"캐릭터"_ko, CollectionCategory::Characters}, {"캐디"_ko, CollectionCategory::Caddies},
        {"클럽세트"_ko, CollectionCategory::ClubSets}, {"트로피"_ko, CollectionCategory::Trophies},
        {"퀘스트"_ko, CollectionCategory::Quests},
    };
    // A text that matches no entry, such as an empty one, counts as Characters.
    return MatchCategory(entryText, kNames, CollectionCategory::Characters);
}

TrophyKind TrophyKindOf(std::string_view subCategoryText)
{
    return IsCategoryText(subCategoryText, "스페셜 트로피"_ko) ? TrophyKind::Special : TrophyKind::Medals;
}

std::vector<const CaddieData*> ListedCaddies(const CGameDataTables& tables)
{
    std::vector<const CaddieData*> caddies;
    for (const CaddieData& caddie : tables.Table<CaddieData>()) {
        // The sale kind is only part of the flags, so it is masked out first. Kind 0 is left out
        // of the list.
        const uint8_t kind = caddie.flags & ItemBaseData::kSaleKindMask;
        if (kind != 0 && kind != kRetiredSaleKind)
            caddies.push_back(&caddie);
    }
    return caddies;
}

bool IsOnVacation(const OwnedCaddieRecord& caddie, const CGameDataTables& tables)
{
    const CaddieData* record = tables.FindCaddie(caddie.caddieId);
    // A caddie that the tables lack is not on vacation, and a worn costume keeps a resting one
    // available.
    return record && caddie.IsResting(*record) && caddie.costumeId == 0;
}

ItemTypeId ChosenCaddieOf(const OwnedCaddieRecord& caddie)
{
    return caddie.costumeId ? caddie.costumeId : caddie.caddieId;
}

ItemTypeId CaddieIdOf(ItemTypeId caddieOrCostume)
{
    return ItemTypeOf(caddieOrCostume) == ItemType::CaddieItem ? CaddieOfItem(caddieOrCostume) : caddieOrCostume;
}

const OwnedCaddieRecord* FindOwnedCaddie(const Inventory& inventory, ItemTypeId caddieId)
{
    for (const auto& [serial, caddie] : inventory.caddies) {
        if (caddie.caddieId == caddieId)
            return &caddie;
    }
    return nullptr;
}

std::vector<size_t> MedalRows(const TrophyTable& trophies)
{
    std::vector<size_t> rows;
    // The test comes before the decrement, so the unsigned counter stops at 0 without wrapping.
    // Medals in classes 2 and 7 alone give the rows 7, 2.
    for (size_t kind = TrophyTable::kKinds; kind-- > 0;) {
        const auto& medals = trophies.medals[kind];
        if (medals[0] || medals[1] || medals[2])
            rows.push_back(kind);
    }
    return rows;
}

ItemTypeId MedalTrophyId(size_t matchClass, size_t medal)
{
    // The medal's index goes into the low bits of the class's id, so medal 0 has the same id as
    // the class.
    return TrophyMatchId(static_cast<uint32_t>(matchClass)) | static_cast<uint32_t>(medal);
}

std::optional<size_t> MedalAt(float x)
{
    if (x < kFirstMedalX || x >= kFirstMedalX + kMedalWidth * static_cast<float>(TrophyTable::kMedals))
        return std::nullopt;
    // At x = 200 this is 70 / 60, cut to medal 1, which covers 190 up to but not including 250.
    // The check above keeps negative values out of the cast.
    return static_cast<size_t>((x - kFirstMedalX) / kMedalWidth);
}

int CollectedDrops(const Inventory& inventory, const QuestData& quest)
{
    for (const OwnedItemRecord& drop : inventory.questDrops) {
        // Only the first required item counts, and the first matching record gives the number;
        // further records aren't added.
        if (drop.itemId == quest.requiredItems[0])
            return static_cast<uint16_t>(drop.Count());
    }
    return 0;
}

QuestRows ListQuests(Inventory& inventory, const CGameDataTables& tables)
{
    QuestRows rows;
    for (OwnedQuest& quest : inventory.quests) {
        const QuestData* data = tables.FindQuest(quest.questId);
        if (!data || !tables.FindQuestDrop(data->requiredItems[0])) {
            rows.complete = false;
            break;
        }
        // Quests after a break keep the data and flag they had before, so only the returned ones
        // are up to date.
        quest.data = data;
        quest.enoughCollected = CollectedDrops(inventory, *data) >= data->requiredCounts[0];
        rows.quests.push_back(&quest);
    }
    return rows;
}

bool IsQuestReady(const OwnedQuest& quest)
{
    return quest.state == kQuestFinished && quest.enoughCollected && quest.data;
}
