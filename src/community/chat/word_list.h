// The lists of forbidden words, and the search for them in what users type.
#pragma once

#include "base/bytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kChatWordFile = "chat.bin";
constexpr std::string_view kNickWordFile = "nick.bin";
/// The field of a word in either file, with its terminator.
constexpr size_t kWordFieldSize = 30;
/// The kind byte of a word that is forbidden only as a whole nickname.
constexpr uint8_t kWholeNameKind = 1;

/// One unit for each character: a byte, or the two bytes of a Korean syllable. Nothing is lost on the way back.
using WideText = std::u16string;
WideText ToWideText(std::string_view text);
std::string FromWideText(const WideText& text);
bool IsHangulSyllable(char16_t character);

struct ForbiddenWord {
    WideText text;
    bool wholeNameOnly = false;
};
using WordList = std::vector<ForbiddenWord>;

/// The records of a nickname list begin with a kind byte.
enum class WordListKind { Chat, Nick };

/// Nothing, and a log line with `name`, for a damaged file.
std::optional<WordList> ReadWordList(Bytes file, WordListKind kind, std::string_view name);

/// Whether the word occurs, in any case and with any punctuation between its letters. Unless `testOnly`, those letters
/// become asterisks.
bool MatchWordWide(WideText& text, const WideText& word, bool testOnly);
