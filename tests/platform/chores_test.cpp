/*
 * Exercises the file chores in a real temporary folder that serves as the working directory, so
 * relative names reach its files, then checks the network address helpers on fixed texts and on
 * this machine's adapters.
 */
#include "base/encoding.h"
#include "platform/file_chores.h"
#include "platform/files.h"
#include "platform/network_address.h"
#include "support/common/temp_folder.h"

#include <gmock/gmock.h>

#include <ctime>
#include <unistd.h>
#include <utime.h>

namespace {

TEST(FileChores, DeleteOnlyWhatWasNamed)
{
    TempGameFolder folder;
    for (const char* name : {"a.tmp", "B.TMP", "kept/c.tmp", "Old/inner/d"})
        folder.Write(name, "four");
    // The link leads out of the tree about to be deleted, so the last size check shows that
    // DeleteTree does not follow links.
    ASSERT_EQ(symlink(folder.Path("kept").c_str(), "Old/link"), 0);

    EXPECT_TRUE(DeleteMatchingFiles("*.tmp"));
    EXPECT_FALSE(DeleteMatchingFiles("*.tmp"));
    EXPECT_TRUE(DeleteTree("old"));
    EXPECT_FALSE(FolderExists("Old"));
    EXPECT_FALSE(DeleteTree("kept/c.tmp"));
    EXPECT_FALSE(DeleteTree(""));
    EXPECT_EQ(GetFileSizeByName("B.TMP"), 0u);
    EXPECT_EQ(GetFileSizeByName("kept/c.tmp"), 4u);
}

TEST(FileChores, TellWhenAFileWasWritten)
{
    TempGameFolder folder;
    folder.Write("a", "");
    // Months count from 0 and years from 1900, so 1 and 121 mean February 2021.
    tm local{.tm_min = 5, .tm_hour = 9, .tm_mday = 3, .tm_mon = 1, .tm_year = 121, .tm_isdst = -1};
    const utimbuf times{.modtime = std::mktime(&local)};
    ASSERT_EQ(utime("a", &times), 0);
    EXPECT_EQ(FormatFileWriteTime("a"), "2021년02월03일 09시05분"_ko);
    EXPECT_EQ(FormatFileWriteTime("b"), std::nullopt);
}

TEST(NetworkAddress, ReadsDottedNumbersAndWritesHexPairs)
{
    EXPECT_EQ(ParseDottedAddress("192.168.100.201"), 0xC0A864C9u);
    EXPECT_EQ(ParseDottedAddress("10.1"), 0x0A010000u);
    // The last part is above 255 and is refused, not cut to 201.
    EXPECT_EQ(ParseDottedAddress("192.168.100.2010"), kNoAddress);
    EXPECT_THAT(ListAdapterAddresses('-'), testing::Each(testing::MatchesRegex("([0-9a-f]{2}-){5}[0-9a-f]{2}")));
}

} // namespace
