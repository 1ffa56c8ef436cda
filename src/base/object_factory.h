// Creates objects by class name. Classes register before `main`; after that the factory is only read.
#pragma once

#include "base/name_map.h"
#include "base/object.h"

class CObjectFactory {
public:
    using Factory = std::unique_ptr<IObject> (*)();

    static CObjectFactory& Instance();

    /// A later registration under the same name replaces the earlier one.
    void Register(Factory factory, const CClassInfo& info);
    /// Keeps a ready-made object until the process ends.
    void RegisterInstance(std::unique_ptr<IObject> object, std::string_view name);

    /// Null for an unknown name.
    std::unique_ptr<IObject> Create(std::string_view className) const;
    /// Whether `Create` would give an object of the class `base`.
    bool CanCreate(std::string_view className, const CClassInfo& base) const;

private:
    struct Entry {
        Factory factory;
        const CClassInfo* info;
    };

    NameMap<Entry> m_classes;
    NameMap<std::unique_ptr<IObject>> m_instances;
};

template <class T>
struct ClassRegistration {
    ClassRegistration()
    {
        CObjectFactory::Instance().Register([]() -> std::unique_ptr<IObject> { return std::make_unique<T>(); },
                                            T::kClassInfo);
    }
};

/// Stands in a class's source file, and makes the class creatable by its name.
#define REGISTER_CLASS(Class) static const ClassRegistration<Class> registrationOf##Class
