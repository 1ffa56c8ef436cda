// An array of fixed size whose copies all see the same elements. Copies of a model share their geometry and keys
// through it, and the data lives as long as its last user.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

template <typename T>
class SharedArray {
public:
    SharedArray() = default;
    explicit SharedArray(size_t size, const T& value = T())
        : m_items(size ? std::make_shared<T[]>(size, value) : nullptr), m_size(size)
    {
    }
    explicit SharedArray(std::span<const T> items) : SharedArray(items.size())
    {
        std::copy(items.begin(), items.end(), begin());
    }

    /// The same values in an array that nobody else sees.
    SharedArray Unshared() const { return SharedArray(std::span<const T>(*this)); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_items.get(); }
    const T* data() const { return m_items.get(); }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](size_t index) { return data()[index]; }
    const T& operator[](size_t index) const { return data()[index]; }

private:
    std::shared_ptr<T[]> m_items;
    size_t m_size = 0;
};
