/*
 * Keeps makers and class records by class name, and creates objects from them. What Find returned
 * can later be handed to Restore.
 */
#include "base/object_factory.h"

CObjectFactory& CObjectFactory::Instance()
{
    // Made on first use, so static registrations in other source files can run in any order.
    static CObjectFactory factory;
    return factory;
}

void CObjectFactory::Register(Factory factory, const CClassInfo& info)
{
    m_classes[info.name] = {factory, &info};
}

void CObjectFactory::RegisterInstance(std::unique_ptr<IObject> object, std::string_view name)
{
    m_instances[std::string(name)] = std::move(object);
}

CObjectFactory::Registration CObjectFactory::Find(std::string_view className) const
{
    const Registration* entry = FindValue(m_classes, className);
    return entry ? *entry : Registration{};
}

void CObjectFactory::Restore(std::string_view className, const Registration& earlier)
{
    // An empty entry means that the name was unknown before, so it is removed again.
    if (earlier.factory)
        m_classes[std::string(className)] = earlier;
    else if (const auto found = m_classes.find(className); found != m_classes.end())
        m_classes.erase(found);
}

std::unique_ptr<IObject> CObjectFactory::Create(std::string_view className, const CreationContext& context) const
{
    const Registration* entry = FindValue(m_classes, className);
    return entry ? entry->factory(context) : nullptr;
}

bool CObjectFactory::CanCreate(std::string_view className, const CClassInfo& base) const
{
    const Registration* entry = FindValue(m_classes, className);
    // Reads the class record only; the maker may still return null when the context lacks its
    // value.
    return entry && entry->info->IsKindOf(base);
}
