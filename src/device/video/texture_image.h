// A texture's content in the form that OpenGL takes, made on any thread from a picture or a DDS file.
#pragma once

#include "engine/core/devices/pixels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// GreyAlpha is a grey and an alpha byte, which OpenGL hands the drawing programs as BGRA with three equal colours.
enum class TexelFormat { Bgra, GreyAlpha, Dxt1, Dxt3, Dxt5 };

constexpr int kBgraBytes = 4;
constexpr int kGreyAlphaBytes = 2;

struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes; ///< Rows from the top down, without padding.
};

struct TextureImage {
    TexelFormat format = TexelFormat::Bgra;
    std::vector<TextureLevel> levels; ///< The largest first; never empty.
};

size_t LevelBytes(TexelFormat format, int width, int height);

bool IsUsable(const VPixels& picture);
/// A part of a usable picture as BGRA.
TextureLevel ToBgra(const VPixels& picture, const VPixelRect& part);
/// Turns the pure blue texels of a BGRA level into transparent black.
void ApplyColourKey(TextureLevel& level);

/// Whether a usable picture has 8 bits and a palette of greys, which a texture keeps in half the bytes of BGRA. With
/// the colour key, pure blue in the palette counts as the transparent black that it becomes.
bool IsGrey(const VPixels& picture, bool colourKeyed);
/// A part of such a picture as grey and alpha, its pure blue transparent black when it is colour keyed.
TextureLevel ToGreyAlpha(const VPixels& picture, const VPixelRect& part, bool colourKeyed);
/// The same texels as BGRA.
TextureLevel GreyAlphaToBgra(const TextureLevel& level);

bool IsDds(std::span<const uint8_t> file);
/// Uncompressed files come out as BGRA. Nothing, with a log line, for a damaged file or an unknown format.
std::optional<TextureImage> ReadDds(std::span<const uint8_t> file);
