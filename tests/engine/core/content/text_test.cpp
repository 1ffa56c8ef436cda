/*
 * Covers scanning numbers and lines from a stream, and looking up translated texts. The
 * translation table is shared by the whole process and is replaced by ReloadLocalTexts, so the
 * tests write their files first and then reload. A text without a translation comes back as the
 * caller's own pointer and may be noted once as untranslated, until a reload or
 * ForgetUntranslatedTexts clears the notes.
 */
#include "base/encoding.h"
#include "base/format.h"
#include "devkit/formats/translation_writer.h"
#include "engine/core/files/stream.h"
#include "engine/core/files/stream_scan.h"
#include "engine/core/text/local_text.h"
#include "support/common/allocation_counter.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(StreamScan, ReadsNumbersWordsAndLines)
{
    const std::string longLine(5000, 'x');
    VMemoryStream stream(ToBytes("12 -34\r\n-1.5.25 -fF two words\nrest of it\tnext\n" + longLine + "\n \n"));
    int a = 0, b = 0;
    float x = 0, y = 0;
    std::string text;

    EXPECT_TRUE(VStreamScanf(stream, "%d %D\n", a, b));
    EXPECT_EQ(std::pair(a, b), std::pair(12, -34));
    // "-1.5.25" holds two numbers: the first ends at the second point, and the next read starts
    // with ".25". Hexadecimal takes a sign and either case, so "-fF" is -255.
    EXPECT_TRUE(VStreamScanf(stream, "%f", x) && VStreamScanf(stream, "%g %x %s", y, a, text));
    EXPECT_EQ(std::tuple(x, y, a, text), std::tuple(-1.5f, 0.25f, -255, "two"));
    // A tab ends a line just as a line break does, leading blanks are skipped, and 5000 characters
    // still fit.
    for (const std::string& line : {std::string("words"), std::string("rest of it"), std::string("next"), longLine}) {
        EXPECT_TRUE(VStreamScanf(stream, "%n", text));
        EXPECT_EQ(text, line);
    }
    // What is left is blank, which counts as no line.
    EXPECT_FALSE(VStreamScanf(stream, "%n", text));
}

class LocalText : public testing::Test {
protected:
    // Runs after the last test's folder is gone, so that the shared table does not carry these
    // translations into other suites.
    static void TearDownTestSuite() { ReloadLocalTexts(); }

    TempGameFolder m_folder;
};

TEST_F(LocalText, TranslatesExactTextsAndRemembersTheMisses)
{
    // The first of two equal sources wins, and an empty translation is a translation, not a miss.
    ASSERT_TRUE(
        WriteTranslationFiles(".", {{"예"_ko, "Sim"}, {"Ok", ""}, {"예"_ko, "second"}, {"끝"_ko, "\xC7\xC3O"}}));
    ReloadLocalTexts();

    EXPECT_STREQ(GetLocalText("예"_ko), "Sim");
    EXPECT_STREQ(GetLocalText("Ok"), "");
    EXPECT_EQ(GetLocalText(std::string("ok")), "ok");
    EXPECT_EQ(GetLocalText(static_cast<const char*>(nullptr)), nullptr);
    // A text that is already translated passes through a second lookup unchanged.
    EXPECT_STREQ(GetLocalText(GetLocalText("끝"_ko)), "\xC7\xC3O");
    const char* const unknown = "아니오"_ko;
    EXPECT_EQ(GetLocalText(unknown), unknown);

    // Both texts have been looked up before, so neither the hit nor the remembered miss may
    // allocate now.
    const AllocationCounter allocations;
    GetLocalText(unknown);
    GetLocalText("Ok");
    EXPECT_EQ(allocations.Count(), 0u);
    // Neither "ok" nor the translation passed in again is listed.
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{unknown});
}

