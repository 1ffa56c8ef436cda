// One run of the content builder: the sources that its steps read, and the files that they have made so far.
#pragma once

#include "base/format.h"
#include "devkit/formats/named_bytes.h"

#include <map>
#include <stdexcept>

/// A fault in a source. It ends the build.
class ContentError : public std::runtime_error {
public:
    template <class... Args>
    explicit ContentError(const char* format, const Args&... args) : std::runtime_error(FormatText(format, args...))
    {
    }
};

struct SourceFile {
    std::string path;
    std::string text; ///< UTF-8.

    /// Throws if it cannot be read.
    static SourceFile Read(std::string path);
    std::string_view Name() const;
    /// The name without its extension.
    std::string_view Stem() const;
};

/// The files in a folder and below it whose names match, always in the same order.
std::vector<SourceFile> ReadSourceTree(const std::string& folder, std::string_view pattern);

class ContentBuild {
public:
    /// By name.
    using Files = std::map<std::string, Bytes>;

    explicit ContentBuild(std::string_view sourceFolder) : m_sourceFolder(sourceFolder) {}

    std::string SourcePath(std::string_view path) const { return FormatText("%s/%s", m_sourceFolder, path); }
    std::vector<SourceFile> Sources(std::string_view folder, std::string_view pattern = "*") const;

    // Names are CP949. Of two files with one name the first holds, with a warning.

    /// Into the archive.
    void AddFile(std::string_view name, Bytes bytes);
    /// Beside the archive.
    void AddLooseFile(std::string_view name, Bytes bytes);
    /// A TGA file, into the image pack that layouts call `pack`. The name has no extension.
    void AddPackImage(std::string_view pack, std::string_view name, Bytes tga);

    const std::map<std::string, Files>& Packs() const { return m_packs; }

    /// For a flaw that the game can run with.
    void Warn(std::string text) { m_warnings.push_back(std::move(text)); }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    /// What belongs in a game folder: the loose files, then the archive.
    std::vector<NamedBytes> Finish();

private:
    void AddTo(Files& files, std::string name, Bytes bytes);

    std::string m_sourceFolder;
    Files m_archived;
    Files m_loose;
    std::map<std::string, Files> m_packs;
    std::vector<std::string> m_warnings;
};
