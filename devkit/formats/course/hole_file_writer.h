// Writes hole files ("%s_%02d.gbin") from the records that the game reads them into. The header's counts and its check
// sum word are worked out here; everything else is written as given.
#pragma once

#include "base/bytes.h"
#include "round/data/hole_records.h"

#include <cstdint>
#include <vector>

struct HoleFileContent {
    std::vector<HolePlacement> placements;
    std::vector<HoleMarker> markers;
    std::vector<HoleArea> areas;
    std::vector<HoleTextureRecord> textures;
    std::vector<HolePath> paths;
    HoleObjectRecord terrain;
    /// One ARGB word for every corner of every terrain triangle, in the terrain model's mesh order.
    std::vector<uint32_t> cornerColours;
    /// In any order: they are written common ones first, then variant 1, then variant 2.
    std::vector<HoleObjectRecord> objects;
    HoleTrailer trailer;
};

/// The number of leading bytes after the first that the check sum covers.
inline constexpr uint8_t kHoleCheckSumLength = 255;

Bytes EncodeHoleFile(const HoleFileContent& hole);

/// The sum of the unsigned bytes at offsets 1 to N, N being the first byte.
uint32_t HoleFileCheckSum(ByteSpan file);
