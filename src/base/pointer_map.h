// A map from pointers to small values (another pointer, an index), kept in one array of slots: a look-up mostly reads
// one slot, where a map of nodes reads a bucket and a node or two. It suits tables of tens of thousands of rows that
// come and go by the hundred, such as the rows of a list by the records they show. A null key marks a free slot, so
// null cannot be a key.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

template <class Key, class Value>
class PointerMap {
public:
    size_t Size() const { return m_count; }

    /// Null when the key is not there. Valid until the map changes.
    Value* Find(const Key* key)
    {
        if (m_count == 0)
            return nullptr;
        Slot& slot = SlotOf(key);
        return slot.key ? &slot.value : nullptr;
    }

    /// Adds the key, or gives it the new value.
    void Set(const Key* key, Value value)
    {
        assert(key);
        if ((m_count + 1) * 4 > m_slots.size() * kFullestQuarters)
            Rebuild(std::max<size_t>(m_slots.size() * 2, kFewestSlots));
        Slot& slot = SlotOf(key);
        if (!slot.key) {
            slot.key = key;
            ++m_count;
        }
        slot.value = value;
    }

    /// False when the key was not there.
    bool Erase(const Key* key)
    {
        if (m_count == 0)
            return false;
        Slot* hole = &SlotOf(key);
        if (!hole->key)
            return false;
        // The slots after it that would be passed over on the way to their own move up, so that no look-up stops early.
        const size_t mask = m_slots.size() - 1;
        for (size_t at = static_cast<size_t>(hole - m_slots.data()), next = (at + 1) & mask; m_slots[next].key;
             next = (next + 1) & mask) {
            const size_t home = HomeOf(m_slots[next].key);
            if (((next - home) & mask) >= ((next - at) & mask)) {
                m_slots[at] = m_slots[next];
                at = next;
                hole = &m_slots[at];
            }
        }
        *hole = {};
        --m_count;
        return true;
    }

    /// Makes room for `count` keys, so that adding up to them moves no slot.
    void Reserve(size_t count)
    {
        size_t slots = std::max<size_t>(m_slots.size(), kFewestSlots);
        while (count * 4 > slots * kFullestQuarters)
            slots *= 2;
        if (slots != m_slots.size())
            Rebuild(slots);
    }

    /// Asks for the key's slot ahead of a look-up or an addition, which then mostly finds it in the cache.
    void Prefetch(const Key* key) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[HomeOf(key)]);
    }

    /// Keeps the room, for about as many keys again.
    void Clear()
    {
        if (m_count != 0)
            std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }

private:
    static constexpr size_t kFewestSlots = 16;
    /// The slots grow before more than this many quarters of them are taken, so that probes stay short.
    static constexpr size_t kFullestQuarters = 3;
    /// 2^64 over the golden ratio: multiplying by it spreads neighbouring addresses over the high bits.
    static constexpr uint64_t kGoldenMultiplier = 0x9E3779B97F4A7C15u;

    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };

    size_t HomeOf(const Key* key) const
    {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((bits * kGoldenMultiplier) >> 32) & (m_slots.size() - 1);
    }

    /// The key's slot, or the free one where it would go.
    Slot& SlotOf(const Key* key)
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = HomeOf(key);
        while (m_slots[at].key && m_slots[at].key != key)
            at = (at + 1) & mask;
        return m_slots[at];
    }

    void Rebuild(size_t slots)
    {
        assert(std::has_single_bit(slots));
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
        for (const Slot& slot : old)
            if (slot.key)
                SlotOf(slot.key) = slot;
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
