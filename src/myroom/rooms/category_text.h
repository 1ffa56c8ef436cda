// How the rooms of my room find their category from the text of their category buttons.
#pragma once

#include "screens/category_text.h"

#include <string_view>

/// The index of the first listed text that matches, or `fallback`.
template <class Entry, size_t N>
auto MatchCategory(std::string_view entry, const Entry (&table)[N], decltype(table[0].index) fallback)
{
    for (const Entry& row : table) {
        if (IsCategoryText(entry, row.text))
            return row.index;
    }
    return fallback;
}
