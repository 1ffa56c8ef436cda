#include "base/object_factory.h"

CObjectFactory& CObjectFactory::Instance()
{
    static CObjectFactory factory;
    return factory;
}

void CObjectFactory::Register(Factory factory, std::string_view className)
{
    m_factories[std::string(className)] = factory;
}

void CObjectFactory::RegisterInstance(std::unique_ptr<IObject> object, std::string_view name)
{
    m_instances[std::string(name)] = std::move(object);
}

std::unique_ptr<IObject> CObjectFactory::Create(std::string_view className) const
{
    const Factory* factory = FindValue(m_factories, className);
    return factory ? (*factory)() : nullptr;
}
