// How the rooms of my room read the text of their category buttons: the entry and the listed text, translated, match
// without regard to ASCII case and to blanks, tabs and line ends around them.
#pragma once

#include <string_view>

/// `listed` is the untranslated text that the room knows.
bool IsCategoryText(std::string_view entry, const char* listed);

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
