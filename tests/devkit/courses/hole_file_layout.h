// Where the sections of a hole file lie, worked out from the counts of its header as the game's readers do, so that a
// test can look at a written file without the writer's help.
#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <cstring>
#include <optional>

struct HoleFileLayout {
    int32_t counts[10] = {}; ///< The header's words: check sum length, version, objects A, B, C, placements, markers,
                             ///< areas, textures, paths.
    size_t markers = 0, areas = 0, textures = 0, paths = 0, terrain = 0, colours = 0, objects = 0, trailer = 0;

    int32_t ObjectCount() const { return counts[2] + counts[3] + counts[4]; }
};

inline uint32_t U32At(ByteSpan file, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, file.data() + offset, 4);
    return value;
}

inline float FloatAt(ByteSpan file, size_t offset)
{
    float value = 0;
    std::memcpy(&value, file.data() + offset, 4);
    return value;
}

/// Nothing when a section runs past the end. `colourCount` is the number of terrain corners.
inline std::optional<HoleFileLayout> FindSections(ByteSpan file, size_t colourCount)
{
    HoleFileLayout layout;
    if (file.size() < 40)
        return std::nullopt;
    for (int i = 0; i < 10; ++i)
        layout.counts[i] = static_cast<int32_t>(U32At(file, 4 * i));
    size_t at = 40 + 64 * size_t(layout.counts[5]);
    layout.markers = at;
    for (int32_t i = 0; i < layout.counts[6]; ++i) {
        if (at >= file.size())
            return std::nullopt;
        at += file[at] == 0 ? 45 : 109;
    }
    layout.areas = at;
    at += 89 * size_t(layout.counts[7]);
    layout.textures = at;
    at += 32 * size_t(layout.counts[8]);
    layout.paths = at;
    for (int32_t i = 0; i < layout.counts[9]; ++i) {
        if (at + 24 > file.size())
            return std::nullopt;
        at += 24 + 12 * size_t(U32At(file, at + 16));
    }
    layout.terrain = at;
    layout.colours = at + 172;
    layout.objects = layout.colours + 4 * colourCount;
    layout.trailer = layout.objects + 172 * size_t(layout.ObjectCount());
    if (layout.trailer + 65 != file.size())
        return std::nullopt;
    return layout;
}
