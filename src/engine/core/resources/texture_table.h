// The record of every device texture: who shares it by name, and how large it is.
#pragma once

#include "base/name_map.h"
#include "engine/core/images/dib.h"

#include <list>
#include <vector>

struct TextureRecord {
    std::string name; ///< Lower case, without folders.
    int handle = 0;   ///< 0 if the device refused the texture; the record stays, so that nobody tries again.
    VPixelEdges source;
    int referenceCount = 1;

    int Width() const { return source.right - source.left; }
    int Height() const { return source.bottom - source.top; }
};

class TextureTable {
public:
    /// Gives the handle back.
    int Add(std::string_view name, int handle, const VPixelEdges& source);
    void Remove(const TextureRecord& record);

    /// The newest record of that name. Case and everything up to the last "/" do not count.
    TextureRecord* Find(std::string_view name) const;
    /// The oldest record with that handle.
    TextureRecord* FindByHandle(int handle) const;

    /// Oldest first.
    const std::list<TextureRecord>& Records() const { return m_records; }

private:
    std::list<TextureRecord> m_records;
    NameMap<std::vector<TextureRecord*>> m_byName;
    std::unordered_map<int, std::vector<TextureRecord*>> m_byHandle;
};
