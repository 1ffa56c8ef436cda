#include "base/object.h"

bool IObject::IsKindOf(const CClassInfo& info) const
{
    for (const CClassInfo* own = &GetClassInfo(); own; own = own->base) {
        if (own == &info)
            return true;
    }
    return false;
}

bool IObject::IsKindOf(std::string_view className) const
{
    for (const CClassInfo* own = &GetClassInfo(); own; own = own->base) {
        if (own->name == className)
            return true;
    }
    return false;
}
