/*
 * Builds one map from item id to icon out of many data tables, each paired with its image pack.
 * Fill runs FillFrom once per table, and Find then answers from the map without touching tables or
 * manager. The map holds plain pointers and frees no image.
 */
#include "screens/item_icons.h"

#include "gamedata/tables/game_data_tables.h"
#include "ui/manager.h"

namespace {

/// The id bits of a character's default parts and of their variants, which are worn but never listed.
constexpr ItemTypeId kUnlistedPartBits = 0x600;

template <class Record>
bool IsListed(const Record& record)
{
    // Either bit, 0x200 or 0x400, is enough to hide a part. Records of the other tables are not
    // tested, so these bits in their ids mean nothing here.
    if constexpr (std::is_same_v<Record, PartData>)
        return (record.id & kUnlistedPartBits) == 0;
    return true;
}

} // namespace

template <class Record>
void ItemIconMap::FillFrom(const CGameDataTables& tables, const FrManager& manager, std::string_view pack)
{
    for (const Record& record : tables.Table<Record>()) {
        if (!IsListed(record))
            continue;
        // A missing image is not entered, so Find gives null for it and Size counts only items
        // with icons.
        if (const VDib* icon = manager.GetImage(pack, record.icon.View()))
            m_icons[record.id] = icon;
    }
}

void ItemIconMap::Fill(const CGameDataTables& tables, const FrManager& manager)
{
    // Filling again must not leave icons of the earlier tables. All tables share one map, so an id
    // that came twice would keep the later icon.
    m_icons.clear();
    FillFrom<CharacterData>(tables, manager, "ITEMS");
    FillFrom<CaddieData>(tables, manager, "ITEMS");
    FillFrom<CaddieItemData>(tables, manager, "ITEMS");
    FillFrom<ClubSetData>(tables, manager, "ITEMS");
    FillFrom<BallData>(tables, manager, "ITEMS");
    FillFrom<ItemData>(tables, manager, "ITEMS");
    FillFrom<PartData>(tables, manager, "ITEMS_FASHION");
    FillFrom<SetItemData>(tables, manager, "ITEMS_FASHION");
    FillFrom<SkinData>(tables, manager, "SKINS");
    FillFrom<HairStyleData>(tables, manager, "HAIRS");
    FillFrom<AuxPartData>(tables, manager, "AUXPART");
    FillFrom<QuestDropData>(tables, manager, "QUESTDROP");
    FillFrom<QuestData>(tables, manager, "QUEST");
}

const VDib* ItemIconMap::Find(ItemTypeId id) const
{
    const auto found = m_icons.find(id);
    return found != m_icons.end() ? found->second : nullptr;
}
