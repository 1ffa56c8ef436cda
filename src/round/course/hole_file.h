// Reading a hole file ("%s_%02d.gbin", and the award scene "%s_rank.gbin" in the same form) into its records, before
// any model is loaded or the collision world is touched.
//
// The sections follow each other with no gaps: a 40-byte header with the counts, the placements, the markers (45
// bytes, or 109 when their type is not 0), the areas, the textures, the paths, the terrain's 172-byte record, the
// terrain's corner colours, the object records, and a 65-byte trailer at the very end. The colour block's length is
// not stored: it is what lies between the terrain record and the object records, and the loader checks it against
// the terrain model.
//
// A file is refused whole when its version is not 113, a count is negative, a section runs past the file's end, the
// variant words of the object records disagree with the header's three counts, a box, matrix or trailer point is
// wild (NaN, infinite, or beyond a million units), or the terrain's box would make a grid of more than a million
// cells. Names need no zero inside their fields.
#pragma once

#include "base/bytes.h"
#include "round/data/hole_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class HoleFileError {
    None,
    Short,       ///< Shorter than a header and a trailer.
    Version,     ///< Not 113.
    Counts,      ///< A count is negative.
    Section,     ///< A section runs past the end (or into the objects and trailer).
    Variants,    ///< The object records' variant words disagree with the counts.
    Coordinates, ///< A wild box, matrix or point.
    TerrainBox,  ///< The terrain's box is reversed or too large for a grid.
};

/// For the log line.
std::string_view HoleFileErrorText(HoleFileError error);

struct HoleFileImage {
    static constexpr float kGridCell = 20.0f;
    static constexpr double kMaxGridCells = 1'000'000;

    HoleFileHeader header;
    std::vector<HolePlacement> placements;
    std::vector<HoleMarker> markers;
    std::vector<HoleArea> areas;
    std::vector<HoleTextureRecord> textures;
    std::vector<HolePath> paths;
    HoleObjectRecord terrain;
    ByteSpan cornerColours; ///< Into the bytes that were read; four per corner.
    /// The records that the course kind keeps, in file order.
    std::vector<HoleObjectRecord> objects;
    HoleTrailer trailer;
};

/// Whether a course of `courseKind` (the high four bits of its record's kind byte) shows objects of `variant`:
/// kind 0 the common ones only, 1 common and variant 1, 2 common and variant 2, 3 and above all.
bool CourseKindKeeps(uint8_t courseKind, int32_t variant);

/// Reads every section. On failure `image` holds what was read so far and must not be used.
HoleFileError ReadHoleFile(ByteSpan bytes, uint8_t courseKind, HoleFileImage& image);

/// What the round's hole table takes of a hole file at the round's set-up.
struct HoleCheckValues {
    float teeX = 0, teeZ = 0;
    float pinX = 0, pinZ = 0;
    uint8_t par = 0;
    uint32_t checkSum = 0; ///< The unsigned bytes at offsets 1 to N, N being the first byte.
};

/// The random tee box's name.
inline constexpr std::string_view kRandomTeeBox = "*extra";

/// The tee and pin of the course kind and pin choice (0 to 2; a choice past the six pins counts as 0), the par and
/// the check sum. With `randomTee` the tee lies in the "*extra" box (else the last area; with none at (0, 0)) at
/// the shares `(randomX AND 127) / 128` and `(randomZ AND 127) / 128` of its width and depth.
HoleFileError ReadHoleCheckValues(ByteSpan bytes, uint8_t courseKind, uint8_t pinChoice, bool randomTee,
                                  uint32_t randomX, uint32_t randomZ, HoleCheckValues& values);

class VResourceManager;
struct RoundSettings;
class RoundDocument;

/// "%s_%02d.gbin" of a course's file stem.
std::string HoleFileName(std::string_view stem, int holeNumber);

/// The pin choice of a hole: that of its first place in the round's hole order, 0 for a hole that is not in it.
uint8_t PinChoiceOf(const RoundSettings& settings, uint8_t holeNumber);

/// Fills hole `holeNumber`'s entry of the round's hole table (tee, pin, par and check sum) and the settings' par
/// table from the course's hole file, loading no model. False, without a word, when the file cannot be opened; a file
/// of another version shows the hole's version message; any other fault, ReadHoleFile's included, writes one log line
/// naming the file.
bool ReadHoleHeader(const VResourceManager& resources, RoundSettings& settings, RoundDocument& round,
                    uint8_t holeNumber);
