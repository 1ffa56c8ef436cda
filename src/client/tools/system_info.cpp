/*
 * Turns raw facts about the system, its processors, memory, drives and user into short texts. The
 * functions work on the records that they are given and keep no state.
 * CSystemInfo::GetOsVersionText fetches the kernel's facts itself and passes them through
 * KernelVersionRecord to DescribeOsVersion, where the platform picks the naming rules and the
 * version numbers pick the name.
 */
#include "client/tools/system_info.h"

#include "base/format.h"
#include "base/text.h"

namespace {

constexpr uint32_t kMegabyteShift = 20;
constexpr size_t kDriveLetters = 26;

std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && Contains(kWhitespace, text.substr(text.size() - 1)))
        text.remove_suffix(1);
    return text;
}

/// The second character of the service-pack text tells the releases of the old family apart.
char ReleaseLetter(const OsVersionRecord& record)
{
    // A text of one character or none gives 0, which matches no release.
    return record.servicePack.size() > 1 ? record.servicePack[1] : '\0';
}

std::string FamilyName9x(const OsVersionRecord& record, PlatformKind& kind)
{
    kind = PlatformKind::Family9x;
    if (record.major < 4 || (record.major == 4 && record.minor == 0)) {
        const char letter = ReleaseLetter(record);
        return letter == 'C' || letter == 'B' ? "Windows 95 OSR2 " : "Windows 95 ";
    }
    // Takes 4.1 to 4.89, as 4.0 and below were handled above: 4.10 with the text " A" is "Windows
    // 98 SE ".
    if (record.major == 4 && record.minor < 90)
        return ReleaseLetter(record) == 'A' ? "Windows 98 SE " : "Windows 98 ";
    kind = PlatformKind::Family9xLate;
    return record.major == 4 && record.minor == 90 ? "Windows ME" : "Windows ME or later ";
}

std::string EditionNt(const OsVersionRecord& record)
{
    const uint16_t suite = record.suiteMask;
    if (record.productType == OsVersionRecord::kWorkstation)
        return suite & OsVersionRecord::kSuitePersonal ? "Home Edition " : "Professional ";
    // Tested before the enterprise bit, so a record with both bits set is named DataCenter.
    if (suite & OsVersionRecord::kSuiteDataCenter)
        return "DataCenter Server ";
    if (suite & OsVersionRecord::kSuiteEnterprise)
        return record.major == 4 ? "Advanced Server " : "Enterprise Server ";
    return suite == OsVersionRecord::kSuiteBlade ? "Web Server " : "Server ";
}

std::string FamilyNameNt(const OsVersionRecord& record)
{
    const bool xp = record.major == 5 && record.minor == 1;
    // The tests run from old to new: 5.0 is 2000, 5.1 is XP or .NET, and 5.2 or 6.0 falls to the
    // "or later" names. The .NET names need `extended`, without which a server is named like a
    // workstation.
    std::string name;
    if (record.major < 5)
        name = FormatText("Windows NT %d.%d ", record.major, record.minor);
    else if (record.major == 5 && record.minor == 0)
        name = "Windows 2000 ";
    else if (record.extended && record.productType == OsVersionRecord::kServer)
        name = xp ? "Windows .NET " : "Windows .NET or later ";
    else
        name = xp ? "Windows XP " : "Windows XP or later ";
    if (record.extended)
        name += EditionNt(record);
    return name;
}

} // namespace

OsVersionText DescribeOsVersion(const OsVersionRecord& record)
{
    OsVersionText result;
    std::string name;
    uint32_t build = record.build;
    if (record.platform == OsVersionRecord::kPlatform9x) {
        name = FamilyName9x(record, result.kind);
        // On this family the upper 16 bits repeat the version: 0x040A08AE is 4.10 with build 2222.
        build &= 0xFFFF;
    } else if (record.platform == OsVersionRecord::kPlatformNt) {
        result.kind = PlatformKind::FamilyNt;
        name = FamilyNameNt(record);
    } else {
        result.kind = PlatformKind::Unknown;
        name = FormatText("PlatformId=%d ", record.platform);
    }
    result.text = FormatText("%s%s (%d.%d.%d)", name, record.servicePack, record.major, record.minor, build);
    return result;
}

