/*
 * Reads and writes single values of a profile file whose path is kept once for the whole process.
 * Select has to succeed before the other calls are of use: while the path is empty, reads give an
 * empty text or `kError` and writes fail. Reads pass a marker as the fallback and turn it back
 * into the answer for a missing value.
 */
#include "client/tools/ini_profile.h"

#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/files.h"
#include "platform/profile_file.h"

namespace {

/// Stands for a missing value in the reads, so that the file layer's fallbacks can be told from real values.
constexpr std::string_view kMissingText = "OCCUR_ERROR";
constexpr int32_t kMissingNumber = -3432;
constexpr size_t kValueSize = 1024;

std::string& Path()
{
    static std::string path;
    return path;
}

bool IsContentFile(std::string_view name)
{
    // The resource manager may not exist yet, and then opening the file is the test.
    if (const VResourceManager* resources = VResourceManager::Find())
        return resources->HasFile(name);
    return VOpenFile(name, kProbeFile) != nullptr;
}

} // namespace

bool CIniProfile::Select(std::string_view name, int mode)
{
    if (mode == kMustExist && !IsContentFile(name))
        return false;
    const std::string folder = WorkingFolder();
    if (folder.empty())
        return false;
    // Set only after both checks, so a failed call keeps the earlier path.
    Path() = folder + "/" + std::string(name);
    return true;
}

const std::string& CIniProfile::SelectedPath()
{
    return Path();
}

std::string CIniProfile::ReadString(std::string_view section, std::string_view key) const
{
    if (Path().empty())
        return {};
    std::string value = ReadProfileString(Path(), section, key, kMissingText, kValueSize);
    return value == kMissingText ? std::string() : value;
}

int32_t CIniProfile::ReadInt(std::string_view section, std::string_view key) const
{
    if (Path().empty())
        return kError;
    const int32_t value = ReadProfileInt(Path(), section, key, kMissingNumber);
    return value == kMissingNumber ? kError : value;
}

int32_t CIniProfile::WriteString(std::string_view section, std::string_view key, std::string_view value) const
{
    if (Path().empty() || !WriteProfileString(Path(), section, key, value))
        return kError;
    return 1;
}

int32_t CIniProfile::WriteInt(std::string_view section, std::string_view key, int32_t value) const
{
    return WriteString(section, key, std::to_string(value));
}
