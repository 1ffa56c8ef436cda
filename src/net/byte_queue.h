// A bounded first-in, first-out queue of bytes that always lie in one piece.
#pragma once

#include "base/bytes.h"

#include <algorithm>
#include <memory>

/// Taking from the front moves nothing. The store is twice the capacity, so the bytes slide back to its start only once
/// for every capacity's worth that has passed through. It is not filled when it is made: the system gives it memory
/// only as far as bytes have come.
class ByteQueue {
public:
    explicit ByteQueue(size_t capacity)
        : m_capacity(capacity), m_store(std::make_unique_for_overwrite<uint8_t[]>(2 * capacity))
    {
    }

    size_t Size() const { return m_end - m_begin; }
    ByteSpan Front() const { return {m_store.get() + m_begin, Size()}; }

    void Pop(size_t count)
    {
        m_begin += count;
        if (m_begin == m_end)
            Clear();
    }

    /// All the room that is left. Fill its start, then `Push` that many bytes.
    std::span<uint8_t> Room()
    {
        if (m_begin > m_capacity) {
            std::copy(m_store.get() + m_begin, m_store.get() + m_end, m_store.get());
            m_end -= m_begin;
            m_begin = 0;
        }
        return {m_store.get() + m_end, m_capacity - Size()};
    }

    void Push(size_t count) { m_end += count; }
    void Clear() { m_begin = m_end = 0; }

private:
    size_t m_capacity;
    std::unique_ptr<uint8_t[]> m_store;
    size_t m_begin = 0;
    size_t m_end = 0;
};
