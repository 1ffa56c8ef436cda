/*
 * Keeps the names of missed files in one log shared by the whole program, created on first use;
 * empty names are not noted.
 */
#include "engine/core/files/missing_files.h"

#include "engine/core/common/name_log.h"
#include "platform/log.h"

namespace {

NameLog& Misses()
{
    static NameLog misses;
    return misses;
}

} // namespace

void NoteMissingFile(std::string_view name)
{
    if (!name.empty() && Misses().Note(name))
        Log("Missing file: %s", name);
}

std::vector<std::string> MissingFiles()
{
    return Misses().Names();
}

void ForgetMissingFiles()
{
    Misses().Clear();
}
