#include "app/mount_archives.h"

#include "base/encoding.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/message_box.h"

#include <algorithm>
#include <optional>

namespace {

/// The first damaged archive, with those before it left mounted.
std::optional<std::string> MountEach()
{
    std::vector<std::string> names = ListFiles(".", kArchivePattern);
    std::ranges::sort(names);

    for (std::string& name : names) {
        // An archive that cannot even be opened is passed over; only a damaged one stops the start.
        if (!VMountArchive(name) && InputFile::Open(name))
            return std::move(name);
    }
    Resources().SetSearchDirectory(kLooseFileFolder);
    return std::nullopt;
}

} // namespace

void MountArchives()
{
    if (const std::optional<std::string> damaged = MountEach()) {
        ShowMessageBox(GetLocalText("파일에 문제가 있습니다. 다시 설치해주세요."_ko), GetLocalText("파일 에러"_ko));
        throw VAppException(*damaged + " is damaged");
    }
}

bool MountArchivesQuietly()
{
    if (!MountEach())
        return true;
    VUnmountAllArchives();
    return false;
}
