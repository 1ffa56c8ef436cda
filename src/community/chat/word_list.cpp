/*
 * Unpacks the lists of forbidden words and finds or masks those words in a text. ReadWordList
 * opens the archive and takes its last member, which ReadMember decodes and cuts into records of a
 * fixed size. The search compares wide units, so text must pass through ToWideText, as the words
 * did when they were read; FromWideText turns a masked text back into bytes.
 */
#include "community/chat/word_list.h"

#include "base/byte_reader.h"
#include "base/text.h"
#include "engine/core/files/zip_reader.h"
#include "platform/log.h"

#include <algorithm>

namespace {

/// What people put between the letters of a word to get it past the filter.
constexpr std::u16string_view kSkipCharacters = u" `~!@#$%^&*()-_=+|;:'\",<.>/?";
constexpr char16_t kLastAscii = 0x7F;
constexpr char16_t kLastByte = 0xFF;

// Only the common syllables are paired up. The rarer ones end in an ASCII letter, and so cannot be told from an
// accented capital at the start of a Latin-1 word.
constexpr uint8_t kFirstSyllableLead = 0xB0, kLastSyllableLead = 0xC8;
constexpr uint8_t kFirstSyllableTrail = 0xA1, kLastSyllableTrail = 0xFE;

bool AreSyllable(uint8_t lead, uint8_t trail)
{
    return lead >= kFirstSyllableLead && lead <= kLastSyllableLead && trail >= kFirstSyllableTrail &&
           trail <= kLastSyllableTrail;
}

bool IsSkipped(char16_t character)
{
    return kSkipCharacters.find(character) != std::u16string_view::npos;
}

char16_t Folded(char16_t character)
{
    return character <= kLastAscii ? static_cast<char16_t>(ToLowerAscii(static_cast<char>(character))) : character;
}

/// Where the word ends if it begins at `start`.
std::optional<size_t> MatchAt(const WideText& text, size_t start, const WideText& word)
{
    // The word must not be empty. Its first letter has to stand at `start` itself; between later
    // letters the skip characters are passed over, and anything else ends the attempt. For the
    // word bad in "b.a-d!", the letters match at 0, 2 and 4, and the result is 5.
    size_t matched = 0;
    for (size_t at = start; at < text.size(); ++at) {
        if (Folded(text[at]) == Folded(word[matched])) {
            if (++matched == word.size())
                return at + 1;
        } else if (at == start || !IsSkipped(text[at])) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<WordList> ReadMember(Bytes member, WordListKind kind)
{
    // The member is stored with all its bits inverted, the count included, so this comes before
    // any read: 0x9E becomes 0x61, the letter a.
    for (uint8_t& byte : member)
        byte = static_cast<uint8_t>(~byte);

    const bool hasKindByte = kind == WordListKind::Nick;
    ByteReader in(member);
    const uint32_t count = in.ReadU32();
    // Tested before the list is allocated, so that a wrong count cannot ask for a huge one. A
    // record takes 30 bytes, or 31 with the kind byte.
    if (!in.Expect(count, kWordFieldSize + hasKindByte))
        return std::nullopt;

    WordList words(count);
    for (ForbiddenWord& word : words) {
        // A chat list has no kind byte, and the short circuit then reads none; otherwise the words
        // would shift by a byte.
        word.wholeNameOnly = hasKindByte && in.ReadU8() == kWholeNameKind;
        word.text = ToWideText(in.ReadFixedString(kWordFieldSize));
    }
    return words;
}

} // namespace

WideText ToWideText(std::string_view text)
{
    const ByteSpan bytes = AsBytes(text);
    WideText wide;
    for (size_t at = 0; at < bytes.size(); ++at) {
        char16_t character = bytes[at];
        // The bytes B0 A1 become the one unit 0xB0A1, whereas B0 followed by an ASCII letter stays
        // two units. The last byte has no partner and stands alone.
        if (at + 1 < bytes.size() && AreSyllable(bytes[at], bytes[at + 1]))
            character = static_cast<char16_t>(character << 8 | bytes[++at]);
        wide += character;
    }
    return wide;
}

std::string FromWideText(const WideText& text)
{
    std::string bytes;
    for (const char16_t character : text) {
        if (IsHangulSyllable(character))
            bytes += static_cast<char>(character >> 8);
        bytes += static_cast<char>(character);
    }
    return bytes;
}

bool IsHangulSyllable(char16_t character)
{
    // A paired unit is at least 0xB0A1 and a single byte at most 0xFF, so the size alone tells
    // them apart.
    return character > kLastByte;
}

std::optional<WordList> ReadWordList(Bytes file, WordListKind kind, std::string_view name)
{
    const std::unique_ptr<ZipReader> archive = ZipReader::Open(std::move(file), name);
    if (!archive)
        return std::nullopt;
    // An archive without members is a valid list without words, not a damaged file.
    if (archive->Members().empty())
        return WordList();

    // Each member replaces the one before it.
    std::optional<Bytes> member = archive->Extract(archive->Members().size() - 1);
    if (!member)
        return std::nullopt;
    std::optional<WordList> words = ReadMember(std::move(*member), kind);
    if (!words)
        Log("%s: the list is shorter than its count says", name);
    return words;
}

bool MatchWordWide(WideText& text, const WideText& word, bool testOnly)
{
    if (word.empty())
        return false;

    bool hit = false;
    // The search goes on inside a masked stretch, as other words may overlap it. Masking replaces
    // units in place, so the length stays the same.
    for (size_t start = 0; start < text.size(); ++start) {
        const std::optional<size_t> end = MatchAt(text, start, word);
        if (!end)
            continue;
        if (testOnly)
            return true;
        // Punctuation inside the hit stays: for the word bad, "b.ad" becomes "*.**". `*end` may
        // equal the text's size, where a string still has its terminator to point at.
        std::replace_if(
            &text[start], &text[*end], [](char16_t character) { return !IsSkipped(character); }, u'*');
        hit = true;
    }
    return hit;
}
