// Hash containers keyed by a name, which can be searched with a string_view without building a string.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Names are compared byte for byte; fold their case first where it must not count.
template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;
