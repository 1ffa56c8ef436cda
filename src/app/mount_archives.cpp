#include "app/mount_archives.h"

#include "base/encoding.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/message_box.h"

#include <algorithm>

void MountArchives()
{
    std::vector<std::string> names = ListFiles(".", kArchivePattern);
    std::ranges::sort(names);

    for (const std::string& name : names) {
        // An archive that cannot even be opened is passed over; only a damaged one stops the start.
        if (VMountArchive(name) || !InputFile::Open(name))
            continue;
        ShowMessageBox(GetLocalText("파일에 문제가 있습니다. 다시 설치해주세요."_ko), GetLocalText("파일 에러"_ko));
        throw VAppException(name + " is damaged");
    }
    Resources().SetSearchDirectory(kLooseFileFolder);
}
