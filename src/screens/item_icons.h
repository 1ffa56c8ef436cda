// The icon of every item, looked up once when a screen loads; every item list of the shop and my room draws from it.
#pragma once

#include "gamedata/basics/item_id.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>

class CGameDataTables;
class FrManager;
class VDib;

class ItemIconMap {
public:
    /// Each record's icon from the image pack of its table. A record whose image is missing has no icon, and neither
    /// have the default and variant parts.
    void Fill(const CGameDataTables& tables, const FrManager& manager);

    /// Null for an item without an icon.
    const VDib* Find(ItemTypeId id) const;
    size_t Size() const { return m_icons.size(); }

private:
    template <class Record>
    void FillFrom(const CGameDataTables& tables, const FrManager& manager, std::string_view pack);

    std::unordered_map<ItemTypeId, const VDib*> m_icons;
};
