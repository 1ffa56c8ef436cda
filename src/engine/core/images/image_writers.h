// Turns a bitmap of any depth into an image file, in memory or on the disk.
#pragma once

#include "base/bytes.h"

#include <string_view>

class VDib;

constexpr int kBestJpegQuality = 100;
constexpr int kUsualJpegQuality = 85;

/// 24 bits, uncompressed. Empty for a bitmap without pixels.
Bytes EncodeBmp(const VDib& image);
/// YCbCr with subsampled colour; quality is 0..100. Empty on failure.
Bytes EncodeJpeg(const VDib& image, int quality);
/// With alpha if the bitmap has 32 bits. Empty on failure.
Bytes EncodePng(const VDib& image);

/// Each replaces the file and tells whether all of it was written.
bool WriteBmpFile(std::string_view path, const VDib& image);
bool WriteJpegFile(std::string_view path, const VDib& image, int quality = kUsualJpegQuality);
bool WritePngFile(std::string_view path, const VDib& image);
