// Creates objects by class name. Classes register before `main`; after that the factory is only read.
#pragma once

#include "base/name_map.h"
#include "base/object.h"

#include <typeinfo>

/// What the maker of an object by name hands to the classes that are made with something: the state that a window
/// shows, say. It points to one value and knows its type; the classes that need nothing ignore it.
class CreationContext {
public:
    CreationContext() = default;

    template <class T>
    static CreationContext Of(T& value)
    {
        CreationContext context;
        context.m_value = &value;
        context.m_type = &typeid(T);
        return context;
    }

    /// The value if it is a `T`, else null.
    template <class T>
    T* Get() const
    {
        return *m_type == typeid(T) ? static_cast<T*>(m_value) : nullptr;
    }

private:
    void* m_value = nullptr;
    const std::type_info* m_type = &typeid(void);
};

class CObjectFactory {
public:
    using Factory = std::unique_ptr<IObject> (*)(const CreationContext& context);

    static CObjectFactory& Instance();

    struct Registration {
        Factory factory = nullptr;
        const CClassInfo* info = nullptr;
    };

    /// A later registration under the same name replaces the earlier one.
    void Register(Factory factory, const CClassInfo& info);
    /// What `Create` uses for the name now; empty for an unknown name. With `Restore`, it lets a stand-in take a
    /// class's place for a while and give it back.
    Registration Find(std::string_view className) const;
    /// Puts `earlier` back under the name, or forgets the name if `earlier` is empty.
    void Restore(std::string_view className, const Registration& earlier);
    /// Keeps a ready-made object until the process ends.
    void RegisterInstance(std::unique_ptr<IObject> object, std::string_view name);

    /// Null for an unknown name, and for a class that is made with what `context` does not hold.
    std::unique_ptr<IObject> Create(std::string_view className, const CreationContext& context = {}) const;
    /// Whether `Create` would give an object of the class `base`.
    bool CanCreate(std::string_view className, const CClassInfo& base) const;

private:
    NameMap<Registration> m_classes;
    NameMap<std::unique_ptr<IObject>> m_instances;
};

/// Registers `T`, made by its default constructor or, with an `Arg`, by its constructor from the `Arg` that the
/// maker hands.
template <class T, class Arg = void>
struct ClassRegistration {
    ClassRegistration() { CObjectFactory::Instance().Register(&Make, T::kClassInfo); }

    static std::unique_ptr<IObject> Make([[maybe_unused]] const CreationContext& context)
    {
        if constexpr (std::is_void_v<Arg>) {
            return std::make_unique<T>();
        } else {
            Arg* arg = context.Get<Arg>();
            return arg ? std::make_unique<T>(*arg) : nullptr;
        }
    }
};

/// Stands in a class's source file, and makes the class creatable by its name.
#define REGISTER_CLASS(Class) static const ClassRegistration<Class> registrationOf##Class
/// The same, for a class that is made from the `Arg&` that its maker hands.
#define REGISTER_CLASS_WITH(Class, Arg) static const ClassRegistration<Class, Arg> registrationOf##Class
