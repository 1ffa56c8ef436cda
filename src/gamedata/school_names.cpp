#include "gamedata/school_names.h"

#include "base/bytes.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"

std::string FindSchoolName(uint32_t schoolId)
{
    const std::unique_ptr<VStream> file = Resources().OpenFile("school.txt");
    if (!file)
        return {};

    const Bytes text = file->ReadAll();
    for (const std::string_view line : SplitText(AsText(text), "\r\n")) {
        const size_t space = line.find(' ');
        if (space == std::string_view::npos || LeadingInt64(line.substr(0, space)) != schoolId)
            continue;
        const std::string_view name = line.substr(space + 1);
        return std::string(name.substr(0, name.find('(')));
    }
    return {};
}
