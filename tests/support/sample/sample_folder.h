// The built sample content installed in a game folder of its own, which becomes the working folder, with its archives
// mounted as the game mounts them. Its end unmounts every archive and gives the working folder back. The target that
// includes this links sample_content, app and test_support.
#pragma once

#include "app/mount_archives.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"

#include <string>

class SampleFolder {
public:
    SampleFolder()
    {
        VUnmountAllArchives();
        m_installed = InstallSampleContent(m_folder.Path()) && SetWorkingFolder(m_folder.Path());
        MountArchives();
    }
    ~SampleFolder()
    {
        VUnmountAllArchives();
        SetWorkingFolder(m_previous);
    }
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;

    /// False when the content has not been built or the folder could not be entered.
    bool Installed() const { return m_installed; }
    const std::string& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::string m_previous = WorkingFolder();
    bool m_installed = false;
};
