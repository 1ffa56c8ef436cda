// "tutorial.txt": the lessons' texts by number. Each record is a decimal number and, after anything else, a text in
// double quotes, in which backslash and "n" stand for a line feed; anything may stand between records. Reading ends
// at the end of the file or at a number without a whole quoted text after it. A later record of a number replaces an
// earlier one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

using TutorialTexts = std::map<int32_t, std::string>;

/// The largest number that a record may carry; a record with a larger one is skipped.
constexpr int32_t kLargestTextNumber = 999'999;

TutorialTexts ParseTutorialTexts(std::string_view file);
