/*
 * Covers the text helpers: code page conversion, printf-like formatting, splitting, number
 * parsing, tokenizing and scanning for keys. Korean text is CP949 inside the program and is
 * written here as raw bytes or through the _ko literal, so expected values are byte for byte. Many
 * cases sit on the edges, such as empty fields, cut characters, missing arguments and numbers out
 * of range, because callers rely on a defined result there and not on an error. The reading
 * functions consume their source, so the order of calls within a test matters.
 */
#include "base/encoding.h"
#include "base/format.h"
#include "base/name_map.h"
#include "base/scan.h"
#include "base/text_tokenizer.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

TEST(Encoding, KoreanLiteralIsCp949AndKeepsItsAddress)
{
    const auto literal = [] { return "가a"_ko; };
    EXPECT_STREQ(literal(), "\xB0\xA1\x61");
    // Both calls evaluate the same literal. Equal pointers mean that the converted text is stored
    // once and may be held on to.
    EXPECT_EQ(literal(), literal());
    EXPECT_EQ(Cp949ToUtf8(literal()), "\xEA\xB0\x80\x61");
}

TEST(Encoding, ConvertsAtTheEdge)
{
    // The accented letter has a Latin-1 byte; the three bytes of the syllable become a single
    // question mark.
    EXPECT_EQ(Utf8ToLatin1("\xC3\xA9\xEA\xB0\x80!"), "\xE9?!");
    EXPECT_EQ(GuessToUtf8("\xC3\xA9"), "\xC3\xA9");
    // B0 A1 is no valid UTF-8 but is a CP949 character. In the next case E9 stands alone at the
    // end, which fits neither, so it is taken as Latin-1.
    EXPECT_EQ(GuessToUtf8("\xB0\xA1"), "\xEA\xB0\x80");
    EXPECT_EQ(GuessToUtf8("caf\xE9"), "caf\xC3\xA9");
}

TEST(Encoding, TakesTheFirstCharacterAsOneCodeOfTheGamesText)
{
    const struct {
        const char* utf8;
        int code;
    } cases[] = {
        {"", 0},
        {"a", 'a'},
        {"\xC3\xA9", 0xE9},                   // a Latin-1 letter: its byte
        {"\xEA\xB0\x80", 0xA1B0},             // a syllable: its two bytes B0 A1, the first one low
        {"\xE3\x84\xB1\xEA\xB0\x80", 0xA1A4}, // a lone consonant, as a composition begins; only the first counts
        {"\xF0\x9F\x98\x80", 0},              // in neither code page
        {"\xEA\xB0", 0},                      // cut short
    };
    for (const auto& [utf8, code] : cases)
        EXPECT_EQ(FirstCharacterCode(utf8), code) << utf8;
}

TEST(Encoding, CutsCp949OnlyBetweenCharacters)
{
    const std::string name = std::string("ab") + "가나"_ko; // a, b and two characters of two bytes
    EXPECT_EQ(CutCp949(name, 6), name);
    // The characters start at bytes 0, 1, 2 and 4. A limit of 5 falls inside the last one, which
    // is dropped whole; a limit of 3 likewise leaves "ab".
    EXPECT_EQ(CutCp949(name, 5), name.substr(0, 4));
    EXPECT_EQ(CutCp949(name, 4), name.substr(0, 4));
    EXPECT_EQ(CutCp949(name, 3), "ab");
    EXPECT_EQ(CutCp949(name, 0), "");
    EXPECT_EQ(CutCp949("a\xB0", 2), "a\xB0"); // a lone lead byte at the end counts as one byte
}

