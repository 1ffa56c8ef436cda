// Short one-line texts about the machine: the system and its version, the processors, the memory, the fixed file
// systems with their free and total space, the computer and the user with the administrator right. The texts are made
// by the free functions below from plain records, so that they can be checked without the machine.
#pragma once

#include "platform/system_facts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The version record that the system text is made from, in the shape that names each system family.
struct OsVersionRecord {
    static constexpr uint32_t kPlatform9x = 1;
    static constexpr uint32_t kPlatformNt = 2;
    static constexpr uint8_t kWorkstation = 1;
    static constexpr uint8_t kServer = 3;
    static constexpr uint16_t kSuiteEnterprise = 0x2;
    static constexpr uint16_t kSuiteDataCenter = 0x80;
    static constexpr uint16_t kSuitePersonal = 0x200;
    static constexpr uint16_t kSuiteBlade = 0x400;

    uint32_t platform = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    /// The service-pack text; on this system the kernel's name and release.
    std::string servicePack;
    /// Whether the product type and the suite mask were read.
    bool extended = false;
    uint8_t productType = 0;
    uint16_t suiteMask = 0;
};

enum class PlatformKind { Unknown = 1, Family9x = 2, Family9xLate = 3, FamilyNt = 4 };

struct OsVersionText {
    std::string text;
    PlatformKind kind = PlatformKind::Unknown;
};

OsVersionText DescribeOsVersion(const OsVersionRecord& record);
/// The record of this system: any other platform, with major, minor and build from the release's first numbers.
OsVersionRecord KernelVersionRecord(const KernelFacts& kernel);

/// Megabytes, or gigabytes with two decimals above 1,023 MB. The 64-bit form counts megabytes in 32 bits.
std::string FormatSize64(uint32_t low, uint32_t high);
std::string FormatSize32(uint32_t bytes);
/// The index-th number of a text, counting from 0: blanks are passed over, every other non-digit ends a field (two in a
/// row make an empty one). 0 for a field without digits.
uint32_t ParseNumberField(std::string_view text, size_t index);

/// "identifier(name), ..."
std::string DescribeProcessors(const std::vector<ProcessorFacts>& processors);
/// "2048.0MB"
std::string DescribeMemory(uint64_t bytes);
/// "name (free/total)"
std::string DescribeDrive(const FileSystemFacts& drive);
/// "A(...), B(...)": each file system under a letter from A on, at most 26.
std::string DescribeDisks(const std::vector<FileSystemFacts>& drives);
/// "domain\user", or the user alone.
std::string DescribeUser(const AccountFacts& account);
/// "computer user Administrator:Yes"
std::string DescribeComputerUser(const AccountFacts& account);

/// The texts of the machine that runs the program.
class CSystemInfo {
public:
    virtual ~CSystemInfo() = default;

    /// Nothing when the version cannot be read.
    std::optional<OsVersionText> GetOsVersionText() const;
    std::string GetCpuText() const { return DescribeProcessors(ReadProcessorFacts()); }
    std::string GetMemoryText() const { return DescribeMemory(ReadPhysicalMemoryBytes()); }
    std::string GetDisksText() const { return DescribeDisks(ReadFixedFileSystems()); }
    std::string GetComputerUserText() const { return DescribeComputerUser(ReadAccountFacts()); }
    std::string GetUserText() const { return DescribeUser(ReadAccountFacts()); }
    bool IsAdministrator() const { return ReadAccountFacts().administrator; }
};
