// The four-character codes by which file formats tag their chunks.
#pragma once

#include <cstdint>

/// The little-endian word that the ASCII characters make in a file.
constexpr uint32_t FourCc(const char (&code)[5])
{
    return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24;
}
