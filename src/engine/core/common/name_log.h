// Remembers distinct names in the order in which they came, for any thread.
#pragma once

#include "base/name_map.h"

#include <mutex>
#include <unordered_set>
#include <vector>

class NameLog {
public:
    /// True if the name is new. Names can come from other players, so the log stops growing at some point.
    bool Note(std::string_view name)
    {
        const std::lock_guard guard(m_lock);
        if (m_names.size() >= kCapacity || m_known.contains(name))
            return false;
        m_known.emplace(name);
        m_names.emplace_back(name);
        return true;
    }

    std::vector<std::string> Names() const
    {
        const std::lock_guard guard(m_lock);
        return m_names;
    }

    void Clear()
    {
        const std::lock_guard guard(m_lock);
        m_known.clear();
        m_names.clear();
    }

private:
    static constexpr size_t kCapacity = 10000;

    mutable std::mutex m_lock;
    std::unordered_set<std::string, NameHash, std::equal_to<>> m_known;
    std::vector<std::string> m_names;
};
