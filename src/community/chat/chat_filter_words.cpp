// CChatFilter: the word lists, and what it says about a text.
#include "base/encoding.h"
#include "base/text.h"
#include "community/chat/chat_filter.h"
#include "engine/core/resources/file_stream.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"

#include <algorithm>

namespace {

constexpr size_t kMinNickBytes = 4;
constexpr size_t kMaxNickBytes = 16;

constexpr std::string_view kQuotes = ";\"'";
constexpr std::string_view kQuoteCodes = "\x11\x12\x13";

bool LoadList(WordList& list, std::string_view file, WordListKind kind)
{
    std::optional<WordList> words = ReadWordList(CFileStream(file).ReadAll(), kind, file);
    // A list that cannot be parsed is replaced by an empty one. If reading the file throws, this
    // line is not reached and the former list stays.
    list = words ? std::move(*words) : WordList();
    // Still true after the move, which takes the contents but does not reset the optional.
    return words.has_value();
}

// The two halves of the nickname rules. Each gives the untranslated complaint, or null.

const char* FindFaultOfForm(std::string_view nickname)
{
    if (nickname.empty())
        return "대화명을 입력해 주세요. "_ko;
    // Counted in bytes, with two for a Hangul syllable: 16 bytes are 16 Latin letters or 8
    // syllables.
    if (nickname.size() < kMinNickBytes || nickname.size() > kMaxNickBytes)
        return "대화명은 \\c0xffff0000\\c영문 4 - 16 글자\\c0xff000000\\c 또는 \\c0xffff0000\\c한글 2 - 8글자\\c0xff000000\\c의 길이를 가져야 합니다."_ko;
    for (const char16_t character : ToWideText(nickname)) {
        if (character == u' ')
            return "대화명은 \\c0xffff0000\\c공백문자\\c0xff000000\\c를 포함할 수 없습니다."_ko;
        // The range is printable ASCII without the blank, which is tested first to get a complaint
        // of its own.
        if ((character < u'!' || character > u'~') && !IsHangulSyllable(character))
            return "대화명에서 사용할 수 없는 문자를 포함하고 있습니다."_ko;
    }
    return nullptr;
}

const char* FindForbiddenWord(std::string_view nickname, const WordList& words)
{
    WideText wide = ToWideText(nickname);
    // The first entry that matches decides. A whole-name word has to equal the nickname, ignoring
    // case; the others are looked for inside it.
    for (const ForbiddenWord& word : words) {
        if (word.wholeNameOnly && EqualsNoCase(nickname, FromWideText(word.text)))
            return "대화명으로 사용할 수 없는 단어입니다."_ko;
        if (!word.wholeNameOnly && MatchWordWide(wide, word.text, true))
            return "대화명으로 사용할 수 없는 단어를 포함하고 있습니다."_ko;
    }
    return nullptr;
}

} // namespace

bool CChatFilter::LoadWordLists()
{
    // Both are loaded before the `||`, which would otherwise skip the nickname list once the chat
    // list was read.
    const bool chatWords = LoadChatWords();
    const bool nickWords = LoadNickWords();
    return chatWords || nickWords;
}

bool CChatFilter::LoadChatWords()
{
    return LoadList(m_chatWords, kChatWordFile, WordListKind::Chat);
}

bool CChatFilter::LoadNickWords()
{
    return LoadList(m_nickWords, kNickWordFile, WordListKind::Nick);
}

bool CChatFilter::CensorText(std::string& text) const
{
    WideText wide = ToWideText(text);
    bool found = false;
    // `|=` goes on after a hit, so every listed word is masked and not only the first one found.
    for (const ForbiddenWord& word : m_chatWords)
        found |= MatchWordWide(wide, word.text, false);
    // The quotes are escaped after the matching, and also when no word was found, so `text` can
    // change even if the result is false.
    text = EscapeQuotes(FromWideText(wide), true);
    return found;
}

bool CChatFilter::HasNickWord(std::string& text) const
{
    // Taken before the quotes are escaped, so the words are compared with the text as it was
    // typed.
    WideText wide = ToWideText(text);
    text = EscapeQuotes(text, true);
    return std::any_of(m_nickWords.begin(), m_nickWords.end(),
                       [&](const ForbiddenWord& word) { return MatchWordWide(wide, word.text, true); });
}

const char* CChatFilter::IsNickAllowed(std::string_view nickname) const
{
    const char* complaint = FindFaultOfForm(nickname);
    // Staff are held to the rules of form but not to the word list.
    if (!complaint && !m_game.user.info.flags.IsStaff())
        complaint = FindForbiddenWord(nickname, m_nickWords);
    return complaint ? GetLocalText(complaint) : nullptr;
}

ChatMood CChatFilter::ClassifyMood(std::string_view text)
{
    // Each row fills all twelve places; a shorter one would end in null pointers, which the loop
    // would pass to Contains.
    static const struct {
        ChatMood mood;
        const char* signs[12];
    } kMoods[] = {
        {kMoodHappy,
         {"^^", "ㅋㅋ"_ko, "ㅎㅎ"_ko, "하하"_ko, "호호"_ko, "사랑"_ko, "ㄳ"_ko, "고마워"_ko, "김치"_ko, "감사"_ko,
          "하이"_ko, "ㅎㅇ"_ko}},
        {kMoodSad,
         {"ㅠ.ㅠ"_ko, "ㅠㅠ"_ko, "훌쩍"_ko, "OTL", "T_T", "잠수"_ko, "우울"_ko, "징징"_ko, "orz", "흑흑"_ko, "ㅜㅜ"_ko,
          "ㅜ.ㅜ"_ko}},
        {kMoodAngry,
         {"뷁"_ko, "붹"_ko, "-_-+", "버럭"_ko, "헐"_ko, "강퇴"_ko, "미워"_ko, "짱나"_ko, "짜증"_ko, "ㅡㅡ+"_ko,
          "화남"_ko, "ㅡㅡ^"_ko}},
    };
    // The groups are tried in table order, whatever the order in the text: "T_T ^^" counts as
    // happy.
    for (const auto& group : kMoods)
        for (const char* sign : group.signs)
            if (Contains(text, sign))
                return group.mood;
    return kNoMood;
}

// Replaces by position, so kQuotes and kQuoteCodes need the same length and order. The apostrophe
// at index 2 becomes the third code, and back again; the length of the text never changes.
std::string CChatFilter::EscapeQuotes(std::string_view text, bool encode)
{
    const std::string_view from = encode ? kQuotes : kQuoteCodes;
    const std::string_view to = encode ? kQuoteCodes : kQuotes;
    std::string result(text);
    for (char& character : result)
        if (const size_t index = from.find(character); index != std::string_view::npos)
            character = to[index];
    return result;
}