TEST(FormatText, FollowsPrintf)
{
    EXPECT_EQ(FormatText("%s_%02d.%c|%-4s|%3.1s", std::string("hole"), 7, 'g', "ab", "xyz"), "hole_07.g|ab  |  x");
    EXPECT_EQ(FormatText("%.2fy %+d %08X 100%%", 1.256f, 3, 0xBEEFu), "1.26y +3 0000BEEF 100%");
    // The field decides the sign, not the argument: -1 prints as 4294967295 under %u, and
    // 0xFFFFFFFF as -1 under %d.
    EXPECT_EQ(FormatText("%I64d %u %d", int64_t{1} << 40, -1, 0xFFFFFFFFu), "1099511627776 4294967295 -1");
    EXPECT_EQ(FormatText("%x|%o|%d|%d|%I64d|%lu", 0xBEEFu, 8, -42, INT32_MIN, INT64_MIN, 0u),
              "beef|10|-42|-2147483648|-9223372036854775808|0");
    EXPECT_EQ(FormatText("%08x|%5d|%05d|%03u|%2d|%03d", 0xBEEFu, -42, 42, 7u, 123, -5),
              "0000beef|  -42|00042|007|123|-05");
    // Rounding follows the stored binary value: 2.675 is held slightly below that and gives 2.67,
    // while 0.5 is an exact tie and goes to the even 0.
    EXPECT_EQ(FormatText("%.1f|%.2f|%.0f|%.3f|%.2f|%.1f", 0.05, 2.675, 0.5, -1e-4, 280.5f, 1.5e9),
              "0.1|2.67|0|-0.000|280.50|1500000000.0");
    EXPECT_EQ(FormatText("%s", std::string(600, 'a')).size(), 575u);
}

TEST(FormatText, SurvivesAWrongTranslation)
{
    // Arguments know their types, so a number under %s and a text under %d both print as
    // themselves. The unknown %n leaves its letter, and the field without an argument and the last
    // percent sign leave nothing.
    EXPECT_EQ(FormatText("%s %d %n%s%", 5, "five"), "5 five n");
    EXPECT_LE(FormatText("%99999999999d", 1).size(), kMaxFormattedText);
}

TEST(FormatText, ThePlainWayWritesWhatTheGeneralOneWrites)
{
    // Compares the two ways with each other, so a change in the rules of one must be made in the
    // other too.
    const auto same = [](std::string_view format, const auto&... args) {
        EXPECT_EQ(FormatPlain(format, args...), FormatText(format, args...)) << format;
    };
    same("no fields");
    same("%d / %d", 0xFFFFFFFFu, INT32_MIN);
    same("%d|%s|%d", int64_t{1} << 40, "text", uint16_t{65535});
    same("%s and %d", 5, "five"); // each argument as what it is
    same("[%d]: %s%d", 7);        // fields without arguments
    same("%d", 1, 2);
    same("100%% of %d", 3); // anything else goes the general way
    same("%02d|%5s|%x|%.1f", 7, "ab", 255u, 0.05);
    same("%d %s", 2.5, "real");
    same("%", 1);
    same("%s", std::string(600, 'a'));
}

TEST(FormatText, GroupsThousands)
{
    // The sign is not counted as a digit, or -123456 would get a dot right after the minus.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1234567, "1.234.567"}, {-1234, "-1.234"}, {-123456, "-123.456"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatThousands(value), text);
}

TEST(Text, TrimsSplitsAndReplaces)
{
    EXPECT_EQ(TrimChars("  a b  ", " "), "a b");
    EXPECT_EQ(TrimChars("   ", " "), "");
    // Empty fields are kept, also the one behind the last delimiter.
    EXPECT_THAT(SplitText("a,,b;", ",;"), ElementsAre("a", "", "b", ""));
    // The carriage return ends the line, so "lost" is not an argument.
    EXPECT_THAT(SplitArguments(" go \"two words\"\tend\rlost"), ElementsAre("go", "two words", "end"));
    EXPECT_EQ(GetFileName("data/sound\\a.wav"), "a.wav");
    EXPECT_EQ(GetDirectoryPath("data/sound/a.wav"), "data\\sound\\");

    std::string text = "aXa";
    // The search must go on behind the inserted text; looking at it again would find "a" forever.
    ReplaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaXaa");
}

