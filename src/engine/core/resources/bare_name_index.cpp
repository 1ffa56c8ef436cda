#include "engine/core/resources/bare_name_index.h"

#include "base/format.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/stream_scan.h"
#include "platform/files.h"

void BareNameIndex::AddBareName(std::string_view path)
{
    const std::string_view stored = m_paths.emplace_back(ToLowerAscii(path));
    const std::string_view bareName = stored.substr(stored.rfind('/') + 1);
    if (bareName.empty() || !m_pathOfName.try_emplace(bareName, stored).second)
        m_paths.pop_back();
}

void BareNameIndex::Clear()
{
    m_pathOfName.clear();
    m_paths.clear();
}

std::string_view BareNameIndex::Resolve(std::string_view name) const
{
    const char separator = Contains(name, "/") ? '/' : '\\';
    const std::string_view* const path = FindValue(m_pathOfName, name.substr(name.rfind(separator) + 1));
    return path ? *path : name;
}

void BareNameIndex::IndexDirectory(std::string_view folder)
{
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
    for (const std::string& path : m_paths)
        list += path + '\n';
    return WriteWholeFile(listFile, AsBytes(list));
}
