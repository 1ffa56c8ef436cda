/*
 * Reads source files for the build steps and gathers the files that they make. Loose files,
 * archived files and pack images are kept apart until Finish, which zips each pack into an
 * archived file, packs the archived files into one archive and returns that with the loose ones.
 */
#include "devkit/builder/content_build.h"

#include "base/encoding.h"
#include "base/text.h"
#include "devkit/formats/pak_writer.h"
#include "devkit/formats/zip_writer.h"
#include "platform/files.h"

#include <algorithm>

namespace {

constexpr std::string_view kArchiveName = "velmora.pak";
constexpr std::string_view kArchiveFolder = "data/";

std::vector<NamedBytes> Listed(const ContentBuild::Files& files, std::string_view prefix, std::string_view suffix)
{
    std::vector<NamedBytes> list;
    for (const auto& [name, bytes] : files)
        list.emplace_back(FormatText("%s%s%s", prefix, name, suffix), bytes);
    return list;
}

} // namespace

SourceFile SourceFile::Read(std::string path)
{
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        throw ContentError("%s cannot be read", path);
    return {std::move(path), std::string(AsText(*bytes))};
}

std::string_view SourceFile::Name() const
{
    return GetFileName(path);
}

std::string_view SourceFile::Stem() const
{
    // Only the last extension goes: "a.b.xml" gives "a.b". A name without a dot stays whole.
    return Name().substr(0, Name().rfind('.'));
}

std::vector<SourceFile> ReadSourceTree(const std::string& folder, std::string_view pattern)
{
    std::vector<SourceFile> sources;
    for (const std::string& name : ListFiles(folder, pattern))
        sources.push_back(SourceFile::Read(folder + '/' + name));
    // A folder's own files come before those of its subfolders.
    for (const std::string& name : ListFolders(folder))
        std::ranges::move(ReadSourceTree(folder + '/' + name, pattern), std::back_inserter(sources));
    return sources;
}

std::vector<SourceFile> ContentBuild::Sources(std::string_view folder, std::string_view pattern) const
{
    return ReadSourceTree(SourcePath(folder), pattern);
}

void ContentBuild::AddFile(std::string_view name, Bytes bytes)
{
    // The game finds an archived file by its bare name, whatever the case.
    AddTo(m_archived, ToLowerAscii(name), std::move(bytes));
}

void ContentBuild::AddLooseFile(std::string_view name, Bytes bytes)
{
    AddTo(m_loose, std::string(name), std::move(bytes));
}

void ContentBuild::AddPackImage(std::string_view pack, std::string_view name, Bytes tga)
{
    AddTo(m_packs[std::string(pack)], std::string(name), std::move(tga));
}

void ContentBuild::AddTo(Files& files, std::string name, Bytes bytes)
{
    // The first file under a name stays; a later one is dropped with a warning. Archived names
    // arrive here in lower case, so there "Hat.png" and "hat.png" collide.
    if (!files.try_emplace(name, std::move(bytes)).second)
        Warn(FormatText("\"%s\" is made twice", Cp949ToUtf8(name)));
}

std::vector<NamedBytes> ContentBuild::Finish()
{
    // Must come before the archive is made, since each pack becomes a file in it: image "hat" of
    // pack "Items" ends up as "hat.tga" inside "data/items.bres". The exchange empties the packs,
    // so another call does not add them twice.
    for (const auto& [name, images] : std::exchange(m_packs, {}))
        AddFile(name + ".bres", MakeZip(Listed(images, "", ".tga")));

    std::vector<NamedBytes> files = Listed(m_loose, "", "");
    files.emplace_back(kArchiveName, MakePak(Listed(m_archived, kArchiveFolder, "")));
    return files;
}