TEST(Text, ReadsWordsFromTheFront)
{
    std::string_view source = " \t\"a b\" c\td x\"open";
    EXPECT_EQ(ReadQuoted(source), "a b");
    // Leading blanks are skipped, but a tab within a word does not end it.
    EXPECT_EQ(ReadWord(source), "c\td");
    // With x in front of the quote the result is empty. The next call takes the unclosed quote up
    // to the end.
    EXPECT_EQ(ReadQuoted(source), "");
    EXPECT_EQ(ReadQuoted(source), "open");
    EXPECT_EQ(ReadWord(source), std::nullopt);
}

TEST(Text, ParsesNumbers)
{
    EXPECT_EQ(LeadingInt(" -12px"), -12);
    EXPECT_EQ(LeadingFloat("+1.5e1y"), 15.0f);
    EXPECT_EQ(LeadingFloat("nan"), 0.0f);
    EXPECT_EQ(LeadingFloat("-1e40"), 0.0f) << "beyond a float";
    EXPECT_EQ(LeadingHex("0xFf00 "), 0xFF00u);
    EXPECT_EQ(LeadingHex("zz"), std::nullopt);
    EXPECT_EQ(ParseHex("ff102030"), 0xFF102030u);
    EXPECT_EQ(ParseInt("-12", 7), -12);
    // ParseInt wants the whole text to be a number and otherwise returns the given 7, while
    // LeadingInt above accepts "-12px". ParseFirstInt takes the first digits, and the hyphen
    // before 18 is no sign.
    EXPECT_EQ(ParseInt("12px", 7), 7);
    EXPECT_EQ(ParseFirstInt("hole-18a3", 7), 18);
}

TEST(Text, FoldsCaseInAsciiOnly)
{
    EXPECT_TRUE(EqualsNoCase("Lobby.XML", "lobby.xml"));
    // The two bytes differ by 0x20 like ASCII letters, but folding them would confuse different
    // CP949 characters.
    EXPECT_FALSE(EqualsNoCase("\xC9", "\xE9"));
    // Bytes compare as unsigned: 7A is below B0, which a signed char would turn into -80.
    EXPECT_LT(CompareNoCase("z", "\xB0"), 0);
    EXPECT_EQ(NameHashIndex("Lobby", 15), 9u);
}

TEST(CTextTokenizer, TellsWhetherADelimiterFollowed)
{
    CTextTokenizer fields("a,,b--c");
    EXPECT_EQ(fields.CountFields(0, ","), 3);
    EXPECT_EQ(fields.CountFields(7, ","), 0);

    std::string_view token;
    EXPECT_TRUE(fields.NextToken(token, ",") && token == "a");
    EXPECT_TRUE(fields.NextToken(token, ",") && token.empty());
    EXPECT_TRUE(fields.ReadUntil(token, "--") && token == "b");
    // The last token is delivered although the result is false, so a loop has to use the token
    // before it tests the result.
    EXPECT_TRUE(!fields.NextToken(token, ",") && token == "c");
    EXPECT_TRUE(fields.AtEnd());
}

TEST(ScanKeyValue, ReadsTheWordsAfterTheFirstKey)
{
    const std::string longName(300, 'n');
    const std::string note = "*wind 1.5*pet\t" + longName + " skip ff *wind 9 *num";
    float wind = 0;
    std::string pet;
    uint32_t colour = 0;
    int count = 7;
    EXPECT_TRUE(ScanKeyValue(note, "*wind", "%f", &wind));
    // %q passes over the word "skip", so %x reads "ff". The name of 300 characters shows that no
    // short buffer limits a word.
    EXPECT_TRUE(ScanKeyValue(note, "*pet", "%s %q %x", &pet, &colour));
    // The key is found at the very end with no words after it: count drops from 7 to 0 and colour
    // keeps its FF.
    EXPECT_TRUE(ScanKeyValue(note, "*num", "%d%x", &count, &colour));
    EXPECT_FALSE(ScanKeyValue(note, "*Wind", "%f", &wind));
    EXPECT_EQ(wind, 1.5f);
    EXPECT_EQ(pet, longName);
    EXPECT_EQ(colour, 0xFFu);
    EXPECT_EQ(count, 0);
}

} // namespace
