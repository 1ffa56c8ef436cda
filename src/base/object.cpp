/*
 * Finds a class by name, walking the records from the object's own class up to the root.
 */
#include "base/object.h"

bool IObject::IsKindOf(std::string_view className) const
{
    for (const CClassInfo* own = &GetClassInfo(); own; own = own->base) {
        if (own->name == className)
            return true;
    }
    return false;
}