TEST_F(LocalText, AMissIsNotedOnceAndAlwaysGivesBackTheTextAsked)
{
    const char* const unknown = "아니오"_ko;
    ReloadLocalTexts();
    for (int round = 0; round < 2; ++round) {
        const std::string copy = unknown; // another buffer with the same text each time
        // Compares addresses, not contents: a remembered miss must not hand out a pointer into an
        // earlier caller's buffer, which is gone by the second round.
        EXPECT_EQ(GetLocalText(std::string_view(copy)).data(), copy.data());
        EXPECT_EQ(GetLocalText(copy.c_str()), copy.c_str());
    }
    std::thread([&] { EXPECT_EQ(GetLocalText(unknown), unknown); }).join();
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{unknown});

    // A new reading forgets the misses: the text is translated once the files have it, and noted again once they lose
    // it.
    ASSERT_TRUE(WriteTranslationFiles(".", {{unknown, "Nao"}}));
    ReloadLocalTexts();
    EXPECT_STREQ(GetLocalText(unknown), "Nao");
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{});
    ASSERT_TRUE(WriteTranslationFiles(".", {{"예"_ko, "Sim"}}));
    ReloadLocalTexts();
    EXPECT_EQ(GetLocalText(unknown), unknown);
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{unknown});
}

TEST_F(LocalText, ARecordStartedAfreshCountsAnEarlierMissAgain)
{
    const char* const unknown = "아니오"_ko;
    ReloadLocalTexts();
    GetLocalText(unknown);
    ForgetUntranslatedTexts();
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{});
    EXPECT_EQ(GetLocalText(unknown), unknown);
    EXPECT_EQ(UntranslatedTexts(), std::vector<std::string>{unknown}) << "this thread had judged it before";
}

TEST_F(LocalText, AKeptTextIsLookedUpAgainAfterANewReadingOnly)
{
    // A single lambda, so that all calls run the same literal and can show whether its answer is
    // kept.
    const auto answer = [] { return "예"_local; };
    ASSERT_TRUE(WriteTranslationFiles(".", {{"예"_ko, "Sim"}}));
    ReloadLocalTexts();
    EXPECT_STREQ(answer(), "Sim");
    EXPECT_STREQ(answer(), "Sim");
    std::thread([&] { EXPECT_STREQ(answer(), "Sim"); }).join();

    ASSERT_TRUE(WriteTranslationFiles(".", {{"예"_ko, "Yes"}}));
    EXPECT_STREQ(answer(), "Sim") << "until the files are read anew";
    ReloadLocalTexts();
    EXPECT_STREQ(answer(), "Yes");
    ASSERT_TRUE(WriteTranslationFiles(".", {{"끝"_ko, "Fim"}}));
    ReloadLocalTexts();
    // Once the files lose the pair, the kept translation must give way to the source text.
    EXPECT_STREQ(answer(), "예"_ko);
}

// Layouts are parsed on worker threads while the main thread may read the files anew.
TEST_F(LocalText, ThreadsLookUpTextsWhileTheFilesAreReadAnew)
{
    std::vector<Translation> pairs;
    // Every reload reads the same pairs, so an answer other than the translation means that a
    // reader saw a table half built or empty.
    for (int number = 0; number < 200; ++number)
        pairs.push_back({FormatText("text %d", number), FormatText("texto %d", number)});
    ASSERT_TRUE(WriteTranslationFiles(".", pairs));
    ReloadLocalTexts();

    std::atomic<bool> reading{true};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        readers.emplace_back([&] {
            // Tests the flag at the end, so each reader makes at least one full pass even if the
            // reloads finish first.
            do {
                for (const auto& [source, translation] : pairs) {
                    if (GetLocalText(source) != translation)
                        ++wrong;
                }
                // A miss is looked up as well, so that noting it runs against reloads that clear
                // the notes.
                GetLocalText("아니오"_ko);
            } while (reading);
        });
    }
    for (int again = 0; again < 100; ++again)
        ReloadLocalTexts();
    reading = false;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(LocalText, UnevenAndUnterminatedFilesGiveThePairsThatExist)
{
    // The length is given because the text holds zero bytes. The last entry, "c", has no
    // terminator.
    m_folder.Write(kSourceTextFile, std::string_view("a\0b\0c", 5));
    ReloadLocalTexts();
    EXPECT_STREQ(GetLocalText("a"), "a");

    // Two translations for three sources: "B" counts although it is unterminated, and "c" stays as
    // it is.
    m_folder.Write(kTranslationFile, std::string_view("A\0B", 3));
    ReloadLocalTexts();
    EXPECT_STREQ(GetLocalText("b"), "B");
    EXPECT_STREQ(GetLocalText("c"), "c");
}

} // namespace
