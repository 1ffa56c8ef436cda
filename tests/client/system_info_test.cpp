/*
 * Tests the texts that describe the system, mostly with made-up records, so that the expected
 * results don't depend on the machine. The operating system, sizes, processors, disks and user are
 * each given as plain values and compared with exact texts. Only the last test asks the real
 * machine, and it checks little more than the shape of the answers.
 */
#include "client/tools/system_info.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemInfo, VersionTextNamesTheFamilyAndEdition)
{
    using R = OsVersionRecord;
    // The build number of the Windows 95 record is only the low 16 bits: 0x040003B6 has 0x03B6,
    // which is 950. The Windows 2000 record is marked as a server, but the `false` before that
    // keeps an edition out of its text.
    const struct {
        OsVersionRecord record;
        std::string_view text;
        PlatformKind kind;
    } cases[] = {
        {{R::kPlatformNt, 5, 1, 2600, "Service Pack 2", true, R::kWorkstation, 0},
         "Windows XP Professional Service Pack 2 (5.1.2600)",
         PlatformKind::FamilyNt},
        {{R::kPlatformNt, 5, 1, 2600, "", true, R::kWorkstation, R::kSuitePersonal},
         "Windows XP Home Edition  (5.1.2600)",
         PlatformKind::FamilyNt},
        {{R::kPlatformNt, 5, 2, 3790, "", true, R::kServer, R::kSuiteEnterprise},
         "Windows .NET or later Enterprise Server  (5.2.3790)",
         PlatformKind::FamilyNt},
        {{R::kPlatformNt, 4, 0, 1381, "SP6", true, 2, R::kSuiteEnterprise},
         "Windows NT 4.0 Advanced Server SP6 (4.0.1381)",
         PlatformKind::FamilyNt},
        {{R::kPlatformNt, 5, 0, 2195, "", false, R::kServer, 0}, "Windows 2000  (5.0.2195)", PlatformKind::FamilyNt},
        {{R::kPlatformNt, 6, 0, 6000, "", true, 2, R::kSuiteBlade},
         "Windows XP or later Web Server  (6.0.6000)",
         PlatformKind::FamilyNt},
        {{R::kPlatform9x, 4, 0, 0x040003B6, " C"}, "Windows 95 OSR2  C (4.0.950)", PlatformKind::Family9x},
        {{R::kPlatform9x, 4, 10, 2222, " A"}, "Windows 98 SE  A (4.10.2222)", PlatformKind::Family9x},
        {{R::kPlatform9x, 4, 90, 3000, ""}, "Windows ME (4.90.3000)", PlatformKind::Family9xLate},
        {KernelVersionRecord({"Linux", "6.1.0-18-amd64"}), "PlatformId=0 Linux 6.1.0-18-amd64 (6.1.0)",
         PlatformKind::Unknown},
    };
    for (const auto& c : cases) {
        const OsVersionText result = DescribeOsVersion(c.record);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.kind, c.kind) << c.text;
    }
}

TEST(SystemInfo, SizeTextsAndNumberFields)
{
    constexpr uint32_t kMb = 1 << 20;
    // 3000 MB divided by 1024 is 2.93 GB; below 1024 MB the text stays in MB. The second argument
    // is the upper half of a 64-bit size, so 2 there means 2 * 4 GB.
    EXPECT_EQ(FormatSize64(3000 * kMb, 0), "2.93GB");
    EXPECT_EQ(FormatSize64(1023 * kMb, 0), "1023MB");
    EXPECT_EQ(FormatSize64(0, 2), "8.00GB");
    EXPECT_EQ(FormatSize32(1023 * kMb), "1023MB");
    EXPECT_EQ(FormatSize32(0xC0000000), "3.00GB");
    EXPECT_EQ(DescribeMemory(uint64_t{2048} * kMb + kMb / 2), "2048.5MB");

    // Fields are counted from 0 between the dots. An empty field or one past the end gives 0, and
    // a space inside a field is skipped, so "1 2" reads as 12.
    const struct {
        std::string_view text;
        size_t index;
        uint32_t value;
    } fields[] = {{"5.1.2600", 2, 2600}, {"5.1.2600", 3, 0}, {"1 2.3", 0, 12},
                  {"7..9", 1, 0},        {"7..9", 2, 9},     {"", 0, 0}};
    for (const auto& f : fields)
        EXPECT_EQ(ParseNumberField(f.text, f.index), f.value) << f.text << " " << f.index;
}

TEST(SystemInfo, ListsProcessorsDrivesAndTheUser)
{
    EXPECT_EQ(DescribeProcessors({{" x86_64 Family 6 ", "Fast Chip "}, {"", ""}, {"ignored", "too"}}),
              "x86_64 Family 6(Fast Chip)")
        << "the list ends at the first empty entry";
    // Letters follow the order of the list, not the mount points. GB is the largest unit, so 1 <<
    // 40 bytes read 1024.00GB.
    EXPECT_EQ(DescribeDisks({{"/", 3000ull << 20, 1ull << 40}, {"/home", 5ull << 20, 900ull << 20}}),
              "A(/ (2.93GB/1024.00GB)), B(/home (5MB/900MB))");
    EXPECT_EQ(DescribeComputerUser({"box", "", "ann", true}), "box ann Administrator:Yes");
    // A domain goes before the user with a backslash; the line above has none and no backslash
    // either.
    EXPECT_EQ(DescribeComputerUser({"box", "HOME", "ann", false}), "box HOME\\ann Administrator:No");
    EXPECT_EQ(DescribeComputerUser({"box", "", "", false}), "box  Administrator:No");
}

TEST(SystemInfo, DescribesThisMachine)
{
    const CSystemInfo info;
    const std::optional<OsVersionText> version = info.GetOsVersionText();
    ASSERT_TRUE(version);
    // The same form as the kernel record's in the table above.
    EXPECT_TRUE(version->text.starts_with("PlatformId=0 ")) << version->text;
    EXPECT_FALSE(info.GetCpuText().empty());
    EXPECT_NE(info.GetMemoryText(), "0.0MB");
    EXPECT_TRUE(info.GetComputerUserText().find(" Administrator:") != std::string::npos);
    // The result depends on the machine's disks, so the call only has to return.
    info.GetDisksText();
}

} // namespace
