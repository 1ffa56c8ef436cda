/*
 * Creates actors by class name, but only for names that were added to its list.
 */
#include "task/actor_registry.h"

#include "task/actor.h"

#include <algorithm>

CActorRegistry& CActorRegistry::Instance()
{
    // Built on first use, because static registrations in other source files may run before this
    // file's statics.
    static CActorRegistry registry;
    return registry;
}

std::unique_ptr<IActor> CActorRegistry::CreateActor(std::string_view className) const
{
    if (std::find(m_classNames.begin(), m_classNames.end(), className) == m_classNames.end())
        return nullptr;
    return ObjectCast<IActor>(CObjectFactory::Instance().Create(className));
}
