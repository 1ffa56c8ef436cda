/*
 * Answers a bare file name, in any letter case, with the lower-case form of the first path given
 * for it. Paths come one at a time, as a span, from disk folders or from a list file, and all of
 * them end in Add, which drops a path whose bare name is empty or already taken. The table and the
 * ordered list hold only views into the character blocks, so a path that Resolve finds stays valid
 * until Clear.
 */
#include "engine/core/resources/bare_name_index.h"

#include "base/format.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/stream_scan.h"
#include "platform/files.h"

#include <algorithm>

namespace {

/// Most paths are a few dozen bytes, so a block holds a few thousand.
constexpr size_t kBlockBytes = 64 * 1024;

} // namespace

void BareNameIndex::AddBareName(std::string_view path)
{
    Add(path, m_pathOfName.HashOf(BareNameOfPath()(path)));
}

void BareNameIndex::AddBareNames(std::span<const std::string_view> paths)
{
    Reserve(m_paths.size() + paths.size());
    m_pathOfName.ForEachAhead(
        paths.size(), [&](size_t i) { return BareNameOfPath()(paths[i]); },
        [&](size_t i, uint32_t hash) { Add(paths[i], hash); });
}

void BareNameIndex::Add(std::string_view path, uint32_t hash)
{
    const std::string_view bareName = BareNameOfPath()(path);
    if (bareName.empty() || m_pathOfName.Find(bareName, hash))
        return;
    const std::string_view stored = StoreLowerCase(path);
    // The hash was taken before the path was lowered, and fits the stored copy only because the
    // table ignores case.
    m_pathOfName.TryEmplace(stored, hash);
    m_paths.push_back(stored);
}

std::string_view BareNameIndex::StoreLowerCase(std::string_view path)
{
    // A path that does not fit leaves the rest of the block unused. With 10 bytes of room, a path
    // of 30 opens a block of 65536 and leaves 65506; a path longer than kBlockBytes gets a block
    // of its own size.
    if (m_blockRoom < path.size()) {
        const size_t size = std::max(kBlockBytes, path.size());
        m_blockEnd = m_blocks.emplace_back(std::make_unique_for_overwrite<char[]>(size)).get();
        m_blockRoom = size;
    }
    char* const start = m_blockEnd;
    m_blockEnd = std::transform(path.begin(), path.end(), start, [](char c) { return ToLowerAscii(c); });
    m_blockRoom -= path.size();
    return {start, path.size()};
}

void BareNameIndex::Clear()
{
    m_pathOfName.Clear();
    m_paths.clear();
    m_blocks.clear();
    // With no room left, the next path opens a new block instead of writing into a freed one.
    m_blockEnd = nullptr;
    m_blockRoom = 0;
}

std::string_view BareNameIndex::Resolve(std::string_view name) const
{
    // A name holding any "/" is cut at its last "/", any other at its last "\". Without a
    // separator rfind gives npos, and npos + 1 wraps to 0, so the whole name is looked up.
    const char separator = Contains(name, "/") ? '/' : '\\';
    const std::string_view* const path = m_pathOfName.Find(name.substr(name.rfind(separator) + 1));
    // An unknown name comes back as the caller's own view, which lives only as long as the
    // caller's text.
    return path ? *path : name;
}

void BareNameIndex::IndexDirectory(std::string_view folder)
{
    // Files of this folder go in before those of its subfolders, so the one nearer the top keeps a
    // name that occurs twice.
    for (const std::string& file : ListFiles(folder))
        AddBareName(FormatText("%s%s", folder, file));
    for (const std::string& inner : ListFolders(folder))
        if (!EqualsNoCase(inner, "cvs"))
            IndexDirectory(FormatText("%s%s/", folder, inner));
}

void BareNameIndex::LoadBareNameList(std::string_view listFile)
{
    const auto list = VOpenFile(listFile);
    for (std::string path; list && VStreamScanf(*list, "%s", path);)
        AddBareName(path);
}

bool BareNameIndex::SaveBareNameList(std::string_view listFile) const
{
    std::string list;
    for (const std::string_view path : m_paths)
        (list += path) += '\n';
    return WriteWholeFile(listFile, AsBytes(list));
}
