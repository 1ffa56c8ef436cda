// A table of values by the names that they carry, regardless of ASCII case, kept in one small array: a name costs no
// allocation of its own, and a look-up compares a stored hash before it reads any name. It suits the indexes of tens of
// thousands of names that content is looked up in. The values are small (a pointer, a view) and point to where the
// names live, for as long as the table is used; an empty value marks a free slot.
//
//     struct NameOfEntry {
//         std::string_view operator()(const Entry* entry) const { return entry->name; }
//     };
//     NoCaseNameTable<const Entry*, NameOfEntry> byName;
#pragma once

#include "base/name_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

template <class Value, class NameOf>
class NoCaseNameTable {
public:
    size_t Size() const { return m_count; }

    /// Room for that many names, so that adding them rebuilds nothing.
    void Reserve(size_t names)
    {
        if (names * 2 > m_slots.size())
            Rebuild(std::bit_ceil(names * 2));
    }

    void Clear()
    {
        m_slots = {};
        m_mask = 0;
        m_count = 0;
    }

    /// False, and nothing changes, when its name is there already.
    bool TryEmplace(Value value) { return TryEmplace(value, HashOf(NameOf()(value))); }
    /// Null when the name is not there.
    const Value* Find(std::string_view name) const { return Find(name, HashOf(name)); }

    // The same with the name's hash, for a caller that adds many names at once: see ForEachAhead.

    static uint32_t HashOf(std::string_view name)
    {
        const uint64_t hash = NoCaseHash()(name);
        return static_cast<uint32_t>(hash ^ hash >> 32);
    }

    bool TryEmplace(Value value, uint32_t hash)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Rebuild(std::max<size_t>(kLeastSlots, m_slots.size() * 2));
        Slot& slot = SlotFor(m_slots, NameOf()(value), hash);
        if (slot.value != Value{})
            return false;
        slot = {hash, value};
        ++m_count;
        return true;
    }

    const Value* Find(std::string_view name, uint32_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = SlotFor(m_slots, name, hash);
        return slot.value != Value{} ? &slot.value : nullptr;
    }

    /// Calls `visit(i, hash)` for the names `nameAt(0)` to `nameAt(count - 1)` in turn. The slots of a large table lie
    /// all over memory, so the slot of each name is asked for some names ahead of its visit, and far less time is spent
    /// waiting. Reserve room first: the slots must not move meanwhile.
    template <class NameAt, class Visit>
    void ForEachAhead(size_t count, NameAt nameAt, Visit visit) const
    {
        constexpr size_t kAhead = 8;
        std::array<uint32_t, kAhead> hashes{};
        const auto ask = [&](size_t i) {
            hashes[i % kAhead] = HashOf(nameAt(i));
            __builtin_prefetch(m_slots.data() + (hashes[i % kAhead] & m_mask));
        };
        for (size_t i = 0; i < std::min(count, kAhead); ++i)
            ask(i);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t hash = hashes[i % kAhead];
            if (i + kAhead < count)
                ask(i + kAhead);
            visit(i, hash);
        }
    }

private:
    static constexpr size_t kLeastSlots = 16;

    struct Slot {
        uint32_t hash = 0;
        Value value{};
    };

    /// The name's slot, or the free one where it would go. At most half the slots are used, so there is one.
    template <class Slots>
    static auto& SlotFor(Slots& slots, std::string_view name, uint32_t hash)
    {
        const size_t mask = slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            auto& slot = slots[at];
            if (slot.value == Value{} || (slot.hash == hash && EqualsNoCase(NameOf()(slot.value), name)))
                return slot;
        }
    }

    void Rebuild(size_t slots)
    {
        std::vector<Slot> old(slots);
        old.swap(m_slots);
        m_mask = slots - 1;
        for (const Slot& moved : old) {
            if (moved.value == Value{})
                continue;
            size_t at = moved.hash & m_mask;
            while (m_slots[at].value != Value{})
                at = (at + 1) & m_mask;
            m_slots[at] = moved;
        }
    }

    std::vector<Slot> m_slots; ///< a power of two of them, or none
    size_t m_mask = 0;         ///< of a slot's place: their number less one, or 0 with none
    size_t m_count = 0;
};
