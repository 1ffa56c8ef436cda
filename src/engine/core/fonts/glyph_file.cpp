#include "engine/core/fonts/glyph_file.h"

#include "base/byte_reader.h"
#include "platform/log.h"

namespace {

uint8_t CoverageAt(ByteSpan row, int x, bool antialiased)
{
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

    const size_t recordSize = file.RowSize() * file.cellSize + sizeof(uint16_t);
    if (in.Remaining() < recordSize * kGlyphCount) {
        Log("%s: the glyph file is cut short", name);
        return std::nullopt;
    }
    file.glyphs.resize(kGlyphCount);
    for (Glyph& glyph : file.glyphs) {
        glyph.coverage.reserve(static_cast<size_t>(file.cellSize) * file.cellSize);
        for (int y = 0; y < file.cellSize; ++y) {
            const ByteSpan row = in.ReadBytes(file.RowSize());
            for (int x = 0; x < file.cellSize; ++x)
                glyph.coverage.push_back(CoverageAt(row, x, file.antialiased));
        }
        glyph.advance = in.ReadU16();
    }
    return file;
}

const GlyphFile::Glyph& GlyphFile::GlyphOf(char character) const
{
    const auto code = static_cast<uint8_t>(character);
    return glyphs[(code < kFirstCode ? '$' : code) - kFirstCode];
}
