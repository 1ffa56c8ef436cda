// A pointer to a window or an event receiver that becomes null when the object is destroyed. Pages and dialogs come
// and go at any moment, so whoever remembers one for longer than a call keeps it in an FrRef.
#pragma once

#include <cstddef>
#include <memory>

class FrEventHandler;

template <class T>
class FrRef {
public:
    FrRef() = default;
    FrRef(std::nullptr_t) {}
    FrRef(T* object) : m_object(object)
    {
        if (object)
            m_life = object->WatchLife();
    }

    T* Get() const { return m_life.expired() ? nullptr : m_object; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* m_object = nullptr;
    std::weak_ptr<const FrEventHandler> m_life;
};
