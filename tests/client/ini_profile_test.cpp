/*
 * Checks how an ini file is chosen, read and written. Select sets one choice for the whole class,
 * which profiles made without a name use, and the read and write calls report trouble through
 * fixed values. Each test has a temporary game folder of its own.
 */
#include "client/tools/ini_profile.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"

#include <gtest/gtest.h>

namespace {

TEST(IniProfile, SelectsAFileInTheWorkingFolder)
{
    const TempGameFolder folder;
    folder.Write("first.ini", "[A]\nb=1\n");
    ASSERT_TRUE(CIniProfile::Select("first.ini", CIniProfile::kMustExist));
    const std::string first = CIniProfile::SelectedPath();
    EXPECT_EQ(ResolvePath(first), ResolvePath(folder.Path("first.ini")));

    EXPECT_FALSE(CIniProfile::Select("absent.ini", CIniProfile::kMustExist));
    EXPECT_EQ(CIniProfile::SelectedPath(), first) << "a failed choice keeps the last one";

    const CIniProfile profile;
    EXPECT_EQ(profile.ReadInt("A", "b"), 1);

    // The profile was made while first.ini was selected, yet it now reads later.ini: it looks up
    // the choice at each call and does not keep the file it began with.
    ASSERT_TRUE(CIniProfile::Select("later.ini", CIniProfile::kMayBeMissing));
    EXPECT_EQ(profile.ReadString("A", "b"), "");
    EXPECT_EQ(profile.ReadInt("A", "b"), CIniProfile::kError);
    // The write creates the missing file and ends its lines with CR LF.
    EXPECT_EQ(profile.WriteInt("A", "b", -40), 1);
    EXPECT_EQ(folder.ReadText("later.ini"), "[A]\r\nb=-40\r\n");
    EXPECT_EQ(profile.ReadInt("A", "b"), -40);
}

TEST(IniProfile, ReadsTheMarkersAsMissingValues)
{
    const TempGameFolder folder;
    // OCCUR_ERROR and -3432 are stored markers that read as if the key were missing. ReadInt then
    // returns kError, which is 0xFF44480D and not -3432 itself.
    folder.Write("game.ini", "[A]\nmarker=OCCUR_ERROR\nnumber=-3432\nword=abc\nempty=\ntext=hello\n");
    const CIniProfile profile("game.ini");
    EXPECT_EQ(profile.ReadString("A", "text"), "hello");
    EXPECT_EQ(profile.ReadString("A", "marker"), "");
    EXPECT_EQ(profile.ReadString("A", "empty"), "");
    EXPECT_EQ(profile.ReadString("A", "missing"), "");
    EXPECT_EQ(profile.ReadInt("A", "number"), CIniProfile::kError);
    EXPECT_EQ(profile.ReadInt("A", "missing"), static_cast<int32_t>(0xFF44480D));
    EXPECT_EQ(profile.ReadInt("A", "word"), 0) << "a value that is no number reads as 0, not as the error";
    // A key with a line break is refused, as it would split the entry in two.
    EXPECT_EQ(profile.WriteString("A", "bad\nkey", "x"), CIniProfile::kError);
    EXPECT_EQ(profile.WriteString("A", "text", "bye"), 1);
    // Section and key are found whatever their letter case.
    EXPECT_EQ(profile.ReadString("a", "TEXT"), "bye");
}

TEST(IniProfile, AFileInAnArchiveIsSelectedAtItsPlaceOnDisk)
{
    const TempGameFolder folder;
    const TestContent content(std::vector<NamedBytes>{{"packed.ini", ToBytes("[A]\nb=1\n")}});
    // The archive's copy is enough for kMustExist, although the path points to a place on disk
    // where no file lies.
    ASSERT_TRUE(CIniProfile::Select("packed.ini", CIniProfile::kMustExist));
    EXPECT_EQ(ResolvePath(CIniProfile::SelectedPath()), ResolvePath(folder.Path("packed.ini")));
    const CIniProfile profile;
    EXPECT_EQ(profile.ReadString("A", "b"), "") << "the archive's copy is not the one read";
    EXPECT_EQ(profile.ReadInt("A", "b"), CIniProfile::kError);
}

} // namespace
