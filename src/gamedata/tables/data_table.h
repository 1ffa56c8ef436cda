// One static table: records by id.
#pragma once

#include "gamedata/basics/item_id.h"

#include <algorithm>
#include <vector>

/// Iterates in ascending id order. Pointers to records last until the next Add.
template <class Record>
class DataTable {
public:
    /// The first record of an id wins, be it in the table already or earlier in `records`.
    void Add(std::vector<Record> records)
    {
        records.insert(records.begin(), m_records.begin(), m_records.end());
        SortById(records);
        const auto sameId = [](const Record& a, const Record& b) { return a.id == b.id; };
        records.erase(std::unique(records.begin(), records.end(), sameId), records.end());

        m_records = std::move(records);
        m_ids.clear();
        for (const Record& record : m_records)
            m_ids.push_back(record.id);
    }

    const Record* Find(ItemTypeId id) const
    {
        const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        return at != m_ids.end() && *at == id ? &m_records[static_cast<size_t>(at - m_ids.begin())] : nullptr;
    }

    size_t size() const { return m_records.size(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    /// Stable. Records are large, so their keys are sorted, and then each record is swapped straight to its place.
    static void SortById(std::vector<Record>& records)
    {
        std::vector<std::pair<ItemTypeId, size_t>> keys;
        for (size_t index = 0; index < records.size(); ++index)
            keys.emplace_back(records[index].id, index);
        std::sort(keys.begin(), keys.end());

        std::vector<size_t> place(keys.size());
        for (size_t rank = 0; rank < keys.size(); ++rank)
            place[keys[rank].second] = rank;
        for (size_t index = 0; index < place.size(); ++index) {
            while (place[index] != index) {
                std::swap(records[index], records[place[index]]);
                std::swap(place[index], place[place[index]]);
            }
        }
    }

    std::vector<ItemTypeId> m_ids; ///< Apart from the records, so that a search stays in the cache.
    std::vector<Record> m_records;
};
