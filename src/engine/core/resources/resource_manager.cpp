/*
 * Turns a content name into a path through the bare-name index, if one is set, and opens or reads
 * that path through the file layer. The plain calls note a miss under the name as it was asked
 * for, while the optional ones leave it unnoted. The model and font caches are aged separately and
 * emptied before the textures.
 */
#include "engine/core/resources/resource_manager.h"

#include "engine/core/files/file_layer.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/files/zip_reader.h"

VResourceManager::~VResourceManager()
{
    // Fonts and models give their textures back as they die.
    m_fonts.Clear();
    m_models.Clear();
    ReleaseAllTextures();
}

std::unique_ptr<VStream> VResourceManager::OpenFile(std::string_view name, int bufferSize) const
{
    auto stream = VOpenFile(ResolveBareName(name), bufferSize);
    if (!stream && bufferSize != kProbeFile)
        NoteMissingFile(name);
    return stream;
}

std::optional<Bytes> VResourceManager::ReadFile(std::string_view name) const
{
    auto bytes = ReadOptionalFile(name);
    if (!bytes)
        NoteMissingFile(name);
    return bytes;
}

std::optional<Bytes> VResourceManager::ReadOptionalFile(std::string_view name) const
{
    return VReadFile(ResolveBareName(name));
}

bool VResourceManager::PackHasMember(std::string_view pack, std::string_view member) const
{
    const auto zip = OpenZip(pack);
    // A pack that cannot be opened counts as lacking the member, and OpenZip has noted it if it is
    // missing.
    return zip && zip->Find(member);
}

std::unique_ptr<ZipReader> VResourceManager::OpenZip(std::string_view name) const
{
    auto stream = OpenFile(name, kZipFileBuffer);
    return stream ? ZipReader::Open(std::move(stream), name) : nullptr;
}

std::unique_ptr<ZipReader> VResourceManager::OpenOptionalZip(std::string_view name) const
{
    // Goes past OpenFile, which would note the miss.
    auto stream = VOpenFile(ResolveBareName(name), kZipFileBuffer);
    return stream ? ZipReader::Open(std::move(stream), name) : nullptr;
}

void VResourceManager::SetSearchDirectory(std::string_view folder)
{
    m_resolvesBareNames = !folder.empty();
    // The old index goes in either case, so a repeated call also picks up archives mounted since
    // the last one.
    m_bareNames.Clear();
    if (!m_resolvesBareNames)
        return;
    // A repeated path adds nothing, since its bare name is taken by then.
    size_t count = 0;
    // This pass only counts, so that the next fills the vector without regrowing it.
    VVisitArchiveNames([&](std::string_view) { ++count; });
    std::vector<std::string_view> paths;
    paths.reserve(count);
    VVisitArchiveNames([&](std::string_view path) { paths.push_back(path); });
    m_bareNames.AddBareNames(paths);
}

std::string_view VResourceManager::ResolveBareName(std::string_view name) const
{
    return m_resolvesBareNames ? m_bareNames.Resolve(name) : name;
}

void VResourceManager::PurgeUnused(int threshold)
{
    m_models.PurgeUnused(threshold);
    m_fonts.PurgeUnused(threshold);
}
