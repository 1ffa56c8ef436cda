// The sixteen-pixel bitmap font against a glyph font of the same cell size, drawing the same glyphs once both have them
// cached.
#include "benchmarks/support/targets.h"
#include "devkit/formats/glyph_writer.h"
#include "engine/core/fonts/bitmap_font16.h"
#include "engine/core/fonts/glyph_font.h"
#include "support/engine/engine_rig.h"

#include <epoxy/gl.h>

namespace {

constexpr int kGlyphCount = 1000;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
constexpr std::string_view kGlyphFontName = "fnt_Bench_16.wft";

Bytes BitmapGlyphs()
{
    Bytes bytes(95 * VBitmapFont16::kGlyphBytes);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37);
    return bytes;
}

/// The bitmap font's cell: 16 x 16, every glyph as wide.
Bytes GlyphFontOfTheSameCells()
{
    GlyphFile file;
    file.cellSize = VBitmapFont16::kGlyphSize;
    GlyphFile::Glyph glyph;
    glyph.advance = VBitmapFont16::kGlyphSize;
    for (int i = 0; i < file.cellSize * file.cellSize; ++i)
        glyph.coverage.push_back(static_cast<uint8_t>(i * 37 % 2 * 255));
    file.glyphs.assign(GlyphFile::kGlyphCount, glyph);
    return EncodeGlyphFile(file);
}

/// One glyph at a time, so that each font draws one quad for each.
void DrawGlyphs(benchmark::State& state, bool bitmap)
{
    EngineRig rig(
        {{"data/font16.fnt", BitmapGlyphs()}, {"data/" + std::string(kGlyphFontName), GlyphFontOfTheSameCells()}});
    VFontBase& font = bitmap ? static_cast<VFontBase&>(*Resources().CreateFileFont("font16.fnt"))
                             : *Resources().CreateGlyphFont(kGlyphFontName);
    const auto draw = [&] {
        for (int i = 0; i < kGlyphCount; ++i)
            font.DrawString(rig.View(), static_cast<float>(i % 40 * 18), static_cast<float>(i / 40 * 18),
                            kLetters.substr(static_cast<size_t>(i) % kLetters.size(), 1), 0, kWhite);
        font.Flush(rig.View());
        rig.View().SetDeviceState();
        glFinish();
    };
    draw();
    for (auto _ : state)
        draw();
}

void DrawBitmapFontGlyphs(benchmark::State& state)
{
    DrawGlyphs(state, true);
}

void DrawGlyphFontGlyphs(benchmark::State& state)
{
    DrawGlyphs(state, false);
}

} // namespace

BENCHMARK(DrawBitmapFontGlyphs);
BENCHMARK(DrawGlyphFontGlyphs);
RATIO_TARGET("1,000 cached glyphs of the sixteen-pixel font against a glyph font of 16 x 16 cells",
             "DrawBitmapFontGlyphs", "DrawGlyphFontGlyphs", 1.5);
