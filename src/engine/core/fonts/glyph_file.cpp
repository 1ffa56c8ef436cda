/*
 * Unpacks a glyph file into one coverage byte per pixel, whichever of the two depths it is stored
 * in. Read checks the cell size and the record count before MakeBlank sets up all glyphs, so
 * GlyphOf finds one for each byte code even after a short file.
 */
#include "engine/core/fonts/glyph_file.h"

#include "base/byte_reader.h"
#include "platform/log.h"

#include <algorithm>

namespace {

uint8_t CoverageAt(ByteSpan row, int x, bool antialiased)
{
    // The left pixel of a pair is the high half: 0xAB gives 0xA0, then 0xB0, so full coverage here
    // is 240.
    if (antialiased)
        return static_cast<uint8_t>(x % 2 == 0 ? row[x / 2] & 0xF0 : row[x / 2] << 4);
    return row[x / 8] & (0x80 >> x % 8) ? 255 : 0;
}

} // namespace

std::optional<GlyphFile> GlyphFile::Read(std::span<const uint8_t> bytes, std::string_view name)
{
    ByteReader in(bytes);
    GlyphFile file;
    in.Skip(sizeof(uint32_t));
    file.cellSize = in.ReadI32();
    file.antialiased = in.ReadU32() != 0;
    in.Skip(sizeof(uint32_t));
    if (in.Failed() || file.cellSize < 1 || file.cellSize > kMaxCellSize) {
        Log("%s: not a glyph file with cells of 1 to %d pixels", name, kMaxCellSize);
        return std::nullopt;
    }

    // A 10-pixel cell at one bit takes 2 bytes a row, so 10 * 2 + 2 = 22 bytes a record.
    const size_t recordSize = file.RowSize() * file.cellSize + sizeof(uint16_t);
    const size_t recordCount = std::min<size_t>(in.Remaining() / recordSize, kGlyphCount);
    // A file may end early only between two records; whatever follows a full set is ignored.
    if (recordCount == 0 || (recordCount < kGlyphCount && in.Remaining() % recordSize != 0)) {
        Log("%s: the glyph file is cut short", name);
        return std::nullopt;
    }
    file.MakeBlank();
    for (Glyph& glyph : std::span(file.glyphs).first(recordCount)) {
        for (int y = 0; y < file.cellSize; ++y) {
            const ByteSpan row = in.ReadBytes(file.RowSize());
            for (int x = 0; x < file.cellSize; ++x)
                glyph.coverage[y * file.cellSize + x] = CoverageAt(row, x, file.antialiased);
        }
        glyph.advance = in.ReadU16();
    }
    return file;
}

void GlyphFile::MakeBlank()
{
    glyphs.assign(kGlyphCount, {std::vector<uint8_t>(static_cast<size_t>(cellSize) * cellSize), 0});
}

const GlyphFile::Glyph& GlyphFile::GlyphOf(char character) const
{
    // Unsigned, since a negative char would index before the start.
    const auto code = static_cast<uint8_t>(character);
    return glyphs[(code < kFirstCode ? '$' : code) - kFirstCode];
}
