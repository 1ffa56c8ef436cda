// A category button shows its entries translated, with whatever blanks the layout left around them.
#pragma once

#include "engine/core/text/local_text.h"

#include <string>

inline std::string Shown(const char* text, std::string_view before = {}, std::string_view after = {})
{
    return std::string(before) + std::string(GetLocalText(std::string_view(text))) + std::string(after);
}
