// The rows of one receiver, which tie a control path and an event to a function. They come in numbered tables, one
// for each class or page that contributes, and are indexed so that a look-up costs the same however many there are.
#pragma once

#include "ui/events/event.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct FrEventMapEntry {
    int table = 0;
    std::function<bool(const FrEventArg&)> handler;
};

class FrEventMap {
public:
    /// Starts a table whose rows hide those of all earlier tables.
    int BeginTable() { return ++m_tableCount; }

    /// An empty path matches every control. Of two equal rows in one table the first holds.
    void Add(std::string path, FrEvent event, FrEventMapEntry entry);

    /// The row of the latest table that has one; within a table a named row wins over a catch-all. Ignores case.
    const FrEventMapEntry* FindEntry(std::string_view path, FrEvent event) const;

private:
    template <class Text>
    struct Key {
        Text path;
        FrEvent event;
        operator Key<std::string_view>() const { return {path, event}; }
    };
    using KeyView = Key<std::string_view>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(KeyView key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const;
    };

    const FrEventMapEntry* FindExact(KeyView key) const;

    std::unordered_map<Key<std::string>, FrEventMapEntry, KeyHash, KeyEqual> m_rows;
    int m_tableCount = 0;
};
