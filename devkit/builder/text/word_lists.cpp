/*
 * Turns two UTF-8 lists of words, one a line, into chat.bin and nick.bin, with every word as
 * CP949. Empty lines and lines that start with '#' are skipped; blanks around a word are kept.
 */
#include "base/encoding.h"
#include "base/text.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/formats/word_list_writer.h"

namespace {

constexpr char kWholeNameMark = '=';

std::vector<std::string> ReadWords(const ContentBuild& build, std::string_view path)
{
    const SourceFile source = SourceFile::Read(build.SourcePath(path));
    std::vector<std::string> words;
    for (const std::string_view line : SplitText(source.text, "\r\n")) {
        if (!line.empty() && !line.starts_with('#'))
            words.push_back(Utf8ToCp949(line));
    }
    return words;
}

} // namespace

void BuildWordLists(ContentBuild& build)
{
    build.AddFile("chat.bin", MakeChatWordList(ReadWords(build, "words/chat.txt")));

    std::vector<NickWord> nickWords;
    for (const std::string& word : ReadWords(build, "words/nick.txt")) {
        // The mark is cut off and kept as a flag: "=abc" becomes "abc" with whole set.
        const bool whole = word.starts_with(kWholeNameMark);
        nickWords.push_back({word.substr(whole ? 1 : 0), whole});
    }
    build.AddFile("nick.bin", MakeNickWordList(nickWords));
}
