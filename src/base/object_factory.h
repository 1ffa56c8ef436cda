// Creates objects by class name. Classes register before `main`; after that the factory is only read.
#pragma once

#include "base/name_map.h"
#include "base/object.h"

class CObjectFactory {
public:
    using Factory = std::unique_ptr<IObject> (*)();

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

    /// Null for an unknown name.
    std::unique_ptr<IObject> Create(std::string_view className) const;
    /// Whether `Create` would give an object of the class `base`.
    bool CanCreate(std::string_view className, const CClassInfo& base) const;

private:
    NameMap<Registration> m_classes;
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
