// How the shop and my room read the text of their category buttons: the entry and the listed text, translated, match
// without regard to ASCII case and to blanks, tabs and line ends around them.
#pragma once

#include <string_view>

/// `listed` is the untranslated text that the screen knows.
bool IsCategoryText(std::string_view entry, const char* listed);
