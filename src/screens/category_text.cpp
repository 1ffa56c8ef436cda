/*
 * Matches two texts, of which only the listed one is translated here.
 */
#include "screens/category_text.h"

#include "base/text.h"
#include "engine/core/text/local_text.h"

bool IsCategoryText(std::string_view entry, const char* listed)
{
    return EqualsNoCase(TrimChars(entry), TrimChars(GetLocalText(std::string_view(listed))));
}
