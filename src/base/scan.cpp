/*
 * Walks a format, takes one word per conversion from a callback and hands it to the next target,
 * which converts it by its letter and stores it through the pointer its constructor set. Notes use
 * the same walk: the text is cut to what follows the key, and a lambda takes words from the front
 * of that shrinking view, which keeps the place between calls.
 */
#include "base/scan.h"

#include "base/text.h"

#include <algorithm>
#include <cassert>

namespace {

/// A word of a note ends at a blank, a control character or the star of the next key, and takes that byte with it.
std::string_view TakeNoteWord(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    // The unsigned parameter keeps bytes from 0x80 up in the word; as negative chars they would
    // compare below the blank and end it.
    const auto end = std::find_if(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == '*'; });
    const std::string_view word(text.begin(), end);
    text.remove_prefix(std::min(word.size() + 1, text.size()));
    return word;
}

template <class T>
void Assign(T* target, T value)
{
    assert(target && "the target's type does not suit its conversion");
    if (target)
        *target = std::move(value);
}

bool IsConversion(char letter)
{
    return std::string_view("dufgsx").find(ToLowerAscii(letter)) != std::string_view::npos;
}

} // namespace

void ScanTarget::Store(char letter, std::string_view word) const
{
    switch (ToLowerAscii(letter)) {
    case 'd':
    case 'u': return Assign(m_word, static_cast<uint32_t>(LeadingInt(word)));
    case 'f':
    case 'g': return Assign(m_real, LeadingFloat(word));
    case 's': return Assign(m_text, std::string(word));
    case 'x':
        if (const std::optional<uint32_t> value = LeadingHex(word))
            Assign(m_word, *value);
    }
}

int ScanWords(std::string_view format, std::initializer_list<ScanTarget> targets,
              const std::function<std::optional<std::string_view>()>& nextWord)
{
    int count = 0;
    const ScanTarget* target = targets.begin();
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        const std::optional<std::string_view> word = nextWord();
        if (!word)
            break;
        ++count;
        const char letter = format[++i];
        // Once the targets run out, further words are still taken and counted, but not stored.
        if (IsConversion(letter) && target != targets.end())
            (target++)->Store(letter, *word);
    }
    return count;
}

bool ScanKeyValueList(std::string_view text, std::string_view key, std::string_view format,
                      std::initializer_list<ScanTarget> targets)
{
    const std::optional<size_t> start = FindAfter(text, text.size(), key);
    if (!start)
        return false;
    text.remove_prefix(*start);
    // The lambda never reports an end, so a missing value arrives as an empty word: "%d" then
    // stores 0 and "%s" an empty text, while "%x" keeps its target.
    ScanWords(format, targets, [&text] { return TakeNoteWord(text); });
    return true;
}
