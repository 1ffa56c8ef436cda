/*
 * Mounts the archives found in a temporary game folder and reads a file back through the shared
 * resources to see which archive supplied it.
 */
#include "app/mount_archives.h"

#include "devkit/formats/pak_writer.h"
#include "platform/exception.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"

#include <gtest/gtest.h>

namespace {

TEST(MountArchives, TheNameThatSortsLastByBytesWins)
{
    const TempGameFolder folder;
    const TestContent content;
    // Comparing bytes puts '1' before '9', so velmora10 sorts before velmora9 although its number
    // is higher. The name zz.pak would sort last of all, yet it does not win.
    for (const char* name : {"velmora9.pak", "velmora10.pak", "velmora.pak", "zz.pak"})
        folder.Write(name, MakePak({{"data/which.txt", name}}));

    MountArchives();
    EXPECT_EQ(Resources().ReadFile("which.txt"), ToBytes("velmora9.pak"));
}

TEST(MountArchives, ADamagedArchiveStopsTheStartButNoArchiveDoesNot)
{
    const TempGameFolder folder;
    const TestContent content;
    EXPECT_NO_THROW(MountArchives());

    folder.Write("velmora.pak", "This is no archive at all.");
    EXPECT_THROW(MountArchives(), VAppException);
}

} // namespace
