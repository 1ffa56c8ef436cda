// Texts with fields, in the user's language.
#pragma once

#include "base/format.h"
#include "engine/core/text/local_text.h"

/// Translates the format, not the finished text.
std::string FormatLocal(const char* format, const auto&... args)
{
    return FormatText(GetLocalText(format), args...);
}
