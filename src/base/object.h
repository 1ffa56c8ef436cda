// The root of everything that is created by class name: tasks, documents, actors, forms and controls.
#pragma once

#include <memory>
#include <string_view>

/// One record per class. A class's identity is the address of its record.
struct CClassInfo {
    const char* name;
    const CClassInfo* base;

    /// Whether this is `other` or derives from it.
    bool IsKindOf(const CClassInfo& other) const { return this == &other || (base && base->IsKindOf(other)); }
};

class IObject {
public:
    static constexpr CClassInfo kClassInfo{"IObject", nullptr};

    IObject() = default;
    IObject(const IObject&) = delete;
    IObject& operator=(const IObject&) = delete;
    virtual ~IObject() = default;

    virtual const CClassInfo& GetClassInfo() const { return kClassInfo; }

    bool IsKindOf(const CClassInfo& info) const { return GetClassInfo().IsKindOf(info); }
    /// For code that lies below the class it asks about.
    bool IsKindOf(std::string_view className) const;
};

/// Opens the body of a class derived from `IObject`. What follows it is private.
#define DECLARE_CLASS(Class, Base)                                                                                     \
public:                                                                                                                \
    static constexpr CClassInfo kClassInfo{#Class, &Base::kClassInfo};                                                 \
    const CClassInfo& GetClassInfo() const override                                                                    \
    {                                                                                                                  \
        return kClassInfo;                                                                                             \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static_assert(true)

/// The object if it is a `T`, else null.
template <class T>
T* ObjectCast(IObject* object)
{
    return object && object->IsKindOf(T::kClassInfo) ? static_cast<T*>(object) : nullptr;
}

template <class T>
const T* ObjectCast(const IObject* object)
{
    return ObjectCast<T>(const_cast<IObject*>(object));
}

/// Hands the object on if it is a `T`, else deletes it.
template <class T>
std::unique_ptr<T> ObjectCast(std::unique_ptr<IObject> object)
{
    return std::unique_ptr<T>(ObjectCast<T>(object.get()) ? static_cast<T*>(object.release()) : nullptr);
}
