/*
 * Replaces the mounted archives with the sample content's, then refreshes the state that was
 * gathered from earlier ones.
 */
#include "support/sample/sample_game.h"

#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/text/local_text.h"
#include "support/common/temp_folder.h"

#include <stdexcept>

void UseSampleContent(const TempGameFolder& folder)
{
    VUnmountAllArchives();
    if (!InstallSampleContent(folder.Path()))
        throw std::runtime_error("the sample content has not been built");
    MountArchives();
    // Follows the mount, so the texts come from the new archives.
    ReloadLocalTexts();
    ForgetMissingFiles();
}
