// Folders that a test may fill, and that go away with it.
#pragma once

#include "base/bytes.h"

#include <string>

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return m_path; }
    std::string Path(std::string_view name) const { return m_path + '/' + std::string(name); }

    /// Writes a file, making the folders in its name. Returns its path.
    std::string Write(std::string_view name, ByteSpan bytes) const;
    std::string Write(std::string_view name, std::string_view text) const { return Write(name, AsBytes(text)); }

    /// Empty if the file is missing.
    std::string ReadText(std::string_view name) const;

private:
    std::string m_path;
    int m_process;
};

/// A fresh game folder: the working folder while it lives, with a registry of its own inside.
class TempGameFolder : public TempFolder {
public:
    TempGameFolder();
    ~TempGameFolder();

    /// Replaces "zelvo.ini" and has it read.
    void WriteSettings(std::string_view text) const;

private:
    std::string m_oldWorkingFolder;
    std::string m_oldConfiguration;
};
