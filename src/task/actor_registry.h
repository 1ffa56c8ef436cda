// The classes that a task may create as actors.
#pragma once

#include "base/object_factory.h"

class IActor;

class CActorRegistry {
public:
    static CActorRegistry& Instance();

    void AddClass(std::string_view className) { m_classNames.emplace_back(className); }

    /// Null unless the name was added and its class is an actor.
    std::unique_ptr<IActor> CreateActor(std::string_view className) const;

private:
    std::vector<std::string> m_classNames;
};

template <class T>
struct ActorRegistration : ClassRegistration<T> {
    ActorRegistration() { CActorRegistry::Instance().AddClass(T::kClassInfo.name); }
};

/// Stands in an actor's source file, in place of `REGISTER_CLASS`.
#define REGISTER_ACTOR(Class) static const ActorRegistration<Class> registrationOf##Class
