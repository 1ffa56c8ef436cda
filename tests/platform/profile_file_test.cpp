/*
 * Writes small ini files into a temporary folder, reads them through the profile functions and
 * checks the raw text after writes. Reading is forgiving: a missing file, section or key gives the
 * caller's default. Writing is strict: it changes one value, keeps the other lines, and refuses
 * when the result could not be read back or the old content could not be read first.
 */
#include "platform/profile_file.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Two line endings, blanks around a key, quotes, an empty value and two sections whose names
// differ in case alone, so that one text serves both reading and writing.
constexpr std::string_view kProfile = "stray=before any section\r\n"
                                      "; a note\n"
                                      "[Window]\n"
                                      "  Width = 800  \n"
                                      "title=\"Quoted Title\"\n"
                                      "empty=\n"
                                      "depth=-12\n"
                                      "mask=0x1F\n"
                                      "word=green\n"
                                      "\n"
                                      "[window]\n"
                                      "width=1\n"
                                      "[Sound]\n"
                                      "volume=7\n";

TEST(ProfileFile, ReadsValuesBySectionAndKeyIgnoringCase)
{
    const TempFolder folder;
    const std::string path = folder.Write("game.ini", kProfile);
    const struct {
        std::string_view section, key, value;
    } cases[] = {
        {"WINDOW", "width", "800"}, // the first of two sections of one name counts
        {"Window", "TITLE", "Quoted Title"}, {"Window", "empty", ""}, {"sound", "volume", "7"},
        {"Window", "volume", "none"},        {"", "stray", "none"}, // lines before the first section belong to none
        {"Missing", "width", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadProfileString(path, c.section, c.key, "none", 1024), c.value) << c.section << "." << c.key;
    EXPECT_EQ(ReadProfileString(folder.Path("absent.ini"), "Window", "width", "none", 1024), "none");
    // The size counts the terminating zero, as in the Windows call: 7 leaves room for the 6
    // letters of "Quoted".
    EXPECT_EQ(ReadProfileString(path, "Window", "title", "none", 7), "Quoted");

    EXPECT_EQ(ReadProfileInt(path, "Window", "width", -1), 800);
    EXPECT_EQ(ReadProfileInt(path, "Window", "depth", -1), -12);
    EXPECT_EQ(ReadProfileInt(path, "Window", "mask", -1), 0x1F);
    EXPECT_EQ(ReadProfileInt(path, "Window", "word", -1), 0) << "text that is no number";
    // A missing key gives the default, while a key whose text is no number gives 0, as the line
    // above shows.
    EXPECT_EQ(ReadProfileInt(path, "Window", "nothing", -1), -1);
}

TEST(ProfileFile, ToleratesLongLinesAndFilesWithoutSections)
{
    const TempFolder folder;
    const std::string longValue(5000, 'v');
    const std::string path = folder.Write("long.ini", "key=" + longValue + "\n[S]\nkey=" + longValue);
    // Of the 5000 letters 1023 come back, the last of the 1024 places being the terminator's.
    EXPECT_EQ(ReadProfileString(path, "S", "key", "", 1024), longValue.substr(0, 1023));
    // An empty section name does not reach the lines before the first section.
    EXPECT_EQ(ReadProfileString(path, "", "key", "none", 1024), "none");

    // One line without a line break at its end: the new section header must start a line of its
    // own, or the read below would not find it.
    const std::string noSections = folder.Write("plain.ini", std::string(100'000, 'x'));
    EXPECT_EQ(ReadProfileString(noSections, "S", "x", "none", 1024), "none");
    EXPECT_TRUE(WriteProfileString(noSections, "S", "key", "1"));
    EXPECT_EQ(ReadProfileString(noSections, "S", "key", "", 1024), "1");
    EXPECT_EQ(folder.ReadText("plain.ini").substr(0, 100'000), std::string(100'000, 'x')) << "the old line is kept";
}

TEST(ProfileFile, WritesIntoTheRightSectionAndKeepsTheRest)
{
    const TempFolder folder;
    const std::string path = folder.Write("game.ini", kProfile);
    // Three kinds of write: a value replaced under names in another case, a key added to an
    // existing section, and a section that is not there yet.
    ASSERT_TRUE(WriteProfileString(path, "window", "WIDTH", "1024"));
    ASSERT_TRUE(WriteProfileString(path, "Window", "height", "768"));
    ASSERT_TRUE(WriteProfileString(path, "Net", "host", "127.0.0.1"));
    EXPECT_EQ(ReadProfileString(path, "Window", "width", "", 1024), "1024");
    EXPECT_EQ(ReadProfileString(path, "Window", "height", "", 1024), "768");
    EXPECT_EQ(ReadProfileString(path, "Net", "host", "", 1024), "127.0.0.1");
    EXPECT_EQ(ReadProfileString(path, "Sound", "volume", "", 1024), "7");
    EXPECT_EQ(ReadProfileString(path, "", "stray", "kept", 1024), "kept");
    const std::string text = folder.ReadText("game.ini");
    // The search is case-sensitive, so "[window]" finds the second section and not "[Window]". The
    // new height must stand before it to belong to the first, the one that reads use.
    EXPECT_LT(text.find("height=768"), text.find("[window]")) << "a new key closes its own section";
    EXPECT_NE(text.find("; a note"), std::string::npos);

    const std::string fresh = folder.Path("new.ini");
    EXPECT_TRUE(WriteProfileString(fresh, "A", "b", "c"));
    // Lines that the writer makes end in CR LF.
    EXPECT_EQ(folder.ReadText("new.ini"), "[A]\r\nb=c\r\n");
}

TEST(ProfileFile, RefusesTextsThatWouldBreakItsLines)
{
    const TempFolder folder;
    const std::string path = folder.Write("game.ini", "[A]\nb=c\n");
    // Written as they stand, these would read back as something else: the line break in the first
    // value would open a section B, and the key "b=c" would become a key b with a longer value.
    const struct {
        std::string_view section, key, value;
    } cases[] = {
        {"A", "b", "c\n[B]\nd=e"}, {"A]x", "b", "c"}, {"A", "b=c", "d"}, {"A", "", "d"},
        {"A", "[B]", "d"},         {"A\r", "b", "c"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(WriteProfileString(path, c.section, c.key, c.value)) << c.section << "." << c.key;
    EXPECT_EQ(folder.ReadText("game.ini"), "[A]\nb=c\n");
}

TEST(ProfileFile, LeavesAFileItCannotReadAlone)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file is readable to the superuser";
    const TempFolder folder;
    const std::string path = folder.Write("locked.ini", "[A]\nb=c\n");
    // With write permission alone the file could still be opened and overwritten. A writer that
    // took the failed read for an empty file would replace b=c with its own line.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    EXPECT_FALSE(WriteProfileString(path, "A", "d", "e"));
    // Reading has to be allowed again before the content can be compared.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.ReadText("locked.ini"), "[A]\nb=c\n") << "the other values are not lost";
}

} // namespace
