// One static table: records by id.
#pragma once

#include "gamedata/item_id.h"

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
        const auto outOfOrder = [](const Record& a, const Record& b) { return a.id >= b.id; };
        if (std::adjacent_find(records.begin(), records.end(), outOfOrder) != records.end())
            records = InIdOrder(records);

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
    /// Records are large, so their keys are sorted and each is copied once.
    static std::vector<Record> InIdOrder(const std::vector<Record>& records)
    {
        std::vector<std::pair<ItemTypeId, size_t>> keys;
        for (size_t index = 0; index < records.size(); ++index)
            keys.emplace_back(records[index].id, index);
        std::sort(keys.begin(), keys.end());

        std::vector<Record> ordered;
        ordered.reserve(keys.size());
        for (const auto& [id, index] : keys)
            if (ordered.empty() || ordered.back().id != id)
                ordered.push_back(records[index]);
        return ordered;
    }

    std::vector<ItemTypeId> m_ids; ///< Apart from the records, so that a search stays in the cache.
    std::vector<Record> m_records;
};
