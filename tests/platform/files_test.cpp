/*
 * Runs whole-file access, settings and the registry against real files in a temporary game folder,
 * with a recorder counting the log lines they cause. Damaged input is the common thread: values
 * fall back to defaults, the log gets one line, and what was on disk stays as it was.
 */
#include "platform/files.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/resource.h>

using testing::ElementsAre;

namespace {

struct GameFolder : testing::Test {
    TempGameFolder folder;
    LogRecorder log;
};

TEST_F(GameFolder, NamesIgnoreCaseAndSlashes)
{
    folder.Write("Data/b.PAK", "second");
    folder.Write("Data/A.pak", "first");
    // This makes c.pak a folder, which matches the pattern below and must still be left out of the
    // list.
    folder.Write("Data/c.pak/inner", "");
    EXPECT_EQ(ReadWholeFile("data\\a.PAK"), ToBytes("first"));
    EXPECT_EQ(ReadWholeFile("data"), std::nullopt);
    EXPECT_THAT(ListFiles("DATA", "*.pak"), ElementsAre("A.pak", "b.PAK"));

    // The name differs in case from b.PAK, so the write must land in that file and not make a
    // third one.
    EXPECT_TRUE(WriteWholeFile(folder.Path("DATA/B.pak"), AsBytes("new")));
    EXPECT_EQ(folder.ReadText("Data/b.PAK"), "new");
    EXPECT_EQ(ListFiles("Data").size(), 2u);
}

TEST_F(GameFolder, AFailedWriteLeavesTheOldFileWhole)
{
    folder.Write("save", "old");
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit tight{.rlim_cur = 10, .rlim_max = roomy.rlim_max};
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const bool written = WriteWholeFile("save", Bytes(100));
    setrlimit(RLIMIT_FSIZE, &roomy);

    EXPECT_FALSE(written);
    EXPECT_EQ(folder.ReadText("save"), "old");
    // No half-written helper file may stay behind either.
    EXPECT_THAT(ListFiles("."), ElementsAre("save"));
}

TEST_F(GameFolder, SettingsFallBackKeyByKey)
{
    folder.WriteSettings("# servers\r\nHost = golf.example \r\nport=12x\nkey = 1 2 0xA b\nurl = /a%20b?c=%26");
    EXPECT_EQ(Settings::Get("url", ""), "/a%20b?c=%26");
    EXPECT_EQ(Settings::Get("host", "none"), "golf.example");
    EXPECT_EQ(Settings::Get("other", "none"), "none");
    // The last number is a bare b and reads as 11, so the parts are hexadecimal with or without
    // 0x.
    EXPECT_EQ(Settings::GetKey("key", {}), (XteaKey{1, 2, 10, 11}));
    // A missing key is not worth a log line; the malformed 12x below is.
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(Settings::GetInt("port", 7), 7);
    EXPECT_EQ(log.Count("port"), 1);
}

TEST_F(GameFolder, DamagedSettingsGiveTheDefaultsAndOneLogLine)
{
    folder.WriteSettings("host = golf.example\nrubbish\n");
    EXPECT_EQ(Settings::Get("host", "none"), "none");
    EXPECT_EQ(Settings::GetInt("port", 7), 7);
    EXPECT_THAT(log.Lines(), ElementsAre(testing::HasSubstr("zelvo.ini: line 2")));

    // Nothing is expected of the values here: the reads just have to survive whatever the damage
    // made of the text.
    DriveDamage(AsBytes("host = a%20b\nport = 80\nkey = 1 2 3 4\n"), [&](const Bytes& damaged) {
        folder.WriteSettings(AsText(damaged));
        Settings::GetInt("port", 0);
        Settings::GetKey("key", {});
    });
}

TEST_F(GameFolder, RegistryKeepsValuesUnderTheirKeys)
{
    VRegistryKey writer;
    writer.SetPath("HKEY_LOCAL_MACHINE\\Software\\Golf\\");
    writer.WriteValueF("Video\\Size", "%d %d", 800, 600);
    writer.WriteValueF("Mixed", "%s\n%s\t%s", " 50% = half ", "-ff", "2.5");
    writer.WriteDword("Count", 4000000000);

    VRegistryKey reader;
    int width = 0;
    int height = -1;
    EXPECT_EQ(reader.ReadValueF("Video\\Size", "%d", &width), 0) << "another key";
    reader.SetPath("HKEY_LOCAL_MACHINE\\Software");
    // The stored text is "800 600". Fields end at line breaks and tabs, so the second %d finds no
    // field and height keeps its -1.
    EXPECT_EQ(reader.ReadValueF("golf\\video\\size", "%d %d", &width, &height), 1) << "a blank separates nothing";
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, -1);
    EXPECT_EQ(reader.ReadValue("Golf\\Count"), "4000000000");

    std::string text;
    float real = 0;
    // The three fields are split at the line break and the tab, which keeps the blanks and the
    // percent sign in the text; -ff in hexadecimal is -255.
    EXPECT_EQ(reader.ReadValueF("Golf\\Mixed", "%s%x%f", &text, &width, &real), 3);
    EXPECT_EQ(text, " 50% = half ");
    EXPECT_EQ(width, -255);
    EXPECT_EQ(real, 2.5f);
}

TEST_F(GameFolder, ADamagedRegistryIsLoggedOnceAndLeftAlone)
{
    const VRegistryKey key;
    key.WriteDword("Volume", 5);
    const std::string damaged = folder.ReadText("config/zelvo/registry.ini") + "\x01\x02";
    folder.Write("config/zelvo/registry.ini", damaged);

    EXPECT_EQ(key.ReadValue("Volume"), std::nullopt);
    // Writing into a file that could not be read would lose its other values, so this must change
    // nothing.
    key.WriteDword("Volume", 6);
    EXPECT_EQ(folder.ReadText("config/zelvo/registry.ini"), damaged);
    EXPECT_EQ(log.Count(), 1);
}

} // namespace
