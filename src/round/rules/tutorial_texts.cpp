/*
 * Reads the numbered lesson texts in one forward scan, in which ParseTutorialTexts finds the
 * records and Unescaped decodes each quoted text.
 */
#include "round/rules/tutorial_texts.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only a backslash directly before "n" is replaced. Any other backslash, one at the very end
// included, is kept as it stands.
std::string Unescaped(std::string_view quoted)
{
    std::string text;
    text.reserve(quoted.size());
    for (size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += quoted[i];
        }
    }
    return text;
}

} // namespace

TutorialTexts ParseTutorialTexts(std::string_view file)
{
    TutorialTexts texts;
    size_t at = 0;
    while (true) {
        while (at < file.size() && !IsDigit(file[at]))
            ++at;
        if (at == file.size())
            break;
        // A number too large for a text's is read to its end and its record skipped.
        int64_t number = 0;
        // Digits stop counting once the value passes the limit, so it never exceeds 9,999,999 and
        // cannot overflow however long the run is.
        for (; at < file.size() && IsDigit(file[at]); ++at)
            if (number <= kLargestTextNumber)
                number = number * 10 + (file[at] - '0');
        const size_t open = file.find('"', at);
        // With no opening quote the second search is left out, because npos + 1 wraps to 0 and
        // would search from the start of the file.
        const size_t close = open == std::string_view::npos ? open : file.find('"', open + 1);
        if (close == std::string_view::npos)
            break;
        if (number <= kLargestTextNumber)
            texts[static_cast<int32_t>(number)] = Unescaped(file.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return texts;
}
