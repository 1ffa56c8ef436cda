// A bounded first-in, first-out queue of bytes that always lie in one piece.
#pragma once

#include "base/bytes.h"

#include <algorithm>

/// Taking from the front moves nothing. The store is twice the capacity, so the bytes slide back to its start only once
/// for every capacity's worth that has passed through.
class ByteQueue {
public:
    explicit ByteQueue(size_t capacity) : m_store(2 * capacity) {}

    size_t Size() const { return m_end - m_begin; }
    ByteSpan Front() const { return ByteSpan(m_store).subspan(m_begin, Size()); }

    void Pop(size_t count)
    {
        m_begin += count;
        if (m_begin == m_end)
            Clear();
    }

    /// All the room that is left. Fill its start, then `Push` that many bytes.
    std::span<uint8_t> Room()
    {
        const size_t capacity = m_store.size() / 2;
        if (m_begin > capacity) {
            std::copy(m_store.begin() + m_begin, m_store.begin() + m_end, m_store.begin());
            m_end -= m_begin;
            m_begin = 0;
        }
        return std::span(m_store).subspan(m_end, capacity - Size());
    }

    void Push(size_t count) { m_end += count; }
    void Clear() { m_begin = m_end = 0; }

private:
    Bytes m_store;
    size_t m_begin = 0;
    size_t m_end = 0;
};