OsVersionRecord KernelVersionRecord(const KernelFacts& kernel)
{
    OsVersionRecord record;
    // "6.8.0-45-generic" gives 6, 8 and 0; the whole release also goes into the service-pack text.
    record.major = ParseNumberField(kernel.release, 0);
    record.minor = ParseNumberField(kernel.release, 1);
    record.build = ParseNumberField(kernel.release, 2);
    record.servicePack = std::string(TrimChars(kernel.name + " " + kernel.release));
    return record;
}

std::string FormatSize64(uint32_t low, uint32_t high)
{
    // One unit of `high` is 4,096 MB, hence the shift by 12. A `high` of 1 with a `low` of
    // 0x80000000 is 4,096 + 2,048 = 6,144 MB, shown as "6.00GB".
    const uint32_t megabytes = high << 12 | low >> kMegabyteShift;
    if (megabytes > 1023)
        return FormatText("%.2fGB", megabytes / 1024.0);
    return FormatText("%uMB", megabytes);
}

std::string FormatSize32(uint32_t bytes)
{
    // The limit is one byte below 1 GB, so 0x40000000 already reads "1.00GB" while 0x3FFFFFFF
    // reads "1023MB".
    if (bytes > 0x3FFFFFFF)
        return FormatText("%.2fGB", (bytes >> kMegabyteShift) / 1024.0);
    return FormatText("%uMB", bytes >> kMegabyteShift);
}

uint32_t ParseNumberField(std::string_view text, size_t index)
{
    size_t field = 0;
    uint32_t value = 0;
    for (const char c : text) {
        // Blanks are passed over without ending a field, so "1 2" reads as 12.
        if (c == ' ' || c == '\t')
            continue;
        // Any other character ends a field: in "5.10.3" index 1 gives 10. An index past the last
        // field gives 0, and so does a field without digits.
        if (c >= '0' && c <= '9') {
            if (field == index)
                value = value * 10 + static_cast<uint32_t>(c - '0');
        } else if (++field > index)
            break;
    }
    return value;
}

std::string DescribeProcessors(const std::vector<ProcessorFacts>& processors)
{
    std::string text;
    for (const ProcessorFacts& processor : processors) {
        const std::string_view identifier = TrimChars(processor.identifier);
        const std::string_view name = TrimChars(processor.name);
        // The first entry without any text ends the list; those behind it are not shown.
        if (identifier.empty() && name.empty())
            break;
        if (!text.empty())
            text += ", ";
        text += FormatText("%s(%s)", identifier, name);
    }
    return text;
}

std::string DescribeMemory(uint64_t bytes)
{
    return FormatText("%.1fMB", static_cast<double>(bytes) / 1'048'576.0);
}

std::string DescribeDrive(const FileSystemFacts& drive)
{
    const auto size = [](uint64_t bytes) {
        return FormatSize64(static_cast<uint32_t>(bytes), static_cast<uint32_t>(bytes >> 32));
    };
    return FormatText("%s (%s/%s)", drive.mountPoint, size(drive.freeBytes), size(drive.totalBytes));
}

std::string DescribeDisks(const std::vector<FileSystemFacts>& drives)
{
    std::string text;
    // Letters follow the position in the list, not the mount point, and end with Z.
    for (size_t i = 0; i < drives.size() && i < kDriveLetters; ++i) {
        if (!text.empty())
            text += ", ";
        text += FormatText("%c(%s)", static_cast<int>('A' + i), DescribeDrive(drives[i]));
    }
    return std::string(TrimEnd(text));
}

std::string DescribeUser(const AccountFacts& account)
{
    if (account.domain.empty())
        return account.user;
    return account.domain + "\\" + account.user;
}

std::string DescribeComputerUser(const AccountFacts& account)
{
    const std::string text = FormatText("%s %s Administrator:%s", account.computer, DescribeUser(account),
                                        account.administrator ? "Yes" : "No");
    return std::string(TrimEnd(text));
}

std::optional<OsVersionText> CSystemInfo::GetOsVersionText() const
{
    const KernelFacts kernel = ReadKernelFacts();
    // Without a kernel name there is nothing to describe.
    if (kernel.name.empty())
        return std::nullopt;
    return DescribeOsVersion(KernelVersionRecord(kernel));
}
