// Hash maps from names to values that are searched with a `string_view`, without making a string.
#pragma once

#include "base/text.h"

#include <unordered_map>

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const
    {
        uint64_t hash = 0xCBF29CE484222325; // FNV-1a
        for (const char c : name)
            hash = (hash ^ static_cast<uint8_t>(ToLowerAscii(c))) * 0x100000001B3;
        return hash;
    }
};

struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

template <class Value>
using NoCaseNameMap = std::unordered_map<std::string, Value, NoCaseHash, NoCaseEqual>;

/// The value under `key` in any map, or null.
template <class Map, class Key>
auto* FindValue(Map& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// The bucket of a name in a table of `mask + 1` buckets. It looks at the ends and the length only, so it serves where
/// the order of buckets can be seen; for plain look-up use `NameMap`.
constexpr uint32_t NameHashIndex(std::string_view name, uint32_t mask)
{
    if (name.empty())
        return 0;
    return ((name.front() & 0x2A) | (name.back() & 0x15) | static_cast<uint32_t>(name.size()) << 6) & mask;
}
