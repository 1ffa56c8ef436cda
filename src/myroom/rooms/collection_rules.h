// The rules of the collection over the caddies, trophies and quests: which cells and rows each category lists, who
// rests, which medal a click hits, and which quests are ready to be turned into their reward.
#pragma once

#include "gamedata/records/user_record.h"
#include "gamedata/state/inventory.h"

#include <optional>
#include <vector>

class CGameDataTables;
struct CaddieData;

enum class CollectionCategory { Characters, Caddies, ClubSets, Trophies, Quests };
CollectionCategory CollectionCategoryOf(std::string_view entryText);

enum class TrophyKind { Special, Medals };
TrophyKind TrophyKindOf(std::string_view subCategoryText);

/// The caddies of the tables that are or were for sale, in id order.
std::vector<const CaddieData*> ListedCaddies(const CGameDataTables& tables);

/// A contract caddie without days left and without a costume, who must be hired again before going out.
bool IsOnVacation(const OwnedCaddieRecord& caddie, const CGameDataTables& tables);
/// What stands for an owned caddie in the preview and the stats: its costume, or the caddie.
ItemTypeId ChosenCaddieOf(const OwnedCaddieRecord& caddie);
/// The caddie whom a caddie id or a costume stands for.
ItemTypeId CaddieIdOf(ItemTypeId caddieOrCostume);
/// The first owned caddie of that caddie id.
const OwnedCaddieRecord* FindOwnedCaddie(const Inventory& inventory, ItemTypeId caddieId);

/// The match classes with any medal, from 10 down to 0.
std::vector<size_t> MedalRows(const TrophyTable& trophies);
/// What stands for one medal of a class in the preview.
ItemTypeId MedalTrophyId(size_t matchClass, size_t medal);
/// The medal under a pointer at `x` from the row's left edge, if any.
std::optional<size_t> MedalAt(float x);

/// The quests that the list shows, in order, each with its flag of enough drops set. The first quest whose record or
/// required drop the tables lack ends the list; `complete` tells whether all were listed.
struct QuestRows {
    std::vector<OwnedQuest*> quests;
    bool complete = true;
};
QuestRows ListQuests(Inventory& inventory, const CGameDataTables& tables);
/// The quest is finished and its drops collected, so that its reward can be had.
bool IsQuestReady(const OwnedQuest& quest);
/// How many of the quest's drop the player has collected.
int CollectedDrops(const Inventory& inventory, const QuestData& quest);
